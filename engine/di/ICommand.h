#pragma once

namespace engine::di {

// What the CommandDispatcher keeps: one injected instance per command class and container.
class ICommand {
  public:
    virtual ~ICommand() = default;
};

// A command taking `Args`: executed at once, on the calling thread, with the dispatched
// arguments. The arguments are checked by the compiler where the command is dispatched.
template <class... Args>
class Command : public ICommand {
  public:
    virtual void Execute(Args... args) = 0;
};

}  // namespace engine::di

#pragma once
#include <any>
#include <vector>

namespace engine::di {

// A command class registered with the CommandDispatcher: one injected instance per container,
// executed at once, on the calling thread, with the dispatched arguments.
class ICommand {
  public:
    virtual ~ICommand() = default;
    virtual void Execute(const std::vector<std::any>& args) = 0;
};

}  // namespace engine::di

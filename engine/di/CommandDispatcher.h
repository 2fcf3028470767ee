#pragma once
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/di/Container.h"
#include "engine/di/ICommand.h"

namespace engine::di {

// Registers command classes and dispatches them. When its container is initialised it makes and
// injects one instance of each registered class; a dispatch runs that instance's Execute at once,
// on the calling thread, with the given arguments. A command may be registered under an
// interface it implements (Register<Key, T>): whoever dispatches the key then needs only the
// interface's header, not what the command works on; it still answers to its own class too.
// A command derives from Command<Args...>; Dispatch<T>(args...) compiles only with arguments
// that T's Execute takes.
class CommandDispatcher {
  public:
    explicit CommandDispatcher(Container& container) : container_(container) {}
    CommandDispatcher(const CommandDispatcher&) = delete;
    CommandDispatcher& operator=(const CommandDispatcher&) = delete;

    template <class Key, class T = Key>
    void Register();
    template <class T>
    bool IsRegistered() const {
        return Find(typeid(T)) != nullptr;
    }
    // Whether Dispatch<T>(A...) compiles: T's Execute takes those arguments.
    template <class T, class... A>
    static constexpr bool kAccepts = requires(T& t, A&&... a) {
        t.Execute(std::forward<A>(a)...);
    };
    // Dispatching a class that was never registered is an error.
    template <class T, class... A>
    void Dispatch(A&&... args);

    // One instance of every registered command; called at container initialisation.
    void CreateCommands();

  private:
    struct Entry {
        std::type_index type;  // the key it is dispatched by
        std::type_index impl;  // the class made
        ICommand* (*make)(Container&);
        ICommand* instance;
    };
    template <class T>
    static ICommand* MakeCommand(Container& c) {
        return c.Instantiate<T>();
    }
    const Entry* Find(std::type_index type) const;
    Entry* Find(std::type_index type);
    ICommand& InstanceOf(Entry& e);

    Container& container_;
    std::vector<Entry> entries_;
    bool created_ = false;
};

template <class Key, class T>
void CommandDispatcher::Register() {
    static_assert(std::is_base_of_v<ICommand, Key>, "a command class derives from engine::di::Command<Args...>");
    static_assert(std::is_base_of_v<Key, T>, "a command is registered under an interface it implements");
    if (Find(typeid(Key)) || Find(typeid(T)))
        throw Error(RecipeOf<T>().name + " is registered with the command dispatcher twice");
    entries_.push_back({typeid(Key), typeid(T), &MakeCommand<T>, nullptr});
    if (created_) InstanceOf(entries_.back());
}

template <class T, class... A>
void CommandDispatcher::Dispatch(A&&... args) {
    static_assert(std::is_base_of_v<ICommand, T>, "a command class derives from engine::di::Command<Args...>");
    static_assert(kAccepts<T, A...>, "the arguments are not those the command's Execute takes");
    Entry* e = Find(typeid(T));
    if (!e) throw Error(RecipeOf<T>().name + " was dispatched but never registered with the command dispatcher");
    // The instance is a T: it was registered as T or under T, an interface it implements.
    static_cast<T&>(InstanceOf(*e)).Execute(std::forward<A>(args)...);
}

}  // namespace engine::di

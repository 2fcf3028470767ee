#pragma once
#include <any>
#include <string>
#include <type_traits>
#include <typeindex>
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
    // Dispatching a class that was never registered is an error.
    template <class T>
    void Dispatch(std::vector<std::any> args);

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
    static_assert(std::is_base_of_v<ICommand, Key>, "a command class implements engine::di::ICommand");
    static_assert(std::is_base_of_v<Key, T>, "a command is registered under an interface it implements");
    if (Find(typeid(Key)) || Find(typeid(T)))
        throw Error(RecipeOf<T>().name + " is registered with the command dispatcher twice");
    entries_.push_back({typeid(Key), typeid(T), &MakeCommand<T>, nullptr});
    if (created_) InstanceOf(entries_.back());
}

template <class T>
void CommandDispatcher::Dispatch(std::vector<std::any> args) {
    Entry* e = Find(typeid(T));
    if (!e) throw Error(RecipeOf<T>().name + " was dispatched but never registered with the command dispatcher");
    InstanceOf(*e).Execute(args);
}

}  // namespace engine::di

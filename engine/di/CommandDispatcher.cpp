#include "engine/di/CommandDispatcher.h"

namespace engine::di {

const CommandDispatcher::Entry* CommandDispatcher::Find(std::type_index type) const {
    for (const Entry& e : entries_)
        if (e.type == type || e.impl == type) return &e;
    return nullptr;
}

CommandDispatcher::Entry* CommandDispatcher::Find(std::type_index type) {
    for (Entry& e : entries_)
        if (e.type == type || e.impl == type) return &e;
    return nullptr;
}

// A dispatch before initialisation makes the instance then, so the order of set-up never loses one.
ICommand& CommandDispatcher::InstanceOf(Entry& e) {
    if (!e.instance) e.instance = e.make(container_);
    return *e.instance;
}

void CommandDispatcher::CreateCommands() {
    created_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) InstanceOf(entries_[i]);
}

}  // namespace engine::di

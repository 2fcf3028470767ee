/*
 * Keeps plain pointers to live roots but owns the retired containers, and leaves the end-of-frame
 * phase idle until there is one to free.
 */
#include "engine/di/ContainerRoots.h"

#include <algorithm>

namespace engine::di {

// Frees the newest first, an order that a vector's own destructor does not promise.
ContainerRoots::~ContainerRoots() {
    while (!retired_.empty()) retired_.pop_back();
}

void ContainerRoots::Add(ContainerRoot& root) {
    if (std::find(roots_.begin(), roots_.end(), &root) == roots_.end()) roots_.push_back(&root);
}

void ContainerRoots::Remove(ContainerRoot& root) { std::erase(roots_, &root); }

void ContainerRoots::Retire(std::vector<std::unique_ptr<Container>> containers) {
    for (auto& c : containers) retired_.push_back(std::move(c));
    SetIdle(kEndFramePhase, retired_.empty());
}

void ContainerRoots::EndFrame() {
    while (!retired_.empty()) retired_.pop_back();
    SetIdle(kEndFramePhase, true);  // until containers are retired again
}

}  // namespace engine::di

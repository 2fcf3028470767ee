#pragma once
#include <cstddef>

namespace engine::physics_detail {

// Bullet's small blocks (broadphase proxies and tree nodes, pair and contact arrays, contact
// manifolds and collision algorithms past the dispatcher's pools) are kept on
// free lists by size instead of going back to the heap: a level's bodies leaving and entering the
// world again (a restart) takes its blocks from the lists. Installed for all of Bullet before
// main; under the address sanitizer Bullet keeps the heap, so that the sanitizer sees its blocks.
void* BulletAlloc(std::size_t size, int alignment);
void BulletFree(void* p);
// Whether Bullet allocates through the lists in this build.
bool BulletMemoryPooled();

}  // namespace engine::physics_detail

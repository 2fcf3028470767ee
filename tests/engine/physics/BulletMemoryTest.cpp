// Bullet's blocks on the free lists: every size and alignment asked for is served, a freed block is
// served again to the next ask of its size class, and blocks of their own go back to the heap.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletMemory.h"

using engine::physics_detail::BulletAlloc;
using engine::physics_detail::BulletFree;

TEST(BulletMemory, ServesEverySizeAndAlignmentAndReusesFreedBlocksByClass) {
    struct Ask {
        std::size_t size;
        int alignment;
    };
    const Ask asks[] = {{0, 16},   {1, 16},    {16, 16},   {17, 16},   {100, 8}, {512, 16},
                        {513, 16}, {2048, 16}, {2049, 16}, {4096, 16}, {48, 64}, {1000, 128}};
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.size);
        void* p = BulletAlloc(a.size, a.alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % static_cast<std::uintptr_t>(std::max(a.alignment, 16)), 0u);
        std::memset(p, 0xab, a.size);  // the whole block is the caller's (the sanitizer checks)
        BulletFree(p);
    }
    // A pooled size: the block freed last comes back first, whatever the exact size in its class.
    void* a = BulletAlloc(40, 16);
    void* b = BulletAlloc(40, 16);
    BulletFree(a);
    EXPECT_EQ(BulletAlloc(33, 16), a);
    BulletFree(b);
    BulletFree(a);
    BulletFree(nullptr);
    // So is a contact manifold's, which Bullet takes from the heap past its own pool.
    void* manifold = BulletAlloc(sizeof(btPersistentManifold), 16);
    BulletFree(manifold);
    EXPECT_EQ(BulletAlloc(sizeof(btPersistentManifold), 16), manifold);
    BulletFree(manifold);
    // Many at once, all distinct and intact.
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 200; ++i) {
        auto* p = static_cast<unsigned char*>(BulletAlloc(static_cast<std::size_t>(8 + i % 60), 16));
        std::memset(p, i & 0xff, 8);
        blocks.push_back(p);
    }
    for (int i = 0; i < 200; ++i) EXPECT_EQ(blocks[static_cast<size_t>(i)][7], static_cast<unsigned char>(i & 0xff));
    for (auto* p : blocks) BulletFree(p);
}

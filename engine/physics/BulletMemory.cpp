#include "engine/physics/BulletMemory.h"

#include <cstdint>
#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/FreeList.h"

namespace engine::physics_detail {

namespace {

// Each block starts with a header: a mark (blocks made before the lists were installed have none
// and go back to the heap as they came), its size class (0: a block of its own) and where the
// heap block begins. 16 bytes with 4-byte pointers too (WebAssembly).
struct BulletBlockHeader {
    std::uint32_t mark;
    std::uint32_t sizeClass;
    alignas(8) void* heap;
};
static_assert(sizeof(BulletBlockHeader) == 16);
constexpr std::uint32_t kBulletMark = 0x7473626du;
constexpr std::size_t kBulletStep = 16;  // bytes between size classes
// Up to 2 KiB: a contact manifold (1.5 KiB in double precision) past the dispatcher's pool comes
// from the lists too, so the pools grow with the world and stay grown.
constexpr std::size_t kBulletClasses = 128;
constexpr std::size_t kBulletAlign = 16;  // what a pooled block is aligned to

// Never destroyed: blocks freed while statics go still find their list.
FreeList* TheBulletLists() {
    static FreeList lists[kBulletClasses];
    return lists;
}

void* OwnBulletBlock(std::size_t size, std::size_t alignment) {
    if (alignment < kBulletAlign) alignment = kBulletAlign;
    void* heap = std::malloc(size + alignment + sizeof(BulletBlockHeader));
    if (!heap) return nullptr;
    auto at = reinterpret_cast<std::uintptr_t>(heap) + sizeof(BulletBlockHeader);
    at = (at + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    auto* h = reinterpret_cast<BulletBlockHeader*>(at) - 1;
    *h = {kBulletMark, 0, heap};
    return reinterpret_cast<void*>(at);
}

}  // namespace

void* BulletAlloc(std::size_t size, int alignment) {
    const std::size_t sizeClass = size == 0 ? 1 : (size + kBulletStep - 1) / kBulletStep;
    if (sizeClass > kBulletClasses || alignment > static_cast<int>(kBulletAlign))
        return OwnBulletBlock(size, static_cast<std::size_t>(alignment));
    if (void* p = TheBulletLists()[sizeClass - 1].Pop()) return p;
    // malloc's blocks are 16-aligned, so is the block after the header.
    void* heap = std::malloc(sizeClass * kBulletStep + sizeof(BulletBlockHeader));
    if (!heap) return nullptr;
    auto* h = static_cast<BulletBlockHeader*>(heap);
    *h = {kBulletMark, static_cast<std::uint32_t>(sizeClass), heap};
    return h + 1;
}

void BulletFree(void* p) {
    if (!p) return;
    BulletBlockHeader* h = static_cast<BulletBlockHeader*>(p) - 1;
    if (h->mark != kBulletMark) {
        std::free(p);
        return;
    }
    if (h->sizeClass == 0) {
        std::free(h->heap);
        return;
    }
    TheBulletLists()[h->sizeClass - 1].Push(p);
}

#if defined(__SANITIZE_ADDRESS__)
bool BulletMemoryPooled() { return false; }
#else
bool BulletMemoryPooled() { return true; }

namespace {
// Before main, before Bullet makes anything.
const bool bulletMemoryInstalled = [] {
    btAlignedAllocSetCustomAligned(&BulletAlloc, &BulletFree);
    return true;
}();
}  // namespace
#endif

}  // namespace engine::physics_detail

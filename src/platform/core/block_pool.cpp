#include "platform/core/block_pool.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#define LAVA_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LAVA_POOL_POISONS 1
#endif
#endif
#ifdef LAVA_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace lava {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kClasses = BlockPool::kLargest / BlockPool::kStep;

struct FreeBlock {
    FreeBlock* next;
};

// Each chunk begins with a link to the one taken before it, so that every chunk stays reachable
// from the pools for the life of the program: held, not leaked, as a leak checker sees it.
struct Chunk {
    Chunk* previous;
};

struct Pools {
    std::array<FreeBlock*, kClasses> free{};
    Chunk* chunks = nullptr;
    char* chunk = nullptr;
    size_t left = 0;
};

// Constant-initialised and trivially destroyed: ready before any object is made, and still
// there for those that go during the program's exit.
constinit Pools thePools;

Pools& ThePools() {
    return thePools;
}

void Poison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef LAVA_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef LAVA_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    const size_t step = bytes == 0 ? 0 : (bytes - 1) / kStep;
    const size_t size = (step + 1) * kStep;
    Pools& pools = ThePools();
    if (FreeBlock* block = pools.free[step]) {
        Unpoison(block, size);
        pools.free[step] = block->next;
        return block;
    }
    if (pools.left < size) {
        // The end of the last chunk, too small for this block, is left unused.
        auto* taken = static_cast<Chunk*>(::operator new(kChunkBytes));
        taken->previous = pools.chunks;
        pools.chunks = taken;
        // The link takes a whole step, so the blocks after it stay aligned as blocks are.
        pools.chunk = reinterpret_cast<char*>(taken) + kStep;
        pools.left = kChunkBytes - kStep;
        Poison(pools.chunk, pools.left);
    }
    void* block = pools.chunk;
    pools.chunk += size;
    pools.left -= size;
    Unpoison(block, size);
    return block;
}

void BlockPool::Free(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const size_t step = bytes == 0 ? 0 : (bytes - 1) / kStep;
    Pools& pools = ThePools();
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.free[step];
    pools.free[step] = freed;
    Poison(block, (step + 1) * kStep);
}

}  // namespace lava

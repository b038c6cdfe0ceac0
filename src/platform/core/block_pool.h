// Memory for the small things that scenes make and destroy by the hundred: objects, components,
// physics links and the lists they keep. A block freed goes on a free list of its size, and the
// next block of that size is the last one freed: a floor spawned after one was destroyed lives
// in that floor's memory, and steady play asks the system for none. Blocks come from large
// chunks that stay for the life of the program.
//
// The scene's thread only. Under AddressSanitizer a free block is poisoned, so that reading a
// destroyed object is caught as a use after free would be.
#pragma once

#include <cstddef>
#include <new>

namespace lava {

class BlockPool {
  public:
    // Blocks come in steps of this many bytes; larger requests go to the system.
    static constexpr size_t kStep = 16;
    static constexpr size_t kLargest = 1024;

    static void* Allocate(size_t bytes);
    // bytes: as asked of Allocate for this block.
    static void Free(void* block, size_t bytes) noexcept;
};

// A class that derives from this is made in pool blocks; a derived class is freed with the size
// of its own type, which the virtual destructor of a polymorphic base passes on.
struct PoolAllocated {
    static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, size_t bytes) noexcept {
        BlockPool::Free(block, bytes);
    }
};

// For the standard containers.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace lava

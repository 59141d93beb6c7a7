// A global operator new that counts the allocations made while counting is
// on, for programs that check that a path allocates nothing. Include it in
// exactly one source file of a program: it replaces every form of the
// program's operator new and delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace cubefly::test {

// Start and Stop switch this flag and the replaced operators new read it, so the count takes in
// allocations from every thread of the process while it is on. Both variables are atomic because
// threads may allocate at the same moment.
inline std::atomic<bool> countingAllocations{false};
inline std::atomic<long> countedAllocations{0};

// Allocations counted from Start to Stop.
struct AllocationCount {
    static void Start() {
        // Zeroed before counting goes on; the other way round, an allocation made between the two
        // lines would be wiped from the count.
        countedAllocations = 0;
        countingAllocations = true;
    }
    static long Stop() {
        countingAllocations = false;
        return countedAllocations.load();
    }
};

// Counts the request, even one that then fails, and returns null on failure: the nothrow forms
// pass that on, and CountedAllocateOrThrow turns it into an exception. An alignment of 0 means the
// default one.
inline void* CountedAllocate(std::size_t size, std::size_t alignment = 0) noexcept {
    if (countingAllocations.load(std::memory_order_relaxed)) {
        countedAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like exhausted memory, while operator new must
    // give a non-null pointer for size 0.
    if (size == 0) {
        size = 1;
    }
    // For example, 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64 bytes. Alignments up
    // to max_align_t go to malloc, which already meets them.
    if (alignment > alignof(std::max_align_t)) {
        // aligned_alloc wants a size that is a multiple of the alignment.
        return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    return std::malloc(size);
}

inline void* CountedAllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* memory = CountedAllocate(size, alignment)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace cubefly::test

// Replacement operators may not be declared inline, so a second source file with these definitions
// would break the link.
void* operator new(std::size_t size) {
    return cubefly::test::CountedAllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return cubefly::test::CountedAllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return cubefly::test::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return cubefly::test::CountedAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return cubefly::test::CountedAllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return cubefly::test::CountedAllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return cubefly::test::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return cubefly::test::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
// free takes memory from malloc and from aligned_alloc alike, so the forms of delete need neither
// the size nor the alignment they are given.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

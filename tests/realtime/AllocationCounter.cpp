/*
 * Counts the heap calls a thread makes while a watch is armed on it. The replaced C functions and
 * operators note each call in thread-local counters and then let glibc do the work; a sanitizer
 * build feeds the same counters from hooks. The counters are never reset: a watch remembers their
 * values when it starts and reports the difference, so watches can be nested. A watch must be
 * created, read and destroyed on one thread, since another thread has its own counters.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// A sanitizer brings its own allocator and must keep it: in such a build the counts come from the
// hooks it calls on every allocation and free, instead of from replaced allocation functions.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVIK_COUNT_THROUGH_SANITIZER_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

#ifndef ORVIK_COUNT_THROUGH_SANITIZER_HOOKS
// glibc's own allocator entry points, so the replacements below can forward to them.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void __libc_free (void*);
void* __libc_memalign (size_t, size_t);
}
#endif

namespace
{

// Plain thread-local integers: no constructor, so touching them never allocates.
thread_local bool armed = false;
thread_local int64_t allocationCount = 0;
thread_local int64_t freeCount = 0;

void noteAllocation() noexcept
{
    if (armed)
        ++allocationCount;
}

// Freeing null releases nothing, so it is not counted.
void noteFree (const volatile void* p) noexcept
{
    if (armed && p != nullptr)
        ++freeCount;
}

#ifdef ORVIK_COUNT_THROUGH_SANITIZER_HOOKS
// Runs during static initialisation; the result is kept so that a watch can refuse to start
// without hooks.
const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (
    [] (const volatile void*, size_t) { noteAllocation(); },
    [] (const volatile void* p) { noteFree (p); }) != 0;
#else

// Counts the call itself and goes straight to glibc, so callers must not count again. An alignment
// below pointer size is raised to it: 4 becomes 8 on a 64-bit system.
void* alignedAllocation (size_t alignment, size_t size) noexcept
{
    noteAllocation();
    return __libc_memalign (alignment < sizeof (void*) ? sizeof (void*) : alignment, size);
}

// The malloc called here is the replacement below, which does the counting. A size of 0 becomes 1
// because malloc (0) may return null, which would be taken for failure and throw.
void* newOrThrow (size_t size)
{
    if (void* p = malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* alignedNewOrThrow (size_t size, std::align_val_t alignment)
{
    if (void* p = alignedAllocation ((size_t) alignment, size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
#endif

} // namespace

namespace ov::test
{

ScopedHeapWatch::ScopedHeapWatch() noexcept : atStart { allocationCount, freeCount }, wasArmed (armed)
{
#ifdef ORVIK_COUNT_THROUGH_SANITIZER_HOOKS
    if (! hooksInstalled)
        std::abort(); // nothing would be counted
#endif
    armed = true;
}

// Restores the earlier state instead of clearing it, so an outer watch goes on counting after an
// inner one ends.
ScopedHeapWatch::~ScopedHeapWatch() { armed = wasArmed; }

// With 7 allocations noted at construction and 9 now, this gives 2. Reading changes nothing, so it
// can be repeated while the watch runs.
HeapActivity ScopedHeapWatch::activity() const noexcept
{
    return { allocationCount - atStart.allocations, freeCount - atStart.frees };
}

} // namespace ov::test

#ifndef ORVIK_COUNT_THROUGH_SANITIZER_HOOKS
extern "C"
{

void* malloc (size_t size) noexcept
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size) noexcept
{
    noteAllocation();
    return __libc_calloc (count, size);
}

// Counts as one allocation and no free, whether or not the block moves.
void* realloc (void* p, size_t size) noexcept
{
    noteAllocation();
    return __libc_realloc (p, size);
}

void free (void* p) noexcept
{
    noteFree (p);
    __libc_free (p);
}

void* memalign (size_t alignment, size_t size) noexcept { return alignedAllocation (alignment, size); }

void* aligned_alloc (size_t alignment, size_t size) noexcept { return alignedAllocation (alignment, size); }

// Reports errors by return value. A bad alignment is refused before anything is counted: 24 fails
// because 24 & 23 is 16, not 0. `*result` is written only on success.
int posix_memalign (void** result, size_t alignment, size_t size) noexcept
{
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = alignedAllocation (alignment, size);
    if (p == nullptr)
        return ENOMEM;
    *result = p;
    return 0;
}

} // extern "C"

void* operator new (size_t size) { return newOrThrow (size); }
void* operator new[] (size_t size) { return newOrThrow (size); }
void* operator new (size_t size, const std::nothrow_t&) noexcept { return malloc (size == 0 ? 1 : size); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept { return malloc (size == 0 ? 1 : size); }
void* operator new (size_t size, std::align_val_t a) { return alignedNewOrThrow (size, a); }
void* operator new[] (size_t size, std::align_val_t a) { return alignedNewOrThrow (size, a); }
void* operator new (size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return alignedAllocation ((size_t) a, size == 0 ? 1 : size); }
void* operator new[] (size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return alignedAllocation ((size_t) a, size == 0 ? 1 : size); }

// Every form of delete ends in free, which fits because every form of new above takes its memory
// from glibc's heap.
void operator delete (void* p) noexcept { free (p); }
void operator delete[] (void* p) noexcept { free (p); }
void operator delete (void* p, size_t) noexcept { free (p); }
void operator delete[] (void* p, size_t) noexcept { free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { free (p); }
void operator delete (void* p, std::align_val_t) noexcept { free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { free (p); }
void operator delete (void* p, size_t, std::align_val_t) noexcept { free (p); }
void operator delete[] (void* p, size_t, std::align_val_t) noexcept { free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { free (p); }
#endif

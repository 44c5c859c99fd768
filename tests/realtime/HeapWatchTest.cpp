/*
 * Checks the heap watch itself: that it notices each listed way of allocating, ignores other
 * threads and stays at zero for code without heap use. Each test opens a watch around the code in
 * question and reads it before the watch goes out of scope.
 */
#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace
{

using ov::test::ScopedHeapWatch;

// Hides a pointer from the optimiser, which may otherwise drop an allocation that is freed at once.
template <typename T>
T* escape (T* p)
{
    // The empty assembly takes the pointer as input and claims to touch memory, so the compiler
    // must assume the block is used.
    asm volatile ("" : : "g"(p) : "memory");
    return p;
}

// The watch itself must see every kind of allocation, or the real-time test proves nothing.
TEST (HeapWatch, SeesEveryAllocationFunction)
{
    const struct
    {
        const char* what;
        // A plain function pointer: the captureless lambdas convert to it without needing storage
        // of their own.
        void (*allocateAndFree)();
    } cases[] = {
        { "new", [] { delete escape (new int (1)); } },
        { "new[]", [] { delete[] escape (new int[4]); } },
        { "nothrow new", [] { delete escape (new (std::nothrow) int (2)); } },
        { "aligned new", [] { struct alignas (64) Wide { char c[64]; }; delete escape (new Wide); } },
        { "aligned new[]", [] { struct alignas (64) Wide { char c[64]; }; delete[] escape (new Wide[2]); } },
        { "malloc", [] { std::free (escape (std::malloc (16))); } },
        { "calloc", [] { std::free (escape (std::calloc (4, 4))); } },
        { "aligned_alloc", [] { std::free (escape (std::aligned_alloc (64, 64))); } },
        { "vector growth", [] { std::vector<int> v; v.push_back (1); escape (v.data()); } },
        { "shared_ptr", [] { auto p = std::make_shared<int> (3); escape (p.get()); } },
    };

    for (const auto& c : cases)
    {
        ScopedHeapWatch watch;
        c.allocateAndFree();
        // Read before the expectations, so that nothing they allocate can be counted.
        const auto seen = watch.activity();
        EXPECT_GE (seen.allocations, 1) << c.what;
        EXPECT_GE (seen.frees, 1) << c.what;
    }
}

TEST (HeapWatch, ReallocCountsAndOtherThreadsAreNotWatched)
{
    void* p = escape (std::malloc (8));
    std::atomic<bool> go { false };
    // Started before the watch, because creating a thread allocates on this thread. It waits for
    // `go`, so its own new and delete happen while the watch is armed.
    std::thread other ([&go] {
        while (! go.load())
            std::this_thread::yield();
        delete escape (new int (5));
    });
    {
        ScopedHeapWatch watch;
        p = escape (std::realloc (p, 4096));
        EXPECT_EQ (watch.activity().allocations, 1);

        go.store (true);
        // Without the join, the second check could run before the other thread has allocated.
        other.join();
        EXPECT_EQ (watch.activity().allocations, 1) << "only the watching thread counts";
    }
    std::free (p);
}

TEST (HeapWatch, QuietCodeCountsNothing)
{
    int values[64] = {};
    ScopedHeapWatch watch;
    for (int i = 0; i < 64; ++i)
        values[i] = i * i;
    EXPECT_FALSE (watch.activity().any());
    // 63 x 63; checking a result also gives the loop a purpose.
    EXPECT_EQ (values[63], 3969);
}

} // namespace

// What every reader's fuzzer checks besides its own invariants: a broken
// invariant ends the run with its name, and no read may take processor time
// or memory out of proportion to the bytes it was given (a file's length
// must never decide how long the window waits or how much it holds).
#pragma once

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace fuzz {

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// A message quotes a bounded excerpt of what it refuses, whatever the file
// holds: a whole line quoted would make the box as large as the file.
inline constexpr std::size_t kLongestReason = 512;

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Live heap bytes and their peak since a read began, from the sanitizer's
// allocation hooks, which every allocation passes through.  Each thread
// counts its own: libFuzzer's watch of the memory runs beside the reads.
struct HeapCount {
    std::size_t live = 0, peak = 0;
};
inline thread_local HeapCount g_heap;

inline void OnMalloc(const volatile void*, std::size_t size) {
    g_heap.live += size;
    if (g_heap.live > g_heap.peak) g_heap.peak = g_heap.live;
}
inline void OnFree(const volatile void* p) {
    // Blocks from before the hooks were installed are not counted; a free
    // of one must not wrap the count below zero.
    const std::size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(p));
    g_heap.live -= size < g_heap.live ? size : g_heap.live;
}
inline void InstallHeapCount() {
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}

// A read of `size` bytes, from its construction to Done: the processor time
// and the peak of heap bytes it took beyond what was live when it began.
// The bounds leave a linear reader a wide margin under the sanitizers and
// catch a quadratic one, or one that allocates by a count a file states,
// long before the input is large.
class ReadCost {
  public:
    explicit ReadCost(std::size_t size) : size_(size) {
        g_heap.peak = g_heap.live;
        base_ = g_heap.live;
        start_ = Now();
    }
    void Done() const {
        const double seconds = Now() - start_;
        Check(seconds <= 0.05 + 2e-6 * static_cast<double>(size_),
              "the read's processor time is in proportion to the input");
        Check(g_heap.peak - base_ <= (std::size_t{256} << 10) + 64 * size_,
              "the read's memory is in proportion to the input");
    }

  private:
    static double Now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
    std::size_t size_;
    std::size_t base_ = 0;
    double start_ = 0;
};

} // namespace fuzz

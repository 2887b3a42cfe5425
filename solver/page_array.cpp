/*
 * Maps private anonymous memory straight from the system and keeps process-wide counts of the
 * bytes now mapped and of their peak.
 */
#include "solver/page_array.h"

#include <atomic>
#include <new>

#include <sys/mman.h>

namespace solver::detail {

namespace {
std::atomic<std::size_t> mapped{0}, peak{0};

void Add(std::size_t bytes) {
    const std::size_t now = mapped.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::size_t was = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `was`, so the loop ends once this total is stored or another
    // thread has stored one at least as high.
    while (was < now && !peak.compare_exchange_weak(was, now, std::memory_order_relaxed)) {
    }
}
} // namespace

void* MapPages(std::size_t bytes) {
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    Add(bytes);
    return at;
}

void UnmapPages(void* at, std::size_t bytes) {
    munmap(at, bytes);
    mapped.fetch_sub(bytes, std::memory_order_relaxed);
}

void* RemapPages(void* at, std::size_t bytes, std::size_t newBytes) {
    void* moved = mremap(at, bytes, newBytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    // Only the difference is counted, and growth goes through Add so that the peak follows: 8192
    // to 12288 bytes adds 4096.
    if (newBytes > bytes)
        Add(newBytes - bytes);
    else
        mapped.fetch_sub(bytes - newBytes, std::memory_order_relaxed);
    return moved;
}

std::size_t MappedBytes() {
    return mapped.load(std::memory_order_relaxed);
}

std::size_t MappedPeak() {
    return peak.load(std::memory_order_relaxed);
}

void ResetMappedPeak() {
    peak.store(mapped.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace solver::detail

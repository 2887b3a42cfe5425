#include "solver/page_array.h"

#include <atomic>
#include <new>

#include <sys/mman.h>

namespace solver::detail {

namespace {
std::atomic<std::size_t> mapped{0};
}

void* MapPages(std::size_t bytes) {
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    mapped.fetch_add(bytes, std::memory_order_relaxed);
    return at;
}

void UnmapPages(void* at, std::size_t bytes) {
    munmap(at, bytes);
    mapped.fetch_sub(bytes, std::memory_order_relaxed);
}

std::size_t MappedBytes() {
    return mapped.load(std::memory_order_relaxed);
}

} // namespace solver::detail

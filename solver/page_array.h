// Storage for the searches' big tables, taken from the system in whole pages
// and handed back to it the moment it is freed.  Through malloc, a table
// freed by a search's thread can stay with that thread's arena: glibc raises
// its mmap threshold after each large block freed, so the next table lands
// inside the arena, and the top of a thread's arena is not trimmed even by
// malloc_trim.  A hint's search would leave its table's pages behind.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace solver::detail {

// Zero-filled pages for `bytes` (never 0), or std::bad_alloc.
void* MapPages(std::size_t bytes);
void UnmapPages(void* at, std::size_t bytes);
// The pages at `at` grown or shrunk to `newBytes` (never 0), their contents
// kept up to the smaller size, perhaps moved; std::bad_alloc when they cannot be.
void* RemapPages(void* at, std::size_t bytes, std::size_t newBytes);
// The bytes mapped by MapPages and not yet given back, across the process,
// and the most they have been since ResetMappedPeak().
std::size_t MappedBytes();
std::size_t MappedPeak();
void ResetMappedPeak();

// A fixed-size array of `T`, every element starting as all zero bits.
template <typename T> class PageArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    PageArray() = default;
    explicit PageArray(std::size_t n)
        : data_(n ? static_cast<T*>(MapPages(n * sizeof(T))) : nullptr), size_(n) {}
    PageArray(PageArray&& other) noexcept { swap(other); }
    PageArray& operator=(PageArray&& other) noexcept {
        PageArray(std::move(other)).swap(*this);
        return *this;
    }
    PageArray(const PageArray&) = delete;
    PageArray& operator=(const PageArray&) = delete;
    ~PageArray() {
        if (data_) UnmapPages(data_, size_ * sizeof(T));
    }

    void swap(PageArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
    }

    std::size_t size() const { return size_; }
    // Grown or shrunk to `n` elements, those kept unchanged (the others'
    // contents are not to be relied on).
    void Resize(std::size_t n) {
        if (n == size_) return;
        if (!data_ || !n) {
            PageArray(n).swap(*this);
            return;
        }
        data_ = static_cast<T*>(RemapPages(data_, size_ * sizeof(T), n * sizeof(T)));
        size_ = n;
    }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

  private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace solver::detail

// An open-addressing hash map from 64- or 128-bit keys to small values, for the large
// tables: about a third of the memory of std::unordered_map, and no
// allocation per entry.
#pragma once

#include "solver/page_array.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace solver::detail {

inline uint64_t MixKey(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}
inline uint64_t MixKey(unsigned __int128 k) {
    return MixKey(static_cast<uint64_t>(k) ^ MixKey(static_cast<uint64_t>(k >> 64)));
}

template <typename V, typename K = uint64_t> class FlatMap {
  public:
    explicit FlatMap(std::size_t expected = 1024) { Rehash(Capacity(expected)); }

    std::size_t size() const { return size_; }
    std::size_t bytes() const { return keys_.size() * (sizeof(K) + sizeof(V)); }

    // The value of key, or nullptr.
    const V* find(K key) const {
        const K stored = key + 1; // 0 marks an empty slot
        for (std::size_t i = MixKey(key) & mask_;; i = (i + 1) & mask_) {
            if (keys_[i] == stored) return &values_[i];
            if (keys_[i] == 0) return nullptr;
        }
    }
    V* find(K key) { return const_cast<V*>(static_cast<const FlatMap*>(this)->find(key)); }

    // The slot of key, made with value `fresh` if it was not there; the bool
    // says whether it was made.
    std::pair<V*, bool> insert(K key, const V& fresh) {
        if ((size_ + 1) * 10 > keys_.size() * 7) Rehash(keys_.size() * 2);
        const K stored = key + 1;
        std::size_t i = MixKey(key) & mask_;
        for (; keys_[i] != 0; i = (i + 1) & mask_)
            if (keys_[i] == stored) return {&values_[i], false};
        keys_[i] = stored;
        values_[i] = fresh;
        ++size_;
        return {&values_[i], true};
    }

    template <typename F> void forEach(F&& f) const {
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != 0) f(keys_[i] - 1, values_[i]);
    }

  private:
    static std::size_t Capacity(std::size_t expected) {
        std::size_t c = 64;
        while (c * 7 < expected * 10)
            c *= 2;
        return c;
    }
    void Rehash(std::size_t capacity) {
        PageArray<K> oldKeys(capacity); // all empty
        PageArray<V> oldValues(capacity);
        oldKeys.swap(keys_);
        oldValues.swap(values_);
        mask_ = capacity - 1;
        size_ = 0;
        for (std::size_t i = 0; i < oldKeys.size(); ++i)
            if (oldKeys[i] != 0) {
                std::size_t j = MixKey(oldKeys[i] - 1) & mask_;
                while (keys_[j] != 0)
                    j = (j + 1) & mask_;
                keys_[j] = oldKeys[i];
                values_[j] = oldValues[i];
                ++size_;
            }
    }

    // Their own pages, given back to the system when the map goes.
    PageArray<K> keys_;
    PageArray<V> values_;
    std::size_t mask_ = 0, size_ = 0;
};

} // namespace solver::detail

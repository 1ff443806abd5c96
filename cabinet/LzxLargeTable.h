#pragma once
// A zeroed array for tables read at random: on Linux it asks for huge pages, since
// with 4 KiB pages nearly every lookup in a table of megabytes also misses the TLB.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pw::cab::lzx {

template <typename T>
class LargeTable {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit LargeTable(std::size_t count) : count_(count)
    {
        constexpr std::size_t kHugePage = std::size_t(2) << 20;
        const std::size_t bytes = (count * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage;
        void* p = std::aligned_alloc(kHugePage, bytes);
        if (p == nullptr)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(p, bytes, MADV_HUGEPAGE); // a hint: without it the table still works
#endif
        std::memset(p, 0, bytes);
        data_.reset(static_cast<T*>(p));
    }

    T& operator[](std::size_t i) { return data_.get()[i]; }
    const T& operator[](std::size_t i) const { return data_.get()[i]; }
    T* data() { return data_.get(); }
    std::size_t size() const { return count_; }

private:
    struct Free {
        void operator()(T* p) const { std::free(p); }
    };
    std::unique_ptr<T, Free> data_;
    std::size_t count_;
};

} // namespace pw::cab::lzx

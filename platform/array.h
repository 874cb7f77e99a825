// One-based arrays for every grid-sized quantity of the system.
//
// Indices run from 1, as in the design: p(n), nbr(slot, l), rtft_pts(p, rt, i).
// Storage is column-major (first index fastest), so a 2-index array (m, j)
// holds element m + n1*(j-1) of the flattened order the design describes.
// Each array carries an explicit allocated / not-allocated state, because the
// allocation protocol of the data modules and their release depend on it.
// Bounds are checked when VK_BOUNDS_CHECK is defined (Debug and sanitizer
// builds); a bad index stops the program with the array's extents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <span>

#include "platform/memory.h"

namespace vk {

// Test-only failure injection for allocations. After arm(k), the k-th call of
// allocate() from then on (k >= 1) fails with a non-zero status; the counter
// then disarms itself. arm(0) disarms.
namespace alloc_test {
void arm(int k);
// Returns true when this allocation must fail (and counts it).
bool should_fail();
// Allocations still to go before the armed failure (0 when disarmed), so that
// a test can count the allocations of a sequence and fail its last one.
int left();
}  // namespace alloc_test

[[noreturn]] void array_bounds_failure(std::int64_t index, std::int64_t lo, std::int64_t hi, int dim);

namespace detail {

// Shared storage of all ranks: an owned buffer, its length and its state.
template <class T>
class Storage {
public:
    bool allocated() const { return alloc_; }
    std::int64_t size() const { return n_; }
    T* data() { return buf_.get(); }
    const T* data() const { return buf_.get(); }
    std::span<T> span() { return {buf_.get(), static_cast<std::size_t>(n_)}; }
    std::span<const T> span() const { return {buf_.get(), static_cast<std::size_t>(n_)}; }

    // Releases the storage. Returns 0, or 1 when the array was not allocated
    // (the release status of the design).
    int deallocate()
    {
        if (!alloc_) {
            return 1;
        }
        buf_.reset();
        n_ = 0;
        alloc_ = false;
        return 0;
    }

    void fill(const T& v)
    {
        for (std::int64_t i = 0; i < n_; ++i) {
            buf_[i] = v;
        }
    }

protected:
    // Allocates n elements (n <= 0 gives an empty, allocated array). Returns 0,
    // or non-zero when the array is already allocated, the byte size
    // overflows, memory cannot be had or a test asked for a failure.
    int allocate_n(std::int64_t n)
    {
        if (alloc_) {
            return 2;
        }
        if (alloc_test::should_fail()) {
            return 3;
        }
        if (n < 0) {
            n = 0;
        }
        if (static_cast<std::uint64_t>(n) > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            return 4;
        }
        // A request beyond what the machine can give fails here, not in the kernel.
        const std::uint64_t bytes = static_cast<std::uint64_t>(n) * sizeof(T);
        if (bytes >= memory::check_above && bytes > memory::available()) {
            return 5;
        }
        // Value-initialised: every array starts at zero, so no run reads garbage.
        T* p = new (std::nothrow) T[static_cast<std::size_t>(n > 0 ? n : 1)]();
        if (p == nullptr) {
            return 5;
        }
        buf_.reset(p);
        n_ = n;
        alloc_ = true;
        return 0;
    }

    static void check(std::int64_t i, std::int64_t hi, int dim)
    {
#ifdef VK_BOUNDS_CHECK
        if (i < 1 || i > hi) {
            array_bounds_failure(i, 1, hi, dim);
        }
#else
        (void)i;
        (void)hi;
        (void)dim;
#endif
    }

    std::unique_ptr<T[]> buf_;
    std::int64_t n_ = 0;
    bool alloc_ = false;
};

}  // namespace detail

template <class T>
class Array1 : public detail::Storage<T> {
public:
    Array1() = default;
    explicit Array1(std::int64_t n) { allocate(n); }

    int allocate(std::int64_t n) { return this->allocate_n(n); }

    T& operator()(std::int64_t i)
    {
        this->check(i, this->n_, 1);
        return this->buf_[i - 1];
    }
    const T& operator()(std::int64_t i) const
    {
        this->check(i, this->n_, 1);
        return this->buf_[i - 1];
    }
    std::int64_t extent() const { return this->n_; }
};

template <class T>
class Array2 : public detail::Storage<T> {
public:
    Array2() = default;
    Array2(std::int64_t n1, std::int64_t n2) { allocate(n1, n2); }

    int allocate(std::int64_t n1, std::int64_t n2)
    {
        n1 = n1 < 0 ? 0 : n1;
        n2 = n2 < 0 ? 0 : n2;
        if (n2 != 0 && n1 > std::numeric_limits<std::int64_t>::max() / n2) {
            return 4;
        }
        const int st = this->allocate_n(n1 * n2);
        if (st == 0) {
            n1_ = n1;
            n2_ = n2;
        }
        return st;
    }
    int deallocate()
    {
        n1_ = n2_ = 0;
        return detail::Storage<T>::deallocate();
    }

    T& operator()(std::int64_t i, std::int64_t j)
    {
        this->check(i, n1_, 1);
        this->check(j, n2_, 2);
        return this->buf_[(i - 1) + n1_ * (j - 1)];
    }
    const T& operator()(std::int64_t i, std::int64_t j) const
    {
        this->check(i, n1_, 1);
        this->check(j, n2_, 2);
        return this->buf_[(i - 1) + n1_ * (j - 1)];
    }
    std::int64_t extent(int dim) const { return dim == 1 ? n1_ : n2_; }

private:
    std::int64_t n1_ = 0, n2_ = 0;
};

template <class T>
class Array3 : public detail::Storage<T> {
public:
    Array3() = default;
    Array3(std::int64_t n1, std::int64_t n2, std::int64_t n3) { allocate(n1, n2, n3); }

    int allocate(std::int64_t n1, std::int64_t n2, std::int64_t n3)
    {
        n1 = n1 < 0 ? 0 : n1;
        n2 = n2 < 0 ? 0 : n2;
        n3 = n3 < 0 ? 0 : n3;
        const std::int64_t big = std::numeric_limits<std::int64_t>::max();
        if ((n2 != 0 && n1 > big / n2) || (n3 != 0 && n1 * n2 > big / n3)) {
            return 4;
        }
        const int st = this->allocate_n(n1 * n2 * n3);
        if (st == 0) {
            n1_ = n1;
            n2_ = n2;
            n3_ = n3;
        }
        return st;
    }
    int deallocate()
    {
        n1_ = n2_ = n3_ = 0;
        return detail::Storage<T>::deallocate();
    }

    T& operator()(std::int64_t i, std::int64_t j, std::int64_t k)
    {
        this->check(i, n1_, 1);
        this->check(j, n2_, 2);
        this->check(k, n3_, 3);
        return this->buf_[(i - 1) + n1_ * ((j - 1) + n2_ * (k - 1))];
    }
    const T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) const
    {
        this->check(i, n1_, 1);
        this->check(j, n2_, 2);
        this->check(k, n3_, 3);
        return this->buf_[(i - 1) + n1_ * ((j - 1) + n2_ * (k - 1))];
    }
    std::int64_t extent(int dim) const { return dim == 1 ? n1_ : (dim == 2 ? n2_ : n3_); }

private:
    std::int64_t n1_ = 0, n2_ = 0, n3_ = 0;
};

}  // namespace vk

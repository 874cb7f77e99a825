// The steps shared by every allocation routine of the data modules: the
// arrays of a module are allocated one after the other, and the first failure
// ends the sequence with its status (the arrays before it stay allocated, the
// failed one and those after it stay unallocated). Only when every array is
// allocated are the arrays marked as zeroed set to zero. The release of all
// arrays walks its groups the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <functional>
#include <vector>

namespace vk {

class AllocSteps {
public:
    // While a count is set, the steps allocate nothing and add to it the
    // bytes that they would take (the estimate of the modules' memory).
    static inline std::int64_t* counting = nullptr;

    // Allocates `a` with the given extents unless an earlier step failed.
    template <class A, class... N>
    AllocSteps& keep(A& a, N... extents)
    {
        if (counting != nullptr) {
            using T = std::remove_reference_t<decltype(*a.data())>;
            std::int64_t n = 1;
            ((n *= std::max<std::int64_t>(static_cast<std::int64_t>(extents), 0)), ...);
            *counting += n * static_cast<std::int64_t>(sizeof(T));
            return *this;
        }
        if (status_ == 0) {
            status_ = a.allocate(static_cast<std::int64_t>(extents)...);
        }
        return *this;
    }
    // The same, for an array that is set to zero when the whole module is allocated.
    template <class A, class... N>
    AllocSteps& zeroed(A& a, N... extents)
    {
        keep(a, extents...);
        if (status_ == 0 && counting == nullptr) {
            zero_.push_back([&a] { a.fill({}); });
        }
        return *this;
    }
    // The status of the sequence; on success the zeroed arrays are cleared.
    int finish()
    {
        if (status_ == 0) {
            for (auto& z : zero_) {
                z();
            }
        }
        zero_.clear();
        return status_;
    }

private:
    int status_ = 0;
    std::vector<std::function<void()>> zero_;
};

class ReleaseSteps {
public:
    // Releases `a` unless an earlier release failed; releasing an array that
    // is not allocated fails like any other release.
    template <class A>
    ReleaseSteps& operator()(A& a)
    {
        if (status_ == 0) {
            status_ = a.deallocate();
        }
        return *this;
    }
    int status() const { return status_; }

private:
    int status_ = 0;
};

}  // namespace vk

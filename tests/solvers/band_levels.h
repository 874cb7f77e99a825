// The symbolic pass of ILU(k) as the dense band level table that the
// row-by-row pass replaced: the oracle of its tests and the reference of its
// benchmark. Storage n*(2m+1) integers, work of order n*m^2.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/array.h"

namespace vk::test {

using Pattern = std::vector<std::vector<std::pair<int, int>>>;

// The symbolic pass as a dense band table of level + 1 (1 a pattern entry,
// 1000 a non-entry of row or column 1, 2000 no path), every band entry the
// smallest sum over the rows above. Returns the count of entries of level
// <= lfil for lfil = 0..levels and, when asked, the pattern rows of each.
struct BandLevels {
    std::vector<std::int64_t> count;
    std::vector<Pattern> rows;
    bool holds_pattern = true;  // false when an entry lies beyond the band of the lower part
    std::int64_t table_bytes = 0;
};

inline BandLevels band_levels(int n, const Array1<int>& ja, const Array1<int>& ia, int levels, bool with_rows = true)
{
    BandLevels out;
    int m = 0;
    for (int i = 1; i <= n; ++i) {
        int lo = n;
        for (int k = ia(i); k < ia(i + 1); ++k) {
            lo = std::min(lo, ja(k));
        }
        m = std::max(m, i - lo);
    }
    const int w = 2 * m + 1;
    std::vector<int> t(static_cast<std::size_t>(n) * w, 0);
    out.table_bytes = static_cast<std::int64_t>(t.size() * sizeof(int));
    auto at = [&](int i, int l) -> int& { return t[static_cast<std::size_t>(i - 1) * w + (l - i + m)]; };
    for (int i = 1; i <= n; ++i) {
        for (int k = ia(i); k < ia(i + 1); ++k) {
            if (std::abs(ja(k) - i) > m) {
                out.holds_pattern = false;
                continue;
            }
            at(i, ja(k)) = 1;
        }
    }
    for (int i = 1; i <= n; ++i) {
        for (int l = std::max(1, i - m); l <= std::min(n, i + m); ++l) {
            int& v = at(i, l);
            if ((i == 1 || l == 1) && v == 0) {
                v = 1000;
            } else if (l == i) {
                v = 0;
            } else if (v != 1) {
                int best = 2000;
                for (int k = std::max({1, l - m, i - m}); k <= std::min(i, l) - 1; ++k) {
                    best = std::min(best, at(i, k) + at(k, l));
                }
                v = best;
            }
        }
    }
    for (int i = 1; i <= n; ++i) {
        at(i, i) = 1;
    }
    for (int lfil = 0; lfil <= levels; ++lfil) {
        std::int64_t count = 0;
        Pattern rows(with_rows ? n : 0);
        for (int i = 1; i <= n; ++i) {
            for (int l = std::max(1, i - m); l <= std::min(n, i + m); ++l) {
                const int v = at(i, l);
                if (v > 0 && v <= lfil + 1) {
                    ++count;
                    if (with_rows) {
                        rows[i - 1].emplace_back(l, v - 1);
                    }
                }
            }
        }
        out.count.push_back(count);
        out.rows.push_back(std::move(rows));
    }
    return out;
}

}  // namespace vk::test

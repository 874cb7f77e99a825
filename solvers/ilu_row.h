// The work row shared by the row-by-row incomplete factorisations (ILUT and
// ILU(k)): row i of the matrix is spread into w with its L entries at
// positions 1.., its diagonal at i and its U entries at i+1..; jw(1..n) hold
// the columns, jw(n+c) the position of column c (0 when absent) and, for
// ILU(k), jw(2n+pos) the level of the entry at pos.
//
// The L entries are eliminated in increasing column order. Their columns are
// marked in a bit set over 1..n, so that the next one is the first mark past
// the last column taken (fill enters the L part only beyond it): no scan of
// the L part per column, and the entries stay where they are. The
// multipliers a row keeps go, in the order of elimination, to a list of their
// own, from which the factor's L part is selected.
#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/array.h"
#include "platform/fio.h"

namespace vk::ilu {

// The columns of the L part still to eliminate, in the bit set `bits` of at
// least n/64+1 words, clear between rows (every column added is taken).
class LColumns {
public:
    explicit LColumns(Array1<std::uint64_t>& bits) : b_(bits.data()) {}
    bool empty() const { return left_ == 0; }
    void add(int c)
    {
        b_[c >> 6] |= bit(c);
        ++left_;
        if (c < from_) {
            from_ = c;
        }
    }
    // The smallest column still to eliminate, taken out (not when empty).
    int take()
    {
        int word = from_ >> 6;
        std::uint64_t x = b_[word] & (~std::uint64_t{0} << (from_ & 63));
        while (x == 0) {
            x = b_[++word];
        }
        const int c = (word << 6) + std::countr_zero(x);
        b_[word] &= ~bit(c);
        --left_;
        from_ = c + 1;
        return c;
    }

private:
    static std::uint64_t bit(int c) { return std::uint64_t{1} << (c & 63); }
    std::uint64_t* b_;
    int left_ = 0;
    int from_ = INT_MAX;  // no column to take lies below it
};

// Adds column c (not i) with value v to the L part (c < i, its column also
// to `next`) or the U part and returns its position; 0 when that part is
// full: the L part holds at most i-1 entries, the U part reaches position n.
inline int add_entry(int i, int n, int c, double v, Array1<double>& w, Array1<int>& jw, int& nl, int& nu,
                     LColumns& next)
{
    int pos = 0;
    if (c < i) {
        if (nl + 1 >= i) {
            return 0;
        }
        pos = ++nl;
        next.add(c);
    } else {
        if (i + nu > n) {
            return 0;
        }
        pos = i + nu;
        ++nu;
    }
    jw(pos) = c;
    w(pos) = v;
    jw(n + c) = pos;
    return pos;
}

// Unpacks row i; nl counts the L entries, nu the U entries with the
// diagonal, which always holds position i (value 0 when the row has no
// diagonal entry), so nu starts at 1. False as add_entry, and for an
// off-diagonal column stored twice in the row (the input is wrong: each
// column is eliminated once).
inline bool unpack_row(int i, int n, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia,
                       Array1<double>& w, Array1<int>& jw, int& nl, int& nu, LColumns& next)
{
    nl = 0;
    nu = 1;
    jw(i) = i;
    w(i) = 0.0;
    jw(n + i) = i;
    for (int k = ia(i); k < ia(i + 1); ++k) {
        const int c = ja(k);
        if (c == i) {
            w(i) = a(k);
        } else if (jw(n + c) != 0 || add_entry(i, n, c, a(k), w, jw, nl, nu, next) == 0) {
            return false;
        }
    }
    return true;
}

// Work storage of one factorisation: the work row w, the integer work jw,
// the bit set of the L columns, the multipliers kept in a row (values lw,
// columns lj) and, for ILU(k), the levels of the stored U entries (as long
// as jalu).
struct Work {
    Array1<double> w;
    Array1<int> jw;
    Array1<std::uint64_t> bits;
    Array1<double> lw;
    Array1<int> lj;
    Array1<int> levs;

    bool allocate(int n, bool levels, std::int64_t nalu)
    {
        const std::int64_t nw = static_cast<std::int64_t>(levels ? 3 : 2) * n;
        return w.allocate(n + 1) == 0 && jw.allocate(nw) == 0 && bits.allocate(n / 64 + 1) == 0 &&
               lw.allocate(n) == 0 && lj.allocate(n) == 0 && (!levels || levs.allocate(nalu) == 0);
    }
    bool release(bool levels)
    {
        return w.deallocate() == 0 && jw.deallocate() == 0 && bits.deallocate() == 0 && lw.deallocate() == 0 &&
               lj.deallocate() == 0 && (!levels || levs.deallocate() == 0);
    }
};

// Stores the first `count` kept multipliers of the row at p, p+1, ...;
// -2 when one would lie beyond the storage (the length of jalu), else 0.
inline int store_multipliers(int count, const Work& wk, Array1<double>& alu, Array1<int>& jalu, int& p)
{
    const int limit = static_cast<int>(jalu.extent());
    for (int k = 1; k <= count; ++k) {
        if (p > limit) {
            return -2;
        }
        alu(p) = wk.lw(k);
        jalu(p) = wk.lj(k);
        ++p;
    }
    return 0;
}

// The frame of both factorisations: the fill-limit test (-4), the work
// storage (-6, with its message naming ilupc-`name`), the first row start
// jalu(1) = n+2, every row in turn by row(i, work, p) until one returns a
// failure code, and the release (-7). Returns the code.
template <class Row>
int factor_rows(int n, int lfil, bool levels, std::string_view name, Array1<double>& alu, Array1<int>& jalu,
                Array1<int>& iustart, Row row)
{
    if (lfil < 0) {
        return -4;
    }
    Work wk;
    if (!wk.allocate(n, levels, jalu.extent())) {
        fio::write_list(fio::iscreen, {"Array allocation failed: ilupc-" + std::string(name)});
        return -6;
    }
    int p = n + 2;
    jalu(1) = p;
    alu.fill(0.0);
    iustart.fill(0);
    for (int i = 1; i <= n; ++i) {
        const int code = row(i, wk, p);
        if (code != 0) {
            return code;
        }
    }
    if (!wk.release(levels)) {
        fio::write_list(fio::iscreen, {"Array deallocation failed: ilupc-" + std::string(name)});
        return -7;
    }
    return 0;
}

}  // namespace vk::ilu

// The work row shared by the row-by-row incomplete factorisations (ILUT and
// ILU(k)): row i of the matrix is spread into w with its L entries at
// positions 1.., its diagonal at i and its U entries at i+1..; jw(1..n) hold
// the columns, jw(n+c) the position of column c (0 when absent) and, for
// ILU(k), jw(2n+pos) the level of the entry at pos.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/array.h"
#include "platform/fio.h"

namespace vk::ilu {

// Adds column c (not i) with value v to the L part (c < i) or the U part and
// returns its position; 0 when that part is full (a column stored twice):
// the L part holds at most i-1 entries, the U part reaches position n.
inline int add_entry(int i, int n, int c, double v, Array1<double>& w, Array1<int>& jw, int& nl, int& nu)
{
    int pos = 0;
    if (c < i) {
        if (nl + 1 >= i) {
            return 0;
        }
        pos = ++nl;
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
// diagonal entry), so nu starts at 1. False as add_entry.
inline bool unpack_row(int i, int n, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia,
                       Array1<double>& w, Array1<int>& jw, int& nl, int& nu)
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
        } else if (add_entry(i, n, c, a(k), w, jw, nl, nu) == 0) {
            return false;
        }
    }
    return true;
}

// Swaps the entry of smallest column among positions q..nl into position q
// (value, column, position map and, with levels, the level).
inline void bring_smallest(int q, int nl, int n, Array1<double>& w, Array1<int>& jw, bool levels)
{
    int k = q;
    for (int p = q + 1; p <= nl; ++p) {
        if (jw(p) < jw(k)) {
            k = p;
        }
    }
    if (k == q) {
        return;
    }
    std::swap(w(q), w(k));
    std::swap(jw(q), jw(k));
    jw(n + jw(q)) = q;
    jw(n + jw(k)) = k;
    if (levels) {
        std::swap(jw(2 * n + q), jw(2 * n + k));
    }
}

// Work storage of one factorisation: the work row w, the integer work jw
// and, for ILU(k), the levels of the stored U entries (as long as jalu).
struct Work {
    Array1<double> w;
    Array1<int> jw;
    Array1<int> levs;
};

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
    const std::int64_t nw = static_cast<std::int64_t>(levels ? 3 : 2) * n;
    if (wk.w.allocate(n + 1) != 0 || wk.jw.allocate(nw) != 0 || (levels && wk.levs.allocate(jalu.extent()) != 0)) {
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
    if (wk.w.deallocate() != 0 || wk.jw.deallocate() != 0 || (levels && wk.levs.deallocate() != 0)) {
        fio::write_list(fio::iscreen, {"Array deallocation failed: ilupc-" + std::string(name)});
        return -7;
    }
    return 0;
}

}  // namespace vk::ilu

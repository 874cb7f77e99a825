// The work row shared by the row-by-row incomplete factorisations (ILUT and
// ILU(k)): row i of the matrix is spread into w with its L entries at
// positions 1.., its diagonal at i and its U entries at i+1..; jw(1..n) hold
// the columns, jw(n+c) the position of column c (0 when absent) and, for
// ILU(k), jw(2n+pos) the level of the entry at pos.
#pragma once

#include <utility>

#include "platform/array.h"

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
// diagonal (0 when the row has no diagonal entry). False as add_entry.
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

}  // namespace vk::ilu

#include "solvers/ilut.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "solvers/ilu_row.h"

namespace vk {
namespace {

// One row of the factorisation; returns 0 or the failure code.
int ilut_row(int i, int n, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia, int lfil,
             double droptol, Array1<double>& alu, Array1<int>& jalu, Array1<int>& iustart, ilu::Work& wk, int& p)
{
    const int first = ia(i);
    const int len = ia(i + 1) - first;
    double t = 0.0;
    for (int k = first; k < first + len; ++k) {
        t += std::abs(a(k));
    }
    if (len <= 0 || t == 0.0) {
        return -5;
    }
    t /= static_cast<float>(len);

    Array1<double>& w = wk.w;
    Array1<int>& jw = wk.jw;
    ilu::LColumns next(wk.bits);
    int nl = 0;
    int nu = 0;
    if (!ilu::unpack_row(i, n, a, ja, ia, w, jw, nl, nu, next)) {
        return -1;
    }

    // Eliminate the L entries in increasing column order; fill may add more.
    // The multipliers kept go to lw, lj in that order.
    int kept = 0;
    // The hot loop on the storage itself: element k of a vector at [k - 1].
    int* const where = &jw(n);  // where[c] = jw(n + c), the position of column c
    double* const wv = w.data();
    const double* const av = alu.data();
    const int* const cv = jalu.data();
    while (!next.empty()) {
        const int r = next.take();
        const double f = wv[where[r] - 1] * av[r - 1];
        where[r] = 0;
        if (std::abs(f) <= droptol) {
            continue;
        }
        const int kend = cv[r];
        for (int k = iustart(r); k < kend; ++k) {
            const int c = cv[k - 1];
            const double s = f * av[k - 1];
            const int pos = where[c];
            if (pos != 0) {
                wv[pos - 1] -= s;
            } else if (ilu::add_entry(i, n, c, -s, w, jw, nl, nu, next) == 0) {
                return -1;
            }
        }
        ++kept;
        wk.lw(kept) = f;
        wk.lj(kept) = r;
    }
    for (int k = 0; k < nu; ++k) {
        jw(n + jw(i + k)) = 0;
    }

    // L: the largest lfil multipliers.
    const int nlkeep = std::min(kept, lfil);
    split_largest(&wk.lw(1), &wk.lj(1), kept, nlkeep);
    if (ilu::store_multipliers(nlkeep, wk, alu, jalu, p) != 0) {
        return -2;
    }
    iustart(i) = p;

    // U: entries above the relative tolerance, then at most lfil-1 of them.
    int u = 0;
    for (int k = 1; k < nu; ++k) {
        if (std::abs(w(i + k)) > droptol * t) {
            ++u;
            w(i + u) = w(i + k);
            jw(i + u) = jw(i + k);
        }
    }
    const int nukeep = std::min(u + 1, lfil);
    if (u > 0) {
        split_largest(&w(i + 1), &jw(i + 1), u, nukeep);
    }
    if (p + nukeep > static_cast<int>(jalu.extent())) {
        return -3;
    }
    for (int k = 1; k < nukeep; ++k) {
        alu(p) = w(i + k);
        jalu(p) = jw(i + k);
        ++p;
    }

    if (w(i) == 0.0) {
        w(i) = (droptol + 0.0001) * t;
    }
    alu(i) = 1.0 / w(i);
    jalu(i + 1) = p;
    return 0;
}

}  // namespace

void split_largest(double* v, int* ind, int len, int ncut)
{
    if (ncut < 1 || ncut > len) {
        return;
    }
    // Positions counted from 0 here: the cut is at ncut-1.
    const int cut = ncut - 1;
    int first = 0;
    int last = len - 1;
    for (;;) {
        const double key = std::abs(v[first]);
        int mark = first;
        for (int j = first + 1; j <= last; ++j) {
            if (std::abs(v[j]) > key) {
                ++mark;
                std::swap(v[mark], v[j]);
                std::swap(ind[mark], ind[j]);
            }
        }
        std::swap(v[mark], v[first]);
        std::swap(ind[mark], ind[first]);
        if (mark == cut) {
            return;
        }
        if (mark > cut) {
            last = mark - 1;
        } else {
            first = mark + 1;
        }
    }
}

void ilut(int n, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia, int lfil, double droptol,
          Array1<double>& alu, Array1<int>& jalu, Array1<int>& iustart, int& ierr)
{
    ierr = ilu::factor_rows(n, lfil, false, "ilut", alu, jalu, iustart, [&](int i, ilu::Work& wk, int& p) {
        return ilut_row(i, n, a, ja, ia, lfil, droptol, alu, jalu, iustart, wk, p);
    });
}

}  // namespace vk

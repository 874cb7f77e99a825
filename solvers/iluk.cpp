#include "solvers/iluk.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "solvers/ilu_row.h"

namespace vk {
namespace {

int fill_level(int lam, int mu)
{
    const std::int64_t l = static_cast<std::int64_t>(lam) + mu + 1;
    return static_cast<int>(std::min<std::int64_t>(l, std::numeric_limits<int>::max()));
}

int iluk_row(int i, int n, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia, int lfil,
             Array1<double>& alu, Array1<int>& jalu, Array1<int>& iustart, ilu::Work& wk, int& p)
{
    Array1<double>& w = wk.w;
    Array1<int>& jw = wk.jw;
    Array1<int>& levs = wk.levs;
    ilu::LColumns next(wk.bits);
    const int lv = 2 * n;  // offset of the levels in jw
    int nl = 0;
    int nu = 0;
    if (!ilu::unpack_row(i, n, a, ja, ia, w, jw, nl, nu, next)) {
        return -1;
    }
    for (int k = 1; k <= nl; ++k) {
        jw(lv + k) = 0;
    }
    for (int k = 0; k < nu; ++k) {
        jw(lv + i + k) = 0;
    }

    // Eliminate in increasing column order; the multipliers within the
    // level limit go to lw, lj in that order.
    int kept = 0;
    while (!next.empty()) {
        const int r = next.take();
        const int q = jw(n + r);
        const int lam = jw(lv + q);
        jw(n + r) = 0;
        const double f = w(q) * alu(r);
        if (lam > lfil) {
            // Beyond the level limit: row r is not used and the entry is not stored.
            continue;
        }
        for (int k = iustart(r); k < jalu(r + 1); ++k) {
            const int c = jalu(k);
            const double s = f * alu(k);
            const int lev = fill_level(lam, levs(k));
            int pos = jw(n + c);
            if (pos != 0) {
                w(pos) -= s;
                jw(lv + pos) = std::min(jw(lv + pos), lev);
            } else {
                pos = ilu::add_entry(i, n, c, -s, w, jw, nl, nu, next);
                if (pos == 0) {
                    return -1;
                }
                jw(lv + pos) = lev;
            }
        }
        ++kept;
        wk.lw(kept) = f;
        wk.lj(kept) = r;
    }
    for (int k = 0; k < nu; ++k) {
        jw(n + jw(i + k)) = 0;
    }

    // The storage test is made where an entry is stored, so that a dropped
    // candidate after the last stored entry is no overflow.
    if (ilu::store_multipliers(kept, wk, alu, jalu, p) != 0) {
        return -2;
    }
    iustart(i) = p;
    const int limit = static_cast<int>(jalu.extent());
    for (int k = i + 1; k < i + nu; ++k) {
        if (jw(lv + k) <= lfil) {
            // Cannot fail with the storage of fill_stor; guards any other sizing.
            if (p > limit) {
                return -3;
            }
            alu(p) = w(k);
            jalu(p) = jw(k);
            levs(p) = jw(lv + k);
            ++p;
        }
    }
    if (w(i) == 0.0) {
        return -5;
    }
    alu(i) = 1.0 / w(i);
    jalu(i + 1) = p;
    return 0;
}

}  // namespace

void iluk(int n, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia, int lfil,
          Array1<double>& alu, Array1<int>& jalu, Array1<int>& iustart, int& ierr)
{
    ierr = ilu::factor_rows(n, lfil, true, "iluk", alu, jalu, iustart, [&](int i, ilu::Work& wk, int& p) {
        return iluk_row(i, n, a, ja, ia, lfil, alu, jalu, iustart, wk, p);
    });
}

}  // namespace vk

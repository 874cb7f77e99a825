#include "properties/tbl.h"

#include <cmath>

#include "properties/cell_guess.h"
#include "properties/critical.h"
#include "properties/property_data.h"

namespace vk {

namespace {

// Linear search from the guess c (cells 1..ncell over nodes node[0..ncell]).
inline int search(const double* node, int ncell, int c, double v)
{
    while (v > node[c] && c < ncell) {
        ++c;
    }
    while (v < node[c - 1] && c > 1) {
        --c;
    }
    return c;
}

// The retry code of cell g (the lookup walks on from it): -(H_g - 1e5) when
// `down`, else -(H_g+1 + 1e5); the other eight results are 0.
inline void retry(const double* hnode, int g, bool down, TblState& r)
{
    r[0] = down ? -(hnode[g - 1] - 1e5) : -(hnode[g] + 1e5);
    for (int k = 1; k < 9; ++k) {
        r[k] = 0.0;
    }
}

// Searches from the guesses (g, v), evaluates the three bicubic patches of
// the cell and their derivatives. A cell without patch, or a density of 0 or
// less, gives the retry code. The walk of the lookup passes through cells
// without patch, so they are told without the evaluation (which gives 0).
template <int NH, int NP>
inline void eval(const PropTableView& t, int g, int v, double h, double p, bool down, TblState& r)
{
    g = search(t.hnode, NH - 1, g, h);
    v = search(t.pnode, NP - 1, v, p);
    const int cell = (g - 1) + (NH - 1) * (v - 1);
    if (t.patch[cell] == 0) {
        retry(t.hnode, g, down, r);
        return;
    }
    const double* c = t.coef + 48 * cell;
    const double h0 = t.hnode[g - 1];
    const double dh = t.hnode[g] - h0;
    const double p0 = t.pnode[v - 1];
    const double dp = t.pnode[v] - p0;
    const double x = (h - h0) / dh;
    const double y = (p - p0) / dp;
    const double rdh = 1.0 / dh;
    const double rdp = 1.0 / dp;

    for (int q = 0; q < 3; ++q) {
        // c(i, j, q) is coefficient 3*(i + 4*j) + q of the cell.
        auto cc = [&](int i, int j) { return c[3 * (i + 4 * j) + q]; };
        double f = 0.0, fx = 0.0, fy = 0.0;
        for (int i = 3; i >= 0; --i) {
            const double a = ((cc(i, 3) * y + cc(i, 2)) * y + cc(i, 1)) * y + cc(i, 0);
            const double ay = (3.0 * cc(i, 3) * y + 2.0 * cc(i, 2)) * y + cc(i, 1);
            fx = fx * x + f;  // derivative of the Horner sum in x
            f = f * x + a;
            fy = fy * x + ay;
        }
        r[3 * q] = f;
        r[3 * q + 1] = fx * rdh;
        r[3 * q + 2] = fy * rdp;
    }

    if (!(r[0] > 0.0)) {
        retry(t.hnode, g, down, r);
    }
}

}  // namespace

void tbl1(double h, double p, TblState& r)
{
    constexpr int nc = tbl1_nh - 1;
    const int g = (h < 5e8) ? 1 : icut(h * 1e-8 / 5, 1, nc);
    int v;
    if (p < 6e5) {
        v = 1;
    } else if (p < 9e5) {
        v = 2;
    } else if (p < 1.4e6) {
        v = 3;
    } else if (p < 2e6) {
        v = 4;
    } else if (p < 3e6) {
        v = 5;
    } else if (p < 4e6) {
        v = 6;
    } else if (p < 2e7) {
        v = icut(5e-7 * p, 5, tbl1_np - 1);
    } else if (p < 8e7) {
        v = icut(1e-6 * p / 5, 11, tbl1_np - 1);
    } else {
        v = icut(1e-7 * p, 19, tbl1_np - 1);
    }
    eval<tbl1_nh, tbl1_np>(propdata.tbl[0], g, v, h, p, true, r);
}

void tbl2(double h, double p, TblState& r)
{
    constexpr int nc = tbl2_nh - 1;
    int g;
    if (h >= 1.6e10 && h < 2.05e10) {
        g = icut(h * 1e-8 / 5, -31, nc);
    } else if (h >= 2.05e10 && h < 2.15e10) {
        g = (h < 2.06e10)    ? 10
            : (h < 2.07e10)  ? 11
            : (h < 2.08e10)  ? 12
            : (h < 2.086e10) ? 13
            : (h < 2.09e10)  ? 14
            : (h < 2.1e10)   ? 15
            : (h < 2.11e10)  ? 16
                             : 17;
    } else if (h >= 2.15e10 && h < 2.6e10) {
        g = icut(h * 1e-8 / 5, -25, nc);
    } else {
        g = 1;
    }
    constexpr int nv = tbl2_np - 1;
    int v;
    if (p < 1.5e8) {
        v = 1;
    } else if (p < 2.1e8) {
        v = icut(1e-6 * p / 5, -29, nv);
    } else if (p < 2.2e8) {
        v = icut(1e-6 * p, -197, nv);
    } else if (p < 2.205e8) {
        v = icut(1e-5 * p, -2177, nv);
    } else if (p < 2.2055e8) {
        v = 28;
    } else if (p < 2.206e8) {
        v = 29;
    } else if (p < 2.21e8) {
        v = icut(1e-5 * p, -2176, nv);
    } else if (p < 2.3e8) {
        v = icut(1e-6 * p, -187, nv);
    } else if (p < 2.35e8) {
        v = 43;
    } else {
        v = 44;
    }
    // Away from the critical enthalpy, on the side where h lies.
    eval<tbl2_nh, tbl2_np>(propdata.tbl[1], g, v, h, p, h <= hcritical, r);
}

void tbl3(double h, double p, TblState& r)
{
    constexpr int nc = tbl3_nh - 1;
    int g;
    if (h >= 2.6e10 && h < 3e10) {
        g = icut(h * 1e-8 / 5, -51, nc);
    } else if (h >= 3e10 && h < 4e10) {
        g = icut(5e-10 * h, -6, nc);
    } else if (h >= 4e10 && h < 5.2e10) {
        g = icut(2.5e-10 * h, 4, nc);
    } else {
        g = 1;
    }
    constexpr int nv = tbl3_np - 1;
    int v;
    if (p < 1e6) {
        v = 1;
    } else if (p < 3e6) {
        v = 2;
    } else if (p < 5e6) {
        v = 3;
    } else if (p < 1e8) {
        v = icut(1e-6 * p / 5, 3, nv);
    } else {
        v = icut(1e-6 * p / 10, 13, nv);
    }
    eval<tbl3_nh, tbl3_np>(propdata.tbl[2], g, v, h, p, false, r);
}

void tbl4(double h, double p, TblState& r)
{
    constexpr int nc = tbl4_nh - 1;
    int g;
    if (h < 5e8) {
        g = 1;
    } else if (h < 1e10) {
        g = icut(h * 1e-8 / 5, 0, nc);
    } else if (h < 4e10) {
        g = icut(5e-10 * h, 15, nc);
    } else if (h < 5.2e10) {
        g = icut(2.5e-10 * h, 25, nc);
    } else {
        g = nc;
    }
    constexpr int nv = tbl4_np - 1;
    const int v = (p < 1e10) ? icut(20 * std::log10(p), -166, nv) : nv;
    eval<tbl4_nh, tbl4_np>(propdata.tbl[3], g, v, h, p, false, r);
}

}  // namespace vk

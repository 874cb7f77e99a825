// Synthetic water-property data for the tests of the evaluators: the node and
// knot layouts that the first guesses rest on, as the generator of the
// compiled data builds them, with numbers of the test's choosing. A PropDataGuard points the evaluators
// at such data and puts the compiled data back when it goes out of scope;
// the tables are regrouped for the evaluators when the guard is made and at
// every refresh(), so a test that changes table coefficients refreshes.
#pragma once

#include <vector>

#include "properties/property_data.h"
#include "tools/water/property_gen.h"

namespace vk::test {

struct SynthTable {
    int nh = 0, np = 0;
    std::vector<double> h, p;
    std::vector<double> coef;    // 48 arrays of ncell reals, enthalpy cell fastest
    std::vector<double> packed;  // the same regrouped by cell, for the view
    std::vector<unsigned char> patch;  // the cells with a patch, for the view

    explicit SynthTable(int t);
    int ncell() const { return (nh - 1) * (np - 1); }
    double& c(int i, int j, int q, int g, int v) { return coef[(3 * (i + 4 * j) + q) * ncell() + (g - 1) + (nh - 1) * (v - 1)]; }
    void clear_cell(int g, int v);
};

// A natural-spline curve: knots, and per quantity its values and second
// derivatives ([nqty][nknot]).
struct SynthCurve {
    std::vector<double> x, y, y2;
    int nq = 0;
    SynthCurve(std::vector<double> knots, int nqty);
    double& val(int q, int k) { return y[q * x.size() + (k - 1)]; }
    double& d2(int q, int k) { return y2[q * x.size() + (k - 1)]; }
    // Sets quantity q to the cubic c0 + c1 u + c2 u² + c3 u³ of u = x/scale,
    // with its exact second derivatives (so the spline reproduces it).
    void set_cubic(int q, double c0, double c1, double c2, double c3, double scale);
};

struct SynthData {
    SynthTable tbl[4] = {SynthTable(1), SynthTable(2), SynthTable(3), SynthTable(4)};
    SynthCurve satw{water::sat_knots(), nsat_qty};
    SynthCurve sats{water::sat_knots(), nsat_qty};
    SynthCurve t0{water::t0_knots(), nt0_qty};

    PropertyData view();
};

class PropDataGuard {
public:
    explicit PropDataGuard(SynthData& d) : d_(d) { refresh(); }
    ~PropDataGuard() { propdata = propdata_compiled(); }
    void refresh() { propdata = d_.view(); }
    PropDataGuard(const PropDataGuard&) = delete;
    PropDataGuard& operator=(const PropDataGuard&) = delete;

private:
    SynthData& d_;
};

}  // namespace vk::test

#include "control/largest_changes.h"

#include <cmath>

#include "model/mesh.h"
#include "model/variables.h"

namespace vk {

namespace {

// A signed largest value and its cell; a later cell replaces it only when
// strictly larger in magnitude.
struct Largest {
    double value = 0.0;
    int cell = 0;

    void take(double x, int n, bool first)
    {
        if (first || std::abs(x) > std::abs(value)) {
            value = x;
            cell = n;
        }
    }
};

}  // namespace

void largest_changes(double& dp, double& dp_pct, double& dh, double& dh_pct, int& n_dp, int& n_dh, int& n_dp_pct,
                     int& n_dh_pct)
{
    const Variables& v = variables;
    Largest a_p, a_h, r_p, r_h;
    // With no solved cell the first entry of the list stands for them.
    const int last = mesh.nsolve >= 1 ? mesh.nsolve : (mesh.nnodelist >= 1 ? 1 : 0);
    for (int l = 1; l <= last; ++l) {
        const int n = mesh.nodelist(l);
        const double chg_p = v.p(n) - v.p_nr(n);
        const double chg_h = v.h(n) - v.h_nr(n);
        a_p.take(chg_p, n, l == 1);
        a_h.take(chg_h, n, l == 1);
        r_p.take(100.0 * chg_p / v.p(n), n, l == 1);
        r_h.take(100.0 * chg_h / v.h(n), n, l == 1);
    }
    dp = a_p.value;
    dp_pct = r_p.value;
    dh = a_h.value;
    dh_pct = r_h.value;
    n_dp = a_p.cell;
    n_dh = a_h.cell;
    n_dp_pct = r_p.cell;
    n_dh_pct = r_h.cell;
}

}  // namespace vk

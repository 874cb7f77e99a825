#include "input/arrays/calc_enth.h"

#include "input/arrays/preshydro.h"
#include "model/units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "properties/phsbndy.h"
#include "platform/signals.h"
#include "properties/tp_to_rhoh.h"

namespace vk {

namespace {

constexpr double kKeepEnthalpy = -99.0;  // at or below: the cell keeps its enthalpy
constexpr double kSaturated = -77.0;     // the cell goes on the saturated-water curve

}  // namespace

void calc_enth(Array1<double>& p, const Array1<double>& t, Array1<double>& h)
{
    const Mesh& g = mesh;
    const int kod10 = units.kod(10);
    const int kod_th = units.kod_th;
    if (g.nz > 1 && units.kod(11) == 60 && kod10 < 4) {
        if (kod_th == 1) {
            preshydro(1, h, t, p);
        } else if (kod_th == 2) {
            preshydro(3, h, t, p);
        }
    }
    const bool marks = kod_th == 2 || kod10 == 77;
    for (int n = 1; n <= g.nxyz; ++n) {
        if (signals::pending() != 0) {
            return;  // the run ends: the equation of state of a large grid takes minutes
        }
        int i = 0, j = 0, k = 0;
        n_to_ijk(n, i, j, k, g.nx, g.nz);
        if (g.nodeseq(i + g.nx * (k - 1), j) == 0) {
            h(n) = 0.0;
            continue;
        }
        if (marks && t(n) <= kKeepEnthalpy) {
            continue;
        }
        if (marks && kod10 == 77 && t(n) == kSaturated) {
            double hs = 0.0;
            phsbndy1(p(n), h(n), hs);
            continue;
        }
        double rho = 0.0;
        tp_to_rhoh(t(n), p(n), rho, h(n));
    }
}

}  // namespace vk

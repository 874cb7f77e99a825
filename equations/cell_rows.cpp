#include "equations/cell_rows.h"

#include "equations/mass_inflow.h"
#include "model/bc.h"
#include "model/cell_volume.h"
#include "model/fdeq.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"

namespace vk {

RowRule row_rule(int n)
{
    const int code = cell_code(n);
    if (code == 11) {
        return RowRule::constant_value;
    }
    if (code == 10) {
        return RowRule::specified_pressure;
    }
    if ((code == 30 || code == 50) && cell_seeping(n)) {
        return RowRule::seeping;
    }
    return RowRule::ordinary;
}

void cell_rows(int n, int i, int j, int k, RowRule rule, const FaceSums& s, CellRows& r)
{
    r = CellRows{};
    if (rule == RowRule::constant_value) {
        r.mp = 1.0;
        r.eh = 1.0;
        r.mass_unit = r.energy_unit = true;
        return;
    }
    const Variables& v = variables;
    const Fdeq& d = fdeq;
    const double dt = run.delt;
    const double vdt = storage_volume(i, j, k) / dt;
    const double dm = (v.mass(n) - v.mass_n(n)) / dt;
    const double de = (v.energy(n) - v.energy_n(n)) / dt;

    r.ep = d.destor_dp(n) * vdt - s.dqe_dp;
    r.eh = d.destor_dh(n) * vdt - s.dqe_dh;
    if (rule == RowRule::ordinary) {
        r.rm = dm - s.qm - source.qmsrc(n);
        r.re = de - s.qe - source.qhsrc(n);
        r.mp = d.dmstor_dp(n) * vdt - s.dqm_dp;
        r.mh = d.dmstor_dh(n) * vdt - s.dqm_dh;
        r.ep -= d.dqhsrc_dp(n);
        r.eh -= d.dqhsrc_dh(n);
        return;
    }

    // The pressure is held: the mass row is a unit row and the boundary
    // supplies what the cell's storage gain does not get from its neighbours.
    r.mp = 1.0;
    r.mass_unit = true;
    double qin = 0.0;
    if (rule == RowRule::specified_pressure) {
        mass_inflow(qin, i, j, k);
    } else {
        mass_inflow_active(qin, i, j, k);
    }
    const double sb = dm - qin;
    // Entering fluid carries the specified enthalpy; leaving fluid, and all
    // seepage, the cell's own.
    const bool enters_at_hspec = rule == RowRule::specified_pressure && sb > 0.0;
    const double eb = (enters_at_hspec ? bc.hspec(n) : v.h(n)) * sb;
    r.re = de - s.qe - eb;
    if (!enters_at_hspec) {
        r.eh -= sb;
    }
}

}  // namespace vk

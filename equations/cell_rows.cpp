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
    const double sb = boundary_supply(n, i, j, k, rule);
    r.re = de - s.qe - supply_heat(n, rule, sb);
    // The supply heat h_b * S_b changes with the cell's enthalpy through h_b
    // (the cell's own) and through S_b, the storage gain less the inflow. In
    // a two-phase cell the storage slope is as large as the energy's own:
    // left out, the row's slope has the wrong size and sign and the
    // iterations crawl.
    r.hsupply = supply_enthalpy(n, rule, sb);
    if (!supply_at_hspec(rule, sb)) {
        r.eh -= sb;
    }
    double dqin_dp = 0.0, dqin_dh = 0.0;
    mass_inflow_slopes(dqin_dp, dqin_dh, i, j, k, rule == RowRule::seeping);
    r.ep -= r.hsupply * (d.dmstor_dp(n) * vdt - dqin_dp);
    r.eh -= r.hsupply * (d.dmstor_dh(n) * vdt - dqin_dh);
}

double boundary_supply(int n, int i, int j, int k, RowRule rule)
{
    double qin = 0.0;
    if (rule == RowRule::specified_pressure) {
        mass_inflow(qin, i, j, k);
    } else {
        mass_inflow_active(qin, i, j, k);
    }
    return (variables.mass(n) - variables.mass_n(n)) / run.delt - qin;
}

bool supply_at_hspec(RowRule rule, double supply) { return rule == RowRule::specified_pressure && supply > 0.0; }

double supply_enthalpy(int n, RowRule rule, double supply)
{
    return supply_at_hspec(rule, supply) ? bc.hspec(n) : variables.h(n);
}

double supply_heat(int n, RowRule rule, double supply) { return supply_enthalpy(n, rule, supply) * supply; }

}  // namespace vk

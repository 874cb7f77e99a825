#include "equations/cell_rows.h"

#include "equations/mass_inflow.h"
#include "model/bc.h"
#include "model/cell_volume.h"
#include "model/fdeq.h"
#include "model/mesh.h"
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

    // The slopes of the storage gain less the inflow: the mass row of an
    // ordinary cell (its mass source has none), the supply of a held one.
    const double mp = d.dmstor_dp(n) * vdt - s.dqm_dp;
    const double mh = d.dmstor_dh(n) * vdt - s.dqm_dh;
    r.ep = d.destor_dp(n) * vdt - s.dqe_dp;
    r.eh = d.destor_dh(n) * vdt - s.dqe_dh;
    if (rule == RowRule::ordinary) {
        r.rm = dm - s.qm - source.qmsrc(n);
        r.re = de - s.qe - source.qhsrc(n);
        r.mp = mp;
        r.mh = mh;
        r.ep -= d.dqhsrc_dp(n);
        r.eh -= d.dqhsrc_dh(n);
        return;
    }

    // The pressure is held: the mass row is a unit row and the boundary
    // supplies what the cell's storage gain does not get from its neighbours.
    // Its heat hb·S_b moves with everything S_b moves with.
    r.mp = 1.0;
    r.mass_unit = true;
    const double sb = boundary_supply(n, i, j, k, rule);
    r.hb = supply_enthalpy(n, rule, sb);
    r.re = de - s.qe - r.hb * sb;
    r.ep -= r.hb * mp;
    r.eh -= r.hb * mh;
    if (!supply_at_hspec(rule, sb)) {
        r.eh -= sb;
    }
}

NeighbourEntries neighbour_entries(const CellRows& r, const FaceFlux& q)
{
    NeighbourEntries e;
    if (!r.mass_unit) {
        e.mp = -q.dqm_dpm;
        e.mh = -q.dqm_dhm;
    }
    if (!r.energy_unit) {
        e.ep = -q.dqe_dpm + r.hb * q.dqm_dpm;
        e.eh = -q.dqe_dhm + r.hb * q.dqm_dhm;
    }
    return e;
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

bool rain_taken(int c, double& mass, double& heat)
{
    mass = heat = 0.0;
    const int k = variables.ktop(c);
    if (k <= 0) {
        return false;
    }
    const int i = (c - 1) % mesh.nx + 1;
    const int j = (c - 1) / mesh.nx + 1;
    if (row_rule(cell_of(i, j, k)) != RowRule::ordinary) {
        return false;
    }
    mass = source.qvprec(c) * bc.rhoprec(c);
    heat = bc.qhprec(c);
    return true;
}

}  // namespace vk

// The Newton rows of one cell as an assembly forms them, and their check by
// central differences of the residuals with the properties recomputed.
//
//   face_sums(n)            the kernel's inflows and own-unknown derivatives
//                           over the faces of n whose neighbour is not code -1
//   rows_of(n)              cell_rows under row_rule(n) from those sums
//   neighbour_entries(n, m) dR/dP_m, dR/dH_m of both rows of n (0 for unit rows)
//   residual_at_state(n)    R_M, R_E of n after recompute_held()
//   recompute_held()        temperatures, rock functions of temperature, rock
//                           enthalpy, cell properties, face averages and
//                           storage at the current p, h; phases,
//                           weights, sources, transmissivities, level n and
//                           delt held, as the Newton matrix holds them
//   fd_slopes(c, value)     central differences of any value by P_c and H_c
//   fd_derivs(n, c)         dR_M/dP_c, dR_M/dH_c, dR_E/dP_c, dR_E/dH_c of
//                           cell n by central differences (state restored)
//   supply_of(n)            S_b of a specified-pressure or seeping cell
//   supply_enthalpy(n)      h_b, the enthalpy its supply carries
//   jacobian_of(n, c)       the same four entries from the kernel and rows
//
// Works on the grid of tests/support/flow_grid.h (or any grid set up the same
// way). No gtest here.
#pragma once

#include <cmath>

#include "control/storage_terms.h"
#include "equations/cell_rows.h"
#include "equations/face_kernel.h"
#include "equations/mass_inflow.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "properties/hrock_update.h"
#include "properties/node_temp.h"
#include "properties/prpty.h"
#include "properties/rtftemp.h"

namespace vk::test {

inline FaceSums face_sums(int n, bool derivs = true)
{
    int i, j, k;
    n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
    CellFace f[6];
    const int nf = cell_faces(i, j, k, f);
    FaceSums s;
    for (int q = 0; q < nf; ++q) {
        if (cell_code(f[q].m) == -1) {
            continue;
        }
        FaceFlux ff;
        face_flux(n, f[q], derivs, ff);
        s.add(ff);
    }
    return s;
}

inline CellRows rows_of(int n)
{
    int i, j, k;
    n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
    CellRows r;
    cell_rows(n, i, j, k, row_rule(n), face_sums(n), r);
    return r;
}

// Four entries of the two rows of a cell for the unknowns of one cell.
struct RowEntries {
    double mp = 0.0, mh = 0.0;  // dR_M/dP, dR_M/dH
    double ep = 0.0, eh = 0.0;  // dR_E/dP, dR_E/dH
};

inline double supply_of(int n);
inline double supply_enthalpy(int n);

// The entries of the rows of n for neighbour m: minus the face's derivatives
// of n's inflow by m's unknowns; unit rows have none. The energy row of a
// held-pressure cell also takes the slope of its supply heat h_b·S_b, whose
// S_b falls by the face's mass inflow.
inline RowEntries neighbour_entries(int n, int m)
{
    int i, j, k;
    n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
    CellFace f[6];
    const int nf = cell_faces(i, j, k, f);
    RowEntries e;
    const RowRule rule = row_rule(n);
    for (int q = 0; q < nf; ++q) {
        if (f[q].m != m) {
            continue;
        }
        FaceFlux ff;
        face_flux(n, f[q], true, ff);
        if (rule == RowRule::constant_value) {
            return e;
        }
        if (rule == RowRule::ordinary) {
            e.mp = -ff.dqm_dpm;
            e.mh = -ff.dqm_dhm;
            e.ep = -ff.dqe_dpm;
            e.eh = -ff.dqe_dhm;
        } else {
            const double hb = supply_enthalpy(n);
            e.ep = -ff.dqe_dpm + hb * ff.dqm_dpm;
            e.eh = -ff.dqe_dhm + hb * ff.dqm_dhm;
        }
    }
    return e;
}

inline RowEntries jacobian_of(int n, int c)
{
    if (c != n) {
        return neighbour_entries(n, c);
    }
    const CellRows r = rows_of(n);
    return {r.mp, r.mh, r.ep, r.eh};
}

inline void recompute_held()
{
    node_temp(variables.p, variables.h, variables.t);
    if (run.rtftemp_on) {
        rtftemp_update();
    }
    hrock_update();
    prpty(0);
    storage_terms();
}

struct Residuals {
    double rm = 0.0, re = 0.0;
};

inline Residuals residual_at_state(int n)
{
    recompute_held();
    const CellRows r = rows_of(n);
    return {r.rm, r.re};
}

// Slopes of a value by the pressure and the enthalpy of cell c.
struct Slopes {
    double dp = 0.0, dh = 0.0;
};

// Central differences with steps rel·|x| of the pressure and enthalpy of
// cell c of value(), which is called after recompute_held(); the state is
// put back and recomputed afterwards.
template <class F>
Slopes fd_slopes(int c, F&& value, double rel = 1e-6)
{
    Slopes d;
    for (int which = 0; which < 2; ++which) {
        Array1<double>& x = which == 0 ? variables.p : variables.h;
        const double x0 = x(c);
        const double step = std::abs(x0) > 0.0 ? rel * std::abs(x0) : rel;
        x(c) = x0 + step;
        recompute_held();
        const double up = value();
        x(c) = x0 - step;
        recompute_held();
        const double dn = value();
        x(c) = x0;
        (which == 0 ? d.dp : d.dh) = (up - dn) / (2.0 * step);
    }
    recompute_held();
    return d;
}

inline RowEntries fd_derivs(int n, int c, double rel = 1e-6)
{
    const Slopes m = fd_slopes(c, [n] { return rows_of(n).rm; }, rel);
    const Slopes e = fd_slopes(c, [n] { return rows_of(n).re; }, rel);
    return {m.dp, m.dh, e.dp, e.dh};
}

// The boundary supply S_b = (M - M0)/delt - QIN of a specified-pressure or
// seeping cell.
inline double supply_of(int n)
{
    int i, j, k;
    n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
    double qin = 0.0;
    if (row_rule(n) == RowRule::specified_pressure) {
        mass_inflow(qin, i, j, k);
    } else {
        mass_inflow_active(qin, i, j, k);
    }
    return (variables.mass(n) - variables.mass_n(n)) / run.delt - qin;
}

// The enthalpy of that supply: hspec for fluid entering a code-10 cell, the
// cell's own otherwise.
inline double supply_enthalpy(int n)
{
    const bool entering = row_rule(n) == RowRule::specified_pressure && supply_of(n) > 0.0;
    return entering ? bc.hspec(n) : variables.h(n);
}

}  // namespace vk::test

// The two rows of a cell of the Newton system (mass balance, energy balance)
// by its boundary rule: residuals and the entries of the cell's own unknowns,
// from the face sums that the assembly has gathered. Both solver paths call
// this; the neighbour entries come straight from the face terms.
#pragma once

#include "equations/face_kernel.h"

namespace vk {

enum class RowRule {
    ordinary,            // codes 0, 2, 20, and 30 or 50 while not seeping: storage and sources
    constant_value,      // code 11: two unit rows
    specified_pressure,  // code 10: unit mass row, boundary supply in the energy row
    seeping,             // code 30 or 50 while seeping: as code 10 at the cell's own enthalpy
};

// The rule of cell n (codes 11, 10, seeping 30/50, otherwise ordinary).
RowRule row_rule(int n);

// Sums over the faces that an assembly takes: the inflows and their
// derivatives with respect to the cell's own pressure and enthalpy.
struct FaceSums {
    double qm = 0.0, qe = 0.0;
    double dqm_dp = 0.0, dqm_dh = 0.0, dqe_dp = 0.0, dqe_dh = 0.0;

    void add(const FaceFlux& q)
    {
        qm += q.qm;
        qe += q.qe();
        dqm_dp += q.dqm_dpn;
        dqm_dh += q.dqm_dhn;
        dqe_dp += q.dqe_dpn;
        dqe_dh += q.dqe_dhn;
    }
};

// Residuals R (rate of storage gain minus net inflow minus sources) and the
// derivatives of R by the cell's own unknowns. The right-hand side of the
// system is -R.
struct CellRows {
    double rm = 0.0, re = 0.0;  // R_M (g/s), R_E (erg/s)
    double mp = 0.0, mh = 0.0;  // dR_M/dP_n, dR_M/dH_n
    double ep = 0.0, eh = 0.0;  // dR_E/dP_n, dR_E/dH_n
    bool mass_unit = false;     // the mass row is a unit row: 1 at P_n, 0 elsewhere, rm = 0
    bool energy_unit = false;   // the energy row is a unit row too (code 11): 1 at H_n
    // Held pressure: the enthalpy h_b at which the boundary supply S_b
    // crosses, 0 for other rows. S_b falls by a neighbour's inflow slope, so
    // the energy row's entry of a neighbour unknown X_m is
    // -dQE/dX_m + hsupply * dQM/dX_m.
    double hsupply = 0.0;
};

// The rows of cell n = (i, j, k) under `rule`, from the face sums `s`: storage
// change over delt and storage derivatives times the bulk volume over delt;
// the sources for ordinary cells; the boundary supply S_b (from mass_inflow for
// code 10, mass_inflow_active for seeping cells) with hspec or the cell's
// enthalpy, and the slopes of that supply heat by the cell's own unknowns.
void cell_rows(int n, int i, int j, int k, RowRule rule, const FaceSums& s, CellRows& r);

// The fluid that the boundary supplies to cell n = (i, j, k) held at its
// pressure (g/s, positive into the region): its storage gain over delt less
// its net inflow from the neighbours (mass_inflow under the specified-pressure
// rule, mass_inflow_active for a seeping cell). The boundary-flow printout
// reports it too.
double boundary_supply(int n, int i, int j, int k, RowRule rule);
// Whether a supply enters at the specified enthalpy: only fluid entering a
// specified-pressure cell does; leaving fluid, and all seepage, carries the
// cell's own.
bool supply_at_hspec(RowRule rule, double supply);
// The enthalpy the supply carries: hspec or the cell's own.
double supply_enthalpy(int n, RowRule rule, double supply);
// The heat carried by a supply of cell n (erg/s).
double supply_heat(int n, RowRule rule, double supply);

}  // namespace vk

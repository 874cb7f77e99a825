// Compiled-in water-property data: the four bicubic property tables, the
// saturation-line splines and the 0 °C-line splines. All on the enthalpy
// scale of the Haar-Gallagher-Kell (1984) equation of state (properties/),
// cgs units: P in dyne/cm², H in erg/g, ρ in g/cm³, T in °C, μ in poise.
//
// The arrays below are defined by the generated data file that the
// generator in tools/ writes; that file must include this header (so the
// const arrays get external linkage) and define each array with exactly the
// extents declared here.
//
// The evaluators do not read these arrays by name but through the views of
// `propdata` (end of this file), which by default show the compiled data (the
// table coefficients regrouped by cell once at start-up). A test can point a
// view at arrays of its own (same node layout, its own values) and put the
// compiled view back afterwards.
#pragma once

namespace vk {

// ------------------------------------------------------------ property tables
//
// Table t covers [hnode(1), hnode(nh)] x [pnode(1), pnode(np)]. Cell (g, v),
// g = 1..nh-1 counting enthalpy cells and v = 1..np-1 pressure cells, spans
// [H_g, H_g+1] x [P_v, P_v+1]. With x = (H - H_g)/(H_g+1 - H_g) and
// y = (P - P_v)/(P_v+1 - P_v) each quantity q (0 density, 1 temperature,
// 2 viscosity) of the cell is  sum_{i,j=0..3} c(i,j,q) x^i y^j.
//
// tblN_coef[n][cell]: coefficient array n = 3*(i + 4*j) + q, one real per
// cell, cell = (g-1) + (nh-1)*(v-1) (enthalpy cell index fastest).
// c(0,0,q) is the value at the corner (H_g, P_v). A cell without a patch
// (two-phase region, or below the 0 °C line) has all 48 coefficients 0.

// Table 1: water side, P < 2.4e8, H < 1.6e10.
constexpr int tbl1_nh = 33;
constexpr int tbl1_np = 43;
constexpr int tbl1_ncell = (tbl1_nh - 1) * (tbl1_np - 1);  // 32 x 42
extern const double tbl1_hnode[tbl1_nh];
extern const double tbl1_pnode[tbl1_np];
extern const double tbl1_coef[48][tbl1_ncell];

// Table 2: near-critical band, P < 2.4e8, 1.6e10 <= H < 2.6e10.
constexpr int tbl2_nh = 27;
constexpr int tbl2_np = 45;
constexpr int tbl2_ncell = (tbl2_nh - 1) * (tbl2_np - 1);  // 26 x 44
extern const double tbl2_hnode[tbl2_nh];
extern const double tbl2_pnode[tbl2_np];
extern const double tbl2_coef[48][tbl2_ncell];

// Table 3: steam side, P < 2.4e8, H >= 2.6e10.
constexpr int tbl3_nh = 17;
constexpr int tbl3_np = 37;
constexpr int tbl3_ncell = (tbl3_nh - 1) * (tbl3_np - 1);  // 16 x 36
extern const double tbl3_hnode[tbl3_nh];
extern const double tbl3_pnode[tbl3_np];
extern const double tbl3_coef[48][tbl3_ncell];

// Table 4: high pressure, 2.4e8 <= P <= 1e10; pressure nodes 2.4e8 and the
// unrounded powers 10^(8.40 + 0.05 (k-2)), k = 2..34.
constexpr int tbl4_nh = 38;
constexpr int tbl4_np = 34;
constexpr int tbl4_ncell = (tbl4_nh - 1) * (tbl4_np - 1);  // 37 x 33
extern const double tbl4_hnode[tbl4_nh];
extern const double tbl4_pnode[tbl4_np];
extern const double tbl4_coef[48][tbl4_ncell];

// ------------------------------------------------------------ saturation line
//
// Natural cubic splines in pressure on 134 knots, 5e5 .. 2.2055e8 (the
// critical pressure), for saturated water (satw_) and saturated steam (sats_).
// Quantity index (first subscript), in this order:
//   0 H, 1 ρ, 2 ∂ρ/∂H, 3 ∂ρ/∂P, 4 T, 5 ∂T/∂H, 6 ∂T/∂P, 7 μ, 8 ∂μ/∂H, 9 ∂μ/∂P
// The derivatives 2, 3, 5, 6, 8, 9 are those of the single-phase surfaces on
// that phase's side of the line (∂/∂H at constant P, ∂/∂P at constant H), not
// derivatives along the line. _y holds the knot values, _y2 the spline second
// derivatives in P (0 at the first and last knot).
constexpr int nsat_knot = 134;
constexpr int nsat_qty = 10;
extern const double sat_pk[nsat_knot];  // knot pressures, increasing
extern const double satw_y[nsat_qty][nsat_knot];
extern const double satw_y2[nsat_qty][nsat_knot];
extern const double sats_y[nsat_qty][nsat_knot];
extern const double sats_y2[nsat_qty][nsat_knot];

// ------------------------------------------------------------ 0 °C line
//
// Natural cubic splines in pressure on 100 knots, 2.4e8 .. 1e10, of liquid
// water at 0 °C. Quantity index: 0 H, 1 ρ, 2 μ.
constexpr int nt0_knot = 100;
constexpr int nt0_qty = 3;
extern const double t0_pz[nt0_knot];  // knot pressures, increasing, whole dyne/cm²
extern const double t0_y[nt0_qty][nt0_knot];
extern const double t0_y2[nt0_qty][nt0_knot];

// ------------------------------------------------------------ views
//
// What the evaluators read. Extents are fixed by the layouts above (the first
// guesses of the searches rest on them); only the numbers can be swapped.

// A table with its coefficients regrouped by cell, so that one evaluation
// reads six adjacent cache lines instead of 48 scattered ones: the 48
// coefficients of cell (g, v) stand at coef + 48*((g-1) + (nh-1)*(v-1)), in
// the order n = 3*(i + 4*j) + q.
struct PropTableView {
    const double* hnode;          // nh enthalpy nodes
    const double* pnode;          // np pressure nodes
    const double* coef;           // 48 reals per cell, cells with the enthalpy index fastest
    const unsigned char* patch;   // per cell in the same order: 1 when it carries a patch, 0 when
                                  // all its 48 coefficients are 0
};

// Regroups 48 coefficient arrays of ncell reals (the layout above) into
// `packed` (48*ncell reals), marks in `patch` (ncell flags) the cells with a
// coefficient other than 0, and returns the view of the table.
PropTableView pack_table(const double* hnode, const double* pnode, const double* coef, int ncell, double* packed,
                         unsigned char* patch);

struct SatLineView {
    const double* pk;  // nsat_knot knots
    const double* wy;  // [nsat_qty][nsat_knot] water values
    const double* wy2; // ... water second derivatives
    const double* sy;  // ... steam values
    const double* sy2; // ... steam second derivatives
};

struct T0LineView {
    const double* pz;  // nt0_knot knots
    const double* y;   // [nt0_qty][nt0_knot] values
    const double* y2;  // ... second derivatives
};

struct PropertyData {
    PropTableView tbl[4];  // tables 1..4 as tbl[0..3]
    SatLineView sat;
    T0LineView t0;
};

// The views used by the evaluators; they point at the compiled data.
extern PropertyData propdata;
// The views of the compiled data (to restore `propdata` after a test).
PropertyData propdata_compiled();

}  // namespace vk

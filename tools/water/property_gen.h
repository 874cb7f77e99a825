// The compiled water-property data as the generator builds it: the node
// lists, the bicubic Hermite patches of the four property tables, and the
// knots, values and natural-spline second derivatives of the saturation line
// and the 0 deg C line. The layout is that of properties/property_data.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk::water {

struct TableData {
    int number = 0;                 // 1..4
    std::vector<double> hnode, pnode;
    // coef[n][cell], n = 3 (i + 4 j) + q, cell = (g-1) + (nh-1)(v-1).
    std::vector<std::vector<double>> coef;
    std::vector<bool> usable;       // per cell
    int nh() const { return static_cast<int>(hnode.size()); }
    int np() const { return static_cast<int>(pnode.size()); }
    int ncell() const { return (nh() - 1) * (np() - 1); }
    int cell(int g, int v) const { return (g - 1) + (nh() - 1) * (v - 1); }
};

struct SplineData {
    std::vector<double> knots;
    // values and second derivatives, [quantity][knot]
    std::vector<std::vector<double>> y, y2;
};

struct PropertyDataSet {
    TableData tbl[4];
    SplineData satw, sats;   // saturation line, ten quantities per phase
    SplineData t0;           // 0 deg C line: H, rho, mu
    std::string error;       // empty when every state was found
};

// The node lists of table t (1..4).
std::vector<double> table_hnodes(int t);
std::vector<double> table_pnodes(int t);
// The knot pressures of the saturation line and of the 0 deg C line.
std::vector<double> sat_knots();
std::vector<double> t0_knots();

// Second derivatives of the natural cubic spline through (x, y).
std::vector<double> natural_spline(const std::vector<double>& x, const std::vector<double>& y);

// The 16 coefficients c[i + 4 j] of the bicubic in x, y on [0, 1]^2 that takes
// at the corners (a, b) the values f[a][b] and the slopes fx, fy, fxy in the
// local coordinates.
void hermite_patch(const double f[2][2], const double fx[2][2], const double fy[2][2], const double fxy[2][2],
                   double c[16]);

// Builds everything. The 0 deg C line needs the run-time equation of state,
// which the caller passes in (temperature deg C, pressure dyne/cm2 -> density,
// enthalpy).
using TpToRhoH = void (*)(double t, double p, double& rho, double& h);
PropertyDataSet build_property_data(TpToRhoH tp_to_rhoh);

// Cells of tables 1 to 3 that meet the open two-phase region when each
// pressure row is sampled at `samples` interior pressures besides its nodes,
// but that the data mark usable (0 when the corner rule is exact on the
// grids).
int cells_missed_by_corner_rule(const PropertyDataSet& d, int samples);

// Rows of computed nodes in which the temperature does not rise with the
// enthalpy (a state on a wrong density branch would show there).
int rows_not_rising_in_temperature(const PropertyDataSet& d);

// The definitions of the arrays of properties/property_data.h as C++ source,
// every number a hexadecimal floating literal.
std::string emit_property_data(const PropertyDataSet& d);

// FNV-1a over the bytes of every array in the order of the header.
std::uint64_t checksum(const PropertyDataSet& d);

}  // namespace vk::water

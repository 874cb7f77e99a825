#include "output/plotk7.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"
#include "output/plot_values.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr int kFlagAlloc = 187;
constexpr int kNvalues = 12;
constexpr double kFourteenElevenths = 1.2727272727272727;  // the 8-byte real nearest 14/11
constexpr double kDarcyPerCm2 = 1.01e8;
constexpr double kCalPerErg = 2.39e-8;
// Log10 permeability (darcy) written for a closed face, a permeability of 0,
// which has no logarithm: the bottom of the viewer's scale instead of minus
// infinity. A negative one (a depth function extrapolated below 0) has none
// either and gets the same. Every positive permeability is written as its
// own log, however small.
constexpr double kLogPermFloor = -20.0;
constexpr std::string_view kNodeFmt = "(6I3,8G14.6,/,1(18X,8G14.6))";

struct VarName {
    std::string_view text;
    int flag;
};
constexpr std::array<VarName, kNvalues> kNames = {{
    {"X-velocity of water (cm/yr)", 1},
    {"Z-velocity of water (cm/yr)", 1},
    {"Z-velocity of steam (cm/yr)", 1},
    {"Depth (km)", 1},
    {"Hydraulic potential (atm)", 1},
    {"Temperature (Deg.C)", 1},
    {"Pressure (atm)", 1},
    {"Porosity (-)", 1},
    {"Log x-permeability (darcy)", 0},
    {"Log z-permeability (darcy)", 0},
    {"Water saturation (fraction)", 1},
    {"Thermal conductivity (cal/s-cm-Deg.C)", 0},
}};

double km(double v) { return cm_to_km(v); }

double log_perm(double k)
{
    const double darcy = k * kDarcyPerCm2;
    return darcy > 0.0 ? std::log10(darcy) : kLogPermFloor;
}

// Cell (c, k) of slice 1.
int cell(int c, int k) { return c + mesh.nx * (k - 1); }

// Why the picture cannot be drawn on this grid (empty when it can): the
// bottom node row needs two layers, the top row an active cell in every
// column, and the nodes above a column's top the layer below that top.
std::string refusal()
{
    const std::string lead = "K7 plot file not written: ";
    if (mesh.nz < 2) {
        return lead + "the grid has a single layer; the picture needs two or more";
    }
    for (int c = 1; c <= mesh.nx; ++c) {
        const std::string column = lead + "column " + std::to_string(c) + " of slice 1";
        const int kt = variables.ktop(c);
        if (kt < 1) {
            return column + " has no active cell";
        }
        for (int k = mesh.nz - 1; k >= 1; --k) {
            if (mesh.nodeseq(cell(c, k), 1) <= 0 && k >= kt && kt < 2) {
                return column + " has no active cell above its bottom layer";
            }
        }
    }
    return {};
}

// What every record of one plot time shares.
struct Frame {
    bool binary = false;
    const Array1<double>* sat = nullptr;  // saturation values of the cells
    double top = 0.0;                     // elevation of the top layer's nodes (cm)
    double w = 0.0;                       // plot height of that elevation (km)

    double height(double e) const { return (w - km(top)) + km(e); }
    double depth(double e) const { return km(top - e); }
    void record(std::string_view fmt, fio::OutList items) const
    {
        plot_record(unit_plot_scalar, binary, fmt, items);
    }
};

void write_names(const Frame& f)
{
    std::vector<std::string> texts;
    std::vector<fio::Out> items;
    texts.reserve(kNames.size());
    for (const VarName& v : kNames) {
        texts.push_back(fixed_width(v.text, 40));
    }
    for (std::size_t m = 0; m < kNames.size(); ++m) {
        items.emplace_back(texts[m]);
        items.emplace_back(kNames[m].flag);
    }
    plot_record(unit_plot_scalar, f.binary, "(4(A,I1))", items);
}

// Data column of node column `col`: the edge nodes take the edge cells.
int data_column(int col) { return std::clamp(col, 1, mesh.nx); }

double plot_x(int col)
{
    const int nx = mesh.nx;
    if (col == 0) {
        return -km(variables.x(1));
    }
    if (col == nx + 1) {
        return km(variables.x(nx) + mesh.dx(nx));
    }
    return km(variables.x(col));
}

// One node: its six integers, position and the values of cell l; the
// velocities only where asked and in the node columns of the cells.
void write_node(const Frame& f, std::array<int, 6> ints, double ph, double dep, int l, bool velocities,
                double temp)
{
    const Variables& v = variables;
    const Parameters& r = parameters;
    const int col = ints[0];
    const bool vel = velocities && col >= 1 && col <= mesh.nx;
    f.record(kNodeFmt, {ints[0], ints[1], ints[2], ints[3], ints[4], ints[5], plot_x(col), ph,
                        vel ? per_s_to_per_yr(v.vxw(l)) : 0.0, vel ? -per_s_to_per_yr(v.vzw(l)) : 0.0, 0.0, dep,
                        v.potw(l), temp, dyne_to_atm(v.p(l)), r.phi(l), log_perm(r.xperm(l)), log_perm(r.zperm(l)),
                        (*f.sat)(l), r.thcond(l) * kCalPerErg});
}

void write_top_node(const Frame& f, int col)
{
    const int c = data_column(col);
    const int kt = variables.ktop(c);
    const int l = cell(c, kt);
    const double e = variables.z(kt);
    write_node(f, {col, 0, 2, mesh.nz - kt + 1, -99, 1}, f.height(e), f.depth(e), l, true, variables.t(l));
}

void write_interior_node(const Frame& f, int col, int k)
{
    const int nz = mesh.nz;
    const int c = data_column(col);
    const int kt = variables.ktop(c);
    const int r = nz - k;
    const int s = mesh.nodeseq(cell(c, k), 1);
    const int s_up = mesh.nodeseq(cell(c, k + 1), 1);
    const bool above_top = s <= 0 && k >= kt;  // no node of the column: pinned below its top

    int code = (col == 0 || col == mesh.nx + 1) ? 2 : 0;
    if (s == 0) {
        code = -1;
    } else if (s == -1) {
        code = k == kt ? -1 : 2;
    }
    const int below = above_top ? nz - kt + 1 : r + 1;
    const int above = (above_top || (s_up <= 0 && k + 1 >= kt)) ? 0 : r - 1;
    const double ph = f.height(variables.z(above_top ? kt - 1 : k));
    const int l = (s == -1 && k == kt) ? cell(c, k + 1) : cell(c, k);
    write_node(f, {col, r, code, below, above, 1}, ph, f.depth(variables.z(k)), l, true, variables.t(l));
}

void write_bottom_node(const Frame& f, int col)
{
    const int nz = mesh.nz;
    const int c = data_column(col);
    const int kt = variables.ktop(c);
    const bool closed =
        (mesh.nodeseq(cell(c, 1), 1) <= 0 && kt <= 1) || (mesh.nodeseq(cell(c, 2), 1) <= 0 && kt <= 2);
    const Array1<double>& t = variables.t;
    const Array1<double>& dz = mesh.dz;
    // The bottom cell's temperature extrapolated down from the two lowest cells.
    const double tb = t(c) + (t(c) - t(c + mesh.nx)) * dz(1) / ((dz(1) + dz(2)) * 0.5);
    const double e = variables.z(1) - dz(1);
    write_node(f, {col, nz, 2, -99, closed ? 0 : nz - 1, 0}, f.height(e), f.depth(e), cell(c, 1), false, tb);
}

// From the top of the left edge down to the base, along the base, up the
// right edge and back along the tops of the columns.
void write_outline(const Frame& f, Array1<double>& a, Array1<double>& b)
{
    const int nx = mesh.nx;
    const Array1<double>& x = variables.x;
    const double base = f.w - km(f.top);
    auto column_top = [&](int j) { return f.w + km(variables.ztopnode(j) - f.top); };
    a(1) = 0.0;
    b(1) = column_top(1);
    a(2) = 0.0;
    b(2) = base;
    for (int j = 1; j <= nx; ++j) {
        a(j + 2) = km(x(j));
        b(j + 2) = base;
    }
    a(nx + 3) = km(x(nx) + 0.5 * mesh.dx(nx));
    b(nx + 3) = base;
    a(nx + 4) = a(nx + 3);
    b(nx + 4) = column_top(nx);
    for (int j = 1; j <= nx; ++j) {
        a(2 * nx + 5 - j) = km(x(j));
        b(2 * nx + 5 - j) = column_top(j);
    }
    std::vector<double> pts;
    pts.reserve(2 * static_cast<std::size_t>(a.extent()));
    for (std::int64_t m = 1; m <= a.extent(); ++m) {
        pts.push_back(a(m));
        pts.push_back(b(m));
    }
    f.record("(6F15.7)", {pts});
}

void write_plot_time(const Frame& f, Array1<double>& ax, Array1<double>& bx)
{
    const int nx = mesh.nx, nz = mesh.nz;
    const Array1<double>& x = variables.x;
    const Array1<double>& dx = mesh.dx;
    const double years = seconds_to_years(run.simtime);
    f.record("(A,G20.12,4I5)", {"time=", years, nx, nz - 1, kNvalues, 1});
    f.record("(4G20.12)", {km(x(nx) + 0.5 * dx(nx)), km(-x(1)), km(x(nx) + dx(nx)), f.w});
    write_names(f);
    f.record("(A)", {fixed_width("firstunit", 70)});
    f.record("(8G14.6)", {years});
    for (int col = 0; col <= nx + 1; ++col) {
        write_top_node(f, col);
    }
    for (int k = nz - 1; k >= 1; --k) {
        for (int col = 0; col <= nx + 1; ++col) {
            write_interior_node(f, col, k);
        }
    }
    for (int col = 0; col <= nx + 1; ++col) {
        write_bottom_node(f, col);
    }
    write_outline(f, ax, bx);
    f.record("(I5)", {0});
}

}  // namespace

void plotk7()
{
    Array1<double> sat;
    Array1<double> ax;
    Array1<double> bx;
    const int npts = 2 * mesh.nx + 4;
    if (sat.allocate(mesh.nxyz) != 0 || ax.allocate(npts) != 0 || bx.allocate(npts) != 0) {
        plot_scratch_failed("plotk7", kFlagAlloc);
        return;
    }
    if (!plot_output_due(out_plot_scalar)) {
        return;
    }
    const std::string why = refusal();
    if (!why.empty()) {
        if (fio::is_open(unit_log)) {
            fio::write(unit_log, "(A)", {why});
        }
        return;
    }
    plot_saturation(sat);
    Frame f;
    f.binary = prt.iplot == 9;
    f.sat = &sat;
    f.top = variables.z(mesh.nz);
    f.w = static_cast<double>(static_cast<int>(std::lround(kFourteenElevenths * km(f.top))));
    write_plot_time(f, ax, bx);
}

}  // namespace vk

/*
 * Builds node positions, cell boundaries, layer-centre distances and column tops from cell widths
 * or node radii, and echoes the lists in input units while the stored values stay unscaled.
 * cell_geometry reads the spacing records and passes on to compute_geometry, which settles x or r,
 * then y, then z, because the size check and the column tops use all three. In cylindrical runs
 * variables.xface arrives holding plain radii and, once the radii are accepted, holds their
 * squares, so the order of steps decides how it must be read. A refusal sets an error flag, and
 * the later directions and column tops are still computed.
 */
#include "input/definition/cell_geometry.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/readarry.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/cell_volume.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kReadRZ = "--- Read R and Z dimensions of cells ---";
constexpr std::string_view kReadXYZ = "--- Read X, Y, and Z dimensions of cells ---";
constexpr std::string_view kColumnNumbers = "Column Numbers (I)";
constexpr std::string_view kFmtUniform = "(TR10,'Uniform Value -  ',1P,G11.4)";
constexpr std::string_view kFmtRadiiOrder =
    "(/TR5,'***** ERROR: Radii of cylindrical cells out of order *****'/"
    "TR10,'Required: 0 <= well radius < radius of node 1 < ... < radius of node NX < maximum radius'/"
    "TR10,'Well radius, first and last node radius, maximum radius (cm):',1P,4G11.3)";
constexpr int kFlagRadii = 26;  // "Array dimensions of zero are invalid"
constexpr std::string_view kFmtSizesCartesian =
    "(/TR5,'***** ERROR: Cell sizes give a volume or face area that is not a positive number in double "
    "precision *****'/TR10,'Cell I, J, K:',3I6/TR10,'Widths DX, DY, DZ (cm):',1P,3G16.8/"
    "TR10,'Volume (cm^3):',1P,G16.8/TR10,'Face areas DY*DZ, DX*DZ, DX*DY (cm^2):',1P,3G16.8)";
constexpr std::string_view kFmtSizesRadial =
    "(/TR5,'***** ERROR: Cell sizes give a volume or ring area that is not a positive number in double "
    "precision *****'/TR10,'Cell I, K:',2I6/TR10,'Squared boundary radii (cm^2):',1P,2G18.10/"
    "TR10,'DZ (cm):',1P,G16.8/TR10,'Ring area (cm^2):',1P,G16.8/TR10,'Volume (cm^3):',1P,G16.8)";

// Echo formats by printout width: values per line, value list, column-number list.
struct ListFormats {
    std::string_view values;
    std::string_view columns;
};
// The row is picked by print_layout and gives 8, 10 or 16 values per line. The inner group repeats
// on a new line until the list is used up, so 20 values with the first row print as 8, 8 and 4.
constexpr std::array<ListFormats, 3> kListFormats = {{
    {"(/(8(1pg9.3,tr1)))", "(/tr7,A/(8(i5,tr5)))"},
    {"(/(10(1pg9.3,tr1)))", "(/tr7,A/(10(i5,tr5)))"},
    {"(/(16(1pg9.3,tr1)))", "(/tr7,A/(16(i5,tr5)))"},
}};

std::string trimmed(const std::string& s)
{
    // Only trailing blanks are cut. An empty or all-blank label has no last non-blank character
    // and gives an empty string instead of a bad substr length.
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

class Echo {
public:
    // The layout is fixed at construction, so one Echo prints all its lists alike. The result of
    // print_layout is used directly as an index and must lie within the table.
    Echo() : f_(kListFormats[static_cast<std::size_t>(print_layout(prt.iprtwidth))]) {}

    void values(const std::vector<double>& v) const { fio::write(unit_echo, f_.values, {fio::Out(v)}); }
    void columns() const
    {
        std::vector<int> cols;
        for (int i = 1; i <= mesh.nx; ++i) {
            cols.push_back(i);
        }
        fio::write(unit_echo, f_.columns, {kColumnNumbers, fio::Out(cols)});
    }
    static void text(std::string_view fmt, const std::string& s) { fio::write(unit_echo, fmt, {s}); }

private:
    ListFormats f_;
};

// a(1..n) / f as a list.
std::vector<double> scaled(const Array1<double>& a, int n, double f)
{
    // Array1 counts from 1 and the list from 0. The array itself is left unscaled: with a factor
    // of 100, a stored 250 is listed as 2.5.
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) {
        v.push_back(a(i) / f);
    }
    return v;
}

// Positions start from a left edge at 0, and each node lies half its own width plus half its
// neighbour's beyond the one before. Widths 10, 20 and 30 give nodes 5, 20 and 45 and faces 0, 10,
// 30 and 60.
void x_cartesian(const Echo& echo, double fx, const std::string& lx)
{
    Mesh& m = mesh;
    Variables& v = variables;
    Echo::text("(/A)", "--- X-dimensions of cells for Cartesian Coordinates " + lx + " ---");
    echo.columns();
    // Code 2 means one value for the whole array, so the first width is printed in place of the
    // list.
    if (units.kod(12) == 2) {
        fio::write(unit_echo, kFmtUniform, {m.dx(1) / fx});
    } else {
        echo.values(scaled(m.dx, m.nx, fx));
    }
    v.x(1) = m.dx(1) / 2.0;
    for (int i = 2; i <= m.nx; ++i) {
        v.x(i) = v.x(i - 1) + (m.dx(i - 1) + m.dx(i)) / 2.0;
    }
    Echo::text("(/TR7,A)", "Node locations in X-direction " + lx);
    echo.values(scaled(v.x, m.nx, fx));
    Echo::text("(/TR7,A)", "Cell face locations in X-direction " + lx);
    // The left face of cell 1 opens the list, so that nx cells give nx + 1 faces.
    std::vector<double> faces{(v.x(1) - m.dx(1) / 2.0) / fx};
    for (int i = 1; i <= m.nx; ++i) {
        faces.push_back((v.x(i) + m.dx(i) / 2.0) / fx);
    }
    echo.values(faces);
}

void r_face_list(const Echo& echo, double fx, const std::string& lx)
{
    Echo::text("(/TR7,A)", "Cell face locations in R-direction " + lx);
    std::vector<double> faces;
    for (int i = 1; i <= mesh.nx + 1; ++i) {
        // The boundaries are stored squared by the time this runs, hence the root. Both callers
        // square xface before they call.
        faces.push_back(std::sqrt(variables.xface(i)) / fx);
    }
    echo.values(faces);
}

// Radial widths given: boundaries from the well radius outward.
void r_widths_given(const Echo& echo, double fx, const std::string& lx)
{
    Mesh& m = mesh;
    Variables& v = variables;
    const int nx = m.nx;
    fio::write(unit_echo, "(/A/TR10,A/TR10,A)",
               {"--- Input values for R-dimensions of cylindrical cells " + lx + " ---",
                "***Cell size is recalculated from cell boundary locations squared",
                "   ***   Specified maximum aquifer radius not used"});
    echo.columns();
    echo.values(scaled(m.dx, nx, fx));
    // xface(1) must still be the plain well radius here. A well radius of 10 with widths 20 and 40
    // gives nodes 20 and 50 and boundaries 10, 30 and 70.
    v.x(1) = v.xface(1) + m.dx(1) / 2.0;
    for (int i = 2; i <= nx; ++i) {
        v.xface(i) = v.xface(i - 1) + m.dx(i - 1);
        v.x(i) = v.x(i - 1) + (m.dx(i - 1) + m.dx(i)) / 2.0;
    }
    // The outer boundary is the sum of the widths and overwrites the maximum radius held in this
    // element until now.
    v.xface(nx + 1) = v.xface(nx) + m.dx(nx);
    fio::write(unit_echo, "(/TR5,A/TR10,A)",
               {"Node locations in R-direction " + lx, "Calculated from input cell sizes and well radius"});
    echo.values(scaled(v.x, nx, fx));
    // Squaring waits until the sums and nodes are done, because each boundary is built by adding a
    // length to the one before. Boundaries 10, 30 and 70 become 100, 900 and 4900.
    for (int i = 1; i <= nx + 1; ++i) {
        v.xface(i) = v.xface(i) * v.xface(i);
    }
    fio::write(unit_echo, "(/TR5,A/TR10,A)", {"--- Cell boundary R-locations squared " + lx + "^2 ---"});
    echo.values(scaled(v.xface, nx + 1, fx * fx));
    r_face_list(echo, fx, lx);
}

// Node radii computed: boundaries at the logarithmic means of the squared
// node radii, so that each ring holds the steady radial flow between nodes.
bool r_nodes_computed(const Echo& echo, double fx, const std::string& lx)
{
    Mesh& m = mesh;
    Variables& v = variables;
    const int nx = m.nx;
    // The two ends of xface arrive as plain radii and are copied, since the same elements later
    // receive the squares.
    const double rw = v.xface(1);
    const double rmax = v.xface(nx + 1);
    fio::write(unit_echo, "(/A/TR10,A/TR15,A,1P,G10.3,TR1,A/TR15,A,1P,G10.3,TR1,A/TR15,A,I6)",
               {"--- Input radii for Cylindrical Coordinates ---",
                "Radii of nodes automatically computed using input:",
                "Radius of first node:                 ", v.x(1) / fx, lx,
                "Maximum radius of simulation region:  ", rmax / fx, lx,
                "Number of nodes in R directon:        ", nx});
    Echo::text("(/A)", "Node locations in the R-direction " + lx);
    echo.columns();
    echo.values(scaled(v.x, nx, fx));

    // A well radius of 0 is the axis itself: nothing takes its logarithm.
    bool ordered = rw >= 0.0 && rw < v.x(1) && v.x(nx) < rmax;
    // Equal neighbours fail as well as reversed ones: their squared ratio is 1, whose logarithm of
    // 0 would be the divisor below. The loop ends at the first bad pair.
    for (int i = 1; i <= nx - 1 && ordered; ++i) {
        ordered = v.x(i) < v.x(i + 1);
    }
    if (!ordered) {
        msg_both(kFmtRadiiOrder, {rw, v.x(1), v.x(nx), rmax});
        // Nothing has been stored in xface or dx yet, so a refused grid has no inner boundaries,
        // and the false result makes compute_geometry skip the size check.
        run.errflag(kFlagRadii) = true;
        return false;
    }

    v.xface(1) = rw * rw;
    v.xface(nx + 1) = rmax * rmax;
    for (int i = 1; i <= nx - 1; ++i) {
        const double a = v.x(i) * v.x(i);
        const double b = v.x(i + 1) * v.x(i + 1);
        // The logarithmic mean lies strictly between a and b, so the boundaries keep the ascending
        // order of the nodes. Node radii 10 and 20 give a = 100, b = 400 and 300 / ln 4 = 216.4, a
        // boundary at radius 14.71.
        v.xface(i + 1) = (b - a) / std::log(b / a);
    }
    fio::write(unit_echo, "(/A/TR10,A/TR15,A,1P,G10.3,TR1,A/TR15,A,1P,G10.3,TR1,A)",
               {"Cylindrical Coordinates ---", "Note: grid is discretized in r^2 for cylindrical coordinates",
                "First cell bounded by well radius squared:  ", v.xface(1) / (fx * fx), lx + "^2",
                "Input value for well radius:                ", std::sqrt(v.xface(1)) / fx, lx});
    Echo::text("(/A)", "--- Cell boundary R-locations squared " + lx + "^2 ---");
    echo.values(scaled(v.xface, nx + 1, fx * fx));
    for (int i = 1; i <= nx; ++i) {
        // Widths follow from the boundaries here, the reverse of r_widths_given. They replace the
        // -1 in dx(1) by which compute_geometry chose this branch.
        m.dx(i) = std::sqrt(v.xface(i + 1)) - std::sqrt(v.xface(i));
    }
    fio::write(unit_echo, "(/A/TR10,A)",
               {"--- R-dimensions of cylindrical cells " + lx + " ---",
                "Calculated from cell boundary locations squared"});
    echo.columns();
    echo.values(scaled(m.dx, nx, fx));
    r_face_list(echo, fx, lx);
    return true;
}

void y_direction(const Echo& echo)
{
    Mesh& m = mesh;
    Variables& v = variables;
    // A cylindrical grid gets a y width of 1 and borrows the factor and label of the first
    // direction. This must come before fy and ly are taken, or they would hold the earlier y
    // units.
    if (ctl.cylind) {
        m.dy(1) = 1.0;
        units.unitfac(13) = units.unitfac(12);
        units.unitlab(13) = units.unitlab(12);
    }
    const double fy = units.unitfac(13);
    const std::string ly = trimmed(units.unitlab(13));
    if (!ctl.cylind) {
        Echo::text("(/A)", "--- Y-dimensions of cells " + ly + " ---");
        if (units.kod(13) == 2) {
            fio::write(unit_echo, kFmtUniform, {m.dy(1) / fy});
        } else {
            echo.values(scaled(m.dy, m.ny, fy));
        }
    }
    v.y(1) = m.dy(1) / 2.0;
    for (int j = 2; j <= m.ny; ++j) {
        v.y(j) = v.y(j - 1) + (m.dy(j - 1) + m.dy(j)) / 2.0;
    }
    // y(1) is set in every case, but a single slice gets no list of nodes and faces.
    if (m.ny > 1) {
        Echo::text("(/TR7,A)", "Node locations in Y-direction " + ly);
        echo.values(scaled(v.y, m.ny, fy));
        Echo::text("(/TR7,A)", "Cell face locations in Y-direction " + ly);
        std::vector<double> faces{(v.y(1) - m.dy(1) / 2.0) / fy};
        for (int j = 1; j <= m.ny; ++j) {
            faces.push_back((v.y(j) + m.dy(j) / 2.0) / fy);
        }
        echo.values(faces);
    }
}

// Row 1 is the bottom row and elevations count from 0 at its lower face. Heights 10, 20 and 40
// give nodes 5, 20 and 50, centre distances 15 and 30, and a region top of 70.
void z_direction()
{
    Mesh& m = mesh;
    Variables& v = variables;
    const int nz = m.nz;
    const double fz = units.unitfac(14);
    const std::string lz = trimmed(units.unitlab(14));
    Echo::text("(/A)", "--- Z-dimensions of cells ---");
    v.z(1) = m.dz(1) / 2.0;
    for (int k = 2; k <= nz; ++k) {
        v.z(k) = v.z(k - 1) + (m.dz(k - 1) + m.dz(k)) / 2.0;
    }
    // dzc(k) joins rows k and k + 1, so there are nz - 1 distances, and a single row sets none.
    for (int k = 1; k <= nz - 1; ++k) {
        v.dzc(k) = v.z(k + 1) - v.z(k);
    }
    const double ztop = v.z(nz) + m.dz(nz) / 2.0;
    fio::write(unit_echo, "(TR22,A,A/TR11,A,A/TR14,A,TR13,A,TR13,A,TR19,A,TR14,A)",
               {"Elevation (datum = region cell bottom)   ", "Depth (datum = region cell top)",
                "Cell Size      node location    cell top             ", "node location    cell bottom", lz, lz,
                lz, lz, lz});
    // Rows print from the top down, with depths measured from ztop. For heights 10, 20 and 40, row
    // 3 shows cell top 70, node depth 20 and bottom depth 40.
    for (int k = nz; k >= 1; --k) {
        fio::write(unit_echo, "('Row',I4,1P,E14.4,1P,E16.4,1P,E15.4,TR8,1P,E15.4,1P,E17.4)",
                   {k, m.dz(k) / fz, v.z(k) / fz, (v.z(k) + m.dz(k) / 2.0) / fz, (ztop - v.z(k)) / fz,
                    (ztop - v.z(k) + m.dz(k) / 2.0) / fz});
    }
}

// An overflowed product is infinite and would pass the comparison alone, so finiteness is tested
// too. Zero, negative values and NaN also fail.
bool positive(double v) { return std::isfinite(v) && v > 0.0; }

// Widths that are each positive may still leave a cell without volume or a
// face without area in double precision: a ring 1e-20 m wide beside a
// radius of metres vanishes in the squared radii, and products of tiny or
// huge widths underflow or overflow. The first such cell is refused with its
// figures.
bool sizes_hold()
{
    const Mesh& m = mesh;
    // A ring grid is checked along i and k only, with the slice fixed at 1, and reports squared
    // boundary radii in place of widths DX and DY. It needs xface already squared.
    if (ctl.cylind) {
        for (int k = 1; k <= m.nz; ++k) {
            for (int i = 1; i <= m.nx; ++i) {
                const double ring = column_area(i, 1), volume = storage_volume(i, 1, k);
                if (!positive(ring) || !positive(volume)) {
                    msg_both(kFmtSizesRadial,
                             {i, k, variables.xface(i), variables.xface(i + 1), m.dz(k), ring, volume});
                    run.errflag(kFlagRadii) = true;
                    return false;
                }
            }
        }
        return true;
    }
    for (int j = 1; j <= m.ny; ++j) {
        for (int k = 1; k <= m.nz; ++k) {
            for (int i = 1; i <= m.nx; ++i) {
                const double volume = storage_volume(i, j, k);
                // Each face is tested apart from the volume, because one product can fail where
                // the exact volume is representable: widths 1e-200, 1e-200 and 1e300 have a volume
                // of 1e-100, yet the product of the first two underflows to 0.
                const double ax = m.dy(j) * m.dz(k), ay = m.dx(i) * m.dz(k), az = column_area(i, j);
                if (!positive(volume) || !positive(ax) || !positive(ay) || !positive(az)) {
                    msg_both(kFmtSizesCartesian, {i, j, k, m.dx(i), m.dy(j), m.dz(k), volume, ax, ay, az});
                    run.errflag(kFlagRadii) = true;
                    return false;
                }
            }
        }
    }
    return true;
}

// Each column is searched downward for its first cell with a nonzero sequence number, which
// becomes the top; the break keeps lower cells from replacing it. A column without such a cell
// keeps its previous entries. Needs z from z_direction.
void column_tops()
{
    Mesh& m = mesh;
    Variables& v = variables;
    for (int j = 1; j <= m.ny; ++j) {
        for (int i = 1; i <= m.nx; ++i) {
            // Columns are numbered along x first, then by slice: with nx = 4, i = 3 and j = 2 give
            // column 7.
            const int col = i + m.nx * (j - 1);
            for (int k = m.nz; k >= 1; --k) {
                if (m.nodeseq(i + m.nx * (k - 1), j) != 0) {
                    v.ktop(col) = k;
                    v.ztopnode(col) = v.z(k);
                    v.zsurf(col) = v.z(k) + m.dz(k) / 2.0;
                    bc.atop(col) = m.dx(i) * m.dy(j);
                    break;
                }
            }
        }
    }
}

}  // namespace

void compute_geometry()
{
    const Echo echo;
    const double fx = units.unitfac(12);
    const std::string lx = trimmed(units.unitlab(12));
    // Only computed node radii can turn this false. The cell boundaries are then missing, and ring
    // areas taken from them would mean nothing.
    bool radii = true;
    if (!ctl.cylind) {
        x_cartesian(echo, fx, lx);
    } else if (mesh.dx(1) != -1.0) {
        r_widths_given(echo, fx, lx);
    } else {
        radii = r_nodes_computed(echo, fx, lx);
    }
    y_direction(echo);
    z_direction();
    if (radii) {
        // The returned value is not used: a refusal travels by the error flag, and gdata tests the
        // flags after the remaining arrays are read.
        sizes_hold();
    }
    column_tops();
}

void cell_geometry()
{
    // Only this combination has two spacing records. Other cylindrical runs read three, and
    // y_direction then overwrites the first y width.
    if (ctl.ifmtver == 3 && ctl.cylind) {
        fio::write(unit_log, "(/A)", {kReadRZ});
        readarry(2);
    } else {
        fio::write(unit_log, "(/A)", {kReadXYZ});
        readarry(3);
    }
    compute_geometry();
}

}  // namespace vk

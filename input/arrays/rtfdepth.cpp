/*
 * Fills the porosity or x-permeability array from depth functions given per rock type. The work
 * runs in three passes that build on each other: the records are read into a table indexed by rock
 * type, check_function marks the functions that cannot be evaluated, and a loop over the cells
 * computes the values and leaves a mark of the function type in rock_val. Errors in the depth
 * measure, a rock type or a depth set an error flag and let the work go on. A false return is kept
 * for a failed allocation, a wrong array name and a function type the array does not accept.
 */
#include "input/arrays/rtfdepth.h"

#include <cmath>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_messages.h"
#include "model/file_units.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kAllocFailed = "Array allocation failed: readarry, zone_prop";
constexpr int kFlagAlloc = 198;
constexpr int kFlagRock = 24;

constexpr std::string_view kFmtRock = "(10X,A,I2,A)";
constexpr std::string_view kRockType = "Rock type ";
constexpr std::string_view kNotUsed = " not used in this simulation";
constexpr std::string_view kNoFunction = " has no function in the RTFDEPTH records";

constexpr std::string_view kFmtCannotEvaluate = "(/A,I4,A)";
constexpr std::string_view kCannotEvaluate = "**** INPUT ERROR: RTFDEPTH function of rock type";
constexpr std::string_view kEqualDepths = ": its two depths are equal ***";
constexpr std::string_view kLogOfZero = ": a logarithmic function needs values above 0 ***";
constexpr std::string_view kPowerDepths = ": a power law needs depths above 0 ***";
constexpr std::string_view kFmtCellDepth = "(/A,I4,A,I6,A)";
constexpr std::string_view kCellDepth1 = "**** INPUT ERROR: RTFDEPTH power law of rock type";
constexpr std::string_view kCellDepth2 = " at a depth of 0 or less in cell";
constexpr std::string_view kFmtDmode = "(/A,I6,A)";
constexpr std::string_view kDmodeInvalid1 = "**** INPUT ERROR: RTFDEPTH depth measure not valid, dmode =";
constexpr std::string_view kDmodeInvalid2 = " (1, 2 or 3) ***";

// Marks of the function types in rock_val: uniform, linear, exponential, power law.
constexpr double kMarkUniform = -16.0;
constexpr double kMarkLinear = -32.0;
constexpr double kMarkExpPoro = -64.0;
constexpr double kMarkExpPerm = -256.0;
constexpr double kMarkPower = -128.0;

// The depths and their two values are converted to cgs as they are read, while `uniform` stays in
// input units until the cell loop multiplies it by the unit factor. Converting it on reading as
// well would scale it twice.
struct ZoneProp {
    bool given = false;
    // Cleared by check_function once the error is reported, so that the cell loop skips the rock
    // type without repeating the message.
    bool usable = true;
    int ftype = 0;
    double uniform = 0.0;
    double z1 = 0.0, val1 = 0.0, z2 = 0.0, val2 = 0.0;  // cgs
};

// `dmode` picks the depth measure: 1 is the z of the cell itself, 2 the distance below `zref`, 3
// the distance below `zsurf` of the cell's column.
struct Header {
    int dmode = 0;
    double zref = 0.0;
};

void msg_cannot_evaluate(int rt, std::string_view why)
{
    msg_both(kFmtCannotEvaluate, {kCannotEvaluate, rt, why});
    run.errflag(flag_invalid_format) = true;
}

// Depth below the reference of the power law for a point of measure d.
double power_depth(const Header& h, double d)
{
    // With zref = 500 and d = 200, measure 1 gives 300; measures 2 and 3 are depths already.
    return h.dmode == 1 ? h.zref - d : d;
}

// Functions that have no value anywhere are refused once, by rock type.
void check_function(const Header& h, int rt, ZoneProp& z, bool perm)
{
    // A type outside the range of the array, such as 4 for porosity, passes here and is refused by
    // the switch in rtfdepth when a cell uses it.
    if (z.ftype < 2 || z.ftype > (perm ? 4 : 3)) {
        return;
    }
    // Types 2 to 4 divide by the difference of the two depths or of their logarithms, so equal
    // depths would divide by zero.
    if (z.z1 == z.z2) {
        msg_cannot_evaluate(rt, kEqualDepths);
        z.usable = false;
    } else if (z.ftype >= 3 && (z.val1 <= 0.0 || z.val2 <= 0.0)) {
        msg_cannot_evaluate(rt, kLogOfZero);
        z.usable = false;
    } else if (z.ftype == 4 && (power_depth(h, z.z1) <= 0.0 || power_depth(h, z.z2) <= 0.0)) {
        msg_cannot_evaluate(rt, kPowerDepths);
        z.usable = false;
    }
}

}  // namespace

bool rtfdepth(std::string_view name, std::string_view fmtline)
{
    Array1<ZoneProp> zone_prop;
    if (zone_prop.allocate(max_rock_types) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return false;
    }
    const bool perm = name == "XPER";
    if (!perm && name != "PORO") {
        invalid_format(fmtline, name);
        return false;
    }
    const int p = perm ? kind::XPER : kind::PORO;
    Array1<double>& target = perm ? parameters.xperm : parameters.phi;
    const double u = units.unitfac(p);
    const double fz = units.unitfac(kind::ZSPA);
    units.kod(p) = 1;

    Header h;
    fio::read_list(unit_strip, {h.dmode, h.zref});
    h.zref *= fz;
    if (h.dmode < 1 || h.dmode > 3) {
        msg_both(kFmtDmode, {kDmodeInvalid1, h.dmode, kDmodeInvalid2});
        // No return here: the function records are still read and checked, and `measured` later
        // keeps the cell loop from computing with an undefined depth.
        run.errflag(flag_invalid_format) = true;
    }

    for (int r = 1; r <= parameters.nrock; ++r) {
        int rt = 0;
        ZoneProp z;
        z.given = true;
        fio::read_list(unit_strip, {rt, z.ftype});
        if (z.ftype == 1) {
            fio::read_list(unit_strip, {z.uniform});
        } else {
            fio::read_list(unit_strip, {z.z1, z.val1, z.z2, z.val2});
        }
        z.z1 *= fz;
        z.z2 *= fz;
        z.val1 *= u;
        z.val2 *= u;
        // The whole record has been read by now, so skipping it leaves the input in step.
        if (rt < 1 || rt > max_rock_types) {
            msg_both(kFmtRock, {kRockType, rt, kNotUsed});
            run.errflag(kFlagRock) = true;
            continue;
        }
        zone_prop(rt) = z;
    }
    for (int r = 1; r <= parameters.nrock; ++r) {
        const int rt = parameters.rock_list(r);
        if (!zone_prop(rt).given) {
            msg_both(kFmtRock, {kRockType, rt, kNoFunction});
            run.errflag(kFlagRock) = true;
        } else {
            check_function(h, rt, zone_prop(rt), perm);
        }
    }

    for (int n = 1; n <= mesh.nxyz; ++n) {
        int i = 0, j = 0, k = 0;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        // Only the cells in the computation have a rock type.
        if (bc.ibc(i + mesh.nx * (k - 1), j) == -1) {
            target(n) = 0.0;
            continue;
        }
        const int rt = parameters.irock(n);
        if (!rock_in_use(rt)) {
            msg_both(kFmtRock, {kRockType, rt, kNotUsed});
            run.errflag(kFlagRock) = true;
            continue;
        }
        const ZoneProp& z = zone_prop(rt);
        if (!z.given || !z.usable) {
            continue;
        }
        const int c = i + mesh.nx * (j - 1);
        const double zk = variables.z(k);
        double d = 0.0;
        switch (h.dmode) {
        case 1:
            d = zk;
            break;
        case 2:
            d = h.zref - zk;
            break;
        case 3:
            d = variables.zsurf(c) - zk;
            break;
        default:
            break;
        }
        const bool measured = h.dmode >= 1 && h.dmode <= 3;
        // Starting from the stored number means that a cell keeps it when the depth measure is
        // invalid.
        double value = target(n);
        double mark = 0.0;
        switch (z.ftype) {
        case 1:
            value = z.uniform * u;
            mark = kMarkUniform;
            break;
        case 2:
            if (measured) {
                // Values 0.2 at depth 0 and 0.1 at 1000 give 0.175 at 250. Depths outside the two
                // points are extrapolated, not cut off.
                value = z.val1 + (z.val2 - z.val1) * (d - z.z1) / (z.z2 - z.z1);
            }
            mark = kMarkLinear;
            break;
        case 3:
            if (measured) {
                const double l1 = std::log10(z.val1), l2 = std::log10(z.val2);
                // Linear in the logarithm of the value: 1e-14 at depth 0 and 1e-16 at 2000 give
                // 1e-15 at 1000.
                value = std::pow(10.0, l1 + (l2 - l1) * (d - z.z1) / (z.z2 - z.z1));
            }
            mark = perm ? kMarkExpPerm : kMarkExpPoro;
            break;
        case 4:
            if (!perm) {
                invalid_format(fmtline, name);
                return false;
            }
            if (measured) {
                // Must match power_depth, which converts the two points: measures 1 and 2 both
                // come down to zref - zk.
                const double g = h.dmode == 3 ? d : h.zref - zk;
                const double g1 = power_depth(h, z.z1), g2 = power_depth(h, z.z2);
                if (g <= 0.0) {
                    msg_both(kFmtCellDepth, {kCellDepth1, rt, kCellDepth2, n, " ***"});
                    run.errflag(flag_invalid_format) = true;
                    continue;
                }
                const double l1 = std::log10(z.val1), l2 = std::log10(z.val2);
                const double lg = std::log10(g), lg1 = std::log10(g1), lg2 = std::log10(g2);
                // Linear in both logarithms: 1e-12 at depth 100 and 1e-16 at 10000 give 1e-14 at
                // 1000.
                value = std::pow(10.0, l1 + (l2 - l1) * (lg - lg1) / (lg2 - lg1));
            }
            mark = kMarkPower;
            break;
        default:
            invalid_format(fmtline, name);
            return false;
        }
        target(n) = value;
        parameters.rock_val(p, rt) = mark;
    }
    return true;
}

}  // namespace vk

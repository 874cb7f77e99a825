/*
 * Reads the records for weighting, relative permeability, rock defaults, initial conditions and
 * coordinates, echoes settings and raises error flags for values the run cannot use. The readers
 * share one sequential unit, so they must be called in the order of the records. The rock record
 * leaves its values in the first element of three arrays and sets a switch; the read of the
 * initial-condition file depends on that switch. The echo of the rock defaults comes later,
 * spreads the values over the arrays and compares the switch with the start time and the
 * compressibility.
 */
#include "input/definition/physical_options.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/gfiles.h"
#include "input/definition/text_fields.h"
#include "input/definition/value_checks.h"
#include "model/units.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"

namespace vk {

namespace {

constexpr std::string_view kMsgFormat = "(/TR10,A)";

constexpr std::string_view kWeightHead = "--- Weighting & Averaging Options ---";
constexpr std::string_view kUpstream = "Upstream";
constexpr std::string_view kMidpoint = "Midpoint";
constexpr std::string_view kWeightUsed = " Weighting used for Enthalpy & Relative Permeabilty";
// The 0P cancels the 1P of the first line: a Fortran scale factor stays in force and would print
// the F9.1 value ten times too large.
constexpr std::string_view kWeightFormat =
    "(TR10,'Potential difference threshold for upstream weighting: ',1P,G9.2/"
    "TR10,'Weighting Factor for Temporal Differencing:            ',0P,F9.1)";
constexpr std::string_view kErrThreshold =
    "*** ERROR - Potential difference threshold for upstream weighting must be greater than 0  ***";

constexpr std::string_view kRelpHead = "--- Relative Permeability ---";
constexpr std::array<std::string_view, 5> kRelpNames{
    "Linear", "Corey-type", "Fracture", "Corey-type with Cooley Saturation, S(pc)", "van Genuchten-Mualem"};
constexpr std::string_view kRelpSelected = " Relative Permeabilty Function Selected";
constexpr std::string_view kRelpFormat =
    "(TR10,'Residual Water Saturation:                       ',F8.3/"
    "TR10,'Residual Steam Saturation:                       ',F8.3)";
constexpr std::string_view kErrRelp = "*** ERROR - Invalid index for relative permeability function  ***";
constexpr std::string_view kErrRelp4 =
    "*** ERROR - Relative permeability function 4 (van Genuchten-Mualem) is not available  ***";

constexpr std::string_view kRockHead = "--- Rock Properties ---";
constexpr std::string_view kUniformFormat = "(TR10,A,1P,G10.3,' - Spatially uniform')";
constexpr std::string_view kVariableFormat = "(TR10,A,'Spatially variable (defined below)')";
constexpr std::string_view kGravity = "Gravitational Constant (cm/sec^2): ";
constexpr std::string_view kWarnNoIcFile =
    "(/TR10,'***** WARNING  *****'/TR10,'Initial Condition P & PHI not provided but should be '//"
    "'because BETA > 0')";
constexpr std::string_view kIcFileName = "Input file for original P & PHI = ";
constexpr std::string_view kErr10 =
    "(TR10,'***** ERROR *****'/TR10,'Initial condition P & PHI should not be input from file '/"
    "TR20,A/TR10,'because either BETA = 0 or start time = 0')";

// The rock defaults of the rock record: kind, uniform label, variable label,
// unit label.
struct RockDefault {
    // Index of the property in the unit tables unitlab, unitfac and kod, and the key by which
    // rock_array picks the array.
    int kodd;
    std::string_view uniform;
    std::string_view variable;
    std::string_view unit;
};
constexpr std::array<RockDefault, 3> kRockDefaults{{
    {6, "Specific Heat of Rock (erg/g-K):  ", "Specific Heat of Rock (erg/g-K):   ", "(erg/g-K)"},
    {7, "Rock Density (g/cm^3):            ", "Rock Density (g/cm^3):             ", "(g/cm^3)"},
    {8, "Rock Compressibility (cm^2/dyne): ", "Rock Compressibility (cm^2/dyne):  ", "(cm^2/dyne)"},
}};

constexpr std::string_view kRadialFormat =
    "(/'--- Radial Coordinates Selected ---'/"
    "TR10,1P,'Well radius = ',G10.3,' (cm)'/"
    "TR10,'Maximum reservoir radius = ',G10.3,' (cm)')";
constexpr std::string_view kErrCylindNy =
    "*** ERROR - Cylindrical coordinates need one cell slice (NY = 1) in the dimension record  ***";

// Format 2FOR has a heading line before these records; unless it is consumed first, the list read
// would start on text. Other formats leave the unit untouched.
void skip_heading_2for()
{
    if (ctl.ifmtver == 1) {
        std::string heading;
        fio::read_line(unit_strip, heading);
    }
}

// Returns a reference, so the caller fills the model array itself. Any code other than 6 or 7
// gives beta; kRockDefaults uses only 6, 7 and 8.
Array1<double>& rock_array(int kodd)
{
    switch (kodd) {
    case 6:
        return parameters.cprock;
    case 7:
        return parameters.rhorock;
    default:
        return parameters.beta;
    }
}

}  // namespace

void read_weighting_record()
{
    skip_heading_2for();
    double temporal = 0.0;
    fio::read_list(unit_strip, {ctl.upstream, ctl.upw_thresh, temporal});
    fio::write(unit_echo, "(/A)", {kWeightHead});
    fio::write(unit_echo, "(TR10,A,A)", {ctl.upstream ? kUpstream : kMidpoint, kWeightUsed});
    fio::write(unit_echo, kWeightFormat, {ctl.upw_thresh, temporal});
    // The upstream weights divide by the threshold.
    if (ctl.upstream && ctl.upw_thresh <= 0.0) {
        msg_both(kMsgFormat, {kErrThreshold});
        run.errflag(121) = true;
    }
}

void read_relperm_record()
{
    skip_heading_2for();
    fio::read_list(unit_strip, {ctl.irelp, ctl.swr, ctl.ssr});
    // Each saturation is checked alone first, and the sum only when both pass, so a value already
    // refused does not cause a second message. Values of 0.5 and 0.5 pass singly, but their sum of
    // 1 is refused.
    const bool swr_ok = value_in(ctl.swr, 0.0, 1.0, "Residual water saturation of the relative-permeability record");
    const bool ssr_ok = value_in(ctl.ssr, 0.0, 1.0, "Residual steam saturation of the relative-permeability record");
    // The mobile range 1 - swr - ssr divides the effective saturation.
    if (swr_ok && ssr_ok && ctl.swr + ctl.ssr >= 1.0) {
        impossible_value("The sum of the residual saturations of the relative-permeability record",
                         ctl.swr + ctl.ssr, "must be less than 1");
    }
    if (ctl.irelp < 0 || ctl.irelp > 4) {
        msg_both(kMsgFormat, {kErrRelp});
        run.errflag(20) = true;
    } else if (ctl.irelp == 4) {
        // No formulas exist for this type: the run would stop at the first two-phase cell.
        msg_both(kMsgFormat, {kErrRelp4});
        run.errflag(20) = true;
    }
    fio::write(unit_echo, "(/A)", {kRelpHead});
    // The type indexes a table of five names, so one outside 0 to 4 must not reach it. Type 4 is
    // still named in the echo although it has raised error 20.
    if (ctl.irelp >= 0 && ctl.irelp <= 4) {
        fio::write(unit_echo, "(TR10,A,A)", {kRelpNames[static_cast<std::size_t>(ctl.irelp)], kRelpSelected});
    }
    fio::write(unit_echo, kRelpFormat, {ctl.swr, ctl.ssr});
}

void read_rock_record()
{
    skip_heading_2for();
    // Only element 1 of each array is set here; echo_rock_defaults later copies it over the array
    // or, on -1, leaves the array for its own record.
    fio::read_list(unit_strip,
                   {parameters.cprock(1), parameters.rhorock(1), parameters.beta(1), ctl.grav, ctl.ic_file});
    // -1 announces an array record; any other negative value cannot hold.
    const std::pair<double, std::string_view> rock[] = {{parameters.cprock(1), "SPEC (specific heat) of the rock record"},
                                                        {parameters.rhorock(1), "RDEN (rock density) of the rock record"}};
    for (const auto& [v, what] : rock) {
        // The marker is compared exactly, so -1 passes while -0.5 or -2 is refused.
        if (v < 0.0 && v != -1.0) {
            impossible_value(what, v, "must not be negative (-1: given by an array record)");
        }
    }
}

void read_ic_file(int& istop)
{
    if (!ctl.ic_file) {
        return;
    }
    std::string line;
    fio::read_line(unit_strip, line);
    // The name is taken from a field of 80 characters, without trailing blanks. It is kept in ctl
    // because echo_rock_defaults prints it too.
    ctl.icfname = trim_right(field(line, 80));
    gfiles(2, ctl.icfname, istop);
    // Without an open file the reads below have nothing to work on; p_init and phi_init keep their
    // former values and the caller learns of it through istop.
    if (istop > 0) {
        return;
    }
    // Each of the two value lists in the file is preceded by one line that is read and dropped.
    fio::read_line(unit_ic, line);
    fio::read_list(unit_ic, {ic.p_init});
    fio::read_line(unit_ic, line);
    fio::read_list(unit_ic, {ic.phi_init});
}

void echo_rock_defaults(int& narrays)
{
    // The compressibility as the rock record gave it decides the warning and error 10.
    const double comp = parameters.beta(1);

    fio::write(unit_echo, "(/A)", {kRockHead});
    for (const RockDefault& d : kRockDefaults) {
        Array1<double>& a = rock_array(d.kodd);
        const double v = a(1);
        // A value of 2.5 fills the whole array and gets kod 2; a value of -1 takes the other
        // branch, gets kod 1 and raises the count of arrays still to be read.
        if (v != -1.0) {
            a.fill(v);
            units.unitlab(d.kodd) = pad_label(d.unit);
            units.unitfac(d.kodd) = 1.0;
            units.kod(d.kodd) = 2;
            fio::write(unit_echo, kUniformFormat, {d.uniform, v});
        } else {
            units.kod(d.kodd) = 1;
            ++narrays;
            fio::write(unit_echo, kVariableFormat, {d.variable});
        }
    }
    fio::write(unit_echo, "(TR10,A,1P,G10.3)", {kGravity, ctl.grav});

    // A variable compressibility arrives as -1, so it counts neither as positive here nor as zero
    // in the test for error 10.
    if (!ctl.ic_file && run.time_init > 0.0 && comp > 0.0) {
        msg_both(kWarnNoIcFile);
    }
    if (ctl.ic_file) {
        fio::write(unit_echo, "(TR10,A,A)", {kIcFileName, trim_right(ctl.icfname)});
        if (run.time_init == 0.0 || comp == 0.0) {
            msg_both(kErr10, {trim_right(ctl.icfname)});
            run.errflag(10) = true;
        }
    }
}

bool read_coordinates(int& narrays)
{
    skip_heading_2for();
    double& rwell = ctl.rwell;
    double& rmax = ctl.rmax;
    fio::read_list(unit_strip, {ctl.cylind, rwell, rmax});
    if (!ctl.cylind) {
        return true;
    }
    // The modules are already sized from the dimension record.
    if (mesh.ny > 1) {
        msg_both(kMsgFormat, {kErrCylindNy});
        run.errflag(46) = true;
        return false;
    }
    fio::write(unit_echo, kRadialFormat, {rwell, rmax});
    // Larger values have been turned away above, so this changes only an ny below 1.
    mesh.ny = 1;
    if (ctl.ifmtver == 3) {
        --narrays;
    }
    return true;
}

}  // namespace vk

/*
 * Opens the files of a run in stages, with `nplace` choosing the stage. Stage 1 has to come first:
 * it asks for the input file and the identifier, and the suffix it stores in `ctl` becomes part of
 * the output names of the later stages. Before it replaces anything, it checks that the input file
 * is not itself one of the run's outputs. The stages that write headings also need the time unit,
 * print width and mesh settings in the shared state to be set already. Failures come back through
 * `istop`, in two cases through an error flag.
 */
#include "input/definition/gfiles.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "model/mesh.h"
#include "input/definition/text_fields.h"
#include "model/helpers.h"

namespace vk {

namespace {

struct RunFile {
    int unit;
    std::string_view name;
};

// The one output opened without the suffix, so runs in one directory share this name whatever
// their identifiers.
constexpr std::string_view kStripFile = "Dat.strip";
constexpr RunFile kEchoFile{unit_echo, "Out_Probdefine"};
constexpr RunFile kLogFile{unit_log, "Calc_log"};
// Shares its unit number with the initial-condition file that case 2 opens for reading, so the two
// cannot be open at the same time.
constexpr RunFile kIcFile{unit_ic, "IC_pressporo"};
constexpr RunFile kRestartFile{unit_restart, "Out_restartdump"};
constexpr RunFile kPlotScalar{unit_plot_scalar, "Plot_scalar"};
constexpr RunFile kPlotScalar2{unit_plot_scalar2, "Plot_scalar2"};
constexpr RunFile kPlotVector{unit_plot_vector, "Plot_vector"};
constexpr RunFile kTimeSeries{unit_timeseries, "Plot_timeseries"};

// The twenty result files, in the order in which case 3 opens them.
constexpr std::array<RunFile, 20> kResultFiles{{
    {unit_pressure, "Out_pressure"},
    {unit_enthalpy, "Out_enthalpy"},
    {unit_temperature, "Out_temperature"},
    {unit_saturation, "Out_saturation"},
    {unit_phase, "Out_phase"},
    {unit_watertable, "Out_watertable"},
    {unit_density, "Out_density"},
    {unit_viscosity, "Out_viscosity"},
    {unit_potential, "Out_potential"},
    {unit_velocity, "Out_velocity"},
    {unit_bcflow, "Out_bcflow"},
    {unit_bcflow2, "Out_bcflow2"},
    {unit_source, "Out_source"},
    {unit_pmthermprop, "Out_pmthermprop"},
    {unit_porosity, "Out_porosity"},
    {unit_permeability, "Out_permeability"},
    {unit_balance, "Out_balance"},
    {unit_residual, "Out_residual"},
    {unit_dimensionless, "Out_dimensionless"},
    {unit_pressure_change, "Out_pressure_change"},
}};

constexpr std::string_view kPromptInput = "Enter name of input data file";
constexpr std::string_view kPromptId = "Enter i.d. for output files (up to 14 characters)";
constexpr std::string_view kNotExist = " DOES NOT EXIST";
constexpr std::string_view kAborted = "Simulation aborted";
constexpr std::string_view kTruncated = "Filenames will be truncated to 20 characters";
constexpr std::string_view kBadId =
    "The i.d. must not hold a path separator (/ or \\) or a control character; enter another";
constexpr std::string_view kClash1 = "ERROR: The input data file is also a file that this run writes: ";
constexpr std::string_view kClash2 =
    "Rename the input data file or give another i.d.; nothing has been written";
constexpr std::string_view kErrOpenFile = "ERROR: Error opening file ";
constexpr std::string_view kErrOpenOutputs = "ERROR: Error opening one or more output files in gfiles";
constexpr std::string_view kErrOpenOutputsB = "ERROR: Error opening one or more output files in gfiles ";
constexpr std::string_view kErrOpenPlots = "ERROR: Error opening one or more plot output files in gfiles ";
constexpr std::string_view kErrNplace = "*** ERROR: Invalid value of NPLACE in gfiles ***";

// Column headings of "Out_source" and "Out_bcflow", narrow (80 columns) and wide.
constexpr std::string_view kFluxHead1 = "(+ = flux in;  - = flux out of region)";
constexpr std::string_view kFluxHead2a = "Step   Time     I  J   K  Type   ";
constexpr std::string_view kFluxHead2b = "MassFlo TotHeatFlo  AdvcFlo   CondFlo   Advec H";
constexpr std::string_view kFluxHead3 = " (g/s)    (erg/s)   (erg/s)   (erg/s)   (erg/g)";
constexpr std::string_view kFluxHeadW1 = "(+ = flux in;  - = flux out of region)   (# adj nodes)";
constexpr std::string_view kFluxHeadW2a = " Step     Time     I   J   K   Type      ";
constexpr std::string_view kFluxHeadW2b = "MassFlow  Tot.HeatFlo   AdvecFlo    CondFlo     Advec H";
constexpr std::string_view kFluxHeadW3 = "  (g/s)     (erg/s)     (erg/s)     (erg/s)     (erg/g)";

// Column headings of "Plot_timeseries".
constexpr std::string_view kTsHead1a = " Step   Time   ";
constexpr std::string_view kTsHead1b = "   I  J  K   ";
constexpr std::string_view kTsNarrow3d =
    "Pressure    Enthalpy  Temperature  Saturation     P - P_init      x-perm          y-perm        z-perm";
constexpr std::string_view kTsNarrow2d =
    "Pressure    Enthalpy  Temperature  Saturation     P - P_init      x-perm        z-perm";
constexpr std::string_view kTsWide3d =
    "Pressure    Enthalpy  Temperature  Saturation Water Mass Frac    P - P_init      x-perm          y-perm        "
    "z-perm";
constexpr std::string_view kTsWide2d =
    "Pressure    Enthalpy  Temperature  Saturation Water Mass Frac    P - P_init      x-perm        z-perm";
constexpr std::string_view kTsQrm = "     qrm_control";

std::string with_suffix(std::string_view name) { return std::string(name) + ctl.suffix; }

// Writes the prompt, reads one answer of at most 31 characters, removes its
// leading blanks and ends the program on "Q".
std::string ask(std::string_view prompt)
{
    // Both questions come through here, so "q" or "Q" alone ends the program at either one and can
    // serve neither as file name nor as identifier.
    fio::write_list(iscreen, {prompt});
    std::string line;
    fio::read_line(ikeybd, line);
    std::string answer = adjustl(field(line, 31));
    if (trim_right(upcase(answer)) == "Q") {
        fio::stop(kAborted);
    }
    return answer;
}

// The identifier becomes part of every output file name.
bool valid_identifier(std::string_view id)
{
    for (const char c : id) {
        // Where plain char is signed, bytes from 128 up would be negative and count as control
        // characters; the cast lets them pass.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 32 || u == 127) {
            return false;
        }
    }
    // An empty identifier is accepted too; the suffix is then a single dot.
    return true;
}

// Replaces an existing file of that name, which is why the clash check has to come before the
// first call.
bool open_write(const RunFile& f, fio::Form form = fio::Form::Formatted)
{
    return fio::open(f.unit, with_suffix(f.name), fio::Status::Replace, fio::Action::Write, form) == 0;
}

// Both labels are five characters wide, so the heading columns stay in place whichever time unit
// is used.
void set_tunitlab() { ctl.tunitlab = ctl.itunit == 2 ? "(yr) " : "(s)  "; }

// Case 1: the dialogue and the first four files.
void open_first_files(std::string& fname, int& istop)
{
    std::string name;
    bool failed = false;
    // A clash brings the user back to the first question, since either a different input file or a
    // different identifier can resolve it.
    for (;;) {
        for (;;) {
            name = trim_right(ask(kPromptInput));
            if (fio::exists(name)) {
                break;
            }
            fio::write(iscreen, "(2A)", {name, kNotExist});
        }
        // Reset in each round, so that a failed open of a file given up after a clash does not
        // count against the next one.
        failed = false;
        if (fio::open(unit_input, name, fio::Status::Old, fio::Action::Read) != 0) {
            fio::write_list(iscreen, {kErrOpenFile, name});
            // The dialogue goes on after this failure; it is turned into `istop` 6 only at the
            // end, together with failures of the output files.
            failed = true;
        }
        std::string id;
        for (;;) {
            const std::string answer = ask(kPromptId);
            // Index 14 is the fifteenth character. The test relies on `ask` returning at least 15
            // characters, padded with blanks when the reply is shorter.
            if (answer[14] != ' ') {
                fio::write_list(iscreen, {kTruncated});
            }
            // Cut first and tested afterwards, so a separator beyond the fourteenth character does
            // no harm.
            id = trim_right(answer.substr(0, 14));
            if (valid_identifier(id)) {
                break;
            }
            fio::write_list(iscreen, {kBadId});
        }
        ctl.suffix = "." + id;
        // Must stay ahead of the opens below: opening with Replace would destroy the input file if
        // it had the name of an output.
        if (!clashes_with_outputs(name, ctl.suffix)) {
            break;
        }
        fio::write_list(iscreen, {kClash1, name});
        fio::write_list(iscreen, {kClash2});
        // Frees the unit for the input file of the next round.
        fio::close(unit_input);
    }
    fname = name;

    // Opened for reading as well as writing, unlike the other outputs. The remaining files are
    // tried even if this one fails.
    if (fio::open(unit_strip, kStripFile, fio::Status::Replace, fio::Action::ReadWrite) != 0) {
        failed = true;
    }
    if (!open_write(kEchoFile)) {
        failed = true;
    }
    if (!open_write(kLogFile)) {
        failed = true;
    }
    if (failed) {
        // Goes to the terminal only, because the log may be among the files that failed.
        fio::write_list(iscreen, {kErrOpenOutputs});
        istop = 6;
    }
}

void write_flux_headings(int unit)
{
    if (!wide_line_tables()) {
        fio::write(unit, "(TR38,A)", {kFluxHead1});
        fio::write(unit, "(A,A)", {kFluxHead2a, kFluxHead2b});
        // 7 blanks, the 5-character time unit and 21 blanks make 33 characters, the length of the
        // first part of the line above, so the units start where the flux titles start. The wide
        // layout does the same with 9 + 5 + 27 = 41.
        fio::write(unit, "(A,A,A,A,A)", {std::string(7, ' '), ctl.tunitlab, std::string(21, ' '), kFluxHead3});
    } else {
        fio::write(unit, "(TR44,A)", {kFluxHeadW1});
        fio::write(unit, "(A,A)", {kFluxHeadW2a, kFluxHeadW2b});
        fio::write(unit, "(A,A,A,A,A)", {std::string(9, ' '), ctl.tunitlab, std::string(27, ' '), kFluxHeadW3});
    }
}

// Case 3: the twenty result files.
void open_result_files(int& istop)
{
    bool failed = false;
    for (const RunFile& f : kResultFiles) {
        if (!open_write(f)) {
            failed = true;
        }
    }
    // Leaves before the headings, which would otherwise be written to units that may not be open.
    if (failed) {
        fio::write_list(iscreen, {kErrOpenOutputsB});
        istop = 6;
        return;
    }
    // Has to precede the headings, which print the label it sets.
    set_tunitlab();
    write_flux_headings(unit_source);
    write_flux_headings(unit_bcflow);
}

void open_single(const RunFile& f, int& istop)
{
    if (!open_write(f)) {
        fio::write_list(iscreen, {kErrOpenFile, with_suffix(f.name)});
        istop = 6;
    }
}

// Cases 6 and 7: the plot files.
bool open_plot_files(fio::Form form)
{
    bool ok = open_write(kPlotScalar, form);
    // The second scalar file belongs to unconfined runs only; otherwise it is neither opened nor
    // counted as a failure. A failure of one plot file does not keep the others from being tried.
    if (ctl.unconfined && !open_write(kPlotScalar2, form)) {
        ok = false;
    }
    if (!open_write(kPlotVector, form)) {
        ok = false;
    }
    return ok;
}

// Case 8: "Plot_timeseries" and its two heading lines.
void open_timeseries(int& istop)
{
    if (!open_write(kTimeSeries)) {
        fio::write_list(iscreen, {kErrOpenFile, with_suffix(kTimeSeries.name)});
        istop = 6;
        return;
    }
    write_timeseries_headings();
}

}  // namespace

void write_timeseries_headings()
{
    // Set here again, so the headings do not depend on case 3 having run before. The time-series
    // unit must be open.
    set_tunitlab();
    // With cylindrical coordinates or a single row in y, the y-permeability column and its unit
    // are left out.
    const bool two_d = ctl.cylind || mesh.ny == 1;
    const bool wide = print_layout(prt.iprtwidth) > 0;
    std::string_view titles = wide ? (two_d ? kTsWide2d : kTsWide3d) : (two_d ? kTsNarrow2d : kTsNarrow3d);
    fio::write(unit_timeseries, "(A,A,A,A)", {kTsHead1a, kTsHead1b, titles, run.qrm_on ? kTsQrm : ""});
    if (two_d) {
        // The labels follow the titles: pressure, enthalpy, temperature, then pressure again for P
        // - P_init, then the permeabilities. Saturation has no unit and is skipped with TR13; the
        // wide layout also skips the water mass fraction, hence TR27. Titles and units have to be
        // changed together.
        fio::write(unit_timeseries,
                   wide ? "(TR8,A,TR14,3A,TR27,A,TR2,A,TR2,A)" : "(TR8,A,TR14,3A,TR13,A,TR2,A,TR2,A)",
                   {ctl.tunitlab, units.unitlab(11), units.unitlab(10), units.unitlab(15), units.unitlab(11), units.unitlab(2),
                    units.unitlab(4)});
    } else {
        fio::write(unit_timeseries,
                   wide ? "(TR8,A,TR14,3A,TR27,A,TR2,A,TR2,A,TR2,A)" : "(TR8,A,TR14,3A,TR13,A,TR2,A,TR2,A,TR2,A)",
                   {ctl.tunitlab, units.unitlab(11), units.unitlab(10), units.unitlab(15), units.unitlab(11), units.unitlab(2),
                    units.unitlab(3), units.unitlab(4)});
    }
}

bool clashes_with_outputs(const std::string& name, const std::string& suffix)
{
    namespace fs = std::filesystem;
    // Compares the files themselves, not their names, so another path or a link to the same file
    // is found as well.
    auto same = [&name](const std::string& other) {
        std::error_code ec;
        // The order of the operands matters, since the call sets `ec`. An output that does not
        // exist yet cannot be the input file and gives false.
        return fs::equivalent(fs::path(name), fs::path(other), ec) && !ec;
    };
    auto same_run_file = [&](const RunFile& f) { return same(std::string(f.name) + suffix); };
    if (same(std::string(kStripFile))) {
        return true;
    }
    for (const RunFile& f : kResultFiles) {
        if (same_run_file(f)) {
            return true;
        }
    }
    // Tests these names even if the run never opens some of them. An output file added to the
    // program has to be entered here or in `kResultFiles`, or the check will miss it.
    for (const RunFile* f : {&kEchoFile, &kLogFile, &kIcFile, &kRestartFile, &kPlotScalar, &kPlotScalar2,
                             &kPlotVector, &kTimeSeries}) {
        if (same_run_file(*f)) {
            return true;
        }
    }
    return false;
}

void gfiles(int nplace, std::string& fname, int& istop)
{
    // Clears the result of the previous call, so the caller has to look at `istop` after each
    // stage.
    istop = 0;
    switch (nplace) {
    case 1:
        open_first_files(fname, istop);
        break;
    case 2: {
        const std::string name = trim_right(fname);
        // Takes the name as given, without the suffix, and requires the file to exist. Failure
        // gives `istop` 5 and error flag 3, where the output stages give 6 and no flag.
        if (fio::open(unit_ic, name, fio::Status::Old, fio::Action::Read) != 0) {
            fio::write_list(iscreen, {kErrOpenFile, name});
            istop = 5;
            run.errflag(3) = true;
        }
        break;
    }
    case 3:
        open_result_files(istop);
        break;
    case 4:
        open_single(kIcFile, istop);
        break;
    case 5:
        open_single(kRestartFile, istop);
        break;
    case 6:
        if (!open_plot_files(fio::Form::Formatted)) {
            fio::write_list(iscreen, {kErrOpenOutputsB});
            istop = 6;
        }
        break;
    case 7: {
        const int ip = prt.iplot;
        // For these three values of `iplot` the plot files are opened unformatted, for other
        // values as text; case 6 uses text regardless of `iplot`.
        const bool binary = ip == 2 || ip == 4 || ip == 9;
        if (!open_plot_files(binary ? fio::Form::Unformatted : fio::Form::Formatted)) {
            fio::write_list(iscreen, {kErrOpenPlots});
            istop = 6;
        }
        break;
    }
    case 8:
        open_timeseries(istop);
        break;
    default:
        // Leaves `istop` at 0, so a wrong stage number shows only in the message and in error flag
        // 4.
        msg_both("(TR5,A)", {kErrNplace});
        run.errflag(4) = true;
        break;
    }
}

}  // namespace vk

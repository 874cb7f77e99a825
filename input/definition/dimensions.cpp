/*
 * Reads the grid size, starting time and time unit from one of three record layouts and keeps the
 * starting time in seconds whatever unit was given. read_dimensions sets mesh, ctl and run, on
 * which echo_initial_time relies when it is called later. A false result tells the caller to stop,
 * with the message and error flag already set.
 */
#include "input/definition/dimensions.h"

#include <string>
#include <string_view>

#include "model/messages.h"
#include "input/definition/echo.h"
#include "input/definition/value_checks.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/solver.h"
#include "model/helpers.h"

namespace vk {

namespace {

constexpr std::string_view kEchoFormat = "(/A/TR31,A/TR10,A,I5/TR10,A,I5/TR10,A,I5)";
constexpr std::string_view kHead = "--- Dimensions of Problem Domain and Starting Time ---";
constexpr std::string_view kInputValue = "Input Value";
constexpr std::string_view kColumns = "Number of:  Cell Columns (X) ..... ";
constexpr std::string_view kRows = "            Cell Rows (Z) ........ ";
constexpr std::string_view kSlices = "            Cell Slices (Y) ...... ";
constexpr std::string_view kErr37 =
    "(/TR5,'***** Problem with the DIMENSIONS input line *****'/TR11,'Check that NO value is assigned to "
    "bandwidth')";
constexpr std::string_view kInitialTime = "Initial Time .......... ";
constexpr std::string_view kInYears = "All Time Variables Input in Years";
constexpr std::string_view kInSeconds = "All Time Variables Input in Seconds";

// The record cannot be read: error 37, with what the read met.
void refuse_record()
{
    msg_both(kErr37);
    msg_both("(TR11,A)", {fio::read_error_text()});
    run.errflag(37) = true;
}

}  // namespace

bool read_dimensions()
{
    double tstart = 0.0;
    switch (ctl.ifmtver) {
    case 1: {
        bool years = false;
        std::string heading;
        // This layout has a heading line before the numbers; it is read only to move past it.
        fio::read_line(unit_strip, heading);
        // Only this layout carries a bandwidth between the grid size and the starting time.
        fio::read_list(unit_strip, {mesh.nx, mesh.ny, mesh.nz, solver.mbw, tstart, years});
        ctl.itunit = years ? 2 : 1;
        break;
    }
    case 2: {
        bool years = false;
        if (fio::read_list_stat(unit_strip, {mesh.nx, mesh.ny, mesh.nz, tstart, years}) != 0) {
            refuse_record();
            return false;
        }
        ctl.itunit = years ? 2 : 1;
        break;
    }
    // Here the unit arrives as an integer code, where the other layouts give a logical that is
    // turned into 1 or 2.
    default:
        if (fio::read_list_stat(unit_strip, {mesh.nx, mesh.ny, mesh.nz, tstart, ctl.itunit}) != 0) {
            refuse_record();
            return false;
        }
        // The code is kept as read and the run goes on. Later tests compare with 2 only, so a code
        // of 3 behaves like seconds.
        if (ctl.itunit != 1 && ctl.itunit != 2) {
            input_warning("time-unit code " + std::to_string(ctl.itunit) +
                          " of the dimension record is neither 1 nor 2: times are taken as seconds");
        }
        break;
    }
    run.time_init = ctl.itunit == 2 ? years_to_seconds(tstart) : tstart;
    // Conversion can overflow although the input is finite: 1e305 years exceeds the double range
    // in seconds. The start is then reset to 0 before simtime copies it.
    if (!finite_value(run.time_init, tstart, "TSTART of the dimension record")) {
        run.time_init = 0.0;
    }
    run.simtime = run.time_init;

    // Rows are echoed before slices, so nz precedes ny here although the record gives ny first.
    fio::write(unit_echo, kEchoFormat,
               {kHead, kInputValue, kColumns, mesh.nx, kRows, mesh.nz, kSlices, mesh.ny});
    return true;
}

void echo_initial_time()
{
    if (ctl.itunit == 2) {
        // simtime is held in seconds, so it is converted back to show the time in the unit of the
        // input.
        echo_log("(TR10,A,1P,G10.4,A)", {kInitialTime, seconds_to_years(run.simtime), " (yr)"});
        fio::write(unit_echo, "(TR10,A)", {kInYears});
    } else {
        echo_log("(TR10,A,1P,G10.4,A)", {kInitialTime, run.simtime, " (s)"});
        fio::write(unit_echo, "(TR10,A)", {kInSeconds});
    }
}

}  // namespace vk

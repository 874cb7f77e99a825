#include "input/definition/gdata.h"

#include <string>
#include <string_view>

#include "model/run.h"
#include "input/arrays/bc_flux_setup.h"
#include "input/arrays/calc_plith.h"
#include "input/arrays/inputph.h"
#include "input/arrays/print_rock_props.h"
#include "input/arrays/readarry.h"
#include "input/definition/cell_codes.h"
#include "input/definition/cell_geometry.h"
#include "model/controls.h"
#include "input/definition/definition_completion.h"
#include "input/definition/dimensions.h"
#include "input/definition/echo.h"
#include "model/file_units.h"
#include "input/definition/gfiles.h"
#include "input/definition/physical_options.h"
#include "input/definition/printopt.h"
#include "input/definition/run_info.h"
#include "input/definition/run_memory.h"
#include "input/definition/solver_storage.h"
#include "input/definition/solver_controls.h"
#include "input/definition/step_controls.h"
#include "input/definition/strip_input.h"
#include "input/definition/title_lines.h"
#include "input/definition/unconfined_record.h"
#include "model/alloc_report.h"
#include "model/bc.h"
#include "model/fdeq.h"
#include "model/grid_size.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/solver.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "platform/signals.h"
#include "properties/node_temp.h"
#include "properties/phreg.h"

namespace vk {

namespace {

// Array records that follow the spacing records before the options change the count.
constexpr int kBaseArrayCount = 8;

constexpr std::string_view kNodeHead = "--- Node Sequence Numbers for the Mesh ---";
constexpr std::string_view kRemaining1 = "--- Read the remaining ";
constexpr std::string_view kRemaining2 = " arrays ---";

// Calls an allocation routine; a failure is reported (terminal, error 199)
// and the result is false.
bool allocated(void (*alloc)(int&), std::string_view name)
{
    int status = 0;
    alloc(status);
    if (status != 0) {
        report_alloc_failure("gdata, " + std::string(name));
        return false;
    }
    return true;
}

// A stop signal has come: the reading stops where it is, and the main
// program ends the run as interrupted.
bool interrupted(int& istop)
{
    if (signals::pending() == 0) {
        return false;
    }
    istop = 1;
    return true;
}

void skip_lines(int n)
{
    std::string line;
    for (int i = 0; i < n; ++i) {
        fio::read_line(unit_strip, line);
    }
}

}  // namespace

void gdata(int& istop)
{
    ctl.infname.clear();
    gfiles(1, ctl.infname, istop);
    if (istop > 0) {
        return;
    }
    strip_input();
    write_banner();

    std::string line2_copy;
    fio::set_record("the title lines");
    if (!read_title_lines(line2_copy)) {
        return;
    }
    write_run_info(line2_copy);

    // Dimensions.
    solver.mbw = 0;
    fio::set_record("the dimension record");
    if (!read_dimensions()) {
        return;
    }
    if (!check_grid_size(mesh.nx, mesh.ny, mesh.nz)) {
        return;
    }
    echo_initial_time();
    mesh.nx1 = mesh.nx + 1;
    mesh.ny1 = mesh.ny + 1;
    mesh.nz1 = mesh.nz + 1;

    // Numerical controls. They need no grid array, so that the memory of the
    // run is known, with its solver, before the first grid array is taken.
    fio::set_record("the time-step control record");
    read_time_step_controls();
    if (ctl.ifmtver != 3) {
        echo_time_step_controls();
    }
    fio::set_record("the Newton-Raphson record");
    read_newton_controls();
    if (ctl.ifmtver != 3) {
        echo_newton_controls();
    }
    fio::set_record("the solver records");
    read_solver_controls();
    if (!check_run_memory() || !allocated(alloc_mesh, "alloc_mesh")) {
        return;
    }

    // Physical options, rock defaults and the file of initial conditions.
    int narrays = kBaseArrayCount;
    fio::set_record("the weighting record");
    read_weighting_record();
    fio::set_record("the relative-permeability record");
    read_relperm_record();
    if (!allocated(alloc_parameters, "alloc_parameters")) {
        return;
    }
    fio::set_record("the rock record");
    read_rock_record();
    if (!allocated(alloc_ic, "alloc_ic")) {
        return;
    }
    fio::set_record("the file of initial conditions");
    read_ic_file(istop);
    if (istop > 0) {
        return;
    }
    echo_rock_defaults(narrays);
    fio::set_record("the coordinate record");
    if (!read_coordinates(narrays)) {
        return;
    }

    // Print controls and the result files.
    fio::set_record("the print and plot records");
    printopt(99);
    std::string blank;
    gfiles(3, blank, istop);
    if (istop > 0) {
        return;
    }

    // Cell codes and solver storage.
    fio::write(unit_echo, "(/A)", {kNodeHead});
    if (!allocated(alloc_bc, "alloc_bc")) {
        return;
    }
    fio::set_record("the cell-code records");
    if (!read_cell_codes() || interrupted(istop)) {
        return;
    }
    // The largest modules only now: a deck whose cell codes cannot be read
    // stops before it takes them.
    if (!allocated(alloc_fdeq, "alloc_fdeq") || !allocated(alloc_variables, "alloc_variables")) {
        return;
    }
    variables.xface(1) = ctl.rwell;
    variables.xface(mesh.nx + 1) = ctl.rmax;
    if (!setup_solver_storage() || interrupted(istop)) {
        return;
    }

    // The unconfined-flow record, and the controls that wait for it.
    if (ctl.ifmtver == 3) {
        fio::set_record("the unconfined-flow record");
        read_unconfined_record(narrays);
        settle_dp_max();
        settle_tol_dp();
        echo_time_step_controls();
        echo_newton_controls();
    } else if (ctl.ifmtver == 1) {
        skip_lines(2);
    }

    // Spacing, geometry and the remaining arrays.
    cell_geometry();
    rock_types_in_use();
    echo_log("(/A,I2,A)", {kRemaining1, narrays, kRemaining2});
    if (readarry(narrays)) {
        check_required_arrays();
    }
    if (any_errflag() || interrupted(istop)) {
        return;
    }

    // Initial state, boundary fluxes, rock echo and the last files.
    inputph(true);
    if (interrupted(istop)) {
        return;
    }
    bc_flux_setup(true);
    print_rock_props(true, istop);
    if (istop > 0 || interrupted(istop)) {
        return;
    }
    gfiles(5, blank, istop);
    if (istop > 0) {
        return;
    }
    // A failure of case 8 leaves its stop flag for the caller; the last steps still run.
    gfiles(8, blank, istop);
    calc_plith();
    echo_plith();
    if (init_seepage_state()) {
        // The phase and temperature follow the lowered pressures: the rock
        // enthalpy and the amounts in place of the first step are taken from them.
        phreg(variables.p, variables.h);
        node_temp(variables.p, variables.h, variables.t);
    }
    if (ctl.ifmtver == 1) {
        skip_lines(1);
    }
}

}  // namespace vk

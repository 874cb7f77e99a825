/*
 * Settles which linear equation solver the run uses, reads that solver's control record into
 * `ctl`, fills in defaults and echoes the values in effect. The choice comes first because it
 * decides which record layout is read next, and the grid shape can override what the input asked
 * for. Unacceptable values raise error flags but do not end the reading. `ctl.ifmtver` and the
 * grid sizes must be set beforehand.
 */
#include "input/definition/solver_controls.h"

#include <string>
#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "input/definition/echo.h"
#include "model/file_units.h"
#include "model/mesh.h"

namespace vk {

namespace {

constexpr std::string_view kMsgFormat = "(/TR10,A)";
constexpr std::string_view kErrSolver = "*** ERROR - Invalid index for linear equation solver  ***";
constexpr std::string_view kWarn1dScreen = "*** WARNING - One-dimensional region, direct solver will be used  ***";
constexpr std::string_view kWarn1dLog = "*** WARNING -  One-dimensional region, direct solver will be used  ***";
constexpr std::string_view kErrAreal =
    "*** ERROR - SSOR solver no longer supported for 2-dimensional areal regions; Use GMRES solver  ***";
constexpr std::string_view kErrNsave =
    "*** ERROR - Number of saved GMRES directions must be 1 or more (0 for the default)  ***";
constexpr std::string_view kErrIluType =
    "*** ERROR - Invalid ILU preconditioner type; use 1 (ILUT) or 2 (ILU(k))  ***";
constexpr std::string_view kErrLfil = "*** ERROR - Fill limit or level of fill of the ILU preconditioner must not be negative  ***";

constexpr std::string_view kHeadLog = "--- Linear Equation Solver ---";
constexpr std::string_view kSsorSelected = "--- SSOR Linear Equation Solver selected";
constexpr std::string_view kSsorHead = "--- Slice-Successive Over Relaxation Solver Control ---";
constexpr std::string_view kSsorDirect = "Direct linear solver used for 2-d slices; No SSOR iterations necessary";
constexpr std::string_view kSsorFormat =
    "(1P,TR10,'Max number of SSOR iterations =',I13/"
    "TR10,'SSOR tolerance =',TR18,D10.3/"
    "TR10,'SSOR relaxation parameter =',D17.3)";
constexpr std::string_view kGmresSelected = "--- GMRES Linear Equation Solver selected";
constexpr std::string_view kGmresHead = "--- Generalized Minimum-Residual Solver Control ---";
constexpr std::string_view kNsave = "Number of saved directions ........... ";
constexpr std::string_view kGmTol = "Convergence tolerance for residual ... ";
constexpr std::string_view kGmMaxit = "Maximum number of iterations ......... ";
constexpr std::string_view kIlut = "ILU Preconditioner with drop tolerance and fill limit";
constexpr std::string_view kDroptol = "Drop tolerance ....................... ";
constexpr std::string_view kFill = "Fill limit, k largest elements ....... ";
constexpr std::string_view kIluk = "ILU Preconditioner with level of fill";
constexpr std::string_view kLevel = "Level of fill ........................ ";

void read_ssor_controls()
{
    echo_log("(/A)", {kSsorSelected});
    // Format 1 has a heading line ahead of the numbers, which must be passed over before the list
    // read.
    if (ctl.ifmtver == 1) {
        std::string heading;
        fio::read_line(unit_strip, heading);
    }
    fio::read_list(unit_strip, {ctl.ssor_maxit, ctl.ssor_tol, ctl.ssor_omega});
    // Zero and negative values both mean the default here, so a record "0 0 0" gives 100
    // iterations, tolerance 1e-5 and relaxation 1.3.
    if (ctl.ssor_maxit < 1) {
        ctl.ssor_maxit = 100;
    }
    if (ctl.ssor_tol <= 0.0) {
        ctl.ssor_tol = 1e-5;
    }
    if (ctl.ssor_omega <= 0.0) {
        ctl.ssor_omega = 1.3;
    }
    fio::write(unit_echo, "(/A)", {kSsorHead});
    // With one slice there is nothing to iterate between, so the controls are read and completed
    // but not echoed.
    if (mesh.ny == 1) {
        fio::write(unit_echo, "(TR10,A)", {kSsorDirect});
    } else {
        fio::write(unit_echo, kSsorFormat, {ctl.ssor_maxit, ctl.ssor_tol, ctl.ssor_omega});
    }
}

void read_gmres_controls()
{
    echo_log("(/A)", {kGmresSelected});
    fio::read_list(unit_strip, {ctl.gm_nsave, ctl.gm_tol, ctl.gm_maxit, ctl.ilu_type, ctl.lfil, ctl.droptol});
    // Only an exact 0 asks for a default; negative values are kept so that the checks at the end
    // can see them. A record of six zeros gives 30 directions, tolerance 1e-10, 100 iterations,
    // type 1, fill limit 8 and drop tolerance 0.001.
    if (ctl.gm_maxit == 0) {
        ctl.gm_maxit = 100;
    }
    // Thirty directions: restarted after five, GMRES stagnates on systems
    // that it settles in 20 to 30 iterations unrestarted (boiling cells, a
    // pressure change that spreads through the whole grid within the step).
    if (ctl.gm_nsave == 0) {
        ctl.gm_nsave = 30;
    }
    if (ctl.gm_tol == 0.0) {
        ctl.gm_tol = 1e-10;
    }
    // Must be settled before the fill limit, whose default depends on the type.
    if (ctl.ilu_type == 0) {
        ctl.ilu_type = 1;
    }
    if (ctl.droptol == 0.0) {
        ctl.droptol = 0.001;
    }
    fio::write(unit_echo, "(/A)", {kGmresHead});
    fio::write(unit_echo, "(TR10,A,I10/TR10,A,1P,G10.3/TR10,A,I10)",
               {kNsave, ctl.gm_nsave, kGmTol, ctl.gm_tol, kGmMaxit, ctl.gm_maxit});
    if (ctl.ilu_type == 1) {
        // Eight: a row keeps lfil L entries and lfil-1 above the diagonal,
        // and a mass row of a 3-D grid has 7 there; with 5 the factors lose
        // entries of the matrix itself, even the coupling of a cell's own
        // pressure and enthalpy.
        if (ctl.lfil == 0) {
            ctl.lfil = 8;
        }
        fio::write(unit_echo, "(TR10,A/TR10,A,F10.5/TR10,A,I10)",
                   {kIlut, kDroptol, ctl.droptol, kFill, ctl.lfil});
    } else if (ctl.ilu_type == 2) {
        // No default is put in here: 0 is a proper level of fill, ILU(0), which keeps the pattern
        // of the matrix.
        fio::write(unit_echo, "(TR10,A/TR10,A,I10)", {kIluk, kLevel, ctl.lfil});
    }

    // Values that would size or select solver storage that does not exist.
    if (ctl.gm_nsave < 1) {
        msg_both(kMsgFormat, {kErrNsave});
        run.errflag(128) = true;
    }
    // Such a type matched neither branch above, so the echo has no preconditioner lines for it.
    if (ctl.ilu_type != 1 && ctl.ilu_type != 2) {
        msg_both(kMsgFormat, {kErrIluType});
        run.errflag(128) = true;
    }
    // This has a flag of its own, 85, apart from the 128 of the other solver errors.
    if (ctl.lfil < 0) {
        msg_both(kMsgFormat, {kErrLfil});
        run.errflag(85) = true;
    }
}

}  // namespace

void read_solver_controls()
{
    // Only format 3 carries a solver index; the other formats have no such record, and nothing may
    // be read for it.
    if (ctl.ifmtver == 3) {
        fio::read_list(unit_strip, {ctl.isolver});
    } else {
        ctl.isolver = 1;
    }
    if (ctl.isolver != 1 && ctl.isolver != 2) {
        msg_both(kMsgFormat, {kErrSolver});
        run.errflag(128) = true;
    }
    const bool column = mesh.nx == 1 && mesh.ny == 1;
    const bool row = mesh.ny == 1 && mesh.nz == 1;
    // This must come before the solver is branched on below. An invalid index on such a grid also
    // becomes 1, but its error flag stays raised.
    if (ctl.isolver != 1 && (column || row)) {
        fio::write(iscreen, kMsgFormat, {kWarn1dScreen});
        fio::write(unit_log, kMsgFormat, {kWarn1dLog});
        ctl.isolver = 1;
    }
    // Tested after the override, on the solver that will really be used. Since formats other than
    // 3 always have solver 1, a grid such as 20 x 20 x 1 is refused in them.
    if (mesh.nx >= 2 && mesh.ny >= 2 && mesh.nz == 1 && ctl.isolver == 1) {
        msg_both(kMsgFormat, {kErrAreal});
        run.errflag(129) = true;
    }
    fio::write(unit_log, "(A)", {kHeadLog});
    // An index other than 1 or 2 reads no control record at all; its error has been raised above.
    if (ctl.isolver == 1) {
        read_ssor_controls();
    } else if (ctl.isolver == 2) {
        read_gmres_controls();
    }
}

}  // namespace vk

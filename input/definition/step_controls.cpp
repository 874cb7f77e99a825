/*
 * Moves the time-step and Newton-Raphson records from unit_strip into the shared ctl, where
 * missing values become defaults and from where the echo functions print them. The echoes show ctl
 * as it stands, so they belong after the readers. With ifmtver 3 the readers leave dp_max and
 * tol_dp as read; settle_dp_max and settle_tol_dp must then be called once ctl.unconfined is known
 * and before the echoes.
 */
#include "input/definition/step_controls.h"

#include <string>
#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "input/definition/value_checks.h"

namespace vk {

namespace {

// Echo of the time-step controls: percent targets, or an absolute pressure
// target in unconfined runs.
constexpr std::string_view kTimeStepPercent =
    "(/'--- Time Step Control ---'/"
    "TR10,'Maximum number of time steps:                    ',I7/"
    "TR10,'Max factor for increasing time step:               ',F5.2/"
    "TR10,'Max % change in nodal pressure per time step:      ',F5.1/"
    "TR10,'Max % change in nodal enthalpy per time step:      ',F5.1/"
    "TR10,'Max change in nodal water satn per time step:      ',F5.3)";
// The 0P after the pressure item matters: a scale factor stays in force for later items, and under
// 1P an F field prints ten times its value, so a dh_max of 5.0 would show as 50.0.
constexpr std::string_view kTimeStepAbsolute =
    "(/'--- Time Step Control ---'/"
    "TR10,'Maximum number of time steps:                    ',I7/"
    "TR10,'Max factor for increasing time step:               ',F5.2/"
    "TR10,'Max change in nodal pressure per time step:        ',1P,G10.3,0P/"
    "TR10,'Max % change in nodal enthalpy per time step:      ',F5.1/"
    "TR10,'Max change in nodal water satn per time step:      ',F5.3)";
constexpr std::string_view kMinStep = "Minimum Time Step Limit:        ";
constexpr std::string_view kMaxCut = "Max number of time step cuts per time step:        ";

// Echo of the Newton-Raphson criteria, percent and absolute layouts, which
// differ in their secondary criteria only.
constexpr std::string_view kNewtonHead =
    "(/'--- Newton-Raphson Iteration Convergence Criteria ---'/"
    "1P,TR10,'Max number of iterations per time step:            ',I5/"
    "TR10,'Max residual mass change (g/s-cm^3):             ',E11.2/"
    "TR10,'Max residual energy change (erg/s-cm^3):         ',E11.2/"
    "TR10,'Max number of nodes allowed to change phase per NR '/"
    "TR15,'iteration:                                    ',I5/";
// kNewtonHead has no closing parenthesis, so each tail must supply it. The head also leaves 1P in
// force, hence the 0P here; without it a tolerance of 0.1 would print as 1.0.
const std::string kNewtonPercent = std::string(kNewtonHead) +
    "TR5,'-- Secondary Criteria (apply when residual controls fail) --'/"
    "TR10,'Max % pressure change per NR iteration:          ',0P,F5.1/"
    "TR10,'Max % enthalpy change per NR iteration:          ',0P,F5.1)";
const std::string kNewtonAbsolute = std::string(kNewtonHead) +
    "TR5,'-- Secondary Criteria (apply when residual criteria fail) --'/"
    "TR10,'Max unscaled pressure change per NR iteration:          ',1P,E10.3/"
    "TR10,'Max % enthalpy change per NR iteration:          ',0P,F5.1)";

constexpr std::string_view kErrMaxitnr =
    "*** ERROR - Negative number of Newton-Raphson iterations per time step; use 0 for the default  ***";

}  // namespace

void read_time_step_controls()
{
    if (ctl.ifmtver == 1) {
        std::string heading;
        fio::read_line(unit_strip, heading);
    }
    // The sixth item of the record is read and dropped; it must stay in the list so that delt_min
    // and maxcut receive items seven and eight.
    double unused = 0.0;
    fio::read_list(unit_strip, {ctl.maxstep, ctl.dtfac_max, ctl.dp_max, ctl.dh_max, ctl.dsw_max, unused,
                                ctl.delt_min, ctl.maxcut});
    if (ctl.maxstep < 1) {
        impossible_value("MAXSTEP of the time-step control record", ctl.maxstep, "must be 1 or more");
    }
    // The record gives the minimum step in years when itunit is 2, while ctl holds seconds. The
    // value as read is kept for the message, and a conversion that overflows is flagged and
    // replaced by 0 so that reading goes on with a finite number.
    if (ctl.itunit == 2) {
        const double as_read = ctl.delt_min;
        ctl.delt_min = years_to_seconds(ctl.delt_min);
        if (!finite_value(ctl.delt_min, as_read, "DELT_MIN of the time-step control record")) {
            ctl.delt_min = 0.0;
        }
    }
    // A factor of 1 or less could not lengthen a step, so 0 and 1.0 both become 1.3, while 1.1 is
    // kept.
    if (ctl.dtfac_max <= 1.0) {
        ctl.dtfac_max = 1.3;
    }
    // In VER3 the pressure target waits for the unconfined-flow record.
    if (ctl.ifmtver != 3) {
        settle_dp_max();
    }
    if (ctl.dh_max <= 0.0) {
        ctl.dh_max = 5.0;
    }
    if (ctl.dsw_max <= 0.0) {
        ctl.dsw_max = 0.03;
    }
    if (ctl.maxcut == 0) {
        ctl.maxcut = 10;
    }
}

void read_newton_controls()
{
    if (ctl.ifmtver == 1) {
        std::string heading;
        fio::read_line(unit_strip, heading);
        fio::read_list(unit_strip, {ctl.maxitnr, ctl.tol_resm, ctl.tol_rese, ctl.maxphchg});
        // This format has no items for the two secondary criteria. Being positive, the 0.1 set
        // here passes through settle_tol_dp unchanged.
        ctl.tol_dp = 0.1;
        ctl.tol_dh = 0.1;
    } else {
        fio::read_list(unit_strip,
                       {ctl.maxitnr, ctl.tol_resm, ctl.tol_rese, ctl.maxphchg, ctl.tol_dp, ctl.tol_dh});
    }
    // Zero asks for the default of 10. A negative limit stays in ctl with its flag raised, and the
    // remaining items are still settled.
    if (ctl.maxitnr == 0) {
        ctl.maxitnr = 10;
    } else if (ctl.maxitnr < 0) {
        // A negative limit would let every step "converge" without a solve.
        msg_both("(/TR10,A)", {kErrMaxitnr});
        run.errflag(126) = true;
    }
    if (ctl.tol_resm <= 0.0) {
        ctl.tol_resm = 1e-12;
    }
    if (ctl.tol_rese <= 0.0) {
        ctl.tol_rese = 0.01;
    }
    if (ctl.maxphchg == 0) {
        ctl.maxphchg = 10;
    }
    if (ctl.ifmtver != 3) {
        settle_tol_dp();
    }
    if (ctl.tol_dh <= 0.0) {
        ctl.tol_dh = 0.1;
    }
}

// The default depends on what the target means: an absolute pressure change of 1e5 in unconfined
// runs, otherwise 10 percent. Call it only when ctl.unconfined is final: a first call stores a
// positive value, which a second call would not replace.
void settle_dp_max()
{
    if (ctl.dp_max <= 0.0) {
        ctl.dp_max = ctl.unconfined ? 1e5 : 10.0;
    }
}

// Works as settle_dp_max does, with 0.1 percent as the confined default, and has the same need for
// a final ctl.unconfined.
void settle_tol_dp()
{
    if (ctl.tol_dp <= 0.0) {
        ctl.tol_dp = ctl.unconfined ? 1e5 : 0.1;
    }
}

void echo_time_step_controls()
{
    fio::write(unit_echo, ctl.unconfined ? kTimeStepAbsolute : kTimeStepPercent,
               {ctl.maxstep, ctl.dtfac_max, ctl.dp_max, ctl.dh_max, ctl.dsw_max});
    // Years are restored for the printout only; ctl.delt_min remains in seconds.
    if (ctl.itunit == 2) {
        fio::write(unit_echo, "(TR10,A,18X,1P,G10.4,A)", {kMinStep, seconds_to_years(ctl.delt_min), " (yr)"});
    } else {
        fio::write(unit_echo, "(TR10,A,18X,1P,G10.4,A)", {kMinStep, ctl.delt_min, " (s)"});
    }
    fio::write(unit_echo, "(TR10,A,I5)", {kMaxCut, ctl.maxcut});
}

void echo_newton_controls()
{
    fio::write(unit_echo, ctl.unconfined ? kNewtonAbsolute : kNewtonPercent,
               {ctl.maxitnr, ctl.tol_resm, ctl.tol_rese, ctl.maxphchg, ctl.tol_dp, ctl.tol_dh});
}

}  // namespace vk

// The one-letter codes of a time step and the run statistics they feed: the
// reason for the step length (delt_reason) and the convergence criterion met
// (conv_reason).
//
// run.nreason index: 1..10 the step-length reasons of the same code; cuts
// 11 saturation, 12 pressure, 13 enthalpy change over the step, 14 phase
// changes in one iteration, 15 over the step, 16 iteration limit, 18 values
// outside the property tables, 21 GMRES iteration limit; 20 counts pressures
// below the tables met in unconfined runs (not a cut); 17 and 19 are unused.
#pragma once

#include <string>

namespace vk {

enum NreasonIndex {
    nreason_cut_satw = 11,
    nreason_cut_p = 12,
    nreason_cut_h = 13,
    nreason_cut_phase_iter = 14,
    nreason_cut_phase_step = 15,
    nreason_cut_itnr = 16,
    nreason_cut_tables = 18,
    nreason_p_below_tables = 20,
    nreason_cut_gmres = 21,
};

// Letter of the step-length code 0..10 (blank for any other) and its count;
// at print level 1 and 2 the reason on the terminal and in "Calc_log". An
// invalid code sets error flag 125.
void delt_reason(int code, char& letter);

// Letter and 13-character label of the convergence criterion 1, 2 or 3 and
// its count; any other code changes nothing.
void conv_reason(int code, char& letter, std::string& label);

}  // namespace vk

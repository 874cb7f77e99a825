// Run-wide state of the run control: the stop flag, the error flags, the
// clock of the simulation and the statistics of the time steps. One shared
// instance, `run`; members keep the names of the design.
#pragma once

#include <string>

#include "platform/array.h"

namespace vk {

struct Run {
    std::string vertag = std::string(24, ' ');  // edition text of the version tag

    int istop = 0;               // 0 go on, 1 input errors, 2 execution errors, 5, 6, 99 normal end
    Array1<bool> errflag{200};   // flag k belongs to row k of the error table

    int istep = 0;               // current time step, 0 during the initialisation
    int itnr = 0;                // Newton-Raphson iteration within the step
    int iperiod = 0;             // current simulation period, 0 before the first

    double simtime = 0.0;        // simulation time (s)
    double time_init = 0.0;      // starting time (s)
    double delt = 0.0;           // current step length (s)
    double delt_max = 0.0;       // largest allowed step (s)
    double period_end = 1e99;    // end of the current period (s)
    double tnext = 0.0;          // next output time (s)

    // The period's sources (set by the period reader).
    int nsrce = 0;               // -1 kept, 0 none, n > 0 source groups (2FOR: wells) read anew

    bool qrm_on = false;         // dynamic permeability function in use
    bool qrm_prestep = false;    // ... updated once before every step

    // Rock functions in use, set after every call of the array reader.
    bool rtftemp_on = false;     // some rock type has a function of temperature (option 2 or more)
    bool rtftime_on = false;     // some rock type has a permeability function of time

    // Time-step control codes and run statistics (cleared by the initialisation).
    int ltmcntl = 0;                           // reason code of the current step length, 0..10
    std::string stepcode = std::string(3, ' ');  // step-length, cut and convergence letters
    std::string convlabel = std::string(13, ' ');  // label of the convergence criterion met
    Array1<int> nreason{21};                   // counts by step-length reason and cut cause
    Array1<int> nconv{3};                      // converged steps by criterion R, C, %
};

extern Run run;

// True when any of the 200 error flags is set.
bool any_errflag();
// Clears all 200 error flags (start of the run, retry of a step).
void clear_errflags();

}  // namespace vk

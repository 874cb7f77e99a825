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
    bool state_ready = false;    // the initialisation completed the cell state (step-0 printout reached)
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

    // Time control of the steps (shared by the time step, the next step length
    // and the initialisation).
    bool cutflag = false;        // a cut is requested in the current try
    int output_step = 0;         // 1: the step was aimed to end exactly at tnext
    int newdata_step = 0;        // 1: the step was aimed to end exactly at period_end
    double delt_save = 0.0;      // length of the step before the one just completed (s)
    int nphchg_it = 0;           // cells that changed phase in the last iteration
    int nphchg_step = 0;         // ... over the step so far
    double resm_max = 0.0;       // largest mass residual of the last iteration
    int resm_i = 0, resm_j = 0, resm_k = 0;
    double rese_max = 0.0;       // largest energy residual of the last iteration
    int rese_i = 0, rese_j = 0, rese_k = 0;
    double relax_p = 1.0;        // under-relaxation of the pressure corrections
    double relax_h = 1.0;        // ... of the enthalpy corrections
    double dpcorr_prev = 0.0;    // largest signed corrections of the previous under_relax call
    double dhcorr_prev = 0.0;

    // Run statistics for the run summary (cleared by the initialisation).
    int nitnr_tot = 0;           // Newton-Raphson iterations of the run
    int nitnr_max = 0;           // most iterations of one try
    int nphchg_tot = 0;          // phase changes of the run
    int nitgm_tot = 0;           // GMRES iterations of the run
    int nitgm_max = 0;           // most GMRES iterations of one solve
    double delt_used_min = 0.0;  // shortest and longest converged step (s)
    double delt_used_max = 0.0;
    double resm_run = 0.0, rese_run = 0.0;  // largest converged residuals of the run
    int resm_run_step = 0, rese_run_step = 0;  // ... and their steps

    // The start of the run, for the balance and the limits.
    double pmax_init = 0.0;      // largest initial pressure
    double hmax_init = 0.0;      // largest initial enthalpy
    double mass_init_tot = 0.0;  // fluid mass in place at the start (g)
    double energy_init_tot = 0.0;  // fluid and rock energy in place at the start (erg)

    // Output bookkeeping kept between calls.
    Array1<double> balcum{15};   // cumulative balance terms
    Array1<double> preccum{2};   // cumulative precipitation mass and heat
    int nplotcall = 0;           // calls of the plot writer; 0 writes the headers
    double wtchg_l2 = 0.0;       // L2 norm of the last change of the water table (cm)
};

extern Run run;

// True when any of the 200 error flags is set.
bool any_errflag();
// Clears all 200 error flags (start of the run, retry of a step).
void clear_errflags();

}  // namespace vk

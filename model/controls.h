// The problem definition read from the input data file: format version, time
// unit, numerical and solver controls, physical options and the names of the
// run's files. One shared instance, `ctl`; members keep the names of the
// design. Print and plot controls and the units of array input have their own
// structs beside this one.
#pragma once

#include <string>

namespace vk {

struct Controls {
    // ---- titles and format version (lines 1 and 2 of the input)
    std::string title1;       // columns 6..80 of line 1, trailing blanks removed
    std::string title2;       // line 2 from the blank after its token, trailing blanks removed
    int ifmtver = 0;          // 1 "2FOR", 2 "VER2", 3 "VER3"
    int isubver = 0;          // 2 for "VER3.2"
    int itunit = 1;           // 1 seconds, 2 years (other values: seconds)

    // ---- time-step controls
    int maxstep = 0;          // largest number of time steps
    double dtfac_max = 0.0;   // largest step-growth factor
    double dp_max = 0.0;      // target pressure change per step (percent, or dyne/cm^2 unconfined)
    double dh_max = 0.0;      // target percent enthalpy change per step
    double dsw_max = 0.0;     // target water-saturation change per step
    double delt_min = 0.0;    // smallest step after a cut (s)
    int maxcut = 0;           // cuts allowed within one step

    // ---- Newton-Raphson convergence controls
    int maxitnr = 0;          // iteration limit per try of a step
    double tol_resm = 0.0;    // mass residual tolerance (g/s-cm^3)
    double tol_rese = 0.0;    // energy residual tolerance (erg/s-cm^3)
    int maxphchg = 0;         // cells allowed to change phase per iteration
    double tol_dp = 0.0;      // pressure-change tolerance (percent, or dyne/cm^2 unconfined)
    double tol_dh = 0.0;      // percent enthalpy-change tolerance

    // ---- linear solver
    int isolver = 0;          // 1 slice SOR, 2 GMRES
    int ssor_maxit = 0;
    double ssor_tol = 0.0;
    double ssor_omega = 0.0;
    int gm_nsave = 0;         // saved directions (restart length)
    double gm_tol = 0.0;
    int gm_maxit = 0;
    int ilu_type = 0;         // 1 ILUT, 2 ILU(k)
    int lfil = 0;             // ILUT fill limit, or ILU(k) level of fill
    double droptol = 0.0;     // ILUT drop tolerance

    // ---- weighting and relative permeability
    bool upstream = false;    // upstream weighting of enthalpy and relative permeability
    double upw_thresh = 0.0;  // potential-difference threshold of upstream weighting
    int irelp = 0;            // relative-permeability function type
    double swr = 0.0;         // residual water saturation
    double ssr = 0.0;         // residual steam saturation

    // ---- physical options
    bool cylind = false;      // cylindrical r-z coordinates
    double rwell = 0.0;       // well radius of the coordinate record, until it is xface(1)
    double rmax = 0.0;        // maximum radius of the coordinate record, until it is xface(nx+1)
    bool unconfined = false;  // unconfined flow
    double grav = 0.0;        // gravitational acceleration (cm/s^2)
    double patm = 0.0;        // atmospheric pressure (dyne/cm^2)
    double pbub = 0.0;        // bubble-point pressure of the saturation function (dyne/cm^2)
    double p_resid = 0.0;     // residual pressure of the linear saturation function (dyne/cm^2)
    double sat_a = 0.0;       // coefficient of the S(pc) saturation function
    double sat_c = 0.0;       // exponent of the S(pc) saturation function
    bool ic_file = false;     // initial pressure and porosity read from a named file

    // ---- files of the run
    std::string suffix;       // "." + run identifier
    std::string infname;      // input data file
    std::string icfname;      // file of initial pressure and porosity
    std::string tunitlab;     // time-unit label of the headings, "(yr) " or "(s)  "

    // ---- cell codes of the slices
    int newfmt = 0;           // layout of the last slice record: 0 node numbers, 1 constant-value
                              // cells, 2 cell codes
    int nseep = 0;            // seepage-surface cells (codes 30 and 50)
    int nsppres = 0;          // specified-pressure cells (code 10)

    // ---- boundary fluxes of the columns
    int nbasal = 0;           // bottom cells that carry code 2 (basal heat flux)
    int nprecip = 0;          // columns with positive precipitation
};

extern Controls ctl;

}  // namespace vk

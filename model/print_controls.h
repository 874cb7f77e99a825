// Print and plot controls of the run: the intervals and next output times of
// the twenty outputs, the print selections, the printout width and level, the
// plot type and the cells of the time series. One shared instance, `prt`;
// members keep the names of the design. The output time `tnext` is `run.tnext`.
//
// Outputs n = 1..20: 1 pressure, 2 enthalpy, 3 temperature, 4 saturation,
// 5 density, 6 viscosity, 7 potential, 8 velocity, 9 boundary flow rates,
// 10 source flow rates, 11 porous-media thermal properties, 12 porosity,
// 13 permeability, 14 balance tables, 15 restart data, 16 dimensionless
// numbers, 17 residuals, 18 scalar plot data, 19 vector plot data,
// 20 time-series plot data.
#pragma once

#include "platform/array.h"

namespace vk {

constexpr int noutputs = 20;
constexpr int nprtsel = 28;
constexpr int max_tsloc = 20;  // rows of `tsloc`

struct PrintControls {
    double prtint_dflt = 0.0;        // default interval of formats 2FOR and VER2
    Array1<double> prtint{noutputs};   // > 0 time interval (s), -n every n steps, 0 never
    Array1<double> prtnext{noutputs};  // next output time (s)
    Array1<int> prtsel{nprtsel};     // print selections
    int iplot = 0;                   // plot type
    int iprtwidth = 0;               // 0, 1, 2: 80, 132, 159 columns
    int iprtlev = 0;                 // print level 0, 1, 2
    int prt_vavg = 0;                // 1: vertical averages of P, H, T, Sw
    int prt_source = 0;              // 1: boundary and source flow rates
    int ntsloc = 0;                  // time-series cells in use
    int ntsloc_in = 0;               // time-series cells as last accepted
    Array2<int> tsloc{max_tsloc, 3}; // i, j, k of each time-series cell
    int prt_pchg = 0;                // 1: P - P_init to "Out_pressure_change"
    Array1<int> prtcode{9};          // print codes of the VER3 records

    // Everything 0: the state at the start of a run.
    void reset();
};

extern PrintControls prt;

// The layout of a printout width: 0 for 80 columns, 1 for 132, 2 for 159. A
// width above 2 takes the 159-column layout and one below 0 the 80-column
// layout, in every printer but the line tables below.
int print_layout(int iprtwidth);

// The line tables of "Out_source" and "Out_bcflow" and their headings take
// the wide layout and the long type names for any width but 0, a negative
// one too.
bool wide_line_tables();

// The earliest of the period end and the twenty next output times.
double earliest_output_time(double period_end);

// True when an output needs the face flows (face_flow_coef): the velocity
// printout, a scalar or vector plot, or a velocity, Peclet- or Nusselt-number
// selection.
bool face_flows_needed();

}  // namespace vk

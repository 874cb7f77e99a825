// The QRM dynamic permeability function: its parameters from "perm_qrm.in"
// and its per-cell arrays. The reader of the file allocates the arrays to
// nxyz cells when the function is on; the release of all arrays frees them
// at the end of the run.
#pragma once

#include "platform/array.h"

namespace vk {

struct PermQrmArrays {
    Array1<int> qrm_control;    // control state of the cell, 0..6; -1 until first set
    Array1<int> qrm_control_n;  // qrm_control at the start of the step
    Array1<bool> qrm_fixk;      // a fixed cell (rock type 2 when the file is read)

    // Parameters, cgs, temperatures in C.
    double qrm_dep_a = 0.0;  // log10 of the permeability (m^2) at 1 km depth
    double qrm_dep_b = 0.0;  // change of that log10 per decade of depth (km)
    double qrm_logk1 = 0.0;  // log10 (cm^2) of the low-temperature permeability
    double qrm_logk2 = 0.0;  // ... of the permeability at qrm_tmid
    double qrm_logk3 = 0.0;  // ... of the high-temperature permeability
    double qrm_zfac = 0.0;   // z permeability as a multiple of x
    double qrm_p0 = 0.0;     // strength pressure of the failure rule (dyne/cm^2)
    double qrm_tfix = 0.0;   // a fixed cell at or above it is held at the high-temperature level
    double qrm_thi = 0.0;    // upper temperature breakpoint
    double qrm_tmid = 0.0;   // middle temperature breakpoint
    double qrm_tlo = 0.0;    // lower temperature breakpoint
};

extern PermQrmArrays perm_qrm_arrays;

}  // namespace vk

// The per-cell arrays of the QRM dynamic permeability function. The reader of
// "perm_qrm.in" allocates them to nxyz cells when the function is on; the
// release of all arrays frees them at the end of the run.
#pragma once

#include "platform/array.h"

namespace vk {

struct PermQrmArrays {
    Array1<int> qrm_control;    // control state of the cell, 0..6; -1 until first set
    Array1<int> qrm_control_n;  // qrm_control at the start of the step
    Array1<bool> qrm_fixk;      // a fixed cell (rock type 2 when the file is read)
};

extern PermQrmArrays perm_qrm_arrays;

}  // namespace vk

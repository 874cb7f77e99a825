// Cubic blend in enthalpy between two single-phase states.
#pragma once

#include "properties/tbl.h"

namespace vk {

// A state with its enthalpy first: H, ρ, ∂ρ/∂H, ∂ρ/∂P, T, ∂T/∂H, ∂T/∂P,
// μ, ∂μ/∂H, ∂μ/∂P.
using BndyState = double[10];

// At enthalpy h: ρ, T and μ from the cubic in H through the values and the
// H-slopes of states a and b; each derivative result interpolated linearly
// in H between the two states' derivatives. Results in the order of TblState.
void tblblend(const BndyState& a, const BndyState& b, double h, TblState& r);

}  // namespace vk

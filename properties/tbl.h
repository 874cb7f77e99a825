// Evaluators of the four compiled property tables (properties/property_data.h).
#pragma once

namespace vk {

// Results of an evaluator and of the lookup, in this order:
// ρ, ∂ρ/∂H, ∂ρ/∂P, T, ∂T/∂H, ∂T/∂P, μ, ∂μ/∂H, ∂μ/∂P (cgs, T in °C; ∂/∂H at
// constant P, ∂/∂P at constant H).
using TblState = double[9];

// Each evaluates table N at enthalpy h and pressure p. When the cell found
// carries no patch, r[0] is the retry code -(enthalpy to try next) and the
// other eight results are 0.
void tbl1(double h, double p, TblState& r);
void tbl2(double h, double p, TblState& r);
void tbl3(double h, double p, TblState& r);
void tbl4(double h, double p, TblState& r);

// Table n (1..4; any other number is table 4).
inline void tbl(int n, double h, double p, TblState& r)
{
    switch (n) {
    case 1:
        tbl1(h, p, r);
        break;
    case 2:
        tbl2(h, p, r);
        break;
    case 3:
        tbl3(h, p, r);
        break;
    default:
        tbl4(h, p, r);
        break;
    }
}

}  // namespace vk

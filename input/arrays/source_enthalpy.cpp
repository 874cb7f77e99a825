/*
 * Turns a record value into an injection enthalpy, either by scaling it with the SRC2 factor or,
 * for temperatures, through the water property routine at a band pressure.
 */
#include "input/arrays/source_enthalpy.h"

#include "model/units.h"
#include "properties/tp_to_rhoh.h"

namespace vk {

namespace {

// Upper temperature (C) of each band and its pressure (dyne/cm^2).
struct Band {
    double t_below;
    double p;
};
constexpr Band bands[] = {{95.0, 1e6}, {170.0, 1e7}, {260.0, 5e7}, {300.0, 1e8}};
constexpr double p_above_bands = 2.25e8;

}  // namespace

bool source_values_are_temperatures()
{
    return units.unitlab(kind::SRC2) == pad_label(label_deg_c);
}

double band_pressure(double t)
{
    for (const Band& b : bands) {
        // The bound is exclusive: 95 C already takes 1e7, and 300 C or more takes 2.25e8.
        if (t < b.t_below) {
            return b.p;
        }
    }
    return p_above_bands;
}

double source_enthalpy(double value)
{
    if (source_values_are_temperatures()) {
        double rho = 0.0;
        double h = 0.0;
        tp_to_rhoh(value, band_pressure(value), rho, h);
        return h;
    }
    return value * units.unitfac(kind::SRC2);
}

}  // namespace vk

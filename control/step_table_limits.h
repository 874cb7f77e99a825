// The property-table limits that every solved cell must meet after the
// corrections of an iteration are applied.
#pragma once

#include "properties/table_limits.h"

namespace vk {

// True when (p, h) lies within the tables: the pressure from 5e5 (from 0 in
// unconfined runs) to 1e10 dyne/cm^2, the enthalpy from 1e7 to 5.2e10 erg/g,
// and not both p >= 2.4e8 and h <= 5e8. Written so that a NaN fails.
inline bool within_table_limits(double p, double h, bool unconfined)
{
    const double plow = unconfined ? 0.0 : tablim::pmin;
    return p >= plow && p <= tablim::pmax && h >= tablim::hmin_low && h <= tablim::hmax &&
           !(p >= tablim::ptable4 && h <= tablim::hmin_high);
}

}  // namespace vk

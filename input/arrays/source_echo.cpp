/*
 * Prints a source record to the echo unit: an outflow gets one line, since no injected fluid
 * belongs to it, and an inflow two or three, depending on whether the group's values are
 * temperatures.
 */
#include "input/arrays/source_echo.h"

#include <string>

#include "input/arrays/source_enthalpy.h"
#include "model/file_units.h"
#include "model/units.h"
#include "platform/fio.h"

namespace vk {

namespace {
constexpr std::string_view fmt_value_line = "(TR18,A,1P,G12.4,TR1,A)";
}

void echo_source_rates(const SourceEchoTexts& t, double rate, double value, double h)
{
    const std::string& lab1 = units.unitlab(kind::SRC1);
    if (rate < 0.0) {
        fio::write(unit_echo, fmt_value_line, {t.outflow, rate, lab1});
        return;
    }
    fio::write(unit_echo, fmt_value_line, {t.inflow, rate, lab1});
    if (source_values_are_temperatures()) {
        fio::write(unit_echo, fmt_value_line, {t.temperature, value, label_deg_c});
        // The stored enthalpy is in erg/g, so dividing by the factor brings it back to the group's
        // output unit.
        fio::write(unit_echo, fmt_value_line, {t.calc_enthalpy, h / units.unitfac(kind::ENTH), units.unitlab(kind::ENTH)});
    } else {
        fio::write(unit_echo, fmt_value_line, {t.enthalpy, value, units.unitlab(kind::SRC2)});
    }
}

}  // namespace vk

// The echo of the flow rate and the injected fluid of a well or point-source
// record, in the units of its source group.
#pragma once

#include <string_view>

namespace vk {

// The labels of the echo lines, each as the record's own kind writes them.
struct SourceEchoTexts {
    std::string_view outflow;        // a negative rate
    std::string_view inflow;         // a rate of 0 or more
    std::string_view temperature;    // the value, when the group gives temperatures
    std::string_view calc_enthalpy;  // the enthalpy derived from it
    std::string_view enthalpy;       // the value, when the group gives enthalpies
};

// rate and value as read; h: the injection enthalpy stored for the record (erg/g).
void echo_source_rates(const SourceEchoTexts& t, double rate, double value, double h);

}  // namespace vk

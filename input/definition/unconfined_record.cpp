/*
 * Reads the unconfined-flow switch and, when it is on, a second record whose length depends on
 * ctl.irelp, which must therefore be set beforehand. Each case echoes the values it has just read.
 * With the switch off nothing is echoed and narrays keeps its value.
 */
#include "input/definition/unconfined_record.h"

#include <string_view>

#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/value_checks.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kHeadFormat = "(/TR5,A/2(TR5,A,1P,G14.5))";
constexpr std::string_view kAllowed = "Unconfined flow is allowed in the region for this simulation";
constexpr std::string_view kPatm = "Atmospheric pressure (dyne/cm^2) .......";
// One layout serves all three cases, which pass two, one or three pairs of label and value.
constexpr std::string_view kParamFormat = "(/3(TR5,A,1P,G14.5/))";
constexpr std::string_view kBubLinear = "Bubble point pressure (Linear parameter) (dyne/cm^2) ...";
constexpr std::string_view kResidLinear = "Residual pressure (Linear parameter) (dyne/cm^2) .......";
constexpr std::string_view kBubCorey = "Bubble point pressure (Corey parameter) (dyne/cm^2) ....";
constexpr std::string_view kBubCooley = "Bubble point pressure (Cooley parameter) (dyne/cm^2) ....";
constexpr std::string_view kSatA = "Brutsaert parameter C (Cooley parameter A) (dyne/cm^2)^cc ....";
constexpr std::string_view kSatC = "Brutsaert exponent parameter c (Cooley parameter c) (-) ....";

}  // namespace

void read_unconfined_record(int& narrays)
{
    fio::read_list(unit_strip, {ctl.unconfined, ctl.patm});
    // This test comes before the return below, so a negative pressure is flagged even when
    // unconfined flow is off.
    if (ctl.patm < 0.0) {
        impossible_value("PATM (atmospheric pressure) of the unconfined-flow record", ctl.patm, "must not be negative");
    }
    if (!ctl.unconfined) {
        return;
    }
    fio::write(unit_echo, kHeadFormat, {kAllowed, kPatm, ctl.patm});
    switch (ctl.irelp) {
    case 0:
        fio::read_list(unit_strip, {ctl.pbub, ctl.p_resid});
        fio::write(unit_echo, kParamFormat, {kBubLinear, ctl.pbub, kResidLinear, ctl.p_resid});
        break;
    case 1:
        fio::read_list(unit_strip, {ctl.pbub});
        fio::write(unit_echo, kParamFormat, {kBubCorey, ctl.pbub});
        break;
    case 3:
        fio::read_list(unit_strip, {ctl.pbub, ctl.sat_a, ctl.sat_c});
        fio::write(unit_echo, kParamFormat, {kBubCooley, ctl.pbub, kSatA, ctl.sat_a, kSatC, ctl.sat_c});
        break;
    // Other values of irelp read no second record, so the next line of unit_strip is left for the
    // next reader.
    default:
        break;
    }
    // The count grows by 2 for any irelp, the default case included.
    narrays += 2;
}

}  // namespace vk

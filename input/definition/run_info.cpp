/*
 * Writes the head of the echo from values already held in `ctl` and `run`, so the titles, input
 * name, suffix and version tag must be set before `write_run_info` is called. `write_banner` uses
 * only a fixed text and can run earlier.
 */
#include "input/definition/run_info.h"

#include <string_view>

#include "model/run.h"
#include "model/controls.h"
#include "input/definition/echo.h"
#include "model/file_units.h"
#include "input/definition/text_fields.h"
#include "model/helpers.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kBanner =
    "***** VELKORANDI - Water, Steam, Two-phase, and Supercritical Flow Simulator *****";
constexpr std::string_view kHeadRun = "--- Run Information ---";
constexpr std::string_view kDate = "Execution Date and Time:   ";
constexpr std::string_view kInput = "Input filename:  ";
constexpr std::string_view kVersionToken = "Input format version:  ";
constexpr std::string_view kSuffix = "Output filename suffix for this run:  ";
constexpr std::string_view kHeadVersion = "--- Program Version ---";
constexpr std::string_view kVersion = "VELKORANDI  Version:";
constexpr std::string_view kQrmOn = "          QRM permeability function: ON";
constexpr std::string_view kQrmOff = "          QRM permeability function: NOT USED";

}  // namespace

void write_banner() { fio::write(unit_echo, "(A)", {kBanner}); }

void write_run_info(const std::string& line2_copy)
{
    const std::string dashes(76, '-');
    fio::write(unit_echo, "(TR2,A)", {dashes});
    fio::write(unit_echo, "(TR2,A)", {field(ctl.title1, 80)});
    fio::write(unit_echo, "(TR2,A)", {field(ctl.title2, 80)});
    fio::write(unit_echo, "(TR2,A)", {dashes});

    // The buffer is given its 20 characters before the call, and one stamp serves both writes, so
    // the two outputs show the same time.
    std::string date(20, ' ');
    date_stamp(date);

    echo_log("(/A)", {kHeadRun});
    fio::write(unit_echo, "(TR10,A,A)", {kDate, date});
    echo_log("(TR10,A,A)", {kInput, trim_right(ctl.infname)});
    echo_log("(TR10,A,A)", {kVersionToken, field(line2_copy, 8)});
    echo_log("(TR10,A,A)", {kSuffix, field(ctl.suffix, 40)});
    // "Calc_log" gets the date only here, after the suffix, while the echo has it before the input
    // name.
    fio::write(unit_log, "(TR10,A,A)", {kDate, date});

    echo_log("(/A)", {kHeadVersion});
    const std::string vertag = field(run.vertag, 24);
    echo_log("(TR10,A,A/)", {kVersion, vertag});
    // The version line also goes to the terminal, through a write of its own.
    fio::write(iscreen, "(TR10,A,A/)", {kVersion, vertag});
    echo_log("(A)", {run.qrm_on ? kQrmOn : kQrmOff});
}

}  // namespace vk

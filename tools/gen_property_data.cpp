// Generator of the compiled water-property data (properties/property_data.cpp):
// the four bicubic property tables, the saturation-line splines and the 0 deg C
// line, from the Haar-Gallagher-Kell (1984) equation of state and the IAPS
// 1985 viscosity. Usage: gen_property_data OUTPUT.cpp
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fio.h"
#include "properties/tp_to_rhoh.h"
#include "tools/water/property_gen.h"

namespace {

constexpr int unit_out = 40;

}  // namespace

int main(int argc, char** argv)
{
    using namespace vk;
    if (argc != 2) {
        fio::stop("Usage: gen_property_data OUTPUT.cpp", 2);
    }
    const auto start = std::chrono::steady_clock::now();
    // Tables, splines and checksum all come from this one data set; a non-empty error string ends
    // the run with status 1 before the output is opened, so a failed build does not replace an
    // existing file.
    const water::PropertyDataSet d = water::build_property_data(&tp_to_rhoh);
    if (!d.error.empty()) {
        fio::stop("gen_property_data: " + d.error, 1);
    }
    // Taken here, the time covers the build alone, not the formatting or writing of the output.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (fio::open(unit_out, argv[1], fio::Status::Replace, fio::Action::Write) != 0) {
        fio::stop(std::string("gen_property_data: cannot write ") + argv[1], 1);
    }
    const std::string text = water::emit_property_data(d);
    // A view into text, which must stay alive and unchanged until the loop ends.
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        // One record per line: "a\n\nb" gives "a", an empty record and "b". Without a newline, nl
        // is npos and substr takes all that is left; a final newline adds no extra record.
        fio::write(unit_out, "(A)", {rest.substr(0, nl)});
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    }
    fio::close(unit_out);

    // The counts from here on are only reported; none of them changes the exit status.
    for (const water::TableData& t : d.tbl) {
        int unusable = 0;
        for (const bool u : t.usable) {
            unusable += u ? 0 : 1;
        }
        fio::write(fio::iscreen, "(' Table',I2,':',I5,' cells,',I5,' without a patch')", {t.number, t.ncell(), unusable});
    }
    fio::write(fio::iscreen, "(' Cells meeting the two-phase region between the nodes but usable:',I4)",
               {water::cells_missed_by_corner_rule(d, 8)});
    fio::write(fio::iscreen, "(' Table rows whose temperature does not rise with enthalpy:',I4)",
               {water::rows_not_rising_in_temperature(d)});
    char hex[17];
    const std::uint64_t sum = water::checksum(d);
    for (int k = 0; k < 16; ++k) {
        // Highest four bits first, from shift 60 at k = 0 to shift 0 at k = 15, so leading zeros
        // are kept.
        hex[k] = "0123456789abcdef"[(sum >> (60 - 4 * k)) & 0xf];
    }
    hex[16] = '\0';
    fio::write(fio::iscreen, "(' Checksum of the data: 0x',A)", {hex});
    fio::write(fio::iscreen, "(' Generated in',F7.2,' s')", {seconds});
    return 0;
}

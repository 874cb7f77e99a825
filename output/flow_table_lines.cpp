/*
 * Gathers the step from run, the time from the caller's PrintContext and the caller's own
 * arguments into one record. Values go out in list order, so the format alone decides the column
 * they land in.
 */
#include "output/flow_table_lines.h"

#include <vector>

#include "model/print_controls.h"
#include "model/run.h"
#include "platform/fio.h"

namespace vk {

namespace {

// The fixed layouts keep the value columns of the line-table format in place.
constexpr std::string_view kMassAdvWide = "(I5,1P,2X,G9.3,3I4,2X,A7,2X,G10.3,14X,G10.3)";
// A skipped column is 10X here; in the wide forms it is 14X, the 12 places of a column plus the 2X
// before the next value.
constexpr std::string_view kMassAdvNarrow = "(I4,1P,1X,G8.2,I4,I3,I4,1X,A5,G10.2,10X,G10.2)";
constexpr std::string_view kTotalCondWide = "(I5,1P,2X,G9.3,3I4,2X,A7,14X,G10.3,14X,G10.3)";
constexpr std::string_view kTotalCondNarrow = "(I4,1P,1X,G8.2,I4,I3,I4,1X,A5,10X,G10.2,10X,G10.2)";

}  // namespace

void write_flow_line(int unit, const PrintContext& pc, int i, int j, int k, std::string_view type,
                     FlowLayout layout, std::initializer_list<double> values)
{
    // pdata picks line_fmt by this same test, so lines of both kinds agree in width.
    const bool wide = wide_line_tables();
    std::string_view fmt = pc.line_fmt;
    if (layout == FlowLayout::mass_adv) {
        fmt = wide ? kMassAdvWide : kMassAdvNarrow;
    } else if (layout == FlowLayout::total_cond) {
        fmt = wide ? kTotalCondWide : kTotalCondNarrow;
    }
    std::vector<fio::Out> items{run.istep, pc.time_out, i, j, k, type};
    for (double v : values) {
        items.emplace_back(v);
    }
    fio::write(unit, fmt, items);
}

}  // namespace vk

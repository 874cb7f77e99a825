// One line of the source and boundary-flow tables ("Out_source",
// "Out_bcflow"): step, output time, cell indices, a type name and up to five
// flow values in the line-table format of the printout, or in one of the two
// fixed layouts that leave value columns blank.
#pragma once

#include <initializer_list>
#include <string_view>

#include "output/pdata_sections.h"

namespace vk {

enum class FlowLayout {
    all,          // the line-table format: as many value columns as values
    mass_adv,     // mass and advective heat: columns 1 and 3
    total_cond,   // total and conductive heat: columns 2 and 4
};

void write_flow_line(int unit, const PrintContext& pc, int i, int j, int k, std::string_view type,
                     FlowLayout layout, std::initializer_list<double> values);

}  // namespace vk

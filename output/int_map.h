// An integer per cell of one x-z slice written as a map: a line of column
// numbers, a blank line, then one line per row, top row first, as many
// values to a line as the layout of a printout width holds (the phase table,
// the cell-code and rock-type echoes).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "model/mesh.h"
#include "platform/fio.h"

namespace vk {

struct IntMapFormats {
    std::string_view columns, row;
};

// By layout 0, 1, 2 (80, 132, 159 columns).
inline constexpr std::array<IntMapFormats, 3> int_map_formats = {{
    {"(/'Column (I)->',i3,13I5/(12X,13I5))", "('Row',i3,' -> ',14I5/(12X,13I5))"},
    {"(/'Column (I)->',i3,23I5/(12X,23I5))", "('Row',i3,' -> ',24I5/(12X,23I5))"},
    {"(/'Column (I)->',i3,28I5/(12X,28I5))", "('Row',i3,' -> ',29I5/(12X,28I5))"},
}};

// value_of(i, k) gives the integer of column i, row k.
template <class F>
void write_int_map(int unit, int layout, F&& value_of)
{
    const IntMapFormats& f = int_map_formats[static_cast<std::size_t>(layout)];
    std::vector<int> v(static_cast<std::size_t>(mesh.nx));
    for (int i = 1; i <= mesh.nx; ++i) {
        v[static_cast<std::size_t>(i - 1)] = i;
    }
    fio::write(unit, f.columns, {fio::Out(v)});
    fio::write(unit, "(A)", {" "});
    for (int k = mesh.nz; k >= 1; --k) {
        for (int i = 1; i <= mesh.nx; ++i) {
            v[static_cast<std::size_t>(i - 1)] = value_of(i, k);
        }
        fio::write(unit, f.row, {k, fio::Out(v)});
    }
}

}  // namespace vk

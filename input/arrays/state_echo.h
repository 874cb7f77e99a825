// The echo records that the initial-state, boundary-flux and rock-property
// routines share in "Out_Probdefine": an array heading with its unit label,
// an indented note, and a per-cell array printed slice by slice.
#pragma once

#include <string_view>

#include "model/file_units.h"
#include "model/units.h"
#include "model/bc.h"
#include "output/print_array_slices.h"
#include "platform/fio.h"

namespace vk {

// Print codes of the array printer: (F12.2), (F12.4), (1P,G12.4).
constexpr int print_f2 = 12;
constexpr int print_f4 = 14;
constexpr int print_g4 = 24;

// An empty line, then "--- title ---  " and the 13-character unit label.
inline void echo_heading(std::string_view title, std::string_view label)
{
    fio::write(unit_echo, "(/'--- ',A,' ---  ',A)", {title, label});
}

// Ten blanks and the note.
inline void echo_note(std::string_view text) { fio::write(unit_echo, "(TR10,A)", {text}); }

// The cell array in the output units of kind `kodd`, inactive cells blank.
inline void echo_cells(const Array1<double>& values, int kodd, int fmtcode)
{
    print_array_slices(2, values, bc.ibc, unit_echo, units.unitfac(kodd), fmtcode, 0);
}

}  // namespace vk

// Matcher of the units texts of format VER3: the text is upper-cased and
// compared with the upper-case spellings of each kind.
#pragma once

#include "input/definition/getunits.h"

namespace vk {

void getunits_ver3(UnitsWork& w);

}  // namespace vk

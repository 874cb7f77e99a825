// Matcher of the units texts of formats 2FOR and VER2: the text is compared as
// written, letter case significant, with the older spellings of each kind.
#pragma once

#include "input/definition/getunits.h"

namespace vk {

void getunits_old(UnitsWork& w);

}  // namespace vk

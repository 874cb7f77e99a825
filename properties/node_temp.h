// Temperature of every cell that takes part in the model.
#pragma once

#include "platform/array.h"

namespace vk {

// t(n) for every cell n of mesh.nodelist: the saturation temperature at p(n)
// for a two-phase cell, else the table temperature at p(n), h(n). A failed
// lookup is reported for the cell (its flags are those of the lookup) and
// leaves t(n) as it was.
void node_temp(const Array1<double>& p, const Array1<double>& h, Array1<double>& t);

}  // namespace vk

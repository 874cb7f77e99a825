// Slice successive over-relaxation: the Newton system of the current iteration
// solved slice by slice, each slice by band elimination.
#pragma once

namespace vk {

// Solves for delp and delh (formeq fills each slice's band); a single slice is
// solved directly. Failures set their error flag and leave zero corrections.
void ssor();

}  // namespace vk

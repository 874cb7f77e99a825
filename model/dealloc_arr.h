// Release of every data module at the end of the run.
#pragma once

namespace vk {

// Releases the modules in groups #1 (mesh), #2 (bc), #3 (fdeq), #4 (ic),
// #5 (parameters), #6 (source), #7 (variables), each entered only when the
// module's first array is allocated; then #8.1 (solver) or #8.2 (GMRES
// storage, sparse pattern, ILU factors) by the solver option; then the arrays
// of the dynamic permeability function. The first failed release writes the
// group's message on the terminal, sets error flag 200 and ends the release.
void dealloc_arr();

}  // namespace vk

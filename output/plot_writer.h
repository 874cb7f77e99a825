// The plot writer of the run's plot type.
#pragma once

namespace vk {

// 1 plotexpl, 2 and 3 plotgnu, 4 and 5 plotidl, 6 plotxyz, 8 and 9 plotk7;
// 7 (and any other type) writes no plot file. The plot data a type does not
// write (the vector data of K7, both of a type without a writer) keep their
// schedule all the same.
void plot_writer();

}  // namespace vk

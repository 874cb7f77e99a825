// Sources and sinks of the current simulation period: the well of each
// column, its share in each open cell, point sources, basal heat and
// precipitation inflow, and the per-cell totals of the Newton equations. A
// positive mass rate flows into the cell. Allocated when the first period is
// read.
#pragma once

#include "platform/array.h"

namespace vk {

struct Source {
    Array1<double> qmsrc;    // (nxyz) total mass source (g/s)
    Array1<double> qhsrc;    // (nxyz) total heat source (erg/s)
    Array1<double> wellh;    // (nxy) injection enthalpy of the column's well (erg/g)
    Array1<double> qhbasal;  // (nxyz) basal heat inflow of the bottom cell (erg/s)
    Array1<double> hnode;    // (nxyz) injection enthalpy of the point source (erg/g)
    Array1<double> qhnode;   // (nxyz) heat rate of the point source (erg/s)
    Array1<double> qhwell;   // (nxyz) heat rate of the well share (erg/s)
    Array1<double> qmnode;   // (nxyz) mass rate of the point source (g/s)
    Array1<double> qmwell;   // (nxyz) mass rate of the well share (g/s)
    Array1<double> wellq;    // (nxy) mass rate of the column's well (g/s)
    Array1<double> qvprec;   // (nxy) precipitation volume rate onto the column (cm^3/s)
    Array1<int> isrc;        // (nxyz) 1 open well cell or point-source cell, else 0
};

extern Source source;

void alloc_source(int& status);

}  // namespace vk

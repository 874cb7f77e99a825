/*
 * Refreshes the Peclet and Nusselt numbers, then prints whichever of selections 27 and 28 equals
 * 1, the Peclet array under a mask built here.
 */
#include "model/bc.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/variables.h"
#include "output/nusselt_peclet.h"
#include "output/cell_sections.h"
#include "output/print_array_slices.h"

namespace vk {

void print_dimensionless_section(PrintContext& pc)
{
    const int u = unit_dimensionless;
    nusselt_peclet();

    // The Peclet number is defined in liquid and supercritical cells only.
    pc.mask.fill(-1);
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int m = 1; m <= mesh.nxz; ++m) {
            // The mask is indexed by slice, ind by one running number: with nxz = 20, m = 3 in
            // slice 2 is 23.
            const int ind = variables.ind(m + mesh.nxz * (j - 1));
            if (bc.ibc(m, j) != -1 && ind != 2 && ind != 3 && ind != 5) {
                pc.mask(m, j) = 1;
            }
        }
    }

    begin_section(u, pc);
    if (prt.prtsel(27) == 1) {
        write_title(u, "Cell Thermal Peclet Number", "(-)");
        print_array_slices(2, variables.peclet, pc.mask, u, 1.0, 24, 0);
    }
    if (prt.prtsel(28) == 1) {
        write_title(u, "Cell Nusselt Number", "(-)");
        print_cells(u, variables.nusselt, 1.0, 24);
    }
}

}  // namespace vk

#include "output/restart_dump.h"

#include <string_view>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kRowFormat = "(10(1P,E22.15))";

// One block: its title, the keyword lines of an array given cell by cell from
// the top layer down, and the values of every cell, slice by slice, each row
// of nx values (top row first) starting a new line.
void write_block(std::string_view title, const Array1<double>& values, double divisor)
{
    fio::write(unit_restart, "(A)", {title});
    fio::write(unit_restart, "('FREE'/'TOP')");
    Array1<double> row(mesh.nx);
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int k = mesh.nz; k >= 1; --k) {
            for (int i = 1; i <= mesh.nx; ++i) {
                row(i) = values(cell_of(i, j, k)) / divisor;
            }
            fio::write(unit_restart, kRowFormat, {row});
        }
    }
}

}  // namespace

void restart_dump()
{
    if (ctl.itunit == 2) {
        fio::write(unit_restart, "(1P,E12.6,A)", {seconds_to_years(run.simtime), " (yr)"});
    } else {
        fio::write(unit_restart, "(1P,E12.6,A)", {run.simtime, " (s)"});
    }
    // Only a compressible medium changes its porosity; the first cell decides.
    if (parameters.beta(1) > 0.0) {
        write_block("Porosity (-)", parameters.phi, 1.0);
    }
    write_block("Pressure " + units.unitlab(11), variables.p, units.unitfac(11));
    write_block("Enthalpy (erg/g)", variables.h, 1.0);
    write_block("Temperature (Deg.C)", variables.t, 1.0);
}

}  // namespace vk

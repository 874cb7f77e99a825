/*
 * Writes the time-series rows of one output time, either for every cell or for the listed
 * locations. state_items empties and refills one item vector with the leading columns;
 * print_timeseries_section then appends the location-only items and passes the vector with a
 * format to fio. Items and format descriptors pair up by position, so a new column must be added
 * to both at the same place.
 */
#include <string_view>
#include <vector>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/perm_qrm_arrays.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/pdata_sections.h"
#include "platform/fio.h"

namespace vk {

namespace {

// Line forms: 80 columns or wide, each for two- and three-dimensional grids.
constexpr std::string_view kNarrow2d =
    "(I5,1P,E11.4,3I3,2(2X,1P,G11.4),0P,F10.2,0P,F13.6,3(4X,1P,E11.4),I8)";
constexpr std::string_view kNarrow3d =
    "(I5,1P,E11.4,3I3,2(2X,1P,G11.4),0P,F10.2,0P,F13.6,4(4X,1P,E11.4),I8)";
// The wide forms have 2F13.6 in place of F13.6, the second field taking the mass fraction that
// state_items appends.
constexpr std::string_view kWide2d = "(I5,1P,E11.4,3I3,2(2X,1P,G11.4),0P,F10.2,2F13.6,3(4X,1P,E11.4),I8)";
constexpr std::string_view kWide3d = "(I5,1P,E11.4,3I3,2(2X,1P,G11.4),0P,F10.2,2F13.6,4(4X,1P,E11.4),I8)";

// The items of cell (i, j, k) up to the saturation (and, wide, the mass
// fraction of water).
void state_items(std::vector<fio::Out>& it, const PrintContext& pc, int i, int j, int k, bool wide)
{
    const int n = cell_of(i, j, k);
    const Variables& v = variables;
    it.clear();
    it.insert(it.end(), {run.istep, pc.time_out, i, j, k, v.p(n) / units.unitfac(11), v.h(n) / units.unitfac(10),
                         v.t(n) / units.unitfac(15), v.satw(n)});
    if (wide) {
        it.emplace_back(pc.massfrac(n));
    }
}

}  // namespace

void print_timeseries_section(PrintContext& pc)
{
    const int u = unit_timeseries;
    const bool wide = print_layout(prt.iprtwidth) != 0;
    const bool three_d = !ctl.cylind && mesh.ny != 1;
    const std::string_view fmt = wide ? (three_d ? kWide3d : kWide2d) : (three_d ? kNarrow3d : kNarrow2d);
    std::vector<fio::Out> it;
    // Must precede the rows, since wide calls of state_items read pc.massfrac.
    if (wide) {
        mass_fractions(pc);
    }

    if (prt.ntsloc == -1) {
        // Every cell, without the pressure change and the permeabilities.
        const std::string_view all = wide ? kWide3d : kNarrow3d;
        // i runs fastest, then k from layer 1 up, then j.
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int k = 1; k <= mesh.nz; ++k) {
                for (int i = 1; i <= mesh.nx; ++i) {
                    state_items(it, pc, i, j, k, wide);
                    fio::write(u, all, it);
                }
            }
        }
        return;
    }
    // A count of 0 writes no row.
    for (int l = 1; l <= prt.ntsloc; ++l) {
        const int i = prt.tsloc(l, 1), j = prt.tsloc(l, 2), k = prt.tsloc(l, 3);
        const int n = cell_of(i, j, k);
        const Parameters& pr = parameters;
        state_items(it, pc, i, j, k, wide);
        it.emplace_back((variables.p(n) - ic.p_init(n)) / units.unitfac(11));
        it.emplace_back(pr.xperm(n) / units.unitfac(2));
        // The 2D forms have three E11.4 fields after the saturation, for pressure change, x and z
        // permeability; the 3D forms have a fourth for y, so this test must agree with the choice
        // of fmt.
        if (three_d) {
            it.emplace_back(pr.yperm(n) / units.unitfac(3));
        }
        it.emplace_back(pr.zperm(n) / units.unitfac(4));
        if (run.qrm_on) {
            it.emplace_back(perm_qrm_arrays.qrm_control(n));
        }
        fio::write(u, fmt, it);
    }
}

}  // namespace vk

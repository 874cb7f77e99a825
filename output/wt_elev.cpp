#include "output/wt_elev.h"

#include <cmath>
#include <string_view>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kAllocFailed = "ARRAY ALLOCATION FAILED: wt_elev";
constexpr int kFlagAlloc = 175;

// The elevation stored in column c (the one non-zero entry of its cells), 0 when none.
double column_elevation(int i, int j)
{
    for (int k = 1; k <= mesh.nz; ++k) {
        const double e = variables.wtable(cell_of(i, j, k));
        if (e != 0.0) {
            return e;
        }
    }
    return 0.0;
}

// Hydrostatic level above the node of cell n in layer k. A cell without
// liquid water has no water table (the level would be infinite).
void hydrostatic_level(int n, int k)
{
    const Variables& v = variables;
    if (v.denw(n) > 0.0) {
        variables.wtable(n) = v.z(k) + (v.p(n) - ctl.patm) / (v.denw(n) * ctl.grav);
    }
}

// Water table of column (i, j) into wtable; the column's entries are 0 on entry.
void column_water_table(int i, int j)
{
    const Variables& v = variables;
    const int ktop = v.ktop(i + mesh.nx * (j - 1));
    // An inactive single cell has ktop 0 too: no water table there.
    if (ktop <= 0) {
        return;
    }
    if (mesh.nz == 1) {
        hydrostatic_level(cell_of(i, j, 1), 1);
        return;
    }
    for (int k = ktop; k >= 1; --k) {
        const int n = cell_of(i, j, k);
        const double dp = v.p(n) - ctl.patm;
        if (dp < 0.0) {
            continue;
        }
        if (k == ktop) {
            hydrostatic_level(n, k);
        } else {
            const double dp_above = v.p(cell_of(i, j, k + 1)) - ctl.patm;
            variables.wtable(n) = (v.z(k + 1) * dp - v.z(k) * dp_above) / (dp - dp_above);
        }
        return;
    }
}

}  // namespace

void wt_elev()
{
    const int ncol = mesh.nxy;
    Array1<double> old_elev, new_elev, change;
    if (old_elev.allocate(ncol) != 0 || new_elev.allocate(ncol) != 0 || change.allocate(ncol) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }

    for (int j = 1; j <= mesh.ny; ++j) {
        for (int i = 1; i <= mesh.nx; ++i) {
            old_elev(i + mesh.nx * (j - 1)) = column_elevation(i, j);
        }
    }
    variables.wtable.fill(0.0);
    double sum = 0.0;
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int i = 1; i <= mesh.nx; ++i) {
            const int c = i + mesh.nx * (j - 1);
            column_water_table(i, j);
            new_elev(c) = column_elevation(i, j);
            change(c) = new_elev(c) - old_elev(c);
            sum += change(c) * change(c);
        }
    }
    run.wtchg_l2 = std::sqrt(sum);
}

}  // namespace vk

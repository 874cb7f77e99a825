/*
 * Turns pressure and enthalpy into temperature for the listed cells, by the saturation line for
 * two-phase cells and by the property tables for the others. The choice rests on variables.ind,
 * which must already belong to the p and h passed in.
 */
#include "properties/node_temp.h"

#include "model/file_units.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "properties/cell_tblookup.h"
#include "properties/phsbndy.h"

namespace vk {

namespace {

// The terminal and the log are told in words that differ by "error".
constexpr char kRangeTerm[] = "('***** ERROR: Pressure-Enthalpy out of table range for cell no. ',I6,' *****')";
constexpr char kRangeLog[] = "('***** ERROR: Pressure-Enthalpy out of table range error for cell no. ',I6,' *****')";

}  // namespace

void node_temp(const Array1<double>& p, const Array1<double>& h, Array1<double>& t)
{
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        if (variables.ind(n) == 2) {
            double hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, tsat, dtsat, d2tsat;
            // Only tsat is kept. The call raises a pressure below the table minimum to that
            // minimum first.
            phsbndy3(p(n), hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, tsat, dtsat, d2tsat);
            t(n) = tsat;
            continue;
        }
        double rho = 0, drho_dh = 0, drho_dp = 0, dt_dh = 0, dt_dp = 0, vis = 0;
        // Starts from the present temperature, so that a lookup that sets none writes the old
        // value back.
        double tn = t(n);
        bool ierr = false;
        cell_tblookup(n, true, p(n), h(n), rho, drho_dh, drho_dp, tn, dt_dh, dt_dp, vis, ierr);
        t(n) = tn;
        if (ierr) {
            fio::write(iscreen, kRangeTerm, {n});
            // The log may be closed, whereas the terminal message goes out regardless.
            if (fio::is_open(unit_log)) {
                fio::write(unit_log, kRangeLog, {n});
            }
        }
    }
}

}  // namespace vk

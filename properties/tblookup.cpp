#include "properties/tblookup.h"

#include <string>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "properties/bndyt0.h"
#include "properties/critical.h"
#include "properties/phsbndy.h"
#include "properties/table_limits.h"
#include "properties/tbl.h"
#include "properties/tblblend.h"

namespace vk {

namespace {

const std::string kLowP = "(" + std::string(tablim::low_p) + ")";
const std::string kHighP = "(" + std::string(tablim::high_p) + ")";
const std::string kHighH = "(" + std::string(tablim::high_h) + ")";
constexpr char kLowPWarn[] =
    "(' ***** Pressure too low for limits of the table, for P= ',1P,G14.7,' (dyne/cm^2);'/10X,"
    "'Low limit will be used; occurrence ',I8,' *****')";
constexpr char kLowH[] =
    "(' *****ERROR: Enthalpy too low for limits of the table, for H= ',1P,G14.7,'(erg/g)'/10X,"
    "' and P= ',1P,G14.7,'(dyne/cm^2) *****')";

}  // namespace

void tblookup(double p, double h, double& rho, double& drho_dh, double& drho_dp, double& t, double& dt_dh,
              double& dt_dp, double& vis, double& dvis_dh, double& dvis_dp, bool& ierr)
{
    ierr = false;

    // Limits; each test fails for a NaN.
    double pu = p;
    if (!(p >= tablim::pmin)) {
        if (ctl.unconfined && p < tablim::pmin) {
            run.nreason(20) += 1;
            if (run.nreason(20) % 1000 == 1) {
                msg_both(kLowPWarn, {p, run.nreason(20)});
            }
            pu = tablim::pmin;
        } else {
            msg_both(kLowP, {p});
            run.errflag(135) = true;
            ierr = true;
            return;
        }
    } else if (!(p <= tablim::pmax)) {
        msg_both(kHighP, {p});
        run.errflag(123) = true;
        ierr = true;
        return;
    }
    if (!(h <= tablim::hmax)) {
        msg_both(kHighH, {h});
        run.errflag(124) = true;
        ierr = true;
        return;
    }
    if (!(h >= tablim::hmin(p))) {
        msg_both(kLowH, {h, p});
        run.errflag(132) = true;
        ierr = true;
        return;
    }

    const int table = (pu >= tablim::ptable4) ? 4 : (h < tablim::htable2) ? 1 : (h < tablim::htable3) ? 2 : 3;
    if (table == 4) {
        // Below the 0 °C line lies ice, which the system does not model (the
        // cubic through the 0 °C state would be extrapolated there). The
        // equation of state's own 0 °C enthalpy may lie a round-off below.
        double h0 = 0.0, rho0 = 0.0, t0 = 0.0, vis0 = 0.0;
        bndyt0(pu, h0, rho0, t0, vis0);
        if (h < h0 * (1.0 - 1e-9)) {
            msg_both(kLowH, {h, p});
            run.errflag(132) = true;
            ierr = true;
            return;
        }
    }
    TblState r;
    tbl(table, h, pu, r);

    if (!(r[0] > 0.0)) {
        // Walk out on the same pressure to the nearest cell with a patch: down
        // toward the liquid from table 1 and from table 2 at or below the
        // critical enthalpy, up otherwise. The first enthalpy cell of table 1
        // and the last of tables 3 and 4 carry a patch in every pressure row.
        const bool up = table >= 3 || (table == 2 && h > hcritical);
        BndyState b;  // the table state found, with its enthalpy
        TblState s;
        double hp = -r[0];
        for (;;) {
            int n = table;
            if (table == 2) {
                n = up ? (hp < tablim::htable3 ? 2 : 3) : (hp < tablim::htable2 ? 1 : 2);
            }
            tbl(n, hp, pu, s);
            if (s[0] > 0.0) {
                break;
            }
            hp = -s[0];
        }
        b[0] = hp;
        for (int k = 0; k < 9; ++k) {
            b[k + 1] = s[k];
        }

        // The state on the boundary of the usable cells at the same pressure.
        BndyState a = {};
        if (table == 4) {
            bndyt0(pu, a[0], a[1], a[4], a[7]);
        } else {
            phsbndy2_side(pu, up, a);
        }
        tblblend(a, b, h, r);
    }

    rho = r[0];
    drho_dh = r[1];
    drho_dp = r[2];
    t = r[3];
    dt_dh = r[4];
    dt_dp = r[5];
    vis = r[6];
    dvis_dh = r[7];
    dvis_dp = r[8];
}

}  // namespace vk

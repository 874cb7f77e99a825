#include "output/fluid_heat_balance.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "equations/cell_net_flux.h"
#include "equations/cell_rows.h"
#include "equations/mass_in_place.h"
#include "model/bc.h"
#include "model/cell_volume.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"
#include "output/print_due.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr int kBalance = 14;  // output number of the balance tables

// What crossed the boundary in one step, by kind (g, erg; each a
// non-negative amount, inflow and outflow apart).
struct StepFlows {
    double pres_fin = 0.0, pres_fout = 0.0, pres_hin = 0.0, pres_hout = 0.0;  // codes 11 and 10
    double seep_fin = 0.0, seep_fout = 0.0, seep_hin = 0.0, seep_hout = 0.0;  // seepage faces
    double prec_fin = 0.0, prec_fout = 0.0, prec_hin = 0.0, prec_hout = 0.0;  // precipitation
    double basal = 0.0;                                                       // basal conduction
    double src_fin = 0.0, src_fout = 0.0, src_hin = 0.0, src_hout = 0.0;      // wells, point sources
};

// An amount into the inflow or the outflow by its sign.
void split(double amount, double& in, double& out)
{
    if (amount > 0.0) {
        in += amount;
    } else {
        out -= amount;
    }
}

// The flows of every boundary cell and source over the step, each as the
// rows of the step's last iteration took it.
StepFlows step_flows()
{
    const Mesh& g = mesh;
    const Source& s = source;
    const double dt = run.delt;
    StepFlows f;
    for (int n = 1; n <= g.nxyz; ++n) {
        const int code = cell_code(n);
        if (code == -1) {
            continue;
        }
        int i, j, k;
        n_to_ijk(n, i, j, k, g.nx, g.nz);
        const RowRule rule = row_rule(n);
        if (rule == RowRule::constant_value) {
            // What flows into the constant cell from the region enters the region's boundary.
            double fm = 0.0, fe = 0.0;
            cell_net_flux(fm, fe, i, j, k);
            split(-fm * dt, f.pres_fin, f.pres_fout);
            split(-fe * dt, f.pres_hin, f.pres_hout);
        } else if (rule == RowRule::specified_pressure) {
            // The supply less the cell's own sources, which count under their kind.
            const double sb = boundary_supply(n, i, j, k, RowRule::specified_pressure) - s.qmsrc(n);
            split(sb * dt, f.pres_fin, f.pres_fout);
            split(supply_heat(n, RowRule::specified_pressure, sb) * dt, f.pres_hin, f.pres_hout);
        } else if (rule == RowRule::seeping) {
            // A seepage face discharges, but its held cell may also take water
            // in during a step (it stops seeping only after the step): either
            // way at the cell's enthalpy, as its energy row takes it.
            const double sb = boundary_supply(n, i, j, k, RowRule::seeping);
            split(sb * dt, f.seep_fin, f.seep_fout);
            split(supply_heat(n, RowRule::seeping, sb) * dt, f.seep_hin, f.seep_hout);
        } else {
            // Basal heat wherever the cell's energy balance takes its sources,
            // also in a bottom cell that is the top cell of a rained-on column.
            f.basal += s.qhbasal(n) * dt;
        }
        if (s.isrc(n) == 1) {
            split(s.qmnode(n) * dt, f.src_fin, f.src_fout);
            split(s.qmwell(n) * dt, f.src_fin, f.src_fout);
            split(s.qhnode(n) * dt, f.src_hin, f.src_hout);
            split(s.qhwell(n) * dt, f.src_hin, f.src_hout);
        }
    }
    // Precipitation as the top cells' rows take it: the cells' sources also
    // hold the shares of a well open in them, counted above.
    for (int c = 1; c <= g.nxy; ++c) {
        double mass = 0.0, heat = 0.0;
        if (rain_taken(c, mass, heat)) {
            split(mass * dt, f.prec_fin, f.prec_fout);
            split(heat * dt, f.prec_hin, f.prec_hout);
        }
    }
    return f;
}

// 100 r / d, 0 when the denominator is 0.
double percent(double r, double d)
{
    return d != 0.0 ? 100.0 * r / d : 0.0;
}

// Report labels are filled with dots to their field.
std::string dotted(std::string_view label)
{
    return std::string(label) + std::string(130, '.');
}

struct Totals {
    double fi, fo, dm, rf, pf;  // fluid in, out, change, imbalance, percent
    double hi, ho, de, rh, ph;  // heat
};

struct Region {
    double mass, energy, vapour, liquid, supercrit;
};

// Inflow, outflow, change and imbalance of the step as rates and amounts.
void write_rates(const char* amount_unit, const char* rate_unit, double in, double out, double change,
                 double resid, double pct, bool heat)
{
    constexpr std::string_view kRates = "(/,4(1X,A52,1P,E14.6,2X,A,3X,E14.6,1X,A,/),1X,A52,28X,0P,F8.2)";
    const double dt = run.delt;
    const std::string l1 = dotted(heat ? "Heat inflow " : "Fluid inflow ");
    const std::string l2 = dotted(heat ? "Heat outflow " : "Fluid outflow ");
    const std::string l3 = dotted(heat ? "Change in heat in region " : "Change in fluid in region ");
    const std::string l4 = dotted("Residual imbalance ");
    const std::string l5 = dotted("Percent imbalance ");
    fio::write(unit_balance, kRates,
               {l1, in / dt, rate_unit, in, amount_unit, l2, out / dt, rate_unit, out, amount_unit, l3, change / dt,
                rate_unit, change, amount_unit, l4, resid / dt, rate_unit, resid, amount_unit, l5, pct});
}

void write_report(const StepFlows& f, const Totals& t, const Region& r)
{
    const Run& u = run;
    const int b = unit_balance;
    constexpr std::string_view kAmounts4 = "(/,6(1X,A52,1P,E14.6,1X,A,/))";
    constexpr std::string_view kAmounts5 = "(/,1X,A,/,6(1X,A52,1P,E14.6,1X,A,/))";
    constexpr std::string_view kHeatHead = "specified h (or T) or associated with";
    const std::string head_step = "Step total " + std::string(kHeatHead);
    const std::string head_cum = "Cumulative " + std::string(kHeatHead);
    const std::string pcell = dotted("   specified p cell heat net inflow ");

    fio::write(b, "(/20X,A,I5,A)", {"*** Output at End of Time Step No. ", u.istep, " ***"});
    const bool years = ctl.itunit == 2;
    fio::write(b, "(/5X,A52,1P,G12.3,1X,A)",
               {dotted("Time "), years ? seconds_to_years(u.simtime) : u.simtime, years ? "(yr)" : "(s)"});
    fio::write(b, "(/30X,'*** Global Flow Balance Summary ***',/,15X,'Current Time Step',25X,'Rates',18X,"
                  "'Amounts')");
    write_rates("(g)", "(g/s)", t.fi, t.fo, t.dm, t.rf, t.pf, false);
    write_rates("(erg)", "(erg/s)", t.hi, t.ho, t.de, t.rh, t.ph, true);
    fio::write(b, "(/55X,A)", {"Amounts"});
    fio::write(b, kAmounts4,
               {dotted("Step total specified p cell fluid net inflow "), f.pres_fin - f.pres_fout, "(g)",
                dotted("Step total precipitation flux b.c. fluid net inflow "), f.prec_fin - f.prec_fout, "(g)",
                dotted("Step total seepage b.c. fluid net inflow "), f.seep_fin - f.seep_fout, "(g)",
                dotted("Step total source fluid net inflow "), f.src_fin - f.src_fout, "(g)"});
    fio::write(b, kAmounts5,
               {head_step, pcell, f.pres_hin - f.pres_hout, "(erg)",
                dotted("Step total precipitation flux b.c. heat net inflow "), f.prec_hin - f.prec_hout, "(erg)",
                dotted("Step total seepage b.c. heat net inflow "), f.seep_hin - f.seep_hout, "(erg)",
                dotted("Step total heat flux b.c. heat net inflow "), f.basal, "(erg)",
                dotted("Step total source heat net inflow "), f.src_hin - f.src_hout, "(erg)"});

    const Array1<double>& c = u.balcum;
    fio::write(b, "(/15X,A,/,55X,A)", {"Cumulative Summary", "Amounts"});
    const double dmass = r.mass - u.mass_init_tot;
    const double denergy = r.energy - u.energy_init_tot;
    fio::write(b, "(/,8(1X,A52,1P,E14.6,1X,A,/),1X,A52,0P,F12.2)",
               {dotted("Fluid inflow "), c(1), "(g)", dotted("Fluid outflow "), c(2), "(g)",
                dotted("Change in fluid in region "), dmass, "(g)",
                dotted("Fluid (liquid + vapor + super-critical) in region "), r.mass, "(g)",
                dotted("   Liquid in region "), r.liquid, "(g)", dotted("   Vapor in region "), r.vapour, "(g)",
                dotted("   Super-critical fluid in region "), r.supercrit, "(g)", dotted("Residual imbalance "),
                c(5), "(g)", dotted("Percent imbalance "),
                percent(c(5), std::max({std::abs(dmass), c(1), c(2)}))});
    fio::write(b, "(/,5(1X,A52,1P,E14.6,1X,A,/),1X,A52,0P,F12.2)",
               {dotted("Heat inflow "), c(3), "(erg)", dotted("Heat outflow "), c(4), "(erg)",
                dotted("Change in heat in region "), denergy, "(erg)", dotted("Heat in region "), r.energy, "(erg)",
                dotted("Residual imbalance "), c(6), "(erg)", dotted("Percent imbalance "),
                percent(c(6), std::max({std::abs(denergy), c(3), c(4)}))});
    fio::write(b, kAmounts4,
               {dotted("Cumulative specified p cell fluid net inflow "), c(7), "(g)",
                dotted("Cumulative precipitation flux b.c. fluid net inflow "), u.preccum(1), "(g)",
                dotted("Cumulative seepage b.c. fluid net inflow "), c(8), "(g)",
                dotted("Cumulative source fluid net inflow "), c(9) - c(10), "(g)"});
    fio::write(b, kAmounts5,
               {head_cum, pcell, c(11), "(erg)", dotted("Cumulative precipitation flux b.c. heat net inflow "),
                u.preccum(2), "(erg)", dotted("Cumulative seepage b.c. heat net inflow "), c(12), "(erg)",
                dotted("Cumulative heat flux b.c. heat net inflow "), c(13), "(erg)",
                dotted("Cumulative source fluid heat net inflow "), c(14) - c(15), "(erg)"});
}

}  // namespace

void fluid_heat_balance()
{
    const StepFlows f = step_flows();
    Run& u = run;
    Array1<double>& c = u.balcum;
    c(7) += f.pres_fin - f.pres_fout;
    c(11) += f.pres_hin - f.pres_hout;
    // Net seepage: negative while the faces discharge, positive when their
    // held cells took in more than they gave.
    c(8) += f.seep_fin - f.seep_fout;
    c(12) += f.seep_hin - f.seep_hout;
    u.preccum(1) += f.prec_fin - f.prec_fout;
    u.preccum(2) += f.prec_hin - f.prec_hout;
    c(13) += f.basal;
    c(9) += f.src_fin;
    c(10) += f.src_fout;
    c(14) += f.src_hin;
    c(15) += f.src_hout;

    // What the region holds, and its change over the step.
    Region r{};
    double dmass = 0.0, denergy = 0.0;
    const Variables& v = variables;
    for_each_storage_cell([&](int n, double) {
        r.mass += v.mass(n);
        r.energy += v.energy(n);
        dmass += v.mass(n) - v.mass_n(n);
        denergy += v.energy(n) - v.energy_n(n);
    });
    mass_in_place(r.vapour, r.liquid, r.supercrit);

    Totals t{};
    t.fi = f.pres_fin + f.seep_fin + f.prec_fin + f.src_fin;
    t.fo = f.pres_fout + f.seep_fout + f.prec_fout + f.src_fout;
    t.hi = f.pres_hin + f.seep_hin + f.prec_hin + f.basal + f.src_hin;
    t.ho = f.pres_hout + f.seep_hout + f.prec_hout + f.src_hout;
    c(1) += t.fi;
    c(2) += t.fo;
    c(3) += t.hi;
    c(4) += t.ho;
    t.dm = dmass;
    t.de = denergy;
    t.rf = dmass - t.fi + t.fo;
    t.rh = denergy - t.hi + t.ho;
    t.pf = percent(t.rf, std::max({std::abs(dmass), t.fi, t.fo}));
    t.ph = percent(t.rh, std::max({std::abs(denergy), t.hi, t.ho}));
    c(5) = r.mass - c(1) + c(2) - u.mass_init_tot;
    c(6) = r.energy - c(3) + c(4) - u.energy_init_tot;

    if (prt.prtint(kBalance) == 0.0) {
        return;
    }
    bool due = false;
    print_due(prt.prtint(kBalance), u.simtime, u.istep, u.period_end, prt.prtnext(kBalance), due);
    if (due) {
        write_report(f, t, r);
    }
    u.tnext = earliest_output_time(u.period_end);
}

}  // namespace vk

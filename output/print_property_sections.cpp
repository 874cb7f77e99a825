// The property printouts: residuals, densities, viscosities, potentials and
// heads, porosity, permeabilities and the thermal properties of the medium.
#include <string_view>

#include "model/controls.h"
#include "model/fdeq.h"
#include "model/file_units.h"
#include "model/parameters.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/cell_sections.h"
#include "output/potentials_heads.h"
#include "output/wrnew.h"
#include "platform/fio.h"

namespace vk {
namespace {

// Print codes of the array printers: 14 is the fixed form F12.4, 24 the form 1P,G12.4, which turns
// to an exponent for very large or small values.
constexpr int kF12_4 = 14, kG12_4 = 24;

constexpr std::string_view kNoResiduals = "Residuals are not calculated for the initial values";
// Takes five items in this order: the residual, its I, J and K, and the tolerance.
constexpr std::string_view kResidualMax =
    "(5X,'Max magnitude residual ... ',1P,G12.5,' at I,J,K ',3I4,'  N-R criterion <',1P,G10.3)";
constexpr std::string_view kDensityUnit = "(g/cm^3)";
constexpr std::string_view kViscosityUnit = "(poise);(g/cm-s)";

// Matches code 1 exactly, so it suits selections that are plainly on or off; the two helpers below
// serve those that choose between two arrays.
bool sel(int n) { return prt.prtsel(n) == 1; }
// Code 1 asks for the first array, 2 for the second and 3 for both, so 3 has to pass both tests.
bool first_kind(int n) { return prt.prtsel(n) == 1 || prt.prtsel(n) == 3; }
bool second_kind(int n) { return prt.prtsel(n) == 2 || prt.prtsel(n) == 3; }

// One residual: at step 0 only a note, later its largest value with where it
// lies and the tolerance, then the array.
void print_residual(std::string_view title, std::string_view unit_text, double rmax, int i, int j, int k,
                    double tol, const Array1<double>& values)
{
    // The return comes before the title, so the initial printout holds neither a maximum nor an
    // array; with both residuals selected the note appears twice.
    if (run.istep == 0) {
        fio::write(unit_residual, "(10X,A)", {kNoResiduals});
        return;
    }
    write_title(unit_residual, title, unit_text);
    fio::write(unit_residual, kResidualMax, {rmax, i, j, k, tol});
    print_cells(unit_residual, values, 1.0, kG12_4);
}

// A rock property: in full when it was given cell by cell, else in the
// compact form of how it was given.
void print_rock(int unit, std::string_view title, const Array1<double>& values, int kodd, int fmtcode)
{
    // Code 1 means cell-by-cell input. Any other code goes on to wrnew together with the unit
    // factor, since that path does its own layout of the values.
    if (units.kod(kodd) == 1) {
        print_kind(unit, title, values, kodd, fmtcode);
        return;
    }
    write_title(unit, title, units.unitlab(kodd));
    wrnew(unit, values, units.kod(kodd), units.unitfac(kodd));
}

// Prints with factor 1, that is without conversion, so the unit text passed in must name the unit
// in which the array is stored.
void print_plain(int unit, std::string_view title, std::string_view unit_text, const Array1<double>& values,
                 int fmtcode)
{
    write_title(unit, title, unit_text);
    print_cells(unit, values, 1.0, fmtcode);
}

}  // namespace

void print_residual_section(PrintContext& pc)
{
    // The section is begun before the selections are tested, here and in the sections below, so it
    // does not depend on which arrays follow.
    begin_section(unit_residual, pc);
    const Run& r = run;
    if (sel(5)) {
        // The maximum and its I, J, K are read from the run state, not searched for here; they
        // must belong to the same residual array that is passed last.
        print_residual("Residual Mass Balance", "(g/s-cm^3)", r.resm_max, r.resm_i, r.resm_j, r.resm_k, ctl.tol_resm,
                       fdeq.resmass);
    }
    if (sel(6)) {
        print_residual("Residual Energy Balance", "(erg/s-cm^3)", r.rese_max, r.rese_i, r.rese_j, r.rese_k,
                       ctl.tol_rese, fdeq.resenergy);
    }
}

void print_density_section(PrintContext& pc)
{
    begin_section(unit_density, pc);
    if (sel(7)) {
        print_plain(unit_density, "Water Density Values", kDensityUnit, variables.denw, kF12_4);
    }
    if (sel(13)) {
        print_plain(unit_density, "Steam Density Values", kDensityUnit, variables.dens, kF12_4);
    }
}

void print_viscosity_section(PrintContext& pc)
{
    begin_section(unit_viscosity, pc);
    if (sel(8)) {
        print_plain(unit_viscosity, "Water Viscosity Values", kViscosityUnit, variables.visw, kG12_4);
    }
    if (sel(14)) {
        print_plain(unit_viscosity, "Steam Viscosity Values", kViscosityUnit, variables.viss, kG12_4);
    }
}

void print_potential_section(PrintContext& pc)
{
    // Has to come before the printing below, which reads the four arrays this call fills; they are
    // recomputed at each printout from the current pressure, density and saturation.
    potentials_heads();
    begin_section(unit_potential, pc);
    const Variables& v = variables;
    // Selection 12 covers water and 18 steam. A potential is density times gravity times height
    // plus pressure, so it takes the pressure unit, while a head is a length and takes the unit of
    // ZSPA.
    if (first_kind(12)) {
        print_kind(unit_potential, "Water Hydraulic Potential Values", v.potw, kind::PRES, kG12_4);
    }
    if (second_kind(12)) {
        print_kind(unit_potential, "Water Potentiometric Head Values", v.headw, kind::ZSPA, kG12_4);
    }
    if (first_kind(18)) {
        print_kind(unit_potential, "Steam Hydraulic Potential Values", v.pots, kind::PRES, kG12_4);
    }
    if (second_kind(18)) {
        print_kind(unit_potential, "Steam Potentiometric Head Values", v.heads, kind::ZSPA, kG12_4);
    }
}

void print_porosity_section(PrintContext& pc)
{
    begin_section(unit_porosity, pc);
    if (sel(19)) {
        // The kind passed here picks both the input code that decides the layout and the unit
        // label and factor, so it must match the array.
        print_rock(unit_porosity, "Media Porosity", parameters.phi, kind::PORO, kF12_4);
    }
}

void print_permeability_section(PrintContext& pc)
{
    begin_section(unit_permeability, pc);
    const Parameters& r = parameters;
    const int u = unit_permeability;
    // Any code from 1 up selects a permeability, unlike the exact match used by the other rock
    // properties.
    if (prt.prtsel(20) >= 1) {
        print_rock(u, "X - Permeability", r.xperm, kind::XPER, kG12_4);
    }
    if (prt.prtsel(21) >= 1) {
        print_rock(u, "Y - Permeability", r.yperm, kind::YPER, kG12_4);
    }
    if (prt.prtsel(22) >= 1) {
        print_rock(u, "Z - Permeability", r.zperm, kind::ZPER, kG12_4);
    }
    // Relative permeabilities have no selection of their own: one selected direction is enough to
    // print both, once. They are ratios, hence the empty unit text.
    if (prt.prtsel(20) >= 1 || prt.prtsel(21) >= 1 || prt.prtsel(22) >= 1) {
        print_plain(u, "Water Relative Permeability", {}, r.krw, kG12_4);
        print_plain(u, "Steam Relative Permeability", {}, r.krs, kG12_4);
    }
}

void print_thermal_section(PrintContext& pc)
{
    // The four properties share one output unit and follow each other in this fixed order, each
    // with its own selection from 23 to 26.
    begin_section(unit_pmthermprop, pc);
    const Parameters& r = parameters;
    const int u = unit_pmthermprop;
    if (sel(23)) {
        print_rock(u, "Porous Media Thermal Conductivity", r.thcond, kind::THER, kG12_4);
    }
    if (sel(24)) {
        print_rock(u, "Specific Heat of Rock", r.cprock, kind::SPEC, kG12_4);
    }
    if (sel(25)) {
        print_rock(u, "Rock Density", r.rhorock, kind::RDEN, kG12_4);
    }
    if (sel(26)) {
        print_rock(u, "Porous Matrix Compressibility", r.beta, kind::COMP, kG12_4);
    }
}

}  // namespace vk

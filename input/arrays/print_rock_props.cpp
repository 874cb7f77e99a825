/*
 * Brings temperature- and time-dependent rock properties up to date, then echoes them and, where
 * no file of initial conditions is named, stores the present pressure and porosity as the
 * reference state. The updates come first because both the echo and the reference copies read the
 * arrays they change. Input codes in `units` decide which arrays are printed and in which layout.
 * Porosity has its own routine, as it can have two versions to show; the other properties run
 * through one table.
 */
#include "input/arrays/print_rock_props.h"

#include <array>
#include <string>
#include <string_view>

#include "model/run.h"
#include "input/arrays/array_input.h"
#include "input/arrays/ic_pressporo.h"
#include "input/arrays/rock_type_echo.h"
#include "input/arrays/state_echo.h"
#include "model/controls.h"
#include "input/definition/gfiles.h"
#include "model/units.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "output/wrnew.h"
#include "properties/phreg.h"
#include "properties/node_temp.h"
#include "properties/rtftemp.h"
#include "properties/rtftime.h"

namespace vk {

namespace {

constexpr std::string_view kPorosity = "Initial Porosity";
constexpr std::string_view kPorosityNew = "New values for Porosity";
constexpr std::string_view kPorosityStart = "Porosity at start of run";
constexpr std::string_view kReadFrom = "Values read from file ";
constexpr std::string_view kSameAsX = "Values are the same as X-Permeability";
constexpr std::string_view kTimes1 = "Values are ";
constexpr std::string_view kTimes2 = " times X-Permeability";

// One row of the echo: the array's kind, which indexes its code, unit label and unit factor, its
// two headings, and a pointer to the member of `parameters` that holds the values.
struct RockArray {
    int kodd;
    std::string_view title, title_new;
    Array1<double> Parameters::*values;
};
constexpr std::array<RockArray, 7> kRockArrays = {{
    {2, "X-Permeability", "New values for X-Permeability", &Parameters::xperm},
    {3, "Y-Permeability", "New values for Y-Permeability", &Parameters::yperm},
    {4, "Z-Permeability", "New values for Z-Permeability", &Parameters::zperm},
    {5, "Thermal Conductivity", "New values for Thermal Conductivity", &Parameters::thcond},
    {6, "Specific Heat of Rock", "New values for Specific Heat of Rock", &Parameters::cprock},
    {7, "Rock Density", "New values for Rock Density", &Parameters::rhorock},
    {8, "Rock Compressibility", "New values for Rock Compressibility", &Parameters::beta},
}};

// A rock array: cell by cell for input codes 1 and 5, else in the layout of its code.
void echo_rock_array(Array1<double>& values, int kodd)
{
    const int code = units.kod(kodd);
    if (code == 1 || code == 5) {
        echo_cells(values, kodd, kodd == 1 ? print_f4 : print_g4);
    } else {
        // The other layouts are left to `wrnew`, which is handed the code and the unit factor
        // along with the values.
        wrnew(unit_echo, values, code, units.unitfac(kodd));
    }
}

// With a file of initial conditions the first call prints two porosities: `phi_init` under the
// first heading with the file's name, then the present `phi` under the start-of-run heading.
// Without one, `phi` follows the first heading directly.
void echo_porosity(bool initial)
{
    const int kPoro = 1;
    if (!initial) {
        echo_heading(kPorosityNew, units.unitlab(kPoro));
        echo_rock_array(parameters.phi, kPoro);
        return;
    }
    echo_heading(kPorosity, units.unitlab(kPoro));
    if (ctl.ic_file) {
        fio::write(unit_echo, "(TR5,2A)", {kReadFrom, ctl.icfname});
        echo_cells(ic.phi_init, kPoro, print_f4);
        echo_heading(kPorosityStart, units.unitlab(kPoro));
    }
    echo_rock_array(parameters.phi, kPoro);
}

// Permeability given as a factor of the x permeability.
void echo_factor(double factor)
{
    // Exact comparison: a factor of 1.001 is printed as a factor, and only 1.0 itself gives the
    // "same as" line.
    if (factor == 1.0) {
        fio::write(unit_echo, "(/TR10,A)", {kSameAsX});
    } else {
        fio::write(unit_echo, "(/TR10,A,1P,G9.3,A)", {kTimes1, factor, kTimes2});
    }
}

}  // namespace

void print_rock_props(bool initial, int& istop)
{
    Variables& v = variables;
    if (run.rtftemp_on) {
        // The node temperatures are renewed from pressure and enthalpy before the functions of
        // temperature are evaluated; in another order the functions would work on old
        // temperatures.
        phreg(v.p, v.h);
        node_temp(v.p, v.h, v.t);
        rtftemp_update();
    }
    if (run.rtftime_on) {
        rtftime_update();
    }
    if (ctl.newfmt == 2) {
        echo_rock_types();
    }
    if (units.kod(1) > 0) {
        echo_porosity(initial);
    }
    // `initial` is not tested here, so a call at a simulation period also replaces the reference
    // state with the pressure and porosity of that moment.
    if (!ctl.ic_file) {
        for (int n = 1; n <= mesh.nxyz; ++n) {
            ic.p_init(n) = v.p(n);
            ic.phi_init(n) = parameters.phi(n);
        }
        if (parameters.beta(1) != 0.0) {
            std::string blank;
            gfiles(4, blank, istop);
            if (istop > 0) {
                return;
            }
            write_ic_pressporo();
        }
    }
    for (const RockArray& a : kRockArrays) {
        // A code of 0 or below marks an array with nothing to echo in this step.
        if (units.kod(a.kodd) <= 0) {
            continue;
        }
        echo_heading(initial ? a.title : a.title_new, units.unitlab(a.kodd));
        // Code 90 on the y or z permeability means it was given as a multiple of the x
        // permeability, so one line with the factor stands for the whole array.
        if ((a.kodd == 3 || a.kodd == 4) && units.kod(a.kodd) == 90) {
            echo_factor(a.kodd == 3 ? array_input.yfac : array_input.zfac);
        } else {
            echo_rock_array(parameters.*a.values, a.kodd);
        }
    }
}

}  // namespace vk

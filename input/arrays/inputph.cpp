/*
 * Turns newly read arrays into a consistent state of pressure, enthalpy and temperature, and
 * echoes the result. The enthalpy and temperature codes choose a branch that takes one quantity
 * from its input copy in bc and derives the other, or computes both for boiling with depth.
 * Pressure is handled afterwards, because a hydrostatic profile needs those results and the code
 * checks expect the enthalpy code the branch leaves behind. Codes in units are both input and
 * output here, so a repeated call depends on what the previous one stored.
 */
#include "input/arrays/inputph.h"

#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/calc_enth.h"
#include "input/arrays/presboil.h"
#include "input/arrays/preshydro.h"
#include "input/arrays/state_echo.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "output/wrnew.h"
#include "properties/phreg.h"
#include "properties/node_temp.h"

namespace vk {

namespace {

// Places of the three quantities in the code, label and factor tables of units.
constexpr int kEnth = 10, kPres = 11, kTemp = 15;

// Titles of the first call and of later calls.
struct Title {
    std::string_view initial, later;
    std::string_view of(bool first) const { return first ? initial : later; }
};

constexpr Title kEnthGiven{"Initial Enthalpy", "New values for Enthalpy"};
constexpr Title kTempFromEnth{"Initial Temperature", "New Temperature"};
constexpr Title kFromEnthNote{"Computed from initial enthalpy and pressure", "computed from new enthalpy and pressure"};
constexpr Title kTempGiven{"Initial Temperature", "New values for Temperature"};
constexpr Title kEnthFromTemp{"Initial Enthalpy", "New Enthalpy"};
constexpr Title kFromTempNote{"Computed from initial temperature and pressure",
                              "Computed from new temperature and pressure"};
constexpr Title kBoilTemp{"Initial Temperature", "New Temperature"};
constexpr Title kBoilEnth{"Initial Enthalpy", "New Enthalpy"};
constexpr Title kBoilPres{"Initial Pressure", "New Pressure"};
constexpr Title kHydroPres{"Initial Calculated Hydrostatic Pressure", "New Calculated Hydrostatic Pressure"};
constexpr Title kPresGiven{"Initial Pressure", "New values for Pressure"};

constexpr std::string_view kRecalculated = "New Temperatures recalculated";
constexpr std::string_view kFromNewEnthNote = "Computed from new enthalpy and pressure";
constexpr std::string_view kSaturatedNote = "Some values on saturated water curve";
constexpr std::string_view kBoilNote = "for Boiling Point with Depth";

constexpr std::string_view kIcFormat = "(/TR10,A/TR15,A)";
constexpr std::string_view kIcError = "*** ERROR: Problem with initial conditions ***";
constexpr std::string_view kEnthNotAll = "Enthalpy values not specified for all nodes";
constexpr std::string_view kTempNotAll = "Temperature values not specified for all nodes";
constexpr std::string_view kNoHydro =
    "ERROR: Hydrostatic pressure gradient must be selected to calculate boiling point with depth";
constexpr std::string_view kRedefine1 = "*** ERROR: Pressure must not be redefined";
constexpr std::string_view kRedefine2 = "when assigning some nodes to boiling temperature **";
constexpr std::string_view kKodFormat = "(/A/TR5,A,I3,A,I3)";
constexpr std::string_view kKodError = " **** ERROR: Problem with KOD values in INPUTPH";
constexpr std::string_view kKod10 = "KOD(10)=";
constexpr std::string_view kKod11 = "KOD(11)=";
constexpr std::string_view kKodPair = " **** Problem with kod(10) and kod(11) in INPUTPH";

// Prints both codes as they stand at the call and sets no error flag.
void kod_message()
{
    msg_both(kKodFormat, {kKodError, kKod10, units.kod(kEnth), kKod11, units.kod(kPres)});
}

// Copies `from` into `to` in every cell, or only in the cells that the last
// single-cell records named.
void take(const Array1<double>& from, Array1<double>& to, bool node_cells)
{
    const Mesh& g = mesh;
    for (int n = 1; n <= g.nxyz; ++n) {
        if (node_cells) {
            int i = 0, j = 0, k = 0;
            n_to_ijk(n, i, j, k, g.nx, g.nz);
            // Cells not named in single-cell records keep their present value in the target.
            if (bc.nodein(i + g.nx * (k - 1), j) != 1) {
                continue;
            }
        }
        to(n) = from(n);
    }
}

void copy_all(const Array1<double>& from, Array1<double>& to) { take(from, to, false); }

// An array given by the input: cell by cell for input code 1, else in the
// layout of its code.
void echo_given(Array1<double>& values, int kodd, int code)
{
    if (code == 1) {
        echo_cells(values, kodd, print_g4);
    } else {
        wrnew(unit_echo, values, code, units.unitfac(kodd));
    }
}

void enthalpy_branch(bool initial, bool node_cells)
{
    Variables& v = variables;
    take(bc.hspec, v.h, node_cells);
    echo_heading(kEnthGiven.of(initial), units.unitlab(kEnth));
    echo_given(v.h, kEnth, units.kod(kEnth));
    // The new enthalpies must be in place first, and the phases and temperatures below need the
    // resulting pressures. The code stays 60, so pressure() repeats the computation and does the
    // echo.
    if (units.kod(kPres) == 60) {
        preshydro(2, v.h, v.t, v.p);
    }
    phreg(v.p, v.h);
    node_temp(v.p, v.h, v.t);
    echo_heading(kTempFromEnth.of(initial), units.unitlab(kTemp));
    echo_note(kFromEnthNote.of(initial));
    if (units.kod(kEnth) == 77) {
        echo_note(kSaturatedNote);
    }
    echo_cells(v.t, kTemp, print_f2);
    // Keeps the input copy of temperature in step with the state derived from enthalpy.
    copy_all(v.t, bc.tspec);
}

void temperature_branch(bool initial, bool node_cells)
{
    Variables& v = variables;
    // Saved because the code is overwritten with 1 below, while the note on saturated cells still
    // depends on the entry value.
    const int kod10_entry = units.kod(kEnth);
    take(bc.tspec, v.t, node_cells);
    // When just some cells were given, this echo is skipped and the complete field is printed
    // after the recalculation.
    if (units.kod_th == 1) {
        echo_heading(kTempGiven.of(initial), units.unitlab(kTemp));
        echo_cells(v.t, kTemp, print_f2);
    }
    calc_enth(v.p, v.t, v.h);
    // The enthalpies are now plain cell values. Without this reset, a code such as 77 would make
    // pressure() report an error.
    units.kod(kEnth) = 1;
    echo_heading(kEnthFromTemp.of(initial), units.unitlab(kEnth));
    echo_note(kFromTempNote.of(initial));
    echo_cells(v.h, kEnth, print_g4);
    // After a partial change, temperatures are derived again from the enthalpies just computed, so
    // phases, temperatures and enthalpies agree in all cells.
    if (units.kod_th == 2) {
        phreg(v.p, v.h);
        node_temp(v.p, v.h, v.t);
        echo_heading(kRecalculated, units.unitlab(kTemp));
        echo_note(kFromNewEnthNote);
        if (kod10_entry == 77) {
            echo_note(kSaturatedNote);
        }
        echo_cells(v.t, kTemp, print_f2);
    }
    copy_all(v.h, bc.hspec);
}

void boiling_branch(bool initial)
{
    Variables& v = variables;
    // Boiling needs a pressure that can be computed along with it, so a given pressure is refused
    // and the state left alone. The enthalpy code is not reset on this path, so a value of 70 also
    // draws the code message in pressure().
    if (units.kod(kPres) != 60) {
        msg_both("(/A)", {kNoHydro});
        run.errflag(44) = true;
        return;
    }
    units.kod(kEnth) = 1;
    // The first call fills the state, a later one the copies of the input.
    Array1<double>& hh = initial ? v.h : bc.hspec;
    Array1<double>& tt = initial ? v.t : bc.tspec;
    // Fills pressure together with enthalpy and temperature, which is why pressure() merely echoes
    // v.p in this case.
    presboil(v.p, hh, tt, 0, 0);
    echo_heading(kBoilTemp.of(initial), units.unitlab(kTemp));
    echo_note(kBoilNote);
    echo_cells(tt, kTemp, print_f2);
    echo_heading(kBoilEnth.of(initial), units.unitlab(kEnth));
    echo_note(kBoilNote);
    echo_cells(hh, kEnth, print_g4);
    // Whichever pair was filled is copied to the other, so state and input copies end equal.
    if (initial) {
        copy_all(v.h, bc.hspec);
        copy_all(v.t, bc.tspec);
    } else {
        copy_all(bc.hspec, v.h);
        copy_all(bc.tspec, v.t);
    }
}

void temperature_or_enthalpy(bool initial)
{
    const int kod_th = units.kod_th;
    // Codes 2 and 4 mark values for some cells only. On the first call the remaining cells have no
    // earlier state to fall back on, so this is an error.
    if (initial && (kod_th == 4 || kod_th == 2)) {
        msg_both(kIcFormat, {kIcError, kod_th == 4 ? kEnthNotAll : kTempNotAll});
        run.errflag(16) = true;
        return;
    }
    switch (kod_th) {
    case 0:
    case 4:
        enthalpy_branch(initial, kod_th == 4);
        break;
    case 1:
    case 2:
        temperature_branch(initial, kod_th == 2);
        break;
    case 3:
        boiling_branch(initial);
        break;
    default:
        break;
    }
}

void pressure(bool initial)
{
    Variables& v = variables;
    int& kod10 = units.kod(kEnth);
    int& kod11 = units.kod(kPres);
    // No new pressure was given, so just the enthalpy code is settled: 77 becomes 1, 12 draws the
    // code message, and 70 draws the pair message as well.
    if (kod11 <= 0) {
        if (kod10 == 77) {
            kod10 = 1;
        } else if (kod10 >= 6 && kod10 <= 69) {
            kod_message();
        } else if (kod10 >= 70) {
            msg_both("(/A)", {kKodPair});
            kod_message();
        }
        return;
    }
    // Sets the flag but carries on, so the pressures are still echoed. Since 77 exceeds 5, the
    // code message follows at the end.
    if (kod10 == 77) {
        msg_both(kIcFormat, {kRedefine1, kRedefine2});
        run.errflag(45) = true;
    }
    if (kod11 == 60) {
        if (units.kod_th == 3) {
            echo_heading(kBoilPres.of(initial), units.unitlab(kPres));
            echo_note(kBoilNote);
        } else {
            if (initial) {
                preshydro(2, v.h, v.t, v.p);
            } else {
                preshydro(2, bc.hspec, bc.tspec, v.p);
            }
            echo_heading(kHydroPres.of(initial), units.unitlab(kPres));
        }
        // Changes the stored code through the reference, once the hydrostatic case has been dealt
        // with. Left at 60, it would fail the check below.
        kod11 = 1;
        echo_cells(v.p, kPres, print_g4);
    } else if (units.kod_th != 3) {
        // Boiling with a given pressure is not echoed, as boiling_branch has already refused it.
        echo_heading(kPresGiven.of(initial), units.unitlab(kPres));
        echo_given(v.p, kPres, kod11);
    }
    // Codes up to 5 pass as layouts; a larger one at this point was not resolved by any step
    // above.
    if (kod10 > 5 || kod11 > 5) {
        kod_message();
    }
}

}  // namespace

void inputph(bool initial)
{
    // A code below 1 means no new enthalpy or temperature, so the state keeps its values and
    // pressure alone is processed.
    if (units.kod(kEnth) >= 1) {
        temperature_or_enthalpy(initial);
    }
    pressure(initial);
}

}  // namespace vk

/*
 * Arrays read at a new period are told from old ones by sign: the codes in units.kod are negated
 * before the reading, a code above zero afterwards marks an array just read, and absolute values
 * restore the codes at the end. These marks decide what is worked out again. Pressure and enthalpy
 * come first, then the fluxes, the rock echo and the lithostatic limit, so that the cell state is
 * completed on finished input. Notes, headings, plots and printing follow it.
 */
#include "input/arrays/reinput_arrays.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <string_view>

#include "equations/face_flow_coef.h"
#include "input/arrays/bc_flux_setup.h"
#include "input/arrays/calc_plith.h"
#include "input/arrays/complete_cell_state.h"
#include "input/arrays/inputph.h"
#include "input/arrays/print_rock_props.h"
#include "input/arrays/readarry.h"
#include "input/definition/definition_completion.h"
#include "input/definition/gfiles.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/pdata.h"
#include "output/plotexpl.h"
#include "output/plotk7.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr int err_spacing = 43;
constexpr std::string_view txt_x_fixed = "ERROR - X dimensions of cells cannot be redefined";
constexpr std::string_view txt_y_fixed = "ERROR - Y dimensions of cells cannot be redefined";
constexpr std::string_view txt_z_fixed = "ERROR - Z dimensions of cells cannot be redefined";
constexpr std::string_view txt_new_p = "*****  New values input at this time for P *****";
constexpr std::string_view txt_new_ht = "*****  New values input at this time for H or T *****";
constexpr std::string_view fmt_note = "(//TR5,A/)";

// Meaningful between the negation of the codes and their restoration; outside that span a positive
// code says nothing about a new reading.
bool given(int kodd) { return units.kod(kodd) > 0; }

void refuse_spacing(std::string_view text)
{
    fio::write(unit_log, "(A)", {text});
    run.errflag(err_spacing) = true;
}

// The note of new values to the log, the echo and the selected result files.
void note_new_values(std::string_view text, std::initializer_list<std::pair<int, int>> outputs)
{
    fio::write(unit_log, fmt_note, {text});
    fio::write(unit_echo, fmt_note, {text});
    // Each pair holds a place in prt.prtsel and the unit of its file; a selection of zero or less
    // leaves that file without the note.
    for (const auto& [sel, unit] : outputs) {
        if (prt.prtsel(sel) > 0) {
            fio::write(unit, fmt_note, {text});
        }
    }
}

}  // namespace

void reinput_arrays(int nparnew, int& istop)
{
    Variables& v = variables;
    for (int k = 1; k <= units.kod.size(); ++k) {
        units.kod(k) = -units.kod(k);
    }
    fio::write(unit_echo, "(A)", {""});
    readarry(nparnew);

    if (given(kind::XSPA)) {
        refuse_spacing(txt_x_fixed);
    }
    if (given(kind::YSPA)) {
        refuse_spacing(txt_y_fixed);
        return;
    }
    if (given(kind::ZSPA)) {
        refuse_spacing(txt_z_fixed);
        return;
    }

    const bool new_p = given(kind::PRES);
    const bool new_ht = given(kind::ENTH);
    if (new_p || new_ht) {
        inputph(false);
        // The change is measured from the initial pressure over the full grid, not just the listed
        // nodes, and needs the pressures that inputph has settled.
        for (int n = 1; n <= mesh.nxyz; ++n) {
            v.pchange(n) = v.p(n) - ic.p_init(n);
        }
    }
    if (given(kind::COND) || given(kind::PREC)) {
        bc_flux_setup(false);
    }
    // Active functions of temperature or time count as a change of rock properties even when no
    // rock array was read. The loop relies on the kinds from PORO to COMP being consecutive
    // numbers.
    bool rock = run.rtftemp_on || run.rtftime_on;
    for (int k = kind::PORO; k <= kind::COMP; ++k) {
        rock = rock || given(k);
    }
    if (rock) {
        print_rock_props(false, istop);
    }
    if (given(kind::RDEN) || new_ht) {
        calc_plith();
        echo_plith(true);
    }

    complete_cell_state(false);
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        // Both older levels take the new storage, so the first step of the period sees no storage
        // change that comes from the new input itself.
        v.mass_n(n) = v.mass(n);
        v.mass_nm1(n) = v.mass(n);
        v.energy_n(n) = v.energy(n);
        v.energy_nm1(n) = v.energy(n);
    }

    if (new_p || new_ht) {
        if (new_p) {
            note_new_values(txt_new_p, {{1, unit_pressure}});
        }
        if (new_ht) {
            note_new_values(txt_new_ht, {{2, unit_enthalpy}, {3, unit_temperature}, {4, unit_saturation}});
        }
        if (prt.ntsloc > 0) {
            fio::write(unit_timeseries, "(A)", {""});
            write_timeseries_headings();
        }
        if (prt.prt_source == 1 && run.istep > 0) {
            fio::write(unit_source, fmt_note);
            fio::write(unit_bcflow, fmt_note);
        }
        if (face_flows_needed()) {
            face_flow_coef();
        }
        if (prt.iplot == 1) {
            plotexpl();
        } else if (prt.iplot == 8 || prt.iplot == 9) {
            plotk7();
        }
        if (run.istep > 0) {
            pdata(istop);
        }
    }

    // Arrays that were not read are still negative here; the absolute value gives them back their
    // codes and leaves those just read as they are.
    for (int k = 1; k <= units.kod.size(); ++k) {
        units.kod(k) = std::abs(units.kod(k));
    }
    fio::write(unit_echo, "(A)", {""});
}

}  // namespace vk

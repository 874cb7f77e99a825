/*
 * Settles the parts of the definition that depend on several records at once: the rock types
 * present and their starting values, arrays still absent, the echo of the lithostatic limit and
 * the start of seepage cells. The functions work on shared global state and depend on their place
 * in gdata: rock defaults are set before the remaining arrays are read, the check for absent
 * arrays follows that reading, and seepage cells are settled once initial pressures exist.
 */
#include "input/definition/definition_completion.h"

#include <string_view>

#include "input/arrays/array_input.h"
#include "input/arrays/state_echo.h"
#include "input/definition/value_checks.h"
#include "model/controls.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"

namespace vk {

namespace {

constexpr std::string_view kPlithTitle = "Lithostatic Pressure Limit";
constexpr std::string_view kPlithTitleNew = "New Lithostatic Pressure Limit";
constexpr double kNotGiven = -99.999;

}  // namespace

void check_required_arrays()
{
    const auto& given = array_input.given;
    struct Need {
        int k;
        bool needed;
        std::string_view meaning;
    };
    const Need needs[] = {
        {kind::PORO, true, "porosity"},
        {kind::XPER, mesh.nx > 1, "x permeability of a grid of more than one column"},
        {kind::YPER, mesh.ny > 1, "y permeability of a grid of more than one slice"},
        {kind::ZPER, mesh.nz > 1, "z permeability of a grid of more than one row"},
        {kind::THER, true, "thermal conductivity"},
        {kind::SPEC, units.kod(kind::SPEC) != 2, "specific heat of the rock, -1 in the rock record"},
        {kind::RDEN, units.kod(kind::RDEN) != 2, "rock density, -1 in the rock record"},
        {kind::PRES, true, "initial pressure"},
    };
    for (const Need& n : needs) {
        if (n.needed && !given[static_cast<std::size_t>(n.k)]) {
            // The loop goes on after a missing array, so one run reports them all. Kinds count
            // from 1: given is indexed by the kind itself, kind_names by kind minus 1.
            missing_array(kind_names[static_cast<std::size_t>(n.k - 1)], n.meaning);
        }
    }
    if (!given[kind::TEMP] && !given[kind::ENTH]) {
        missing_array("TEMP or ENTH", "initial temperature or enthalpy");
    }
}

void list_rock_types(bool from_cells)
{
    Parameters& r = parameters;
    // Without from_cells the marks already in rock_used are taken as they stand; otherwise they
    // are rebuilt from nodelist alone.
    if (from_cells) {
        r.rock_used.fill(false);
        for (int l = 1; l <= mesh.nnodelist; ++l) {
            const int rt = r.irock(mesh.nodelist(l));
            // A rock type outside the range is passed over, as it would index beyond rock_used.
            if (rt >= 1 && rt <= max_rock_types) {
                r.rock_used(rt) = true;
            }
        }
    }
    // Walking the marks upward sorts the list and drops repeats: cells of types 4, 1 and 4 give
    // the list 1, 4 and nrock = 2.
    r.nrock = 0;
    for (int rt = 1; rt <= max_rock_types; ++rt) {
        if (r.rock_used(rt)) {
            r.rock_list(++r.nrock) = rt;
        }
    }
}

void rock_types_in_use()
{
    Parameters& r = parameters;
    list_rock_types(ctl.newfmt == 2);
    // SPEC, RDEN and COMP of the rock record, where it gave one value for all cells.
    const double uniform[3] = {r.cprock(1), r.rhorock(1), r.beta(1)};
    for (int l = 1; l <= r.nrock; ++l) {
        const int rt = r.rock_list(l);
        for (int p = 1; p <= 5; ++p) {
            r.rock_val(p, rt) = kNotGiven;
        }
        for (int p = 6; p <= 8; ++p) {
            // Properties 6 to 8 map to uniform[0] to uniform[2], and each falls back separately to
            // the not-given value.
            r.rock_val(p, rt) = units.kod(p) == 2 ? uniform[p - 6] : kNotGiven;
        }
    }
}

void echo_plith(bool anew)
{
    echo_heading(anew ? kPlithTitleNew : kPlithTitle, units.unitlab(11));
    print_array_slices(2, ic.plith, bc.ibc, unit_echo, units.unitfac(11), print_g4, 0);
}

bool init_seepage_state()
{
    const Mesh& g = mesh;
    bool moved = false;
    for (int j = 1; j <= g.ny; ++j) {
        for (int k = 1; k <= g.nz; ++k) {
            for (int i = 1; i <= g.nx; ++i) {
                const int m = i + g.nx * (k - 1);
                const int code = bc.ibc(m, j);
                if (code != 30 && code != 50) {
                    continue;
                }
                // m counts within a slice and nxz cells are added per earlier slice: with nx = 4,
                // nxz = 12, i = 2, k = 3 and j = 2, m is 10 and the pressure index 22.
                double& p = variables.p(m + g.nxz * (j - 1));
                if (p >= ctl.patm) {
                    // A pressure exactly at atmospheric marks the cell as seeping but does not
                    // count as moved, so it alone does not make gdata recompute phase and
                    // temperature.
                    moved = moved || p > ctl.patm;
                    p = ctl.patm;
                    bc.seeping(m, j) = true;
                } else {
                    bc.seeping(m, j) = false;
                }
            }
        }
    }
    return moved;
}

}  // namespace vk

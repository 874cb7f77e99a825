/*
 * Gathers the helpers the plot writers share, so that the due test, derived cell values, failure
 * report and record output come out alike in each. The two value routines fill arrays the caller
 * has allocated with at least mesh.nxyz elements.
 */
#include "output/plot_values.h"

#include <algorithm>
#include <cmath>

#include "model/file_units.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"
#include "output/print_due.h"
#include "properties/critical.h"

namespace vk {

bool plot_output_due(int n)
{
    // Zero alone means no output; a negative interval passes. Returning here leaves prtnext
    // untouched.
    if (std::abs(prt.prtint(n)) <= 0.0) {
        return false;
    }
    bool due = false;
    print_due(prt.prtint(n), run.simtime, run.istep, run.period_end, prt.prtnext(n), due);
    return due;
}

void plot_saturation(Array1<double>& out)
{
    for (int n = 1; n <= mesh.nxyz; ++n) {
        out(n) = variables.p(n) > pcritical ? -1.0 : variables.satw(n);
    }
}

void plot_water_mass_fraction(Array1<double>& out)
{
    for (int n = 1; n <= mesh.nxyz; ++n) {
        // Clearing first gives cells missing from nodelist their 0.
        out(n) = 0.0;
    }
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        const double sw = variables.satw(n);
        const double water = sw * variables.denw(n);
        // Saturation 0.5 with densities 0.9 and 0.1 gives 0.45 / (0.05 + 0.45) = 0.9.
        out(n) = water / ((1.0 - sw) * variables.dens(n) + water);
    }
}

void plot_scratch_failed(std::string_view writer, int flag)
{
    fio::write_list(iscreen, {"ARRAY ALLOCATION FAILED: " + std::string(writer)});
    run.errflag(flag) = true;
}

void plot_record(int unit, bool binary, std::string_view fmt, fio::OutList items)
{
    plot_record(unit, binary, fmt, std::span<const fio::Out>(items.begin(), items.size()));
}

void plot_record(int unit, bool binary, std::string_view fmt, std::span<const fio::Out> items)
{
    if (binary) {
        fio::write_unformatted(unit, items);
    } else {
        fio::write(unit, fmt, items);
    }
}

std::string fixed_width(std::string_view text, std::size_t width)
{
    std::string s(text.substr(0, std::min(text.size(), width)));
    // Pads short texts; longer ones were already cut above.
    s.resize(width, ' ');
    return s;
}

}  // namespace vk

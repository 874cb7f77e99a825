#include <string>
#include <string_view>

#include "equations/cell_face_flux.h"
#include "equations/cell_rows.h"
#include "model/bc.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"
#include "output/flow_table_lines.h"
#include "output/pdata_sections.h"
#include "output/print_array_slices.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kIntoRegion = "(positive is into the region)";
constexpr std::string_view kFluidMass = "Fluid Mass   (g/s)";
constexpr std::string_view kAdvHeat = "Associated Advective Heat   (erg/s)";
constexpr std::string_view kHeat = "Heat   (erg/s)";

// What "Out_bcflow2" shows of one boundary kind: its heading (a first text of
// two parts, or of one when `head_b` is empty) and its labelled arrays.
struct KindHeading {
    std::string_view head_a, head_b;
    std::string_view fluid_label;  // with the fluid array
    std::string_view heat_label;   // with the heat array; empty: the kind has none
};

constexpr KindHeading kConstPH{"Specified Pressure and Enthalpy,Temperature ",
                               "B.C. Flow Rates (average over time step)", "Fluid   (g/s)", kHeat};
constexpr KindHeading kSpecP{"Specified Pressure B.C. Flow Rates (at end of time step)", "", kFluidMass, kAdvHeat};
constexpr KindHeading kSeep{"Seepage Surface B.C. Flow Rates (at end of time step)", "", kFluidMass, kAdvHeat};
constexpr KindHeading kBasal{"Heat Flux B.C. Flow Rates (at end of time step)", "", kHeat, ""};
constexpr KindHeading kPrecip{"Precipitation Flux B.C. Flow Rates (at end of time step)", "", kFluidMass, kAdvHeat};

// Calls f(i, j, k, n) for the cells in the order of the tables: slices, rows
// from the top down, columns.
template <class F>
void scan_cells(F&& f)
{
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int k = mesh.nz; k >= 1; --k) {
            for (int i = 1; i <= mesh.nx; ++i) {
                f(i, j, k, i + mesh.nx * (k - 1));
            }
        }
    }
}

// One kind: clears the mask and its arrays, lets `visit` list its cells
// through `mark`, then writes its heading and arrays.
template <class Visit>
void boundary_kind(PrintContext& pc, const KindHeading& kh, Visit&& visit)
{
    pc.mask.fill(-1);
    pc.bcflowm.fill(0.0);
    const bool heat = !kh.heat_label.empty();
    if (heat) {
        pc.bcflowh.fill(0.0);
    }
    auto mark = [&pc, heat](int i, int j, int k, double fluid, double hflow) {
        const int n = cell_of(i, j, k);
        pc.bcflowm(n) = fluid;
        if (heat) {
            pc.bcflowh(n) = hflow;
        }
        pc.mask(i + mesh.nx * (k - 1), j) = 1;
    };
    visit(mark);

    const int u = unit_bcflow2;
    if (kh.head_b.empty()) {
        fio::write(u, "(/,/,40X,A,/,50X,A)", {kh.head_a, kIntoRegion});
    } else {
        fio::write(u, "(/,/,25X,2A,/,50X,A)", {kh.head_a, kh.head_b, kIntoRegion});
    }
    fio::write(u, "(20X,10A)", {kh.fluid_label});
    print_array_slices(2, pc.bcflowm, pc.mask, u, 1.0, 24, 0);
    if (heat) {
        fio::write(u, "(20X,10A)", {kh.heat_label});
        print_array_slices(2, pc.bcflowh, pc.mask, u, 1.0, 24, 0);
    }
}

void constant_value_cells(PrintContext& pc)
{
    bool any = false;
    scan_cells([&](int, int j, int, int m) { any = any || bc.ibc(m, j) == 11; });
    if (!any) {
        return;
    }
    boundary_kind(pc, kConstPH, [&](auto mark) {
        scan_cells([&](int i, int j, int k, int m) {
            if (bc.ibc(m, j) != 11) {
                return;
            }
            double fm = 0.0, fh = 0.0, fa = 0.0, fc = 0.0;
            int faces = 0;
            cell_face_flux(fm, fh, fa, fc, faces, i, j, k);
            // What the cell supplies to the region is what its neighbours do not
            // give it (0 - x: no flow prints as 0, not -0).
            fm = 0.0 - fm;
            fh = 0.0 - fh;
            fa = 0.0 - fa;
            fc = 0.0 - fc;
            mark(i, j, k, fm, fh);
            if (fm != 0.0) {
                const double fifth = faces < 2 ? fa / fm : static_cast<double>(faces);
                write_flow_line(unit_bcflow, pc, i, j, k, "ConsP&H", FlowLayout::all, {fm, fh, fa, fc, fifth});
            } else {
                write_flow_line(unit_bcflow, pc, i, j, k, "ConsP&H", FlowLayout::all, {fm, fh, fa, fc});
            }
        });
    });
}

void specified_pressure_cells(PrintContext& pc)
{
    boundary_kind(pc, kSpecP, [&](auto mark) {
        scan_cells([&](int i, int j, int k, int m) {
            if (bc.ibc(m, j) != 10) {
                return;
            }
            // The cell's own sources are not the boundary's.
            const int n = cell_of(i, j, k);
            const double f = boundary_supply(n, i, j, k, RowRule::specified_pressure) - source.qmsrc(n);
            const double h = supply_heat(n, RowRule::specified_pressure, f);
            mark(i, j, k, f, h);
            write_flow_line(unit_bcflow, pc, i, j, k, "SpPasoH", FlowLayout::mass_adv, {f, h});
        });
    });
}

void seepage_cells(PrintContext& pc)
{
    boundary_kind(pc, kSeep, [&](auto mark) {
        scan_cells([&](int i, int j, int k, int m) {
            const int kind = bc.ibc(m, j) / 10;
            if ((kind != 3 && kind != 5) || !bc.seeping(m, j)) {
                return;
            }
            const int n = cell_of(i, j, k);
            const double f = boundary_supply(n, i, j, k, RowRule::seeping);
            const double h = supply_heat(n, RowRule::seeping, f);
            mark(i, j, k, f, h);
            write_flow_line(unit_bcflow, pc, i, j, k, "Seepage", FlowLayout::mass_adv, {f, h});
        });
    });
}

void basal_cells(PrintContext& pc)
{
    const std::string_view type = wide_line_tables() ? "BslCond" : "BsCnd";
    boundary_kind(pc, kBasal, [&](auto mark) {
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int i = 1; i <= mesh.nx; ++i) {
                // Code 2, or a bottom cell that took another code (the rain on
                // a single layer) and whose energy balance takes the basal heat
                // all the same: the balance counts it there too.
                const int n = cell_of(i, j, 1);
                const double q = source.qhbasal(n);
                const bool takes = bc.ibc(i, j) != -1 && row_rule(n) == RowRule::ordinary && q != 0.0;
                if (bc.ibc(i, j) % 10 != 2 && !takes) {
                    continue;
                }
                mark(i, j, 1, q, 0.0);
                write_flow_line(unit_bcflow, pc, i, j, 1, type, FlowLayout::total_cond, {q, q});
            }
        }
    });
}

void precipitation_cells(PrintContext& pc)
{
    const std::string_view type = wide_line_tables() ? "Precip " : "Preci";
    boundary_kind(pc, kPrecip, [&](auto mark) {
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int i = 1; i <= mesh.nx; ++i) {
                const int c = i + mesh.nx * (j - 1);
                const int k = variables.ktop(c);
                if (k <= 0) {
                    continue;
                }
                const int m = i + mesh.nx * (k - 1);
                const int code = bc.ibc(m, j);
                // The precipitation cells, and any other top cell whose rows
                // take the rain (a seepage face of code 30 while it does not
                // seep): the rain the balance books.
                double mass = 0.0, heat = 0.0;
                const bool taken = rain_taken(c, mass, heat);
                if (code != 20 && !(code == 50 && !bc.seeping(m, j)) && !(taken && mass != 0.0)) {
                    continue;
                }
                mark(i, j, k, mass, heat);
                write_flow_line(unit_bcflow, pc, i, j, k, type, FlowLayout::mass_adv, {mass, heat});
            }
        }
    });
}

}  // namespace

void print_bcflow_section(PrintContext& pc)
{
    const int u = unit_bcflow2;
    if (run.istep == 0) {
        write_coordinates(u, pc, coord_xtitle(u));
    }
    fio::write(u, "(/,30X,A,I5,A)", {"*** Output at End of Time Step No. ", run.istep, " ***"});
    fio::write(u, "(/,5X,A60,1P,G12.3,1X,A)",
               {"Time " + std::string(130, '.'), pc.time_out, ctl.itunit == 2 ? "(yr)" : "(s)"});

    constant_value_cells(pc);
    if (ctl.nsppres >= 1) {
        specified_pressure_cells(pc);
    }
    if (ctl.nseep >= 1) {
        seepage_cells(pc);
    }
    if (ctl.nbasal >= 1) {
        basal_cells(pc);
    }
    if (ctl.nprecip >= 1) {
        precipitation_cells(pc);
    }
}

}  // namespace vk

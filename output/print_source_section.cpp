#include "model/bc.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"
#include "output/flow_table_lines.h"
#include "output/pdata_sections.h"
#include "platform/fio.h"

namespace vk {

namespace {

// The mass and heat sources of cell (i, j, k) of column c, without the
// precipitation onto the column's top active cell: that has its own lines in
// the boundary-flow table.
void own_sources(int c, int i, int j, int k, double& m, double& q)
{
    const int n = cell_of(i, j, k);
    m = source.qmsrc(n);
    q = source.qhsrc(n);
    if (variables.ktop(c) == k) {
        m -= source.qvprec(c) * bc.rhoprec(c);
        q -= bc.qhprec(c);
    }
}

const char* source_or_sink(double m) { return m > 0.0 ? "Source " : "Sink   "; }

// The line of the well of column (i, j), when it is open in two or more cells.
void well_line(const PrintContext& pc, int c, int i, int j)
{
    const double q = source.wellq(c);
    int open = 0;
    double heat = 0.0;  // of the well's own shares
    for (int k = 1; k <= mesh.nz; ++k) {
        const int n = cell_of(i, j, k);
        if (source.isrc(n) == 1) {
            ++open;
            heat += source.qhwell(n);
        }
    }
    if (open < 2) {
        return;
    }
    const int k = variables.ktop(c);
    if (q > 0.0) {
        const double h = source.wellh(c);
        write_flow_line(unit_source, pc, i, j, k, "Injec Well", FlowLayout::all, {q, q * h, q * h, 0.0, h});
    } else {
        write_flow_line(unit_source, pc, i, j, k, "Prod Well", FlowLayout::all, {q, heat, heat, 0.0, heat / q});
    }
}

void cell_line(const PrintContext& pc, int c, int i, int j, int k)
{
    double m = 0.0, q = 0.0;
    own_sources(c, i, j, k, m, q);
    if (m != 0.0) {
        write_flow_line(unit_source, pc, i, j, k, source_or_sink(m), FlowLayout::all, {m, q, q, 0.0, q / m});
    }
}

}  // namespace

void print_source_section(PrintContext& pc)
{
    if (run.itnr < 1 || prt.prt_source != 1) {
        return;
    }
    const int nz = mesh.nz;
    fio::write(unit_source, "(1X)");
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int i = 1; i <= mesh.nx; ++i) {
            const int c = i + mesh.nx * (j - 1);
            if (source.wellq(c) != 0.0) {
                well_line(pc, c, i, j);
            }
            // The bottom cell, with its basal conduction split off.
            double m = 0.0, q = 0.0;
            own_sources(c, i, j, 1, m, q);
            if (m != 0.0) {
                const double cond = source.qhbasal(cell_of(i, j, 1));
                write_flow_line(unit_source, pc, i, j, 1, source_or_sink(m), FlowLayout::all,
                                {m, q, q - cond, cond, (q - cond) / m});
            }
            for (int k = nz - 1; k >= 2; --k) {
                cell_line(pc, c, i, j, k);
            }
            // The top cell; a single layer was listed as the bottom cell.
            if (nz >= 2 && bc.qprec(c) == 0.0) {
                cell_line(pc, c, i, j, nz);
            }
        }
    }
}

}  // namespace vk

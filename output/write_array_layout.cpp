/*
 * Writes a cell array in the form its layout code asks for. write_array_layout dispatches on the
 * code: compact forms read one representative cell per array, row or column, plot forms go through
 * write_plot_rows, and the remaining codes fall to the full printout, whose row format depends on
 * print width and nx. row_of gathers the values for the plot and full forms.
 */
#include "output/write_array_layout.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "model/print_controls.h"
#include "model/mesh.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kSliceLine = "(10X,'--- Slice',I4,' ---')";

// Row forms of the full printout by printout width: fewer values than the
// limit, exactly the limit, more than the limit.
struct RowForms {
    int limit;
    std::array<std::string_view, 3> fmt;
};
// Indexed by the result of print_layout, so that must be 0, 1 or 2 and the order here must follow
// it.
constexpr std::array<RowForms, 3> kRowForms = {{
    {7,
     {"('Row',i3,' -> ',1P,6G12.4)", "('++ Row',i3,' ++'/1P,7G12.4)",
      "('++ Row',i3,' ++'/1P,7G12.4/(7G12.4))"}},
    {12,
     {"('Row',i3,' -> ',1P,11G12.4)", "('++ Row',i3,' ++'/1P,12G12.4)",
      "('++ Row',i3,' ++'/1P,12G12.4/(12G12.4))"}},
    {14,
     {"('Row',i3,' -> ',1P,13G12.4)", "('++ Row',i3,' ++'/1P,14G12.4)",
      "('++ Row',i3,' ++'/1P,14G12.4/(14G12.4))"}},
}};

// The nx values of row k of slice j.
std::vector<double> row_of(const Array1<double>& values, int k, int j)
{
    std::vector<double> row;
    row.reserve(static_cast<std::size_t>(mesh.nx));
    // Cells are numbered along i, then k, then j. With nx = 4 and nxz = 12, row k = 2 of slice j =
    // 2 has base 4 + 12 = 16 and covers cells 17 to 20.
    const int base = mesh.nx * (k - 1) + mesh.nxz * (j - 1);
    for (int i = 1; i <= mesh.nx; ++i) {
        row.push_back(values(i + base));
    }
    return row;
}

void write_slice_line(int unit, int j)
{
    if (mesh.ny > 1) {
        fio::write(unit, kSliceLine, {j});
    }
}

// Text plot rows: j outer and k inner, or k outer and j inner.
void write_plot_rows(int unit, const Array1<double>& values, std::string_view fmt, bool layer_outer,
                     bool binary)
{
    const int nouter = layer_outer ? mesh.nz : mesh.ny;
    const int ninner = layer_outer ? mesh.ny : mesh.nz;
    for (int a = 1; a <= nouter; ++a) {
        for (int b = 1; b <= ninner; ++b) {
            // Layers run from k = 1 upward in both orders, opposite to the row printouts below.
            const int k = layer_outer ? a : b;
            const int j = layer_outer ? b : a;
            const std::vector<double> row = row_of(values, k, j);
            // fmt is unused for binary output, so those callers pass an empty one.
            if (binary) {
                fio::write_unformatted(unit, {fio::Out(row)});
            } else {
                fio::write(unit, fmt, {fio::Out(row)});
            }
        }
    }
}

}  // namespace

void write_array_layout(int unit, const Array1<double>& values, int layout)
{
    // 0 is treated as 1, which has no case and ends in the full printout.
    if (layout == 0) {
        layout = 1;
    }
    switch (layout) {
    case 2:
        fio::write(unit, "(10X,'Uniform Value:  ',1P,G11.4)", {values(1)});
        return;
    case 3:
        for (int j = 1; j <= mesh.ny; ++j) {
            fio::write(unit, "(15X,'Each Row Has Uniform Values')");
            write_slice_line(unit, j);
            for (int k = mesh.nz; k >= 1; --k) {
                const double v = values(1 + mesh.nx * (k - 1) + mesh.nxz * (j - 1));
                fio::write(unit, "('Row',I4,' -> ',1P,G11.4)", {k, v});
            }
        }
        return;
    case 4:
        for (int j = 1; j <= mesh.ny; ++j) {
            fio::write(unit, "(15X,'Each Column has Uniform Values')");
            write_slice_line(unit, j);
            for (int i = 1; i <= mesh.nx; ++i) {
                // Layer k = 1 stands for the whole column, so the k term drops out of the cell
                // number.
                fio::write(unit, "('Column',I4,' -> ',1P,G11.4)", {i, values(i + mesh.nxz * (j - 1))});
            }
        }
        return;
    case 50:
        write_plot_rows(unit, values, "(1P,10E11.3)", false, false);
        return;
    case 52:
        write_plot_rows(unit, values, {}, false, true);
        return;
    case 53:
        write_plot_rows(unit, values, "(1P,14E11.3)", false, false);
        return;
    case 54:
        write_plot_rows(unit, values, {}, true, true);
        return;
    case 55:
        write_plot_rows(unit, values, "(1P,14E11.3)", true, false);
        return;
    default:
        break;
    }

    // Full printout.
    const RowForms& forms = kRowForms[static_cast<std::size_t>(print_layout(prt.iprtwidth))];
    // For limit 7: nx = 5 puts label and values on one line, nx = 7 puts the label above one line
    // of 7, and nx = 9 wraps to lines of 7 and 2.
    const std::string_view rowfmt =
        forms.fmt[mesh.nx < forms.limit ? 0 : (mesh.nx == forms.limit ? 1 : 2)];
    for (int j = 1; j <= mesh.ny; ++j) {
        fio::write(unit, "(1X)");
        write_slice_line(unit, j);
        for (int k = mesh.nz; k >= 1; --k) {
            const std::vector<double> row = row_of(values, k, j);
            fio::write(unit, rowfmt, {k, fio::Out(row)});
        }
    }
}

}  // namespace vk

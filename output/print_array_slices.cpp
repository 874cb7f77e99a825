#include "output/print_array_slices.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/mesh.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kBlank12 = "            ";
constexpr std::string_view kVerticalSlices = "Vertical Slices";

// The number form of a print code: one value, a list line (3X and up to ten
// values) and a slice row (the row number and up to ten values).
struct NumberForm {
    std::string_view value, list_line, slice_row;
};

NumberForm number_form(int fmtcode)
{
    switch (fmtcode) {
    case 10: return {"(F12.0)", "(3X,10F12.0)", "(I3,10F12.0)"};
    case 11: return {"(F12.1)", "(3X,10F12.1)", "(I3,10F12.1)"};
    case 12: return {"(F12.2)", "(3X,10F12.2)", "(I3,10F12.2)"};
    case 13: return {"(F12.3)", "(3X,10F12.3)", "(I3,10F12.3)"};
    case 14: return {"(F12.4)", "(3X,10F12.4)", "(I3,10F12.4)"};
    case 15: return {"(F12.5)", "(3X,10F12.5)", "(I3,10F12.5)"};
    case 24: return {"(1P,G12.4)", "(3X,1P,10G12.4)", "(I3,1P,10G12.4)"};
    case 25: return {"(1P,G12.5)", "(3X,1P,10G12.5)", "(I3,1P,10G12.5)"};
    default: return {};
    }
}

// Count of one direction from its digit of the shape code.
int shape_count(int digit, int n)
{
    switch (digit) {
    case -1: return n - 1;
    case 0: return n;
    case 1: return 1;
    case 2: return n + 1;
    default: return 0;
    }
}

// Column numbers v..e of a block, each in 12 columns, after an empty line.
void write_block_header(int unit, int v, int e)
{
    std::vector<int> cols;
    for (int c = v; c <= e; ++c) {
        cols.push_back(c);
    }
    fio::write(unit, "(/I12,9I12)", {fio::Out(cols)});
}

// A row with blank positions: each value formatted on its own into its
// 12 characters, 12 blanks where the mask says so.
void write_texts(int unit, int k, const std::vector<std::string>& texts)
{
    std::vector<fio::Out> items;
    items.emplace_back(k);
    for (const std::string& t : texts) {
        items.emplace_back(t);
    }
    fio::write(unit, "(I3,10A12)", std::span<const fio::Out>(items));
}

}  // namespace

void print_array_slices(int mode, const Array1<double>& values, const Array2<int>& mask, int unit,
                        double factor, int fmtcode, int shape)
{
    const NumberForm form = number_form(fmtcode);
    if (form.value.empty()) {
        fio::stop("print_array_slices: print code " + std::to_string(fmtcode) + " is not defined", 3);
    }
    const double rfac = 1.0 / factor;
    // Rows without blanks go through one parsed format as a whole.
    std::vector<double> scaled;
    scaled.reserve(10);

    if (mode == 1) {
        const int count = shape;
        for (int v = 1; v <= count; v += 10) {
            const int e = std::min(v + 9, count);
            write_block_header(unit, v, e);
            scaled.clear();
            for (int n = v; n <= e; ++n) {
                scaled.push_back(values(n) * rfac);
            }
            fio::write(unit, form.list_line, {fio::Out(scaled)});
            if (e < count) {
                fio::write(unit, "(/)");
            }
        }
        fio::write(unit, "(/)");
        return;
    }

    // Digits by truncating division: a negative code gives negative digits.
    const int mx = shape_count(shape / 100, mesh.nx);
    const int my = shape_count((shape % 100) / 10, mesh.ny);
    const int mz = shape_count(shape % 10, mesh.nz);

    if (my >= 2) {
        fio::write(unit, "(/20X,A)", {kVerticalSlices});
    }
    for (int j = 1; j <= my; ++j) {
        bool all_blank = true;
        for (int p = 1; p <= mx * mz && all_blank; ++p) {
            all_blank = mask(p, j) == -1;
        }
        if (all_blank) {
            continue;
        }
        if (my > 1) {
            fio::write(unit, "(/60X,A1,A,I3)", {"J", " =", j});
        }
        for (int v = 1; v <= mx; v += 10) {
            const int e = std::min(v + 9, mx);
            write_block_header(unit, v, e);
            bool block_blank = true;
            for (int k = 1; k <= mz && block_blank; ++k) {
                for (int i = v; i <= e && block_blank; ++i) {
                    block_blank = mask(i + mx * (k - 1), j) == -1;
                }
            }
            if (!block_blank) {
                for (int k = mz; k >= 1; --k) {
                    bool any_blank = false;
                    for (int i = v; i <= e && !any_blank; ++i) {
                        any_blank = mask(i + mx * (k - 1), j) == -1;
                    }
                    const int base = mx * (k - 1) + mx * mz * (j - 1);
                    if (!any_blank) {
                        scaled.clear();
                        for (int i = v; i <= e; ++i) {
                            scaled.push_back(values(i + base) * rfac);
                        }
                        fio::write(unit, form.slice_row, {k, fio::Out(scaled)});
                        continue;
                    }
                    std::vector<std::string> texts;
                    for (int i = v; i <= e; ++i) {
                        if (mask(i + mx * (k - 1), j) == -1) {
                            texts.emplace_back(kBlank12);
                        } else {
                            texts.push_back(fio::format(form.value, {values(i + base) * rfac}));
                        }
                    }
                    write_texts(unit, k, texts);
                }
            }
            if (e < mx) {
                fio::write(unit, "(/)");
            }
        }
    }
    fio::write(unit, "(/)");
}

}  // namespace vk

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

std::string_view value_format(int fmtcode)
{
    switch (fmtcode) {
    case 10: return "(F12.0)";
    case 11: return "(F12.1)";
    case 12: return "(F12.2)";
    case 13: return "(F12.3)";
    case 14: return "(F12.4)";
    case 15: return "(F12.5)";
    case 24: return "(1P,G12.4)";
    case 25: return "(1P,G12.5)";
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

// One line: the lead item (a row number, or none) and the formatted texts.
void write_texts(int unit, std::string_view fmt, const std::vector<std::string>& texts, const int* lead)
{
    std::vector<fio::Out> items;
    if (lead != nullptr) {
        items.emplace_back(*lead);
    }
    for (const std::string& t : texts) {
        items.emplace_back(t);
    }
    fio::write(unit, fmt, std::span<const fio::Out>(items));
}

}  // namespace

void print_array_slices(int mode, const Array1<double>& values, const Array2<int>& mask, int unit,
                        double factor, int fmtcode, int shape)
{
    const std::string_view vfmt = value_format(fmtcode);
    if (vfmt.empty()) {
        fio::stop("print_array_slices: print code " + std::to_string(fmtcode) + " is not defined", 3);
    }
    const double rfac = 1.0 / factor;
    auto text_of = [&](double v) { return fio::format(vfmt, {v * rfac}); };

    if (mode == 1) {
        const int count = shape;
        for (int v = 1; v <= count; v += 10) {
            const int e = std::min(v + 9, count);
            write_block_header(unit, v, e);
            std::vector<std::string> texts;
            for (int n = v; n <= e; ++n) {
                texts.push_back(text_of(values(n)));
            }
            write_texts(unit, "(3X,10A12)", texts, nullptr);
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
                    std::vector<std::string> texts;
                    for (int i = v; i <= e; ++i) {
                        const int p = i + mx * (k - 1);
                        if (mask(p, j) == -1) {
                            texts.emplace_back(kBlank12);
                        } else {
                            texts.push_back(text_of(values(p + mx * mz * (j - 1))));
                        }
                    }
                    write_texts(unit, "(I3,10A12)", texts, &k);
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

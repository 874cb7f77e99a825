/*
 * Reads the slice records one slice at a time, each in one of three layouts: node numbers, a list
 * of constant-value cells, or a code per cell. Decoding writes boundary codes to `ibc` and
 * provisional marks to `nodeseq`; for the last two layouts `number_slice` then replaces those
 * marks with running numbers, so it must follow decoding and precede the echo. Seepage and
 * specified-value totals and the whole-grid numbering run on from slice to slice. Errors in the
 * cells set a flag and let reading go on, while an unusable layout code ends it.
 */
#include "input/definition/cell_codes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/node_lists.h"
#include "model/print_controls.h"
#include "output/int_map.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "platform/fio.h"

namespace vk {
namespace {

// ------------------------------------------------------------------ texts

constexpr std::string_view kFmtNewfmt =
    "(/TR5,'***** Problem with the variable \"newfmt\" *****'/TR11,'Use 0 instead of F, and 1 instead of T')";
constexpr std::string_view kFmtBadLayout =
    "(/TR5,'***** Invalid slice layout code \"newfmt\" =',I6,' for SLICE',I4,' *****'/"
    "TR11,'Use 0 (node numbers), 1 (constant-value cells) or 2 (cell codes)')";
constexpr std::string_view kFmtCount = "('ERROR in number of nodes in slice',I5)";
constexpr std::string_view kNoKeyword = "SLICE Input requires TOP or BOTTOM keyword";
constexpr std::string_view kFmtNodeBeyond =
    "(TR10,'Node number',I11,' of SLICE',I4,' exceeds the',I10,' cells of a slice')";
constexpr std::string_view kFmtCellOutside =
    "(/TR5,'***** ERROR: Constant-value cell outside the grid *****'/"
    "TR10,'Cell I,K =',I11,',',I11,' of SLICE',I4,'; the grid has NX =',I6,' and NZ =',I6)";
constexpr std::string_view kFmtRockZero =
    "(/TR5,'***** ERROR: Cell code of rock type 0 for a cell that is not inactive *****'/"
    "TR10,'SLICE',I4,':',I8,' such cells, the first at I,J,K =',I5,',',I5,',',I5)";

constexpr std::string_view kFmtNodesSor =
    "(/TR7,'Node Numbers for SLICE',I4/TR8,I4,' Active Nodes;',I4,' Constant Value Nodes (-1);',I4,"
    "' Inactive Nodes (0)')";
constexpr std::string_view kFmtNodesGmres =
    "(/TR7,'Node Numbers for SLICE',I4/TR8,I4,' Active Nodes;',I4,' Constant Value Nodes;',I4,"
    "' Inactive Nodes (0)')";
constexpr std::string_view kFmtBcHead = "(/TR7,A,I4/TR8,I4,A,I4,A/TR8,I4,A,I4,A)";
constexpr std::string_view kBcTitle = "Boundary Condition Index Numbers for SLICE";
constexpr std::string_view kBcConst = " Constant Value P & H & T Nodes (11);";
constexpr std::string_view kBcSpec = " Specified P, associated H and T Nodes (10);";
constexpr std::string_view kBcSeep = " Seepage Surface Nodes (30 or 50);";
constexpr std::string_view kBcInact = " Inactive External Nodes (-1)";

// ------------------------------------------------------------------ codes

constexpr int kFlagRockType = 24;  // "Rock type index is undefined for a parameter"
constexpr int kFlagCount = 35;
constexpr int kFlagNewfmt = 36;
constexpr int kFlagKeyword = 66;

// Must differ from 0 and -1, which before numbering stand for an active cell and a constant-value
// cell.
constexpr int kInactiveMark = -99;  // nodeseq of an inactive cell until the slice is numbered

// Counts of one slice for its echo.
struct SliceCounts {
    // In layout 2 this includes the specified and seepage cells, so active + constant + inactive
    // gives the whole slice and the other two are subsets.
    int active = 0;
    int constant = 0;
    int specified = 0;
    int seepage = 0;
    int inactive = 0;
};

// Layout 0: node sequence numbers as read.
void decode_node_numbers(int j)
{
    const int nxz = mesh.nxz;
    if (nxz < 1) {
        return;
    }
    fio::read_list(unit_strip, {std::span<int>(&mesh.nodeseq(1, j), static_cast<std::size_t>(nxz))});
    for (int p = 1; p <= nxz; ++p) {
        const int e = mesh.nodeseq(p, j);
        if (e >= 1) {
            bc.ibc(p, j) = 0;
            if (e > nxz) {
                report_sequence_error(e);
                msg_both(kFmtNodeBeyond, {e, j, nxz});
            }
        } else if (e < 0) {
            bc.ibc(p, j) = 11;
            mesh.nodeseq(p, j) = -1;
        } else {
            bc.ibc(p, j) = -1;
        }
    }
}

// Layout 1: one line i, k, side per constant-value cell.
void decode_constant_cells(int j, int nconst)
{
    for (int p = 1; p <= mesh.nxz; ++p) {
        mesh.nodeseq(p, j) = 0;
        bc.ibc(p, j) = 0;
    }
    for (int c = 1; c <= nconst; ++c) {
        int i = 0, k = 0, side = 0;
        fio::read_list(unit_strip, {i, k, side});
        // Tested before any write, because an index outside the grid would land in another row or
        // slice or beyond the arrays. The line is already consumed, so skipping it keeps the next
        // record in step.
        if (i < 1 || i > mesh.nx || k < 1 || k > mesh.nz) {
            msg_both(kFmtCellOutside, {i, k, j, mesh.nx, mesh.nz});
            run.errflag(kFlagCount) = true;
            continue;
        }
        const int row = mesh.nx * (k - 1);
        mesh.nodeseq(i + row, j) = -1;
        bc.ibc(i + row, j) = 11;
        // With nx = 10 and i = 3, a negative side makes cells 1 to 2 inactive and a positive one
        // cells 4 to 10; side 0 gives the range 4 to 0, which is empty. Lines apply in order, so a
        // later one overwrites the marks of an earlier one in the same row.
        const int from = side < 0 ? 1 : i + 1;
        const int to = side < 0 ? i - 1 : (side > 0 ? mesh.nx : 0);
        for (int ii = from; ii <= to; ++ii) {
            mesh.nodeseq(ii + row, j) = kInactiveMark;
            bc.ibc(ii + row, j) = -1;
        }
    }
}

// Layout 2: the keyword line TOP or BOTTOM and the cell codes of the slice
// into `irock`.
void read_code_rows(int j)
{
    std::string line;
    fio::read_line(unit_strip, line);
    line = line.substr(0, 80);
    const std::size_t b = line.find_first_not_of(' ');
    line = b == std::string::npos ? std::string() : line.substr(b);
    const std::string word = upcase(line.substr(0, 10));
    bool top = word.starts_with("TOP");
    if (!top && !word.starts_with("BOT")) {
        msg_both("(/A)", {kNoKeyword});
        run.errflag(kFlagKeyword) = true;
    }
    const auto nx = static_cast<std::size_t>(mesh.nx);
    if (top) {
        // TOP lists row k = nz first, so each row is read separately into its place; BOTTOM
        // matches the storage order and takes the whole slice in one read.
        for (int k = mesh.nz; k >= 1; --k) {
            fio::read_list(unit_strip, {std::span<int>(&parameters.irock(cell_of(1, j, k)), nx)});
        }
    } else if (mesh.nxz >= 1) {
        fio::read_list(unit_strip, {std::span<int>(&parameters.irock(cell_of(1, j, 1)),
                                                    static_cast<std::size_t>(mesh.nxz))});
    }
}

// Layout 2: each code c into `ibc`, `nodeseq` and the rock type |c| mod m.
SliceCounts decode_cell_codes(int j)
{
    // A code packs two things: |c| mod m is the rock type and c / m picks the boundary kind. With
    // m = 10, -13 is a specified-value cell of rock 3, -35 a seepage cell (30) of rock 5 and -4 a
    // constant-value cell of rock 4; with m = 1000 the first would be written -1003.
    const std::int64_t m = ctl.isubver == 2 ? 1000 : 10;
    SliceCounts cnt;
    int nrock0 = 0, i0 = 0, k0 = 0;
    for (int k = 1; k <= mesh.nz; ++k) {
        for (int i = 1; i <= mesh.nx; ++i) {
            const int p = i + mesh.nx * (k - 1);
            const int n = cell_of(i, j, k);
            const std::int64_t c = parameters.irock(n);
            const std::int64_t q = c / m;
            int code = -1;
            int seq = 0;
            if (c >= 1) {
                code = 0;
                ++cnt.active;
            } else if (c < 0 && q == 0) {
                // Integer division truncates toward zero, so -1 to -(m - 1) all give q = 0. The
                // sign test keeps c = 0 out, which falls through to inactive, as do quotients such
                // as -2 or -4.
                code = 11;
                seq = -1;
                ++cnt.constant;
            } else if (q == -1) {
                code = 10;
                ++cnt.active;
                ++cnt.specified;
            } else if (q == -3 || q == -5) {
                code = q == -3 ? 30 : 50;
                ++cnt.active;
                ++cnt.seepage;
            } else {
                seq = kInactiveMark;
                ++cnt.inactive;
            }
            bc.ibc(p, j) = code;
            mesh.nodeseq(p, j) = seq;
            // The sign is dropped before the remainder, which in C++ would otherwise be negative
            // or zero; the 64-bit type lets even the lowest int be negated.
            const int rock = static_cast<int>((c < 0 ? -c : c) % m);
            parameters.irock(n) = rock;
            // An inactive cell may have rock type 0, for example from code 0; for the others, such
            // as -10 or 20 with m = 10, it is an error.
            if (code != -1 && rock == 0) {
                if (nrock0 == 0) {
                    i0 = i;
                    k0 = k;
                }
                ++nrock0;
            }
        }
    }
    if (nrock0 > 0) {
        msg_both(kFmtRockZero, {j, nrock0, i0, j, k0});
        run.errflag(kFlagRockType) = true;
    }
    mesh.nnode_slice(j) = cnt.active;
    ctl.nsppres += cnt.specified;
    ctl.nseep += cnt.seepage;
    return cnt;
}

// Layouts 1 and 2: numbers the cells of slice j; `next_act` is the running
// active-cell number of the whole-grid solver.
void number_slice(int j, int& next_act)
{
    for (int p = 1; p <= mesh.nxz; ++p) {
        bc.seeping(p, j) = false;
    }
    int next = 0;
    auto number = [&](int i, int k) {
        const int p = i + mesh.nx * (k - 1);
        int& e = mesh.nodeseq(p, j);
        // The whole-grid solver also numbers constant-value cells, so their -1 is replaced;
        // otherwise it stays and just the active cells count up. In a slice with the marks -99, 0,
        // 0, -1 the result is 0, 1, 2, 3 in the first case and 0, 1, 2, -1 in the second.
        if (ctl.isolver == 2) {
            if (e == kInactiveMark) {
                e = 0;
                mesh.iact(cell_of(i, j, k)) = 0;
            } else {
                e = ++next;
                mesh.iact(cell_of(i, j, k)) = ++next_act;
            }
        } else if (e == kInactiveMark) {
            e = 0;
        } else if (e >= 0) {
            e = ++next;
        }
    };
    if (ctl.isolver != 2 && mesh.nz < mesh.nx) {
        // Along the shorter dimension, so that neighbouring nodes differ by
        // at most nz and the band of the slice matrix stays narrow.
        for (int i = 1; i <= mesh.nx; ++i) {
            for (int k = 1; k <= mesh.nz; ++k) {
                number(i, k);
            }
        }
    } else {
        for (int k = 1; k <= mesh.nz; ++k) {
            for (int i = 1; i <= mesh.nx; ++i) {
                number(i, k);
            }
        }
    }
}

// The rows k = nz..1 of one integer array of slice j, under the column numbers.
void echo_rows(int j, bool by_iact, bool codes)
{
    write_int_map(unit_echo, print_layout(prt.iprtwidth), [=](int i, int k) {
        const int p = i + mesh.nx * (k - 1);
        return codes ? bc.ibc(p, j) : (by_iact ? mesh.iact(cell_of(i, j, k)) : mesh.nodeseq(p, j));
    });
}

void echo_slice(int j, const SliceCounts& cnt)
{
    const bool gmres = ctl.isolver == 2;
    // The whole-grid solver's map shows `iact`, which runs on across slices and numbers
    // constant-value cells too; hence its heading names no -1.
    fio::write(unit_echo, gmres ? kFmtNodesGmres : kFmtNodesSor,
               {j, mesh.nnode_slice(j), cnt.constant, cnt.inactive});
    echo_rows(j, gmres, false);
    fio::write(unit_echo, kFmtBcHead,
               {kBcTitle, j, cnt.constant, kBcConst, cnt.specified, kBcSpec, cnt.seepage, kBcSeep,
                cnt.inactive, kBcInact});
    echo_rows(j, false, true);
}

}  // namespace

bool read_cell_codes()
{
    ctl.nseep = 0;
    ctl.nsppres = 0;
    int next_act = 0;
    for (int j = 1; j <= mesh.ny; ++j) {
        SliceCounts cnt;
        int nnode = 0;
        // Format 1 has a line to skip and a logical layout switch, format 2 an integer code, and
        // other formats no header at all, just cell codes.
        if (ctl.ifmtver == 1) {
            std::string skipped;
            fio::read_line(unit_strip, skipped);
            bool newlayout = false;
            fio::read_list(unit_strip, {newlayout, nnode, cnt.inactive, cnt.constant});
            ctl.newfmt = newlayout ? 1 : 0;
        } else if (ctl.ifmtver == 2) {
            int code = 0;
            if (fio::read_list_stat(unit_strip, {code, nnode, cnt.inactive, cnt.constant}) != 0) {
                msg_both(kFmtNewfmt);
                run.errflag(kFlagNewfmt) = true;
                return false;
            }
            ctl.newfmt = code;
            if (code < 0 || code > 2) {
                // No records of such a layout exist: what follows would be misread.
                msg_both(kFmtBadLayout, {code, j});
                run.errflag(kFlagNewfmt) = true;
                return false;
            }
        } else {
            ctl.newfmt = 2;
        }

        if (ctl.newfmt <= 1) {
            mesh.nnode_slice(j) = nnode;
            cnt.active = nnode;
            // The three header counts must cover the slice: with nx = 10 and nz = 5 they must add
            // up to 50. A mismatch is flagged, yet the slice is still read.
            if (nnode + cnt.inactive + cnt.constant != mesh.nxz) {
                msg_both(kFmtCount, {j});
                run.errflag(kFlagCount) = true;
            }
        }
        if (ctl.newfmt == 0) {
            decode_node_numbers(j);
        } else if (ctl.newfmt == 1) {
            decode_constant_cells(j, cnt.constant);
        } else {
            read_code_rows(j);
            cnt = decode_cell_codes(j);
        }
        // Layout 0 brings its own numbers, which this step would overwrite.
        if (ctl.newfmt >= 1) {
            number_slice(j, next_act);
        }
        echo_slice(j, cnt);
    }
    build_node_lists();
    // True means that reading reached the end, not that the input is valid: errors found in the
    // cells show in `run.errflag`.
    return true;
}

}  // namespace vk

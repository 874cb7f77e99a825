/*
 * Finds out from one slice whether consecutive node numbers run along a row or a column, and sets
 * the matrix band width to match. It looks for the first node with numbered neighbours in both
 * directions and sees where the next number lies. The node lists must be built beforehand.
 */
#include "input/definition/numbering_check.h"

#include "model/messages.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/solver.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kFmtBandwidth = "(TR10,'Matrix maximum bandwidth (',A,'): ',I5)";
constexpr std::string_view kRows = "4*NX+3";
constexpr std::string_view kColumns = "4*NZ+3";
constexpr std::string_view kFmtWarning = "(/A/TR5,A/TR5,A)";
constexpr std::string_view kWarn1 = "*** WARNING - Problem with Node Checking ***";
constexpr std::string_view kWarn2 = "Unable to determine whether nodes are numbered by row or column";
constexpr std::string_view kWarn3 = "Check that node numbering and matrix bandwidth are correct";

}  // namespace

void write_bandwidth(std::string_view rule, int mbw)
{
    fio::write(unit_log, kFmtBandwidth, {rule, mbw});
}

bool check_numbering()
{
    const int nx = mesh.nx, nz = mesh.nz;
    if (ctl.newfmt != 0 || nx < 2 || nz < 2 || mesh.nnodelist < 1) {
        return false;
    }
    // The slice of the first listed cell: with nxz = 12, cell 25 gives 24 / 12 + 1 = 3.
    const int j = (mesh.nodelist(1) - 1) / mesh.nxz + 1;
    const int nnode = mesh.nnode_slice(j);
    if (nnode < 2) {
        return false;
    }
    // A node outside 1..nx, 1..nz (a number missing from the input, already
    // reported) is passed over like a node at the edge.
    auto at = [&](int m, int& i, int& k) {
        i = m <= mesh.nxz ? mesh.nodeik(2 * m - 1, j) : 0;
        k = m <= mesh.nxz ? mesh.nodeik(2 * m, j) : 0;
        return i >= 1 && i <= nx && k >= 1 && k <= nz;
    };
    for (int m = 1; m <= nnode - 1 && m < mesh.nxz; ++m) {
        int i = 0, k = 0;
        if (!at(m, i, k) || i == nx || k == nz) {
            continue;
        }
        // Where either neighbour is not a solved cell, the numbering may be forced to turn or
        // jump, so the node proves nothing about the direction.
        if (mesh.nodeseq(i + 1 + nx * (k - 1), j) < 1 || mesh.nodeseq(i + nx * k, j) < 1) {
            continue;
        }
        int i2 = 0, k2 = 0;
        const bool next_known = at(m + 1, i2, k2);
        if (next_known && k2 == k) {
            solver.mbw = 4 * nx + 3;
            write_bandwidth(kRows, solver.mbw);
            return true;
        }
        if (next_known && i2 == i) {
            solver.mbw = 4 * nz + 3;
            write_bandwidth(kColumns, solver.mbw);
            return true;
        }
        // Only the first node with both neighbours decides; when its successor lies in neither its
        // row nor its column, the search ends with the warning.
        break;
    }
    msg_both(kFmtWarning, {kWarn1, kWarn2, kWarn3});
    return false;
}

}  // namespace vk

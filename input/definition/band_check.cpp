/*
 * Compares the node numbers of neighbouring cells with the reach that the band width allows, and
 * reports once per offending slice, going on so that one run covers the whole grid.
 */
#include "input/definition/band_check.h"

#include <cstdlib>
#include <string_view>

#include "input/definition/node_lists.h"
#include "model/messages.h"
#include "model/mesh.h"
#include "model/solver.h"

namespace vk {
namespace {

constexpr std::string_view kFmtPair =
    "(TR10,'Neighbour nodes',I6,' and',I6,' of SLICE',I4,' differ by more than',I5,"
    "', the most that the band width',I6,' allows')";
constexpr std::string_view kFmtCount = "(TR10,'Neighbour pairs outside the band in this slice:',I8)";

}  // namespace

bool check_band_bounds()
{
    const int nx = mesh.nx, nz = mesh.nz;
    // Solves mbw = 4 * reach + 3: with mbw = 43, neighbours may differ by up to 10.
    const int reach = (solver.mbw - 3) / 4;
    bool ok = true;
    for (int j = 1; j <= mesh.ny; ++j) {
        int count = 0, m1 = 0, q1 = 0;
        auto pair = [&](int m, int q) {
            // Numbers below 1 belong to constant-value or inactive cells, so their pairs are left
            // out.
            if (m >= 1 && q >= 1 && std::abs(q - m) > reach) {
                if (count++ == 0) {
                    m1 = m;
                    q1 = q;
                }
            }
        };
        for (int k = 1; k <= nz; ++k) {
            for (int i = 1; i <= nx; ++i) {
                const int m = mesh.nodeseq(i + nx * (k - 1), j);
                // Looking just towards i + 1 and k + 1 meets each pair once.
                if (i < nx) {
                    pair(m, mesh.nodeseq(i + 1 + nx * (k - 1), j));
                }
                if (k < nz) {
                    pair(m, mesh.nodeseq(i + nx * k, j));
                }
            }
        }
        if (count > 0) {
            report_sequence_error(m1);
            msg_both(kFmtPair, {m1, q1, j, reach, solver.mbw});
            msg_both(kFmtCount, {count});
            ok = false;
        }
    }
    return ok;
}

}  // namespace vk

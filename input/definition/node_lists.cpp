/*
 * Turns the node sequence numbers of all slices into lookup tables and then checks the numbering.
 * Two sweeps over the grid fill one shared list, the positively numbered cells first and the
 * negatively numbered ones behind them, so the solved cells form its leading block. The check
 * works on the per-slice table filled in the first sweep, and a fault found there goes through the
 * common error report, which flags the run without stopping it.
 */
#include "input/definition/node_lists.h"

#include <algorithm>
#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "model/mesh.h"

namespace vk {
namespace {

constexpr std::string_view kFmtSequence =
    "(/'***  ERROR in node sequence numbers ***'/TR10,'Check nodes near sequence number',I5)";
constexpr std::string_view kFmtNodeMissing = "(TR10,'Node number',I11,' is missing in SLICE',I4)";
constexpr int kFlagSequence = 1;

}  // namespace

void report_sequence_error(int number)
{
    msg_both(kFmtSequence, {number});
    run.errflag(kFlagSequence) = true;
}

void build_node_lists()
{
    const int nxz = mesh.nxz;
    // Zero marks a node number that no cell claims; locate relies on it to find missing nodes, so
    // entries of an earlier build must not survive.
    mesh.nodeik.fill(0);
    int count = 0;
    mesh.nact = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int k = 1; k <= mesh.nz; ++k) {
                for (int i = 1; i <= mesh.nx; ++i) {
                    // p counts cells within a slice, n through the whole grid: with nx = 4 and nz
                    // = 3, the cell i = 2, k = 3, j = 2 has p = 10 and n = 22.
                    const int p = i + mesh.nx * (k - 1);
                    const int m = mesh.nodeseq(p, j);
                    const int n = i + mesh.nx * (k - 1) + nxz * (j - 1);
                    if (pass == 1 && m >= 1) {
                        if (m <= nxz) {  // larger numbers were reported while the slice was read
                            mesh.nodeik(2 * m - 1, j) = i;
                            mesh.nodeik(2 * m, j) = k;
                        }
                        mesh.nodelist(++count) = n;
                        mesh.nact = std::max(mesh.nact, mesh.iact(n));
                    } else if (pass == 2 && m < 0) {
                        mesh.nodelist(++count) = n;
                    }
                }
            }
        }
        if (pass == 1) {
            // Taken between the passes, this is the position of the last solved cell; the second
            // pass appends behind it.
            mesh.nsolve = count;
        }
    }
    mesh.nnodelist = count;

    // Nodes 1..nnode_slice of each slice must all be present, and node m
    // must hold the number just below that of node m+1.
    for (int j = 1; j <= mesh.ny; ++j) {
        auto locate = [&](int node, int& p) {
            if (node > nxz) {
                return false;
            }
            const int i = mesh.nodeik(2 * node - 1, j);
            const int k = mesh.nodeik(2 * node, j);
            p = i + mesh.nx * (k - 1);
            return i >= 1 && k >= 1;
        };
        const int nnode = mesh.nnode_slice(j);
        int p = 0, q = 0;
        for (int node = 1; node <= nnode; ++node) {
            if (!locate(node, p)) {
                report_sequence_error(node);
                msg_both(kFmtNodeMissing, {node, j});
                if (node > nxz) {
                    break;  // so are all the numbers after it
                }
            }
        }
        for (int m = 1; m <= std::min(nnode, nxz) - 1; ++m) {
            if (locate(m, p) && locate(m + 1, q) && mesh.nodeseq(p, j) != mesh.nodeseq(q, j) - 1) {
                report_sequence_error(mesh.nodeseq(p, j));
            }
        }
    }
}

}  // namespace vk

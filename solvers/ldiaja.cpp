/*
 * Walks the cells in number order and turns the active-cell and neighbour tables of `mesh` into a
 * compressed-sparse-row pattern. Row starts go straight into `ia`, while column numbers collect in
 * the default list, because their total is known only after the walk; `ja` is then allocated to
 * that length and filled from the list. `iact` and `nbr` have to be complete beforehand.
 */
#include "solvers/ldiaja.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "model/alloc_report.h"
#include "model/mesh.h"
#include "model/solver_gmres.h"
#include "solvers/list_is.h"

namespace vk {
namespace {

constexpr std::string_view kFmtNoCell =
    "(/TR5,'***** ERROR: No active cell in the grid; the whole-grid solver has no equation *****'/"
    "TR10,'Check the cell codes of the slices')";
constexpr std::string_view kFmtTooLarge =
    "(/TR5,'***** ERROR: The whole-grid system is too large for 32-bit indices *****'/"
    "TR10,A,I20)";

constexpr int kFlagNoCell = 35;  // "Incorrect number of nodes in an x-z slice"
constexpr int kFlagAlloc = 199;
constexpr std::int64_t kMaxIndex = std::numeric_limits<int>::max();

int refuse_size(std::string_view what, std::int64_t n)
{
    msg_both(kFmtTooLarge, {what, static_cast<long long>(n)});
    run.errflag(kFlagAlloc) = true;
    return 1;
}

int alloc_failed()
{
    report_alloc_failure("ldiaja");
    return 1;
}

// Releases the nodes of the default list without copying them.
void drop_list()
{
    NodeIs* node = default_list_is().first;
    while (node != nullptr) {
        NodeIs* next = node->next;
        dealloc_list_is("ldiaja", &node);
        node = next;
    }
    // dealloc_list_is cleared only the local pointer; a head left set would make the next
    // init_list_is stop the program.
    default_list_is().first = nullptr;
    default_list_is().last = nullptr;
}

}  // namespace

int ldiaja()
{
    const int nact = mesh.nact;
    if (nact < 1) {
        msg_both(kFmtNoCell);
        run.errflag(kFlagNoCell) = true;
        return 1;
    }
    const std::int64_t neq = 2 * static_cast<std::int64_t>(nact);
    // `ia` needs neq + 1 elements: nact = 1073741823 still passes with neq + 1 = 2147483647, one
    // cell more is refused.
    if (neq + 1 > kMaxIndex) {
        return refuse_size("Equations: ", neq);
    }
    SolverGmres& g = solver_gmres;
    if (g.ia.allocate(neq + 1) != 0 || g.ia2.allocate(neq + 1) != 0) {
        return alloc_failed();
    }

    init_list_is();
    const ListIs& list = default_list_is();
    auto append_neighbours = [&](int l) {
        for (int s = 1; s <= 6; ++s) {
            const int m = mesh.nbr(s, l);
            if (m > 0) {
                append_list_is(2 * m - 1);
                append_list_is(2 * m);
            }
        }
    };
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const int l = mesh.iact(n);
        if (l == 0) {
            continue;
        }
        append_list_is(2 * l - 1);
        // The diagonal has just been appended, so the count is its 1-based position, the row
        // start. With one active neighbour, cell 1 gives ia(1) = 1 and ia(2) = 5. Rows follow each
        // other correctly only if active numbers rise with n.
        g.ia(2 * l - 1) = static_cast<int>(list.count);
        append_list_is(2 * l);
        append_neighbours(l);
        append_list_is(2 * l);
        g.ia(2 * l) = static_cast<int>(list.count);
        append_list_is(2 * l - 1);
        append_neighbours(l);
    }

    const std::int64_t count = list.count;
    if (count + 1 > kMaxIndex) {
        drop_list();
        return refuse_size("Non-zero entries: ", count);
    }
    g.nnz = static_cast<int>(count);
    // Closes the last row, which ends at ia(neq + 1) - 1.
    g.ia(neq + 1) = g.nnz + 1;
    if (g.ja.allocate(g.nnz) != 0 || g.ja2.allocate(g.nnz) != 0) {
        drop_list();
        return alloc_failed();
    }
    array_list_is(g.ja);
    return 0;
}

}  // namespace vk

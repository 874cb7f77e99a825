/*
 * Finds the six face neighbours of each active cell by index arithmetic and stores their active
 * numbers; `iact` must be complete first, as cells further on are looked up too.
 */
#include "solvers/set_neighbors.h"

#include "model/mesh.h"

namespace vk {

void set_neighbors()
{
    const int nx = mesh.nx, ny = mesh.ny, nz = mesh.nz, nxz = mesh.nxz;
    // Areal-first order: x fastest, then y, then z.
    for (int k = 1; k <= nz; ++k) {
        for (int j = 1; j <= ny; ++j) {
            for (int i = 1; i <= nx; ++i) {
                const int n = i + nx * (k - 1) + nxz * (j - 1);
                const int l = mesh.iact(n);
                if (l <= 0) {
                    continue;
                }
                auto slot = [&](int s, bool edge, int neighbour) {
                    // At an edge `neighbour` may lie outside the grid or in another row, so `iact`
                    // is not read there.
                    mesh.nbr(s, l) = edge ? 0 : mesh.iact(neighbour);
                };
                slot(1, k == 1, n - nx);
                slot(2, j == 1, n - nxz);
                slot(3, i == 1, n - 1);
                slot(4, i == nx, n + 1);
                slot(5, j == ny, n + nxz);
                slot(6, k == nz, n + nx);
            }
        }
    }
}

}  // namespace vk

#include "equations/formeq_csr.h"

#include "equations/cell_rows.h"
#include "equations/face_kernel.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/solver_gmres.h"

namespace vk {
namespace {

// One row of a cell: its two own entries, then the (pressure, enthalpy) pair
// of each neighbour in the system (pairs[s] for slot s), at the positions
// after q. A unit row is 1 and zeros.
void write_row(Array1<double>& a, int& q, bool unit, double first, double second, const double (&pairs)[7][2],
               const bool (&in_system)[7])
{
    a(q + 1) = unit ? 1.0 : first;
    a(q + 2) = unit ? 0.0 : second;
    q += 2;
    for (int s = 1; s <= 6; ++s) {
        if (in_system[s]) {
            a(q + 1) = unit ? 0.0 : pairs[s][0];
            a(q + 2) = unit ? 0.0 : pairs[s][1];
            q += 2;
        }
    }
}

}  // namespace

void formeq_csr()
{
    SolverGmres& g = solver_gmres;
    int q = 0;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const int l = mesh.iact(n);
        if (l == 0) {
            continue;
        }
        int i = 0, j = 0, k = 0;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        const RowRule rule = row_rule(n);

        // The row layout follows the neighbour table, as the pattern does.
        bool in_system[7] = {};
        for (int s = 1; s <= 6; ++s) {
            in_system[s] = mesh.nbr(s, l) > 0;
        }
        // Neighbour entries by slot: -dQ/dP_m, -dQ/dH_m of the mass and the
        // energy inflow across the face to that neighbour.
        double mass[7][2] = {};
        double energy[7][2] = {};
        FaceSums sums;
        CellFace faces[6];
        const int nf = rule == RowRule::constant_value ? 0 : cell_faces(i, j, k, faces);  // unit rows take no face
        for (int f = 0; f < nf; ++f) {
            const int s = faces[f].slot;
            if (!in_system[s]) {
                continue;
            }
            FaceFlux flux;
            face_flux(n, faces[f], true, flux);
            sums.add(flux);
            mass[s][0] = -flux.dqm_dpm;
            mass[s][1] = -flux.dqm_dhm;
            energy[s][0] = -flux.dqe_dpm;
            energy[s][1] = -flux.dqe_dhm;
        }
        CellRows r;
        cell_rows(n, i, j, k, rule, sums, r);
        for (int s = 1; s <= 6; ++s) {  // the boundary supply of a held cell
            energy[s][0] -= r.hsupply * mass[s][0];
            energy[s][1] -= r.hsupply * mass[s][1];
        }

        write_row(g.a, q, r.mass_unit, r.mp, r.mh, mass, in_system);
        g.rhs(2 * l - 1) = r.mass_unit ? 0.0 : -r.rm;
        // The energy row's diagonal is its enthalpy entry.
        write_row(g.a, q, r.energy_unit, r.eh, r.ep, energy, in_system);
        g.rhs(2 * l) = r.energy_unit ? 0.0 : -r.re;
    }
}

}  // namespace vk

// Puts every data module back to its state before the run: grid sizes 0,
// nothing allocated, rock-type tables cleared; also the solver option, the
// error flags and the allocation-failure injection. The module instances are
// shared by the whole test process, so tests that allocate call this first.
#pragma once

#include <initializer_list>
#include <vector>

#include "model/perm_qrm_arrays.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/bc.h"
#include "model/fdeq.h"
#include "model/ic.h"
#include "model/ilupc.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/solver.h"
#include "model/solver_gmres.h"
#include "model/source.h"
#include "model/variables.h"
#include "platform/array.h"

namespace vk::test {

inline void reset_modules()
{
    alloc_test::arm(0);
    mesh = Mesh{};
    bc = Bc{};
    fdeq = Fdeq{};
    ic = Ic{};
    parameters = Parameters{};
    variables = Variables{};
    source = Source{};
    solver = Solver{};
    solver_gmres = SolverGmres{};
    ilupc = Ilupc{};
    perm_qrm_arrays = PermQrmArrays{};
    ctl.isolver = 0;
    clear_errflags();
}

// Sets the grid sizes and allocates the mesh; true on success.
inline bool make_mesh(int nx, int ny, int nz)
{
    mesh.nx = nx;
    mesh.ny = ny;
    mesh.nz = nz;
    int status = -1;
    alloc_mesh(status);
    return status == 0;
}

// Numbers the cells of the mesh for the whole-grid system in cell order,
// leaving out the cells `inactive`: sets iact and nact.
inline void number_active(const std::vector<int>& inactive = {})
{
    int l = 0;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        bool off = false;
        for (int c : inactive) {
            off = off || c == n;
        }
        mesh.iact(n) = off ? 0 : ++l;
    }
    mesh.nact = l;
}

// Calls the allocation routines in turn, up to the first whose status is not
// 0; true when every one gave 0.
inline bool alloc_modules(std::initializer_list<void (*)(int&)> routines)
{
    for (void (*alloc)(int&) : routines) {
        int status = -1;
        alloc(status);
        if (status != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace vk::test

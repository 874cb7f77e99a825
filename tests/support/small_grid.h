// A small grid with the modules of the cell state allocated: every cell
// active, numbered in cell order and listed in nodelist, boundary code 0.
#pragma once

#include <gtest/gtest.h>

#include "model/bc.h"
#include "model/fdeq.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "tests/support/modules.h"

namespace vk::test {

inline void make_small_grid(int nx, int ny, int nz)
{
    reset_modules();
    ASSERT_TRUE(make_mesh(nx, ny, nz));
    ASSERT_TRUE(alloc_modules({alloc_bc, alloc_fdeq, alloc_ic, alloc_parameters, alloc_variables}));
    mesh.nnodelist = mesh.nsolve = mesh.nxyz;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        mesh.nodelist(n) = n;
    }
    for (int j = 1; j <= ny; ++j) {
        for (int m = 1; m <= mesh.nxz; ++m) {
            mesh.nodeseq(m, j) = m;
            bc.ibc(m, j) = 0;
        }
    }
}

// Takes cell n out of the model: node number 0, boundary code -1, not listed.
inline void deactivate(int n)
{
    const int m = (n - 1) % mesh.nxz + 1;
    const int j = (n - 1) / mesh.nxz + 1;
    mesh.nodeseq(m, j) = 0;
    bc.ibc(m, j) = -1;
    int l2 = 0;
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        if (mesh.nodelist(l) != n) {
            mesh.nodelist(++l2) = mesh.nodelist(l);
        }
    }
    mesh.nnodelist = mesh.nsolve = l2;
}

}  // namespace vk::test

// A 3 x ny x 3 grid on the real property tables for the slice solver path
// (tests/support/flow_grid.h): slice 1 holds the codes that the slice rows
// treat apart, a constant-value cell at (1, 1), a specified-pressure cell at
// (3, 2), a seeping cell at (1, 3) and an inactive cell at (3, 3); slice 2 is
// ordinary; slice 3, when there is one, is all constant value and so has no
// nodes. Pressures and temperatures differ from cell to cell and slice to
// slice so that every face carries flow, one cell is two-phase, the state has
// moved on from level n, and cell (2, 2) of slice 1 has a well.
//
//   ASSERT_TRUE(make_slice_grid(ny));
//
// make_held_grid(ny, isolver) is a 3 x ny x 3 grid of liquid water, without
// wells, on either solver path (1 slice, 2 GMRES), whose slice 1 holds every kind of held
// pressure: a specified-pressure cell supplied from the boundary at (3, 1)
// and one discharging at (2, 2), a seeping code-30 cell at (1, 3) and a
// seeping code-50 cell under rain at (3, 3), beside a constant-value cell at
// (2, 3); the other slices are ordinary. The state has moved on from level n.
//
// No gtest here.
#pragma once

#include "model/bc.h"
#include "model/fdeq.h"
#include "model/source.h"
#include "model/variables.h"
#include "tests/support/flow_grid.h"

namespace vk::test {

inline bool make_slice_grid(int ny)
{
    FlowGridSetup s;
    s.nx = 3;
    s.ny = ny;
    s.nz = 3;
    s.isolver = 1;
    if (!make_flow_grid(s)) {
        return false;
    }
    for (int j = 1; j <= ny; ++j) {
        for (int k = 1; k <= 3; ++k) {
            for (int i = 1; i <= 3; ++i) {
                const int n = cell_of(i, j, k);
                // Roughly hydrostatic, warmer below, with a tilt in x and y.
                const double p = 1.0e7 + 1.0e5 * (3 - k) + 2.0e4 * i + 3.0e4 * j;
                set_state(n, p, h_of_tp(p, 90.0 - 15.0 * k + 7.0 * i + 5.0 * j));
                if (j == 3) {
                    set_code(n, 11);
                }
            }
        }
    }
    set_code(cell_of(1, 1, 1), 11);
    set_code(cell_of(3, 1, 2), 10);
    set_code(cell_of(1, 1, 3), 30, true);
    set_code(cell_of(3, 1, 3), -1);
    set_state(cell_of(1, 1, 3), s.patm, h_of_tp(s.patm, 20.0));
    set_state(cell_of(2, 1, 3), 2.0e6, h_two_phase(2.0e6, 0.6));
    bc.hspec(cell_of(3, 1, 2)) = h_of_tp(1.01e7, 60.0);
    if (!finish_flow_grid()) {
        return false;
    }
    // The iterate has moved on from level n.
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.p(n) *= 1.0 + 1e-3 * (n % 4);
        variables.h(n) *= 1.0 + 2e-4 * (n % 3);
    }
    variables.p(cell_of(1, 1, 3)) = s.patm;
    if (!update_flow_state()) {
        return false;
    }
    const int w = cell_of(2, 1, 2);
    source.qmsrc(w) = -40.0;
    source.qhsrc(w) = -40.0 * variables.h(w);
    fdeq.dqhsrc_dp(w) = -2e-6;
    fdeq.dqhsrc_dh(w) = -40.0;
    return true;
}

inline bool make_held_grid(int ny, int isolver = 1)
{
    FlowGridSetup s;
    s.nx = 3;
    s.ny = ny;
    s.nz = 3;
    s.isolver = isolver;
    if (!make_flow_grid(s)) {
        return false;
    }
    for (int j = 1; j <= ny; ++j) {
        for (int k = 1; k <= 3; ++k) {
            for (int i = 1; i <= 3; ++i) {
                const double p = 1.0e7 + 1.0e5 * (3 - k) + 2.0e4 * i + 3.0e4 * j;
                set_state(cell_of(i, j, k), p, h_of_tp(p, 40.0 + 5.0 * i + 3.0 * k + 4.0 * j));
            }
        }
    }
    variables.p(cell_of(3, 1, 1)) += 5e5;
    variables.p(cell_of(2, 1, 2)) -= 5e5;
    set_code(cell_of(3, 1, 1), 10);
    set_code(cell_of(2, 1, 2), 10);
    set_code(cell_of(1, 1, 3), 30, true);
    set_code(cell_of(3, 1, 3), 50, true);
    set_code(cell_of(2, 1, 3), 11);
    bc.hspec(cell_of(3, 1, 1)) = h_of_tp(1.0e7, 25.0);
    bc.hspec(cell_of(2, 1, 2)) = h_of_tp(1.0e7, 25.0);
    if (!finish_flow_grid()) {
        return false;
    }
    source.qmsrc(cell_of(3, 1, 3)) = 3.0;
    source.qhsrc(cell_of(3, 1, 3)) = 3.0 * h_of_tp(1.0e7, 10.0);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.mass_n(n) *= 0.999;
        variables.energy_n(n) *= 0.998;
    }
    return true;
}

}  // namespace vk::test

// Newton systems of real states for the solver tests: grids from the
// flow-grid builder in states of liquid, boiling, flashing around a well and
// mixed phases, moved off their time level so that storage, flow and sources
// all count, and the system scaled as the solve driver scales it.
#pragma once

#include <gtest/gtest.h>

#include "equations/formeq_csr.h"
#include "model/bc.h"
#include "model/mesh.h"
#include "model/solver_gmres.h"
#include "model/source.h"
#include "model/variables.h"
#include "platform/array.h"
#include "solvers/scaling.h"
#include "tests/solvers/csr_fixture.h"
#include "tests/support/flow_grid.h"

namespace vk::test::states {

// Newton systems of states from the flow-grid builder, moved off their time
// level so that storage, flow and sources all count.
struct NewtonState {
    const char* what;
    void (*build)();
};

// A 5 x 3 x 4 box of liquid, hydrostatic with 30 C/km, whose top layer has
// warmed: heat flows down, water moves with the density change.
inline void liquid_box()
{
    test::FlowGridSetup s;
    s.nx = 5;
    s.ny = 3;
    s.nz = 4;
    s.dx = s.dy = s.dz = 2500.0;
    s.delt = 86400.0;
    ASSERT_TRUE(test::make_flow_grid(s));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const int k = (n - 1) % mesh.nxz / mesh.nx + 1;
        const double depth = (mesh.nz - k + 0.5) * s.dz;
        const double p = 1.0e6 + 980.665 * depth;
        test::set_state(n, p, test::h_of_tp(p, 20.0 + 30.0 * depth / 1e5));
    }
    ASSERT_TRUE(test::finish_flow_grid());
    for (int n = 1; n <= mesh.nxyz; ++n) {
        if ((n - 1) % mesh.nxz / mesh.nx + 1 == mesh.nz) {
            variables.h(n) *= 1.05;
        }
    }
    ASSERT_TRUE(test::update_flow_state());
}

// A 4 x 2 x 3 box with boiling cells beside liquid ones, a well, a cell of
// constant value, a specified-pressure cell, a seeping cell and a cell
// outside the system.
inline void boiling_box()
{
    test::FlowGridSetup s;
    s.nx = 4;
    s.ny = 2;
    s.nz = 3;
    s.delt = 3600.0;
    ASSERT_TRUE(test::make_flow_grid(s));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const double p = 5.0e6 + 4.0e5 * ((3 * n) % 5);
        if (n % 4 == 1) {
            test::set_state(n, p, test::h_two_phase(p, 0.4 + 0.1 * (n % 3)));
        } else {
            test::set_state(n, p, test::h_of_tp(p, 90.0 + 15.0 * ((7 * n) % 6)));
        }
    }
    test::set_code(6, 11);
    test::set_code(3, 10);
    test::set_code(12, 30, true);
    test::set_code(19, -1);
    ASSERT_TRUE(test::finish_flow_grid());
    bc.hspec(3) = test::h_of_tp(5.0e6, 60.0);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.p(n) += 2e4 * (n % 3);
        variables.h(n) += 5e7 * (n % 4);
    }
    ASSERT_TRUE(test::update_flow_state());
    source.qmsrc(10) = -20.0;
}

// Radial flow to a producing well in a 6 x 1 x 3 r-z grid of warm water.
inline void radial_well()
{
    test::FlowGridSetup s;
    s.nx = 6;
    s.nz = 3;
    s.cylind = true;
    s.dx = 300.0;
    s.delt = 600.0;
    ASSERT_TRUE(test::make_flow_grid(s));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const double p = 2.0e7 + 1e5 * (n % 4);
        test::set_state(n, p, test::h_of_tp(p, 70.0 + 3.0 * (n % 5)));
    }
    ASSERT_TRUE(test::finish_flow_grid());
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.p(n) -= 3e4 * (n % 2);
    }
    ASSERT_TRUE(test::update_flow_state());
    source.qmsrc(1) = -500.0;
    source.qmsrc(7) = -500.0;
}

// A 7 x 6 x 5 box of liquid at 85 bar and 295 C without gravity, 20 kg/s
// produced from a cell of its second layer, whose pressure has fallen below
// saturation so that it and two neighbours boil; `delt` the step (s).
// A box of 100 m x 100 m x 50 m cells of 10 millidarcy and 10 % porosity,
// upstream weighting.
inline test::FlowGridSetup reservoir_box(int nx, int ny, int nz, double delt)
{
    test::FlowGridSetup s;
    s.nx = nx;
    s.ny = ny;
    s.nz = nz;
    s.dx = s.dy = 10000.0;
    s.dz = 5000.0;
    s.perm = 1e-10;
    s.phi = 0.1;
    s.upstream = true;
    s.delt = delt;
    return s;
}

inline void flashing_box(double delt)
{
    test::FlowGridSetup s = reservoir_box(7, 6, 5, delt);
    s.grav = 0.0;
    ASSERT_TRUE(test::make_flow_grid(s));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        test::set_state(n, 85e6, test::h_of_tp(85e6, 295.0));
    }
    ASSERT_TRUE(test::finish_flow_grid());
    const int well = cell_of(3, 3, 2);
    source.qmsrc(well) = -20000.0;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.p(n) -= 2e5 * (n % 4);
    }
    variables.p(well) = 75e6;
    variables.p(well + 1) = 78e6;
    variables.p(well - mesh.nx) = 79e6;
    ASSERT_TRUE(test::update_flow_state());
}
inline void flashing_day() { flashing_box(86400.0); }
inline void flashing_ten_days() { flashing_box(864000.0); }

// A 6 x 5 x 4 box at 200 to 240 bar of cold and hot liquid, two-phase
// cells and steam side by side, an hour's step.
inline void mixed_phases()
{
    ASSERT_TRUE(test::make_flow_grid(reservoir_box(6, 5, 4, 3600.0)));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        double p = 20e6 + 1e6 * (n % 5);
        double h = n % 3 == 0 ? test::h_two_phase(p, 0.2 + 0.1 * (n % 7)) : test::h_of_tp(p, n % 3 == 1 ? 150.0 : 300.0);
        if (n % 11 == 0) {
            p = 5e6;
            h = test::h_of_tp(p, 350.0);
        }
        test::set_state(n, p, h);
    }
    ASSERT_TRUE(test::finish_flow_grid());
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.h(n) *= 1.0 + 0.01 * (n % 3);
    }
    ASSERT_TRUE(test::update_flow_state());
}

// Every state above.
inline const NewtonState kAllStates[] = {{"liquid box", liquid_box},
                                         {"boiling box", boiling_box},
                                         {"radial well", radial_well},
                                         {"flashing around a well, a day", flashing_day},
                                         {"flashing around a well, ten days", flashing_ten_days},
                                         {"liquid, two-phase and steam", mixed_phases}};

// The system of the state in the modules assembled, then scaled by rows and
// columns as the solve driver does; w the scaled right side.
struct Scaled {
    Csr m;
    Array1<double> w;
};
inline Scaled scaled_system()
{
    formeq_csr();
    SolverGmres& g = solver_gmres;
    int ierr = 0;
    scale_rows(g.neq, 1, 2, g.a, g.ja, g.ia, g.rowsc, g.a2, g.ja2, g.ia2, ierr);
    EXPECT_EQ(ierr, 0);
    scale_cols(g.neq, 1, 2, g.a2, g.ja2, g.ia2, g.colsc, g.a, g.ja, g.ia, ierr);
    EXPECT_EQ(ierr, 0);
    Scaled s{test::assembled(), Array1<double>(g.neq)};
    for (int r = 1; r <= g.neq; ++r) {
        s.w(r) = g.rowsc(r) * g.rhs(r);
    }
    return s;
}

}  // namespace vk::test::states

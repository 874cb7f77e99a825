// A small grid with every module that the initial-state, boundary-flux and
// rock-echo routines touch allocated, "Out_Probdefine" and "Calc_log" open,
// and the controls, units and print controls at their start-of-run state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run.h"
#include "input/arrays/array_input.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "tests/input/definition/definition_fixture.h"
#include "tests/support/errflags.h"
#include "tests/support/modules.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk::test {

class StateTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        reset_all();
        restart_files();
    }
    // "Out_Probdefine" and "Calc_log" started anew.
    static void restart_files()
    {
        ASSERT_EQ(fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace), 0);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace), 0);
    }
    void TearDown() override
    {
        reset_all();
        TmpDirTest::TearDown();
    }
    static void reset_all()
    {
        reset_modules();
        ctl = Controls{};
        prt.reset();
        units.reset();
        array_input = ArrayInput{};
        run.rtftemp_on = false;
        run.rtftime_on = false;
    }

    // An nx x ny x nz grid of active cells (codes 0, node numbers 1), cell
    // widths in cm, gravity 980.665, every column topped in layer nz.
    void grid(int nx, int ny, int nz, double dx = 100.0, double dy = 100.0, double dz = 100.0)
    {
        ASSERT_TRUE(make_mesh(nx, ny, nz));
        ASSERT_TRUE(alloc_modules({alloc_parameters, alloc_ic, alloc_variables, alloc_bc}));
        mesh.dx.fill(dx);
        mesh.dy.fill(dy);
        mesh.dz.fill(dz);
        mesh.nodeseq.fill(1);
        bc.ibc.fill(0);
        bc.nodein.fill(-1);
        bc.seeping.fill(false);
        variables.ktop.fill(nz);
        mesh.nnodelist = mesh.nxyz;
        mesh.nsolve = mesh.nxyz;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            mesh.nodelist(n) = n;
        }
        ctl.grav = 980.665;
        for (int k = 1; k <= nkinds; ++k) {
            units.unitfac(k) = 1.0;
            units.unitlab(k) = pad_label("(cgs)");
        }
    }

    // Makes cell (i, j, k) inactive and recomputes the top of its column.
    static void deactivate(int i, int j, int k)
    {
        const int m = i + mesh.nx * (k - 1);
        mesh.nodeseq(m, j) = 0;
        bc.ibc(m, j) = -1;
        int top = 0;
        for (int kk = mesh.nz; kk >= 1 && top == 0; --kk) {
            if (mesh.nodeseq(i + mesh.nx * (kk - 1), j) != 0) {
                top = kk;
            }
        }
        variables.ktop(i + mesh.nx * (j - 1)) = top;
    }

    static int& code(int i, int j, int k) { return bc.ibc(i + mesh.nx * (k - 1), j); }

    std::vector<std::string> echo() { return file_lines("Out_Probdefine", unit_echo); }
    std::vector<std::string> log() { return file_lines("Calc_log", unit_log); }

    static std::vector<int> flags() { return set_errflags(); }
};

}  // namespace vk::test

// A small grid ready for array records: the data modules allocated, every
// cell active with rock type 1 unless a test says otherwise, the node lists,
// the rock-type tables and the geometry set as the definition reader sets
// them, and "Dat.strip", the echo and the log connected.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/run.h"
#include "input/arrays/array_input.h"
#include "model/controls.h"
#include "input/definition/definition_completion.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "tests/input/definition/definition_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"
#include "tests/support/modules.h"

namespace vk::test {

class ArraysTest : public DefinitionTest {
protected:
    void SetUp() override
    {
        DefinitionTest::SetUp();
        reset_modules();
        units.reset();
        array_input = ArrayInput{};
        run.rtftemp_on = false;
        run.rtftime_on = false;
        ctl.ifmtver = 3;
    }
    void TearDown() override
    {
        alloc_test::arm(0);
        DefinitionTest::TearDown();
    }

    // An nx x ny x nz grid of active cells of rock type 1, with uniform cell
    // sizes (cm) and the geometry derived from them.
    void grid(int nx, int ny, int nz, double dx = 100.0, double dz = 100.0)
    {
        reset_modules();
        ASSERT_TRUE(make_mesh(nx, ny, nz));
        ASSERT_TRUE(alloc_modules({alloc_parameters, alloc_bc, alloc_variables}));
        mesh.dx.fill(dx);
        mesh.dy.fill(dx);
        mesh.dz.fill(dz);
        bc.ibc.fill(0);
        bc.nodein.fill(-1);
        mesh.nodeseq.fill(1);
        parameters.irock.fill(1);
        geometry();
        use_rock_types();
    }

    // Cell (i, j, k) made inactive.
    void inactive(int i, int j, int k)
    {
        bc.ibc(i + mesh.nx * (k - 1), j) = -1;
        mesh.nodeseq(i + mesh.nx * (k - 1), j) = 0;
        parameters.irock(cell_of(i, j, k)) = 0;
        geometry();
        use_rock_types();
    }

    // Node positions from the widths; node lists, column tops and the rock
    // types in use from the cell codes.
    void geometry()
    {
        variables.x(1) = mesh.dx(1) / 2;
        for (int i = 2; i <= mesh.nx; ++i) {
            variables.x(i) = variables.x(i - 1) + (mesh.dx(i - 1) + mesh.dx(i)) / 2;
        }
        variables.z(1) = mesh.dz(1) / 2;
        for (int k = 2; k <= mesh.nz; ++k) {
            variables.z(k) = variables.z(k - 1) + (mesh.dz(k - 1) + mesh.dz(k)) / 2;
        }
        int m = 0;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            int i = (n - 1) % mesh.nx + 1, k = ((n - 1) / mesh.nx) % mesh.nz + 1, j = (n - 1) / mesh.nxz + 1;
            if (mesh.nodeseq(i + mesh.nx * (k - 1), j) != 0) {
                mesh.nodelist(++m) = n;
            }
        }
        mesh.nnodelist = m;
        mesh.nsolve = m;
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int i = 1; i <= mesh.nx; ++i) {
                const int c = i + mesh.nx * (j - 1);
                variables.ktop(c) = 0;
                for (int k = mesh.nz; k >= 1; --k) {
                    if (mesh.nodeseq(i + mesh.nx * (k - 1), j) != 0) {
                        variables.ktop(c) = k;
                        variables.zsurf(c) = variables.z(k) + mesh.dz(k) / 2;
                        break;
                    }
                }
            }
        }
    }

    static void use_rock_types() { list_rock_types(true); }

    // Rock type of every cell, in cell-number order.
    void rock_types(std::initializer_list<int> rts)
    {
        int n = 0;
        for (int rt : rts) {
            parameters.irock(++n) = rt;
        }
        use_rock_types();
    }

    // Runs readarry on the records; returns what it wrote on the terminal.
    std::string read(int count, const std::vector<std::string>& lines);

    // Runs readarry on the records where it must end the program; returns
    // what it wrote on the terminal before it stopped.
    std::string read_until_stop(int count, const std::vector<std::string>& lines, int code = 2);

    // Values of a per-cell array in cell-number order.
    static std::vector<double> values(const Array1<double>& a)
    {
        return std::vector<double>(a.span().begin(), a.span().end());
    }

    // The error flags that are set.
    static std::vector<int> flags() { return set_errflags(); }
};

}  // namespace vk::test

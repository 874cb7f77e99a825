// A working directory and the modules of a run, ready for the readers of a
// simulation period and for the well allocation: "Dat.strip" on unit 7, the
// echo and "Calc_log" open, a small grid with every module allocated, the
// units of a run whose initial state was given as temperatures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/source.h"
#include "model/variables.h"
#include "tests/input/definition/definition_fixture.h"
#include "tests/input/definition/text_files.h"
#include "tests/support/capture.h"
#include "tests/support/modules.h"

namespace vk::test {

class SourceTest : public DefinitionTest {
protected:
    void SetUp() override
    {
        DefinitionTest::SetUp();
        reset_modules();
        prt.reset();
        run.period_end = 1e99;
        run.delt = 0.0;
        run.tnext = 0.0;
        run.nsrce = 0;
        run.istep = 0;
        run.istop = 0;
        // Output units of enthalpy, as a TEMP array record sets them.
        units.unitfac(kind::ENTH) = 1.0e7;
        units.unitlab(kind::ENTH) = pad_label("(kJ/kg)");
    }

    // The records of "Dat.strip", read from the start (again).
    void input(const std::vector<std::string>& lines)
    {
        fio::close(unit_strip);
        DefinitionTest::input(lines);
    }

    // Allocates every module for an nx x ny x nz grid; every cell active.
    void grid(int nx, int ny, int nz)
    {
        ASSERT_TRUE(make_mesh(nx, ny, nz));
        ASSERT_TRUE(alloc_modules({alloc_bc, alloc_variables, alloc_parameters, alloc_fdeq}));
        bc.ibc.fill(0);
    }

    // The source module, as the first period allocates it.
    void sources()
    {
        int st = 0;
        alloc_source(st);
        ASSERT_EQ(st, 0);
    }

    // Units of the group in cgs (rates g/s, enthalpies erg/g).
    static void cgs_source_units()
    {
        units.unitfac(kind::SRC1) = 1.0;
        units.unitlab(kind::SRC1) = pad_label("(g/s)");
        units.unitfac(kind::SRC2) = 1.0;
        units.unitlab(kind::SRC2) = pad_label("(erg/g)");
    }
    // Units of a group with rates in kg/s and temperatures in degrees Celsius.
    static void temperature_source_units()
    {
        units.unitfac(kind::SRC1) = 1.0e3;
        units.unitlab(kind::SRC1) = pad_label("(kg/s)");
        units.unitfac(kind::SRC2) = 1.0;
        units.unitlab(kind::SRC2) = pad_label(label_deg_c);
    }

    static int column(int i, int j) { return i + mesh.nx * (j - 1); }
};

// The setting of the tests of the point-source and well readers: records of
// the newest format, a 3 x 2 x 4 grid and the source module allocated.
class SourceReaderTest : public SourceTest {
protected:
    void SetUp() override
    {
        SourceTest::SetUp();
        ctl.ifmtver = 3;
        grid(3, 2, 4);
        sources();
    }
};

}  // namespace vk::test

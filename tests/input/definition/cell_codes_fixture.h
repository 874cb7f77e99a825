// A grid whose slice records are read from a small "Dat.strip", with the echo
// and the log connected to files of the test's own directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/definition/cell_codes.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "tests/support/modules.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk::test {

class CellCodesFixture : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        reset_modules();
        ctl = Controls{};
        prt.reset();
        ASSERT_EQ(fio::open(unit_echo, "echo", fio::Status::Replace), 0);
        ASSERT_EQ(fio::open(unit_log, "log", fio::Status::Replace), 0);
    }
    void TearDown() override
    {
        reset_modules();
        ctl = Controls{};
        prt.reset();
        TmpDirTest::TearDown();
    }

    // The state of SetUp again, for the next case of a table.
    void fresh()
    {
        reset_modules();
        ctl = Controls{};
        prt.reset();
        fio::close(unit_strip);
        fio::close(unit_echo);
        fio::close(unit_log);
        ASSERT_EQ(fio::open(unit_echo, "echo", fio::Status::Replace), 0);
        ASSERT_EQ(fio::open(unit_log, "log", fio::Status::Replace), 0);
    }

    // Sizes, format version and solver; allocates the modules that the cell
    // codes fill.
    void grid(int nx, int ny, int nz, int ifmtver, int isolver, int isubver = 0)
    {
        ctl.ifmtver = ifmtver;
        ctl.isubver = isubver;
        ctl.isolver = isolver;
        ASSERT_TRUE(make_mesh(nx, ny, nz));
        ASSERT_TRUE(alloc_modules({alloc_bc, alloc_parameters}));
    }

    // Reads the given slice records; the terminal output is kept in `screen`.
    bool read(const std::string& records)
    {
        fio::close(unit_strip);
        put_file("Dat.strip", records);
        EXPECT_EQ(fio::open(unit_strip, "Dat.strip", fio::Status::Old, fio::Action::Read), 0);
        ::testing::internal::CaptureStdout();
        const bool ok = read_cell_codes();
        fio::flush(fio::iscreen);
        screen = ::testing::internal::GetCapturedStdout();
        return ok;
    }

    std::vector<std::string> echo() { return file_lines("echo", unit_echo); }
    std::string log() { return file_text("log", unit_log); }

    // A slice array as rows k = nz..1 of its nx entries.
    template <class A>
    static std::vector<std::vector<int>> rows(const A& a, int j)
    {
        std::vector<std::vector<int>> r;
        for (int k = mesh.nz; k >= 1; --k) {
            std::vector<int> row;
            for (int i = 1; i <= mesh.nx; ++i) {
                row.push_back(a(i + mesh.nx * (k - 1), j));
            }
            r.push_back(row);
        }
        return r;
    }
    static std::vector<std::vector<int>> iact_rows(int j)
    {
        std::vector<std::vector<int>> r;
        for (int k = mesh.nz; k >= 1; --k) {
            std::vector<int> row;
            for (int i = 1; i <= mesh.nx; ++i) {
                row.push_back(mesh.iact(i + mesh.nx * (k - 1) + mesh.nxz * (j - 1)));
            }
            r.push_back(row);
        }
        return r;
    }
    static std::vector<int> list_of(const Array1<int>& a, int n)
    {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) {
            v.push_back(a(i));
        }
        return v;
    }

    std::string screen;
};

using Rows = std::vector<std::vector<int>>;

}  // namespace vk::test

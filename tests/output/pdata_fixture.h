// A small run for the printout tests: every cell active, a state that
// differs from cell to cell, every result file connected in a scratch
// directory, factors of 1 with plain unit labels, and every output due.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/controls.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"
#include "tests/support/result_files.h"
#include "tests/support/small_grid.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk::test {

class PrintoutTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        prt.reset();
        ctl = Controls{};
        run = vk::Run{};
    }
    void TearDown() override
    {
        reset_modules();
        prt.reset();
        ctl = Controls{};
        run = vk::Run{};
        units.reset();
        TmpDirTest::TearDown();
    }

    // Grid nx x ny x nz with x = 100 i, y = 10 j, z = 5 k, dz = k; cell n
    // holds p = n MPa, h = n*1e9, t = 10 n, liquid water.
    void make_run(int nx, int ny, int nz)
    {
        make_small_grid(nx, ny, nz);
        Variables& v = variables;
        for (int i = 1; i <= nx; ++i) {
            v.x(i) = 100.0 * i;
        }
        for (int j = 1; j <= ny; ++j) {
            v.y(j) = 10.0 * j;
        }
        for (int k = 1; k <= nz; ++k) {
            v.z(k) = 5.0 * k;
            mesh.dz(k) = k;
        }
        for (int n = 1; n <= mesh.nxyz; ++n) {
            v.p(n) = 1.0e6 * n;
            v.h(n) = 1.0e9 * n;
            v.t(n) = 10.0 * n;
            v.satw(n) = 1.0;
            v.denw(n) = 1.0;
            v.dens(n) = 0.0;
            v.ind(n) = 1;
            ic.p_init(n) = 1.0e6;
            parameters.phi(n) = 0.1;
        }
        open_result_files();
        plain_units();
        run.period_end = 1.0e9;
        for (int n = 1; n <= noutputs; ++n) {
            prt.prtint(n) = 3600.0;
            prt.prtnext(n) = 3600.0;
        }
        for (int n = 1; n <= nprtsel; ++n) {
            prt.prtsel(n) = 1;
        }
    }

    // Only output n is written.
    static void only(int n)
    {
        for (int m = 1; m <= noutputs; ++m) {
            prt.prtint(m) = m == n ? 3600.0 : 0.0;
        }
    }

    // Moves the run to the end of a step.
    static void at_step(int istep, double simtime)
    {
        run.istep = istep;
        run.simtime = simtime;
    }

    static std::vector<std::string> lines_of(const char* name)
    {
        fio::flush();
        return file_lines(name);
    }
};

// Index of the first line that begins with `head` at or after `from`; -1
// when there is none.
inline int find_line(const std::vector<std::string>& lines, const std::string& head, int from = 0)
{
    for (int l = from; l < static_cast<int>(lines.size()); ++l) {
        if (lines[static_cast<std::size_t>(l)].rfind(head, 0) == 0) {
            return l;
        }
    }
    return -1;
}

// Number of lines that contain `text`.
inline int count_lines(const std::vector<std::string>& lines, const std::string& text)
{
    int c = 0;
    for (const std::string& l : lines) {
        c += l.find(text) != std::string::npos ? 1 : 0;
    }
    return c;
}

}  // namespace vk::test

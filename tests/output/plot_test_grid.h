// The plot writers' tests: a small grid with a distinct value in every cell
// of every array a plot file shows, units that convert, and the plot files of
// a run opened as text or binary.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "platform/fio.h"
#include "tests/support/small_grid.h"
#include "tests/support/tmpdir.h"

namespace vk::test {

class PlotTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        reset_run();
    }
    void TearDown() override
    {
        reset_run();
        TmpDirTest::TearDown();
    }

    static void reset_run()
    {
        reset_modules();
        prt.reset();
        ctl = Controls{};
        units.reset();
        run.nplotcall = 0;
        run.simtime = 0.0;
        run.istep = 0;
        run.period_end = 1e99;
        run.vertag = std::string(24, ' ');
    }

    // nx x ny x nz cells, all active, flat top; cell n holds values made
    // from n, so that a value in the wrong place shows.
    static void make_grid(int nx, int ny, int nz)
    {
        make_small_grid(nx, ny, nz);
        Variables& v = variables;
        double xe = 0.0;
        for (int i = 1; i <= nx; ++i) {
            mesh.dx(i) = 100.0 * i;
            v.x(i) = xe + 0.5 * mesh.dx(i);
            xe += mesh.dx(i);
        }
        for (int j = 1; j <= ny; ++j) {
            mesh.dy(j) = 50.0;
            v.y(j) = 25.0 + 50.0 * (j - 1);
        }
        double ze = 0.0;
        for (int k = 1; k <= nz; ++k) {
            mesh.dz(k) = 1000.0 * k;
            v.z(k) = ze + 0.5 * mesh.dz(k);
            ze += mesh.dz(k);
        }
        for (int c = 1; c <= mesh.nxy; ++c) {
            v.ktop(c) = nz;
            v.ztopnode(c) = v.z(nz);
        }
        Parameters& r = parameters;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            v.ind(n) = 1;
            v.p(n) = 1.0e6 * (1.0 + 0.01 * n);
            v.h(n) = 4.0e9 + 1.0e7 * n;
            v.t(n) = 20.0 + 1.5 * n;
            v.satw(n) = 1.0 - 0.01 * n;
            v.denw(n) = 0.99 - 0.001 * n;
            v.dens(n) = 0.0005 * n;
            v.potw(n) = 2.0e6 + 100.0 * n;
            v.nusselt(n) = 0.5 * n;
            v.vxw(n) = 1.0e-7 * n;
            v.vyw(n) = 2.0e-7 * n;
            v.vzw(n) = -3.0e-7 * n;
            v.vxs(n) = 4.0e-7 * n;
            v.vys(n) = 5.0e-7 * n;
            v.vzs(n) = 6.0e-7 * n;
            v.mfxw(n) = 1.0e-5 * n;
            v.mfyw(n) = 2.0e-5 * n;
            v.mfzw(n) = -3.0e-5 * n;
            v.mfxs(n) = 4.0e-5 * n;
            v.mfys(n) = 5.0e-5 * n;
            v.mfzs(n) = 6.0e-5 * n;
            r.phi(n) = 0.1 + 0.001 * n;
            r.xperm(n) = 1.0e-12 * n;
            r.zperm(n) = 1.0e-13 * n;
            r.thcond(n) = 2.0e5 + 1000.0 * n;
        }
        for (int kodd = 1; kodd <= nkinds; ++kodd) {
            units.unitfac(kodd) = 1.0;
            units.unitlab(kodd) = pad_label("(cgs)");
        }
        units.unitfac(kind::PRES) = 1.0e5;
        units.unitlab(kind::PRES) = pad_label("(bars)");
        units.unitfac(kind::ENTH) = 1.0e7;
        units.unitlab(kind::ENTH) = pad_label("(J/g)");
        units.unitlab(kind::TEMP) = pad_label("(Deg.C)");
        for (int kodd : {kind::XSPA, kind::YSPA, kind::ZSPA}) {
            units.unitfac(kodd) = 100.0;
            units.unitlab(kodd) = pad_label("(m)");
        }
        ctl.title1 = "Plot test";
        ctl.title2 = "three columns";
        ctl.suffix = ".t1";
        run.vertag = "TEST 1.0                ";
    }

    static std::string scalar_file() { return "Plot_scalar.t1"; }
    static std::string scalar2_file() { return "Plot_scalar2.t1"; }
    static std::string vector_file() { return "Plot_vector.t1"; }

    // The plot files as the file-opening step connects them.
    static void open_plot_files(bool binary)
    {
        const fio::Form form = binary ? fio::Form::Unformatted : fio::Form::Formatted;
        ASSERT_EQ(fio::open(unit_plot_scalar, scalar_file(), fio::Status::Replace, fio::Action::Write, form), 0);
        if (ctl.unconfined) {
            ASSERT_EQ(fio::open(unit_plot_scalar2, scalar2_file(), fio::Status::Replace, fio::Action::Write, form),
                      0);
        }
        ASSERT_EQ(fio::open(unit_plot_vector, vector_file(), fio::Status::Replace, fio::Action::Write, form), 0);
    }

    // Both plot outputs at the same time interval.
    static void plot_every(double interval)
    {
        prt.prtint(18) = prt.prtint(19) = interval;
        prt.prtnext(18) = prt.prtnext(19) = interval;
    }

    // A later step that reaches the next plot time of both outputs.
    static void step_to(int step, double time)
    {
        run.istep = step;
        run.simtime = time;
    }
};

// True when the printed text of a value matches it to `digits` significant digits.
inline bool near_printed(double printed, double value, int digits)
{
    const double tol = 0.5 * std::pow(10.0, 1 - digits) * std::abs(value) + 1e-300;
    return std::abs(printed - value) <= tol * 1.0000001;
}

}  // namespace vk::test

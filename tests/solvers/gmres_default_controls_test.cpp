// The whole-grid solver with every GMRES and ILU control at its default, on
// systems that short restarts or a thin factorisation do not solve: an areal
// grid that boils, and a liquid box whose pressure spreads through it within
// the step. Each system is checked against a direct solve of the system
// equilibrated here by its own row and column norms.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <Eigen/SparseLU>

#include <algorithm>
#include <string>
#include <vector>

#include "control/time_step_vk.h"
#include "equations/formeq_csr.h"
#include "model/controls.h"
#include "model/ilupc.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/solver_gmres.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "solvers/csr_ops.h"
#include "solvers/gmres_asem_solve.h"
#include "tests/solvers/csr_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"
#include "tests/support/run_in_process.h"

namespace vk::test {
namespace {

using SpMat = Eigen::SparseMatrix<double>;

// The assembled system A x = b as D_r A D_c y = D_r b, x = D_c y, with the
// reciprocal Euclidean norms of the rows and then of the columns.
struct Equilibrated {
    SpMat a, s;
    Eigen::VectorXd b, dr, dc, w;
};

Equilibrated equilibrated()
{
    formeq_csr();
    Equilibrated e;
    e.a = to_eigen(assembled());
    e.b = to_eigen(solver_gmres.rhs);
    const int n = static_cast<int>(e.b.size());
    e.dr = Eigen::VectorXd::Zero(n);
    for (int k = 0; k < e.a.outerSize(); ++k) {
        for (SpMat::InnerIterator it(e.a, k); it; ++it) {
            e.dr(it.row()) += it.value() * it.value();
        }
    }
    e.dr = e.dr.cwiseSqrt().cwiseInverse();
    const SpMat ar = e.dr.asDiagonal() * e.a;
    e.dc = Eigen::VectorXd::Zero(n);
    for (int k = 0; k < ar.outerSize(); ++k) {
        for (SpMat::InnerIterator it(ar, k); it; ++it) {
            e.dc(it.col()) += it.value() * it.value();
        }
    }
    e.dc = e.dc.cwiseSqrt().cwiseInverse();
    e.s = ar * e.dc.asDiagonal();
    e.w = e.dr.cwiseProduct(e.b);
    return e;
}

double cond(const Eigen::MatrixXd& m)
{
    const Eigen::VectorXd sv = Eigen::JacobiSVD<Eigen::MatrixXd>(m).singularValues();
    return sv(0) / sv(sv.size() - 1);
}

// The corrections of every cell against x, relative to the largest of each kind.
void expect_corrections(const Eigen::VectorXd& x, double rel)
{
    const double pmax = x(Eigen::seqN(0, mesh.nact, 2)).cwiseAbs().maxCoeff();
    const double hmax = x(Eigen::seqN(1, mesh.nact, 2)).cwiseAbs().maxCoeff();
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const int l = mesh.iact(n);
        if (l > 0) {
            EXPECT_NEAR(variables.delp(n), x(2 * l - 2), rel * pmax) << "cell " << n;
            EXPECT_NEAR(variables.delh(n), x(2 * l - 1), rel * hmax) << "cell " << n;
        }
    }
}

// One solve by the driver; false (with the report) when GMRES cut the step.
::testing::AssertionResult solved()
{
    run.cutflag = false;
    run.nreason.fill(0);
    const std::string report = terminal_output([] { gmres_asem_solve(); });
    if (!set_errflags().empty() || run.cutflag || run.nreason(21) != 0) {
        return ::testing::AssertionFailure() << "restart length " << ctl.gm_nsave << ", fill limit " << ctl.lfil
                                             << "\n" << report;
    }
    return ::testing::AssertionSuccess();
}

// 13 x 8 cells of 25 m, 100 m thick, liquid at 36 bar from 240 C falling to
// 160 C at a 0.01 m wide constant-state column, no gravity, 5 kg/s produced
// from cell (3, 3); steps of up to 1.6e6 s (the pressure print interval).
constexpr int kNx = 13, kNy = 8;
constexpr double kStep = 1.6e6;

RunProblem boiling_areal(double end_time)
{
    RunProblem pr;
    pr.dims = "13  8  1  0.0  1";
    pr.steps = "2000  1.5  0  0  0  0  1.0  0";
    pr.solver = "2";
    pr.solver_controls = "0  0  0  0  0  0";
    pr.rock = "1.0e7  2.65  0.0  0.0  F";
    pr.print[0] = "1.6e6  0  0  0  1";
    pr.codes.clear();
    std::string row;
    for (int i = 1; i < kNx; ++i) {
        row += "1  ";
    }
    row += "-1";
    for (int j = 1; j <= kNy; ++j) {
        pr.codes.push_back("TOP");
        pr.codes.push_back(row);
    }
    std::string dx, temp;
    for (int i = 1; i <= kNx; ++i) {
        dx += i < kNx ? "25.  " : "0.01";
        temp += fio::format("(F8.3)", {240.0 - 80.0 * (i - 1) / (kNx - 1)});
    }
    pr.arrays = {"XSPA (m)",   "FREE", dx,        "YSPA (m)",      "CONS", "25.",     "ZSPA (m)",   "CONS", "100.",
                 "PORO (-)",   "CONS", "0.10",    "XPER (m^2)",    "CONS", "3.0e-14", "YPER (m^2)", "CONS", "3.0e-14",
                 "ZPER (m^2)", "CONS", "3.0e-14", "THER (W/m-K)",  "CONS", "2.0",     "PRES (bar)", "CONS", "36.",
                 "TEMP (C)",   "COLC", temp,      "COND (mW/m^2)", "CONS", "0."};
    pr.periods = {fio::format("(1P,E12.5)", {end_time}) + "  1.6e6  1  F  0",
                  "WELL (kg/s) (Deg.C)",
                  "3  3  -5.0  0.0  1",
                  "1",
                  "0  0  0.  0.  0",
                  "0.  0.  0  F  0"};
    return pr;
}

// 10 x 10 x 10 cells of 25 m, k = 1e-13 m^2, cold liquid, hydrostatic from
// 10 bar at the top, 5 kg/s produced from the middle of the fifth layer, one
// step of ten days: the pressure drawdown reaches every wall.
RunProblem liquid_box()
{
    RunProblem pr;
    pr.dims = "10  10  10  0.0  1";
    pr.solver = "2";
    pr.solver_controls = "0  0  0  0  0  0";
    pr.codes.clear();
    for (int j = 1; j <= 10; ++j) {
        pr.codes.push_back("TOP");
        for (int k = 1; k <= 10; ++k) {
            pr.codes.push_back("1  1  1  1  1  1  1  1  1  1");
        }
    }
    pr.arrays = {"XSPA (m)",   "CONS", "25.",     "YSPA (m)",     "CONS", "25.",  "ZSPA (m)",   "CONS", "25.",
                 "PORO (-)",   "CONS", "0.10",    "XPER (m^2)",   "CONS", "1.0e-13", "YPER (m^2)", "CONS", "1.0e-13",
                 "ZPER (m^2)", "CONS", "1.0e-13", "THER (W/m-K)", "CONS", "2.0",  "PRES (bar)", "CALC", "1  10.",
                 "TEMP (C)",   "CALC", "1  20.  27.", "COND (mW/m^2)", "CONS", "0."};
    pr.periods = {"8.64e5  8.64e5  1  F  0", "WELL (kg/s) (Deg.C)", "5  5  -5.0  0.0  1", "5", "0  0  0.  0.  0",
                  "0.  0.  0  F  0"};
    return pr;
}

class GmresDefaults : public InProcessRun {};

TEST_F(GmresDefaults, TheFirstBoilingIterateOfTheArealGridIsSolved)
{
    ASSERT_EQ(start(boiling_areal(1.6e7)), 0) << screen();
    ASSERT_EQ(run.delt, kStep);
    // One iteration and no cut: the step stops on its first cut and leaves
    // the first iterate in place, the state the second iteration assembles.
    ctl.maxitnr = 1;
    ctl.maxcut = 0;
    int istop = 0;
    const std::string steps = terminal_output([&] { time_step_vk(istop); });
    ASSERT_EQ(istop, 2) << steps;
    ASSERT_EQ(set_errflags(), std::vector<int>{110}) << steps;
    clear_errflags();
    ASSERT_GT(std::count(variables.ind.data(), variables.ind.data() + mesh.nxyz, 2), 0) << "the iterate boils";
    run.delt = kStep;

    const Equilibrated e = equilibrated();
    const Eigen::MatrixXd s(e.s);
    // Units make the raw system look singular; equilibrated it is not, the
    // thin constant-state column included.
    EXPECT_GT(cond(Eigen::MatrixXd(e.a)), 1e12);
    EXPECT_LT(cond(s), 1e3);
    const Eigen::VectorXd y = s.fullPivLu().solve(e.w);

    ASSERT_TRUE(solved());
    const SolverGmres& g = solver_gmres;
    EXPECT_LE(g.gm_relres, ctl.gm_tol);
    EXPECT_LE(run.nitgm_max, ctl.gm_nsave) << "one cycle";
    // The estimate that stops GMRES is the residual of the scaled system
    // itself relative to its right side: right preconditioning, and the
    // residual of each restart rebuilt without drift.
    const Eigen::VectorXd sol = to_eigen(g.sol);
    EXPECT_NEAR((e.w - s * sol).norm() / e.w.norm(), g.gm_relres, 0.05 * g.gm_relres);
    // The factors precondition: the operator they leave, S (LU)^-1, is
    // better conditioned than S itself.
    Eigen::MatrixXd pre(g.neq, g.neq);
    Array1<double> unit(g.neq), col(g.neq);
    for (int c = 1; c <= g.neq; ++c) {
        unit.fill(0.0);
        unit(c) = 1.0;
        ilu_solve(unit, col, ilupc.alu, ilupc.jalu, ilupc.iustart, g.neq);
        pre.col(c - 1) = to_eigen(col);
    }
    EXPECT_LT(cond(s * pre), 0.1 * cond(s)) << "fill limit " << ctl.lfil;
    expect_corrections(e.dc.cwiseProduct(y), 1e-7);
    fio::close_all();
}

TEST_F(GmresDefaults, TheBoilingArealRunEndsWithoutAStepCutByGmres)
{
    ASSERT_EQ(start(boiling_areal(1.6e8)), 0) << screen();
    int istop = 0;
    const std::string steps = terminal_output([&] {
        for (int step = 1; step <= 2000 && istop == 0; ++step) {
            time_step_vk(istop);
        }
    });
    ASSERT_EQ(istop, 99) << steps.substr(steps.size() - std::min<std::size_t>(steps.size(), 3000));
    EXPECT_EQ(run.nreason(21), 0) << "steps cut by GMRES";
    EXPECT_GT(run.nphchg_tot, 0) << "cells boiled";
    fio::close_all();
}

TEST_F(GmresDefaults, TheLiquidBoxIsSolvedInTenDaySteps)
{
    ASSERT_EQ(start(liquid_box()), 0) << screen();
    const Equilibrated e = equilibrated();
    Eigen::SparseLU<SpMat> lu(e.s);
    ASSERT_EQ(lu.info(), Eigen::Success);
    const Eigen::VectorXd y = lu.solve(e.w);

    ASSERT_TRUE(solved());
    EXPECT_LE(solver_gmres.gm_relres, ctl.gm_tol);
    expect_corrections(e.dc.cwiseProduct(y), 1e-7);
    fio::close_all();
}

}  // namespace
}  // namespace vk::test

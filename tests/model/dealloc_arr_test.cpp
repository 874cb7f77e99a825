/*
 * Allocates the module arrays wholly, partly or not at all, calls dealloc_arr and checks its
 * terminal text, error flag 200 and which arrays are left. The release goes through numbered
 * groups: the mesh and the other modules are 1 to 7, the solver arrays 8.1 or 8.2 by ctl.isolver,
 * and the dynamic-permeability arrays come last. In groups 1 to 7 a module with nothing allocated
 * is skipped, while a partly allocated one ends the release with its message.
 */
#include "model/dealloc_arr.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/capture.h"
#include "tests/support/modules.h"

namespace vk {
namespace {

class DeallocArr : public ::testing::Test {
protected:
    // The sizes must be set before the allocation routines run. 3 x 2 x 2 gives 12 cells, and two
    // equations per cell give neq = 24. Tests with loops call this again to start each case from
    // reset modules.
    void SetUp() override
    {
        test::reset_modules();
        ASSERT_TRUE(test::make_mesh(3, 2, 2));
        mesh.nact = 12;
        solver.mbw = 11;
        solver_gmres.nnz = 100;
        solver_gmres.neq = 24;
        ilupc.nnz_ilu = 120;
    }
    void TearDown() override { test::reset_modules(); }

    // st starts at -1, so a routine that never sets it fails here. A failed ASSERT leaves just
    // this helper, not the calling test.
    static void alloc_ok(void (*alloc)(int&))
    {
        int st = -1;
        alloc(st);
        ASSERT_EQ(st, 0);
    }
    static void alloc_failing_at(void (*alloc)(int&), int k)
    {
        alloc_test::arm(k);
        int st = 0;
        alloc(st);
        // Disarmed before the assertion, which may return early; otherwise the armed failure could
        // hit a later allocation.
        alloc_test::arm(0);
        ASSERT_NE(st, 0);
    }
    // The arrays the sparse-pattern builder allocates.
    static void alloc_pattern()
    {
        // The length 25 is neq + 1 for the 24 equations set in SetUp.
        SolverGmres& g = solver_gmres;
        ASSERT_EQ(g.ia.allocate(25), 0);
        ASSERT_EQ(g.ja.allocate(g.nnz), 0);
        ASSERT_EQ(g.ia2.allocate(25), 0);
        ASSERT_EQ(g.ja2.allocate(g.nnz), 0);
    }
    static void alloc_qrm()
    {
        ASSERT_EQ(perm_qrm_arrays.qrm_control.allocate(mesh.nxyz), 0);
        ASSERT_EQ(perm_qrm_arrays.qrm_control_n.allocate(mesh.nxyz), 0);
        ASSERT_EQ(perm_qrm_arrays.qrm_fixk.allocate(mesh.nxyz), 0);
    }
    static std::string release() { return test::terminal_output([] { dealloc_arr(); }); }
};

TEST_F(DeallocArr, CompleteRunReleasesEveryGroupSilently)
{
    for (const int isolver : {1, 2}) {
        SCOPED_TRACE(isolver);
        SetUp();
        ctl.isolver = isolver;
        // alloc_mesh is not in the list, as make_mesh in SetUp has already allocated the mesh.
        for (auto* f : {alloc_fdeq, alloc_parameters, alloc_ic, alloc_variables, alloc_bc, alloc_source}) {
            alloc_ok(f);
        }
        if (isolver == 1) {
            alloc_ok(alloc_solver);
        } else {
            alloc_pattern();
            alloc_ok(alloc_solver_gmres);
            alloc_ok(alloc_ilupc);
        }
        alloc_qrm();
        EXPECT_EQ(release(), "");
        EXPECT_FALSE(run.errflag(200));
        for (const bool a : {mesh.fmaskz.allocated(), bc.bcaux.allocated(), fdeq.denw_z.allocated(),
                             ic.phi_init.allocated(), parameters.irock.allocated(), source.isrc.allocated(),
                             variables.zsurf.allocated(), solver.bscale.allocated(),
                             solver_gmres.ja2.allocated(), ilupc.iluaux.allocated(),
                             perm_qrm_arrays.qrm_control_n.allocated(), perm_qrm_arrays.qrm_fixk.allocated()}) {
            EXPECT_FALSE(a);
        }
        // The fixed rock-type tables are no group's arrays.
        EXPECT_TRUE(parameters.rock_val.allocated());
    }
}

// Mesh, equation, rock-property and initial-condition modules allocated, bc
// and source never, alloc_variables stopped on its fifth array.
TEST_F(DeallocArr, PartlyAllocatedVariablesEndTheReleaseAtGroup7)
{
    ctl.isolver = 1;
    alloc_ok(alloc_fdeq);
    alloc_ok(alloc_parameters);
    alloc_ok(alloc_ic);
    // Four arrays exist when the fifth fails. The release frees arrays of this group until it
    // meets an unallocated one, then reports #7 and stops, so the solver and permeability arrays
    // that come later stay allocated.
    alloc_failing_at(alloc_variables, 5);
    alloc_ok(alloc_solver);
    alloc_qrm();

    EXPECT_EQ(release(), " Array deallocation failed: dealloc_arr, #7\n");
    EXPECT_TRUE(run.errflag(200));
    EXPECT_FALSE(mesh.gwx.allocated());
    EXPECT_FALSE(fdeq.destor_dp.allocated());
    EXPECT_FALSE(ic.phi_init.allocated());
    EXPECT_FALSE(parameters.irock.allocated());
    EXPECT_FALSE(variables.ind.allocated());
    EXPECT_FALSE(variables.h.allocated());  // released before the first unallocated array
    EXPECT_TRUE(solver.bmat.allocated());
    EXPECT_TRUE(perm_qrm_arrays.qrm_control.allocated());
    EXPECT_TRUE(perm_qrm_arrays.qrm_fixk.allocated());
}

// A module whose allocation failed after its first array fails in its own
// group; one that failed on its first array is skipped.
TEST_F(DeallocArr, PartlyAllocatedModuleGivesItsGroupMessage)
{
    const struct {
        void (*alloc)(int&);
        const char* group;
    } modules[] = {
        {alloc_mesh, "1"}, {alloc_bc, "2"},         {alloc_fdeq, "3"},      {alloc_ic, "4"},
        {alloc_parameters, "5"}, {alloc_source, "6"}, {alloc_variables, "7"},
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.group);
        for (const int k : {1, 2}) {
            SetUp();
            // SetUp leaves a complete mesh, so it is replaced by an empty one with just its
            // dimensions set; alloc_mesh then starts with nothing allocated and can be stopped at
            // array k.
            if (m.alloc == alloc_mesh) {
                mesh = Mesh{};
                mesh.nx = 3;
                mesh.ny = 2;
                mesh.nz = 2;
            }
            alloc_failing_at(m.alloc, k);
            const std::string expect =
                k == 1 ? "" : std::string(" Array deallocation failed: dealloc_arr, #") + m.group + "\n";
            EXPECT_EQ(release(), expect) << "k " << k;
            EXPECT_EQ(run.errflag(200), k != 1);
        }
    }
}

TEST_F(DeallocArr, SolverGroupFollowsTheSolverOption)
{
    // Unlike groups 1 to 7, the chosen solver group fails even when none of its arrays exists.
    // Options 0 and 3 choose neither group, so the release is silent there, whether solver arrays
    // exist or not.
    const struct {
        int isolver;
        bool solver, gmres;
        const char* out;
    } cases[] = {
        {1, false, false, " Array deallocation failed: dealloc_arr, #8.1\n"},
        {2, false, false, " Array deallocation failed: dealloc_arr, #8.2\n"},
        {2, true, false, " Array deallocation failed: dealloc_arr, #8.2\n"},  // no ILU factors
        {0, true, true, ""},
        {3, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isolver);
        SetUp();
        ctl.isolver = c.isolver;
        alloc_ok(alloc_fdeq);
        if (c.solver) {
            alloc_ok(alloc_solver);
        }
        if (c.gmres) {
            alloc_pattern();
            alloc_ok(alloc_solver_gmres);
            alloc_ok(alloc_ilupc);
        }
        // Builds the third case: the pattern and GMRES arrays exist but alloc_ilupc is not run, so
        // option 2 still ends in #8.2.
        if (c.isolver == 2 && c.solver) {
            alloc_pattern();
            alloc_ok(alloc_solver_gmres);
        }
        alloc_qrm();
        EXPECT_EQ(release(), c.out);
        EXPECT_FALSE(fdeq.destor_dp.allocated());
        // A failed solver group keeps the dynamic-permeability arrays.
        EXPECT_EQ(perm_qrm_arrays.qrm_control.allocated(), std::string(c.out) != "");
        if (c.isolver == 0) {
            EXPECT_TRUE(solver.bmat.allocated());
            EXPECT_TRUE(solver_gmres.a.allocated());
        }
    }
}

TEST_F(DeallocArr, DynamicPermeabilityArraysAreReleasedEachByItsOwnTest)
{
    // Just one of the three arrays exists; the two missing ones neither give a message nor keep
    // this one from being released.
    ASSERT_EQ(perm_qrm_arrays.qrm_fixk.allocate(mesh.nxyz), 0);
    EXPECT_EQ(release(), "");
    EXPECT_FALSE(perm_qrm_arrays.qrm_fixk.allocated());
    EXPECT_FALSE(run.errflag(200));
}

}  // namespace
}  // namespace vk

// Allocation of the data modules: extents from the grid and solver counts,
// the length and order of each allocation sequence, and the stop at the first
// failure.
#include <gtest/gtest.h>

#include "tests/support/modules.h"

namespace vk {
namespace {

// Prepares a 4x2x3 mesh plus the solver counts that the allocation routines read from the global
// modules. The counts differ from one another, so an array sized by the wrong one shows up; nact
// is 20 where nxyz is 24, for instance.
class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::reset_modules();
        ASSERT_TRUE(test::make_mesh(4, 2, 3));  // nx 4, ny 2, nz 3
        mesh.nact = 20;
        solver.mbw = 15;
        solver_gmres.nnz = 200;
        solver_gmres.neq = 40;
        ilupc.nnz_ilu = 440;
    }
    void TearDown() override { test::reset_modules(); }
};

TEST_F(ModulesTest, ArraysTakeTheirExtentsFromTheCountsAtTheCall)
{
    ASSERT_TRUE(test::alloc_modules({alloc_bc, alloc_fdeq, alloc_ic, alloc_parameters, alloc_variables, alloc_source,
                                     alloc_solver, alloc_solver_gmres, alloc_ilupc}));

    // The expected sizes follow from the fixture: 8 is nxy, 12 is nxz, 24 is nxyz, and 30, 36 and
    // 32 are the x, y and z face counts. dzc has nz - 1 = 2 entries, bmat is nxyz by mbw, and alu
    // and iluaux hold nnz_ilu + 1 = 441.
    const std::pair<std::int64_t, std::int64_t> sizes[] = {
        {bc.ptop_col.size(), 8},        {bc.ibc.extent(1), 12},        {bc.seeping.extent(2), 2},
        {bc.tspec.size(), 24},          {fdeq.trans_x.size(), 30},     {fdeq.trans_y.size(), 36},
        {fdeq.gmobw_z.size(), 32},      {fdeq.dqhsrc_dh.size(), 24},   {ic.plith.size(), 24},
        {parameters.irock.size(), 24},  {variables.darcyw_x.size(), 30}, {variables.darcys_y.size(), 36},
        {variables.darcys_z.size(), 32}, {variables.xface.size(), 5},  {variables.dzc.size(), 2},
        {variables.y.size(), 2},        {variables.ktop.size(), 8},    {variables.velmax.size(), 12},
        {source.wellq.size(), 8},       {source.isrc.size(), 24},      {solver.bmat.extent(1), 24},
        {solver.bmat.extent(2), 15},    {solver.bscale.size(), 24},    {solver_gmres.a2.size(), 200},
        {solver_gmres.sol.size(), 40},  {ilupc.alu.size(), 441},       {ilupc.iluaux.size(), 441},
        {ilupc.iustart.size(), 40},
    };
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(sizes[i].first, sizes[i].second) << "entry " << i;
    }
}

TEST_F(ModulesTest, ModuleOfOneLayerHasNoLayerDistances)
{
    test::reset_modules();
    ASSERT_TRUE(test::make_mesh(1, 1, 1));
    // Starts nonzero, so the 0 checked below must have been written by the routine.
    int st = -1;
    alloc_variables(st);
    ASSERT_EQ(st, 0);
    // With nz = 1 there are nz - 1 = 0 distances, and an array of length zero still counts as
    // allocated.
    EXPECT_TRUE(variables.dzc.allocated());
    EXPECT_EQ(variables.dzc.size(), 0);
    EXPECT_EQ(variables.darcyw_z.size(), 2);
    EXPECT_EQ(variables.p.size(), 1);
}

// One allocation routine with its length and probes for both ends. When an array is added to a
// routine, count must grow with it, and a probe must change if the new array becomes the first or
// the last.
struct Sequence {
    const char* name;
    void (*alloc)(int&);
    int count;                 // arrays the routine allocates
    bool (*first_allocated)();
    bool (*last_allocated)();
};

const Sequence sequences[] = {
    {"alloc_mesh", alloc_mesh, 15, [] { return mesh.gwx.allocated(); }, [] { return mesh.fmaskz.allocated(); }},
    {"alloc_bc", alloc_bc, 14, [] { return bc.ptop_col.allocated(); }, [] { return bc.bcaux.allocated(); }},
    {"alloc_fdeq", alloc_fdeq, 68, [] { return fdeq.destor_dp.allocated(); }, [] { return fdeq.denw_z.allocated(); }},
    {"alloc_ic", alloc_ic, 3, [] { return ic.p_init.allocated(); }, [] { return ic.phi_init.allocated(); }},
    {"alloc_parameters", alloc_parameters, 15, [] { return parameters.krs.allocated(); },
     [] { return parameters.irock.allocated(); }},
    {"alloc_variables", alloc_variables, 62, [] { return variables.ind.allocated(); },
     [] { return variables.lookup.allocated(); }},
    {"alloc_source", alloc_source, 12, [] { return source.qmsrc.allocated(); }, [] { return source.isrc.allocated(); }},
    {"alloc_solver", alloc_solver, 3, [] { return solver.bmat.allocated(); }, [] { return solver.bscale.allocated(); }},
    {"alloc_solver_gmres", alloc_solver_gmres, 6, [] { return solver_gmres.a.allocated(); },
     [] { return solver_gmres.sol.allocated(); }},
    {"alloc_ilupc", alloc_ilupc, 4, [] { return ilupc.alu.allocated(); }, [] { return ilupc.iluaux.allocated(); }},
};

// A failure on the last array leaves the first allocated and the last not; a
// failure armed one beyond the sequence never comes, so the sequence is
// exactly `count` long.
TEST_F(ModulesTest, EachSequenceStopsAtItsFirstFailedAllocation)
{
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        for (const int k : {1, s.count, s.count + 1}) {
            // Called by hand because the previous round left arrays allocated and the sequence
            // must start from fresh modules.
            SetUp();
            // SetUp has already allocated the mesh, so alloc_mesh needs an empty one that carries
            // only the grid sizes.
            if (s.alloc == alloc_mesh) {
                mesh = Mesh{};
                mesh.nx = 4;
                mesh.ny = 2;
                mesh.nz = 3;
            }
            alloc_test::arm(k);
            int st = 0;
            s.alloc(st);
            // Disarms before the next round. With k = count + 1 the failure is still pending and
            // would otherwise hit the first allocation of the following SetUp.
            alloc_test::arm(0);
            // For alloc_ic with count 3: k = 1 fails with nothing allocated, k = 3 fails with the
            // first array present and the last absent, and k = 4 succeeds with both present.
            EXPECT_EQ(st != 0, k <= s.count) << "k " << k;
            EXPECT_EQ(s.first_allocated(), k > 1) << "k " << k;
            EXPECT_EQ(s.last_allocated(), k > s.count) << "k " << k;
        }
    }
}

TEST_F(ModulesTest, ParametersClearTheRockTablesOnlyWhenAllocated)
{
    parameters.rock_val(3, 7) = -99.999;
    parameters.rock_used(7) = true;
    parameters.rtft_pts(8, 999, 8) = 5.0;
    // Fails the last of the 15 arrays. The tables must still hold their values, which shows that
    // clearing waits until the whole sequence has succeeded.
    alloc_test::arm(15);
    int st = 0;
    alloc_parameters(st);
    EXPECT_NE(st, 0);
    EXPECT_EQ(parameters.rock_val(3, 7), -99.999);
    EXPECT_TRUE(parameters.rock_used(7));

    // The failed call left arrays allocated, so a fresh object is needed; that also drops the
    // table values, which are therefore set again.
    parameters = Parameters{};
    parameters.rock_val(3, 7) = -99.999;
    parameters.rock_used(7) = true;
    parameters.rtft_pts(8, 999, 8) = 5.0;
    parameters.rtfm_npt(3, 1) = 4;
    alloc_parameters(st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(parameters.rock_val(3, 7), 0.0);
    EXPECT_FALSE(parameters.rock_used(7));
    EXPECT_EQ(parameters.rtft_pts(8, 999, 8), 0.0);
    EXPECT_EQ(parameters.rtfm_npt(3, 1), 0);
}

}  // namespace
}  // namespace vk

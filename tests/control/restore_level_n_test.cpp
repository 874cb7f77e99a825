// The restore after a cut gives back the level-n state and everything that
// follows from it, array by array, bit for bit; cells outside the cell list
// keep what they hold; seeping cells restart at atmospheric pressure.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "control/restore_level_n.h"
#include "control/update_cell_state.h"
#include "equations/storage_terms.h"
#include "input/arrays/wellallo.h"
#include "equations/avgvalue.h"
#include "model/controls.h"
#include "model/perm_qrm_arrays.h"
#include "model/run.h"
#include "properties/hrock_update.h"
#include "properties/node_temp.h"
#include "properties/phreg.h"
#include "properties/prpty.h"
#include "tests/properties/log_capture.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

// Copies of every per-cell and per-face array of the cell state.
class Snapshot {
public:
    Snapshot()
    {
        Variables& v = variables;
        Parameters& r = parameters;
        Fdeq& f = fdeq;
        Source& s = source;
        reals_ = {{"p", &v.p},       {"h", &v.h},           {"t", &v.t},           {"satw", &v.satw},
                  {"satw_n", &v.satw_n}, {"denw", &v.denw}, {"dens", &v.dens},     {"visw", &v.visw},
                  {"viss", &v.viss}, {"hrock", &v.hrock},   {"mass", &v.mass},     {"energy", &v.energy},
                  {"mass_n", &v.mass_n}, {"energy_n", &v.energy_n}, {"p_n", &v.p_n}, {"h_n", &v.h_n},
                  {"krw", &r.krw},   {"krs", &r.krs},       {"phi", &r.phi},       {"xperm", &r.xperm},
                  {"thcond", &r.thcond}, {"dcprock_dt", &r.dcprock_dt},
                  {"krhw", &f.krhw}, {"krhs", &f.krhs},     {"dkrw_dp", &f.dkrw_dp}, {"dkrw_dh", &f.dkrw_dh},
                  {"dkrs_dp", &f.dkrs_dp}, {"dkrs_dh", &f.dkrs_dh}, {"dkrhw_dp", &f.dkrhw_dp},
                  {"dkrhw_dh", &f.dkrhw_dh}, {"dkrhs_dp", &f.dkrhs_dp}, {"dkrhs_dh", &f.dkrhs_dh},
                  {"dt_dp", &f.dt_dp}, {"dt_dh", &f.dt_dh}, {"dmstor_dp", &f.dmstor_dp},
                  {"dmstor_dh", &f.dmstor_dh}, {"destor_dp", &f.destor_dp}, {"destor_dh", &f.destor_dh},
                  {"dqhsrc_dp", &f.dqhsrc_dp}, {"dqhsrc_dh", &f.dqhsrc_dh},
                  {"denw_x", &f.denw_x}, {"dens_x", &f.dens_x}, {"visw_x", &f.visw_x}, {"viss_x", &f.viss_x},
                  {"mobw_x", &f.mobw_x}, {"mobs_x", &f.mobs_x}, {"dmobw_dp_x", &f.dmobw_dp_x},
                  {"dmobw_dh_x", &f.dmobw_dh_x}, {"dmobs_dp_x", &f.dmobs_dp_x}, {"dmobs_dh_x", &f.dmobs_dh_x},
                  {"denw_z", &f.denw_z}, {"dens_z", &f.dens_z}, {"visw_z", &f.visw_z}, {"viss_z", &f.viss_z},
                  {"mobw_z", &f.mobw_z}, {"mobs_z", &f.mobs_z}, {"dmobw_dp_z", &f.dmobw_dp_z},
                  {"dmobw_dh_z", &f.dmobw_dh_z}, {"dmobs_dp_z", &f.dmobs_dp_z}, {"dmobs_dh_z", &f.dmobs_dh_z},
                  {"gmobw_z", &f.gmobw_z}, {"gmobs_z", &f.gmobs_z}, {"dgmobw_dp_z", &f.dgmobw_dp_z},
                  {"dgmobw_dh_z", &f.dgmobw_dh_z}, {"dgmobs_dp_z", &f.dgmobs_dp_z},
                  {"dgmobs_dh_z", &f.dgmobs_dh_z},
                  {"qmsrc", &s.qmsrc}, {"qhsrc", &s.qhsrc}, {"qmwell", &s.qmwell}, {"qhwell", &s.qhwell},
                  {"qhbasal", &s.qhbasal}};
        ints_ = {{"ind", &v.ind}, {"ind_n", &v.ind_n}, {"ind_nr", &v.ind_nr}};
        for (const auto& [name, a] : reals_) {
            real_copies_.emplace_back(a->span().begin(), a->span().end());
        }
        for (const auto& [name, a] : ints_) {
            int_copies_.emplace_back(a->span().begin(), a->span().end());
        }
    }

    // Every array as it was, element by element.
    void expect_same() const
    {
        for (std::size_t q = 0; q < reals_.size(); ++q) {
            const auto now = reals_[q].second->span();
            for (std::size_t e = 0; e < now.size(); ++e) {
                EXPECT_EQ(now[e], real_copies_[q][e]) << reals_[q].first << "(" << e + 1 << ")";
            }
        }
        for (std::size_t q = 0; q < ints_.size(); ++q) {
            const auto now = ints_[q].second->span();
            for (std::size_t e = 0; e < now.size(); ++e) {
                EXPECT_EQ(now[e], int_copies_[q][e]) << ints_[q].first << "(" << e + 1 << ")";
            }
        }
    }

private:
    std::vector<std::pair<const char*, Array1<double>*>> reals_;
    std::vector<std::pair<const char*, Array1<int>*>> ints_;
    std::vector<std::vector<double>> real_copies_;
    std::vector<std::vector<int>> int_copies_;
};

class RestoreTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // 3 x 2 cells: bottom row 1..3, top row 4..6. Cell 4 a seepage cell,
        // cell 5 of constant value (unnumbered, last in the list), cell 6 inactive.
        make_small_grid(3, 1, 2);
        ASSERT_TRUE(alloc_modules({alloc_source}));
        for (int i = 1; i <= 3; ++i) {
            mesh.dx(i) = 100.0;
        }
        mesh.dy(1) = 100.0;
        mesh.dz(1) = mesh.dz(2) = 50.0;
        variables.dzc(1) = 50.0;
        ctl.irelp = 1;
        ctl.swr = 0.3;
        ctl.ssr = 0.05;
        ctl.grav = 980.665;
        ctl.patm = 1.01325e6;
        ctl.upstream = false;
        for (int n = 1; n <= 6; ++n) {
            ic.p_init(n) = 1e6;
            ic.phi_init(n) = 0.2;
            parameters.beta(n) = 1e-10;
            parameters.rhorock(n) = 2.65;
            parameters.cprock(n) = 1e7;
            parameters.xperm(n) = parameters.yperm(n) = parameters.zperm(n) = 1e-12;
            parameters.thcond(n) = 2e5;
        }
        for (int m = 1; m <= 6; ++m) {
            bc.seeping(m, 1) = false;
        }
        bc.ibc(4, 1) = 30;
        bc.seeping(4, 1) = true;
        bc.ibc(5, 1) = 11;
        mesh.nodeseq(5, 1) = -1;
        mesh.nsolve = 4;
        deactivate(6);
        mesh.nsolve = 4;  // cells 1..4 solved, 5 listed after them

        // Level n: liquid, two-phase, liquid; the seeping cell at patm.
        set(1, 1e7, 4e9);
        set(2, 1e7, 1.5e10);
        set(3, 2e7, 5e9);
        set(4, ctl.patm, 4e8);
        set(5, 5e6, 6e9);
        set(6, 123.0, 456.0);  // inactive: never part of level n
        phreg(variables.p, variables.h);
        node_temp(variables.p, variables.h, variables.t);
        hrock_update();
        prpty(0);
        avgvalue_faces();
        wellallo();
        state();
        Variables& v = variables;
        for (int n = 1; n <= 6; ++n) {
            v.ind_nr(n) = v.ind(n);
        }
        save_level_n();
        ASSERT_TRUE(flags().empty());
    }
    void TearDown() override
    {
        ctl.irelp = 0;
        ctl.swr = ctl.ssr = ctl.grav = ctl.patm = 0.0;
        run.itnr = 0;
        reset_modules();
        LogTest::TearDown();
    }
    static void set(int n, double p, double h)
    {
        variables.p(n) = p;
        variables.h(n) = h;
    }
    // The state of an iteration: phases, properties and storage at the current p, h.
    static void state()
    {
        phreg(variables.p, variables.h);
        update_cell_state(true);
        storage_terms();
    }
};

TEST_F(RestoreTest, EveryArrayComesBackFromLevelN)
{
    const Snapshot level_n;
    // A try that moved every solved cell, two of them across the saturation line.
    set(1, 9e6, 1.2e10);
    set(2, 1.1e7, 5e9);
    set(3, 2.5e7, 6e9);
    set(4, 2e6, 5e8);
    run.itnr = 3;
    state();
    for (int n = 1; n <= 4; ++n) {
        variables.ind_nr(n) = variables.ind(n);
    }
    ASSERT_NE(variables.ind(1), 1);
    ASSERT_NE(variables.ind(2), 2);

    run.itnr = 0;
    restore_level_n();
    level_n.expect_same();
    EXPECT_EQ(variables.p(6), 123.0);  // not zeroed from a level-n copy it never had
    EXPECT_TRUE(flags().empty());
}

TEST_F(RestoreTest, SeepingCellsRestartAtAtmosphericPressure)
{
    Variables& v = variables;
    v.p_n(4) = 3e6;  // saved before the cell began to seep
    set(4, 4e6, 5e8);
    restore_level_n();
    EXPECT_EQ(v.p(4), ctl.patm);
    EXPECT_EQ(v.h(4), 4e8);
    // Its porosity follows the level-n pressure all the same.
    EXPECT_DOUBLE_EQ(parameters.phi(4), ((ctl.patm - 1e6) * 1e-10 + 1.0) * 0.2);

    bc.seeping(4, 1) = false;
    restore_level_n();
    EXPECT_EQ(v.p(4), 3e6);
}

TEST_F(RestoreTest, LevelNKeepsThePermeabilityFunctionStateOnlyWhenItIsOn)
{
    Parameters& r = parameters;
    PermQrmArrays& q = perm_qrm_arrays;
    ASSERT_EQ(q.qrm_control.allocate(6), 0);
    ASSERT_EQ(q.qrm_control_n.allocate(6), 0);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        run.qrm_on = on;
        for (int n = 1; n <= 6; ++n) {
            r.xperm(n) = 1e-12 * n;
            r.xperm_n(n) = -1.0;
            q.qrm_control(n) = n % 4;
            q.qrm_control_n(n) = -1;
        }
        save_level_n();
        for (int n = 1; n <= 6; ++n) {  // whole arrays, the inactive cell too
            EXPECT_EQ(r.xperm_n(n), on ? 1e-12 * n : -1.0) << n;
            EXPECT_EQ(q.qrm_control_n(n), on ? n % 4 : -1) << n;
        }
    }
    run.qrm_on = false;
}

}  // namespace
}  // namespace vk::test

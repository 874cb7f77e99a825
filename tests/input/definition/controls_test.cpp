// The control records of the problem definition: defaults, refusals and the
// echo to "Out_Probdefine", for format VER3 and the older formats.
#include "input/definition/dimensions.h"
#include "input/definition/physical_options.h"
#include "input/definition/solver_controls.h"
#include "input/definition/step_controls.h"
#include "input/definition/unconfined_record.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/solver.h"
#include "model/variables.h"
#include "tests/input/definition/definition_fixture.h"

namespace vk::test {
namespace {

// Ten blanks, the indent at the front of most expected lines. The literals are compared with their
// exact spacing, so keep the column positions when editing them.
const std::string T10(10, ' ');

// Fixture for the readers of the control records. The tests set and check the global structures
// ctl, mesh, run, parameters and ic directly, so a test that runs several cases resets what the
// previous case left behind.
class ControlsTest : public DefinitionTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the 1 x 1 x 10 column chosen next is what a test body
        // starts from.
        DefinitionTest::SetUp();
        size_grid(1, 1, 10);
    }
    // The grid sizes and the arrays that these readers fill.
    static void size_grid(int nx, int ny, int nz)
    {
        mesh.nx = nx;
        mesh.ny = ny;
        mesh.nz = nz;
        // The one cell count sizes the five arrays below. It is 10 for the default column and 4
        // for the 2 x 1 x 2 grid used further down.
        mesh.nxyz = nx * ny * nz;
        // The list holds pointers, so the loop resizes the global arrays themselves and not
        // copies. Freeing before allocating lets a test call size_grid again after SetUp.
        for (Array1<double>* a : {&parameters.cprock, &parameters.rhorock, &parameters.beta, &ic.p_init,
                                  &ic.phi_init}) {
            a->deallocate();
            a->allocate(mesh.nxyz);
        }
        variables.xface.deallocate();
        // A row of nx cells is bounded by nx + 1 faces, so 20 columns need 21 entries.
        variables.xface.allocate(nx + 1);
    }
};

// ------------------------------------------------------------ dimensions

TEST_F(ControlsTest, Ver3DimensionsInYearsAreHeldInSecondsAndEchoed)
{
    ctl.ifmtver = 3;
    // The values are NX, NY, NZ, the start time and the code of the time unit, where 2 stands for
    // years.
    input({"4 1 10 1.5 2"});
    ASSERT_TRUE(read_dimensions());
    EXPECT_EQ(mesh.nx, 4);
    EXPECT_EQ(mesh.ny, 1);
    EXPECT_EQ(mesh.nz, 10);
    EXPECT_EQ(ctl.itunit, 2);
    // A year counts as 365.25 days or 31,557,600 s, so 1.5 years are held as 47,336,400 s. The
    // echo converts this back to 1.500 (yr).
    EXPECT_DOUBLE_EQ(run.time_init, 1.5 * 365.25 * 24 * 60 * 60);
    EXPECT_EQ(run.simtime, run.time_init);
    echo_initial_time();
    const auto e = echo();
    // The echo lists columns, rows and slices, so NZ (10) comes before NY (1), although the record
    // gives NY first.
    EXPECT_TRUE(contains_block(e, {"", "--- Dimensions of Problem Domain and Starting Time ---",
                                   std::string(31, ' ') + "Input Value",
                                   T10 + "Number of:  Cell Columns (X) .....     4",
                                   T10 + "            Cell Rows (Z) ........    10",
                                   T10 + "            Cell Slices (Y) ......     1",
                                   T10 + "Initial Time ..........  1.500     (yr)",
                                   T10 + "All Time Variables Input in Years"}))
        << joined(e);
    // The line with the initial time must reach the log as well as the echo file.
    EXPECT_TRUE(contains_block(log(), {T10 + "Initial Time ..........  1.500     (yr)"}));
}

TEST_F(ControlsTest, Ver3UnknownTimeUnitMeansSeconds)
{
    ctl.ifmtver = 3;
    input({"1 1 5 250.0 3"});
    ASSERT_TRUE(read_dimensions());
    // The unknown code 3 is kept as read and not turned into 1. The start time is then taken
    // without conversion and labelled in seconds.
    EXPECT_EQ(ctl.itunit, 3);
    EXPECT_EQ(run.time_init, 250.0);
    echo_initial_time();
    EXPECT_TRUE(contains_block(echo(), {T10 + "Initial Time ..........  250.0     (s)",
                                        T10 + "All Time Variables Input in Seconds"}));
}

TEST_F(ControlsTest, OlderDimensionRecords)
{
    // 2FOR: heading line, then NBAND into the band width and a logical time unit.
    ctl.ifmtver = 1;
    // The fourth number, 15, goes to solver.mbw and not to the start time. The logical T is
    // translated to unit code 2, so 2.0 years become 63,115,200 s.
    input({"NX NY NZ NBAND TSTART YEARS", "3 1 2 15 2.0 T"});
    ASSERT_TRUE(read_dimensions());
    EXPECT_EQ(solver.mbw, 15);
    EXPECT_EQ(ctl.itunit, 2);
    EXPECT_DOUBLE_EQ(run.time_init, 2.0 * 31557600.0);

    // VER2 with a band width: the shifted start time cannot be read as the logical.
    fio::close(unit_strip);
    ctl.ifmtver = 2;
    // No band width is expected here, so 15 lands on the start time and 2.0 on the logical. The
    // failed read has to give both a false result and flag 37.
    input({"3 1 2 15 2.0 T"});
    EXPECT_FALSE(read_dimensions());
    EXPECT_TRUE(run.errflag(37));
    EXPECT_TRUE(contains_block(log(), {"", "     ***** Problem with the DIMENSIONS input line *****",
                                       "           Check that NO value is assigned to bandwidth"}));
}

// ------------------------------------------------------------ time step and Newton-Raphson

TEST_F(ControlsTest, ZeroControlsTakeTheirDefaultsAndAreEchoed2for)
{
    ctl.ifmtver = 1;
    ctl.itunit = 1;
    // A heading precedes each data record in this format. The seventh value, 1.0, is the minimum
    // time step and the eighth the limit on cuts; the sixth, 9.9, is not checked by this test.
    input({"heading", "100 0 0 0 0 9.9 1.0 0", "heading", "0 0 0 0", "next"});
    // Each echo directly follows its reader, and the time step pair comes before the
    // Newton-Raphson pair, because the block expected below runs through both sections without a
    // break.
    read_time_step_controls();
    echo_time_step_controls();
    read_newton_controls();
    echo_newton_controls();
    EXPECT_EQ(ctl.maxstep, 100);
    EXPECT_EQ(ctl.dtfac_max, 1.3);
    EXPECT_EQ(ctl.dp_max, 10.0);
    EXPECT_EQ(ctl.dh_max, 5.0);
    EXPECT_EQ(ctl.dsw_max, 0.03);
    // With time unit 1 the minimum step stays at 1.0 s; no conversion is applied.
    EXPECT_EQ(ctl.delt_min, 1.0);
    EXPECT_EQ(ctl.maxcut, 10);
    EXPECT_EQ(ctl.maxitnr, 10);
    EXPECT_EQ(ctl.tol_resm, 1e-12);
    EXPECT_EQ(ctl.tol_rese, 0.01);
    EXPECT_EQ(ctl.maxphchg, 10);
    // The 2FOR record has four values and none for these two secondary limits, yet they still have
    // to end up at their defaults of 0.1.
    EXPECT_EQ(ctl.tol_dp, 0.1);
    EXPECT_EQ(ctl.tol_dh, 0.1);
    // Finding this record next shows that each reader took exactly one heading and one data
    // record. Reading further to look for the secondary limits would have consumed it.
    EXPECT_EQ(next_record(), "next");
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {
                                      "",
                                      "--- Time Step Control ---",
                                      T10 + "Maximum number of time steps:                        100",
                                      T10 + "Max factor for increasing time step:                1.30",
                                      T10 + "Max % change in nodal pressure per time step:       10.0",
                                      T10 + "Max % change in nodal enthalpy per time step:        5.0",
                                      T10 + "Max change in nodal water satn per time step:      0.030",
                                      T10 + "Minimum Time Step Limit:        " + std::string(18, ' ') + " 1.000     (s)",
                                      T10 + "Max number of time step cuts per time step:           10",
                                      "",
                                      "--- Newton-Raphson Iteration Convergence Criteria ---",
                                      T10 + "Max number of iterations per time step:               10",
                                      T10 + "Max residual mass change (g/s-cm^3):                1.00E-12",
                                      T10 + "Max residual energy change (erg/s-cm^3):            1.00E-02",
                                      T10 + "Max number of nodes allowed to change phase per NR ",
                                      "               iteration:                                       10",
                                      "     -- Secondary Criteria (apply when residual controls fail) --",
                                      T10 + "Max % pressure change per NR iteration:            0.1",
                                      T10 + "Max % enthalpy change per NR iteration:            0.1",
                                  }))
        << joined(e);
}

// A negative value is not treated alike in every field: some controls fall back to their default,
// others keep the sign. No error flag is raised in either case.
TEST_F(ControlsTest, OutOfRangeControlsAreReplacedAndOthersKept)
{
    ctl.ifmtver = 2;
    ctl.itunit = 2;
    // The integer field -0 reads as plain zero, so the iteration limit takes its default of 10 and
    // does not count as negative.
    input({"50 1.05 -3 2.5 -1 0 0.5 -2", "-0 -1e-9 0 -4 -1 0.2"});
    read_time_step_controls();
    EXPECT_EQ(ctl.dtfac_max, 1.05);
    // The pressure target -3 and the saturation target -1 are replaced by 10.0 and 0.03, while the
    // positive 1.05 and 2.5 around them stay.
    EXPECT_EQ(ctl.dp_max, 10.0);
    EXPECT_EQ(ctl.dh_max, 2.5);
    EXPECT_EQ(ctl.dsw_max, 0.03);
    // The minimum step follows the time unit of the run: 0.5 years become 15,778,800 s.
    EXPECT_DOUBLE_EQ(ctl.delt_min, 0.5 * 31557600.0);
    // The limit on cuts keeps -2, just as the limit on phase changes keeps -4 below. In these two
    // fields zero calls for the default, and a negative number does not.
    EXPECT_EQ(ctl.maxcut, -2);
    read_newton_controls();
    EXPECT_EQ(ctl.maxitnr, 10);
    EXPECT_EQ(ctl.tol_resm, 1e-12);
    EXPECT_EQ(ctl.maxphchg, -4);
    EXPECT_EQ(ctl.tol_dp, 0.1);
    EXPECT_EQ(ctl.tol_dh, 0.2);
    EXPECT_FALSE(any_errflag());
}

// Unlike the negative tolerances, a negative iteration limit is not replaced by the default. It
// stays at -1, raises flag 126 and is reported in the log.
TEST_F(ControlsTest, NegativeIterationLimitIsAnInputError)
{
    ctl.ifmtver = 3;
    input({"-1 0 0 0 0 0"});
    read_newton_controls();
    EXPECT_EQ(ctl.maxitnr, -1);
    EXPECT_TRUE(run.errflag(126));
    const auto lg = log();
    EXPECT_TRUE(contains_block(
        lg, {"", T10 + "*** ERROR - Negative number of Newton-Raphson iterations per time step; use 0 for the "
                       "default  ***"}))
        << joined(lg);
}

// In VER3 the default of the pressure targets depends on whether flow is unconfined, which is not
// known when the records are read. The readers therefore leave zero in place, and the settle
// functions fill it in later.
TEST_F(ControlsTest, Ver3PressureTargetsWaitForTheUnconfinedSwitch)
{
    for (const bool unconfined : {false, true}) {
        SCOPED_TRACE(unconfined);
        // The reset clears the targets settled in the first pass; otherwise 10.0 and 0.1 could be
        // mistaken for values that the second pass had read.
        ctl = Controls{};
        ctl.ifmtver = 3;
        fio::close(unit_strip);
        input({"100 0 0 0 0 0 0 0", "0 0 0 0 0 0"});
        read_time_step_controls();
        read_newton_controls();
        // Zero must survive the readers, as it marks a target that is still to be settled.
        EXPECT_EQ(ctl.dp_max, 0.0);
        EXPECT_EQ(ctl.tol_dp, 0.0);
        // The switch has to be set before the settle calls, which choose between a percentage
        // (10.0 and 0.1) and an absolute pressure change (1e5 for both).
        ctl.unconfined = unconfined;
        settle_dp_max();
        settle_tol_dp();
        EXPECT_EQ(ctl.dp_max, unconfined ? 1e5 : 10.0);
        EXPECT_EQ(ctl.tol_dp, unconfined ? 1e5 : 0.1);
        // Echoing in the unconfined pass alone leaves one set of lines in the echo. Their labels
        // must change from percent to pressure change, while the enthalpy lines stay in percent.
        if (unconfined) {
            echo_time_step_controls();
            echo_newton_controls();
        }
    }
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {T10 + "Max factor for increasing time step:                1.30",
                                   T10 + "Max change in nodal pressure per time step:         1.000E+05",
                                   T10 + "Max % change in nodal enthalpy per time step:        5.0"}))
        << joined(e);
    EXPECT_TRUE(contains_block(e, {"     -- Secondary Criteria (apply when residual criteria fail) --",
                                   T10 + "Max unscaled pressure change per NR iteration:           1.000E+05",
                                   T10 + "Max % enthalpy change per NR iteration:            0.1"}))
        << joined(e);
}

// ------------------------------------------------------------ linear solver

TEST_F(ControlsTest, OneDimensionalRegionsUseTheDirectSolver)
{
    struct Case {
        int nx, ny, nz;
    };
    // One case is a vertical column and the other a horizontal row. Both have a single slice and
    // extend in one direction.
    for (const Case& c : {Case{1, 1, 50}, Case{40, 1, 1}}) {
        SCOPED_TRACE(c.nx);
        ctl = Controls{};
        ctl.ifmtver = 3;
        // Just the sizes change here; the cell arrays keep the 10 entries from SetUp. Call
        // size_grid instead if a reader that fills those arrays is added to this test.
        mesh.nx = c.nx;
        mesh.ny = c.ny;
        mesh.nz = c.nz;
        fio::close(unit_strip);
        // The SSOR record follows, not the GMRES one.
        input({"2", "0 -1e-8 0", "weighting"});
        read_solver_controls();
        // The record asks for solver 2, but a one-dimensional region overrides this with 1. The
        // switch has to come before the control record is read, because it decides which layout
        // that record has.
        EXPECT_EQ(ctl.isolver, 1);
        EXPECT_EQ(ctl.ssor_maxit, 100);
        // The SSOR tolerance -1e-8 is replaced by its default, as the zeros beside it are. The
        // GMRES tolerance behaves differently and keeps a negative value.
        EXPECT_EQ(ctl.ssor_tol, 1e-5);
        EXPECT_EQ(ctl.ssor_omega, 1.3);
        EXPECT_EQ(next_record(), "weighting");
    }
    // Changing the solver is a warning in the log and not an input error, so no flag may be set.
    EXPECT_FALSE(any_errflag());
    const auto lg = log();
    EXPECT_TRUE(contains_block(lg, {"", T10 + "*** WARNING -  One-dimensional region, direct solver will be used  ***",
                                    "--- Linear Equation Solver ---", "",
                                    "--- SSOR Linear Equation Solver selected"}))
        << joined(lg);
    // With a single slice there is nothing to iterate over, so the echo states that the direct
    // solver is used and does not list the SSOR iteration controls.
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {"", "--- SSOR Linear Equation Solver selected", "",
                                   "--- Slice-Successive Over Relaxation Solver Control ---",
                                   T10 + "Direct linear solver used for 2-d slices; No SSOR iterations necessary"}))
        << joined(e);
}

// The 20 x 20 x 1 region extends in two directions, so the switch to the direct solver does not
// apply and the choice of SSOR is refused.
TEST_F(ControlsTest, SsorOnAnArealRegionIsError129AndTheRecordIsStillRead)
{
    ctl.ifmtver = 3;
    mesh.nx = 20;
    mesh.ny = 20;
    mesh.nz = 1;
    input({"1", "50 1e-6 1.5", "weighting"});
    read_solver_controls();
    EXPECT_TRUE(run.errflag(129));
    EXPECT_EQ(ctl.ssor_maxit, 50);
    // The record is consumed in spite of the error, so later readers stay aligned with the input
    // and can report their own errors in the same run.
    EXPECT_EQ(next_record(), "weighting");
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {T10 + "Max number of SSOR iterations =           50",
                                   T10 + "SSOR tolerance =" + std::string(18, ' ') + " 1.000D-06",
                                   T10 + "SSOR relaxation parameter =        1.500D+00"}))
        << joined(e);
}

// An unknown index leaves the layout of the next record undecided, so the reader raises flag 128
// and leaves that record for the following reader.
TEST_F(ControlsTest, InvalidSolverIndexReadsNoControlRecord)
{
    ctl.ifmtver = 3;
    mesh.nx = 5;
    mesh.ny = 1;
    mesh.nz = 5;
    input({"3", "weighting"});
    read_solver_controls();
    EXPECT_TRUE(run.errflag(128));
    EXPECT_EQ(next_record(), "weighting");
    // Neither 2x2x1 nor 1x30x1 is a column or areal case.
    clear_errflags();
    // Flag 128 from the first half has just been cleared; otherwise the closing check for no flags
    // would fail whatever the second record did.
    mesh.nx = 1;
    mesh.ny = 30;
    mesh.nz = 1;
    fio::close(unit_strip);
    input({"1", "0 0 0"});
    read_solver_controls();
    EXPECT_FALSE(any_errflag());
}

// The six values are the saved directions, the tolerance, the iteration limit, the preconditioner
// type, the fill limit and the drop tolerance.
TEST_F(ControlsTest, GmresZerosTakeDefaultsAndAreEchoed)
{
    ctl.ifmtver = 3;
    mesh.nx = 10;
    mesh.ny = 10;
    mesh.nz = 10;
    input({"2", "0 0 0 0 0 0"});
    read_solver_controls();
    EXPECT_EQ(ctl.isolver, 2);
    EXPECT_EQ(ctl.gm_nsave, 30);
    EXPECT_EQ(ctl.gm_tol, 1e-10);
    EXPECT_EQ(ctl.gm_maxit, 100);
    EXPECT_EQ(ctl.ilu_type, 1);
    // The default of 8 goes with preconditioner type 1, which is itself the default for 0. The
    // type must be settled before the fill, since for type 2 a zero is a valid level and stays 0.
    EXPECT_EQ(ctl.lfil, 8);
    EXPECT_EQ(ctl.droptol, 0.001);
    EXPECT_FALSE(any_errflag());
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {"", "--- GMRES Linear Equation Solver selected", "",
                                   "--- Generalized Minimum-Residual Solver Control ---",
                                   T10 + "Number of saved directions ...........         30",
                                   T10 + "Convergence tolerance for residual ...  1.000E-10",
                                   T10 + "Maximum number of iterations .........        100",
                                   T10 + "ILU Preconditioner with drop tolerance and fill limit",
                                   T10 + "Drop tolerance .......................    0.00100",
                                   T10 + "Fill limit, k largest elements .......          8"}))
        << joined(e);
}

TEST_F(ControlsTest, GmresControlsKeptOrRefused)
{
    mesh.nx = 10;
    mesh.ny = 10;
    mesh.nz = 10;
    struct Case {
        std::string record;
        int flag;  // 0: accepted
        int lfil;
        double gm_tol;
    };
    // Flag 128 covers a bad number of saved directions or preconditioner type, and flag 85 a
    // negative fill. The refused fill is still stored as read, so -2 and -1 are expected back.
    const std::vector<Case> cases = {
        {"8 -1e-8 50 2 0 0.01", 0, 0, -1e-8},  // level of fill 0 stays 0, negative tolerance stays
        {"-3 0 0 1 0 0", 128, 8, 1e-10},       // no saved directions
        {"0 0 0 3 4 0", 128, 4, 1e-10},        // no such preconditioner
        {"0 0 0 1 -2 0", 85, -2, 1e-10},       // negative fill limit
        {"0 0 0 2 -1 0", 85, -1, 1e-10},       // negative level of fill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Both ctl and the flags start afresh for each record, so a flag raised by an earlier case
        // cannot satisfy the check of a later one.
        ctl = Controls{};
        ctl.ifmtver = 3;
        clear_errflags();
        fio::close(unit_strip);
        input({"2", c.record});
        read_solver_controls();
        EXPECT_EQ(ctl.lfil, c.lfil);
        EXPECT_EQ(ctl.gm_tol, c.gm_tol);
        if (c.flag == 0) {
            EXPECT_FALSE(any_errflag());
        } else {
            EXPECT_TRUE(run.errflag(c.flag));
        }
    }
    // The echo file is not reopened inside the loop, so it still holds the lines of the first
    // record, which is the one with type 2 and level 0.
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {T10 + "ILU Preconditioner with level of fill",
                                   T10 + "Level of fill ........................          0"}))
        << joined(e);
}

// ------------------------------------------------------------ weighting, relative permeability

TEST_F(ControlsTest, WeightingRecordEcho)
{
    ctl.ifmtver = 3;
    // The values are the upstream switch, the potential difference threshold and the weighting
    // factor for time differencing.
    input({"T 0.1 0.5"});
    read_weighting_record();
    EXPECT_TRUE(ctl.upstream);
    EXPECT_EQ(ctl.upw_thresh, 0.1);
    EXPECT_FALSE(any_errflag());
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {"", "--- Weighting & Averaging Options ---",
                                   T10 + "Upstream Weighting used for Enthalpy & Relative Permeabilty",
                                   T10 + "Potential difference threshold for upstream weighting:  0.10    ",
                                   T10 + "Weighting Factor for Temporal Differencing:                  0.5"}))
        << joined(e);
}

TEST_F(ControlsTest, UpstreamWeightingNeedsAPositiveThreshold)
{
    // This format puts a heading before each data record, so the three calls below take one pair
    // each from the same input.
    ctl.ifmtver = 1;
    // Midpoint weighting does not use the threshold.
    input({"heading", "F 0 1", "heading", "T 0 1", "heading", "T -1 1"});
    read_weighting_record();
    EXPECT_FALSE(any_errflag());
    // A threshold of zero is refused together with upstream weighting; it does not stand for a
    // default as zero does in the solver controls.
    read_weighting_record();
    EXPECT_TRUE(run.errflag(121));
    clear_errflags();
    read_weighting_record();
    EXPECT_TRUE(run.errflag(121));
    EXPECT_TRUE(contains_block(echo(), {T10 + "Midpoint Weighting used for Enthalpy & Relative Permeabilty"}));
}

TEST_F(ControlsTest, RelativePermeabilityTypes)
{
    struct Case {
        std::string record;
        bool error20;
        std::string name_line;  // empty: no name line
    };
    // Index 4 is known by name but not available, so its name is echoed and flag 20 is raised as
    // well. Indices 5 and -1 have no name and raise the flag alone.
    const std::vector<Case> cases = {
        {"0 0.3 0.05", false, "Linear"},
        {"1 0.3 0.05", false, "Corey-type"},
        {"2 0.3 0.05", false, "Fracture"},
        {"3 0.3 0.05", false, "Corey-type with Cooley Saturation, S(pc)"},
        {"4 0.3 0.05", true, "van Genuchten-Mualem"},
        {"5 0.3 0.05", true, ""},
        {"-1 0.3 0.05", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        clear_errflags();
        ctl.ifmtver = 3;
        fio::close(unit_strip);
        fio::close(unit_echo);
        // Reopening with Replace empties the echo, so the whole file can be compared with the
        // lines of this one case and a surplus line is noticed.
        ASSERT_EQ(fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace, fio::Action::Write), 0);
        input({c.record});
        read_relperm_record();
        EXPECT_EQ(run.errflag(20), c.error20);
        std::vector<std::string> want = {"", "--- Relative Permeability ---"};
        if (!c.name_line.empty()) {
            want.push_back(T10 + c.name_line + " Relative Permeabilty Function Selected");
        }
        // The residual saturations are echoed for refused functions too.
        want.push_back(T10 + "Residual Water Saturation:                          0.300");
        want.push_back(T10 + "Residual Steam Saturation:                          0.050");
        const auto e = echo();
        EXPECT_EQ(e, want) << joined(e);
    }
    // The log is not restarted between cases, so both kinds of error message can be looked up
    // after the loop.
    const auto lg = log();
    EXPECT_TRUE(contains_block(lg, {"", T10 + "*** ERROR - Relative permeability function 4 (van Genuchten-Mualem) "
                                              "is not available  ***"}))
        << joined(lg);
    EXPECT_TRUE(contains_block(lg, {"", T10 + "*** ERROR - Invalid index for relative permeability function  ***"}));
}

// ------------------------------------------------------------ rock defaults and file of initial conditions

TEST_F(ControlsTest, UniformAndVariableRockDefaults)
{
    ctl.ifmtver = 3;
    // The values are specific heat, density, compressibility, gravity and the switch for a file of
    // initial conditions. A property of -1 is spatially variable and is defined later in the
    // input.
    input({"-1 2.65 -1 980.0 F"});
    read_rock_record();
    int narrays = 8;
    echo_rock_defaults(narrays);
    // The count of arrays still to be read grows by one for each property marked -1: two of them
    // take it from 8 to 10.
    EXPECT_EQ(narrays, 10);
    // A uniform value is written to each of the cells, not kept as a single number.
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_EQ(parameters.rhorock(n), 2.65);
    }
    EXPECT_EQ(units.unitlab(7), "(g/cm^3)     ");
    EXPECT_EQ(units.unitfac(7), 1.0);
    // Entries 6, 7 and 8 belong to specific heat, density and compressibility. Code 2 marks a
    // uniform property and 1 a variable one, whose unit factor stays 0.0 at this stage.
    EXPECT_EQ(units.kod(7), 2);
    EXPECT_EQ(units.kod(6), 1);
    EXPECT_EQ(units.kod(8), 1);
    EXPECT_EQ(units.unitfac(6), 0.0);
    EXPECT_EQ(ctl.grav, 980.0);
    EXPECT_FALSE(ctl.ic_file);
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {"", "--- Rock Properties ---",
                                   T10 + "Specific Heat of Rock (erg/g-K):   Spatially variable (defined below)",
                                   T10 + "Rock Density (g/cm^3):              2.65     - Spatially uniform",
                                   T10 + "Rock Compressibility (cm^2/dyne):  Spatially variable (defined below)",
                                   T10 + "Gravitational Constant (cm/sec^2):   980.    "}))
        << joined(e);
}

// Only -1 marks a variable property. Any test for "negative" would break this case, where -2 is
// stored in the cells and the array count stays at 8.
TEST_F(ControlsTest, MinusTwoIsAUniformValue)
{
    ctl.ifmtver = 3;
    input({"-2 1 1 980 F"});
    read_rock_record();
    int narrays = 8;
    echo_rock_defaults(narrays);
    EXPECT_EQ(narrays, 8);
    EXPECT_EQ(parameters.cprock(mesh.nxyz), -2.0);
    EXPECT_EQ(units.kod(6), 2);
}

TEST_F(ControlsTest, CompressibleRockAfterTimeZeroWantsAFileOfInitialConditions)
{
    ctl.ifmtver = 3;
    // The warning needs both conditions: a start time other than zero here and a compressibility
    // other than zero in the record below.
    run.time_init = 100.0;
    input({"1e7 2.6 1e-10 980 F"});
    read_rock_record();
    int narrays = 8;
    echo_rock_defaults(narrays);
    // The missing file leads to a warning alone, so the run is not stopped by a flag.
    EXPECT_FALSE(any_errflag());
    const auto lg = log();
    EXPECT_TRUE(contains_block(lg, {"", T10 + "***** WARNING  *****",
                                    T10 + "Initial Condition P & PHI not provided but should be "}))
        << joined(lg);
}

TEST_F(ControlsTest, FileOfInitialConditionsIsReadAndRefusedAtTimeZero)
{
    ctl.ifmtver = 3;
    size_grid(2, 1, 2);
    // Four cells need four values per array. The pressures are spread over two records and the
    // porosities stand on one, so the reader has to go on until the array is full.
    write_file("ic.dat", {"INITIAL PRESSURE", "1e6 2e6", "3e6 4e6", "INITIAL POROSITY", "0.1 0.2 0.3 0.4"});
    input({"1e7 2.6 1e-10 980 T", "ic.dat", "next"});
    read_rock_record();
    EXPECT_TRUE(ctl.ic_file);
    int istop = 0;
    read_ic_file(istop);
    // Reading succeeds here; the refusal comes later from echo_rock_defaults, which raises flag
    // 10. Since the compressibility is 1e-10, the start time of zero is the reason.
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(ctl.icfname, "ic.dat");
    EXPECT_EQ(ic.p_init(1), 1e6);
    EXPECT_EQ(ic.p_init(4), 4e6);
    EXPECT_EQ(ic.phi_init(3), 0.3);
    EXPECT_EQ(next_record(), "next");
    int narrays = 8;
    echo_rock_defaults(narrays);
    EXPECT_TRUE(run.errflag(10));
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {T10 + "Input file for original P & PHI = ic.dat"}));
    const auto lg = log();
    EXPECT_TRUE(contains_block(lg, {T10 + "***** ERROR *****",
                                    T10 + "Initial condition P & PHI should not be input from file ",
                                    std::string(20, ' ') + "ic.dat",
                                    T10 + "because either BETA = 0 or start time = 0"}))
        << joined(lg);
    // No warning: a file is named.
    EXPECT_FALSE(contains_block(lg, {T10 + "***** WARNING  *****"}));
}

// A file that cannot be opened is reported through istop and flag 3, so the caller has to look at
// istop after the call.
TEST_F(ControlsTest, MissingFileOfInitialConditionsStopsWithFlag3)
{
    ctl.ifmtver = 3;
    input({"1e7 2.6 1e-10 980 T", "missing.dat"});
    read_rock_record();
    int istop = 0;
    read_ic_file(istop);
    EXPECT_EQ(istop, 5);
    EXPECT_TRUE(run.errflag(3));
}

// ------------------------------------------------------------ coordinates, unconfined flow

TEST_F(ControlsTest, CylindricalCoordinates)
{
    size_grid(20, 1, 5);
    int narrays = 8;
    ctl.ifmtver = 3;
    input({"T 10.0 1.0e5"});
    ASSERT_TRUE(read_coordinates(narrays));
    EXPECT_TRUE(ctl.cylind);
    // In VER3 choosing radial coordinates lowers the number of arrays to be read by one, from 8 to
    // 7.
    EXPECT_EQ(narrays, 7);
    // Held until the variables module exists, after the cell codes.
    EXPECT_EQ(ctl.rwell, 10.0);
    EXPECT_EQ(ctl.rmax, 1.0e5);
    const auto e = echo();
    EXPECT_TRUE(contains_block(e, {"", "--- Radial Coordinates Selected ---",
                                   T10 + "Well radius =   10.0     (cm)",
                                   T10 + "Maximum reservoir radius =  1.000E+05 (cm)"}))
        << joined(e);

    // 2FOR keeps the count; Cartesian echoes nothing.
    ctl = Controls{};
    ctl.ifmtver = 1;
    narrays = 8;
    fio::close(unit_strip);
    input({"heading", "T 10.0 1.0e5", "heading", "F 1 2"});
    ASSERT_TRUE(read_coordinates(narrays));
    EXPECT_EQ(narrays, 8);
    ASSERT_TRUE(read_coordinates(narrays));
    // The previous call had set the switch, so this also shows that an F record clears it.
    EXPECT_FALSE(ctl.cylind);
}

TEST_F(ControlsTest, CylindricalCoordinatesNeedOneSlice)
{
    size_grid(20, 3, 5);
    int narrays = 8;
    ctl.ifmtver = 3;
    input({"T 10.0 1.0e5"});
    EXPECT_FALSE(read_coordinates(narrays));
    EXPECT_TRUE(run.errflag(46));
    // The reader refuses the combination and leaves NY at 3; it does not reduce the grid to one
    // slice to make it fit.
    EXPECT_EQ(mesh.ny, 3);
    const auto lg = log();
    EXPECT_TRUE(contains_block(
        lg, {"", T10 + "*** ERROR - Cylindrical coordinates need one cell slice (NY = 1) in the dimension record  ***"}))
        << joined(lg);
}

TEST_F(ControlsTest, UnconfinedRecord)
{
    struct Case {
        std::vector<std::string> records;
        int irelp;
        bool unconfined;
        int narrays;
        std::vector<std::string> echo;
    };
    const std::string allowed = "     Unconfined flow is allowed in the region for this simulation";
    const std::string patm = "     Atmospheric pressure (dyne/cm^2) .......   1.01300E+06";
    // Whether a parameter record follows depends on both the switch and irelp: with F or function
    // 4 none is read, function 3 takes three values and function 1 takes one. Unconfined flow adds
    // two arrays, from 8 to 10.
    const std::vector<Case> cases = {
        {{"F 1.013e6", "next"}, 1, false, 8, {}},
        {{"T 1.013e6", "next"}, 4, true, 10, {"", allowed, patm}},
        {{"T 1.013e6", "1e4 2.5 3", "next"},
         3,
         true,
         10,
         {"", allowed, patm, "",
          "     Bubble point pressure (Cooley parameter) (dyne/cm^2) ....    10000.    ",
          "     Brutsaert parameter C (Cooley parameter A) (dyne/cm^2)^cc ....    2.5000    ",
          "     Brutsaert exponent parameter c (Cooley parameter c) (-) ....    3.0000    "}},
        {{"T 1.013e6", "2e4", "next"},
         1,
         true,
         10,
         {"", allowed, patm, "", "     Bubble point pressure (Corey parameter) (dyne/cm^2) ....    20000.    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records.front() + " irelp " + std::to_string(c.irelp));
        ctl = Controls{};
        ctl.ifmtver = 3;
        // The relative permeability function must be known before the record is read, because it
        // decides about the extra record.
        ctl.irelp = c.irelp;
        fio::close(unit_strip);
        fio::close(unit_echo);
        ASSERT_EQ(fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace, fio::Action::Write), 0);
        input(c.records);
        int narrays = 8;
        read_unconfined_record(narrays);
        EXPECT_EQ(ctl.unconfined, c.unconfined);
        // Atmospheric pressure is stored even when unconfined flow is switched off, although
        // nothing is echoed then.
        EXPECT_EQ(ctl.patm, 1.013e6);
        EXPECT_EQ(narrays, c.narrays);
        // Reading one record too many or too few shows up here, as "next" would no longer be in
        // turn.
        EXPECT_EQ(next_record(), "next");
        const auto e = echo();
        // The echo may end with the empty record of the format's last slash.
        auto got = e;
        // At most one trailing blank line is dropped, and only if the echo is longer than
        // expected, so other surplus lines still fail.
        if (!got.empty() && got.back().empty() && got.size() > c.echo.size()) {
            got.pop_back();
        }
        EXPECT_EQ(got, c.echo) << joined(e);
    }
    // The loop resets ctl at the start of a pass, so the value of the last case, 2e4, is still
    // there.
    EXPECT_EQ(ctl.pbub, 2e4);
}

}  // namespace
}  // namespace vk::test

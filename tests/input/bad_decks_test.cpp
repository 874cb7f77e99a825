// Small decks that a new user might write wrong, read in process by the
// problem-definition reader: each gets a clear message naming what is wrong
// and an error flag (or, for a read that cannot go on, a stop naming the
// deck's line), never silently wrong numbers.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "input/arrays/array_input.h"
#include "input/definition/gdata.h"
#include "model/print_controls.h"
#include "platform/fio_units.h"
#include "tests/input/definition/definition_fixture.h"
#include "tests/input/definition/text_files.h"
#include "tests/support/modules.h"
#include "tests/support/run_problem.h"

namespace vk::test {
namespace {

// Two comment lines and an empty line before the deck, so that deck lines
// and lines of the stripped copy differ by three.
const std::vector<std::string> kPreamble = {"# a deck with notes", "# second note", ""};

// Each test edits a default RunProblem or its lines, writes it out as a deck, runs gdata on it and
// checks the terminal output, error flags, controls or log. A deck that can be read to the end
// runs in the test process, so its flags and controls can be inspected afterwards. One that must
// stop the program runs in a child, and only its exit code and output come back. The modules are
// shared global state, so a test that reads several decks in process calls reset() between them.
class BadDeckTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        reset();
    }
    void reset()
    {
        reset_modules();
        ctl = Controls{};
        units.reset();
        prt.reset();
        array_input = ArrayInput{};
        run.qrm_on = false;
        run.time_init = 0.0;
        run.simtime = 0.0;
    }
    static std::vector<std::string> deck_lines(const RunProblem& d)
    {
        std::vector<std::string> lines = kPreamble;
        for (const std::string& l : d.lines()) {
            lines.push_back(l);
        }
        return lines;
    }
    // The answers are what the program would ask for at the terminal: the deck's name and the
    // suffix "t", which returns in output names such as "Calc_log.t".
    void write_deck(const std::vector<std::string>& lines)
    {
        write_file("deck.dat", lines);
        write_file("answers.txt", {"deck.dat", "t"});
    }
    void write_deck(const RunProblem& d) { write_deck(deck_lines(d)); }
    // Reads the definition from the deck's lines; the terminal output.
    std::string read_definition(const std::vector<std::string>& lines)
    {
        write_deck(lines);
        // The definition reader takes its answers from standard input, so the file must stand in
        // for the terminal before gdata runs.
        EXPECT_NE(std::freopen("answers.txt", "r", stdin), nullptr);
        testing::internal::CaptureStdout();
        int istop = 0;
        gdata(istop);
        // Closing the units completes the logs on disk before a test reads them, and frees the
        // files for the next deck of the same test.
        fio::close_all();
        return testing::internal::GetCapturedStdout();
    }
    std::string read_definition(const RunProblem& d) { return read_definition(deck_lines(d)); }
    // Reads the definition in a child that must stop; its terminal output.
    std::string stopped(const RunProblem& d)
    {
        write_deck(d);
        // Exit code 2 is the stop being tested. If gdata returns instead, exit(0) ends the child
        // with the wrong code and the expectation fails. The child sends its output to a file
        // because the parent could not otherwise search it; the empty pattern puts no condition on
        // the error stream.
        EXPECT_EXIT(
            {
                std::FILE* in = std::freopen("answers.txt", "r", stdin);
                std::FILE* out = std::freopen("screen.txt", "w", stdout);
                (void)in;
                (void)out;
                int istop = 0;
                gdata(istop);
                std::exit(0);
            },
            ::testing::ExitedWithCode(2), "");
        return file_text("screen.txt");
    }
};

// The array record of `name` in the default deck: its keyword line's index.
std::size_t record_of(const RunProblem& d, const std::string& name)
{
    for (std::size_t i = 0; i < d.arrays.size(); ++i) {
        // A match at position 0 is a prefix test, so "ZSPA" finds its line with or without a unit
        // label after it. The first match wins. In a CONS record the format keyword is at the
        // returned index + 1 and the value at + 2.
        if (d.arrays[i].rfind(name, 0) == 0) {
            return i;
        }
    }
    // Marks the test as failed but lets it go on; index 0 keeps callers from indexing past the
    // end.
    ADD_FAILURE() << name;
    return 0;
}

// The CONS record of `name` in the default deck given instead by the format
// keyword and the lines that follow it.
void give_by(RunProblem& d, const std::string& name, const std::string& format, const std::vector<std::string>& lines)
{
    const auto r = static_cast<std::ptrdiff_t>(record_of(d, name));
    d.arrays[static_cast<std::size_t>(r) + 1] = format;
    // Expects exactly one value line under CONS. The new lines take its place, so the records that
    // follow keep their order. The position is computed anew for the insertion because erasing
    // invalidates iterators from that point on.
    d.arrays.erase(d.arrays.begin() + r + 2);
    d.arrays.insert(d.arrays.begin() + r + 2, lines.begin(), lines.end());
}

// One row of a table of wrong decks. The message need only be contained in the output, so a row
// may quote just the part that names the item and the complaint.
struct Case {
    const char* what;
    std::function<void(RunProblem&)> change;
    int flag;             // the error flag set; 0 none
    std::string message;  // on the terminal (or, for no flag, in "Calc_log")
};

TEST_F(BadDeckTest, ImpossibleAndOverflowingValuesAreRefusedNamingThem)
{
    // The huge inputs are finite doubles and overflow only on conversion: 1e305 years is about
    // 3e312 s, above the limit of about 1.8e308. A check of the number as read would miss them.
    // Likewise both points of the depth function, 0.30 and 0.20, are valid porosities; the line
    // through them falls 0.10 per 100 of depth and reaches -0.05 at 350, so only a check of the
    // filled cells finds it.
    const std::vector<Case> cases = {
        {"XPER overflowing in cgs", [](RunProblem& d) { d.arrays[record_of(d, "XPER") + 2] = "1.0e305"; }, 136,
         "XPER value of cell 1 is out of range after conversion to the units of the system"},
        {"THER overflowing in cgs", [](RunProblem& d) { d.arrays[record_of(d, "THER") + 2] = "1e308"; }, 136,
         "THER value of cell 1 is out of range after conversion"},
        {"ZSPA in km overflowing",
         [](RunProblem& d) {
             // 1e305 km is 1e310 cm, too large for a double. The next lookup still finds the
             // record, as the changed line begins with the same name.
             d.arrays[record_of(d, "ZSPA")] = "ZSPA (km)";
             d.arrays[record_of(d, "ZSPA") + 2] = "1e305";
         },
         136, "ZSPA value of cell 1 is out of range after conversion"},
        {"start time of 1e305 years", [](RunProblem& d) { d.dims = "1 1 4 1.0e305 2"; }, 136,
         "TSTART of the dimension record is out of range after conversion to the units of the system ("},
        {"minimum step of 1e305 years",
         [](RunProblem& d) {
             // A start time of zero converts without overflow, so the step limit is the item
             // refused.
             d.dims = "1 1 4 0.0 2";
             d.steps = "100  1.5  0  0  0  0  1.0e305  0";
         },
         136, "DELT_MIN of the time-step control record is out of range"},
        {"print interval of 1e305 years",
         [](RunProblem& d) {
             d.dims = "1 1 4 0.0 2";
             d.print[0] = "1.0e305  0  0  0  0";
         },
         136, "Print interval 1 of the print records is out of range after conversion"},
        {"porosity above 1", [](RunProblem& d) { d.arrays[record_of(d, "PORO") + 2] = "1.5"; }, 137,
         "PORO value of cell 1 (I,J,K = 1 1 1) = 1.5000 must lie in 0 .. 1"},
        {"negative conductivity", [](RunProblem& d) { d.arrays[record_of(d, "THER") + 2] = "-2"; }, 137,
         "THER value of cell 1 (I,J,K = 1 1 1) = -2.0000 must not be negative"},
        // Rock values given by functions: their points, and the cells that a
        // depth function fills, are values.
        {"porosity of a depth function below 0",
         [](RunProblem& d) { give_by(d, "PORO", "RTFDEPTH", {"3  0.", "1  2", "0.  0.30  100.  0.20"}); }, 137,
         "PORO value of cell 1 (I,J,K = 1 1 1) from the depth function of rock type 1 = -5.00000E-02 must lie in 0 .. 1"},
        {"negative conductivity in a temperature function",
         [](RunProblem& d) { give_by(d, "THER", "RTFTEMP", {"1  4  2", "2.0  5.  -0.5  50."}); }, 137,
         "THER value 2 of the temperature function of rock type 1 = -0.50000 must not be negative"},
        {"porosity step above 1", [](RunProblem& d) { give_by(d, "PORO", "RTFTEMP", {"1  2  2", "0.1  30.  1.2"}); },
         137, "PORO value 2 of the temperature function of rock type 1 = 1.2000 must lie in 0 .. 1"},
        {"log-linear permeability through 0",
         [](RunProblem& d) { give_by(d, "XPER", "RTFTEMP", {"1  3  2", "0.  5.  1.0e-14  50."}); }, 137,
         "XPER value 1 of the log-linear temperature function of rock type 1 = 0.0000 must be above 0"},
        {"residual water saturation above 1", [](RunProblem& d) { d.relperm = "1  1.2  0.05"; }, 137,
         "Residual water saturation of the relative-permeability record = 1.2000 must lie in"},
        {"residual saturations summing to 1", [](RunProblem& d) { d.relperm = "1  0.6  0.4"; }, 137,
         "The sum of the residual saturations of the relative-permeability record = 1.0000 must be less than 1"},
        {"negative specific heat", [](RunProblem& d) { d.rock = "-2.0  2.65  0.0  980.665  F"; }, 137,
         "SPEC (specific heat) of the rock record = -2.0000 must not be negative"},
        {"negative rock density", [](RunProblem& d) { d.rock = "1.0e7  -2.65  0.0  980.665  F"; }, 137,
         "RDEN (rock density) of the rock record = -2.6500 must not be negative"},
        {"negative atmospheric pressure", [](RunProblem& d) { d.unconfined = {"F  -1.0"}; }, 137,
         "PATM (atmospheric pressure) of the unconfined-flow record = -1.0000 must not be negative"},
        {"step limit below 1", [](RunProblem& d) { d.steps = "0  1.5  0  0  0  0  1.0  0"; }, 137,
         "MAXSTEP of the time-step control record = 0.0000 must be 1 or more"},
        {"density print code of 2147483647", [](RunProblem& d) { d.print[1] = "0  2147483647  0  0  0  0"; }, 127,
         "Density print code = 2147483647 is not one of 0, 1, 10, 11"},
        {"radial width of 1e-20 m beside a well radius of 10 cm",
         [](RunProblem& d) {
             // With an inner radius of 10 cm, a width of 1e-20 m is 1e-18 cm, far below the
             // spacing of doubles near 10 (about 1.8e-15). The outer radius rounds to the inner
             // one and the ring area becomes zero.
             d.coords = "T  10.0  1000.0";
             d.arrays[record_of(d, "XSPA") + 2] = "1e-20";
             // Removes the whole YSPA record: keyword, format and value. Both lookups are done
             // before the erase starts, so they see the same deck.
             d.arrays.erase(d.arrays.begin() + static_cast<long>(record_of(d, "YSPA")),
                            d.arrays.begin() + static_cast<long>(record_of(d, "YSPA")) + 3);
         },
         26, "Cell sizes give a volume or ring area that is not a positive number in double precision"},
        {"vertical permeability never given",
         [](RunProblem& d) {
             // The index is kept because the next line overwrites the name it was found by.
             // Turning the record into a second PORO record leaves the deck well formed, so the
             // missing ZPER is the one thing wrong.
             const std::size_t z = record_of(d, "ZPER");
             d.arrays[z] = "PORO (-)";
             d.arrays[z + 2] = "0.2";
         },
         138, "no array record gives ZPER (z permeability of a grid of more than one row), which this problem needs"},
        {"initial temperature never given",
         [](RunProblem& d) {
             const std::size_t t = record_of(d, "TEMP");
             d.arrays[t] = "PORO (-)";
             // The format is set as well, so that the single value below is read as a constant
             // whatever form the TEMP record had.
             d.arrays[t + 1] = "CONS";
             d.arrays[t + 2] = "0.2";
         },
         138, "no array record gives TEMP or ENTH (initial temperature or enthalpy)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a flag left by the previous row could satisfy the check of this one.
        reset();
        RunProblem d;
        c.change(d);
        const std::string screen = read_definition(d);
        EXPECT_TRUE(run.errflag(c.flag)) << screen;
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        // The deck's file and its line (of the value; a missing array and a
        // geometry that several records give have none), not the stripped copy.
        EXPECT_EQ(screen.find("file deck.dat, line ") != std::string::npos, c.flag != 138 && c.flag != 26)
            << screen;
        // The user knows only the deck, so the name of the internal copy must not appear.
        EXPECT_EQ(screen.find("Dat.strip"), std::string::npos) << screen;
        EXPECT_FALSE(fio::exists("Out_restartdump.t"));
    }
}

// The counterpart of the table above: the unchanged deck raises nothing, so a flag there comes
// from the row's change.
TEST_F(BadDeckTest, GoodDeckReadsWithoutAnyFlag)
{
    const std::string screen = read_definition(RunProblem{});
    EXPECT_FALSE(any_errflag()) << screen;
    // A repeated array keeps its meaning: the later record wins.
    reset();
    RunProblem d;
    d.arrays.insert(d.arrays.end(), {"PORO (-)", "CONS", "0.25"});
    const std::string again = read_definition(d);
    EXPECT_FALSE(any_errflag()) << again;
}

TEST_F(BadDeckTest, UnknownTimeUnitIsTakenAsSecondsWithAWarningInTheLog)
{
    RunProblem d;
    d.dims = "1 1 4 0.0 3";
    read_definition(d);
    EXPECT_FALSE(any_errflag());
    // The code stays as it was given; only its meaning falls back to seconds.
    EXPECT_EQ(ctl.itunit, 3);
    const auto log = read_file("Calc_log.t");
    EXPECT_TRUE(has_text(log, "*** WARNING: time-unit code 3 of the dimension record is neither 1 nor 2: times are "
                              "taken as seconds ***"))
        << joined(log);
    EXPECT_TRUE(has_text(log, "file deck.dat, line 6"));
}

TEST_F(BadDeckTest, TabAfterTheFormatTokenSeparatesLikeABlank)
{
    RunProblem d;
    std::vector<std::string> lines = deck_lines(d);
    // Index 4 is the second line of the problem, after the three of the preamble. The tab directly
    // follows the format token.
    lines[kPreamble.size() + 1] = "VER3\ta small column";
    const std::string screen = read_definition(lines);
    EXPECT_FALSE(run.errflag(7)) << screen;
    EXPECT_EQ(ctl.ifmtver, 3);
    // The tab is used up as the separator, while the blank after it remains part of the title.
    EXPECT_EQ(ctl.title2, " a small column");
}

TEST_F(BadDeckTest, BadDimensionRecordNamesTheItemTheValueAndTheLine)
{
    // The third item is wrong in four ways: not a number, beyond the range of a double, beyond a
    // 32-bit integer (2147483647), and a fraction.
    for (const char* dims : {"1 1 NaN 0.0 1", "1 1 1e400 0.0 1", "1 1 99999999999 0.0 1", "1 1 1.5 0.0 1"}) {
        SCOPED_TRACE(dims);
        reset();
        RunProblem d;
        d.dims = dims;
        const std::string screen = read_definition(d);
        EXPECT_TRUE(run.errflag(37));
        EXPECT_NE(screen.find("***** Problem with the DIMENSIONS input line *****"), std::string::npos);
        // "1 1 " fills positions 0 to 3, so the third item starts at 4 and runs to the next blank.
        // For "1 1 NaN 0.0 1" that blank is at 7, giving three characters, "NaN".
        const std::string value = std::string(dims).substr(4, std::string(dims).find(' ', 4) - 4);
        EXPECT_NE(screen.find("file deck.dat, line 6, item 3: \"" + value + "\" is not an integer (reading the "
                              "dimension record)"),
                  std::string::npos)
            << screen;
    }
    // A deck that ends before its dimension record.
    reset();
    const std::string cut = read_definition(std::vector<std::string>{"TITLE cut short", "VER3  no more"});
    EXPECT_TRUE(run.errflag(37)) << cut;
    EXPECT_NE(cut.find("end of file deck.dat after line 2"), std::string::npos) << cut;
}

TEST_F(BadDeckTest, ReadsThatCannotGoOnStopNamingTheDeckLineAndLeaveNoScratchCopy)
{
    struct Stop {
        const char* what;
        std::function<void(RunProblem&)> change;
        std::string message;
    };
    // The control byte must be shown in escaped form, not sent raw to the terminal. The nested
    // counts would expand to 1e12 edit descriptors, so the limit has to act during expansion
    // rather than after it.
    const std::vector<Stop> cases = {
        {"control byte in a number", [](RunProblem& d) { d.steps = "100  1.5  0  0  \x01x  0  1.0  0"; },
         "Read error: file deck.dat, line 7, item 5: \"\\x01x\" is not a real number (reading the time-step control "
         "record)"},
        {"nested repeat counts that would walk for ever",
         [](RunProblem& d) { d.arrays[record_of(d, "PORO") + 1] = "(1000000(1000000(X)),F8.2)"; },
         "repeat counts expand the format beyond 1000000 edit descriptors (reading the array record PORO)"},
        {"deck cut after a PRES CALC line",
         [](RunProblem& d) {
             // Keeps the keyword and format lines of PRES and drops the array lines after them.
             // With the periods gone too, the reader runs out of lines.
             d.arrays.resize(record_of(d, "PRES") + 2);
             d.periods.clear();
         },
         "Read error: end of file deck.dat after line "},
    };
    // No reset is needed between these cases: each deck is read in a child, whose changes to the
    // modules never reach this process.
    for (const Stop& c : cases) {
        SCOPED_TRACE(c.what);
        RunProblem d;
        c.change(d);
        const std::string screen = stopped(d);
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        // The stripped copy has to be removed on the stopping path too, though gdata never
        // returns.
        EXPECT_FALSE(fio::exists("Dat.strip"));
    }
}

TEST_F(BadDeckTest, FileOfInitialConditionsWithoutLineEndsIsRefused)
{
    // A file of one endless line: the reader stops at its bound (256 MiB,
    // lowered here), not at the end of memory.
    RunProblem d;
    d.dims = "1 1 4 10.0 1";
    d.rock = "1.0e7  2.65  1.0e-10  980.665  T";
    d.ic_file = "endless.dat";
    {
        std::FILE* f = std::fopen("endless.dat", "w");
        ASSERT_NE(f, nullptr);
        std::fputs("INITIAL PRESSURE", f);
        // Writes 16 + 100000 x 6 = 600016 characters with no line end, six times the lowered bound
        // and still quick to create.
        for (int i = 0; i < 100000; ++i) {
            std::fputs(" 1.0e6", f);
        }
        std::fclose(f);
    }
    // Set before the child starts, so that the child reads under the lowered bound.
    fio::detail::set_max_record(100000);
    const std::string screen = stopped(d);
    // The bound is global to the process, so it goes back to 2^28 bytes, the 256 MiB above, before
    // later tests run. A failed expectation inside stopped() does not skip this line.
    fio::detail::set_max_record(std::size_t{1} << 28);
    EXPECT_NE(screen.find("Read error: line 1 of endless.dat is longer than 100000 characters (reading the file of "
                          "initial conditions)"),
              std::string::npos)
        << screen;
}

}  // namespace
}  // namespace vk::test

// The terminal dialogue of a run, through the built program.
#include "tests/input/definition/program_runner.h"

namespace vk::test {
namespace {

// The prompts are compared as whole screen lines, so the leading blank in each of these texts
// counts.
const std::string kPromptInput = " Enter name of input data file";
const std::string kPromptId = " Enter i.d. for output files (up to 14 characters)";
const std::string kTruncated = " Filenames will be truncated to 20 characters";

// Every test starts with a short readable input, in.dat, so only the answers given to the dialogue
// decide how a run differs.
class DialogueTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        // An input that ends after the run information (the dimension
        // record is missing: error 37), so that the run ends cleanly.
        write_file("in.dat", {"TITLE dialogue", "VER3 dialogue"});
    }
};

TEST_F(DialogueTest, MissingFileIsReportedAndThePromptComesAgain)
{
    // The first answer names no file, the second goes to the repeated prompt, and the third is the
    // identifier.
    const ProgramRun r = run_program({"nofile.dat", "in.dat", "run1"});
    // An assertion rather than an expectation, because the lines below index the screen up to
    // element 3.
    ASSERT_GE(r.screen.size(), 4u) << joined(r.screen);
    EXPECT_EQ(r.screen[0], kPromptInput);
    EXPECT_EQ(r.screen[1], "nofile.dat DOES NOT EXIST");
    EXPECT_EQ(r.screen[2], kPromptInput);
    EXPECT_EQ(r.screen[3], kPromptId);
    EXPECT_TRUE(fio::exists("Out_Probdefine.run1"));
    EXPECT_TRUE(fio::exists("Calc_log.run1"));
    EXPECT_EQ(r.screen.back(), "Simulation Completed");
}

TEST_F(DialogueTest, QAtEitherPromptEndsTheProgramAtOnce)
{
    // The first case quits at the file prompt, the second at the identifier prompt. Together they
    // show that surrounding blanks and letter case do not matter.
    for (const std::vector<std::string>& answers :
         {std::vector<std::string>{"   q  "}, std::vector<std::string>{"in.dat", " Q"}}) {
        SCOPED_TRACE(answers.back());
        const ProgramRun r = run_program(answers);
        EXPECT_EQ(r.exit_code, 0);
        ASSERT_FALSE(r.screen.empty());
        EXPECT_EQ(r.screen.back(), "Simulation aborted");
        // Quitting must leave nothing behind: neither output files under whatever suffix nor the
        // scratch copy of the input.
        EXPECT_TRUE(files_starting_with("Calc_log").empty());
        EXPECT_TRUE(files_starting_with("Out_Probdefine").empty());
        EXPECT_FALSE(fio::exists("Dat.strip"));
    }
}

TEST_F(DialogueTest, AnAnswerThatOnlyBeginsWithQIsAFileName)
{
    // "Quit" is looked up as a file, so it takes a second answer, the bare q, to end the run.
    const ProgramRun r = run_program({"Quit", "q"});
    EXPECT_TRUE(contains_block(r.screen, {"Quit DOES NOT EXIST", kPromptInput, "Simulation aborted"}))
        << joined(r.screen);
}

TEST_F(DialogueTest, IdentifierIsCutTo14CharactersAndKeepsItsCase)
{
    struct Case {
        std::string id;
        bool warned;
        std::string suffix;
    };
    // Exactly 14 characters pass without a warning, and 20 characters are cut to the first 14. An
    // empty answer leaves a lone dot as suffix, and leading blanks are dropped.
    const std::vector<Case> cases = {
        {"abcdefghijklmn", false, ".abcdefghijklmn"},
        {"ABCDEFGHIJKLMNOPQRST", true, ".ABCDEFGHIJKLMN"},
        {"", false, "."},
        {"   Run2b", false, ".Run2b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id '" + c.id + "'");
        const ProgramRun r = run_program({"in.dat", c.id});
        // Comparing with the flag tests both directions: the warning must follow the prompt
        // directly when expected and must not follow it otherwise.
        EXPECT_EQ(contains_block(r.screen, {kPromptId, kTruncated}), c.warned) << joined(r.screen);
        EXPECT_TRUE(fio::exists("Out_Probdefine" + c.suffix));
        EXPECT_TRUE(fio::exists("Calc_log" + c.suffix));
        // The suffix is echoed in its 40-character field.
        const auto lg = read_file("Calc_log" + c.suffix);
        // The padding is part of the compared line: ".Run2b" has 6 characters and is followed by
        // 34 blanks.
        std::string field = c.suffix;
        field.resize(40, ' ');
        EXPECT_TRUE(contains_block(lg, {"          Output filename suffix for this run:  " + field})) << joined(lg);
    }
}

TEST_F(DialogueTest, IdentifierWithPathSeparatorOrControlCharacterIsRefusedAndAskedAgain)
{
    // In the source text "a\\b" holds a single backslash and "tab\there" a tab character.
    for (const std::string& bad : std::vector<std::string>{"../up", "sub/dir", "a\\b", "tab\there"}) {
        SCOPED_TRACE(bad);
        const ProgramRun r = run_program({"in.dat", bad, "ok"});
        ASSERT_GE(r.screen.size(), 4u) << joined(r.screen);
        EXPECT_EQ(r.screen[1], kPromptId);
        EXPECT_NE(r.screen[2].find("must not hold a path separator"), std::string::npos) << joined(r.screen);
        EXPECT_EQ(r.screen[3], kPromptId);
        EXPECT_TRUE(fio::exists("Calc_log.ok"));
        // Counting the logs shows that the refused identifier created none of its own.
        EXPECT_EQ(files_starting_with("Calc_log").size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists("sub"));
}

TEST_F(DialogueTest, InputFileThatTheRunWouldOverwriteIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        std::string input;
        std::string id;
    };
    // Three names equal an output name joined with the identifier. Dat.strip clashes whatever the
    // identifier is, and the "./" case shows that another spelling of the same path is caught too.
    for (const Case& c : {Case{"Calc_log.run1", "run1"}, Case{"Dat.strip", "x"},
                          Case{"Out_pressure.r", "r"}, Case{"./Plot_timeseries.r", "r"}}) {
        SCOPED_TRACE(c.input);
        write_file(c.input, {"TITLE keep me", "VER9"});
        // Refused, then asked again from the first prompt; q ends the run.
        const ProgramRun r = run_program({c.input, c.id, "q"});
        EXPECT_TRUE(contains_block(r.screen, {kPromptInput, kPromptId}));
        // The refusal is searched for in all lines because its place on the screen is not fixed
        // here.
        bool refused = false;
        for (const std::string& l : r.screen) {
            refused = refused || l.find("is also a file that this run writes") != std::string::npos;
        }
        EXPECT_TRUE(refused) << joined(r.screen);
        EXPECT_EQ(r.screen.back(), "Simulation aborted");
        // The user's file must survive with its contents unchanged.
        EXPECT_EQ(read_file(c.input), (std::vector<std::string>{"TITLE keep me", "VER9"}));
        std::filesystem::remove(c.input);
    }
    // Another identifier makes the same name a plain input file.
    write_file("Calc_log.run1", {"TITLE dialogue", "VER9"});
    // With the suffix ".other" the log becomes Calc_log.other, so reading Calc_log.run1 no longer
    // clashes.
    const ProgramRun r = run_program({"Calc_log.run1", "other"});
    EXPECT_TRUE(fio::exists("Calc_log.other")) << joined(r.screen);
}

}  // namespace
}  // namespace vk::test

#include "input/definition/title_lines.h"

#include "tests/input/definition/definition_fixture.h"

namespace vk::test {
namespace {

class TitleLinesTest : public DefinitionTest {};

struct FormatCase {
    std::string line2;
    int ifmtver;
    int isubver;
    std::string title2;
    std::string copy8;  // first 8 characters of the adjusted, token-upper-cased copy
};

TEST_F(TitleLinesTest, FormatTokensSetVersionAndSecondTitle)
{
    // The second title begins with the blank that ends the token. In the shifted case that blank
    // is character 5 of "VER3 shifted", and character 5 of the unadjusted line is the R, which
    // gives "R3 shifted".
    const std::vector<FormatCase> cases = {
        {"2FOR old format", 1, 0, " old format", "2FOR old"},
        {"VER2 version two", 2, 0, " version two", "VER2 ver"},
        {"VER3 Column test", 3, 0, " Column test", "VER3 Col"},
        {"ver3.2 lower case", 3, 2, " lower case", "VER3.2 l"},
        {"Ver3", 3, 0, "", "VER3    "},
        // Leading blanks: the title is taken from the line as read at the
        // position of the blank in the adjusted copy.
        {"  VER3 shifted", 3, 0, "R3 shifted", "VER3 shi"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.line2);
        ctl = Controls{};
        fio::close(unit_strip);
        input({"TITLE run", c.line2});
        std::string copy;
        EXPECT_TRUE(read_title_lines(copy));
        EXPECT_EQ(ctl.ifmtver, c.ifmtver);
        EXPECT_EQ(ctl.isubver, c.isubver);
        EXPECT_EQ(ctl.title2, c.title2);
        // The short line "Ver3" matches just when the copy is padded with blanks to at least 8
        // characters.
        EXPECT_EQ(copy.substr(0, 8), c.copy8);
        EXPECT_FALSE(run.errflag(7));
    }
}

TEST_F(TitleLinesTest, UnknownFormatTokensRaiseError7AndShowTheLineStart)
{
    // A comma does not end the token, so "VER3,comma" is not taken as VER3.
    const std::vector<std::string> lines = {
        "VER4 future", "VER3.1 sub", "VER", "   ", "VER3,comma", std::string(80, 'V') + " late blank"};
    for (const std::string& l : lines) {
        SCOPED_TRACE(l);
        clear_errflags();
        fio::close(unit_strip);
        input({"TITLE run", l});
        std::string copy;
        EXPECT_FALSE(read_title_lines(copy));
        EXPECT_TRUE(run.errflag(7));
    }
    const auto lg = log();
    // The message of the first case: the first 10 characters of line 2.
    EXPECT_TRUE(contains_block(lg, {"     ERROR: *** INVALID FORMAT VERSION OF INPUT FILE ***",
                                    "          Line 2 begins with: VER4 futur"}))
        << joined(lg);
}

TEST_F(TitleLinesTest, TitleLineTestAndTitleColumns)
{
    struct Case {
        std::string line1;
        bool error6;
        std::string title1;
    };
    // title1 is cut from character 6 on, wherever the word stands: "  title lower case" loses two
    // blanks and "tit". The last line has 85 characters, of which title1 keeps 75.
    const std::vector<Case> cases = {
        {"TITLE Steam column", false, " Steam column"},
        {"  title lower case", false, "le lower case"},
        {"Title", false, ""},
        {"Heading without the word", true, "ng without the word"},
        {std::string("TITLE") + std::string(80, 'x'), false, std::string(75, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        clear_errflags();
        fio::close(unit_strip);
        input({c.line1, "VER3 x"});
        std::string copy;
        // A bad first line does not stop the reading.
        EXPECT_TRUE(read_title_lines(copy));
        EXPECT_EQ(run.errflag(6), c.error6);
        EXPECT_EQ(ctl.title1, c.title1);
    }
    const auto lg = log();
    EXPECT_TRUE(contains_block(lg, {"", "*** ERROR: Invalid First Line of Input File ***"})) << joined(lg);
}

}  // namespace
}  // namespace vk::test

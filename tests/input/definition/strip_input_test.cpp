/*
 * Checks strip_input by a round trip: the fixture helper writes lines to problem.dat, opens it as
 * unit_input and Dat.strip as unit_strip, runs the copy and reads it back. The tests then compare
 * the returned lines, in order, with the ones that should survive.
 */
#include "input/definition/strip_input.h"

#include "tests/input/definition/definition_fixture.h"

namespace vk::test {
namespace {

class StripInputTest : public DefinitionTest {
protected:
    std::vector<std::string> strip(const std::vector<std::string>& lines)
    {
        write_file("problem.dat", lines);
        EXPECT_EQ(fio::open(unit_input, "problem.dat", fio::Status::Old, fio::Action::Read), 0);
        EXPECT_EQ(fio::open(unit_strip, "Dat.strip", fio::Status::Replace, fio::Action::ReadWrite), 0);
        strip_input();
        // Rewound: the readers start at the first copied line.
        std::vector<std::string> out;
        std::string l;
        // Reading stops at the first nonzero status, so an empty copy gives an empty vector, not
        // an error.
        while (fio::read_line_stat(unit_strip, l) == 0) {
            out.push_back(l);
        }
        return out;
    }
};

TEST_F(StripInputTest, DropsCommentAndEmptyLinesAndKeepsBlankOnlyAndIndentedHashLines)
{
    // A hash drops a line only when it is the first character, and only a line of length zero
    // counts as empty: the three blanks stay.
    const std::vector<std::string> in = {
        "# leading comment", "", "TITLE test", "#", "   ", " # not a comment", "", "VER3 second", "#end"};
    EXPECT_EQ(strip(in), (std::vector<std::string>{"TITLE test", "   ", " # not a comment", "VER3 second"}));
}

TEST_F(StripInputTest, CopiesLongLinesWhole)
{
    const std::string l300(300, 'x');
    std::string l5000;
    for (int i = 0; i < 500; ++i) {
        l5000 += "0123456789";
    }
    // Lengths on and off the 10-character steps of the length measurement.
    const std::string l10(10, 'a');
    const std::string l11(11, 'b');
    EXPECT_EQ(strip({l300, l10, l11, l5000}), (std::vector<std::string>{l300, l10, l11, l5000}));
}

TEST_F(StripInputTest, InputOfCommentsOnlyGivesAnEmptyCopy)
{
    EXPECT_TRUE(strip({"# a", "", "#b"}).empty());
}

}  // namespace
}  // namespace vk::test

// The tolerant comparison of reference outputs: round-off in the last digit
// passes, any other change of a number, an integer or the text does not.
#include <gtest/gtest.h>

#include "tests/support/numdiff.h"

namespace vk::test {
namespace {

bool same(const std::string& a, const std::string& b, const NumDiffOptions& opt = {})
{
    return numdiff({a}, {b}, opt).same;
}

TEST(NumDiff, RoundOffInTheLastPrintedDigitPasses)
{
    const struct {
        const char* want;
        const char* got;
        bool same;
    } cases[] = {
        {"  1   1.013       10.81", "  1   1.014       10.80", true},
        {"Row  1 ->  3.0000E+05 7.0000E+05", "Row  1 ->  3.0001E+05 6.9999E+05", true},
        {"Row  1 ->  3.0000E+05 7.0000E+05", "Row  1 ->  3.0002E+05 7.0000E+05", false},
        {"   1047.       977.8", "   1048.       977.7", true},
        {"   1047.       977.8", "   1049.       977.8", false},
        {" 0.100D+01", " 0.101D+01", true},
        {" 0.100D+01", " 0.102D+01", false},
        {"-1.5E-03 2.0", "-1.5E-03 2.1", true},
        {"-1.5E-03 2.0", "+1.5E-03 2.0", false},
        {"0.000", "-0.000", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(same(c.want, c.got), c.same) << c.want << " | " << c.got;
    }
}

TEST(NumDiff, IntegersAndTextMustMatch)
{
    EXPECT_FALSE(same("Row  9 ->     9", "Row  9 ->     8"));
    EXPECT_FALSE(same("--- Initial Enthalpy ---  (kJ/kg)", "--- Initial Pressure ---  (kJ/kg)"));
    EXPECT_FALSE(same("Reading Input Array - PORO", "Reading Input Array - XPER"));
    EXPECT_FALSE(same("  1   2.5", "  1   2.5   3.5"));
    EXPECT_FALSE(same("value 10", "value 10.0"));
    // Names with digits are text: (m^2) against (m^3) differs, a word's digits compare exactly.
    EXPECT_FALSE(same("(m^2)", "(m^3)"));
    EXPECT_TRUE(same("QRM 2016_09_04", "QRM 2016_09_04"));
    EXPECT_FALSE(same("QRM 2016_09_04", "QRM 2016_09_05"));
    // Runs of blanks do not matter; their presence between numbers does.
    EXPECT_TRUE(same("a   1.0", "a 1.0"));
    EXPECT_FALSE(same("1.0 2.0", "1.02.0"));
}

TEST(NumDiff, IgnoredLinesLineCountAndReport)
{
    NumDiffOptions opt;
    opt.ignore = {"Execution Date and Time:"};
    const std::vector<std::string> a = {"Execution Date and Time:   01 Jan 2020 10:00:00", "x 1.0", "y 2"};
    std::vector<std::string> b = {"Execution Date and Time:   21 Dec 2026 20:14:43", "x 1.1", "y 2"};
    EXPECT_TRUE(numdiff(a, b, opt).same);
    b[2] = "y 3";
    const NumDiffResult r = numdiff(a, b, opt);
    EXPECT_FALSE(r.same);
    EXPECT_NE(r.report.find("line 3: integer differs"), std::string::npos) << r.report;
    b.push_back("z");
    EXPECT_NE(numdiff(a, b, opt).report.find("line count: want 3, got 4"), std::string::npos);
    opt.rtol = 0.2;
    EXPECT_TRUE(numdiff({"x 1.0"}, {"x 1.15"}, opt).same);
}

}  // namespace
}  // namespace vk::test

// Formatted and list-directed output against the gfortran runtime: the
// expected records were produced by fixtures/ref_format.f90 and are kept in
// fixtures/ref_format.txt.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <fstream>
#include <functional>
#include <map>

#include "platform/fio.h"

namespace vk {
namespace {

// Single-value references are kept as text and converted by the test that uses them. Composite
// cases are found by their complete header line, including the "C " or "L " prefix.
struct Reference {
    struct Single {
        std::string format, value, output;
    };
    std::vector<Single> reals, ints;
    std::map<std::string, std::string> cases;  // "C name" or "L name" -> records joined by '\n'
};

const Reference& reference()
{
    // The file is read once, on the first call, and shared by the tests. If it cannot be opened
    // the containers stay empty, which the size checks in the tests report.
    static const Reference ref = [] {
        Reference r;
        std::ifstream f(std::string(VK_TEST_DATA_DIR) + "/platform/fixtures/ref_format.txt");
        std::string line;
        while (std::getline(f, line)) {
            if (line.rfind("R|", 0) == 0 || line.rfind("I|", 0) == 0) {
                // Fields are separated by bars: "I|(I3)|42| 42" gives a = 6 and b = 9, hence the
                // format "(I3)", the value "42" and the output " 42". The output is the whole rest
                // of the line, so its blanks and any further bars are kept.
                const std::size_t a = line.find('|', 2);
                const std::size_t b = line.find('|', a + 1);
                Reference::Single s{line.substr(2, a - 2), line.substr(a + 1, b - a - 1), line.substr(b + 1)};
                (line[0] == 'R' ? r.reals : r.ints).push_back(s);
            } else if (line.rfind("C ", 0) == 0 || line.rfind("L ", 0) == 0) {
                std::string body;
                std::string rec;
                bool first = true;
                // A block runs to its "@@end" line, or to the end of the file if that is missing.
                while (std::getline(f, rec) && rec != "@@end") {
                    // A flag is used rather than a test for an empty body because the first record
                    // may itself be empty: two empty records must give one line break, not an
                    // empty string.
                    if (!first) {
                        body.push_back('\n');
                    }
                    body += rec;
                    first = false;
                }
                r.cases[line] = body;
            }
        }
        return r;
    }();
    return ref;
}

double parse(const std::string& s)
{
    double x = 0;
    // from_chars does not skip leading blanks, so the start is moved to the first other character.
    // The text must contain one. Text that is not a number leaves x at 0.
    std::size_t p = s.find_first_not_of(' ');
    std::from_chars(s.data() + p, s.data() + s.size(), x);
    return x;
}

TEST(FormatVsGfortran, RealsUnderEveryDescriptor)
{
    const auto& ref = reference();
    // Without this check a missing or truncated reference file would leave the loop with little or
    // nothing to compare, and the test would pass.
    ASSERT_GT(ref.reals.size(), 1000u);
    int bad = 0;
    for (const auto& c : ref.reals) {
        const std::string got = fio::format(c.format, {parse(c.value)});
        EXPECT_EQ(got, c.output) << c.format << " of " << c.value;
        // The counter rises on mismatches alone, and the 21st ends the loop, so one broken
        // descriptor does not flood the report.
        if (got != c.output && ++bad > 20) {
            break;
        }
    }
}

TEST(FormatVsGfortran, IntegersUnderEveryDescriptor)
{
    const auto& ref = reference();
    ASSERT_GT(ref.ints.size(), 100u);
    for (const auto& c : ref.ints) {
        const int v = std::stoi(c.value);
        EXPECT_EQ(fio::format(c.format, {v}), c.output) << c.format << " of " << c.value;
    }
}

// The same cases as in ref_format.f90.
const std::map<std::string, std::function<std::string()>>& composite()
{
    // Both input vectors are static so that the lambdas below can name them without a capture and
    // still find them alive when called after this function has returned.
    static const std::vector<double> a30 = [] {
        std::vector<double> v;
        for (int i = 1; i <= 30; ++i) {
            v.push_back(i * 1.1);
        }
        return v;
    }();
    // Under (10I3) these 23 values need three records, of 10, 10 and 3 values.
    static const std::vector<int> one_to_23 = [] {
        std::vector<int> v;
        for (int i = 1; i <= 23; ++i) {
            v.push_back(i);
        }
        return v;
    }();
    using fio::format;
    using fio::format_list;
    // Each key must equal a header line of the reference file, and each call is delayed until the
    // test runs it. The "rev" cases give more values than the format has descriptors: (I3,(I4,I5))
    // with 1 to 7 writes 1 2 3, then returns to the inner group on a new record for 4 5 and again
    // for 6 7.
    static const std::map<std::string, std::function<std::string()>> m{
        {"C a", [] { return format("(A)", {"abc"}); }},
        {"C a5", [] { return format("(A5)", {"abc"}); }},
        {"C a2", [] { return format("(A2)", {"abc"}); }},
        {"C x", [] { return format("(5X,A,5X)", {"abc"}); }},
        {"C t", [] { return format("(A,T2,A)", {"abcdef", "X"}); }},
        {"C tl", [] { return format("(A,TL3,A)", {"abcdef", "X"}); }},
        {"C tr", [] { return format("(A,TR2,A)", {"ab", "cd"}); }},
        {"C tcol", [] { return format("(T10,A,T3,A)", {"x", "y"}); }},
        {"C lit", [] { return format("(' Step',I5)", {12}); }},
        {"C quote", [] { return format("('It''s ',A)", {"x"}); }},
        {"C dquote", [] { return format("(\"say \"\"hi\"\" \",I2)", {1}); }},
        {"C rev1", [] { return format("(I3,(I4,I5))", {1, 2, 3, 4, 5, 6, 7}); }},
        {"C rev2", [] { return format("(2I4)", {1, 2, 3, 4, 5}); }},
        {"C rev3", [] { return format("(1P,E10.2,(G12.4))", {1.0, 2.0, 3.0e-3, 4.0e5}); }},
        {"C rev4", [] { return format("(1X,A,2(I3,F5.1))", {"v", 1, 1.5, 2, 2.5, 3, 3.5}); }},
        {"C slash1", [] { return format("(/)"); }},
        {"C slash2", [] { return format("(/,A)", {"after"}); }},
        {"C slash3", [] { return format("(A,/,A)", {"a", "b"}); }},
        {"C slash4", [] { return format("(A,2/,A)", {"a", "b"}); }},
        {"C slash5", [] { return format("(A/)", {"a"}); }},
        {"C colon", [] { return format("(2(I3,:,','))", {1, 2, 3}); }},
        {"C stop", [] { return format("(I3,' x',I3,' y')", {1}); }},
        {"C nolist", [] { return format("(' text only')"); }},
        {"C l", [] { return format("(L3,L1,L2)", {true, false, true}); }},
        {"C 3f", [] { return format("(3F6.1)", {1.25, -2.5, 1000.0}); }},
        {"C pf", [] { return format("(1P,G12.4,F8.3)", {1.5, 1.5}); }},
        {"C p3g", [] { return format("(1P,3G12.4)", {0.001, 1.0, 1.0e5}); }},
        {"C peg", [] { return format("(1P,E12.4,G12.4,0P,G12.4,E12.4)", {1.5, 1.5e7, 1.5e7, 1.5}); }},
        {"C sign", [] { return format("(SP,I4,F6.2,SS,I4)", {5, 1.5, 5}); }},
        {"C iover", [] { return format("(I3,I2)", {1000, -10}); }},
        {"C nest", [] { return format("(2(1X,2(I2,A1)))", {1, "a", 2, "b", 3, "c", 4, "d"}); }},
        {"C many", [] { return format("(10I3)", {one_to_23}); }},
        {"C gmixed", [] { return format("(G6.2,G5.1,G4.1)", {42, true, "xyz"}); }},
        {"C bz", [] { return format("(BZ,I5,BN,I5)", {1, 2}); }},
        {"L ints", [] { return format_list({5, -7, 123456789, 0, -2147483647 - 1, 2147483647}); }},
        {"L reals", [] { return format_list({1.0, -1.0, 0.0, -0.0}); }},
        {"L range", [] { return format_list({1.0e-300, 1.0e300, 1.0e-5, 1.0e5}); }},
        {"L edges", [] { return format_list({0.1, 1.0e16, 1.0e17, 0.09999, 123.456, 0.0999999999999999999}); }},
        {"L third", [] { return format_list({1.0 / 3.0, 2.0 / 3.0, 2.5, -7.0e-3}); }},
        {"L limits", [] { return format_list({1.7976931348623157e308, 2.2250738585072014e-308}); }},
        {"L logic", [] { return format_list({true, false}); }},
        {"L mixed", [] { return format_list({"abc", "def", 1, "x", 2.5, "y", true, "z"}); }},
        {"L text", [] { return format_list({"Simulation Completed"}); }},
        {"L empty", [] { return format_list({}); }},
        {"L long", [] { return format_list({a30}); }},
        {"L real4",
         [] {
             using fio::Out;
             // real4 hands over a single precision value, which list-directed output writes with
             // fewer digits than a double.
             return format_list({Out::real4(1.0f / 3.0f), Out::real4(1.0e-30f), Out::real4(1.0e10f),
                                 Out::real4(0.0f), Out::real4(-2.5f)});
         }},
    };
    return m;
}

TEST(FormatVsGfortran, CompositeRecordsAndListOutput)
{
    const auto& ref = reference();
    const auto& cases = composite();
    // Equal counts together with the lookup of every name below mean that a case added on one side
    // alone fails the test.
    ASSERT_EQ(ref.cases.size(), cases.size());
    for (const auto& [name, run] : cases) {
        const auto it = ref.cases.find(name);
        // The iterator is dereferenced on the next line, so a missing name has to stop the test
        // here.
        ASSERT_NE(it, ref.cases.end()) << name;
        EXPECT_EQ(run(), it->second) << name;
    }
}

TEST(Format, NonFiniteValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The full word is written where the field has room for it, the short form "Inf" in narrower
    // fields such as G6.2, and asterisks when even three characters do not fit, as in F2.1.
    EXPECT_EQ(fio::format("(F10.2)", {inf}), "  Infinity");
    EXPECT_EQ(fio::format("(E10.2)", {-inf}), " -Infinity");
    EXPECT_EQ(fio::format("(G6.2)", {-inf}), "  -Inf");
    EXPECT_EQ(fio::format("(F5.1)", {std::nan("")}), "  NaN");
    EXPECT_EQ(fio::format("(F2.1)", {inf}), "**");
}

TEST(Format, CheckFormatRefusesBadTexts)
{
    EXPECT_EQ(fio::check_format("(10F8.2)"), "");
    // Blanks between descriptors and any text after the closing parenthesis are accepted.
    EXPECT_EQ(fio::check_format(" (1P, 3(G12.4, 2X), /, 'a''b', T5, TL2, TR3, I5.3, :, ES10.3E3) trailing"), "");
    // The refused texts cover missing parentheses, missing widths, an unknown letter, oversized
    // counts, widths and exponents, deep nesting, stray commas, an open quote, and zero or
    // negative numbers where a positive one is needed.
    const char* bad[] = {"10F8.2",  "(10F8.2", "(F8)",     "(Q5)",        "(2000000F8.2)",
                         "(F9999.2)", "(E10.2E99)", "((((((((((((((((((I1))))))))))))))))))",
                         "(I5,)",   "(,I5)",   "('open)",  "(0I5)",       "(-2X)", "(E0.1)", "(T0)"};
    for (const char* f : bad) {
        EXPECT_NE(fio::check_format(f), "") << f;
    }
    EXPECT_NE(fio::check_format("(2000000F8.2)").find("exceeds"), std::string::npos);
    EXPECT_NE(fio::check_format("(Q5)").find("unknown edit descriptor 'Q'"), std::string::npos);
}

// Fw.0 of a value below one half: the zero is the value, written where it
// fits, asterisks where it does not (never a field without a digit).
TEST(Format, FixedWithoutDecimalsWritesTheZeroOrAsterisks)
{
    // Rounded to no decimals, 0.3 becomes "0.", two characters, so F1.0 gives an asterisk and F2.0
    // fits. The sign of -0.4 is kept, so "-0." needs three. Width 0 takes as many characters as
    // the value requires.
    const struct {
        const char* fmt;
        double v;
        const char* out;
    } cases[] = {
        {"(F1.0)", 0.3, "*"},   {"(F2.0)", 0.3, "0."}, {"(F2.0)", -0.4, "**"}, {"(F3.0)", -0.4, "-0."},
        {"(F0.0)", 0.3, "0."},  {"(F4.0)", 0.0, "  0."}, {"(F2.0)", 2.6, "3."}, {"(F3.1)", 0.04, "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fio::format(c.fmt, {c.v}), c.out) << c.fmt << " of " << c.v;
    }
}

// E, D and G with no digit after the point write no digit of the value
// ("0.E+01" reads back as 0): a format that asks for them is refused.
TEST(Format, ExponentFormsWithoutDigitsAreRefusedForOutput)
{
    for (const char* fmt : {"(E10.0)", "(2X,D12.0)", "(1P,G10.0)"}) {
        // The refusal ends the process with code 2, so the call runs in a child process. The empty
        // pattern accepts any message.
        EXPECT_EXIT(fio::format(fmt, {12.5}), ::testing::ExitedWithCode(2), "") << fmt;
    }
    EXPECT_EQ(fio::check_format("(E10.0)"), "");  // reading under it stays possible
    // ES puts one nonzero digit before the point, so a value digit remains even with no decimals,
    // and the format is allowed.
    EXPECT_EQ(fio::format("(ES10.0)", {12.5}), "    1.E+01");
}

TEST(Format, NestedRepeatCountsAreBoundedAsAWhole)
{
    // Nested counts multiply: the inner group alone expands to 10^6 items and the outer count
    // makes that 10^12, although neither number exceeds the limit by itself.
    EXPECT_NE(fio::check_format("(1000000(1000000(X)),F8.2)").find("repeat counts expand the format beyond 1000000"),
              std::string::npos);
    EXPECT_NE(fio::check_format("(2(1000000F8.2))"), "");
    // 1000 * 1000 is exactly 1000000, which is still accepted; the 2 * 1000000 above is over it.
    EXPECT_EQ(fio::check_format("(1000(1000F8.2))"), "");
    EXPECT_EQ(fio::check_format("(1000000F8.2)"), "");
}

TEST(Format, PrintableShowsControlAndNonAsciiBytesEscaped)
{
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
    // the letter c is one. The last character is two bytes in UTF-8, each escaped separately.
    EXPECT_EQ(fio::printable("a\tb\x01" "c\xc3\xa9"), "a\\tb\\x01c\\xC3\\xA9");
    EXPECT_EQ(fio::printable("plain 1.5e3"), "plain 1.5e3");
}

TEST(Format, ArraysFeedTheListElementByElement)
{
    const std::vector<double> v{1.0, 2.0, 3.0};
    const std::vector<int> n{4, 5};
    EXPECT_EQ(fio::format("(3F4.1,2I2)", {v, n}), " 1.0 2.0 3.0 4 5");
    // The third element finds the format used up, so it starts again on a new record.
    EXPECT_EQ(fio::format("(2F4.1)", {v}), " 1.0 2.0\n 3.0");
    // An empty vector adds no item to the list, so 7 is the second item and goes to I3.
    EXPECT_EQ(fio::format("(A,I3)", {"x", std::vector<int>{}, 7}), "x  7");
}

}  // namespace
}  // namespace vk

// A tolerant comparison of two text outputs for the reference outputs of the
// example problems: the lines must match in number and in their text, while
// the numbers in them may differ by round-off in their last printed digit.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vk::test {

struct NumDiffOptions {
    double last_digits = 1.0;         // allowed difference in units of the last printed digit
    double rtol = 0.0;                // and relative to the larger magnitude
    std::vector<std::string> ignore;  // lines holding one of these texts (in both files) are not compared
    int max_report = 10;              // differences described in the report
};

struct NumDiffResult {
    bool same = true;
    std::string report;  // one line per difference found, up to max_report
};

namespace numdiff_detail {

struct Token {
    bool number = false;
    bool integer = false;  // written without a point or an exponent: compared exactly
    std::string text;      // the text of a text token, without blanks
    double value = 0.0;
    double unit = 0.0;     // the value of one unit in the last digit written
};

inline bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Length of the number starting at s[i], 0 when none starts there.
inline std::size_t number_length(std::string_view s, std::size_t i, bool& integer, int& decimals, int& exponent)
{
    std::size_t j = i;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
        ++j;
    }
    std::size_t mant = 0;
    while (j < s.size() && digit(s[j])) {
        ++j;
        ++mant;
    }
    integer = true;
    decimals = 0;
    if (j < s.size() && s[j] == '.') {
        integer = false;
        ++j;
        while (j < s.size() && digit(s[j])) {
            ++j;
            ++mant;
            ++decimals;
        }
    }
    if (mant == 0) {
        return 0;
    }
    exponent = 0;
    if (j < s.size() && (s[j] == 'E' || s[j] == 'e' || s[j] == 'D' || s[j] == 'd')) {
        std::size_t k = j + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
            ++k;
        }
        if (k < s.size() && digit(s[k])) {
            const std::size_t e0 = j + 1;
            while (k < s.size() && digit(s[k])) {
                ++k;
            }
            exponent = std::atoi(std::string(s.substr(e0, k - e0)).c_str());
            integer = false;
            j = k;
        }
    }
    return j - i;
}

inline std::vector<Token> tokens(std::string_view s)
{
    std::vector<Token> out;
    Token text;
    auto flush_text = [&] {
        if (!text.text.empty()) {
            out.push_back(text);
        }
        text = Token{};
    };
    std::size_t i = 0;
    while (i < s.size()) {
        bool integer = true;
        int decimals = 0, exponent = 0;
        // A sign belongs to a number only when a digit or a point and a digit follow.
        const bool may_start = digit(s[i]) || s[i] == '.' || s[i] == '+' || s[i] == '-';
        const bool after_word = i > 0 && (std::isalpha(static_cast<unsigned char>(s[i - 1])) != 0 || s[i - 1] == '_');
        const std::size_t n = may_start && !after_word ? number_length(s, i, integer, decimals, exponent) : 0;
        if (n == 0) {
            if (std::isspace(static_cast<unsigned char>(s[i])) == 0) {
                text.text += s[i];
            }
            ++i;
            continue;
        }
        flush_text();
        Token t;
        t.number = true;
        t.integer = integer;
        const std::string lit(s.substr(i, n));
        std::string c = lit;
        std::replace(c.begin(), c.end(), 'D', 'E');
        std::replace(c.begin(), c.end(), 'd', 'e');
        t.value = std::strtod(c.c_str(), nullptr);
        t.unit = std::pow(10.0, exponent - decimals);
        out.push_back(t);
        i += n;
    }
    flush_text();
    return out;
}

inline bool ignored(const std::string& line, const std::vector<std::string>& ignore)
{
    for (const std::string& s : ignore) {
        if (line.find(s) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Empty when the two lines agree, else the reason.
inline std::string compare_line(const std::string& want, const std::string& got, const NumDiffOptions& opt)
{
    const std::vector<Token> a = tokens(want);
    const std::vector<Token> b = tokens(got);
    if (a.size() != b.size()) {
        return "different layout";
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].number != b[k].number) {
            return "different layout";
        }
        if (!a[k].number) {
            if (a[k].text != b[k].text) {
                return "text differs";
            }
            continue;
        }
        if (a[k].integer != b[k].integer) {
            return "number written differently";
        }
        if (a[k].integer) {
            if (a[k].value != b[k].value) {
                return "integer differs";
            }
            continue;
        }
        const double diff = std::abs(a[k].value - b[k].value);
        const double tol = std::max(opt.last_digits * std::max(a[k].unit, b[k].unit) * (1.0 + 1e-9),
                                    opt.rtol * std::max(std::abs(a[k].value), std::abs(b[k].value)));
        if (diff > tol) {
            return "number differs beyond round-off";
        }
    }
    return {};
}

}  // namespace numdiff_detail

inline NumDiffResult numdiff(const std::vector<std::string>& want, const std::vector<std::string>& got,
                             const NumDiffOptions& opt = {})
{
    NumDiffResult r;
    int reported = 0;
    auto note = [&](const std::string& s) {
        r.same = false;
        if (reported++ < opt.max_report) {
            r.report += s + "\n";
        }
    };
    if (want.size() != got.size()) {
        note("line count: want " + std::to_string(want.size()) + ", got " + std::to_string(got.size()));
    }
    const std::size_t n = std::min(want.size(), got.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (numdiff_detail::ignored(want[i], opt.ignore) && numdiff_detail::ignored(got[i], opt.ignore)) {
            continue;
        }
        const std::string why = numdiff_detail::compare_line(want[i], got[i], opt);
        if (!why.empty()) {
            note("line " + std::to_string(i + 1) + ": " + why + "\n  want: " + want[i] + "\n  got:  " + got[i]);
        }
    }
    return r;
}

}  // namespace vk::test

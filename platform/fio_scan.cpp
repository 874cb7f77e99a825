// Input conversion of numbers and logicals.
#include "platform/fio_scan.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vk::fio::detail {
namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

// Accepts an optional sign and then digits only, with no blanks; v is written only on success.
bool scan_int(std::string_view s, int& v)
{
    std::size_t p = 0;
    bool neg = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        neg = s[p] == '-';
        ++p;
    }
    if (p >= s.size()) {
        return false;
    }
    long long x = 0;
    for (; p < s.size(); ++p) {
        if (!is_digit(s[p])) {
            return false;
        }
        x = x * 10 + (s[p] - '0');
        // Stopping here keeps x from overflowing on long digit strings. The bound is one above the
        // largest int so that -2147483648 can pass; without the minus sign that value is refused
        // after the loop.
        if (x > 2147483648LL) {
            return false;
        }
    }
    if (neg) {
        x = -x;
    }
    if (x > 2147483647LL) {
        return false;
    }
    v = static_cast<int>(x);
    return true;
}

// Checks the syntax by hand, then rebuilds the number in a form from_chars takes. At least one
// digit is needed before or after the point, and v is written only on success.
bool scan_real(std::string_view s, double& v, bool implied, int d, int k)
{
    std::size_t p = 0;
    const std::size_t n = s.size();
    bool neg = false;
    if (p < n && (s[p] == '+' || s[p] == '-')) {
        neg = s[p] == '-';
        ++p;
    }
    const std::size_t int_begin = p;
    while (p < n && is_digit(s[p])) {
        ++p;
    }
    const std::size_t int_end = p;
    bool point = false;
    std::size_t frac_begin = p;
    std::size_t frac_end = p;
    if (p < n && s[p] == '.') {
        point = true;
        ++p;
        frac_begin = p;
        while (p < n && is_digit(s[p])) {
            ++p;
        }
        frac_end = p;
    }
    const std::size_t ndig = (int_end - int_begin) + (frac_end - frac_begin);
    if (ndig == 0) {
        return false;
    }
    long exp = 0;
    bool has_exp = false;
    if (p < n) {
        // The exponent letter may be left out when a sign is there: "1.5+3" reads as 1500, the
        // same as "1.5D3".
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p])));
        if (c == 'E' || c == 'D' || c == 'Q') {
            ++p;
        } else if (c != '+' && c != '-') {
            return false;
        }
        bool eneg = false;
        if (p < n && (s[p] == '+' || s[p] == '-')) {
            eneg = s[p] == '-';
            ++p;
        }
        if (p >= n) {
            return false;
        }
        for (; p < n; ++p) {
            if (!is_digit(s[p])) {
                return false;
            }
            // Further digits are dropped once exp reaches 100000, which keeps it from overflowing.
            if (exp < 100000) {
                exp = exp * 10 + (s[p] - '0');
            }
        }
        if (eneg) {
            exp = -exp;
        }
        has_exp = true;
    }
    // A written point overrides d, and a written exponent, even E0, overrides k. With d = 2 and k
    // = 0 "1234" becomes 12.34; with k = 1 "12.5" becomes 1.25, while "12.5E0" stays 12.5.
    if (implied) {
        if (!point) {
            exp -= d;
        }
        if (!has_exp) {
            exp -= k;
        }
    }
    // The normalised text for from_chars: [-]digits[.digits][e exp].
    std::string big;
    // Usual numbers fit here without an allocation. The 24 spare characters cover the sign, an
    // added zero, the point, the e, 16 for the exponent and the final null.
    char small[96];
    char* b = small;
    if (ndig + 24 > sizeof(small)) {
        big.resize(ndig + 24);
        b = big.data();
    }
    std::size_t m = 0;
    // A plus sign is left out because from_chars does not accept one.
    if (neg) {
        b[m++] = '-';
    }
    if (int_end == int_begin) {
        b[m++] = '0';
    }
    for (std::size_t i = int_begin; i < int_end; ++i) {
        b[m++] = s[i];
    }
    if (frac_end > frac_begin) {
        b[m++] = '.';
        for (std::size_t i = frac_begin; i < frac_end; ++i) {
            b[m++] = s[i];
        }
    }
    if (exp != 0) {
        b[m++] = 'e';
        const auto r = std::to_chars(b + m, b + m + 16, exp);
        m = static_cast<std::size_t>(r.ptr - b);
    }
    double x = 0.0;
    const auto r = std::from_chars(b, b + m, x);
    // from_chars leaves x unset here and does not tell too large from too small; strtod does, by
    // giving infinity or a tiny value.
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow gives zero (or a denormal); overflow is refused.
        b[m] = '\0';
        x = std::strtod(b, nullptr);
        if (!std::isfinite(x)) {
            return false;
        }
    } else if (r.ec != std::errc() || r.ptr != b + m) {
        return false;
    }
    v = x;
    return true;
}

// Only the first letter after an optional point counts, so T, .true. and tab all read as true.
bool scan_logical(std::string_view s, bool& v)
{
    std::size_t p = 0;
    if (p < s.size() && s[p] == '.') {
        ++p;
    }
    if (p >= s.size()) {
        return false;
    }
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p])));
    if (c == 'T') {
        v = true;
        return true;
    }
    if (c == 'F') {
        v = false;
        return true;
    }
    return false;
}

// Leading blanks are dropped in both modes. Later ones vanish or become zeros: " 1 2 " gives "12",
// or "1020" with blank_zero. The result is not null-terminated, and out needs room for s.size()
// characters.
std::size_t apply_blanks(std::string_view s, bool blank_zero, char* out)
{
    std::size_t n = 0;
    bool started = false;
    for (const char c : s) {
        if (c == ' ' || c == '\t') {
            if (blank_zero && started) {
                out[n++] = '0';
            }
            continue;
        }
        started = true;
        out[n++] = c;
    }
    return n;
}

}  // namespace vk::fio::detail

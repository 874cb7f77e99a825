// Output editing of numbers. Digits come from std::to_chars, which rounds the
// exact binary value correctly, as the gfortran runtime does.
#include "platform/fio_edit.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstring>

namespace vk::fio::detail {
namespace {

constexpr int kBuf = 2800;  // 309 integer digits + the largest number of decimals + margin

void stars(std::string& out, int w)
{
    out.append(static_cast<std::size_t>(w > 0 ? w : 1), '*');
}

// Right-aligns `len` characters of `s` in a field of `w` (minimal when w is 0).
void place(std::string& out, const char* s, int len, int w)
{
    if (w > 0 && len > w) {
        stars(out, w);
        return;
    }
    if (w > len) {
        out.append(static_cast<std::size_t>(w - len), ' ');
    }
    out.append(s, static_cast<std::size_t>(len));
}

void edit_nonfinite(std::string& out, double x, int w, bool plus)
{
    char b[12];
    int n = 0;
    if (std::isnan(x)) {
        std::memcpy(b, "NaN", 3);
        n = 3;
    } else {
        const bool sign = std::signbit(x) || plus;
        if (sign) {
            b[n++] = std::signbit(x) ? '-' : '+';
        }
        const int need_long = n + 8;
        if (w == 0 || w >= need_long) {
            std::memcpy(b + n, "Infinity", 8);
            n += 8;
        } else {
            std::memcpy(b + n, "Inf", 3);
            n += 3;
        }
    }
    place(out, b, n, w);
}

// nd significant digits of ax > 0 into dig, and the decimal exponent E with
// ax ~ d1.d2d3... * 10^E.
void sig_digits(double ax, int nd, char* dig, int& exp10)
{
    char b[kBuf];
    const auto r = std::to_chars(b, b + kBuf, ax, std::chars_format::scientific, nd - 1);
    const char* p = b;
    int k = 0;
    dig[k++] = *p++;
    if (p < r.ptr && *p == '.') {
        ++p;
    }
    while (p < r.ptr && *p != 'e') {
        dig[k++] = *p++;
    }
    ++p;  // 'e'
    const bool neg = *p == '-';
    ++p;
    int e = 0;
    while (p < r.ptr) {
        e = e * 10 + (*p++ - '0');
    }
    exp10 = neg ? -e : e;
}

// Appends the exponent part; false when it does not fit in e digits.
bool put_exponent(char* b, int& n, int ex, int e, char letter)
{
    const int ae = ex < 0 ? -ex : ex;
    const char sign = ex < 0 ? '-' : '+';
    int digits = 0;
    if (e < 0) {
        if (ae <= 99) {
            b[n++] = letter;
            digits = 2;
        } else if (ae <= 999) {
            digits = 3;
        } else {
            return false;
        }
    } else {
        long long lim = 1;
        for (int i = 0; i < e && lim <= 1000000000LL; ++i) {
            lim *= 10;
        }
        if (ae >= lim) {
            return false;
        }
        b[n++] = letter;
        digits = e;
    }
    b[n++] = sign;
    int v = ae;
    for (int i = digits - 1; i >= 0; --i) {
        b[n + i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    n += digits;
    return true;
}

// Places [sign] [0] rest right-aligned in w columns; the zero before the
// point is written only when there is room for it (never when w is 0, as
// the gfortran runtime does), unless `rest` holds no digit: then the zero
// is the value and a field without room for it is asterisks.
void place_signed(std::string& out, char sign, bool zero, const char* rest, int len, int w)
{
    char b[kBuf + 16];
    int n = 0;
    if (sign != 0) {
        b[n++] = sign;
    }
    const int need = n + len + (zero ? 1 : 0);
    const bool digitless = zero && std::none_of(rest, rest + len, [](char c) { return c >= '0' && c <= '9'; });
    if (digitless && w > 0 && need > w) {
        stars(out, w);
        return;
    }
    if (zero && (digitless || (w > 0 && need <= w))) {
        b[n++] = '0';
    }
    std::memcpy(b + n, rest, static_cast<std::size_t>(len));
    n += len;
    place(out, b, n, w);
}

char sign_char(double x, bool plus)
{
    return std::signbit(x) ? '-' : (plus ? '+' : '\0');
}

}  // namespace

void edit_int(std::string& out, long long v, int w, int m, bool plus)
{
    char b[kBuf + 32];
    const bool neg = v < 0;
    unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    char dig[24];
    int nd = 0;
    while (u != 0) {
        dig[nd++] = static_cast<char>('0' + u % 10);
        u /= 10;
    }
    if (nd == 0 && m != 0) {
        dig[nd++] = '0';
    }
    int n = 0;
    if (neg) {
        b[n++] = '-';
    } else if (plus) {
        b[n++] = '+';
    }
    for (int i = nd; i < m; ++i) {
        b[n++] = '0';
    }
    while (nd > 0) {
        b[n++] = dig[--nd];
    }
    if (v == 0 && m == 0) {
        n = 0;  // Iw.0 of zero is a blank field
    }
    place(out, b, n, w);
}

void edit_fixed(std::string& out, double x, int w, int d, int k, bool plus)
{
    if (!std::isfinite(x)) {
        edit_nonfinite(out, x, w, plus);
        return;
    }
    double ax = std::fabs(x);
    if (d + k < 0) {
        ax *= std::pow(10.0, k);
        k = 0;
    }
    char b[kBuf];
    const auto r = std::to_chars(b, b + kBuf, ax, std::chars_format::fixed, d + k);
    if (r.ec != std::errc()) {
        stars(out, w);
        return;
    }
    // b = III[.FFF] with d + k decimals; shift the point by k.
    int len = static_cast<int>(r.ptr - b);
    char dig[kBuf + 200];
    int nd = 0;
    int point = len;
    for (int i = 0; i < len; ++i) {
        if (b[i] == '.') {
            point = nd;
        } else {
            dig[nd++] = b[i];
        }
    }
    point += k;
    int lead = 0;
    if (point <= 0) {
        // More leading zeros are needed before the digits.
        lead = 1 - point;
    }
    char rest[kBuf + 400];
    int n = 0;
    // Integer part without leading zeros.
    int first = 0;
    const int ipart_len = point;
    while (first < ipart_len - 0 && first < nd && dig[first] == '0') {
        ++first;
    }
    const bool int_zero = (ipart_len <= 0) || first >= ipart_len;
    if (!int_zero) {
        for (int i = first; i < ipart_len; ++i) {
            rest[n++] = dig[i];
        }
    }
    rest[n++] = '.';
    for (int i = 1; i < lead; ++i) {
        rest[n++] = '0';
    }
    for (int i = ipart_len > 0 ? ipart_len : 0; i < nd; ++i) {
        rest[n++] = dig[i];
    }
    place_signed(out, sign_char(x, plus), int_zero, rest, n, w);
}

void edit_exp(std::string& out, double x, int w, int d, int e, int k, char letter, bool plus)
{
    if (!std::isfinite(x)) {
        edit_nonfinite(out, x, w, plus);
        return;
    }
    int nd = 0;
    if (k <= 0) {
        if (k <= -d && !(k == 0 && d == 0)) {
            stars(out, w);
            return;
        }
        nd = d + k;
    } else {
        if (k >= d + 2) {
            stars(out, w);
            return;
        }
        nd = d + 1;
    }
    const double ax = std::fabs(x);
    char dig[kBuf];
    int ex = 0;
    const int ndig = nd > 0 ? nd : 1;
    if (ax == 0.0) {
        std::memset(dig, '0', static_cast<std::size_t>(ndig));
        ex = k - 1;
    } else {
        sig_digits(ax, ndig, dig, ex);
    }
    const int eout = ex + 1 - k;
    char rest[kBuf + 32];
    int n = 0;
    if (k <= 0) {
        rest[n++] = '.';
        for (int i = 0; i < -k; ++i) {
            rest[n++] = '0';
        }
        for (int i = 0; i < nd; ++i) {
            rest[n++] = dig[i];
        }
    } else {
        for (int i = 0; i < k; ++i) {
            rest[n++] = dig[i];
        }
        rest[n++] = '.';
        for (int i = k; i < nd; ++i) {
            rest[n++] = dig[i];
        }
    }
    if (!put_exponent(rest, n, eout, e, letter)) {
        stars(out, w);
        return;
    }
    place_signed(out, sign_char(x, plus), k <= 0, rest, n, w);
}

void edit_sci(std::string& out, double x, int w, int d, int e, bool plus)
{
    if (!std::isfinite(x)) {
        edit_nonfinite(out, x, w, plus);
        return;
    }
    const int nd = d + 1;
    const double ax = std::fabs(x);
    char dig[kBuf];
    int ex = 0;
    if (ax == 0.0) {
        std::memset(dig, '0', static_cast<std::size_t>(nd));
    } else {
        sig_digits(ax, nd, dig, ex);
    }
    char rest[kBuf + 32];
    int n = 0;
    rest[n++] = dig[0];
    rest[n++] = '.';
    for (int i = 1; i < nd; ++i) {
        rest[n++] = dig[i];
    }
    if (!put_exponent(rest, n, ex, e, 'E')) {
        stars(out, w);
        return;
    }
    place_signed(out, sign_char(x, plus), false, rest, n, w);
}

void edit_gen(std::string& out, double x, int w, int d, int e, int k, bool plus)
{
    if (!std::isfinite(x)) {
        edit_nonfinite(out, x, w, plus);
        return;
    }
    const int nblank = e < 0 ? 4 : e + 2;
    const double ax = std::fabs(x);
    if (d == 0) {
        edit_exp(out, x, w, d, e, k, 'E', plus);
        return;
    }
    char dig[kBuf];
    int s = 1;  // the rounded value lies in [10^(s-1), 10^s); zero counts as s = 1
    if (ax == 0.0) {
        std::memset(dig, '0', static_cast<std::size_t>(d));
    } else {
        int ex = 0;
        sig_digits(ax, d, dig, ex);
        s = ex + 1;
    }
    if (s < 0 || s > d) {
        edit_exp(out, x, w, d, e, k, 'E', plus);
        return;
    }
    // F(w-n).(d-s) followed by n blanks; the digits are those rounded above.
    char rest[kBuf + 8];
    int n = 0;
    for (int i = 0; i < s; ++i) {
        rest[n++] = dig[i];
    }
    rest[n++] = '.';
    for (int i = s; i < d; ++i) {
        rest[n++] = dig[i];
    }
    const int wf = w - nblank;
    if (wf <= 0) {
        stars(out, w);
        return;
    }
    const std::size_t before = out.size();
    place_signed(out, sign_char(x, plus), s == 0, rest, n, wf);
    if (out[before] == '*') {
        out.resize(before);
        stars(out, w);
        return;
    }
    out.append(static_cast<std::size_t>(nblank), ' ');
}

void edit_logical(std::string& out, bool v, int w)
{
    if (w > 1) {
        out.append(static_cast<std::size_t>(w - 1), ' ');
    }
    out.push_back(v ? 'T' : 'F');
}

void list_int(std::string& out, long long v)
{
    const bool wide = v > 2147483647LL || v < -2147483647LL - 1;
    edit_int(out, v, wide ? 20 : 11, -1, false);
}

void list_real(std::string& out, double x, bool real4)
{
    // gfortran: 17 (REAL*8) or 9 (REAL*4) significant digits, in fixed form
    // from 0.1 up to 10^d followed by blanks, else in exponent form.
    const int d = real4 ? 9 : 17;
    const int w = real4 ? 16 : 25;
    const int e = real4 ? 2 : 3;
    if (!std::isfinite(x)) {
        edit_nonfinite(out, x, w, false);
        return;
    }
    const double ax = std::fabs(x);
    int s = 1;
    if (ax != 0.0) {
        char dig[32];
        int ex = 0;
        sig_digits(ax, d, dig, ex);
        s = ex + 1;
    }
    if (s < 0 || s > d) {
        edit_sci(out, x, w, d - 1, e, false);
    } else {
        edit_gen(out, x, w, d, e, 1, false);
    }
}

}  // namespace vk::fio::detail

// Conversion of input texts to values: the integer, real and logical forms
// of list-directed values and of formatted fields.
#pragma once

#include <string_view>

namespace vk::fio::detail {

// [sign] digits, within the range of a 4-byte integer.
bool scan_int(std::string_view s, int& v);
// [sign] mantissa [exponent]: the mantissa digits with an optional point, the
// exponent a letter E, D or Q (any case) with an optional sign, or a sign
// alone, followed by digits. When `implied` is true (formatted fields), a
// mantissa without a point has d implied decimals and a field without an
// exponent is divided by 10^k. Infinite results are refused.
bool scan_real(std::string_view s, double& v, bool implied = false, int d = 0, int k = 0);
// T or F with an optional leading point; any characters may follow.
bool scan_logical(std::string_view s, bool& v);

// The characters of a formatted numeric field after the blank rule: BN drops
// every blank, BZ reads blanks after the first non-blank as zeros. Returns
// the number of characters written to `out` (at most s.size()).
std::size_t apply_blanks(std::string_view s, bool blank_zero, char* out);

}  // namespace vk::fio::detail

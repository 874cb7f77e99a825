/*
 * Converts cell numbers, units and letter case, and cuts the edition text out of the version tag.
 * The functions work on their arguments alone, except get_version, which stores its result in run.
 */
#include "model/helpers.h"

#include "model/run.h"

namespace vk {

namespace {

constexpr std::size_t vertag_length = 24;

// The version tag, 80 characters.
std::string version_tag()
{
    std::string tag = "$Name: QRM 2016_09_04 $";
    tag.resize(80, ' ');
    return tag;
}

}  // namespace

void n_to_ijk(int n, int& i, int& j, int& k, int nx, int nz)
{
    // With nx = 3 and nz = 4, cell 17 gives m = 12, j = 2, r = 4, k = 2 and i = 2.
    const int m = nx * nz;
    j = (n - 1) / m + 1;
    const int r = (n - 1) - (j - 1) * m;
    k = r / nx + 1;
    i = r - (k - 1) * nx + 1;
}

void areal_to_ijk(int n, int& i, int& j, int& k, int nx, int ny)
{
    const int c = nx * ny;
    // A remainder of 0 means the last cell of a layer, not the first of the next: with nx = 3 and
    // ny = 2, n = 6 gives (3, 2, 1).
    const int d = n % c;
    k = (n - d) / c + (d > 0 ? 1 : 0);
    const int e = d > 0 ? d : c;
    j = (e - e % nx) / nx + (e % nx > 0 ? 1 : 0);
    i = e % nx == 0 ? nx : e % nx;
}

double years_to_seconds(double x) { return x * 365.25 * 24.0 * 60.0 * 60.0; }
// 31557600 is 365.25 days of 86400 seconds, the same year as in years_to_seconds.
double seconds_to_years(double x) { return x / 31557600.0; }
double per_s_to_per_yr(double x) { return x * 365.25 * 24.0 * 60.0 * 60.0; }
double cm_to_km(double x) { return x * 1e-5; }
// 1013000, not the 1013250 of the standard atmosphere, as the K7 files expect.
double dyne_to_atm(double x) { return x / 1013000.0; }

std::string upcase(std::string_view text)
{
    std::string out(text);
    for (char& ch : out) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return out;
}

std::string version_text(std::string_view tag)
{
    // From the blank after "$Name:" up to, not including, the character
    // before the closing "$".
    std::string text;
    const std::size_t a = tag.find("$Name");
    if (a != std::string_view::npos) {
        const std::size_t b = tag.find('$', a + 1);
        const std::size_t from = a + 6;
        // Keeps the unsigned length below from wrapping; a tag such as "$Name:$" gives blanks.
        if (b != std::string_view::npos && b >= from + 1) {
            text = std::string(tag.substr(from, b - 1 - from));
        }
    }
    text.resize(vertag_length, ' ');
    return text;
}

void get_version() { run.vertag = version_text(version_tag()); }

}  // namespace vk

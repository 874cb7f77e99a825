/*
 * Holds the cell numbering, unit, text and date helpers to hand-worked results. The two cell
 * splits are tried on tabulated cells and then inverted over a whole grid, so a swapped axis order
 * fails in both places. The version case goes through shared state: get_version() fills
 * run.vertag, so it has to run before that field is read.
 */
#include "model/helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "model/run.h"

namespace vk {
namespace {

struct Ijk {
    int n, nx, n2;  // n2 is nz for n_to_ijk, ny for areal_to_ijk
    int i, j, k;
};

TEST(Helpers, CellNumbersSplitIntoIjk)
{
    // Here k advances before j. With nx 4 and n2 3 a slice holds 12 cells, so n = 13 is the first
    // cell of slice 2: (1, 2, 1).
    const Ijk cell[] = {
        {1, 4, 3, 1, 1, 1},  {4, 4, 3, 4, 1, 1},  {5, 4, 3, 1, 1, 2},
        {12, 4, 3, 4, 1, 3}, {13, 4, 3, 1, 2, 1}, {24, 4, 3, 4, 2, 3},
    };
    for (const Ijk& c : cell) {
        int i = 0, j = 0, k = 0;
        n_to_ijk(c.n, i, j, k, c.nx, c.n2);
        EXPECT_EQ((std::tuple{i, j, k}), (std::tuple{c.i, c.j, c.k})) << "n_to_ijk n=" << c.n;
    }
    // The areal order advances j before k, so the same n = 13 now opens layer 2: (1, 1, 2).
    const Ijk areal[] = {
        {4, 4, 3, 4, 1, 1}, {5, 4, 3, 1, 2, 1}, {12, 4, 3, 4, 3, 1},
        {13, 4, 3, 1, 1, 2}, {24, 4, 3, 4, 3, 2}, {1, 1, 1, 1, 1, 1}, {3, 1, 1, 1, 1, 3},
    };
    for (const Ijk& c : areal) {
        int i = 0, j = 0, k = 0;
        areal_to_ijk(c.n, i, j, k, c.nx, c.n2);
        EXPECT_EQ((std::tuple{i, j, k}), (std::tuple{c.i, c.j, c.k})) << "areal_to_ijk n=" << c.n;
    }
}

TEST(Helpers, BothSplitsInvertTheirNumberingOnEveryCell)
{
    const int nx = 5, ny = 3, nz = 4;
    for (int n = 1; n <= nx * ny * nz; ++n) {
        int i = 0, j = 0, k = 0;
        n_to_ijk(n, i, j, k, nx, nz);
        ASSERT_EQ(i + nx * (k - 1) + nx * nz * (j - 1), n);
        areal_to_ijk(n, i, j, k, nx, ny);
        ASSERT_EQ(i + nx * (j - 1) + nx * ny * (k - 1), n);
    }
}

TEST(Helpers, TimeAndUnitConversions)
{
    EXPECT_EQ(seconds_to_years(31557600.0), 1.0);
    EXPECT_EQ(years_to_seconds(1.0), 31557600.0);
    EXPECT_EQ(per_s_to_per_yr(2.0), 63115200.0);
    // The atmosphere used here is 1.013e6 dyne/cm^2, not the standard 1.01325e6.
    EXPECT_EQ(dyne_to_atm(1013000.0), 1.0);
    EXPECT_DOUBLE_EQ(cm_to_km(250000.0), 2.5);
    // The product is formed left to right: 1.5 years is not 1.5 * 31557600 rounded otherwise.
    EXPECT_EQ(years_to_seconds(1.5), 1.5 * 365.25 * 24.0 * 60.0 * 60.0);
}

TEST(Helpers, UpcaseChangesOnlyTheLettersAToZ)
{
    EXPECT_EQ(upcase("Dat.strip"), "DAT.STRIP");
    EXPECT_EQ(upcase("ver3.2 +-_/ 09"), "VER3.2 +-_/ 09");
    // Bytes above the ASCII range must come back unchanged, whatever the locale would make of
    // them.
    EXPECT_EQ(upcase("\xe9t\xe9"), "\xe9T\xe9");
    EXPECT_EQ(upcase(""), "");
}

TEST(Helpers, VersionTextIsTheEditionBetweenNameAndTheClosingDollar)
{
    get_version();
    EXPECT_EQ(run.vertag, " QRM 2016_09_04" + std::string(9, ' '));
    EXPECT_EQ(run.vertag.size(), 24u);
    // An empty edition still fills the fixed width of 24 with blanks.
    EXPECT_EQ(version_text("$Name:  $"), std::string(24, ' '));
    EXPECT_EQ(version_text("$Name$"), std::string(24, ' '));
}

TEST(Helpers, DateTextOfTheRunInformation)
{
    fio::ClockReading c;
    c.valid = true;
    c.year = 2020;
    c.month = 2;
    c.day = 7;
    c.hour = 13;
    c.minute = 5;
    c.second = 9;
    EXPECT_EQ(date_text(c), "07 Feb 2020 13:05:09");
    c.month = 12;
    c.day = 31;
    c.hour = 0;
    EXPECT_EQ(date_text(c), "31 Dec 2020 00:05:09");
    c.valid = false;
    // An unreadable clock gives blanks of the same width as a real date.
    EXPECT_EQ(date_text(c), std::string(20, ' '));
    std::string text;
    date_stamp(text);
    EXPECT_EQ(text.size(), 20u);
}

}  // namespace
}  // namespace vk

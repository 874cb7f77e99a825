/*
 * Turns the function records of one array into rows of the rock tables, scaled to the units of the
 * system. A shared loop reads the head of each record and hands it to the body of the temperature
 * or time reader, which checks the option and the count, reads the numbers, stores them and checks
 * their order. A constant goes to rock_val and on to the cells at once, while a true function
 * leaves -1 in rock_val and its points in the table. Wrong counts and orders raise error flags
 * without ending the loop.
 */
#include "input/arrays/rock_functions.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_messages.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kErrorDefining = "***  ERROR defining ";
constexpr std::string_view kEndStars = " ***";
constexpr std::string_view kFmtOption = "(/A,A,A/10X,A,I2)";
constexpr std::string_view kInvalidOption = "Invalid option number: ";
constexpr std::string_view kFmtFunctionNumber = "(/A,A,A/10X,A,I2,A)";
constexpr std::string_view kFunctionNumber = "Function number ";
constexpr std::string_view kNotValid = " is not valid";
constexpr std::string_view kFmtPoints = "(/A,A,A/A)";
constexpr std::string_view kTempTooMany =
    "Number of points defining RTFTEMP function greater than maximum allowed (>4)";
constexpr std::string_view kTempTooFew = "Number of points defining RTFTEMP function less than minimum required (<2)";
constexpr std::string_view kTimeTooMany =
    "Number of points defining RTFTIME function greater than maximum allowed (>4)";
constexpr std::string_view kTimeTooFew = "Number of points defining RTFTIME function less than minimum required (<2)";
constexpr std::string_view kFmtTwoBlank = "(//A,A)";
constexpr std::string_view kSpecDisabled1 = "ERROR: Function no. 3 for temperature-depencence of ";
constexpr std::string_view kSpecDisabled2 =
    "specific heat is currently disabled. Please use an alternative function.";
constexpr std::string_view kCheckOrder = "ERROR: Check that parameter ";
constexpr std::string_view kOrderTemp = "values are input in order of increasing temperature";
constexpr std::string_view kOrderTime = "values are input in order of increasing time";

constexpr int kFlagTempForm = 22;
constexpr int kFlagTempOrder = 23;
constexpr int kFlagTempOption = 61;
constexpr int kFlagTempPoints = 62;
constexpr int kFlagSpecDisabled = 172;
constexpr int kFlagTimeForm = 76;
constexpr int kFlagTimeOption = 77;
constexpr int kFlagTimePoints = 78;
constexpr int kFlagTimeOrder = 79;

using Places = std::array<double, rtf_places>;

// One record of rock type, option and number of points per rock type, each
// followed by its values: `body(rt, opt, n)` reads those of a rock type in
// use; a rock type not in use gets its message (flag 24). False after a head
// record that cannot be read (message, flag 65).
template <class Body>
bool read_rock_functions(int kodparm, std::string_view fmtline, Body&& body)
{
    for (int r = 1; r <= parameters.nrock; ++r) {
        int rt = 0, opt = 0, n = 0;
        const int st = fio::read_list_stat(unit_strip, {rt, opt, n});
        stop_at_end_of_input(st);
        // After a head that cannot be read the place of the next record is unknown, so the loop
        // ends; records already taken stay in the tables.
        if (st != 0) {
            msg_rock_read_fault(kodparm, fmtline);
            return false;
        }
        if (!rock_in_use(rt)) {
            msg_rock_not_used(kodparm, fmtline, rt);
            continue;
        }
        body(rt, opt, n);
    }
    return true;
}

// Option 1: the one value of the function, in the units of the system.
double read_constant(double f)
{
    double v = 0.0;
    fio::read_list(unit_strip, {v});
    return v * f;
}

// One read of `count` numbers of a function. All of them are read, so that
// the input stays in step; only the places of the table are kept (a longer
// list is an input error already reported by its count).
int read_numbers(Places& pts, int count)
{
    // A negative count gives an empty list, and a huge one is cut to max_numbers_read before
    // memory is taken. Five points of value and argument make a count of 10: ten numbers are read,
    // the first 8 are kept and 8 is returned.
    std::vector<double> numbers(static_cast<std::size_t>(std::clamp(count, 0, max_numbers_read)));
    fio::read_list(unit_strip, {numbers});
    const int held = std::min(static_cast<int>(numbers.size()), rtf_places);
    std::copy_n(numbers.begin(), held, pts.begin());
    return held;
}

void check_points(int kodparm, int opt, int n, std::string_view too_many, std::string_view too_few, int flag)
{
    // The upper bound applies to constants too, the lower one just to options from 2 up, so option
    // 1 passes with a count of 0 but not of 5. The fault is flagged and the caller goes on to read
    // the values.
    if (n > rtf_max_points) {
        msg_both(kFmtPoints, {kErrorDefining, param_name(kodparm), kEndStars, too_many});
        run.errflag(flag) = true;
    } else if (opt >= 2 && n < 2) {
        msg_both(kFmtPoints, {kErrorDefining, param_name(kodparm), kEndStars, too_few});
        run.errflag(flag) = true;
    }
}

// Arguments at the even places 2k (k = 1 .. points-1 pairs) strictly increasing.
void check_order(const Places& pts, int held, int pairs, std::string_view what, int flag)
{
    // Places count from 1 here and the index is one less. Four full points give 3 pairs, comparing
    // places 2 with 4, 4 with 6 and 6 with 8. Equal arguments are refused as well, and each bad
    // pair writes its own message. The test against held keeps the comparison within the numbers
    // read.
    for (int k = 1; k <= pairs; ++k) {
        const int a = 2 * k, b = 2 * k + 2;
        if (b > held) {
            break;
        }
        if (pts[static_cast<std::size_t>(a - 1)] >= pts[static_cast<std::size_t>(b - 1)]) {
            msg_both(kFmtTwoBlank, {kCheckOrder, what});
            run.errflag(flag) = true;
        }
    }
}

}  // namespace

void fill_by_rock_type(Array1<double>& target, int p)
{
    for (int m = 1; m <= mesh.nnodelist; ++m) {
        // Cells of all rock types in the tables are written, not just those of the record last
        // read, so a cell whose rock type holds a negative mark in rock_val receives that mark.
        const int n = mesh.nodelist(m);
        const int rt = parameters.irock(n);
        if (rt >= 1 && rt <= max_rock_types) {
            target(n) = parameters.rock_val(p, rt);
        }
    }
}

bool rd_rtftemp(Array1<double>& target, std::string_view fmtline, int kodparm, int& kod)
{
    const int p = kodparm;
    // Without a row in the tables the records are still read and checked, but nothing of them is
    // stored.
    const bool has_row = p >= 1 && p <= 8;
    if (!has_row) {
        msg_kodparm(keyword_text(fmtline), p, kFlagTempForm);
    }
    const double f = units.unitfac(p);
    // Set before the reading, so the caller finds the code even when false is returned.
    kod = 6;
    return read_rock_functions(p, fmtline, [&](int rt, int opt, int n) {
        if (has_row) {
            parameters.rtft_opt(p, rt) = opt;
            parameters.rtft_npt(p, rt) = n;
        }
        if (opt < 1 || opt > 4) {
            msg_both(kFmtOption, {kErrorDefining, param_name(p), kEndStars, kInvalidOption, opt});
            run.errflag(kFlagTempOption) = true;
        }
        check_points(p, opt, n, kTempTooMany, kTempTooFew, kFlagTempPoints);

        Places pts{};
        if (opt == 1) {
            const double v = read_constant(f);
            if (has_row) {
                parameters.rock_val(p, rt) = v;
                parameters.rtft_pts(p, rt, 1) = v;
                fill_by_rock_type(target, p);
            }
            return;
        }
        if (opt < 2 || opt > 4) {
            return;
        }
        if (opt == 3 && p == 6) {
            msg_both(kFmtTwoBlank, {kSpecDisabled1, kSpecDisabled2});
            run.errflag(kFlagSpecDisabled) = true;
        }
        // A step function has one value more than it has thresholds. The
        // count is bounded before any arithmetic on it.
        const int m = std::clamp(n, 0, max_numbers_read / 2);
        // With n = 3, a step function reads 5 numbers (value, threshold, value, threshold, value)
        // and the other two options read 6. With n = 0, the step count becomes -1, which
        // read_numbers takes as an empty list.
        const int count = opt == 2 ? 2 * m - 1 : 2 * m;
        const int held = read_numbers(pts, count);
        // Odd places hold parameter values and are scaled; the temperatures at even places stay as
        // they were read.
        for (int q = 1; q <= held; q += 2) {
            pts[static_cast<std::size_t>(q - 1)] *= f;
        }
        if (has_row) {
            for (int q = 1; q <= held; ++q) {
                parameters.rtft_pts(p, rt, q) = pts[static_cast<std::size_t>(q - 1)];
            }
            // The negative value says that no constant applies. The echo of rock types relies on
            // it: a negative value that equals none of its markers sends it to the function table.
            parameters.rock_val(p, rt) = -1.0;
        }
        // A step function of 4 values has 3 thresholds and so 2 pairs to compare, whereas 4 full
        // points have 3 pairs. With 2 step values there is one threshold and nothing to compare.
        check_order(pts, held, opt == 2 ? m - 2 : m - 1, kOrderTemp, kFlagTempOrder);
    });
}

bool rd_rtftime(Array1<double>& target, std::string_view fmtline, int kodparm, int& kod)
{
    const int p = kodparm;
    const bool has_row = p >= 2 && p <= 4;
    // The time tables have rows for the permeabilities alone, so parameters 2, 3 and 4 go to rows
    // 1, 2 and 3, while rock_val and the units keep the number p.
    const int q = p - 1;
    if (!has_row) {
        msg_kodparm(keyword_text(fmtline), p, kFlagTimeForm);
    }
    const double f = units.unitfac(p);
    kod = 7;
    return read_rock_functions(p, fmtline, [&](int rt, int opt, int n) {
        if (has_row) {
            parameters.rtfm_opt(q, rt) = opt;
            parameters.rtfm_npt(q, rt) = n;
        }
        if (opt < 1 || opt > 2) {
            msg_both(kFmtFunctionNumber,
                     {kErrorDefining, param_name(p), kEndStars, kFunctionNumber, opt, kNotValid});
            run.errflag(kFlagTimeOption) = true;
        }
        check_points(p, opt, n, kTimeTooMany, kTimeTooFew, kFlagTimePoints);

        if (opt == 1) {
            const double v = read_constant(f);
            if (has_row) {
                parameters.rock_val(p, rt) = v;
                parameters.rtfm_pts(q, rt, 1) = v;
                fill_by_rock_type(target, p);
            }
            return;
        }
        if (opt != 2) {
            return;
        }
        Places pts{};
        const int m = std::clamp(n, 0, max_numbers_read / 2);
        const int held = read_numbers(pts, 2 * m);
        // Point k has its value at place 2k-1 and its time at place 2k, which are indices 2k-2 and
        // 2k-1. Times given in years are turned into seconds here, so the tables hold seconds and
        // the echo has to convert back.
        for (int k = 1; 2 * k <= held; ++k) {
            pts[static_cast<std::size_t>(2 * k - 2)] *= f;
            if (ctl.itunit == 2) {
                pts[static_cast<std::size_t>(2 * k - 1)] = years_to_seconds(pts[static_cast<std::size_t>(2 * k - 1)]);
            }
        }
        if (has_row) {
            for (int m = 1; m <= held; ++m) {
                parameters.rtfm_pts(q, rt, m) = pts[static_cast<std::size_t>(m - 1)];
            }
            parameters.rock_val(p, rt) = -1.0;
        }
        check_order(pts, held, m - 1, kOrderTime, kFlagTimeOrder);
    });
}

}  // namespace vk

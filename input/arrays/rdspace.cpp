/*
 * Reads the spacings along one axis in the form the format line names, checks that they are
 * positive and converts them. Forms that can be given from the top go through `scratch` and
 * `place`, which turns them into index order; a constant or a plain format line fills `target`
 * directly. The check runs over the units of the input and the conversion comes last, so messages
 * show the numbers as the user gave them.
 */
#include "input/arrays/rdspace.h"

#include <string>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_messages.h"
#include "model/file_units.h"
#include "input/definition/text_fields.h"
#include "model/helpers.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kAllocFailed = "ARRAY ALLOCATION FAILED: rdspace";
constexpr int kFlagAlloc = 181;
constexpr int kFlagRefused = 25;
constexpr int kFlagDimension = 26;

constexpr std::string_view kErrorDefining = "*** STOP - Error defining ";
constexpr std::string_view kEndStars = " ***";

constexpr std::string_view kFmtDimension = "(/A,A,A/10X,A,I4,A,1P,G10.3)";
constexpr std::string_view kDimensionError = "*** STOP - Dimension error for ";
constexpr std::string_view kNode = "Node";
constexpr std::string_view kEquals = " = ";

// Keywords known from the other arrays but not accepted for spacings; without this test they would
// be taken for format lines.
bool refused_keyword(std::string_view k4)
{
    return k4 == "ROWC" || k4 == "COLC" || k4 == "NODE" || k4 == "ROCK" || k4 == "RTFT";
}

// Values read in order into `target`, reversed when the first is the top one.
void place(Array1<double>& target, const Array1<double>& values, int n, bool top)
{
    for (int i = 1; i <= n; ++i) {
        // For n = 4 with the top first, value 1 goes to place 4 and value 4 to place 1.
        target(top ? n + 1 - i : i) = values(i);
    }
}

}  // namespace

void rdspace(Array1<double>& target, std::string_view name, std::string_view fmtline, std::string_view orient, int n,
             int& kod, double unitfac)
{
    Array1<double> scratch;
    // Twice n, for the pairs that the FACT form reads.
    Array1<double> values;
    if (scratch.allocate(n) != 0 || values.allocate(2 * static_cast<std::int64_t>(n)) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }
    const std::string k4 = upcase(field(adjustl(field(fmtline, 10)), 4));
    const bool top = orient == "TOP";

    if (k4 == "FREE") {
        kod = 1;
        fio::read_list(unit_strip, {scratch});
        place(target, scratch, n, top);
    } else if (k4 == "CONS") {
        kod = 2;
        double v = 0.0;
        fio::read_list(unit_strip, {v});
        target.fill(v);
    } else if (k4 == "SCAL") {
        kod = 1;
        double factor = 0.0;
        fio::read_list(unit_strip, {factor});
        fio::read_list(unit_strip, {scratch});
        for (int i = 1; i <= n; ++i) {
            scratch(i) *= factor;
        }
        place(target, scratch, n, top);
    } else if (k4 == "FACT") {
        fio::read_list(unit_strip, {values});
        for (int i = 1; i <= n; ++i) {
            // Each spacing is the product of two neighbouring values: spacing 2 is value 3 times
            // value 4.
            scratch(i) = values(2 * i - 1) * values(2 * i);
        }
        place(target, scratch, n, top);
    } else if (refused_keyword(k4)) {
        msg_form_refused(kErrorDefining, name, field(fmtline, 4), kFlagRefused);
    } else {
        kod = 1;
        fio::read_fmt(unit_strip, trim_right(fmtline), {target});
    }

    for (int i = 1; i <= n; ++i) {
        // Zero is refused as well as negative values. The loop goes on after a fault, so one run
        // reports all the bad spacings.
        if (target(i) <= 0.0) {
            msg_both(kFmtDimension, {kDimensionError, name, kEndStars, kNode, i, kEquals, target(i)});
            run.errflag(kFlagDimension) = true;
        }
    }
    for (int i = 1; i <= n; ++i) {
        target(i) *= unitfac;
    }
}

}  // namespace vk

/*
 * Turns the units text in parentheses on a keyword line into a conversion factor and an output
 * label, stored in the shared `units` table under the kind number. `getunits` cuts the text out
 * and picks a matcher by `ctl.ifmtver`; the matcher calls back into `match_units` with the tables
 * of its format. The outcome travels in one `UnitsWork` and in the table: `kodd` 0 says that the
 * name was not found, a factor still at 0.0 that the text was not matched. `getunits` handles
 * missing units first, then these two cases, and echoes the result if it gets that far.
 */
#include "input/definition/getunits.h"

#include <algorithm>
#include <cmath>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/getunits_old.h"
#include "input/definition/getunits_ver3.h"
#include "model/units.h"
#include "platform/fio.h"

namespace vk {

namespace {

// Parentheses beyond column 76 of the keyword text are not seen; the line then counts as one
// without units.
constexpr std::size_t keyword_len = 76;
constexpr std::size_t unittxt_len = 20;

constexpr std::string_view txt_user_units = "User specified input units: ";
constexpr std::string_view txt_default_enth = "Default output units assigned for Enthalpy: ";
constexpr std::string_view txt_default_temp = "Default output units assigned for Temperature: ";
constexpr std::string_view lab_default_enth = "(kJ/kg)";
constexpr std::string_view lab_default_temp = "(C)";
// 1 kJ/kg is 1.0e10 erg per 1000 g, hence 1.0e7 erg/g.
constexpr double fac_default_enth = 1.0e7;
constexpr double fac_default_temp = 1.0;
constexpr std::string_view txt_output_label = "Output label for units: ";
constexpr std::string_view txt_conv_factor = " Conversion factor: ";
constexpr std::string_view txt_no_conversion = "No conversion necessary, ";
constexpr std::string_view txt_cgs_used = "VELKORANDI cgs units used for input";
constexpr std::string_view txt_converting = "Converting input values to VELKORANDI cgs units ";
constexpr std::string_view txt_value_times = "(Value in input units * factor = value in cgs units)";
constexpr std::string_view txt_stars = " **** ";
constexpr std::string_view txt_warning_problem = "WARNING - Problem";
constexpr std::string_view txt_error = "**** ERROR";
constexpr std::string_view txt_determining = " determining units for array ";
constexpr std::string_view txt_end_stars = " *****";
constexpr std::string_view txt_using_cgs = "Using VELKORANDI cgs units ";
constexpr std::string_view txt_other_units = "Other available input units are:";
constexpr std::string_view txt_check_paren = "Check that units are enclosed in parentheses and";
constexpr std::string_view txt_same_line = "that they are on the same line as the array name";
constexpr std::string_view txt_cgs_units_for = "VELKORANDI cgs units for array ";
constexpr std::string_view txt_are = " are ";
constexpr std::string_view txt_problem_named = " **** Problem with input array named: ";
constexpr std::string_view txt_check_name = "Check array name";
constexpr std::string_view txt_input_units = "Input units - ";
constexpr std::string_view txt_not_appropriate = " not appropriate";
constexpr std::string_view txt_factor_not_one =
    " **** Conversion factor for cgs units does not equal 1.0 ****";
constexpr std::string_view txt_value_unitfac = "Value for UNITFAC(KODD) = ";
constexpr std::string_view txt_kodd = " KODD = ";
constexpr std::string_view txt_check_file = "Check value in file getunits";

// Cuts or blank-pads to exactly n characters; `rtrim` takes the padding off again before
// comparisons.
std::string fit(std::string_view s, std::size_t n)
{
    std::string r(s.substr(0, std::min(s.size(), n)));
    r.resize(n, ' ');
    return r;
}

std::string_view rtrim(std::string_view s)
{
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// Messages that go to "Calc_log" first and then to the terminal.
void log_then_screen(std::string_view fmt, fio::OutList items)
{
    if (fio::is_open(unit_log)) {
        fio::write(unit_log, fmt, items);
    }
    fio::write(iscreen, fmt, items);
}

// The other accepted units of the kind, as the messages list them.
std::string other_units_line(const UnitsWork& w)
{
    // The longest list of the older formats has five labels, that of VER3 six. Entry 1 is left out
    // because the messages name it separately; entries a kind does not have print as blanks.
    const int last = ctl.ifmtver < 3 ? 5 : 6;
    // The 11 blanks and the 2 before each label put the first label in column 14, below the text
    // that the formats place with 13X.
    std::string line(11, ' ');
    for (int e = 2; e <= last; ++e) {
        line += "  ";
        line += w.unitlist[e - 1];
    }
    return line;
}

}  // namespace

void match_units(UnitsWork& w, const UnitTables& t)
{
    // Kind.
    w.kodd = 0;
    const UnitLabels* row = nullptr;
    // The search runs on after a hit, so a later row with the same kind would win. Each kind
    // stands in just one row of either table.
    for (const UnitLabels& r : t.labels) {
        for (int k : r.kinds) {
            if (rtrim(w.name) == kind_names[k - 1]) {
                w.kodd = k;
                row = &r;
            }
        }
    }
    // An unknown name leaves the units table untouched and the label list as blank as `getunits`
    // made it.
    if (w.kodd == 0) {
        return;
    }

    // Preparation. The derived output units of the other of TEMP and ENTH
    // are set whatever the outcome of the call.
    units.unitfac(w.kodd) = 0.0;
    // The 0.0 just stored marks the kind as unmatched until a group is found. The partner's entry
    // is overwritten as well: a TEMP call replaces the factor that an earlier ENTH call stored, so
    // that factor has to be used before.
    if (w.kodd == kind::TEMP) {
        units.unitfac(kind::ENTH) = fac_default_enth;
        units.unitlab(kind::ENTH) = pad_label(lab_default_enth);
        fio::write(unit_echo, "(13X,A,A)", {txt_default_enth, units.unitlab(kind::ENTH)});
    } else if (w.kodd == kind::ENTH) {
        units.unitfac(kind::TEMP) = fac_default_temp;
        units.unitlab(kind::TEMP) = pad_label(lab_default_temp);
        fio::write(unit_echo, "(13X,A,A)", {txt_default_temp, units.unitlab(kind::TEMP)});
    }
    w.cgslab = pad_label(row->cgslab);
    for (std::size_t e = 0; e < w.unitlist.size(); ++e) {
        w.unitlist[e] = pad_label(e < row->unitlist.size() ? row->unitlist[e] : "");
    }

    // Matching: the first group of the kind that holds the text.
    if (w.nounits) {
        // The factor stays 0.0; `getunits` replaces it by 1.0 for format version 1 and reports an
        // error for the others.
        return;
    }
    // Trailing blanks are dropped, leading ones are kept: "(cm )" matches "cm", "( cm)" does not.
    const std::string_view text = rtrim(w.unittxt);
    for (const UnitSpellings& g : t.groups) {
        if (std::find(g.kinds.begin(), g.kinds.end(), w.kodd) == g.kinds.end()) {
            continue;
        }
        if (std::find(g.spellings.begin(), g.spellings.end(), text) != g.spellings.end()) {
            // PRES with "bar" gets 1.0e6 and "(bar)". PRES with "cm" matches no group of its kind
            // and keeps 0.0.
            units.unitfac(w.kodd) = g.factor;
            units.unitlab(w.kodd) = pad_label(g.label);
            // SRC2 with "C" starts with the cgs label "(erg/g)"; changing it to "(Deg.C)" makes
            // `getunits` echo that no conversion is necessary.
            if (g.sets_cgslab) {
                w.cgslab = pad_label(g.label);
            }
            return;
        }
    }
}

void getunits(std::string_view name, std::string_view keyword_text, int& kodd)
{
    UnitsWork w;
    w.name = fit(name, 4);
    // The labels start blank because the messages about missing units print them even when the
    // name is no kind and `match_units` has filled nothing in.
    w.cgslab = std::string(unitlab_len, ' ');
    w.unitlist.fill(std::string(unitlab_len, ' '));

    // Units text: between the first "(" and the first ")".
    const std::string_view kt = keyword_text.substr(0, std::min(keyword_text.size(), keyword_len));
    const std::size_t open = kt.find('(');
    const std::size_t close = kt.find(')');
    // "()" counts as no units. "( )", or a ")" ahead of the "(", gives a blank text instead, which
    // equals no spelling and ends with error flag 14.
    w.nounits = open == std::string_view::npos || close == std::string_view::npos || close == open + 1;
    if (!w.nounits) {
        w.unittxt = fit(close > open ? kt.substr(open + 1, close - open - 1) : std::string_view{}, unittxt_len);
        fio::write(unit_echo, "(13X,A,A)", {txt_user_units, w.unittxt});
    } else {
        w.unittxt = std::string(unittxt_len, ' ');
    }

    if (ctl.ifmtver < 3) {
        getunits_old(w);
    } else {
        getunits_ver3(w);
    }
    // Set before the checks, so the caller receives the kind number even after an error; after
    // flags 12 and 14 the factor of that kind is 0.0.
    kodd = w.kodd;

    // Completion.
    if (w.nounits) {
        // Only format version 1 goes on without units, taking the values as cgs with factor 1.0.
        // An unknown name then raises flag 13 in addition to flag 11.
        if (ctl.ifmtver == 1) {
            log_then_screen("(/5X,A,A,A,A,A/13X,A,A/13X,A/A/13X,A/13X,A)",
                            {txt_stars, txt_warning_problem, txt_determining, w.name, txt_end_stars,
                             txt_using_cgs, w.unitlist[0], txt_other_units, other_units_line(w),
                             txt_check_paren, txt_same_line});
            run.errflag(11) = true;
            if (w.kodd != 0) {
                units.unitfac(w.kodd) = 1.0;
                units.unitlab(w.kodd) = w.unitlist[0];
            }
        } else {
            msg_both("(/5X,A,A,A,A,A/13X,A/13X,A/13X,A,A,A,A/13X,A/A)",
                     {txt_stars, txt_error, txt_determining, w.name, txt_end_stars, txt_check_paren,
                      txt_same_line, txt_cgs_units_for, w.name, txt_are, w.unitlist[0],
                      txt_other_units, other_units_line(w)});
            run.errflag(12) = true;
            return;
        }
    }
    if (w.kodd == 0) {
        log_then_screen("(/A,A,A/6X,A)", {txt_problem_named, w.name, txt_end_stars, txt_check_name});
        run.errflag(13) = true;
        return;
    }
    if (units.unitfac(w.kodd) == 0.0) {
        msg_both("(/A,A,A,A,A/6X,A,A,A/13X,A,A,A,A/13X,A/A)",
                 {txt_stars, "ERROR", txt_determining, w.name, txt_end_stars, txt_input_units,
                  w.unittxt, txt_not_appropriate, txt_cgs_units_for, w.name, txt_are, w.unitlist[0],
                  txt_other_units, other_units_line(w)});
        run.errflag(14) = true;
        return;
    }
    // This tests the spelling tables, not the user's text: a group that assigns the cgs label must
    // have factor 1.0. The call still goes on to the echo.
    if (units.unitlab(w.kodd) == w.cgslab && std::abs(units.unitfac(w.kodd) - 1.0) > 1.0e-8) {
        msg_both("(/A/10X,A,1P,G12.4,A,I3/10X,A)",
                 {txt_factor_not_one, txt_value_unitfac, units.unitfac(w.kodd), txt_kodd, w.kodd,
                  txt_check_file});
        run.errflag(15) = true;
    }

    // Echo of the result.
    fio::write(unit_echo, "(13X,A,A,A,1P,G10.3)",
               {txt_output_label, units.unitlab(w.kodd), txt_conv_factor, units.unitfac(w.kodd)});
    if (units.unitlab(w.kodd) == w.cgslab) {
        fio::write(unit_echo, "(13X,A,A)", {txt_no_conversion, txt_cgs_used});
    } else {
        fio::write(unit_echo, "(13X,A,A/20X,A)", {txt_converting, w.cgslab, txt_value_times});
    }
}

}  // namespace vk

// Units of array input: turns the units text of an array record's keyword line
// (or of a source-type line) into the factor and the output label of its kind
// in the units table, echoes the result to "Out_Probdefine" and reports
// problems with error flags 11 to 15.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// Sets `unitfac(kodd)` and `unitlab(kodd)` from the text between the first
// "(" and the first ")" of the keyword text. `name` is the kind's four-letter
// name (upper case); `kodd` receives its kind number, 0 when the name is no
// kind of the input format.
void getunits(std::string_view name, std::string_view keyword_text, int& kodd);

// ---------------------------------------------------------------------------
// Shared by `getunits` and the matchers of the input formats.

// Working state of one call of `getunits`.
struct UnitsWork {
    std::string name;                      // 4-character kind name
    std::string unittxt;                   // units text, 20 characters
    bool nounits = false;                  // the keyword text gives no units
    int kodd = 0;                          // kind found, 0 none
    std::string cgslab;                    // label of the kind's cgs unit (13 characters)
    std::array<std::string, 6> unitlist;   // labels named in messages (13 characters each)
};

// Labels of the kinds of one input format.
struct UnitLabels {
    std::vector<int> kinds;
    std::string_view cgslab;
    std::vector<std::string_view> unitlist;  // entry 1 the cgs unit, then the others
};

// One group of spellings of the units text with the factor to cgs and the
// label it assigns. A group with `sets_cgslab` makes its label the cgs label
// of the call (the temperature spellings of SRC2 need no conversion).
struct UnitSpellings {
    std::vector<int> kinds;
    std::vector<std::string_view> spellings;
    double factor;
    std::string_view label;
    bool sets_cgslab = false;
};

// The tables of one input format's matcher.
struct UnitTables {
    std::span<const UnitLabels> labels;
    std::span<const UnitSpellings> groups;
};

// Finds the kind of `w.name` among the kinds of the tables, prepares its
// entries of the units table and matches `w.unittxt` against its spellings.
void match_units(UnitsWork& w, const UnitTables& t);

}  // namespace vk

/*
 * Matches the units texts of the newest format by upper-casing the text in the shared `UnitsWork`
 * and running `match_units` over the tables below. The spellings are therefore in capitals, while
 * the labels keep the mixed case in which they are printed and stored. Compared with the tables of
 * the older formats, PREC and TFLU are added, "atm" is gone for PRES, and powers are written with
 * "^" or a single "*" instead of "**". The cgs label of a row and the label of its cgs group must
 * be equal, because `getunits` compares them after the match.
 */
#include "input/definition/getunits_ver3.h"

#include "model/units.h"
#include "model/helpers.h"

namespace vk {

namespace {

// Labels of each kind: the cgs label (also entry 1 of the list), then the
// other accepted units as the messages list them.
const UnitLabels labels[] = {
    {{kind::PORO}, "(-)", {"(-)", "(%)"}},
    {{kind::XPER, kind::YPER, kind::ZPER}, "(cm^2)", {"(cm^2)", "(m^2)", "(darcy)"}},
    {{kind::THER}, "(erg/s-cm-K)", {"(erg/s-cm-K)", "(erg/s-cm-C)", "(J/s-m-K)", "(J/s-m-C)", "(W/m-K)", "(W/m-C)"}},
    {{kind::SPEC}, "(erg/g-K)", {"(erg/g-K)", "(J/g-K)", "(J/kg-K)", "(kJ/kg-K)", "(erg/g-C)", "(J/g-C)"}},
    {{kind::RDEN}, "(g/cm^3)", {"(g/cm^3)", "(kg/m^3)"}},
    {{kind::COMP}, "(cm^2/dyne)", {"(cm^2/dyne)", "(bar^-1)", "(Pa^-1)", "(MPa^-1)"}},
    {{kind::COND}, "(erg/s-cm^2)", {"(erg/s-cm^2)", "(mW/m^2)", "(W/m^2)", "(J/s-m^2)"}},
    {{kind::ENTH}, "(erg/g)", {"(erg/g)", "(J/g)", "(kJ/kg)", "(J/kg)"}},
    {{kind::PRES}, "(dyne/cm^2)", {"(dyne/cm^2)", "(MPa)", "(bar)", "(Pa)"}},
    {{kind::XSPA, kind::YSPA, kind::ZSPA}, "(cm)", {"(cm)", "(m)", "(km)"}},
    {{kind::TEMP}, "(Deg.C)", {"(Deg.C)"}},
    {{kind::SRC1}, "(g/s)", {"(g/s)", "(kg/s)", "(g/yr)", "(kg/yr)"}},
    {{kind::SRC2}, "(erg/g)", {"(erg/g)", "(J/g)", "(kJ/kg)", "(J/kg)", "(Deg.C)"}},
    {{kind::PREC}, "(cm^3/s-cm^2)", {"(cm^3/s-cm^2)", "(cm/s)", "(m^3/s-m^2)", "(m/s)", "(mm/yr)", "(m/yr)"}},
    {{kind::TFLU}, "(Deg.C)", {"(Deg.C)"}},
};

// Spellings of the upper-cased units text, compared in this order within a
// kind; value in the given units x factor = value in cgs units. The per-year
// factors are fixed constants, independent of the run's time unit.
const UnitSpellings groups[] = {
    {{kind::PORO}, {"UNITLESS", "NONE", "-"}, 1.0, "(-)"},
    {{kind::PORO}, {"%", "PERCENT"}, 0.01, "(%)"},
    {{kind::XPER, kind::YPER, kind::ZPER}, {"CM2", "CM^2", "CM*2"}, 1.0, "(cm^2)"},
    {{kind::XPER, kind::YPER, kind::ZPER}, {"M2", "M^2", "M*2"}, 1.0e4, "(m^2)"},
    {{kind::XPER, kind::YPER, kind::ZPER}, {"DARCY"}, 9.87e-9, "(darcy)"},
    {{kind::THER}, {"ERG/CM SEC K", "ERG/SEC-CM-K", "ERG/CM SEC C", "ERG/SEC-CM-C", "ERG/CM S K", "ERG/S-CM-K", "ERG/CM S C", "ERG/S-CM-C"}, 1.0, "(erg/s-cm-K)"},
    {{kind::THER}, {"W/M K", "W/M-K", "W/M C", "W/M-C"}, 1.0e5, "(W/m-K)"},
    {{kind::THER}, {"J/SEC M K", "J/SEC-M-K", "J/SEC M C", "J/SEC-M-C", "J/S M K", "J/S-M-K", "J/S M C", "J/S-M-C"}, 1.0e5, "(J/s-m-K)"},
    {{kind::SPEC}, {"ERG/G K", "ERG/G-K", "ERG/G C", "ERG/G-C"}, 1.0, "(erg/g-K)"},
    {{kind::SPEC}, {"J/G K", "J/G-K", "J/G C", "J/G-C"}, 1.0e7, "(J/g-K)"},
    {{kind::SPEC}, {"J/KG K", "J/KG-K", "J/KG C", "J/KG-C"}, 1.0e4, "(J/kg-K)"},
    {{kind::SPEC}, {"KJ/KG K", "KJ/KG-K", "KJ/KG C", "KJ/KG-C"}, 1.0e7, "(kJ/kg-K)"},
    {{kind::RDEN}, {"G/CM3", "G/CM^3"}, 1.0, "(g/cm^3)"},
    {{kind::RDEN}, {"KG/M3", "KG/M^3"}, 0.001, "(kg/m^3)"},
    {{kind::COMP}, {"CM2/DYNE", "CM^2/DYNE"}, 1.0, "(cm^2/dyne)"},
    {{kind::COMP}, {"1/BARS", "1/BAR", "BARS^-1", "BAR^-1", "BARS-1", "BAR-1"}, 1.0e-6, "(bar^-1)"},
    {{kind::COMP}, {"1/PA", "PA^-1", "PA-1"}, 0.1, "(Pa^-1)"},
    {{kind::COMP}, {"1/MPA", "MPA^-1", "MPA-1"}, 1.0e-7, "(MPa^-1)"},
    {{kind::COND}, {"ERGS/SEC-CM^2", "ERGS/SEC-CM2", "ERGS/S-CM^2", "ERGS/S-CM2", "ERG/SEC-CM^2", "ERG/SEC-CM2", "ERG/S-CM^2", "ERG/S-CM2", "ERGS/SEC CM^2", "ERGS/SEC CM2", "ERGS/S CM^2", "ERGS/S CM2", "ERG/SEC CM^2", "ERG/SEC CM2", "ERG/S CM^2", "ERG/S CM2"}, 1.0, "(erg/s-cm^2)"},
    {{kind::COND}, {"MW/M^2", "MW/M2"}, 1.0, "(mW/m^2)"},
    {{kind::COND}, {"W/M^2", "W/M2"}, 1.0e3, "(W/m^2)"},
    {{kind::COND}, {"J/SEC-M^2", "J/SEC-M2", "J/S-M^2", "J/S-M2", "J/SEC M^2", "J/SEC M2", "J/S M^2", "J/S M2"}, 1.0e3, "(J/s-m^2)"},
    {{kind::ENTH, kind::SRC2}, {"ERGS/G", "ERG/G"}, 1.0, "(erg/g)"},
    {{kind::ENTH, kind::SRC2}, {"J/G"}, 1.0e7, "(J/g)"},
    {{kind::ENTH, kind::SRC2}, {"KJ/KG"}, 1.0e7, "(kJ/kg)"},
    {{kind::ENTH, kind::SRC2}, {"J/KG"}, 1.0e4, "(J/kg)"},
    {{kind::PRES}, {"DYNES/CM2", "DYNES/CM^2", "DYNE/CM2", "DYNE/CM^2"}, 1.0, "(dyne/cm^2)"},
    {{kind::PRES}, {"MPA"}, 1.0e7, "(MPa)"},
    {{kind::PRES}, {"BARS", "BAR"}, 1.0e6, "(bar)"},
    {{kind::PRES}, {"PA"}, 10.0, "(Pa)"},
    {{kind::XSPA, kind::YSPA, kind::ZSPA}, {"CM"}, 1.0, "(cm)"},
    {{kind::XSPA, kind::YSPA, kind::ZSPA}, {"M"}, 100.0, "(m)"},
    {{kind::XSPA, kind::YSPA, kind::ZSPA}, {"KM"}, 1.0e5, "(km)"},
    {{kind::TEMP, kind::TFLU, kind::SRC2}, {"C", "DEG C", "DEG.C", "DEG-C", "DEGREES CELSIUS", "DEGREES-CELSIUS", "DEGREE C", "DEGREE-C", "DEGREES C", "DEGREES-C"}, 1.0, "(Deg.C)", true},
    {{kind::SRC1}, {"G/S", "G/SEC"}, 1.0, "(g/s)"},
    {{kind::SRC1}, {"KG/S", "KG/SEC"}, 1.0e3, "(kg/s)"},
    {{kind::SRC1}, {"G/YR", "G/YEAR"}, 3.17e-8, "(g/yr)"},
    {{kind::SRC1}, {"KG/YR", "KG/YEAR"}, 3.17e-5, "(kg/yr)"},
    {{kind::PREC}, {"CM^3/SEC-CM^2", "CM3/SEC-CM2", "CM^3/S-CM2", "CM3/S-CM^2", "CM^3/S-CM^2", "CM3/S-CM2", "CM^3/SEC CM^2", "CM3/SEC CM2", "CM^3/S CM^2", "CM^3/S CM2", "CM3/SEC CM^2", "CM3/S CM2"}, 1.0, "(cm^3/s-cm^2)"},
    {{kind::PREC}, {"CM/S", "CM/SEC"}, 1.0, "(cm/s)"},
    {{kind::PREC}, {"M^3/SEC-M^2", "M3/SEC-M2", "M^3/S-M2", "M3/S-M^2", "M^3/S-M^2", "M3/S-M2", "M^3/SEC M^2", "M3/SEC M2", "M^3/S M^2", "M^3/S M2", "M3/SEC M^2", "M3/S M2"}, 100.0, "(m^3/s-m^2)"},
    {{kind::PREC}, {"M/S", "M/SEC"}, 100.0, "(m/s)"},
    {{kind::PREC}, {"MM/YR"}, 3.1688e-9, "(mm/yr)"},
    {{kind::PREC}, {"M/YR"}, 3.1688e-6, "(m/yr)"},
};

// Refers to the two arrays above, which have to outlive it. `UnitsWork` holds six labels, so
// `match_units` would drop a seventh entry of a message list; THER, SPEC and PREC already use all
// six. The lists may name fewer units than the groups accept, as with "KJ/KG-C" for SPEC. As an
// example of the factors, 1 mm/yr is 0.1 cm in about 3.1558e7 s, which gives 3.1688e-9 cm/s.
const UnitTables tables{labels, groups};

}  // namespace

// Changes the caller's work record: the user's text has been echoed as written before this call,
// but a later message about inappropriate units shows it in capitals.
void getunits_ver3(UnitsWork& w)
{
    // Has to come before the match, because the comparison there is exact. "bar" becomes "BAR" and
    // is found; a spelling added to the table with a lower-case letter would never be found.
    w.unittxt = upcase(w.unittxt);
    // For XPER, "cm^2" arrives as "CM^2" and gets factor 1.0, whereas "cm**2" arrives as "CM**2",
    // equals no spelling and leaves the factor at 0.0, which `getunits` reports with error flag
    // 14.
    match_units(w, tables);
}

}  // namespace vk

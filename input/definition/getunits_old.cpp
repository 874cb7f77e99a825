/*
 * Supplies the label and spelling tables of the older formats and hands them to `match_units`,
 * which does the searching and stores factor and label. A kind needs a row in both tables: without
 * a label row its name is not found, and without a group its units text keeps factor 0.0 and is
 * reported as not appropriate. The label of a group with cgs spellings has to equal the row's cgs
 * label character for character, since `getunits` compares the two to decide whether a conversion
 * is echoed. Entry 1 of the message list may be written differently, as "(cm**2)" beside "(cm^2)".
 */
#include "input/definition/getunits_old.h"

#include "model/units.h"

namespace vk {

namespace {

// Labels of each kind: the label of the cgs spellings, then the list of the
// messages in the older style (entry 1 also the label of a 2FOR keyword line
// without units). PREC and TFLU are no kinds of these formats.
const UnitLabels labels[] = {
    {{kind::PORO}, "(-)", {"(unitless)", "(%)"}},
    {{kind::XPER, kind::YPER, kind::ZPER}, "(cm^2)", {"(cm**2)", "(m**2)", "(darcy)"}},
    {{kind::THER}, "(erg/s-cm-K)", {"(erg/cm_s_K)", "(J/m_s_K)"}},
    {{kind::SPEC}, "(erg/g-K)", {"(erg/g_K)", "(J/g_K)", "(J/kg_K)", "(kJ/kg_K)"}},
    {{kind::RDEN}, "(g/cm^3)", {"(g/cm**3)", "(kg/m**3)"}},
    {{kind::COMP}, "(cm^2/dyne)", {"(cm**2/dyne)", "(bars**-1)", "(Pa**-1)", "(MPa**-1)"}},
    {{kind::COND}, "(erg/s-cm^2)", {"(erg/s_cm**2)", "(mW/m**2)", "(W/m**2)", "(J/s_m**2)"}},
    {{kind::ENTH}, "(erg/g)", {"(erg/g)", "(J/g)", "(kJ/kg)", "(J/kg)"}},
    {{kind::PRES}, "(dyne/cm^2)", {"(dyne/cm**2)", "(MPa)", "(bars)", "(Pa)", "(atm)"}},
    {{kind::XSPA, kind::YSPA, kind::ZSPA}, "(cm)", {"(cm)", "(m)", "(km)"}},
    {{kind::TEMP}, "(Deg.C)", {"(C)"}},
    {{kind::SRC1}, "(g/s)", {"(g/s)", "(kg/s)", "(g/yr)", "(kg/yr)"}},
    {{kind::SRC2}, "(erg/g)", {"(erg/g)", "(J/g)", "(kJ/kg)", "(J/kg)", "(C)"}},
};

// Spellings of the units text as written, letter case significant (where two
// cases of a spelling are accepted both stand here), compared in this order
// within a kind; value in the given units x factor = value in cgs units.
const UnitSpellings groups[] = {
    {{kind::PORO}, {"unitless", "none"}, 1.0, "(-)"},
    {{kind::PORO}, {"%", "per cent", "Per cent"}, 0.01, "(%)"},
    {{kind::XPER, kind::YPER, kind::ZPER}, {"cm2", "cm**2", "cm*2"}, 1.0, "(cm^2)"},
    {{kind::XPER, kind::YPER, kind::ZPER}, {"m2", "m**2", "m*2"}, 1.0e4, "(m^2)"},
    {{kind::XPER, kind::YPER, kind::ZPER}, {"darcy", "Darcy"}, 9.87e-9, "(darcy)"},
    {{kind::THER}, {"erg/cm sec K", "erg/cm_sec_K", "erg/cm sec C", "erg/cm_sec_C", "erg/cm s K", "erg/cm_s_K", "erg/cm s C", "erg/cm_s_C"}, 1.0, "(erg/s-cm-K)"},
    {{kind::THER}, {"W/m K", "W/m_K", "W/m C", "W/m_C"}, 1.0e5, "(W/m-K)"},
    {{kind::THER}, {"J/m sec K", "J/m_sec_K", "J/m sec C", "J/m_sec_C", "J/m s K", "J/m_s_K", "J/m s C", "J/m_s_C"}, 1.0e5, "(J/s-m-K)"},
    {{kind::SPEC}, {"erg/g K", "erg/g_K", "erg/g C", "erg/g_C"}, 1.0, "(erg/g-K)"},
    {{kind::SPEC}, {"J/g K", "J/g_K", "J/g C", "J/g_C"}, 1.0e7, "(J/g-K)"},
    {{kind::SPEC}, {"J/kg K", "J/kg_K", "J/kg C", "J/kg_C"}, 1.0e4, "(J/kg-K)"},
    {{kind::SPEC}, {"kJ/kg K", "kJ/kg_K", "kJ/kg C", "kJ/kg_C"}, 1.0e7, "(kJ/kg-K)"},
    {{kind::RDEN}, {"g/cm3", "g/cm**3"}, 1.0, "(g/cm^3)"},
    {{kind::RDEN}, {"kg/m3", "kg/m**3"}, 0.001, "(kg/m^3)"},
    {{kind::COMP}, {"cm2/dyne", "cm**2/dyne"}, 1.0, "(cm^2/dyne)"},
    {{kind::COMP}, {"1/bars", "1/bar", "bars**-1", "bar**-1", "bars-1", "bar-1"}, 1.0e-6, "(bar^-1)"},
    {{kind::COMP}, {"1/Pa", "Pa**-1", "Pa-1"}, 0.1, "(Pa^-1)"},
    {{kind::COMP}, {"1/MPa", "MPa**-1", "MPa-1"}, 1.0e-7, "(MPa^-1)"},
    {{kind::COND}, {"ergs/sec_cm**2", "ergs/sec_cm2", "ergs/s_cm**2", "ergs/s_cm2", "erg/sec_cm**2", "erg/sec_cm2", "erg/s_cm**2", "erg/s_cm2", "ergs/sec cm**2", "ergs/sec cm2", "ergs/s cm**2", "ergs/s cm2", "erg/sec cm**2", "erg/sec cm2", "erg/s cm**2", "erg/s cm2"}, 1.0, "(erg/s-cm^2)"},
    {{kind::COND}, {"mW/m**2", "mW/m2"}, 1.0, "(mW/m^2)"},
    {{kind::COND}, {"W/m**2", "W/m2"}, 1.0e3, "(W/m^2)"},
    {{kind::COND}, {"J/sec_m**2", "J/sec_m2", "J/s_m**2", "J/s_m2", "J/sec m**2", "J/sec m2", "J/s m**2", "J/s m2"}, 1.0e3, "(J/s-m^2)"},
    {{kind::ENTH, kind::SRC2}, {"ergs/g", "erg/g"}, 1.0, "(erg/g)"},
    {{kind::ENTH, kind::SRC2}, {"J/g"}, 1.0e7, "(J/g)"},
    {{kind::ENTH, kind::SRC2}, {"kJ/kg"}, 1.0e7, "(kJ/kg)"},
    {{kind::ENTH, kind::SRC2}, {"J/kg"}, 1.0e4, "(J/kg)"},
    {{kind::PRES}, {"dynes/cm2", "dynes/cm**2", "dyne/cm2", "dyne/cm**2"}, 1.0, "(dyne/cm^2)"},
    {{kind::PRES}, {"MPa"}, 1.0e7, "(MPa)"},
    {{kind::PRES}, {"bars", "bar"}, 1.0e6, "(bar)"},
    {{kind::PRES}, {"Pa"}, 10.0, "(Pa)"},
    {{kind::PRES}, {"atm"}, 1.01325e6, "(atm)"},
    {{kind::XSPA, kind::YSPA, kind::ZSPA}, {"cm"}, 1.0, "(cm)"},
    {{kind::XSPA, kind::YSPA, kind::ZSPA}, {"m"}, 100.0, "(m)"},
    {{kind::XSPA, kind::YSPA, kind::ZSPA}, {"km"}, 1.0e5, "(km)"},
    {{kind::TEMP, kind::SRC2}, {"C", "deg C", "deg_C", "degrees Celsius", "degrees_Celsius", "degree C", "degree_C", "degrees C", "degrees_C"}, 1.0, "(Deg.C)", true},
    {{kind::SRC1}, {"g/s", "g/sec"}, 1.0, "(g/s)"},
    {{kind::SRC1}, {"kg/s", "kg/sec"}, 1.0e3, "(kg/s)"},
    {{kind::SRC1}, {"g/yr", "g/year"}, 3.17e-8, "(g/yr)"},
    {{kind::SRC1}, {"kg/yr", "kg/year"}, 3.17e-5, "(kg/yr)"},
};

// The spans refer to the two arrays above without copying them, so those must live as long as the
// program. The arrays hold vectors and may be built at program start; a call from another file's
// static initialisation could come too early. Factors follow from the units: 1 J/kg is 1.0e7 erg
// per 1000 g, so 1.0e4, and 1 mW/m**2 is 1.0e4 erg/s over 1.0e4 cm^2, so 1.0.
const UnitTables tables{labels, groups};

}  // namespace

// Passes the text on as written, so "bar" matches and "BAR" does not, and the permeability text
// "cm**2" is accepted while "cm^2" ends with error flag 14. PREC and TFLU have no label row here,
// so with a units text they leave `kodd` at 0 and lead to error flag 13.
void getunits_old(UnitsWork& w) { match_units(w, tables); }

}  // namespace vk

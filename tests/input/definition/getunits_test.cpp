/*
 * Checks how a units text in parentheses becomes a conversion factor and an output label, using
 * two tables of accepted spellings and the exact wording of the messages. A call takes a kind name
 * and a keyword text. It leaves its results in shared state: the entry of the kind in `units`, the
 * error flags 11 to 15, and lines on the echo and log units. The format number in `ctl` selects
 * the rules, so tests set it before they call. Since results stay in place, tests reset them
 * between calls unless the carry-over is the point, and reopen the echo before checking further
 * lines from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/getunits.h"
#include "model/units.h"
#include "platform/fio.h"
#include "tests/input/definition/text_files.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

// One accepted units text with the result it must give. The text is held without its parentheses
// and the label without padding; the tests add both.
struct Spelling {
    // Name of the kind, turned into its number by kind_of. The same text can stand under several
    // kinds, as "C" does under TEMP, TFLU and SRC2.
    const char* name;
    // Upper case throughout in the VER3 table, where letter case is ignored, but exactly as the
    // user must write it in the older table.
    const char* text;
    // Multiplies a value in the input units to give the cgs value: 2 km is 2 * 1.0e5 = 200000 cm.
    // A factor of 1 does not imply cgs units, since 1 mW/m^2 equals 1 erg/s-cm^2.
    double factor;
    // Names the input units, not the cgs ones. Spellings of the same units share a label: "CM2",
    // "CM^2" and "CM*2" all give "(cm^2)".
    const char* label;
};

// Every accepted units text of format VER3, by kind.
const Spelling ver3_spellings[] = {
    {"PORO", "UNITLESS", 1.0, "(-)"},
    {"PORO", "NONE", 1.0, "(-)"},
    {"PORO", "-", 1.0, "(-)"},
    {"PORO", "%", 0.01, "(%)"},
    {"PORO", "PERCENT", 0.01, "(%)"},
    {"XPER", "CM2", 1.0, "(cm^2)"},
    {"XPER", "CM^2", 1.0, "(cm^2)"},
    {"XPER", "CM*2", 1.0, "(cm^2)"},
    {"YPER", "CM2", 1.0, "(cm^2)"},
    {"YPER", "CM^2", 1.0, "(cm^2)"},
    {"YPER", "CM*2", 1.0, "(cm^2)"},
    {"ZPER", "CM2", 1.0, "(cm^2)"},
    {"ZPER", "CM^2", 1.0, "(cm^2)"},
    {"ZPER", "CM*2", 1.0, "(cm^2)"},
    {"XPER", "M2", 1.0e4, "(m^2)"},
    {"XPER", "M^2", 1.0e4, "(m^2)"},
    {"XPER", "M*2", 1.0e4, "(m^2)"},
    {"YPER", "M2", 1.0e4, "(m^2)"},
    {"YPER", "M^2", 1.0e4, "(m^2)"},
    {"YPER", "M*2", 1.0e4, "(m^2)"},
    {"ZPER", "M2", 1.0e4, "(m^2)"},
    {"ZPER", "M^2", 1.0e4, "(m^2)"},
    {"ZPER", "M*2", 1.0e4, "(m^2)"},
    {"XPER", "DARCY", 9.87e-9, "(darcy)"},
    {"YPER", "DARCY", 9.87e-9, "(darcy)"},
    {"ZPER", "DARCY", 9.87e-9, "(darcy)"},
    {"THER", "ERG/CM SEC K", 1.0, "(erg/s-cm-K)"},
    {"THER", "ERG/SEC-CM-K", 1.0, "(erg/s-cm-K)"},
    {"THER", "ERG/CM SEC C", 1.0, "(erg/s-cm-K)"},
    {"THER", "ERG/SEC-CM-C", 1.0, "(erg/s-cm-K)"},
    {"THER", "ERG/CM S K", 1.0, "(erg/s-cm-K)"},
    {"THER", "ERG/S-CM-K", 1.0, "(erg/s-cm-K)"},
    {"THER", "ERG/CM S C", 1.0, "(erg/s-cm-K)"},
    {"THER", "ERG/S-CM-C", 1.0, "(erg/s-cm-K)"},
    {"THER", "W/M K", 1.0e5, "(W/m-K)"},
    {"THER", "W/M-K", 1.0e5, "(W/m-K)"},
    {"THER", "W/M C", 1.0e5, "(W/m-K)"},
    {"THER", "W/M-C", 1.0e5, "(W/m-K)"},
    {"THER", "J/SEC M K", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/SEC-M-K", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/SEC M C", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/SEC-M-C", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/S M K", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/S-M-K", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/S M C", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/S-M-C", 1.0e5, "(J/s-m-K)"},
    {"SPEC", "ERG/G K", 1.0, "(erg/g-K)"},
    {"SPEC", "ERG/G-K", 1.0, "(erg/g-K)"},
    {"SPEC", "ERG/G C", 1.0, "(erg/g-K)"},
    {"SPEC", "ERG/G-C", 1.0, "(erg/g-K)"},
    {"SPEC", "J/G K", 1.0e7, "(J/g-K)"},
    {"SPEC", "J/G-K", 1.0e7, "(J/g-K)"},
    {"SPEC", "J/G C", 1.0e7, "(J/g-K)"},
    {"SPEC", "J/G-C", 1.0e7, "(J/g-K)"},
    {"SPEC", "J/KG K", 1.0e4, "(J/kg-K)"},
    {"SPEC", "J/KG-K", 1.0e4, "(J/kg-K)"},
    {"SPEC", "J/KG C", 1.0e4, "(J/kg-K)"},
    {"SPEC", "J/KG-C", 1.0e4, "(J/kg-K)"},
    {"SPEC", "KJ/KG K", 1.0e7, "(kJ/kg-K)"},
    {"SPEC", "KJ/KG-K", 1.0e7, "(kJ/kg-K)"},
    {"SPEC", "KJ/KG C", 1.0e7, "(kJ/kg-K)"},
    {"SPEC", "KJ/KG-C", 1.0e7, "(kJ/kg-K)"},
    {"RDEN", "G/CM3", 1.0, "(g/cm^3)"},
    {"RDEN", "G/CM^3", 1.0, "(g/cm^3)"},
    {"RDEN", "KG/M3", 0.001, "(kg/m^3)"},
    {"RDEN", "KG/M^3", 0.001, "(kg/m^3)"},
    {"COMP", "CM2/DYNE", 1.0, "(cm^2/dyne)"},
    {"COMP", "CM^2/DYNE", 1.0, "(cm^2/dyne)"},
    {"COMP", "1/BARS", 1.0e-6, "(bar^-1)"},
    {"COMP", "1/BAR", 1.0e-6, "(bar^-1)"},
    {"COMP", "BARS^-1", 1.0e-6, "(bar^-1)"},
    {"COMP", "BAR^-1", 1.0e-6, "(bar^-1)"},
    {"COMP", "BARS-1", 1.0e-6, "(bar^-1)"},
    {"COMP", "BAR-1", 1.0e-6, "(bar^-1)"},
    {"COMP", "1/PA", 0.1, "(Pa^-1)"},
    {"COMP", "PA^-1", 0.1, "(Pa^-1)"},
    {"COMP", "PA-1", 0.1, "(Pa^-1)"},
    {"COMP", "1/MPA", 1.0e-7, "(MPa^-1)"},
    {"COMP", "MPA^-1", 1.0e-7, "(MPa^-1)"},
    {"COMP", "MPA-1", 1.0e-7, "(MPa^-1)"},
    {"COND", "ERGS/SEC-CM^2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERGS/SEC-CM2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERGS/S-CM^2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERGS/S-CM2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERG/SEC-CM^2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERG/SEC-CM2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERG/S-CM^2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERG/S-CM2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERGS/SEC CM^2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERGS/SEC CM2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERGS/S CM^2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERGS/S CM2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERG/SEC CM^2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERG/SEC CM2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERG/S CM^2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ERG/S CM2", 1.0, "(erg/s-cm^2)"},
    {"COND", "MW/M^2", 1.0, "(mW/m^2)"},
    {"COND", "MW/M2", 1.0, "(mW/m^2)"},
    {"COND", "W/M^2", 1.0e3, "(W/m^2)"},
    {"COND", "W/M2", 1.0e3, "(W/m^2)"},
    {"COND", "J/SEC-M^2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/SEC-M2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/S-M^2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/S-M2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/SEC M^2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/SEC M2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/S M^2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/S M2", 1.0e3, "(J/s-m^2)"},
    {"ENTH", "ERGS/G", 1.0, "(erg/g)"},
    {"ENTH", "ERG/G", 1.0, "(erg/g)"},
    {"SRC2", "ERGS/G", 1.0, "(erg/g)"},
    {"SRC2", "ERG/G", 1.0, "(erg/g)"},
    {"ENTH", "J/G", 1.0e7, "(J/g)"},
    {"SRC2", "J/G", 1.0e7, "(J/g)"},
    {"ENTH", "KJ/KG", 1.0e7, "(kJ/kg)"},
    {"SRC2", "KJ/KG", 1.0e7, "(kJ/kg)"},
    {"ENTH", "J/KG", 1.0e4, "(J/kg)"},
    {"SRC2", "J/KG", 1.0e4, "(J/kg)"},
    {"PRES", "DYNES/CM2", 1.0, "(dyne/cm^2)"},
    {"PRES", "DYNES/CM^2", 1.0, "(dyne/cm^2)"},
    {"PRES", "DYNE/CM2", 1.0, "(dyne/cm^2)"},
    {"PRES", "DYNE/CM^2", 1.0, "(dyne/cm^2)"},
    {"PRES", "MPA", 1.0e7, "(MPa)"},
    {"PRES", "BARS", 1.0e6, "(bar)"},
    {"PRES", "BAR", 1.0e6, "(bar)"},
    {"PRES", "PA", 10.0, "(Pa)"},
    {"XSPA", "CM", 1.0, "(cm)"},
    {"YSPA", "CM", 1.0, "(cm)"},
    {"ZSPA", "CM", 1.0, "(cm)"},
    {"XSPA", "M", 100.0, "(m)"},
    {"YSPA", "M", 100.0, "(m)"},
    {"ZSPA", "M", 100.0, "(m)"},
    {"XSPA", "KM", 1.0e5, "(km)"},
    {"YSPA", "KM", 1.0e5, "(km)"},
    {"ZSPA", "KM", 1.0e5, "(km)"},
    {"TEMP", "C", 1.0, "(Deg.C)"},
    {"TEMP", "DEG C", 1.0, "(Deg.C)"},
    {"TEMP", "DEG.C", 1.0, "(Deg.C)"},
    {"TEMP", "DEG-C", 1.0, "(Deg.C)"},
    {"TEMP", "DEGREES CELSIUS", 1.0, "(Deg.C)"},
    {"TEMP", "DEGREES-CELSIUS", 1.0, "(Deg.C)"},
    {"TEMP", "DEGREE C", 1.0, "(Deg.C)"},
    {"TEMP", "DEGREE-C", 1.0, "(Deg.C)"},
    {"TEMP", "DEGREES C", 1.0, "(Deg.C)"},
    {"TEMP", "DEGREES-C", 1.0, "(Deg.C)"},
    {"TFLU", "C", 1.0, "(Deg.C)"},
    {"TFLU", "DEG C", 1.0, "(Deg.C)"},
    {"TFLU", "DEG.C", 1.0, "(Deg.C)"},
    {"TFLU", "DEG-C", 1.0, "(Deg.C)"},
    {"TFLU", "DEGREES CELSIUS", 1.0, "(Deg.C)"},
    {"TFLU", "DEGREES-CELSIUS", 1.0, "(Deg.C)"},
    {"TFLU", "DEGREE C", 1.0, "(Deg.C)"},
    {"TFLU", "DEGREE-C", 1.0, "(Deg.C)"},
    {"TFLU", "DEGREES C", 1.0, "(Deg.C)"},
    {"TFLU", "DEGREES-C", 1.0, "(Deg.C)"},
    {"SRC2", "C", 1.0, "(Deg.C)"},
    {"SRC2", "DEG C", 1.0, "(Deg.C)"},
    {"SRC2", "DEG.C", 1.0, "(Deg.C)"},
    {"SRC2", "DEG-C", 1.0, "(Deg.C)"},
    {"SRC2", "DEGREES CELSIUS", 1.0, "(Deg.C)"},
    {"SRC2", "DEGREES-CELSIUS", 1.0, "(Deg.C)"},
    {"SRC2", "DEGREE C", 1.0, "(Deg.C)"},
    {"SRC2", "DEGREE-C", 1.0, "(Deg.C)"},
    {"SRC2", "DEGREES C", 1.0, "(Deg.C)"},
    {"SRC2", "DEGREES-C", 1.0, "(Deg.C)"},
    {"SRC1", "G/S", 1.0, "(g/s)"},
    {"SRC1", "G/SEC", 1.0, "(g/s)"},
    {"SRC1", "KG/S", 1.0e3, "(kg/s)"},
    {"SRC1", "KG/SEC", 1.0e3, "(kg/s)"},
    {"SRC1", "G/YR", 3.17e-8, "(g/yr)"},
    {"SRC1", "G/YEAR", 3.17e-8, "(g/yr)"},
    {"SRC1", "KG/YR", 3.17e-5, "(kg/yr)"},
    {"SRC1", "KG/YEAR", 3.17e-5, "(kg/yr)"},
    {"PREC", "CM^3/SEC-CM^2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM3/SEC-CM2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM^3/S-CM2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM3/S-CM^2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM^3/S-CM^2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM3/S-CM2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM^3/SEC CM^2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM3/SEC CM2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM^3/S CM^2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM^3/S CM2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM3/SEC CM^2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM3/S CM2", 1.0, "(cm^3/s-cm^2)"},
    {"PREC", "CM/S", 1.0, "(cm/s)"},
    {"PREC", "CM/SEC", 1.0, "(cm/s)"},
    {"PREC", "M^3/SEC-M^2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M3/SEC-M2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M^3/S-M2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M3/S-M^2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M^3/S-M^2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M3/S-M2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M^3/SEC M^2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M3/SEC M2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M^3/S M^2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M^3/S M2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M3/SEC M^2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M3/S M2", 100.0, "(m^3/s-m^2)"},
    {"PREC", "M/S", 100.0, "(m/s)"},
    {"PREC", "M/SEC", 100.0, "(m/s)"},
    {"PREC", "MM/YR", 3.1688e-9, "(mm/yr)"},
    {"PREC", "M/YR", 3.1688e-6, "(m/yr)"},
};

// Every accepted units text of formats 2FOR and VER2, by kind, as written.
const Spelling old_spellings[] = {
    {"PORO", "unitless", 1.0, "(-)"},
    {"PORO", "none", 1.0, "(-)"},
    {"PORO", "%", 0.01, "(%)"},
    {"PORO", "per cent", 0.01, "(%)"},
    {"PORO", "Per cent", 0.01, "(%)"},
    {"XPER", "cm2", 1.0, "(cm^2)"},
    {"XPER", "cm**2", 1.0, "(cm^2)"},
    {"XPER", "cm*2", 1.0, "(cm^2)"},
    {"YPER", "cm2", 1.0, "(cm^2)"},
    {"YPER", "cm**2", 1.0, "(cm^2)"},
    {"YPER", "cm*2", 1.0, "(cm^2)"},
    {"ZPER", "cm2", 1.0, "(cm^2)"},
    {"ZPER", "cm**2", 1.0, "(cm^2)"},
    {"ZPER", "cm*2", 1.0, "(cm^2)"},
    {"XPER", "m2", 1.0e4, "(m^2)"},
    {"XPER", "m**2", 1.0e4, "(m^2)"},
    {"XPER", "m*2", 1.0e4, "(m^2)"},
    {"YPER", "m2", 1.0e4, "(m^2)"},
    {"YPER", "m**2", 1.0e4, "(m^2)"},
    {"YPER", "m*2", 1.0e4, "(m^2)"},
    {"ZPER", "m2", 1.0e4, "(m^2)"},
    {"ZPER", "m**2", 1.0e4, "(m^2)"},
    {"ZPER", "m*2", 1.0e4, "(m^2)"},
    {"XPER", "darcy", 9.87e-9, "(darcy)"},
    {"XPER", "Darcy", 9.87e-9, "(darcy)"},
    {"YPER", "darcy", 9.87e-9, "(darcy)"},
    {"YPER", "Darcy", 9.87e-9, "(darcy)"},
    {"ZPER", "darcy", 9.87e-9, "(darcy)"},
    {"ZPER", "Darcy", 9.87e-9, "(darcy)"},
    {"THER", "erg/cm sec K", 1.0, "(erg/s-cm-K)"},
    {"THER", "erg/cm_sec_K", 1.0, "(erg/s-cm-K)"},
    {"THER", "erg/cm sec C", 1.0, "(erg/s-cm-K)"},
    {"THER", "erg/cm_sec_C", 1.0, "(erg/s-cm-K)"},
    {"THER", "erg/cm s K", 1.0, "(erg/s-cm-K)"},
    {"THER", "erg/cm_s_K", 1.0, "(erg/s-cm-K)"},
    {"THER", "erg/cm s C", 1.0, "(erg/s-cm-K)"},
    {"THER", "erg/cm_s_C", 1.0, "(erg/s-cm-K)"},
    {"THER", "W/m K", 1.0e5, "(W/m-K)"},
    {"THER", "W/m_K", 1.0e5, "(W/m-K)"},
    {"THER", "W/m C", 1.0e5, "(W/m-K)"},
    {"THER", "W/m_C", 1.0e5, "(W/m-K)"},
    {"THER", "J/m sec K", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/m_sec_K", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/m sec C", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/m_sec_C", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/m s K", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/m_s_K", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/m s C", 1.0e5, "(J/s-m-K)"},
    {"THER", "J/m_s_C", 1.0e5, "(J/s-m-K)"},
    {"SPEC", "erg/g K", 1.0, "(erg/g-K)"},
    {"SPEC", "erg/g_K", 1.0, "(erg/g-K)"},
    {"SPEC", "erg/g C", 1.0, "(erg/g-K)"},
    {"SPEC", "erg/g_C", 1.0, "(erg/g-K)"},
    {"SPEC", "J/g K", 1.0e7, "(J/g-K)"},
    {"SPEC", "J/g_K", 1.0e7, "(J/g-K)"},
    {"SPEC", "J/g C", 1.0e7, "(J/g-K)"},
    {"SPEC", "J/g_C", 1.0e7, "(J/g-K)"},
    {"SPEC", "J/kg K", 1.0e4, "(J/kg-K)"},
    {"SPEC", "J/kg_K", 1.0e4, "(J/kg-K)"},
    {"SPEC", "J/kg C", 1.0e4, "(J/kg-K)"},
    {"SPEC", "J/kg_C", 1.0e4, "(J/kg-K)"},
    {"SPEC", "kJ/kg K", 1.0e7, "(kJ/kg-K)"},
    {"SPEC", "kJ/kg_K", 1.0e7, "(kJ/kg-K)"},
    {"SPEC", "kJ/kg C", 1.0e7, "(kJ/kg-K)"},
    {"SPEC", "kJ/kg_C", 1.0e7, "(kJ/kg-K)"},
    {"RDEN", "g/cm3", 1.0, "(g/cm^3)"},
    {"RDEN", "g/cm**3", 1.0, "(g/cm^3)"},
    {"RDEN", "kg/m3", 0.001, "(kg/m^3)"},
    {"RDEN", "kg/m**3", 0.001, "(kg/m^3)"},
    {"COMP", "cm2/dyne", 1.0, "(cm^2/dyne)"},
    {"COMP", "cm**2/dyne", 1.0, "(cm^2/dyne)"},
    {"COMP", "1/bars", 1.0e-6, "(bar^-1)"},
    {"COMP", "1/bar", 1.0e-6, "(bar^-1)"},
    {"COMP", "bars**-1", 1.0e-6, "(bar^-1)"},
    {"COMP", "bar**-1", 1.0e-6, "(bar^-1)"},
    {"COMP", "bars-1", 1.0e-6, "(bar^-1)"},
    {"COMP", "bar-1", 1.0e-6, "(bar^-1)"},
    {"COMP", "1/Pa", 0.1, "(Pa^-1)"},
    {"COMP", "Pa**-1", 0.1, "(Pa^-1)"},
    {"COMP", "Pa-1", 0.1, "(Pa^-1)"},
    {"COMP", "1/MPa", 1.0e-7, "(MPa^-1)"},
    {"COMP", "MPa**-1", 1.0e-7, "(MPa^-1)"},
    {"COMP", "MPa-1", 1.0e-7, "(MPa^-1)"},
    {"COND", "ergs/sec_cm**2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ergs/sec_cm2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ergs/s_cm**2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ergs/s_cm2", 1.0, "(erg/s-cm^2)"},
    {"COND", "erg/sec_cm**2", 1.0, "(erg/s-cm^2)"},
    {"COND", "erg/sec_cm2", 1.0, "(erg/s-cm^2)"},
    {"COND", "erg/s_cm**2", 1.0, "(erg/s-cm^2)"},
    {"COND", "erg/s_cm2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ergs/sec cm**2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ergs/sec cm2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ergs/s cm**2", 1.0, "(erg/s-cm^2)"},
    {"COND", "ergs/s cm2", 1.0, "(erg/s-cm^2)"},
    {"COND", "erg/sec cm**2", 1.0, "(erg/s-cm^2)"},
    {"COND", "erg/sec cm2", 1.0, "(erg/s-cm^2)"},
    {"COND", "erg/s cm**2", 1.0, "(erg/s-cm^2)"},
    {"COND", "erg/s cm2", 1.0, "(erg/s-cm^2)"},
    {"COND", "mW/m**2", 1.0, "(mW/m^2)"},
    {"COND", "mW/m2", 1.0, "(mW/m^2)"},
    {"COND", "W/m**2", 1.0e3, "(W/m^2)"},
    {"COND", "W/m2", 1.0e3, "(W/m^2)"},
    {"COND", "J/sec_m**2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/sec_m2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/s_m**2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/s_m2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/sec m**2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/sec m2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/s m**2", 1.0e3, "(J/s-m^2)"},
    {"COND", "J/s m2", 1.0e3, "(J/s-m^2)"},
    {"ENTH", "ergs/g", 1.0, "(erg/g)"},
    {"ENTH", "erg/g", 1.0, "(erg/g)"},
    {"SRC2", "ergs/g", 1.0, "(erg/g)"},
    {"SRC2", "erg/g", 1.0, "(erg/g)"},
    {"ENTH", "J/g", 1.0e7, "(J/g)"},
    {"SRC2", "J/g", 1.0e7, "(J/g)"},
    {"ENTH", "kJ/kg", 1.0e7, "(kJ/kg)"},
    {"SRC2", "kJ/kg", 1.0e7, "(kJ/kg)"},
    {"ENTH", "J/kg", 1.0e4, "(J/kg)"},
    {"SRC2", "J/kg", 1.0e4, "(J/kg)"},
    {"PRES", "dynes/cm2", 1.0, "(dyne/cm^2)"},
    {"PRES", "dynes/cm**2", 1.0, "(dyne/cm^2)"},
    {"PRES", "dyne/cm2", 1.0, "(dyne/cm^2)"},
    {"PRES", "dyne/cm**2", 1.0, "(dyne/cm^2)"},
    {"PRES", "MPa", 1.0e7, "(MPa)"},
    {"PRES", "bars", 1.0e6, "(bar)"},
    {"PRES", "bar", 1.0e6, "(bar)"},
    {"PRES", "Pa", 10.0, "(Pa)"},
    {"PRES", "atm", 1.01325e6, "(atm)"},
    {"XSPA", "cm", 1.0, "(cm)"},
    {"YSPA", "cm", 1.0, "(cm)"},
    {"ZSPA", "cm", 1.0, "(cm)"},
    {"XSPA", "m", 100.0, "(m)"},
    {"YSPA", "m", 100.0, "(m)"},
    {"ZSPA", "m", 100.0, "(m)"},
    {"XSPA", "km", 1.0e5, "(km)"},
    {"YSPA", "km", 1.0e5, "(km)"},
    {"ZSPA", "km", 1.0e5, "(km)"},
    {"TEMP", "C", 1.0, "(Deg.C)"},
    {"TEMP", "deg C", 1.0, "(Deg.C)"},
    {"TEMP", "deg_C", 1.0, "(Deg.C)"},
    {"TEMP", "degrees Celsius", 1.0, "(Deg.C)"},
    {"TEMP", "degrees_Celsius", 1.0, "(Deg.C)"},
    {"TEMP", "degree C", 1.0, "(Deg.C)"},
    {"TEMP", "degree_C", 1.0, "(Deg.C)"},
    {"TEMP", "degrees C", 1.0, "(Deg.C)"},
    {"TEMP", "degrees_C", 1.0, "(Deg.C)"},
    {"SRC2", "C", 1.0, "(Deg.C)"},
    {"SRC2", "deg C", 1.0, "(Deg.C)"},
    {"SRC2", "deg_C", 1.0, "(Deg.C)"},
    {"SRC2", "degrees Celsius", 1.0, "(Deg.C)"},
    {"SRC2", "degrees_Celsius", 1.0, "(Deg.C)"},
    {"SRC2", "degree C", 1.0, "(Deg.C)"},
    {"SRC2", "degree_C", 1.0, "(Deg.C)"},
    {"SRC2", "degrees C", 1.0, "(Deg.C)"},
    {"SRC2", "degrees_C", 1.0, "(Deg.C)"},
    {"SRC1", "g/s", 1.0, "(g/s)"},
    {"SRC1", "g/sec", 1.0, "(g/s)"},
    {"SRC1", "kg/s", 1.0e3, "(kg/s)"},
    {"SRC1", "kg/sec", 1.0e3, "(kg/s)"},
    {"SRC1", "g/yr", 3.17e-8, "(g/yr)"},
    {"SRC1", "g/year", 3.17e-8, "(g/yr)"},
    {"SRC1", "kg/yr", 3.17e-5, "(kg/yr)"},
    {"SRC1", "kg/year", 3.17e-5, "(kg/yr)"},
};

// Gives the number of a kind as its position in kind_names counted from 1, so that 0 is free to
// mean "no such kind", just as in the number getunits returns.
int kind_of(std::string_view name)
{
    const auto it = std::find(kind_names.begin(), kind_names.end(), name);
    // The end test has to come first, as an unknown name would otherwise be numbered one past the
    // last kind.
    return it == kind_names.end() ? 0 : static_cast<int>(it - kind_names.begin()) + 1;
}

// Works on its own copy of the text, so the table entry stays as it is.
std::string lower(std::string s)
{
    for (char& c : s) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Together with lower this makes the other letter cases of an older spelling: "Darcy" gives
// "DARCY", which must be refused, and "darcy", which is listed itself.
std::string upper(std::string s)
{
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// Expected lines are compared in full, so runs of blanks are written as counts that can be checked
// against the field widths.
std::string blanks(int n) { return std::string(n, ' '); }

// Gives each test an empty units table, no error flags, format 3 and freshly opened echo and log
// files.
class GetunitsTest : public test::TmpDirTest {
protected:
    // The base class goes first because it provides the temporary directory in which the two files
    // are then opened.
    void SetUp() override
    {
        TmpDirTest::SetUp();
        units.reset();
        clear_errflags();
        // Format 3 is VER3, 2 is VER2 and 1 is 2FOR. Setting it here keeps a format chosen by one
        // test from reaching the next.
        ctl.ifmtver = 3;
        // Both files must be connected before the first call, since getunits writes its echo and
        // its messages to these units.
        fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace, fio::Action::Write);
        fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write);
    }

    int call(std::string_view name, std::string_view text)
    {
        // Starts at -1, a value no test expects, so that a returned 0 is known to come from
        // getunits and not from the initial value.
        int kodd = -1;
        getunits(name, text, kodd);
        return kodd;
    }

    // Numbers of the units error flags that are set.
    static std::vector<int> unit_flags() { return test::set_errflags(11, 15); }

    // The unit is passed along with the name. A test that wants to look at later output opens the
    // unit again first.
    std::vector<std::string> echo() { return test::read_file("Out_Probdefine", unit_echo); }
    std::vector<std::string> log() { return test::read_file("Calc_log", unit_log); }
};

// Runs through the whole VER3 table twice per entry, once in upper and once in lower case.
TEST_F(GetunitsTest, EveryVer3SpellingGivesItsFactorAndLabelInAnyLetterCase)
{
    for (const Spelling& s : ver3_spellings) {
        // For texts without letters, such as "%" or "-", both rounds are the same, which does no
        // harm.
        for (const std::string& text : {std::string(s.text), lower(s.text)}) {
            SCOPED_TRACE(std::string(s.name) + " (" + text + ")");
            // Without the reset, the result of the entry before could pass for this one, as
            // neighbours often share both factor and label.
            units.reset();
            clear_errflags();
            EXPECT_EQ(call(s.name, "(" + text + ")"), kind_of(s.name));
            // The table is indexed by kind number counted from 1, which is what kind_of gives.
            EXPECT_DOUBLE_EQ(units.unitfac(kind_of(s.name)), s.factor);
            // Labels are stored padded to a fixed width, so the expected one is padded in the same
            // way before the comparison.
            EXPECT_EQ(units.unitlab(kind_of(s.name)), pad_label(s.label));
            EXPECT_TRUE(unit_flags().empty());
        }
    }
}

// In the older formats letter case matters, so every entry is tried as listed and then in the
// cases that are not listed.
TEST_F(GetunitsTest, OlderSpellingsMatchOnlyAsWritten)
{
    // Format 2 stands for both older formats here; they differ in how missing units are treated,
    // which other tests cover.
    ctl.ifmtver = 2;
    for (const Spelling& s : old_spellings) {
        SCOPED_TRACE(std::string(s.name) + " (" + s.text + ")");
        units.reset();
        clear_errflags();
        EXPECT_EQ(call(s.name, std::string("(") + s.text + ")"), kind_of(s.name));
        EXPECT_DOUBLE_EQ(units.unitfac(kind_of(s.name)), s.factor);
        EXPECT_EQ(units.unitlab(kind_of(s.name)), pad_label(s.label));
        EXPECT_TRUE(unit_flags().empty());

        // Another letter case is no spelling, unless it stands in the table itself.
        for (const std::string& other : {upper(s.text), lower(s.text)}) {
            // Looks for the altered text under the same kind. The view is needed for the names:
            // comparing two plain character pointers would compare addresses, not text.
            const bool listed = std::any_of(std::begin(old_spellings), std::end(old_spellings), [&](const Spelling& o) {
                return std::string_view(o.name) == s.name && other == o.text;
            });
            // Covers texts that altering leaves unchanged, such as "%", and pairs such as "Darcy"
            // and "darcy" that are both accepted.
            if (listed) {
                continue;
            }
            SCOPED_TRACE("as " + other);
            // Only the flags are cleared. The factor of the accepted call before is still in the
            // table, so the 0 expected below proves that a refusal overwrites it.
            clear_errflags();
            call(s.name, "(" + other + ")");
            EXPECT_EQ(units.unitfac(kind_of(s.name)), 0.0);
            // Flag 14 alone means that parentheses were found but their content is no spelling of
            // this kind.
            EXPECT_EQ(unit_flags(), std::vector<int>{14});
        }
    }
}

// Covers the ways in which a call fails or falls back, and the limits between them, with one row
// per situation.
TEST_F(GetunitsTest, MissingUnknownAndMisplacedUnitsTexts)
{
    struct Case {
        // Format number put into ctl for this row.
        int fmt;
        const char* name;
        const char* text;
        // The complete set of units flags expected, in ascending order. An empty list means the
        // text is accepted without a message.
        std::vector<int> flags;
        // Kind number to be returned. It is given even when the units text is refused, and is 0
        // only for a name that is no kind in the row's format.
        int kodd;
        // A refused or missing text gives 0, except in format 1, where missing units fall back to
        // cgs with factor 1.
        double factor;
        const char* label;  // nullptr: the label stays blank
    };
    // Flag 11 is missing units in format 1, 12 missing units in the later formats, 13 an unknown
    // name and 14 an unknown text. A blank after the opening parenthesis spoils the text, while
    // blanks before the closing one are ignored. A lone parenthesis or an empty pair counts as
    // missing, but a closing one ahead of the opening one gives 14. PREC and TFLU are no kinds in
    // format 2, and "atm" is accepted only in the older formats.
    const Case cases[] = {
        {3, "XPER", "(FURLONGS)", {14}, 2, 0.0, nullptr},
        {3, "XPER", "  no units on this line", {12}, 2, 0.0, nullptr},
        {3, "XPER", "()", {12}, 2, 0.0, nullptr},
        {3, "XPER", "(m^2", {12}, 2, 0.0, nullptr},
        {3, "XPER", "m^2)", {12}, 2, 0.0, nullptr},
        {2, "XPER", "", {12}, 2, 0.0, nullptr},
        {1, "XPER", "", {11}, 2, 1.0, "(cm**2)"},
        {1, "ENTH", "()", {11}, 10, 1.0, "(erg/g)"},
        {1, "PORO", "", {11}, 1, 1.0, "(unitless)"},
        {1, "ABCD", "", {11, 13}, 0, 0.0, nullptr},
        {3, "ABCD", "", {12}, 0, 0.0, nullptr},
        {3, "ABCD", "(m)", {13}, 0, 0.0, nullptr},
        {2, "PREC", "(cm/s)", {13}, 0, 0.0, nullptr},
        {2, "TFLU", "(C)", {13}, 0, 0.0, nullptr},
        {3, "PREC", "(cm/s)", {}, 18, 1.0, "(cm/s)"},
        {3, "ZSPA", "( m)", {14}, 14, 0.0, nullptr},
        {3, "ZSPA", "(m    )", {}, 14, 100.0, "(m)"},
        {3, "ZSPA", ") (m)", {14}, 14, 0.0, nullptr},
        {3, "PORO", "(percent)", {}, 1, 0.01, "(%)"},
        {2, "PORO", "(percent)", {14}, 1, 0.0, nullptr},
        {2, "PORO", "(Per cent)", {}, 1, 0.01, "(%)"},
        {2, "XPER", "(DARCY)", {14}, 2, 0.0, nullptr},
        {2, "XPER", "(cm^2)", {14}, 2, 0.0, nullptr},
        {2, "PRES", "(atm)", {}, 11, 1.01325e6, "(atm)"},
        {3, "PRES", "(ATM)", {14}, 11, 0.0, nullptr},
        {3, "COND", "(mw/M2)", {}, 9, 1.0, "(mW/m^2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fmt) + " " + c.name + " " + c.text);
        // Needed for the rows with a blank label: a refusal keeps the label that was there before,
        // which would then be that of an earlier row of the same kind.
        units.reset();
        clear_errflags();
        // Set in every row, as the rows mix the formats.
        ctl.ifmtver = c.fmt;
        EXPECT_EQ(call(c.name, c.text), c.kodd);
        EXPECT_EQ(unit_flags(), c.flags);
        // Number 0 has no entry in the table, which begins at 1.
        if (c.kodd != 0) {
            EXPECT_DOUBLE_EQ(units.unitfac(c.kodd), c.factor);
            // With no label expected, the empty text is padded to a field of blanks, the state
            // after a reset.
            EXPECT_EQ(units.unitlab(c.kodd), pad_label(c.label ? c.label : ""));
        }
    }
}

// An unknown name must change no entry at all, even when the units text would be valid for another
// kind.
TEST_F(GetunitsTest, NameOfNoKindLeavesTheTableUntouched)
{
    call("ABCD", "(m)");
    // All kinds are checked, since with no number to go by the wrong entry could be any of them.
    for (int k = 1; k <= nkinds; ++k) {
        EXPECT_EQ(units.unitfac(k), 0.0);
        EXPECT_EQ(units.unitlab(k), blanks(13));
    }
    const auto e = echo();
    // The units text is echoed although the name is unknown. It has a 20-character field, so "m"
    // is followed by 19 blanks.
    EXPECT_TRUE(test::has_line(e, blanks(13) + "User specified input units: m" + blanks(19)));
    // The whole log is compared: there is a message about the name and none about the units.
    EXPECT_EQ(log(), (std::vector<std::string>{"", " **** Problem with input array named: ABCD *****",
                                               "      Check array name"}));
}

// Fixes the full message for an unknown text in format 3, including the order of its lines.
TEST_F(GetunitsTest, UnrecognisedUnitsAreReportedUpperCasedWithTheAcceptedOnes)
{
    // What follows the closing parenthesis is ignored and must not appear in any message.
    call("ZSPA", "(furlongs) and more");
    // The echo keeps the letter case as typed, while the log below shows the text in upper case.
    // "furlongs" fills 8 of the 20 characters, leaving 12 blanks.
    EXPECT_TRUE(test::has_line(echo(), blanks(13) + "User specified input units: furlongs" + blanks(12)));
    // The list has five slots in format 3, each made of two blanks and a 13-character label. Only
    // two are filled for a length, because the cgs unit (cm) is named on its own line and not
    // repeated.
    const std::string list = blanks(11) + "  (m)          " + "  (km)         " + ("  " + blanks(13)) +
                             ("  " + blanks(13)) + ("  " + blanks(13));
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "",
                         " **** ERROR determining units for array ZSPA *****",
                         "      Input units - FURLONGS             not appropriate",
                         blanks(13) + "VELKORANDI cgs units for array ZSPA are (cm)         ",
                         blanks(13) + "Other available input units are:",
                         list,
                     }));
}

// In VER2 missing units are an error: the log names the cgs units, but they are not taken as a
// default.
TEST_F(GetunitsTest, MissingUnitsInVer2IsAnErrorWithTheCgsUnitsNamed)
{
    ctl.ifmtver = 2;
    // The text is not empty, but without parentheses nothing in it counts as units.
    call("RDEN", "keyword line without units");
    // The older formats have four slots instead of five, and their labels write powers with "**",
    // as their spellings do.
    const std::string list = blanks(11) + "  (kg/m**3)    " + ("  " + blanks(13)) + ("  " + blanks(13)) +
                             ("  " + blanks(13));
    // The advice about parentheses stands before the accepted units here. For 2FOR it comes last,
    // so the two messages cannot share one expected text.
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "",
                         "      **** **** ERROR determining units for array RDEN *****",
                         blanks(13) + "Check that units are enclosed in parentheses and",
                         blanks(13) + "that they are on the same line as the array name",
                         blanks(13) + "VELKORANDI cgs units for array RDEN are (g/cm**3)    ",
                         blanks(13) + "Other available input units are:",
                         list,
                     }));
    // No factor is set, in contrast to 2FOR, where the same omission gives 1.
    EXPECT_EQ(units.unitfac(kind::RDEN), 0.0);
}

// In 2FOR the same omission is only a warning, and the call ends with usable cgs units.
TEST_F(GetunitsTest, MissingUnitsIn2forWarnsAndReadsCgsUnits)
{
    ctl.ifmtver = 1;
    call("TEMP", "");
    // All four slots are blank because Celsius is the only temperature unit, so there is no
    // alternative to offer.
    const std::string list = blanks(11) + ("  " + blanks(13)) + ("  " + blanks(13)) + ("  " + blanks(13)) +
                             ("  " + blanks(13));
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "",
                         "      **** WARNING - Problem determining units for array TEMP *****",
                         blanks(13) + "Using VELKORANDI cgs units (C)          ",
                         blanks(13) + "Other available input units are:",
                         list,
                         blanks(13) + "Check that units are enclosed in parentheses and",
                         blanks(13) + "that they are on the same line as the array name",
                     }));
    // The factor 1 is what lets the values be taken as cgs after the warning.
    EXPECT_EQ(units.unitfac(kind::TEMP), 1.0);
    EXPECT_EQ(units.unitlab(kind::TEMP), pad_label("(C)"));
    // The label of entry 1 is not the cgs label: the conversion lines follow.
    const auto e = echo();
    EXPECT_TRUE(test::has_text(e, "Output label for units: (C)           Conversion factor:"));
    EXPECT_TRUE(test::has_line(e, blanks(13) + "Converting input values to VELKORANDI cgs units (Deg.C)      "));
    // The default counts as a choice of temperature units, so it also sets the units in which
    // enthalpy is put out.
    EXPECT_EQ(units.unitfac(kind::ENTH), 1.0e7);
}

// Format 1 with an unknown name and no units raises both the warning and the name error, so two
// messages are compared in one call.
TEST_F(GetunitsTest, MessagesGoToTheTerminalAsToTheLog)
{
    ctl.ifmtver = 1;
    const std::string screen = test::terminal_output([&] { call("ABCD", ""); });
    // The log lines are joined with line ends so that a single comparison covers wording, order
    // and blank lines.
    std::string logged;
    for (const std::string& l : log()) {
        logged += l + "\n";
    }
    EXPECT_EQ(screen, logged);
    // Confirms that both messages were really produced, as two empty texts would also be equal.
    EXPECT_EQ(unit_flags(), (std::vector<int>{11, 13}));
}

// Temperature and enthalpy are linked: giving units for one also fills the entry of the other,
// which then serves for output.
TEST_F(GetunitsTest, TemperatureAndEnthalpySetTheOutputUnitsOfTheOther)
{
    call("TEMP", "(Degrees Celsius)");
    EXPECT_EQ(units.unitfac(kind::TEMP), 1.0);
    EXPECT_EQ(units.unitlab(kind::TEMP), pad_label("(Deg.C)"));
    // The enthalpy entry was never asked for. It gets kJ/kg, and 1 kJ/kg is 1.0e7 erg/g.
    EXPECT_EQ(units.unitfac(kind::ENTH), 1.0e7);
    EXPECT_EQ(units.unitlab(kind::ENTH), pad_label("(kJ/kg)"));
    auto e = echo();
    EXPECT_TRUE(test::has_line(e, blanks(13) + "Default output units assigned for Enthalpy: (kJ/kg)      "));
    // The label "(Deg.C)" is the cgs label itself, so no conversion is announced.
    EXPECT_TRUE(test::has_line(e, blanks(13) + "No conversion necessary, VELKORANDI cgs units used for input"));

    // Clears the temperature entry of the first half, which would otherwise satisfy the checks for
    // the opposite direction.
    units.reset();
    // Opened again because echo() has already read the file. Replacing it also removes the earlier
    // lines, so they cannot match below.
    fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace, fio::Action::Write);
    // Lower case is accepted in format 3, yet the label comes out in its fixed form "(J/g)".
    call("ENTH", "(j/g)");
    EXPECT_EQ(units.unitfac(kind::ENTH), 1.0e7);
    EXPECT_EQ(units.unitlab(kind::ENTH), pad_label("(J/g)"));
    EXPECT_EQ(units.unitfac(kind::TEMP), 1.0);
    // A derived temperature is labelled "(C)", not "(Deg.C)" as when the user gives it.
    EXPECT_EQ(units.unitlab(kind::TEMP), pad_label("(C)"));
    e = echo();
    EXPECT_TRUE(test::has_line(e, blanks(13) + "Default output units assigned for Temperature: (C)          "));
    EXPECT_TRUE(test::has_line(e, blanks(13) + "Converting input values to VELKORANDI cgs units (erg/g)      "));
    EXPECT_TRUE(test::has_line(e, blanks(20) + "(Value in input units * factor = value in cgs units)"));

    // The derived units stay set when the units text is refused.
    units.reset();
    // Kelvin is in neither table of spellings, so this call is refused.
    call("TEMP", "(kelvin)");
    EXPECT_EQ(units.unitfac(kind::TEMP), 0.0);
    // A nonzero enthalpy factor is therefore no sign that the temperature units were accepted.
    EXPECT_EQ(units.unitfac(kind::ENTH), 1.0e7);
}

// Whether conversion lines are written depends on the label and not on the factor, with source
// temperature as a case of its own.
TEST_F(GetunitsTest, SourceTemperatureNeedsNoConversionButOtherLabelsDo)
{
    // SRC2 takes enthalpy as well as temperature units, and the Celsius label must count as
    // needing no conversion.
    call("SRC2", "(deg.c)");
    EXPECT_EQ(units.unitlab(kind::SRC2), pad_label(label_deg_c));
    EXPECT_TRUE(test::has_line(echo(), blanks(13) + "No conversion necessary, VELKORANDI cgs units used for input"));

    fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace, fio::Action::Write);
    // The factor is 1, as cm/s and cm^3/s-cm^2 are the same numerically, but the labels differ, so
    // the conversion lines must appear.
    call("PREC", "(cm/s)");
    EXPECT_TRUE(
        test::has_line(echo(), blanks(13) + "Converting input values to VELKORANDI cgs units (cm^3/s-cm^2)"));
}

// There is no reset between the calls here, because what one call leaves for the next is being
// tested.
TEST_F(GetunitsTest, LaterCallReplacesAndARefusedOneKeepsThePreviousLabel)
{
    call("PRES", "(bar)");
    EXPECT_EQ(units.unitfac(kind::PRES), 1.0e6);
    call("PRES", "(MPa)");
    EXPECT_EQ(units.unitfac(kind::PRES), 1.0e7);
    EXPECT_EQ(units.unitlab(kind::PRES), pad_label("(MPa)"));
    // "psi" is no accepted pressure unit. The refusal sets the factor to 0 but leaves "(MPa)" in
    // place, so the label alone does not tell whether the last call succeeded; the factor does.
    call("PRES", "(psi)");
    EXPECT_EQ(units.unitfac(kind::PRES), 0.0);
    EXPECT_EQ(units.unitlab(kind::PRES), pad_label("(MPa)"));
}

// The text has more than 20 characters, and both messages show only the first 20, ending in the
// middle of "thirty".
TEST_F(GetunitsTest, UnitsTextIsCutToTwentyCharacters)
{
    call("XSPA", "(a units text of thirty characters)");
    EXPECT_TRUE(test::has_line(echo(), blanks(13) + "User specified input units: a units text of thir"));
    // In the log the cut text fills its field completely, so the rest of the sentence follows
    // after a single blank.
    EXPECT_TRUE(test::has_line(log(), "      Input units - A UNITS TEXT OF THIR not appropriate"));
}

// Tries the limit from both sides by moving the closing parenthesis by one column.
TEST_F(GetunitsTest, OnlyTheFirst76CharactersOfTheKeywordTextAreSearched)
{
    // With 74 blanks the closing parenthesis is character 77, just outside the searched part, so
    // the units count as missing.
    call("XSPA", blanks(74) + "(m)");
    EXPECT_EQ(unit_flags(), std::vector<int>{12});
    // Flags stay set until cleared, so flag 12 would otherwise still be there after the next call.
    clear_errflags();
    // With 73 blanks the closing parenthesis is character 76, the last one searched, and the text
    // is accepted.
    call("XSPA", blanks(73) + "(m)");
    EXPECT_TRUE(unit_flags().empty());
    EXPECT_EQ(units.unitfac(kind::XSPA), 100.0);
}

}  // namespace
}  // namespace vk

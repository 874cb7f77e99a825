/*
 * Writes the rock types to the echo file, first as a map of type numbers for each y slice, then as
 * a table of eight parameters per rock type. Stored values are in the units of the system and are
 * divided by the unit factor, so the echo shows the units of the input. The sign of rock_val
 * steers each entry: zero or more is a constant, a negative number equal to a marker gets the
 * marker's text, and other negative numbers lead to the function of temperature. Functions of time
 * are looked up separately for the permeabilities. The model tables are read and not changed.
 */
#include "input/arrays/rock_type_echo.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "output/int_map.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kMapTitle = "--- Rock-type Distribution ---";
constexpr std::string_view kMapKey = "positive integer = Active node;  0 = Inactive node, out of domain";
constexpr std::string_view kMapSlice = "Rock-type Numbers for Slice";
constexpr std::string_view kTableTitle = "--- Parameter Values for Rock Types ---";
constexpr std::string_view kRockType = "Rock Type ";

// Fits the longest name, "Thermal Conductivity:", with its 21 characters; a longer name would be
// cut by name_of.
constexpr int kNameWidth = 21;
// The order is that of the parameter numbers 1 to 8, so X, Y and Z permeability must stay at 2, 3
// and 4.
constexpr std::array<std::string_view, 8> kParamNames = {
    "Porosity:",           "X-Permeability:", "Y-Permeability:", "Z-Permeability:",
    "Thermal Conductivity:", "Specific Heat:", "Rock Density:",   "Compressibility:"};

struct Marker {
    double value;
    std::string_view text;
};
// These are matched by exact equality, so whoever sets rock_val must store the very same number.
// The -1 left by the readers of functions must not appear in this list, or their tables would no
// longer be echoed.
constexpr std::array<Marker, 6> kMarkers = {{
    {-99.999, "- Value not defined by rock type"},
    {-16.0, "- Value defined as uniform f(depth)"},
    {-32.0, "- Value defined as linear f(depth)"},
    {-64.0, "- Value defined as exponential f(depth)"},
    {-128.0, "- Log Value defined as f(log(depth below land surface))"},
    {-256.0, "- Log Value defined as linear f(depth below land surface)"},
}};

constexpr std::string_view kStepFn = "- Value defined by Step f(Temperature)";
constexpr std::string_view kLogLinFn = "- Value defined by Log linear f(Temperature)";
constexpr std::string_view kLinFn = "- Value defined by Linear f(Temperature)";
constexpr std::string_view kTimeFn = "- Value defined by Linear f(Time)";
constexpr std::string_view kParameter = "Parameter ";
constexpr std::string_view kStepFirst1 = " for ";
constexpr std::string_view kStepFirst2 = "   T <  ";
constexpr std::string_view kStepFor = " for      ";
constexpr std::string_view kStepMid = " <= T < ";
constexpr std::string_view kStepLast = " <= T";
constexpr std::string_view kPointHead = "Parameter, Temperature  ";
constexpr std::string_view kVary = "- Vary from X-Perm by factor =";
// Labels of the points of a function of time; a fourth point has none.
constexpr std::array<std::string_view, 4> kTimeLabels = {"Parameter, Time ", "                ",
                                                         "Factor, Time    ", "                "};

constexpr std::string_view kLineFormat = "(TR10,3A)";
constexpr std::string_view kValueFormat = "(TR10,A,TR11,1P,G10.3,1X,A)";
constexpr std::string_view kStepFirstFormat = "(TR15,A,1P,G10.3,A,TR7,A,0P,F7.2)";
constexpr std::string_view kStepMidFormat = "(TR15,A,1P,G10.3,A,0P,F7.2,A,F7.2)";
constexpr std::string_view kStepLastFormat = "(TR15,A,1P,G10.3,A,0P,F7.2,A)";
constexpr std::string_view kPointFormat = "(TR15,A,1P,G10.3,A,0P,F10.2)";
constexpr std::string_view kVaryFormat = "(TR10,3A,1P,G9.2)";
constexpr std::string_view kTimeFormat = "(TR15,A,TR2,1P,G10.3,A,1P,G12.4)";

std::string name_of(int p)
{
    std::string s(kParamNames[static_cast<std::size_t>(p - 1)]);
    s.resize(kNameWidth, ' ');
    return s;
}

void echo_map()
{
    const Mesh& g = mesh;
    fio::write(unit_echo, "(/A)", {kMapTitle});
    fio::write(unit_echo, "(TR15,A)", {kMapKey});
    for (int j = 1; j <= g.ny; ++j) {
        // A grid with a single y slice needs no slice heading.
        if (g.ny > 1) {
            fio::write(unit_echo, "(/TR7,A,I4)", {kMapSlice, j});
        }
        write_int_map(unit_echo, print_layout(prt.iprtwidth),
                      [j](int i, int k) { return parameters.irock(cell_of(i, j, k)); });
    }
}

// The factor line of y (p = 3) or z (p = 4) permeability.
void vary_line(int p, int rt)
{
    // The ratio has no units and is printed without the unit factor, unlike the parameter values.
    const double factor = p == 3 ? parameters.rock_yrat(rt) : parameters.rock_zrat(rt);
    fio::write(unit_echo, kVaryFormat, {name_of(p), units.unitlab(p), kVary, factor});
}

// The lines of a function of temperature of parameter p for rock type rt.
void temperature_function(int p, int rt, const std::string& name, const std::string& label, double factor)
{
    const Parameters& r = parameters;
    const int n = r.rtft_npt(p, rt);
    // Point i keeps its value at place 2i-1 and its temperature at 2i, the layout written by
    // rd_rtftemp; point 3 is at places 5 and 6. Only the value is converted back to input units.
    auto value = [&](int i) { return r.rtft_pts(p, rt, 2 * i - 1) / factor; };
    auto temp = [&](int i) { return r.rtft_pts(p, rt, 2 * i); };
    switch (r.rtft_opt(p, rt)) {
    case 2:
        fio::write(unit_echo, kLineFormat, {name, label, kStepFn});
        // Value i applies from threshold i-1 up to, but not including, threshold i. Three values
        // with thresholds 100 and 200 give the lines T < 100, 100 <= T < 200 and 200 <= T, so the
        // last value has no threshold of its own to print.
        for (int i = 1; i <= n; ++i) {
            if (i == 1) {
                fio::write(unit_echo, kStepFirstFormat, {kParameter, value(i), kStepFirst1, kStepFirst2, temp(i)});
            } else if (i < n) {
                fio::write(unit_echo, kStepMidFormat, {kParameter, value(i), kStepFor, temp(i - 1), kStepMid, temp(i)});
            } else {
                fio::write(unit_echo, kStepLastFormat, {kParameter, value(i), kStepFor, temp(i - 1), kStepLast});
            }
        }
        break;
    case 3:
    case 4:
        fio::write(unit_echo, kLineFormat, {name, label, r.rtft_opt(p, rt) == 3 ? kLogLinFn : kLinFn});
        for (int i = 1; i <= n; ++i) {
            // Later points get blanks of the same length as the heading, which keeps the number
            // columns aligned.
            const std::string head = i == 1 ? std::string(kPointHead) : std::string(kPointHead.size(), ' ');
            fio::write(unit_echo, kPointFormat, {head, value(i), ",  ", temp(i)});
        }
        // The factor is relative to X permeability, so the line appears just when that
        // permeability (row 2) is itself a function of temperature.
        if (r.rtft_opt(p, rt) == 4 && (p == 3 || p == 4) && r.rtft_opt(2, rt) >= 2) {
            vary_line(p, rt);
        }
        break;
    default:
        break;
    }
}

void time_function(int p, int rt, const std::string& name, const std::string& label, double factor)
{
    const Parameters& r = parameters;
    const int q = p - 1;
    // A constant given as option 1 has already been printed from rock_val, so nothing is added for
    // it.
    if (r.rtfm_opt(q, rt) != 2) {
        return;
    }
    fio::write(unit_echo, kLineFormat, {name, label, kTimeFn});
    const int n = r.rtfm_npt(q, rt);
    // The second bound keeps the index within the four labels when the stored count is larger.
    for (int i = 1; i <= n && i <= static_cast<int>(kTimeLabels.size()); ++i) {
        double time = r.rtfm_pts(q, rt, 2 * i);
        // Undoes the conversion made on reading, so that times appear in years as they were given.
        if (ctl.itunit == 2) {
            time = seconds_to_years(time);
        }
        fio::write(unit_echo, kTimeFormat,
                   {kTimeLabels[static_cast<std::size_t>(i - 1)], r.rtfm_pts(q, rt, 2 * i - 1) / factor, ",", time});
    }
}

void echo_parameter(int p, int rt)
{
    const std::string name = name_of(p);
    const std::string& label = units.unitlab(p);
    const double factor = units.unitfac(p);
    const double v = parameters.rock_val(p, rt);
    // Zero is a valid constant and is printed as a value.
    if (v >= 0.0) {
        fio::write(unit_echo, kValueFormat, {name, v / factor, label});
    } else {
        bool marked = false;
        for (const Marker& m : kMarkers) {
            if (v == m.value) {
                fio::write(unit_echo, kLineFormat, {name, label, m.text});
                marked = true;
                break;
            }
        }
        // An unmarked negative value may also come from a function of time. temperature_function
        // writes nothing unless its option is 2, 3 or 4, and the permeability step below then
        // supplies the lines.
        if (!marked) {
            temperature_function(p, rt, name, label, factor);
        }
    }
    // The time tables have no rows for other parameters, so this range must be tested before the
    // call, which indexes row p-1.
    if (p >= 2 && p <= 4) {
        time_function(p, rt, name, label, factor);
    }
    // Row 1 of the time tables is X permeability. When it varies with time, the Y and Z entries
    // also show their ratio to it, whatever was printed for them above.
    if ((p == 3 || p == 4) && parameters.rtfm_opt(1, rt) >= 2) {
        vary_line(p, rt);
    }
}

void echo_table()
{
    fio::write(unit_echo, "(/A)", {kTableTitle});
    for (int l = 1; l <= parameters.nrock; ++l) {
        // The heading and the table lookups use the rock type number from the list, not the
        // position l, so the numbers need not run from 1 without gaps.
        const int rt = parameters.rock_list(l);
        fio::write(unit_echo, "(/TR7,A,I3)", {kRockType, rt});
        for (int p = 1; p <= 8; ++p) {
            echo_parameter(p, rt);
        }
    }
}

}  // namespace

void echo_rock_types()
{
    echo_map();
    echo_table();
}

}  // namespace vk

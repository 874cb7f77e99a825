/*
 * Holds the texts of the numbered errors and prints those whose flags are set. A caller can look
 * up one row by its number or walk through all of them, while error_report reads run.errflag,
 * decides whether there is anything to say and passes each flagged row to write_row. The layout of
 * a row decides which further lines follow its text. The rows stand in ascending order of number,
 * and that alone puts the report in order, as nothing here sorts.
 */
#include "control/error_table.h"

#include <algorithm>
#include <string>

#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "platform/fio.h"

namespace vk {

namespace {

// The numbered error table. Numbers 18, 69, 92-100, 115-120 and 139-171
// have no row. The spacing of the texts is theirs and is not uniform.
// clang-format off
constexpr ErrorRow rows[] = {
    {1, "1  - GDATA - Problem with node sequence numbers"},
    {2, "2 - GFILES - Input file does not exist"},
    {3, "3 - GFILES - Input file for i.c. pressure and porosity does not exist"},
    {4, "4 - GFILES - Invalid value for NPLACE"},
    {5, "5 - GFILES - Unable to locate velkorandi tables"},
    {6, "6 - GDATA - First line of input data file does not begin with TITLE"},
    {7, "7 - GDATA - Unable to recognize format flag for input data file"},
    {8, "8 - GDATA - Problem grid dimensions larger than compiled limits"},
    {9, "9 - GDATA - MPNXYYZ Dimension must be greater than one"},
    {10, "10 - GDATA - Initial condition P & PHI should not be input from file", "because either BETA = 0 or start time = 0", ErrorLayout::ic_file},
    {11, "11 - GETUNITS - Units problem with array input Will default to base cgs units"},
    {12, "12 - GETUNITS - Units problem with array input"},
    {13, "13 - GETUNITS - Array name not recognized"},
    {14, "14 - GETUNITS - Array units not recognized"},
    {15, "15 - GETUNITS - Conversion factor error for array units"},
    {16, "16 - INPUTPH - Initial conditions for temperature or enthalpy are incomplete"},
    {17, "17 - INPUTPH - Pressure must not be redefined for temperature calculation option 33"},
    {19, "19 - GDATA - Factor for maximum time step increase must be greater than one"},
    {20, "20 - GDATA - Invalid index for permeability function"},
    {21, "21 - RD - A parameter is using ROCK type input which is not available"},
    {22, "22 - RD - A parameter is using RTFTEMP type input which is not available"},
    {23, "23 - RD - Parameter values not in order of increasing temperature"},
    {24, "24 - RD - Rock type index is undefined for a parameter"},
    {25, "25 - RDSPACE - A parameter is using a type of input which is not available"},
    {26, "26 - RDSPACE - Array dimensions of zero are invalid"},
    {27, "27 - READARRY - Heat conduction data not at bottom boundary of mesh"},
    {28, "28 - READARRY - Temperature for precipitation  flux data not at top boundary of mesh"},
    {29, "29 - READARRY - An Index of Rock type is undefined for the simulation region"},
    {30, "30 - READARRY - Input temperature is outside of table limits"},
    {31, "31 - READARRY - Input enthalpy is outside of table limits"},
    {32, "32 - READARRY - Input temperature for precipitation flux is outside of table limits"},
    {33, "33 - READARRY - Insufficient number of rock types defined for RTFTEMP input"},
    {34, "34 - READARRY - Missing TOP or BOTTOM data record"},
    {35, "35 - GDATA - Incorrect number of nodes in an x-z slice", "Sum of nodes of each type not equal to total  number in slice", ErrorLayout::second_line},
    {36, "36 - GDATA - NEWFMT must be integer not logical"},
    {37, "37 - GDATA - Value for bandwidth must not be specified"},
    {38, "38 - SINK - Time step of zero specified"},
    {39, "39 - SINK - Ending time of simulation period is less than starting time"},
    {40, "40 - SINK - Time step of -1 specified for first simulation period"},
    {41, "41 - SINK - NSRCE specified as -1 for first simulation period"},
    {42, "42 - SINK - Input type keyword not recognized"},
    {43, "43 - SINK - Attempt to redefine cell dimensions"},
    {44, "44 - INPUTPH - Hydrostatic pressure gradient is required for boiling point with depth"},
    {45, "45 - INPUTPH - Pressure must not be redefined when assigning nodes to boiling temperature"},
    {46, "46 - READARRY - Y-dimensions of cells must not be defined for cylindrical coordinates"},
    {47, "47 - READARRY - Pressure initial/boundary conditions is outside range of table (too high)"},
    {48, "48 - READARRY - Precipitation flux must be specified at the top boundary of the mesh"},
    {49, "49 - READARRY - Array name not recognized"},
    {50, "50 - READARRY - Spatial variation in conductive heat flux not allowed for one cell in x-direction"},
    {51, "51 - RELPERM - Invalid index for permeability function"},
    {52, "52 - READARRY - Input surface temperature outside the areal range of the mesh"},
    {53, "53 - READARRY - More input surface temperature values than the number of surface cells"},
    {54, "54 - READARRY - Pressure for boiling point with depth profile is outside the table range (too high)"},
    {55, "55 - READARRY - Input surface temperature outside the areal range of the mesh for boiling point with depth profile"},
    {56, "56 - READARRY - Pressure at top of mesh is outside the table range (too high)"},
    {57, "57 - READARRY - Spatial variation in precipitation not allowed for one cell in x-direction"},
    {58, "58 - READARRY - Spatial variation in associated temperature for precipitation not allowed for one cell in x-direction"},
    {59, "59 - READARRY - Invalid input format for array type being processed"},
    {60, "60 - READARRY - Invalid option flag for hydrostatic pressure distribution"},
    {61, "61 - RD - Invalid option flag for RTFTEMP distribution of a parameter"},
    {62, "62 - RD - Number of points defining RTFTEMP function exceeds limit of 4"},
    {63, "63 - RD - A parameter is using a type of input which is not available"},
    {64, "64 - RD - A parameter is using a type of input format which is not available"},
    {65, "65 - RD - Insufficient number of rock types have been defined"},
    {66, "66 - GDATA - Missing TOP or BOTTOM data record"},
    {67, "67 - READARRY - Only 5 linear segments of temperature or pressure with depth are allowed"},
    {68, "68 - READARRY - Precipitation flux too large for permeability"},
    {70, "70 - bndyT0 - Pressure outside of cubic spline table limits"},
    {71, "71 - PHREG - Pressure or enthalpy is outside table limits for phase diagram"},
    {72, "72 - PHSBNKLO - Pressure is outside table limits for spline function"},
    {73, "73 - PRESBOIL -Error computing boiling point with depth profile.", "Pressure at top greater than critical point.", ErrorLayout::second_line},
    {74, "74 - TBLOOKUP -Error computing average water properties", "", ErrorLayout::blank_after},
    {75, "75 - TBLOOKUP -Error computing average water and steam properties", "", ErrorLayout::blank_after},
    {76, "76 - RD - A parameter is using RTFTIME type input which is not available"},
    {77, "77 - RD - Invalid option flag for RTFTIME function of a parameter"},
    {78, "78 - RD - Number of points defining RTFTIME function exceeds limit of 4 or is less than 2"},
    {79, "79 - RD - Parameter values for RTFTIME not in order of increasing time"},
    {80, "80 - SSOR - Slice solver failure; Zero or non-finite pivot in the band elimination of a slice"},
    {81, "81 - GMRES_ASSEMBLE_SOLVE - Linear equation scaling error; Row or column number ierr is all zeros"},
    {82, "82 - GMRES_ASSEMBLE_SOLVE - Preconditioning failure; Input matrix wrong. Length of row in L or U greater than n"},
    {83, "83 - GMRES_ASSEMBLE_SOLVE - Preconditioning failure; L matrix overflows ALU storage"},
    {84, "84 - GMRES_ASSEMBLE_SOLVE - Preconditioning failure; U matrix overflows ALU storage"},
    {85, "85 - GMRES_ASSEMBLE_SOLVE - Preconditioning failure; Illegal value for lfil"},
    {86, "86 - GMRES_ASSEMBLE_SOLVE - Preconditioning failure; Row of zeros encountered during factorization"},
    {87, "87 - GMRES_ASSEMBLE_SOLVE - Preconditioning failure; Zero pivot encountered during factorization step ier"},
    {88, "88 - GMRES_ASSEMBLE_SOLVE - Solver failure; Iteration limit reached without convergence"},
    {89, "89 - GMRES_ASSEMBLE_SOLVE - Solver failure; Initial solution gives residual of zero"},
    {90, "90 - FORMEQ - Linear equation scaling failure; A zero scale factor encountered"},
    {91, "91 - SINK - Time step specified less than minimum allowed"},
    {101, "101 - PRPTY - Porosity is out of range (0-1)"},
    {102, "102 - PRPTY - Invalid index of thermodynamic region"},
    {103, "103 - SINK - Error in ichgpr parameter"},
    {104, "104 - SINKNODE - Input enthalpy of fluid must be 0 for sink nodes"},
    {105, "105 - SINKNODE - One or more nodal indices is not in the region"},
    {106, "106 - SINKNODE - Error in NODE input for point source/sink"},
    {107, "107 - SINKWELL - Input enthalpy of fluid must be 0 for sink wells"},
    {108, "108 - SINKWELL - Well location indices are not in the region"},
    {109, "109 - SINKWELL - Error in well screen elevation index"},
    {110, "110 - TIME_STEP_VK - Time step cut more than maximum number of times allowed"},
    {111, "111 - TIME_STEP_VK - Time step is less than minimum allowed"},
    {112, "112 - SINKNODE - Node source not allowed in cell column with well source"},
    {113, "113 - SINKWELL - Well source not allowed in cell column with node source"},
    {114, "114 - SINKWELL - Error in WELL input for source/sink"},
    {121, "121 - AVGVALUE - Unable to calculate average pressure and enthalpy at cell face"},
    {122, "122 - WRNEW - Conversion factor of zero"},
    {123, "123 - TBLOOKUP - Pressure outside of table (high)"},
    {124, "124 - TBLOOKUP - Enthalpy outside of table (high)"},
    {125, "125 - TIME_STEP_VK - Time step criterion flag is invalid: 0"},
    {126, "126 - TIME_STEP_VK - N-R convergence failure"},
    {127, "127 - PRINTOPT - Invalid indices of location for writing of temporal plot data"},
    {128, "128 - GDATA - Invalid option number for linear equation solver"},
    {129, "129 - GDATA - SSOR (Direct) solver must be selected for a one-cell problem"},
    {130, "130 - READARRY - Input surface pressure outside the areal range of the mesh"},
    {131, "131 - READARRY - More input surface pressure values than the number of surface cells"},
    {132, "132 - TBLOOKUP - Enthalpy outside of table (low)"},
    {133, "133 - WATER_PROP_LOP - Pressure too high for functions"},
    {134, "134 - WATER_PROP_LOP - Enthalpy too high for functions"},
    {135, "135 - TBLOOKUP - Pressure outside of table (low)"},
    {136, "136 - GDATA - Input value out of range after conversion of its units"},
    {137, "137 - GDATA - Input value outside its physical range"},
    {138, "138 - READARRY - An array that the problem needs is not given"},
    {172, "172 - READARRY - Function no. 3 for temperature-depencence of specific heat is currently disabled. Please use an alternative function."},
    {173, "173 - READARRY - Option no. 22 for calculating temperature distribution is currently disabled. Please use an alternative option."},
    {174, "174 - READARRY - Option no. 33 for calculating temperature distribution is currently disabled. Please use an alternative option."},
    {175, "175 - WT_ELEV - Allocation error"},
    {176, "176 - WRNEW - Allocation error"},
    {177, "177 - WELLALLO - Allocation error"},
    {178, "178 - SINKWELL - Allocation error"},
    {179, "179 - SINK - Allocation error"},
    {180, "180 - READARRY - Allocation error"},
    {181, "181 - RDSPACE - Allocation error"},
    {182, "182 - RD - Allocation error"},
    {183, "183 - PLOTXYZ - Allocation error"},
    {184, "184 - PLOTIDL - Allocation error"},
    {185, "185 - PLOTGNU - Allocation error"},
    {186, "186 - PLOTEXPL - Allocation error"},
    {187, "187 - PLOTK7 - Allocation error"},
    {188, "188 - PDATA - Allocation error"},
    {189, "189 - SSOR - Deallocation error"},
    {190, "190 - VELKORANDI - Maximum number of time steps reached"},
    {191, "191 - GMRES - Deallocation error"},
    {192, "192 - GMRES_ASEM_SOLVE - Deallocation error"},
    {193, "193 - ILUPC - Deallocation error"},
    {194, "194 - ILUPC - Allocation error"},
    {195, "195 - GMRES_ASEM_SOLVE - Allocation error"},
    {196, "196 - GMRES - Allocation error"},
    {197, "197 - SSOR - Allocation error"},
    {198, "198 - READARRY - Allocation error"},
    {199, "199 - GDATA - Allocation error"},
    {200, "200 - DEALLOC_ARR - Deallocation error"},
};
// clang-format on

constexpr std::size_t row_width = 120;  // rows are padded or cut to this width
// Goes to the log only; the terminal gets the rows without a heading.
constexpr std::string_view heading = "**** The Following Errors Were Detected ****";

// Gives a text the fixed width of row_width characters, by cutting first and then filling with
// blanks. Row 2, 38 characters long, gets 82 blanks; row 172, 134 characters long, loses its last
// 14 and ends in "alterna".
std::string buffer(std::string_view text)
{
    // substr takes what there is when the text is shorter than row_width, and position 0 is valid
    // even for an empty text, so no length check is needed.
    std::string b(text.substr(0, row_width));
    // After the cut the string is never longer than row_width, so resize can only add blanks here.
    b.resize(row_width, ' ');
    return b;
}

// Copies the text without its trailing blanks. Leading and inner blanks stay, and so does a tab at
// the end, since only the blank is looked for.
std::string trim_right(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    // end is an index and substr wants a length, hence the + 1: for "abc" followed by two blanks
    // end is 2 and three characters are taken. An empty or all-blank text has no such index and
    // gives an empty string.
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// The lines of one row, to one unit.
void write_row(int unit, const ErrorRow& row)
{
    // The text goes out for each layout, so a row has at least this line. With 5X in front, the
    // padded text fills columns 6 to 125.
    fio::write(unit, "(5X,A)", {buffer(row.text)});
    // The cases cover the whole of ErrorLayout. A new layout needs a case here, or its rows print
    // their text alone and line2 is dropped without notice.
    switch (row.layout) {
    case ErrorLayout::one:
        break;
    case ErrorLayout::ic_file:
        // Row 10 uses this layout: the file name comes between the text and line2, indented
        // further than both.
        fio::write(unit, "(20X,A)", {trim_right(ctl.icfname)});
        // line2 goes out at its own length here, unlike in the second_line layout, which brings it
        // to row_width.
        fio::write(unit, "(10X,A)", {row.line2});
        break;
    case ErrorLayout::second_line:
        // Rows 35 and 73 come here; line2 is padded or cut like the text but starts in column 11
        // instead of 6.
        fio::write(unit, "(10X,A)", {buffer(row.line2)});
        break;
    case ErrorLayout::blank_after:
        // An empty text under A yields an empty line, which parts rows 74 and 75 from whatever is
        // printed next. Their line2 is empty and is not read.
        fio::write(unit, "(A)", {""});
        break;
    }
}

}  // namespace

// Searches by number because a row's position does not follow from it: 18 has no row, so error 19
// sits at index 17 and rows[19 - 1] would give error 20. A number without a row, such as 0 or 18,
// runs to the end of the table and yields nullptr.
const ErrorRow* error_row(int k)
{
    const auto* it = std::find_if(std::begin(rows), std::end(rows), [k](const ErrorRow& r) { return r.no == k; });
    // The pointer leads into the constant table, which lives as long as the program. The caller
    // does not own it and must test it for nullptr before use.
    return it == std::end(rows) ? nullptr : it;
}

// A view of the constant table, not a copy: it stays valid for the whole run, and index 0 is error
// 1.
std::span<const ErrorRow> error_rows() { return rows; }

// Works in two passes: the first asks whether a flag in first..last is set, the second prints. The
// bounds gate the report but do not filter it: with flags 5 and 130 set, a call for 1..10 prints
// both rows and a call for 10..20 prints nothing. job_end passes the full range.
void error_report(int first, int last)
{
    bool any = false;
    // The bounds are clamped to 1..nerrflags, so a call with 0 and 250 asks flags 1 to 200. If
    // first is above last the loop does not run and nothing is reported.
    for (int k = std::max(first, 1); k <= std::min(last, nerrflags); ++k) {
        any = any || run.errflag(k);
    }
    // Leaves before the heading, so without a set flag in the range nothing at all is written.
    if (!any) {
        return;
    }
    // Asked once for the heading and the rows alike, as nothing in this function opens or closes
    // the log. A run that stopped early may not have it open.
    const bool log = fio::is_open(unit_log);
    if (log) {
        fio::write(unit_log, "(//40X,A)", {heading});
    }
    // Walks the rows, not the flags, so a set flag without a row, such as 95, adds no line.
    for (const ErrorRow& row : rows) {
        // row.no serves as the index into run.errflag, so a new row needs a number from 1 to
        // nerrflags.
        if (!run.errflag(row.no)) {
            continue;
        }
        if (log) {
            write_row(unit_log, row);
        }
        // Stands outside the log test, so the errors reach the terminal even when there is no log.
        write_row(iscreen, row);
    }
}

}  // namespace vk

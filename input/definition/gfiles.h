// The terminal dialogue and the opening of every file of the run.
#pragma once

#include <string>

namespace vk {

// Connects the files of case `nplace` to their units:
//   1 the two answers at the terminal, the input data file, "Dat.strip",
//     "Out_Probdefine" and "Calc_log" (fname receives the input file name);
//   2 the file of initial pressure and porosity named by fname;
//   3 the twenty result files, with the headings of "Out_source" and
//     "Out_bcflow";
//   4 "IC_pressporo"; 5 "Out_restartdump";
//   6, 7 the plot files (6 as text, 7 by plot type);
//   8 "Plot_timeseries" with its headings.
// istop is set to 0 on entry, to 5 when the file of initial conditions does
// not open and to 6 when any other file does not open.
void gfiles(int nplace, std::string& fname, int& istop);

// The two column-heading lines of "Plot_timeseries" (unit 29), by printout
// width, grid dimension and the dynamic permeability function.
void write_timeseries_headings();

// True when `name` names the same existing file as one that the run writes
// with the given suffix ("Dat.strip" or any output file).
bool clashes_with_outputs(const std::string& name, const std::string& suffix);

}  // namespace vk

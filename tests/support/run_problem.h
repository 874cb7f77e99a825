// A small whole problem as an input data file (format VER3, times in
// seconds): by default a vertical column of three 100 m cells of cold water
// under a constant-state cell, one period of 1000 s with first step 100 s,
// all outputs off. Tests change the records they are about.
#pragma once

#include <string>
#include <vector>

namespace vk::test {

struct RunProblem {
    std::string dims = "1  1  4  0.0  1";            // NX NY NZ TSTART ITMUNIT
    std::string steps = "100  1.5  0  0  0  0  1.0  0";  // MAXSTEP DTFAC DP DH DSW - DELT_MIN MAXCUT
    std::string newton = "0  0  0  0  0  0";
    std::string solver = "1";
    std::string solver_controls = "0  0  0";
    std::string weighting = "T  1.0e-3  1.0";
    std::string relperm = "1  0.3  0.05";
    std::string rock = "1.0e7  2.65  0.0  980.665  F";  // SPEC RDEN COMP GRAV IC_FILE
    std::string ic_file;                             // the named file when IC_FILE is T
    std::string coords = "F  0.0  0.0";
    std::string print_w = "0  0  0  0";              // IPRTWIDTH IPRTLEV PRT_VAVG PRT_PCHG
    // The six print records: P H T S code; density ... potential; velocity ...
    // source flows; pm props, porosity, permeability; balance ... restart;
    // scalar plot, vector plot, plot type, time series (then its cells).
    std::vector<std::string> print = {"0  0  0  0  0", "0  0  0  0  0  0", "0  0  0  0  0  0",
                                      "0  0  0  0",    "0  0  0  0  0",    "0  0  7  0"};
    std::vector<std::string> codes = {"TOP", "-1", "1", "1", "1"};
    std::vector<std::string> unconfined = {"F  1.01325e6"};
    std::vector<std::string> arrays = {
        "XSPA (m)", "CONS", "100.",  "YSPA (m)", "CONS", "100.",   "ZSPA (m)", "CONS",  "100.",
        "PORO (-)", "CONS", "0.10",  "XPER (m^2)", "CONS", "1.0e-14", "YPER (m^2)", "CONS", "1.0e-14",
        "ZPER (m^2)", "CONS", "1.0e-14", "THER (W/m-K)", "CONS", "2.0", "PRES (bar)", "CALC", "1  1.01325",
        "TEMP (C)", "CALC", "1  10.  20.", "COND (mW/m^2)", "CONS", "0."};
    std::vector<std::string> periods = {"1000.  100.  0  F  0", "0.  0.  0  F  0"};

    std::vector<std::string> lines() const
    {
        std::vector<std::string> l = {"TITLE run test", "VER3  a small column", dims, steps, newton, solver,
                                      solver_controls, weighting, relperm, rock};
        if (!ic_file.empty()) {
            l.push_back(ic_file);
        }
        l.push_back(coords);
        l.push_back(print_w);
        l.insert(l.end(), print.begin(), print.end());
        l.insert(l.end(), codes.begin(), codes.end());
        l.insert(l.end(), unconfined.begin(), unconfined.end());
        l.insert(l.end(), arrays.begin(), arrays.end());
        l.insert(l.end(), periods.begin(), periods.end());
        return l;
    }
};

}  // namespace vk::test

// The problem definition read from the input data file: format version, time
// unit, numerical and solver controls, physical options and the names of the
// run's files. One shared instance, `ctl`; members keep the names of the
// design. Print and plot controls and the units of array input have their own
// structs beside this one.
#pragma once

#include <string>

namespace vk {

struct Controls {
    std::string title;        // columns 6..80 of line 1
    std::string title2;       // the second title line (line 2 after its token)
    int ifmtver = 0;          // 1 "2FOR", 2 "VER2", 3 "VER3"
    int isubver = 0;          // 2 for "VER3.2"
    int itunit = 1;           // 2: times in years

    bool cylind = false;      // cylindrical r-z coordinates
    bool unconfined = false;  // unconfined flow
    double grav = 0.0;        // gravitational acceleration (cm/s^2)
    double patm = 0.0;        // atmospheric pressure (dyne/cm^2)

    int isolver = 0;          // 1 slice SOR, 2 GMRES

    std::string suffix;       // "." + run identifier
    std::string infname;      // input data file
    std::string icfname;      // file of initial pressure and porosity
};

extern Controls ctl;

}  // namespace vk

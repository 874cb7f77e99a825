// The units table of array input and the input codes of the arrays: for each
// array kind `kodd` the factor from the user's input units to cgs, the
// 13-character label under which printouts show the kind, and how its values
// were last given. One shared instance, `units`; members keep the names of
// the design.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/array.h"

namespace vk {

// Array kinds, in the order of `kodd`.
constexpr int nkinds = 19;
constexpr std::array<std::string_view, nkinds> kind_names = {
    "PORO", "XPER", "YPER", "ZPER", "THER", "SPEC", "RDEN", "COMP", "COND", "ENTH",
    "PRES", "XSPA", "YSPA", "ZSPA", "TEMP", "SRC1", "SRC2", "PREC", "TFLU"};

// The kind numbers by name, for tables and callers that take one kind.
namespace kind {
constexpr int PORO = 1, XPER = 2, YPER = 3, ZPER = 4, THER = 5, SPEC = 6, RDEN = 7, COMP = 8,
              COND = 9, ENTH = 10, PRES = 11, XSPA = 12, YSPA = 13, ZSPA = 14, TEMP = 15,
              SRC1 = 16, SRC2 = 17, PREC = 18, TFLU = 19;
}  // namespace kind

// Width of every unit label; labels are blank-padded to it.
constexpr int unitlab_len = 13;
// The label of temperatures in degrees Celsius: an SRC2 label equal to it
// (padded) marks source values given as temperatures.
constexpr std::string_view label_deg_c = "(Deg.C)";

struct Units {
    Array1<double> unitfac{nkinds};       // input units x factor = cgs
    Array1<std::string> unitlab{nkinds};  // output-unit label, 13 characters
    Array1<int> kod{20};                  // input code of each kind (kod(10): TEMP and ENTH)
    int kod_th = 0;                       // how the initial temperature or enthalpy was given

    Units() { reset(); }
    // All factors 0, all labels blank, all codes 0: the state at the start of a run.
    void reset();
};

extern Units units;

// A label blank-padded (or cut) to the 13 characters of `unitlab`.
std::string pad_label(std::string_view label);

}  // namespace vk

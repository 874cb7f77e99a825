/*
 * Resets the units table and brings labels to a fixed width.
 */
#include "model/units.h"

namespace vk {

Units units;

void Units::reset()
{
    unitfac.fill(0.0);
    unitlab.fill(std::string(unitlab_len, ' '));
    kod.fill(0);
    kod_th = 0;
}

std::string pad_label(std::string_view label)
{
    // Cuts a longer label to 13 characters; resize then pads a shorter one, so "(Deg.C)" gains six
    // blanks.
    std::string s(label.substr(0, unitlab_len));
    s.resize(unitlab_len, ' ');
    return s;
}

}  // namespace vk

#include "model/print_controls.h"

namespace vk {

PrintControls prt;

void PrintControls::reset()
{
    *this = PrintControls{};
}

}  // namespace vk

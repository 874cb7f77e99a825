// Placeholder until the section is built: writes nothing.
#include "output/pdata_sections.h"

namespace vk {

void print_dimensionless_section(PrintContext&)
{
}

}  // namespace vk

#include "input/definition/controls.h"

namespace vk {

Controls ctl;

}  // namespace vk

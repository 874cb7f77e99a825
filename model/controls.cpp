#include "model/controls.h"

namespace vk {

Controls ctl;

}  // namespace vk

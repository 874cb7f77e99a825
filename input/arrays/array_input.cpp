#include "input/arrays/array_input.h"

namespace vk {

ArrayInput array_input;

}  // namespace vk

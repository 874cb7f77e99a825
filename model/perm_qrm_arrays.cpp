#include "model/perm_qrm_arrays.h"

namespace vk {

PermQrmArrays perm_qrm_arrays;

}  // namespace vk

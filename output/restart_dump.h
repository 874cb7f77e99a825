// The restart dump of the current state, to "Out_restartdump".
#pragma once

namespace vk {

void restart_dump();

}  // namespace vk

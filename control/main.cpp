// The main program: prepares the processor and runs the simulation.
#include "platform/fio.h"

int main()
{
    vk::fio::set_fp_control();
    return 0;
}

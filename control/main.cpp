// The program's entry.
#include "control/velkorandi.h"

int main() { vk::velkorandi(); }

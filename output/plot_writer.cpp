#include "output/plot_writer.h"

#include "model/print_controls.h"
#include "output/plotexpl.h"
#include "output/plotgnu.h"
#include "output/plotidl.h"
#include "output/plotk7.h"
#include "output/plotxyz.h"

namespace vk {

void plot_writer()
{
    switch (prt.iplot) {
    case 1: plotexpl(); break;
    case 2:
    case 3: plotgnu(); break;
    case 4:
    case 5: plotidl(); break;
    case 6: plotxyz(); break;
    case 8:
    case 9: plotk7(); break;
    default: break;
    }
}

}  // namespace vk

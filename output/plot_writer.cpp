#include "output/plot_writer.h"

#include "model/print_controls.h"
#include "output/plot_values.h"
#include "output/plotexpl.h"
#include "output/plotgnu.h"
#include "output/plotidl.h"
#include "output/plotk7.h"
#include "output/plotxyz.h"

namespace vk {

void plot_writer()
{
    // Plot data that the plot type does not write still moves on to its next
    // time: a plot time left behind would hold every later step to it, at a
    // length of zero.
    switch (prt.iplot) {
    case 1: plotexpl(); break;
    case 2:
    case 3: plotgnu(); break;
    case 4:
    case 5: plotidl(); break;
    case 6: plotxyz(); break;
    case 8:
    case 9:
        plotk7();
        plot_output_due(out_plot_vector);
        break;
    default:
        plot_output_due(out_plot_scalar);
        plot_output_due(out_plot_vector);
        break;
    }
}

}  // namespace vk

#include "control/update_cell_state.h"

#include "equations/avgvalue.h"
#include "equations/face_transmissivity.h"
#include "equations/upstream_weighting.h"
#include "input/arrays/wellallo.h"
#include "model/controls.h"
#include "model/run.h"
#include "model/variables.h"
#include "properties/hrock_update.h"
#include "properties/node_temp.h"
#include "properties/prpty.h"
#include "properties/qrm_perm.h"
#include "properties/rtftemp.h"
#include "properties/rtftime.h"

namespace vk {

void update_cell_state(bool qrm)
{
    Variables& v = variables;
    node_temp(v.p, v.h, v.t);
    if (run.rtftemp_on) {
        rtftemp_update();
        face_transmissivity();
    }
    if (run.rtftime_on) {
        rtftime_update();
        face_transmissivity();
    }
    if (qrm && run.qrm_on) {
        qrm_perm();
        face_transmissivity();
    }
    hrock_update();
    prpty(1);
    avgvalue_faces();
    wellallo();
    if (ctl.upstream) {
        upstream_weighting();  // leaves the weights alone from the fourth iteration on
    }
}

}  // namespace vk

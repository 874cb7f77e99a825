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

namespace {
constexpr int hold_itnr = 4;  // well shares held from this iteration on
}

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
    // The shares of a well follow the mobilities of its open cells but enter
    // the Newton matrix as fixed sources; in boiling cells they swing with
    // every correction and feed it back. Held from the fourth iteration,
    // as the upstream weights are, the later iterations solve one system.
    wellallo(run.itnr >= hold_itnr);
    if (ctl.upstream) {
        upstream_weighting();  // leaves the weights alone from the fourth iteration on
    }
}

}  // namespace vk

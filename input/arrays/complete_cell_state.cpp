/*
 * Brings the derived cell and face quantities up to date after pressure, enthalpy or rock
 * properties change. The steps communicate through shared model state, so their order matters:
 * permeability precedes transmissivity, phases precede fluid properties, and storage closes the
 * sequence.
 */
#include "input/arrays/complete_cell_state.h"

#include "equations/avgvalue.h"
#include "equations/face_transmissivity.h"
#include "equations/storage_terms.h"
#include "equations/upstream_weighting.h"
#include "input/arrays/wellallo.h"
#include "model/controls.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "properties/hrock_update.h"
#include "properties/phreg.h"
#include "properties/prpty.h"
#include "properties/qrm_perm.h"

namespace vk {

namespace {

// The face weights as the geometric weights, element by element.
void geometric_face_weights()
{
    for (int f = 1; f <= mesh.nx1yz; ++f) {
        fdeq.wtw_x(f) = mesh.gwx(f);
        fdeq.wts_x(f) = mesh.gwx(f);
    }
    for (int f = 1; f <= mesh.nxyz1; ++f) {
        fdeq.wtw_z(f) = mesh.gwz(f);
        fdeq.wts_z(f) = mesh.gwz(f);
    }
    // With a single slice the y weights are left untouched.
    if (mesh.ny > 1) {
        for (int f = 1; f <= mesh.nxy1z; ++f) {
            fdeq.wtw_y(f) = mesh.gwy(f);
            fdeq.wts_y(f) = mesh.gwy(f);
        }
    }
}

}  // namespace

void complete_cell_state(bool geometric_weights)
{
    if (run.qrm_on) {
        qrm_perm();
    }
    face_transmissivity();
    phreg(variables.p, variables.h);
    hrock_update();
    prpty(0);
    avgvalue_faces();
    wellallo();
    // Upstream weighting must follow, or this copy would overwrite its result. When the argument
    // is false, the weights already held remain in place.
    if (geometric_weights) {
        geometric_face_weights();
    }
    if (ctl.upstream) {
        upstream_weighting();
    }
    storage_terms();
}

}  // namespace vk

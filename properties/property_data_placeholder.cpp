// PLACEHOLDER until the generated property data lands: all zeros, so the
// program links. Delete this file in the commit that adds the generated
// definitions of properties/property_data.h.
#include "properties/property_data.h"

namespace vk {

const double tbl1_hnode[tbl1_nh] = {};
const double tbl1_pnode[tbl1_np] = {};
const double tbl1_coef[48][tbl1_ncell] = {};
const double tbl2_hnode[tbl2_nh] = {};
const double tbl2_pnode[tbl2_np] = {};
const double tbl2_coef[48][tbl2_ncell] = {};
const double tbl3_hnode[tbl3_nh] = {};
const double tbl3_pnode[tbl3_np] = {};
const double tbl3_coef[48][tbl3_ncell] = {};
const double tbl4_hnode[tbl4_nh] = {};
const double tbl4_pnode[tbl4_np] = {};
const double tbl4_coef[48][tbl4_ncell] = {};

const double sat_pk[nsat_knot] = {};
const double satw_y[nsat_qty][nsat_knot] = {};
const double satw_y2[nsat_qty][nsat_knot] = {};
const double sats_y[nsat_qty][nsat_knot] = {};
const double sats_y2[nsat_qty][nsat_knot] = {};

const double t0_pz[nt0_knot] = {};
const double t0_y[nt0_qty][nt0_knot] = {};
const double t0_y2[nt0_qty][nt0_knot] = {};

}  // namespace vk

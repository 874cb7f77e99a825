#include "properties/property_data.h"

namespace vk {

PropertyData propdata_compiled()
{
    return PropertyData{
        {
            {tbl1_hnode, tbl1_pnode, &tbl1_coef[0][0]},
            {tbl2_hnode, tbl2_pnode, &tbl2_coef[0][0]},
            {tbl3_hnode, tbl3_pnode, &tbl3_coef[0][0]},
            {tbl4_hnode, tbl4_pnode, &tbl4_coef[0][0]},
        },
        {sat_pk, &satw_y[0][0], &satw_y2[0][0], &sats_y[0][0], &sats_y2[0][0]},
        {t0_pz, &t0_y[0][0], &t0_y2[0][0]},
    };
}

PropertyData propdata = propdata_compiled();

}  // namespace vk

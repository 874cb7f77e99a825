/*
 * Regroups the compiled coefficient tables by cell and builds the views that the evaluators read.
 * The packing happens once, on the first request, and later requests copy the finished views.
 */
#include "properties/property_data.h"

namespace vk {

PropTableView pack_table(const double* hnode, const double* pnode, const double* coef, int ncell, double* packed,
                         unsigned char* patch)
{
    for (int cell = 0; cell < ncell; ++cell) {
        bool any = false;
        for (int n = 0; n < 48; ++n) {
            // Transposes the layout: with 1344 cells, coefficient 5 of cell 2 moves from element
            // 6722 to element 101.
            packed[48 * cell + n] = coef[n * ncell + cell];
            any = any || coef[n * ncell + cell] != 0.0;
        }
        patch[cell] = any ? 1 : 0;
    }
    // The view only points at these arrays, so they must outlive it.
    return {hnode, pnode, packed, patch};
}

namespace {

// The compiled tables regrouped by cell, each cell on its own six cache lines.
struct Packed {
    // A cell takes 48 * 8 = 384 bytes, six lines of 64, so aligning the start aligns each cell.
    alignas(64) double t1[48 * tbl1_ncell];
    alignas(64) double t2[48 * tbl2_ncell];
    alignas(64) double t3[48 * tbl3_ncell];
    alignas(64) double t4[48 * tbl4_ncell];
    unsigned char f1[tbl1_ncell], f2[tbl2_ncell], f3[tbl3_ncell], f4[tbl4_ncell];
};

const PropertyData& compiled()
{
    static Packed packed;
    static const PropertyData d{
        {
            pack_table(tbl1_hnode, tbl1_pnode, &tbl1_coef[0][0], tbl1_ncell, packed.t1, packed.f1),
            pack_table(tbl2_hnode, tbl2_pnode, &tbl2_coef[0][0], tbl2_ncell, packed.t2, packed.f2),
            pack_table(tbl3_hnode, tbl3_pnode, &tbl3_coef[0][0], tbl3_ncell, packed.t3, packed.f3),
            pack_table(tbl4_hnode, tbl4_pnode, &tbl4_coef[0][0], tbl4_ncell, packed.t4, packed.f4),
        },
        {sat_pk, &satw_y[0][0], &satw_y2[0][0], &sats_y[0][0], &sats_y2[0][0]},
        {t0_pz, &t0_y[0][0], &t0_y2[0][0]},
    };
    return d;
}

}  // namespace

PropertyData propdata_compiled() { return compiled(); }

// Filled during start-up; static initialisers in other source files must not rely on it being
// ready.
PropertyData propdata = propdata_compiled();

}  // namespace vk

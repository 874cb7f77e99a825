/*
 * Gives back the storage of the data modules, with one release function for each group.
 * dealloc_arr walks the table of groups 1 to 7, then turns to the arrays of the chosen solver and
 * last to those of perm_qrm_arrays. Within a release function one ReleaseSteps object takes the
 * arrays in turn and yields a single status, and a non-zero status ends the whole walk. The arrays
 * are named one by one, so these lists have to keep step with the allocation routines.
 */
#include "model/dealloc_arr.h"

#include <string>

#include "model/perm_qrm_arrays.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/alloc_steps.h"
#include "model/bc.h"
#include "model/fdeq.h"
#include "model/ic.h"
#include "model/ilupc.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/solver.h"
#include "model/solver_gmres.h"
#include "model/source.h"
#include "model/variables.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr const char* msg_failed = "Array deallocation failed: dealloc_arr, #";
constexpr int err_dealloc = 200;

// Only the arrays go; nx, ny, nz and the counts derived from them keep their values.
int release_mesh()
{
    Mesh& m = mesh;
    ReleaseSteps r;
    r(m.gwx)(m.gwy)(m.gwz)(m.dx)(m.dy)(m.dz)(m.nbr)(m.iact)(m.nnode_slice)(m.nodelist);
    r(m.nodeseq)(m.nodeik)(m.fmaskx)(m.fmasky)(m.fmaskz);
    return r.status();
}

int release_bc()
{
    Bc& b = bc;
    ReleaseSteps r;
    r(b.ptop_col)(b.qcond)(b.qprec)(b.tprec)(b.rhoprec)(b.hprec)(b.qhprec)(b.atop);
    r(b.ibc)(b.nodein)(b.seeping)(b.hspec)(b.tspec)(b.bcaux);
    return r.status();
}

// Names the same 68 arrays as alloc_fdeq; an array added there needs its place here too.
int release_fdeq()
{
    Fdeq& f = fdeq;
    ReleaseSteps r;
    r(f.destor_dp)(f.destor_dh)(f.dmstor_dp)(f.dmstor_dh)(f.dkrhs_dh)(f.dkrhs_dp);
    r(f.dkrhw_dh)(f.dkrhw_dp)(f.dqhsrc_dh)(f.dqhsrc_dp)(f.dt_dh)(f.dt_dp);
    r(f.dkrs_dh)(f.dkrs_dp)(f.dkrw_dh)(f.dkrw_dp);
    r(f.dmobs_dh_x)(f.dmobs_dp_x)(f.dmobw_dh_x)(f.dmobw_dp_x);
    r(f.dmobs_dh_y)(f.dmobs_dp_y)(f.dmobw_dh_y)(f.dmobw_dp_y);
    r(f.dmobs_dh_z)(f.dmobs_dp_z)(f.dmobw_dh_z)(f.dmobw_dp_z);
    r(f.dgmobs_dh_z)(f.dgmobs_dp_z)(f.dgmobw_dh_z)(f.dgmobw_dp_z);
    r(f.resenergy)(f.resmass)(f.krhs)(f.krhw);
    r(f.trans_x)(f.tcond_x)(f.trans_y)(f.tcond_y)(f.trans_z)(f.tcond_z);
    r(f.wts_x)(f.wts_y)(f.wts_z)(f.wtw_x)(f.wtw_y)(f.wtw_z);
    r(f.mobs_x)(f.mobw_x)(f.viss_x)(f.visw_x)(f.dens_x)(f.denw_x);
    r(f.mobs_y)(f.mobw_y)(f.viss_y)(f.visw_y)(f.dens_y)(f.denw_y);
    r(f.gmobs_z)(f.gmobw_z)(f.mobs_z)(f.mobw_z)(f.viss_z)(f.visw_z)(f.dens_z)(f.denw_z);
    return r.status();
}

int release_ic()
{
    ReleaseSteps r;
    r(ic.p_init)(ic.plith)(ic.phi_init);
    return r.status();
}

int release_parameters()
{
    Parameters& p = parameters;
    ReleaseSteps r;
    r(p.krs)(p.krw)(p.phi)(p.thcond)(p.thcond_y)(p.thcond_z)(p.xperm)(p.yperm)(p.zperm);
    r(p.xperm_n)(p.beta)(p.rhorock)(p.cprock)(p.dcprock_dt)(p.irock);
    return r.status();
}

int release_source()
{
    Source& s = source;
    ReleaseSteps r;
    r(s.qmsrc)(s.qhsrc)(s.wellh)(s.qhbasal)(s.hnode)(s.qhnode)(s.qhwell)(s.qmnode);
    r(s.qmwell)(s.wellq)(s.qvprec)(s.isrc);
    return r.status();
}

int release_variables()
{
    Variables& v = variables;
    ReleaseSteps r;
    r(v.ind)(v.p)(v.h)(v.p_n)(v.h_n)(v.ind_n)(v.p_nr)(v.h_nr)(v.ind_nr)(v.ncross);
    r(v.delp)(v.delh)(v.t)(v.satw)(v.satw_n)(v.denw)(v.dens)(v.visw)(v.viss)(v.hrock);
    r(v.mass)(v.energy)(v.mass_n)(v.energy_n)(v.mass_nm1)(v.energy_nm1);
    r(v.pchange)(v.potw)(v.pots)(v.headw)(v.heads)(v.wtable)(v.nusselt)(v.peclet);
    r(v.vxw)(v.vxs)(v.vyw)(v.vys)(v.vzw)(v.vzs)(v.mfxw)(v.mfxs)(v.mfyw)(v.mfys)(v.mfzw)(v.mfzs);
    r(v.velmax)(v.darcyw_x)(v.darcys_x)(v.darcyw_y)(v.darcys_y)(v.darcyw_z)(v.darcys_z);
    r(v.x)(v.y)(v.z)(v.xface)(v.dzc)(v.ktop)(v.ztopnode)(v.zsurf);
    r(v.lookup);
    return r.status();
}

int release_solver()
{
    ReleaseSteps r;
    r(solver.bmat)(solver.brhs)(solver.bscale);
    return r.status();
}

// Covers two modules, the storage in solver_gmres and the factors in ilupc, under one status, so a
// failure in either is reported as 8.2.
int release_gmres()
{
    SolverGmres& g = solver_gmres;
    ReleaseSteps r;
    r(g.a)(g.ia)(g.ja)(g.rhs)(g.sol)(g.a2)(g.ia2)(g.ja2)(g.colsc)(g.rowsc);
    r(ilupc.alu)(ilupc.jalu)(ilupc.iustart)(ilupc.iluaux);
    // These six arrays have a test of their own, so the rest can be released when they were not
    // allocated. gm_v answers for all six, which therefore have to be allocated together.
    if (g.gm_v.allocated()) {
        r(g.gm_v)(g.gm_h)(g.gm_c)(g.gm_s)(g.gm_g)(g.gm_z);
    }
    return r.status();
}

struct Group {
    const char* name;
    // A plain function pointer, which a lambda converts to only without captures; the tests in the
    // table manage with the global modules.
    bool (*exists)();
    int (*release)();
};

// Groups #1 to #7, each tested by the first array its allocation routine allocates.
const Group groups[] = {
    {"1", [] { return mesh.gwx.allocated(); }, release_mesh},
    {"2", [] { return bc.ptop_col.allocated(); }, release_bc},
    {"3", [] { return fdeq.destor_dp.allocated(); }, release_fdeq},
    {"4", [] { return ic.p_init.allocated(); }, release_ic},
    {"5", [] { return parameters.krs.allocated(); }, release_parameters},
    {"6", [] { return source.qmsrc.allocated(); }, release_source},
    {"7", [] { return variables.ind.allocated(); }, release_variables},
};

// The group text completes the message, as in "dealloc_arr, #8.1"; the flag is the same for every
// group.
void report_failure(const char* group)
{
    fio::write_list(iscreen, {std::string(msg_failed) + group});
    run.errflag(err_dealloc) = true;
}

}  // namespace

void dealloc_arr()
{
    for (const Group& g : groups) {
        // The existence test comes first, so a group that was not allocated is passed over without
        // counting as a failure. After a failed release the return leaves the later groups, the
        // solver arrays and the permeability arrays as they are.
        if (g.exists() && g.release() != 0) {
            report_failure(g.name);
            return;
        }
    }
    // The solver option alone decides here: 1 leads to release_solver, 2 to release_gmres, and
    // another value, such as the initial 0, to neither.
    if (ctl.isolver == 1 && release_solver() != 0) {
        report_failure("8.1");
        return;
    }
    if (ctl.isolver == 2 && release_gmres() != 0) {
        report_failure("8.2");
        return;
    }
    PermQrmArrays& q = perm_qrm_arrays;
    // qrm_control answers for qrm_control_n as well, while qrm_fixk is tested separately because
    // it can exist or be absent independently of them.
    if (q.qrm_control.allocated()) {
        q.qrm_control.deallocate();
        q.qrm_control_n.deallocate();
    }
    if (q.qrm_fixk.allocated()) {
        q.qrm_fixk.deallocate();
    }
}

}  // namespace vk

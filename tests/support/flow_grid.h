// A tiny grid for the flow equations, with the real property tables.
//
//   FlowGridSetup s;               // sizes (1..3 a side), coordinates, widths,
//   s.nx = 2; s.nz = 2;           // rock, solver path, run switches
//   make_flow_grid(s);            // modules allocated, geometry computed, every
//                                 // cell liquid (1e7 dyne/cm², 20 C), code 0
//   set_state(n, p, h);           // any cell; h_of_tp, h_two_phase help
//   set_code(n, 10);              // -1 takes the cell out, 11 constant value,
//   set_code(n, 30, true);        // 10 specified pressure, 30/50 (seeping) ...
//   finish_flow_grid();           // numbering (nodeseq, iact, nodelist), solver
//                                 // storage (nbr, ia, ja or the band), then
//                                 // transmissivities, phases, temperatures,
//                                 // rock enthalpy, properties, face averages,
//                                 // weights and storage; level n = this state
//   // change p, h ...
//   update_flow_state();          // phases and everything after them again
//
// Between make_flow_grid and finish_flow_grid a test may change any module
// array (widths: call compute_flow_geometry again). finish_flow_grid runs once
// per grid. Both finish and update return false when an error flag is set.
// No gtest here, so that benchmarks can use it too.
#pragma once

#include <cmath>

#include "equations/avgvalue.h"
#include "equations/face_transmissivity.h"
#include "equations/storage_terms.h"
#include "equations/upstream_weighting.h"
#include "input/definition/node_lists.h"
#include "model/bc.h"
#include "model/controls.h"
#include "model/fdeq.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/run.h"
#include "model/solver.h"
#include "model/solver_gmres.h"
#include "model/source.h"
#include "model/variables.h"
#include "properties/hrock_update.h"
#include "properties/node_temp.h"
#include "properties/phreg.h"
#include "properties/phsbndy.h"
#include "properties/prpty.h"
#include "properties/rtftemp.h"
#include "properties/tp_to_rhoh.h"
#include "solvers/ldiaja.h"
#include "solvers/set_neighbors.h"
#include "tests/support/modules.h"

namespace vk::test {

struct FlowGridSetup {
    int nx = 1, ny = 1, nz = 1;
    bool cylind = false;     // r-z: ny must be 1; dx are the radial widths from rw
    double rw = 10.0;        // well radius (cm), cylindrical only
    double dx = 100.0, dy = 100.0, dz = 100.0;  // uniform widths (cm)
    int isolver = 2;         // numbering and storage of 1 slice SOR or 2 GMRES

    // Rock of every cell.
    double phi = 0.2;
    double perm = 1e-9;      // cm², x, y and z
    double thcond = 2e5;     // erg/(s·cm·C)
    double rhorock = 2.65;   // g/cm³
    double cprock = 1e7;     // erg/(g·C)
    double beta = 0.0;       // cm²/dyne; p_init is the first state's pressure

    // Run switches and physical inputs.
    double grav = 980.665;
    double patm = 1.01325e6;
    int irelp = 1;           // Corey
    double swr = 0.3, ssr = 0.05;
    bool upstream = false;
    double upw_thresh = 0.1;
    bool unconfined = false;
    double pbub = 1.0e6;     // air-water below this pressure (unconfined runs)
    double delt = 1e4;       // step length (s)
};

// Enthalpy of water at temperature t (C) and pressure p: liquid below the
// boiling point, steam above it.
inline double h_of_tp(double p, double t)
{
    double rho = 0.0, h = 0.0;
    tp_to_rhoh(t, p, rho, h);
    return h;
}

// Enthalpy of a two-phase mixture at p with water saturation satw (by volume).
inline double h_two_phase(double p, double satw)
{
    double hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t;
    phsbndy3(p, hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t);
    const double mw = satw * rw, ms = (1.0 - satw) * rs;
    return (mw * hw + ms * hs) / (mw + ms);
}

// Node positions, squared face radii and layer distances from the widths.
inline void compute_flow_geometry(double rw = 10.0)
{
    Mesh& m = mesh;
    Variables& v = variables;
    if (ctl.cylind) {
        double r = rw;
        v.xface(1) = rw * rw;
        for (int i = 1; i <= m.nx; ++i) {
            v.x(i) = r + 0.5 * m.dx(i);
            r += m.dx(i);
            v.xface(i + 1) = r * r;
        }
    } else {
        v.x(1) = 0.5 * m.dx(1);
        for (int i = 2; i <= m.nx; ++i) {
            v.x(i) = v.x(i - 1) + 0.5 * (m.dx(i - 1) + m.dx(i));
        }
    }
    v.y(1) = 0.5 * m.dy(1);
    for (int j = 2; j <= m.ny; ++j) {
        v.y(j) = v.y(j - 1) + 0.5 * (m.dy(j - 1) + m.dy(j));
    }
    v.z(1) = 0.5 * m.dz(1);
    for (int k = 2; k <= m.nz; ++k) {
        v.z(k) = v.z(k - 1) + 0.5 * (m.dz(k - 1) + m.dz(k));
        v.dzc(k - 1) = v.z(k) - v.z(k - 1);
    }
}

inline void set_state(int n, double p, double h)
{
    variables.p(n) = p;
    variables.h(n) = h;
}

// Boundary code of cell n and, for codes 30 and 50, its seepage state.
inline void set_code(int n, int code, bool seeping = false)
{
    const int j = (n - 1) / mesh.nxz + 1;
    const int m = n - mesh.nxz * (j - 1);
    bc.ibc(m, j) = code;
    bc.seeping(m, j) = seeping;
}

inline bool make_flow_grid(const FlowGridSetup& s)
{
    reset_modules();
    if (!make_mesh(s.nx, s.ny, s.nz) ||
        !alloc_modules({alloc_bc, alloc_fdeq, alloc_ic, alloc_parameters, alloc_variables, alloc_source})) {
        return false;
    }
    ctl.cylind = s.cylind;
    ctl.isolver = s.isolver;
    ctl.grav = s.grav;
    ctl.patm = s.patm;
    ctl.irelp = s.irelp;
    ctl.swr = s.swr;
    ctl.ssr = s.ssr;
    ctl.upstream = s.upstream;
    ctl.upw_thresh = s.upw_thresh;
    ctl.unconfined = s.unconfined;
    ctl.pbub = s.pbub;
    run.delt = s.delt;
    run.rtftemp_on = false;
    run.itnr = 1;
    run.istep = 1;

    Mesh& m = mesh;
    for (int i = 1; i <= m.nx; ++i) {
        m.dx(i) = s.dx;
    }
    for (int j = 1; j <= m.ny; ++j) {
        m.dy(j) = s.cylind ? 1.0 : s.dy;
    }
    for (int k = 1; k <= m.nz; ++k) {
        m.dz(k) = s.dz;
    }
    compute_flow_geometry(s.rw);

    Parameters& pr = parameters;
    const double h0 = h_of_tp(1e7, 20.0);
    for (int n = 1; n <= m.nxyz; ++n) {
        pr.xperm(n) = pr.yperm(n) = pr.zperm(n) = s.perm;
        pr.thcond(n) = s.thcond;
        pr.rhorock(n) = s.rhorock;
        pr.cprock(n) = s.cprock;
        pr.beta(n) = s.beta;
        ic.phi_init(n) = s.phi;
        set_state(n, 1e7, h0);
        set_code(n, 0);
    }
    return true;
}

// The phases from p and h, then temperatures, the rock functions of
// temperature (when on), rock enthalpy, cell properties
// with the face averages, upstream weights (when on) and storage terms, as
// a Newton-Raphson iteration of the time step has them.
inline bool update_flow_state()
{
    phreg(variables.p, variables.h);
    node_temp(variables.p, variables.h, variables.t);
    if (run.rtftemp_on) {
        rtftemp_update();
    }
    hrock_update();
    prpty(0);
    avgvalue_faces();
    if (ctl.upstream) {
        upstream_weighting();
    }
    storage_terms();
    return !any_errflag();
}

// Time level n becomes the current state.
inline void save_level_n()
{
    Variables& v = variables;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        v.p_n(n) = v.p(n);
        v.h_n(n) = v.h(n);
        v.ind_n(n) = v.ind(n);
        v.satw_n(n) = v.satw(n);
        v.mass_n(n) = v.mass(n);
        v.energy_n(n) = v.energy(n);
    }
}

namespace detail {

// Node numbers of one slice as the cell codes give them: none for code -1,
// and for the slice solver none for code 11 either (-1); along the shorter
// side of the slice for the slice solver.
inline void number_slice(int j, int& next_act)
{
    Mesh& m = mesh;
    int next = 0;
    auto number = [&](int i, int k) {
        const int p = i + m.nx * (k - 1);
        const int code = bc.ibc(p, j);
        m.iact(cell_of(i, j, k)) = 0;
        if (code == -1) {
            m.nodeseq(p, j) = 0;
        } else if (code == 11 && ctl.isolver != 2) {
            m.nodeseq(p, j) = -1;
        } else {
            m.nodeseq(p, j) = ++next;
            if (ctl.isolver == 2) {
                m.iact(cell_of(i, j, k)) = ++next_act;
            }
        }
    };
    if (ctl.isolver != 2 && m.nz < m.nx) {
        for (int i = 1; i <= m.nx; ++i) {
            for (int k = 1; k <= m.nz; ++k) {
                number(i, k);
            }
        }
    } else {
        for (int k = 1; k <= m.nz; ++k) {
            for (int i = 1; i <= m.nx; ++i) {
                number(i, k);
            }
        }
    }
    m.nnode_slice(j) = next;
}

}  // namespace detail

inline bool finish_flow_grid()
{
    Mesh& m = mesh;
    int next_act = 0;
    for (int j = 1; j <= m.ny; ++j) {
        detail::number_slice(j, next_act);
    }
    build_node_lists();
    int status = 0;
    if (ctl.isolver == 2) {
        set_neighbors();
        if (ldiaja() != 0) {
            return false;
        }
        alloc_solver_gmres(status);
        solver_gmres.neq = 2 * m.nact;
    } else {
        solver.mbw = m.nx < m.nz ? 4 * m.nx + 3 : 4 * m.nz + 3;
        alloc_solver(status);
    }
    if (status != 0) {
        return false;
    }
    for (int n = 1; n <= m.nxyz; ++n) {
        ic.p_init(n) = variables.p(n);
    }

    face_transmissivity();
    Fdeq& f = fdeq;
    for (int e = 1; e <= m.nx1yz; ++e) {
        f.wtw_x(e) = f.wts_x(e) = m.gwx(e);
    }
    for (int e = 1; e <= m.nxy1z; ++e) {
        f.wtw_y(e) = f.wts_y(e) = m.gwy(e);
    }
    for (int e = 1; e <= m.nxyz1; ++e) {
        f.wtw_z(e) = f.wts_z(e) = m.gwz(e);
    }
    const bool ok = update_flow_state();
    save_level_n();
    return ok;
}

}  // namespace vk::test

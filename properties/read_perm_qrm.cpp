#include "properties/read_perm_qrm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/messages.h"
#include "model/perm_qrm_arrays.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr int kStopCode = 2;
constexpr char kCannotOpen[] = "ERROR: Cannot open the file ";
constexpr char kCannotRead[] = "ERROR: Cannot read the file ";
constexpr char kAtLine[] = " at line ";
constexpr char kAllocFailed[] = "Array allocation failed: read_perm_qrm";

[[noreturn]] void fail(const std::string& text)
{
    msg_both("(A)", {text});
    fio::stop("", kStopCode);
}

void open_file()
{
    if (fio::open(unit_perm_qrm, perm_qrm_file, fio::Status::Old, fio::Action::Read) != 0) {
        fail(std::string(kCannotOpen) + std::string(perm_qrm_file));
    }
}

// The line a failed read stopped on: the line it could not convert, or the
// one after the last line at the end of the file.
void read_failed(int st)
{
    const long line = fio::line_number(unit_perm_qrm) + (st < 0 ? 1 : 0);
    fail(std::string(kCannotRead) + std::string(perm_qrm_file) + kAtLine + std::to_string(line));
}

void skip_line()
{
    std::string line;
    const int st = fio::read_line_stat(unit_perm_qrm, line);
    if (st != 0) {
        read_failed(st);
    }
}

void read_values(fio::InList items)
{
    const int st = fio::read_list_stat(unit_perm_qrm, items);
    if (st != 0) {
        read_failed(st);
    }
}

// A heading line and the value after it.
double headed_value()
{
    skip_line();
    double v = 0.0;
    read_values({v});
    return v;
}

}  // namespace

void perm_qrm_switch()
{
    run.qrm_on = true;
    if (!fio::exists(perm_qrm_file)) {
        run.qrm_on = false;
        return;
    }
    open_file();
    skip_line();
    read_values({run.qrm_on});
    fio::close(unit_perm_qrm);
}

void read_perm_qrm()
{
    open_file();
    skip_line();
    read_values({run.qrm_on});
    if (!run.qrm_on) {
        run.qrm_prestep = false;
        fio::close(unit_perm_qrm);
        return;
    }
    fio::rewind(unit_perm_qrm);
    skip_line();
    read_values({run.qrm_on, run.qrm_prestep, run.delt_max});
    if (ctl.itunit == 2) {
        run.delt_max = years_to_seconds(run.delt_max);
    }

    PermQrmArrays& q = perm_qrm_arrays;
    q.qrm_dep_a = headed_value();
    q.qrm_dep_b = headed_value();
    const double k1 = headed_value();
    const double k2 = headed_value();
    const double k3 = headed_value();
    q.qrm_zfac = headed_value();
    const double p0 = headed_value();
    q.qrm_tfix = headed_value();
    q.qrm_thi = headed_value();
    q.qrm_tmid = headed_value();
    q.qrm_tlo = headed_value();
    fio::close(unit_perm_qrm);

    // Permeabilities are given in m^2 and held as log10 of cm^2; the strength in MPa.
    q.qrm_logk1 = std::log10(k1 * 1e4);
    q.qrm_logk2 = std::log10(k2 * 1e4);
    q.qrm_logk3 = std::log10(k3 * 1e4);
    q.qrm_p0 = p0 * 1e7;

    if (q.qrm_control.allocate(mesh.nxyz) != 0 || q.qrm_control_n.allocate(mesh.nxyz) != 0 ||
        q.qrm_fixk.allocate(mesh.nxyz) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(199) = true;
        return;
    }
    q.qrm_control.fill(-1);
    q.qrm_control_n.fill(-1);
    // The file is read even when the problem definition stopped before the
    // rock types were allocated; no cell is fixed then.
    const int ntyped = parameters.irock.allocated() ? static_cast<int>(parameters.irock.size()) : 0;
    for (int n = 1; n <= std::min(mesh.nxyz, ntyped); ++n) {
        q.qrm_fixk(n) = parameters.irock(n) == 2;
    }
}

}  // namespace vk

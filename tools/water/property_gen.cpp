#include "tools/water/property_gen.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "tools/water/water.h"

namespace vk::water {

namespace {

void append_range(std::vector<double>& v, double first, double last, double step)
{
    // Nodes as first + k step with an integral count, so that every node is
    // the nearest double of its decimal value.
    const int n = static_cast<int>(std::lround((last - first) / step));
    for (int k = 0; k <= n; ++k) {
        v.push_back(first + k * step);
    }
}

// 10^(e / scale) with the exponent formed from integers.
double pow10_ratio(int e, int scale)
{
    return std::pow(10.0, static_cast<double>(e) / scale);
}

}  // namespace

std::vector<double> table_hnodes(int t)
{
    std::vector<double> h;
    switch (t) {
    case 1:
        h.push_back(1e7);
        append_range(h, 5e8, 1.6e10, 5e8);
        break;
    case 2:
        append_range(h, 1.6e10, 2.05e10, 5e8);
        for (double x : {2.06e10, 2.07e10, 2.08e10, 2.086e10, 2.09e10, 2.1e10, 2.11e10}) {
            h.push_back(x);
        }
        append_range(h, 2.15e10, 2.6e10, 5e8);
        break;
    case 3:
        append_range(h, 2.6e10, 3e10, 5e8);
        append_range(h, 3.2e10, 4e10, 2e9);
        for (double x : {4.4e10, 4.8e10, 5.2e10}) {
            h.push_back(x);
        }
        break;
    default:
        append_range(h, 5e8, 1e10, 5e8);
        append_range(h, 1.2e10, 4e10, 2e9);
        for (double x : {4.4e10, 4.8e10, 5.2e10}) {
            h.push_back(x);
        }
        break;
    }
    return h;
}

std::vector<double> table_pnodes(int t)
{
    std::vector<double> p;
    switch (t) {
    case 1:
        for (double x : {5e5, 6e5, 9e5, 1.4e6, 2e6, 3e6}) {
            p.push_back(x);
        }
        append_range(p, 4e6, 1.8e7, 2e6);
        append_range(p, 2e7, 7.5e7, 5e6);
        append_range(p, 8e7, 2.4e8, 1e7);
        break;
    case 2:
        append_range(p, 1.5e8, 2.1e8, 5e6);
        append_range(p, 2.11e8, 2.2e8, 1e6);
        append_range(p, 2.201e8, 2.205e8, 1e5);
        p.push_back(2.2055e8);
        append_range(p, 2.206e8, 2.21e8, 1e5);
        append_range(p, 2.22e8, 2.3e8, 1e6);
        p.push_back(2.35e8);
        p.push_back(2.4e8);
        break;
    case 3:
        for (double x : {5e5, 1e6, 3e6, 5e6}) {
            p.push_back(x);
        }
        append_range(p, 1e7, 1e8, 5e6);
        append_range(p, 1.1e8, 2.4e8, 1e7);
        break;
    default:
        p.push_back(2.4e8);
        for (int k = 2; k <= 34; ++k) {
            p.push_back(pow10_ratio(840 + 5 * (k - 2), 100));
        }
        break;
    }
    return p;
}

std::vector<double> sat_knots()
{
    std::vector<double> p;
    append_range(p, 5e5, 3e6, 1e5);
    append_range(p, 4e6, 3e7, 1e6);
    append_range(p, 3.5e7, 2.1e8, 5e6);
    append_range(p, 2.11e8, 2.15e8, 1e6);
    append_range(p, 2.152e8, 2.2e8, 2e5);
    for (int k = 1; k <= 10; ++k) {
        p.push_back(2.2e8 + 4.9e4 * k);  // up to 2.2049e8
    }
    for (double x : {2.205e8, 2.2051e8, 2.2052e8, 2.2053e8, 2.2055e8}) {
        p.push_back(x);
    }
    return p;
}

std::vector<double> t0_knots()
{
    std::vector<double> p;
    p.push_back(2.4e8);
    for (int k = 2; k <= 73; ++k) {
        p.push_back(std::round(pow10_ratio(840 + 2 * (k - 2), 100)));
    }
    for (int k = 74; k <= 79; ++k) {
        p.push_back(std::round(pow10_ratio(984 + (k - 74), 100)));
    }
    for (int k = 80; k <= 100; ++k) {
        p.push_back(std::round(pow10_ratio(1980 + (k - 80), 200)));
    }
    return p;
}

std::vector<double> natural_spline(const std::vector<double>& x, const std::vector<double>& y)
{
    const std::size_t n = x.size();
    std::vector<double> y2(n, 0.0), u(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        const double d = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * d / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    y2[n - 1] = 0.0;
    for (std::size_t i = n - 1; i-- > 1;) {
        y2[i] = y2[i] * y2[i + 1] + u[i];
    }
    y2[0] = 0.0;
    return y2;
}

void hermite_patch(const double f[2][2], const double fx[2][2], const double fy[2][2], const double fxy[2][2],
                   double c[16])
{
    // c = M G M^T with the Hermite basis in monomials, G of the corner data.
    static constexpr double m[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {-3, 3, -2, -1}, {2, -2, 1, 1}};
    const double g[4][4] = {
        {f[0][0], f[0][1], fy[0][0], fy[0][1]},
        {f[1][0], f[1][1], fy[1][0], fy[1][1]},
        {fx[0][0], fx[0][1], fxy[0][0], fxy[0][1]},
        {fx[1][0], fx[1][1], fxy[1][0], fxy[1][1]},
    };
    double t[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) {
                if (m[i][k] != 0.0) {
                    s += m[i][k] * g[k][j];
                }
            }
            t[i][j] = s;
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) {
                if (m[j][k] != 0.0) {
                    s += t[i][k] * m[j][k];
                }
            }
            c[i + 4 * j] = s;
        }
    }
}

namespace {

void build_table(int t, const SplineData& t0, TableData& tb, std::string& error)
{
    tb.number = t;
    tb.hnode = table_hnodes(t);
    tb.pnode = table_pnodes(t);
    const int nh = tb.nh(), np = tb.np();
    tb.coef.assign(48, std::vector<double>(tb.ncell(), 0.0));
    tb.usable.assign(tb.ncell(), false);

    // The saturation state of every pressure node below the critical
    // pressure, and which nodes lie strictly inside the open two-phase region
    // {P < 2.2055e8, Hw(P) < H < Hs(P)} (tables 1 to 3).
    std::vector<Saturation> sat(np);
    std::vector<char> has_sat(np, 0);
    for (int v = 1; v <= np; ++v) {
        const double p = tb.pnode[v - 1];
        if (p < p_crit_cgs) {
            if (!saturation_at(p, sat[v - 1])) {
                error = "no saturation state at P = " + std::to_string(p);
                return;
            }
            has_sat[v - 1] = 1;
        }
    }
    std::vector<bool> inside(nh * np, false);
    if (t <= 3) {
        for (int v = 1; v <= np; ++v) {
            for (int g = 1; g <= nh; ++g) {
                const double h = tb.hnode[g - 1];
                inside[(g - 1) + nh * (v - 1)] = has_sat[v - 1] && sat[v - 1].h_w < h && h < sat[v - 1].h_s;
            }
        }
    }
    // The 0 deg C enthalpy at each pressure node (table 4), from the knots of
    // the 0 deg C line by its spline.
    std::vector<double> h0(np, 0.0);
    if (t == 4) {
        const std::vector<double>& x = t0.knots;
        for (int v = 1; v <= np; ++v) {
            const double p = tb.pnode[v - 1];
            std::size_t k = 0;
            while (k + 2 < x.size() && p > x[k + 1]) {
                ++k;
            }
            const double d = x[k + 1] - x[k];
            const double a = (x[k + 1] - p) / d, b = (p - x[k]) / d;
            h0[v - 1] = a * t0.y[0][k] + b * t0.y[0][k + 1] +
                        ((a * a * a - a) * t0.y2[0][k] + (b * b * b - b) * t0.y2[0][k + 1]) * d * d / 6.0;
        }
    }
    for (int v = 1; v < np; ++v) {
        for (int g = 1; g < nh; ++g) {
            bool ok;
            if (t <= 3) {
                ok = !inside[(g - 1) + nh * (v - 1)] && !inside[g + nh * (v - 1)] && !inside[(g - 1) + nh * v] &&
                     !inside[g + nh * v];
            } else {
                // Wholly below the 0 deg C line: even its warmest corner, the
                // upper enthalpy at the lower pressure, lies below.
                ok = tb.hnode[g] > h0[v - 1];
            }
            tb.usable[tb.cell(g, v)] = ok;
        }
    }

    // The states at the corners of the usable cells.
    std::vector<Props> node(nh * np);
    std::vector<char> have(nh * np, 0);
    for (int v = 1; v < np; ++v) {
        for (int g = 1; g < nh; ++g) {
            if (!tb.usable[tb.cell(g, v)]) {
                continue;
            }
            for (int b = 0; b < 2; ++b) {
                for (int a = 0; a < 2; ++a) {
                    const int idx = (g - 1 + a) + nh * (v - 1 + b);
                    if (have[idx]) {
                        continue;
                    }
                    const double p = tb.pnode[v - 1 + b], h = tb.hnode[g - 1 + a];
                    const int row = v - 1 + b;
                    if (!ph_state(p, h, node[idx], has_sat[row] ? &sat[row] : nullptr)) {
                        error = "table " + std::to_string(t) + ": no state at P = " + std::to_string(p) +
                                ", H = " + std::to_string(h);
                        return;
                    }
                    have[idx] = 1;
                }
            }
        }
    }

    for (int v = 1; v < np; ++v) {
        for (int g = 1; g < nh; ++g) {
            const int cell = tb.cell(g, v);
            if (!tb.usable[cell]) {
                continue;
            }
            const double dh = tb.hnode[g] - tb.hnode[g - 1];
            const double dp = tb.pnode[v] - tb.pnode[v - 1];
            for (int q = 0; q < 3; ++q) {
                double f[2][2], fx[2][2], fy[2][2], fxy[2][2];
                for (int a = 0; a < 2; ++a) {
                    for (int b = 0; b < 2; ++b) {
                        const Props& s = node[(g - 1 + a) + nh * (v - 1 + b)];
                        f[a][b] = s.value(q);
                        fx[a][b] = s.d_h[q] * dh;
                        fy[a][b] = s.d_p[q] * dp;
                        fxy[a][b] = s.d_hp[q] * dh * dp;
                    }
                }
                double c[16];
                hermite_patch(f, fx, fy, fxy, c);
                for (int i = 0; i < 4; ++i) {
                    for (int j = 0; j < 4; ++j) {
                        tb.coef[3 * (i + 4 * j) + q][cell] = c[i + 4 * j];
                    }
                }
            }
        }
    }
}

// The ten quantities of a saturated phase in the order of the spline data.
void put_phase(SplineData& s, int k, double h, const Props& x)
{
    const double v[10] = {h,      x.rho,  x.d_h[0], x.d_p[0], x.t,
                          x.d_h[1], x.d_p[1], x.mu,   x.d_h[2], x.d_p[2]};
    for (int q = 0; q < 10; ++q) {
        s.y[q][k] = v[q];
    }
}

void build_saturation(PropertyDataSet& d)
{
    const std::vector<double> pk = sat_knots();
    for (SplineData* s : {&d.satw, &d.sats}) {
        s->knots = pk;
        s->y.assign(10, std::vector<double>(pk.size(), 0.0));
    }
    for (std::size_t k = 0; k < pk.size(); ++k) {
        Saturation sat;
        if (pk[k] < p_crit_cgs && saturation_at(pk[k], sat)) {
            // Each phase's single-phase surface at its saturated state.
            put_phase(d.satw, static_cast<int>(k), sat.h_w, props_at(sat.rho_w, sat.tk));
            put_phase(d.sats, static_cast<int>(k), sat.h_s, props_at(sat.rho_s, sat.tk));
        } else {
            // The critical knot: the fluid at the critical pressure and the
            // critical enthalpy 2.086e10 serves both phases.
            Props x;
            if (!ph_state(pk[k], 2.086e10, x)) {
                d.error = "no state at the critical knot";
                return;
            }
            put_phase(d.satw, static_cast<int>(k), 2.086e10, x);
            put_phase(d.sats, static_cast<int>(k), 2.086e10, x);
        }
    }
    for (SplineData* s : {&d.satw, &d.sats}) {
        s->y2.clear();
        for (int q = 0; q < 10; ++q) {
            s->y2.push_back(natural_spline(s->knots, s->y[q]));
        }
    }
}

void build_t0(PropertyDataSet& d, TpToRhoH tp_to_rhoh)
{
    SplineData& s = d.t0;
    s.knots = t0_knots();
    s.y.assign(3, std::vector<double>(s.knots.size(), 0.0));
    for (std::size_t k = 0; k < s.knots.size(); ++k) {
        // The run-time equation of state at 0 deg C, so that an enthalpy it
        // gives for 0 deg C is found on the line.
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(0.0, s.knots[k], rho, h);
        s.y[0][k] = h;
        s.y[1][k] = rho;
        s.y[2][k] = viscosity_at(rho, 273.15);
    }
    s.y2.clear();
    for (int q = 0; q < 3; ++q) {
        s.y2.push_back(natural_spline(s.knots, s.y[q]));
    }
}

// ---------------------------------------------------------------- emitting

std::string hex(double x)
{
    char buf[64];
    const double a = std::fabs(x);
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::hex);
    std::string s(buf, r.ptr);
    return (std::signbit(x) ? "-0x" : "0x") + s;
}

void emit_array(std::string& out, const std::string& decl, const std::vector<double>& v)
{
    out += decl + " = {\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i % 4 == 0) {
            out += "    ";
        }
        out += hex(v[i]) + ",";
        out += (i % 4 == 3 || i + 1 == v.size()) ? "\n" : " ";
    }
    out += "};\n";
}

void emit_array2(std::string& out, const std::string& decl, const std::vector<std::vector<double>>& v)
{
    out += decl + " = {\n";
    for (const std::vector<double>& row : v) {
        // A row of zeros (every cell of a coefficient that vanishes) stays short.
        bool zero = true;
        for (double x : row) {
            zero = zero && x == 0.0 && !std::signbit(x);
        }
        if (zero) {
            out += "    {},\n";
            continue;
        }
        out += "    {\n";
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i % 4 == 0) {
                out += "        ";
            }
            out += hex(row[i]) + ",";
            out += (i % 4 == 3 || i + 1 == row.size()) ? "\n" : " ";
        }
        out += "    },\n";
    }
    out += "};\n";
}

template <class F>
void for_each_array(const PropertyDataSet& d, F&& f)
{
    for (const TableData& t : d.tbl) {
        f(t.hnode);
        f(t.pnode);
        for (const std::vector<double>& c : t.coef) {
            f(c);
        }
    }
    f(d.satw.knots);
    for (const SplineData* s : {&d.satw, &d.sats}) {
        for (const std::vector<double>& r : s->y) {
            f(r);
        }
        for (const std::vector<double>& r : s->y2) {
            f(r);
        }
    }
    f(d.t0.knots);
    for (const std::vector<double>& r : d.t0.y) {
        f(r);
    }
    for (const std::vector<double>& r : d.t0.y2) {
        f(r);
    }
}

}  // namespace

int cells_missed_by_corner_rule(const PropertyDataSet& d, int samples)
{
    int missed = 0;
    for (int t = 1; t <= 3; ++t) {
        const TableData& tb = d.tbl[t - 1];
        for (int v = 1; v < tb.np(); ++v) {
            // Saturation enthalpies at the sampled pressures of the row.
            std::vector<Saturation> row;
            for (int k = 0; k <= samples + 1; ++k) {
                const double p = tb.pnode[v - 1] + (tb.pnode[v] - tb.pnode[v - 1]) * k / (samples + 1);
                Saturation s;
                if (p < p_crit_cgs && saturation_at(p, s)) {
                    row.push_back(s);
                }
            }
            for (int g = 1; g < tb.nh(); ++g) {
                bool meets = false;
                for (const Saturation& s : row) {
                    meets = meets || (s.h_w < tb.hnode[g] && s.h_s > tb.hnode[g - 1]);
                }
                if (meets && tb.usable[tb.cell(g, v)]) {
                    ++missed;
                }
            }
        }
    }
    return missed;
}

int rows_not_rising_in_temperature(const PropertyDataSet& d)
{
    int bad = 0;
    for (const TableData& tb : d.tbl) {
        for (int v = 1; v < tb.np(); ++v) {
            // The lower-left corner temperatures c(0,0,1) of the usable cells.
            double last = -1e300;
            bool ok = true;
            for (int g = 1; g < tb.nh(); ++g) {
                const int cell = tb.cell(g, v);
                if (!tb.usable[cell]) {
                    last = -1e300;
                    continue;
                }
                const double t = tb.coef[1][cell];
                ok = ok && t > last;
                last = t;
            }
            bad += ok ? 0 : 1;
        }
    }
    return bad;
}

PropertyDataSet build_property_data(TpToRhoH tp_to_rhoh)
{
    PropertyDataSet d;
    build_saturation(d);
    if (!d.error.empty()) {
        return d;
    }
    build_t0(d, tp_to_rhoh);
    for (int t = 1; t <= 4 && d.error.empty(); ++t) {
        build_table(t, d.t0, d.tbl[t - 1], d.error);
    }
    return d;
}

std::string emit_property_data(const PropertyDataSet& d)
{
    std::string out;
    out += "// Generated by tools/gen_property_data from the Haar-Gallagher-Kell (1984)\n"
           "// equation of state and the IAPS 1985 viscosity. Do not edit: regenerate\n"
           "// (scripts/gen_property_data) and update the checksum of the data test.\n"
           "#include \"properties/property_data.h\"\n\nnamespace vk {\n\n";
    for (const TableData& t : d.tbl) {
        const std::string n = "tbl" + std::to_string(t.number);
        emit_array(out, "const double " + n + "_hnode[" + n + "_nh]", t.hnode);
        emit_array(out, "const double " + n + "_pnode[" + n + "_np]", t.pnode);
        emit_array2(out, "const double " + n + "_coef[48][" + n + "_ncell]", t.coef);
        out += "\n";
    }
    emit_array(out, "const double sat_pk[nsat_knot]", d.satw.knots);
    emit_array2(out, "const double satw_y[nsat_qty][nsat_knot]", d.satw.y);
    emit_array2(out, "const double satw_y2[nsat_qty][nsat_knot]", d.satw.y2);
    emit_array2(out, "const double sats_y[nsat_qty][nsat_knot]", d.sats.y);
    emit_array2(out, "const double sats_y2[nsat_qty][nsat_knot]", d.sats.y2);
    out += "\n";
    emit_array(out, "const double t0_pz[nt0_knot]", d.t0.knots);
    emit_array2(out, "const double t0_y[nt0_qty][nt0_knot]", d.t0.y);
    emit_array2(out, "const double t0_y2[nt0_qty][nt0_knot]", d.t0.y2);
    out += "\n}  // namespace vk\n";
    return out;
}

std::uint64_t checksum(const PropertyDataSet& d)
{
    std::uint64_t h = 14695981039346656037ull;
    for_each_array(d, [&](const std::vector<double>& v) {
        for (double x : v) {
            const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
            for (int k = 0; k < 8; ++k) {
                h ^= (b >> (8 * k)) & 0xffu;
                h *= 1099511628211ull;
            }
        }
    });
    return h;
}

}  // namespace vk::water

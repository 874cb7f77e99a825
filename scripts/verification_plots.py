"""Draws the plot of each verification problem from the tables that its test
wrote (VK_VERIFICATION_OUT): the computed values as points, the reference
solution as a line.

    python3 scripts/verification_plots.py TABLE_DIR PLOT_DIR
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read(table_dir, name):
    path = os.path.join(table_dir, name + ".csv")
    if not os.path.exists(path):
        return None
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    return {k: [float(r[k]) for r in rows] for k in rows[0]} if rows else None


def groups(d, key):
    out = {}
    for i, v in enumerate(d[key]):
        out.setdefault(v, []).append(i)
    return out


def pick(d, key, idx):
    return [d[key][i] for i in idx]


def by(d, key, idx, sort_key):
    idx = sorted(idx, key=lambda i: d[sort_key][i])
    return pick(d, sort_key, idx), pick(d, key, idx)


def conduction(d, ax):
    for t, idx in sorted(groups(d, "time_s").items()):
        x, tc = by(d, "t_computed_c", idx, "x_m")
        _, tr = by(d, "t_reference_c", idx, "x_m")
        ax.plot(x, tr, "-", lw=1)
        ax.plot(x[::4], tc[::4], "o", ms=3, label="t = %.0e s" % t)
    ax.set_xlim(0, 100)
    ax.set_xlabel("distance from the constant-temperature node (m)")
    ax.set_ylabel("temperature (C)")
    ax.set_title("Conduction into a half-space: computed (points), erfc solution (lines)")
    ax.legend()


def theis(d, ax):
    for r, idx in sorted(groups(d, "r_m").items()):
        x, pc = by(d, "p_computed_bar", idx, "t_over_r2")
        _, pr = by(d, "p_reference_bar", idx, "t_over_r2")
        ax.semilogx(x, pr, "-", lw=1)
        ax.semilogx(x, pc, "o", ms=4, label="r = %g m" % r)
    ax.set_xlabel("t / r^2 (s/m^2)")
    ax.set_ylabel("pressure (bar)")
    ax.set_title("Theis (1935): computed (points), line source (lines)")
    ax.legend()


def avdonin(d, axes):
    front = [i for i, r in enumerate(d["r_m"]) if abs(r - 37.5) < 1e-3]
    x, tc = by(d, "t_computed_c", front, "time_s")
    _, tr = by(d, "t_reference_c", front, "time_s")
    axes[0].semilogx(x, tr, "-", lw=1, label="Avdonin (1964)")
    axes[0].semilogx(x, tc, "o", ms=4, label="computed")
    axes[0].set_xlabel("time (s)")
    axes[0].set_ylabel("temperature at r = 37.5 m (C)")
    axes[0].legend()
    last = max(d["time_s"])
    along = [i for i, t in enumerate(d["time_s"]) if t == last]
    x, tc = by(d, "t_computed_c", along, "r_m")
    _, tr = by(d, "t_reference_c", along, "r_m")
    axes[1].semilogx(x, tr, "-", lw=1, label="Avdonin (1964)")
    axes[1].semilogx(x, tc, "o", ms=3, label="computed")
    axes[1].set_xlabel("radius (m)")
    axes[1].set_ylabel("temperature at t = %.0e s (C)" % last)
    axes[1].legend()


def twophase(d, axes):
    x, pr = by(d, "p_reference_bar", range(len(d["r_m"])), "t_over_r2")
    _, sr = by(d, "sw_reference", range(len(d["r_m"])), "t_over_r2")
    axes[0].semilogx(x, pr, "-", color="k", lw=1, label="similarity solution")
    axes[1].semilogx(x, sr, "-", color="k", lw=1, label="similarity solution")
    for r, idx in sorted(groups(d, "r_m").items()):
        if min(abs(r - v) / v for v in (0.5, 2.0, 8.0, 32.0)) > 0.02:
            continue
        xs, pc = by(d, "p_computed_bar", idx, "t_over_r2")
        _, sc = by(d, "sw_computed", idx, "t_over_r2")
        axes[0].semilogx(xs, pc, "o", ms=3, label="r = %.3g m" % r)
        axes[1].semilogx(xs, sc, "o", ms=3, label="r = %.3g m" % r)
    axes[0].set_ylabel("pressure (bar)")
    axes[1].set_ylabel("water saturation")
    for a in axes:
        a.set_xlabel("t / r^2 (s/m^2)")
        a.legend(fontsize="small")


def boiling(d, ax):
    times = sorted(groups(d, "time_s").items())
    x, tr = by(d, "t_reference_c", times[0][1], "depth_m")
    ax.plot(tr, x, "-", color="k", lw=1, label="boiling curve")
    for t, idx in (times[0], times[-1]):
        xs, tc = by(d, "t_computed_c", idx, "depth_m")
        ax.plot(tc, xs, "o", ms=4, mfc="none" if t > 0 else None, label="computed, t = %.0e s" % t)
    ax.invert_yaxis()
    ax.set_xlabel("temperature (C)")
    ax.set_ylabel("depth below the top node (m)")
    ax.set_title("Column on the boiling curve, left to stand")
    ax.legend()


def balance(d, ax, title):
    for key, label in (("fluid_step", "fluid, step"), ("fluid_cumulative", "fluid, cumulative"),
                       ("heat_step", "heat, step"), ("heat_cumulative", "heat, cumulative")):
        ax.semilogy(d["step"], [max(abs(v), 1e-18) for v in d[key]], ".-", ms=3, lw=0.5, label=label)
    ax.axhline(1e-8, color="r", lw=1, label="tolerance")
    ax.set_xlabel("time step")
    ax.set_ylabel("|residual imbalance| / (inflow + outflow)")
    ax.set_title(title)
    ax.legend(fontsize="small")


def main():
    table_dir, plot_dir = sys.argv[1], sys.argv[2]
    os.makedirs(plot_dir, exist_ok=True)
    jobs = [
        ("conduction1d", 1, conduction),
        ("theis", 1, theis),
        ("avdonin", 2, avdonin),
        ("twophase_radial", 2, twophase),
        ("boiling_column", 1, boiling),
        ("balance_closed", 1, lambda d, a: balance(d, a, "Closed box with wells and basal heat")),
        ("balance_open", 1, lambda d, a: balance(d, a, "Open box with seepage faces and precipitation")),
    ]
    for name, panels, draw in jobs:
        d = read(table_dir, name)
        if d is None:
            print("no table for", name)
            continue
        fig, axes = plt.subplots(1, panels, figsize=(6.4 * panels, 4.8))
        draw(d, axes)
        fig.tight_layout()
        fig.savefig(os.path.join(plot_dir, name + ".png"), dpi=100)
        plt.close(fig)
        print("wrote", os.path.join(plot_dir, name + ".png"))


if __name__ == "__main__":
    main()

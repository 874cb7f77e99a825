/*
 * Writes the saved initial pressures and then the porosities as two headed blocks of text. Both go
 * through one routine that gathers a row of cells along x and writes it as a record.
 */
#include "input/arrays/ic_pressporo.h"

#include <string_view>
#include <vector>

#include "model/file_units.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kPressureHead = "INITIAL PRESSURE";
constexpr std::string_view kPorosityHead = "INITIAL POROSITY";
constexpr std::string_view kShortRows = "(1P,10(g11.5,1X))";
constexpr std::string_view kLongRows = "(1P,10(g11.5,1X)/(10(g11.5,1X)))";

void write_block(std::string_view head, const Array1<double>& values)
{
    const Mesh& g = mesh;
    // Longer rows wrap after each ten values: nx = 23 gives lines of 10, 10 and 3.
    const std::string_view fmt = g.nx <= 10 ? kShortRows : kLongRows;
    fio::write(unit_ic, "(A)", {head});
    std::vector<double> layer(static_cast<std::size_t>(g.nx));
    for (int j = 1; j <= g.ny; ++j) {
        for (int k = 1; k <= g.nz; ++k) {
            for (int i = 1; i <= g.nx; ++i) {
                // Cell numbers run along x first, then z, then y, matching the loop order.
                layer[static_cast<std::size_t>(i - 1)] = values(i + g.nx * (k - 1) + g.nxz * (j - 1));
            }
            fio::write(unit_ic, fmt, {fio::Out(layer)});
        }
    }
}

}  // namespace

void write_ic_pressporo()
{
    write_block(kPressureHead, ic.p_init);
    write_block(kPorosityHead, ic.phi_init);
    fio::flush(unit_ic);
}

}  // namespace vk

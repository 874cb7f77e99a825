/*
 * Prints the velocity, mass-flux and Darcy-flux arrays of water and steam as one table-driven
 * section. print_velocity_section starts the section, walks kRows in order and lets selected test
 * the print flag of each row; print_row then writes the title, an optional maximum and the array,
 * through the printer that the row's mask calls for. A further printout needs just another table
 * row.
 */
#include <string_view>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/variables.h"
#include "output/cell_sections.h"
#include "output/print_array_slices.h"
#include "platform/fio.h"

namespace vk {

namespace {

enum class Quantity { velocity, mass_flux, darcy_flux };
// Where the values sit: cell arrays go to print_cells, face arrays to print_array_slices with the
// matching face mask of mesh.
enum class Mask { cells, x_faces, y_faces, z_faces };

// One printout of the file: selected by its flag holding 1 or 3 (velocities)
// or 2 or 3 (mass and Darcy fluxes).
struct Row {
    // Index into prt.prtsel, not the flag's value.
    int flag;
    Quantity what;
    std::string_view title;
    std::string_view unit_text;
    int vmax;  // entry of velmax shown above the array, 0 none
    // A pointer to member lets the table be constexpr; the array itself is looked up in variables
    // when the row prints.
    Array1<double> Variables::*values;
    Mask mask;
};

constexpr std::string_view kVel = "(cm/s)";
constexpr std::string_view kMf = "(g/s-cm^2)";
constexpr std::string_view kDarcy = "(cm^3/s-cm^2)";

// Table order is print order. Three rows share each flag index, so prtsel(9) = 3 prints the X
// water velocity, mass flux and Darcy flux, with any selected Y and Z rows in between.
constexpr Row kRows[] = {
    {9, Quantity::velocity, "X Water Interstitial Velocity", kVel, 2, &Variables::vxw, Mask::cells},
    {10, Quantity::velocity, "Y Water Interstitial Velocity", kVel, 4, &Variables::vyw, Mask::cells},
    {11, Quantity::velocity, "Z Water Interstitial Velocity (-=down, +=up)", kVel, 6, &Variables::vzw, Mask::cells},
    {9, Quantity::mass_flux, "X Water Mass Flux", kMf, 8, &Variables::mfxw, Mask::cells},
    {10, Quantity::mass_flux, "Y Water Mass Flux", kMf, 10, &Variables::mfyw, Mask::cells},
    {11, Quantity::mass_flux, "Z Water Mass Flux (-=down, +=up)", kMf, 12, &Variables::mfzw, Mask::cells},
    {9, Quantity::darcy_flux, "X Water Darcy Flux at cell face between x(i-1) and x(i) (cm^3/s-cm^2)", "", 0,
     &Variables::darcyw_x, Mask::x_faces},
    {10, Quantity::darcy_flux, "Y Water Darcy Flux at cell face between y(j-1) and y(j) (cm^3/s-cm^2)", "", 0,
     &Variables::darcyw_y, Mask::y_faces},
    {11, Quantity::darcy_flux, "Z Water Darcy Flux at cell face between z(k-1) and z(k) (-=down, +=up)", kDarcy, 0,
     &Variables::darcyw_z, Mask::z_faces},
    {15, Quantity::velocity, "X Steam Interstitial Velocity", kVel, 1, &Variables::vxs, Mask::cells},
    {16, Quantity::velocity, "Y Steam Interstitial Velocity", kVel, 3, &Variables::vys, Mask::cells},
    {17, Quantity::velocity, "Z Steam Interstitial Velocity (-=down, +=up)", kVel, 5, &Variables::vzs, Mask::cells},
    {15, Quantity::mass_flux, "X Steam Mass Flux", kMf, 7, &Variables::mfxs, Mask::cells},
    {16, Quantity::mass_flux, "Y Steam Mass Flux", kMf, 9, &Variables::mfys, Mask::cells},
    {17, Quantity::mass_flux, "Z Steam Mass Flux (-=down, +=up)", kMf, 11, &Variables::mfzs, Mask::cells},
    {15, Quantity::darcy_flux, "X Steam Darcy Flux at cell face between x(i-1) and x(i) (cm^3/s-cm^2)", "", 0,
     &Variables::darcys_x, Mask::x_faces},
    {16, Quantity::darcy_flux, "Y Steam Darcy Flux at cell face between y(j-1) and y(j) (cm^3/s-cm^2)", "", 0,
     &Variables::darcys_y, Mask::y_faces},
    {17, Quantity::darcy_flux, "Z Steam Darcy Flux at cell face between z(k-1) and z(k) (-=down, +=up)", kDarcy, 0,
     &Variables::darcys_z, Mask::z_faces},
};

bool selected(const Row& r)
{
    // 1 gives velocities alone, 2 fluxes alone, 3 both; other values select nothing.
    const int s = prt.prtsel(r.flag);
    return r.what == Quantity::velocity ? (s == 1 || s == 3) : (s == 2 || s == 3);
}

void print_row(const Row& r)
{
    const int u = unit_velocity;
    write_title(u, r.title, r.unit_text);
    // Darcy rows carry 0, which is no valid index in the one-based velmax.
    if (r.vmax > 0) {
        fio::write(u, "(5X,'Maximum value ... ',1P,G11.4)", {variables.velmax(r.vmax)});
    }
    const Array1<double>& values = variables.*r.values;
    switch (r.mask) {
    case Mask::cells: print_cells(u, values, 1.0, 24); break;
    // The last argument changes with the axis (200, 20, 2) and must stay paired with its mask.
    case Mask::x_faces: print_array_slices(2, values, mesh.fmaskx, u, 1.0, 24, 200); break;
    case Mask::y_faces: print_array_slices(2, values, mesh.fmasky, u, 1.0, 24, 20); break;
    case Mask::z_faces: print_array_slices(2, values, mesh.fmaskz, u, 1.0, 24, 2); break;
    }
}

}  // namespace

void print_velocity_section(PrintContext& pc)
{
    // Runs even if no row is selected.
    begin_section(unit_velocity, pc);
    for (const Row& r : kRows) {
        if (selected(r)) {
            print_row(r);
        }
    }
}

}  // namespace vk

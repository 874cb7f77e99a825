// Conversion of single values to the characters of an output field: the
// edit descriptors I, F, E, D, ES, G and L, and the list-directed forms.
// Each routine appends exactly its field to `out` (asterisks when the value
// does not fit).
#pragma once

#include <string>

namespace vk::fio::detail {

void edit_int(std::string& out, long long v, int w, int m, bool plus);
void edit_fixed(std::string& out, double x, int w, int d, int k, bool plus);
// E (letter 'E') and D (letter 'D') editing under the scale factor k.
void edit_exp(std::string& out, double x, int w, int d, int e, int k, char letter, bool plus);
void edit_sci(std::string& out, double x, int w, int d, int e, bool plus);
void edit_gen(std::string& out, double x, int w, int d, int e, int k, bool plus);
void edit_logical(std::string& out, bool v, int w);

// List-directed values, without the separating blank.
void list_int(std::string& out, long long v);
void list_real(std::string& out, double x, bool real4);

}  // namespace vk::fio::detail

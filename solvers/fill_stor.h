// The symbolic pass of ILU(k): which entries the factors of level of fill
// lfil hold, and how many, from the pattern alone.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/array.h"

namespace vk {

// Rows of the factors' pattern: (column, level) in increasing column order,
// the diagonal included.
struct IluPattern {
    std::vector<std::vector<std::pair<int, int>>> rows;
};

// Symbolic ILU(lfil) of the n x n pattern ja, ia, row by row: an entry of
// level <= lfil is reached only through entries of level <= lfil, so the
// entries beyond it are dropped as the rows are formed. Returns the number of
// entries (diagonals plus off-diagonal entries of level <= lfil; 0 for
// lfil < 0 or n < 1), or -1 when the work storage cannot be allocated. With
// `pattern` the rows are returned as well.
std::int64_t iluk_symbolic(int n, const Array1<int>& ja, const Array1<int>& ia, int lfil,
                           IluPattern* pattern = nullptr);

// nnz_ilu: the storage length of the ILU(lfil) factors that iluk fills. When
// the work storage cannot be had: "Array allocation failed: fill_stor" on the
// terminal, error flag 199, nnz_ilu unchanged.
void fill_stor(int n, const Array1<int>& ja, const Array1<int>& ia, int lfil, std::int64_t& nnz_ilu);

}  // namespace vk

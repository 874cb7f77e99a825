#include "solvers/fill_stor.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "model/run.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kAllocFailed = "Array allocation failed: fill_stor";
constexpr int kFlagAlloc = 199;  // "Allocation error"

// The U parts of the rows formed so far (column and level of each entry),
// kept in blocks so that growing never copies: a row lies in one block.
class UStore {
public:
    explicit UStore(int n) : n_(n) {}

    bool init()
    {
        return start_.allocate(n_ + 1) == 0 && count_.allocate(n_ + 1) == 0 && block_.allocate(n_ + 1) == 0;
    }

    // Room for a row of up to len entries; false when memory cannot be had.
    bool open_row(int row, int len)
    {
        if (blocks_.empty() || used_ + len > blocks_.back().first.extent()) {
            const std::int64_t size = std::max<std::int64_t>(kBlock, len);
            try {
                blocks_.emplace_back();
            } catch (const std::exception&) {
                return false;
            }
            if (blocks_.back().first.allocate(size) != 0 || blocks_.back().second.allocate(size) != 0) {
                return false;
            }
            used_ = 0;
        }
        block_(row) = static_cast<int>(blocks_.size()) - 1;
        start_(row) = used_;
        count_(row) = 0;
        return true;
    }
    void add(int row, int col, int lev)
    {
        auto& b = blocks_.back();
        b.first(used_ + 1) = col;
        b.second(used_ + 1) = lev;
        ++used_;
        ++count_(row);
    }
    int count(int row) const { return count_(row); }
    const int* cols(int row) const { return blocks_[block_(row)].first.data() + start_(row); }
    const int* levs(int row) const { return blocks_[block_(row)].second.data() + start_(row); }

private:
    static constexpr std::int64_t kBlock = 1 << 20;
    int n_;
    std::vector<std::pair<Array1<int>, Array1<int>>> blocks_;
    std::int64_t used_ = 0;
    Array1<std::int64_t> start_;
    Array1<int> count_;
    Array1<int> block_;
};

}  // namespace

std::int64_t iluk_symbolic(int n, const Array1<int>& ja, const Array1<int>& ia, int lfil, IluPattern* pattern)
{
    if (pattern != nullptr) {
        pattern->rows.assign(n > 0 ? n : 0, {});
    }
    if (n < 1 || lfil < 0) {
        return 0;
    }
    // Work row: mark(c) = i while column c is in row i, lev(c) its level;
    // the L columns in a list linked in increasing order (end: n+1), the U
    // columns in ucol(1..nu).
    const int end = n + 1;
    Array1<int> mark, lev, next, ucol;
    UStore store(n);
    if (mark.allocate(n) != 0 || lev.allocate(n) != 0 || next.allocate(n + 1) != 0 || ucol.allocate(n) != 0 ||
        !store.init()) {
        return -1;
    }

    std::int64_t count = 0;
    for (int i = 1; i <= n; ++i) {
        int head = end;
        int nu = 0;
        mark(i) = i;
        lev(i) = 0;
        // Pattern entries, level 0; the L columns are few, linked by insertion.
        for (int k = ia(i); k < ia(i + 1); ++k) {
            const int c = ja(k);
            if (mark(c) == i) {
                continue;
            }
            mark(c) = i;
            lev(c) = 0;
            if (c > i) {
                ucol(++nu) = c;
            } else if (head == end || c < head) {
                next(c) = head;
                head = c;
            } else {
                int at = head;
                while (next(at) < c) {
                    at = next(at);
                }
                next(c) = next(at);
                next(at) = c;
            }
        }

        // Eliminate in increasing column order. The U part of row r is sorted,
        // so its L fill merges forward from r.
        int nl = 0;
        for (int r = head; r != end; r = next(r)) {
            ++nl;
            const int lr = lev(r);
            const int* cols = store.cols(r);
            const int* levs = store.levs(r);
            int at = r;
            for (int e = 0; e < store.count(r); ++e) {
                const std::int64_t l = static_cast<std::int64_t>(lr) + levs[e] + 1;
                if (l > lfil) {
                    continue;
                }
                const int c = cols[e];
                if (mark(c) == i) {
                    lev(c) = std::min(lev(c), static_cast<int>(l));
                    continue;
                }
                mark(c) = i;
                lev(c) = static_cast<int>(l);
                if (c > i) {
                    ucol(++nu) = c;
                } else if (c < i) {
                    while (next(at) < c) {
                        at = next(at);
                    }
                    next(c) = next(at);
                    next(at) = c;
                    at = c;
                }
            }
        }

        std::sort(&ucol(1), &ucol(1) + nu);
        if (!store.open_row(i, nu)) {
            return -1;
        }
        for (int e = 1; e <= nu; ++e) {
            store.add(i, ucol(e), lev(ucol(e)));
        }
        count += 1 + nl + nu;

        if (pattern != nullptr) {
            auto& row = pattern->rows[i - 1];
            for (int r = head; r != end; r = next(r)) {
                row.emplace_back(r, lev(r));
            }
            row.emplace_back(i, 0);
            for (int e = 1; e <= nu; ++e) {
                row.emplace_back(ucol(e), lev(ucol(e)));
            }
        }
    }
    return count;
}

void fill_stor(int n, const Array1<int>& ja, const Array1<int>& ia, int lfil, std::int64_t& nnz_ilu)
{
    const std::int64_t count = iluk_symbolic(n, ja, ia, lfil);
    if (count < 0) {
        fio::write_list(fio::iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }
    nnz_ilu = count;
}

}  // namespace vk

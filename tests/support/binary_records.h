// An independent reader of unformatted sequential files: every record's
// leading and trailing 4-byte little-endian length markers are checked, and
// the records must account for every byte of the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vk::test {

struct BinaryRecords {
    std::string error;  // empty when the file is a clean sequence of records
    std::vector<std::vector<unsigned char>> records;
    std::size_t bytes = 0;  // size of the file

    // The byte lengths of the records.
    std::vector<std::size_t> lengths() const
    {
        std::vector<std::size_t> l;
        for (const auto& r : records) {
            l.push_back(r.size());
        }
        return l;
    }
};

inline std::uint32_t le_u32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline BinaryRecords read_binary_records(const std::string& name)
{
    BinaryRecords out;
    std::ifstream f(name, std::ios::binary);
    if (!f) {
        out.error = "cannot open " + name;
        return out;
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    out.bytes = b.size();
    std::size_t pos = 0;
    while (pos < b.size()) {
        if (b.size() - pos < 8) {
            out.error = "truncated marker at byte " + std::to_string(pos);
            return out;
        }
        const std::uint32_t len = le_u32(&b[pos]);
        if (b.size() - pos - 8 < len) {
            out.error = "record at byte " + std::to_string(pos) + " runs past the end";
            return out;
        }
        const std::uint32_t tail = le_u32(&b[pos + 4 + len]);
        if (tail != len) {
            out.error = "markers differ at byte " + std::to_string(pos) + ": " + std::to_string(len) + " and " +
                        std::to_string(tail);
            return out;
        }
        out.records.emplace_back(b.begin() + static_cast<long>(pos + 4), b.begin() + static_cast<long>(pos + 4 + len));
        pos += 8 + len;
    }
    return out;
}

// Little-endian values at a byte offset of a record.
inline std::int32_t rec_int(const std::vector<unsigned char>& r, std::size_t off)
{
    (void)r.at(off + 3);
    return static_cast<std::int32_t>(le_u32(r.data() + off));
}

inline double rec_real(const std::vector<unsigned char>& r, std::size_t off)
{
    std::uint64_t u = 0;
    for (int m = 7; m >= 0; --m) {
        u = (u << 8) | r.at(off + static_cast<std::size_t>(m));
    }
    double d = 0.0;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

inline std::string rec_text(const std::vector<unsigned char>& r, std::size_t off, std::size_t len)
{
    (void)r.at(off + len - 1);
    return std::string(reinterpret_cast<const char*>(r.data()) + off, len);
}

// All the reals of a record of reals only.
inline std::vector<double> rec_reals(const std::vector<unsigned char>& r)
{
    std::vector<double> v;
    for (std::size_t off = 0; off + 8 <= r.size(); off += 8) {
        v.push_back(rec_real(r, off));
    }
    return v;
}

}  // namespace vk::test

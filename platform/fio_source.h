// Where a read takes its records from: a numbered unit or an internal text.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/fio_units.h"

namespace vk::fio::detail {

class Source {
public:
    virtual ~Source() = default;
    // Next record: 0, -1 at the end, or a positive code with `error`.
    virtual int next(std::string_view& line, std::string& error) = 0;
    // Name of the file (or "internal text") and number of the last record.
    virtual std::string name() const = 0;
    virtual long line() const = 0;
    // For messages: "file X, line N".
    std::string where() const { return name() + ", line " + std::to_string(line()); }
};

class UnitSource : public Source {
public:
    explicit UnitSource(Unit& u) : u_(u) {}
    int next(std::string_view& line, std::string& error) override { return read_record(u_, line, error); }
    std::string name() const override { return source_name(u_); }
    long line() const override { return source_line(u_); }

private:
    Unit& u_;
};

// An internal text; '\n' separates its records.
class TextSource : public Source {
public:
    explicit TextSource(std::string_view t) : t_(t) {}
    int next(std::string_view& line, std::string&) override
    {
        if (done_) {
            return -1;
        }
        const std::size_t e = t_.find('\n', p_);
        ++line_;
        if (e == std::string_view::npos) {
            line = t_.substr(p_);
            done_ = true;
        } else {
            line = t_.substr(p_, e - p_);
            p_ = e + 1;
        }
        return 0;
    }
    std::string name() const override { return "internal text"; }
    long line() const override { return line_; }

private:
    std::string_view t_;
    std::size_t p_ = 0;
    long line_ = 0;
    bool done_ = false;
};

// Walks an input list element by element.
class InCursor {
public:
    explicit InCursor(std::span<const In> items) : items_(items) { settle(); }
    bool more() const { return i_ < items_.size(); }
    long count() const { return taken_; }
    const In& item() const { return items_[i_]; }
    std::size_t index() const { return j_; }
    void advance()
    {
        ++taken_;
        if (++j_ >= length(items_[i_])) {
            ++i_;
            j_ = 0;
            settle();
        }
    }

private:
    std::span<const In> items_;
    std::size_t i_ = 0;
    std::size_t j_ = 0;
    long taken_ = 0;
    static std::size_t length(const In& o)
    {
        switch (o.kind()) {
        case In::Kind::IntArray:
            return o.ints().size();
        case In::Kind::RealArray:
            return o.reals().size();
        default:
            return 1;
        }
    }
    void settle()
    {
        while (i_ < items_.size() && length(items_[i_]) == 0) {
            ++i_;
        }
    }
};

constexpr int kBadValue = 201;
constexpr int kBadFormat = 202;

// Runs the read `from` (a callable taking a Source&) on the records of a
// numbered unit; a unit that cannot be read sets the read error.
template <class Read>
int read_unit(int unit, Read&& from)
{
    std::string err;
    Unit* u = unit_for_read(unit, err);
    if (u == nullptr) {
        set_read_error(err);
        return kBadValue;
    }
    UnitSource src(*u);
    return from(src);
}

}  // namespace vk::fio::detail

// Formatted input under a format text (the format lines of array records).
// The format is interpreted here only; nothing of it reaches a C library
// formatting routine.
#include <string>
#include <utility>

#include "platform/fio.h"
#include "platform/fio_format.h"
#include "platform/fio_scan.h"
#include "platform/fio_source.h"

namespace vk::fio {
namespace {

using detail::Format;
using detail::Node;
using detail::Op;
using detail::Source;

// Cuts the current record into fields by column for read_fmt_from. The place is kept in pos_
// alone: taking a field moves it, and the format loop also changes it directly for literals and
// tabs, so it may stand past the end of the line or go back over columns already read. Fields are
// views into the line, not copies.
class FieldReader {
public:
    explicit FieldReader(Source& src) : src_(src) {}

    // Passes on the status of the source: 0 for a record, negative at the end of the input,
    // otherwise an error whose text is in error(). The column goes back to 0 because positions
    // count within one record.
    int next_record()
    {
        pos_ = 0;
        return src_.next(line_, error_);
    }

    // The next field of w characters; a short record reads as blanks.
    std::string_view field(std::size_t w)
    {
        // The length test is needed because substr throws when it starts past the end, which a tab
        // or a literal can cause. Near the end substr shortens the field by itself, while pos_
        // still moves by the full w.
        std::string_view f = pos_ < line_.size() ? line_.substr(pos_, w) : std::string_view{};
        pos_ += w;
        return f;
    }
    // A numeric field, which a comma ends early (the comma is consumed).
    std::string_view numeric_field(std::size_t w)
    {
        std::string_view f = field(w);
        const std::size_t c = f.find(',');
        if (c != std::string_view::npos) {
            // field() has already moved by the full w, so this takes back what lies after the
            // comma. With w = 10 at column 0 and "12,345", c is 2: pos_ goes from 10 to 3 and the
            // field is "12".
            pos_ -= w - (c + 1);
            f = f.substr(0, c);
        }
        return f;
    }
    std::string_view rest()
    {
        std::string_view f = pos_ < line_.size() ? line_.substr(pos_) : std::string_view{};
        pos_ = line_.size();
        return f;
    }
    std::size_t pos_ = 0;
    const std::string& error() const { return error_; }

private:
    Source& src_;
    std::string_view line_;
    std::string error_;
};

// Modes set by the P, BN and BZ descriptors. They hold for the fields that follow, also when the
// format is reused, since one InState serves the whole read.
struct InState {
    int scale = 0;
    bool blank_zero = false;
};

// Converts one field into the current element. Returns false when it cannot.
bool convert(const Node& n, std::string_view field, const detail::InCursor& cur, const InState& st,
             std::string& why)
{
    const In& it = cur.item();
    const bool is_int = it.kind() == In::Kind::Int || it.kind() == In::Kind::IntArray;
    const bool is_real = it.kind() == In::Kind::Real || it.kind() == In::Kind::RealArray;
    // G takes its meaning from the item; for a real it stays Gen and shares the case of the real
    // descriptors. Messages built from n.op name the descriptor as the format wrote it.
    Op op = n.op;
    if (op == Op::Gen) {
        if (is_int) {
            op = Op::Int;
        } else if (it.kind() == In::Kind::Logical) {
            op = Op::Logical;
        } else if (it.kind() == In::Kind::Text) {
            op = Op::Alpha;
        }
    }
    // Receives the field without its blanks. apply_blanks checks no bound and writes at most one
    // character for each one it reads, so a numeric field must not be longer than this buffer.
    char buf[detail::kMaxWidth + 1];
    switch (op) {
    case Op::Int: {
        if (!is_int) {
            why = std::string("edit descriptor ") + detail::op_name(n.op) + " cannot read this item";
            return false;
        }
        const std::size_t len = detail::apply_blanks(field, st.blank_zero, buf);
        // Stays 0 when nothing is left of the field, so a blank field stores 0 instead of failing.
        int v = 0;
        if (len > 0 && !detail::scan_int(std::string_view(buf, len), v)) {
            why = "is not an integer";
            return false;
        }
        if (it.kind() == In::Kind::Int) {
            *it.int_ref() = v;
        } else {
            it.ints()[cur.index()] = v;
        }
        return true;
    }
    case Op::Fixed:
    case Op::Exp:
    case Op::ExpD:
    case Op::Sci:
    case Op::Gen: {
        if (!is_real) {
            why = std::string("edit descriptor ") + detail::op_name(n.op) + " cannot read this item";
            return false;
        }
        const std::size_t len = detail::apply_blanks(field, st.blank_zero, buf);
        double v = 0.0;
        // Passing n.d lets a field without a point take its decimals from the format: under F6.2
        // "1234" reads as 12.34. A lone sign or point fails in scan_real but counts as zero,
        // because v keeps its 0.0 on failure.
        if (len > 0 && !detail::scan_real(std::string_view(buf, len), v, true, n.d, st.scale)) {
            std::string_view t(buf, len);
            if (t != "+" && t != "-" && t != ".") {
                why = "is not a real number";
                return false;
            }
        }
        if (it.kind() == In::Kind::Real) {
            *it.real_ref() = v;
        } else {
            it.reals()[cur.index()] = v;
        }
        return true;
    }
    case Op::Logical: {
        if (it.kind() != In::Kind::Logical) {
            why = "edit descriptor L cannot read this item";
            return false;
        }
        // scan_logical does not accept leading blanks. A field of blanks only is an error here,
        // unlike in the numeric cases.
        std::size_t p = 0;
        while (p < field.size() && field[p] == ' ') {
            ++p;
        }
        if (!detail::scan_logical(field.substr(p), *it.logical_ref())) {
            why = "is not a logical (T or F)";
            return false;
        }
        return true;
    }
    default:  // Alpha
        if (it.kind() != In::Kind::Text) {
            why = "edit descriptor A cannot read this item";
            return false;
        }
        it.text_ref()->assign(field);
        // A short record gives fewer than w characters: A5 over "abc" stores "abc" and two blanks.
        // Without a width the text is stored unpadded.
        if (n.w > 0 && field.size() < static_cast<std::size_t>(n.w)) {
            it.text_ref()->append(static_cast<std::size_t>(n.w) - field.size(), ' ');
        }
        return true;
    }
}

// The format drives the read: the walk yields descriptors, the reader supplies columns and the
// cursor tells which item is next. Running out of items ends the read only at a data descriptor, a
// colon or the end of the format, so a slash after the last item still fetches a record. Items
// stored before a failure keep their new values.
int read_fmt_from(Source& src, std::string_view fmt, std::span<const In> items)
{
    std::string ferr;
    const Format* fp = detail::get_format(fmt, ferr);
    if (fp == nullptr) {
        detail::set_read_error("invalid format " + printable(fmt) + ": " + ferr);
        return detail::kBadFormat;
    }
    const Format& f = *fp;
    FieldReader rd(src);
    detail::InCursor cur(items);
    auto eof = [&](int st) {
        if (st < 0) {
            detail::set_read_error("end of " + src.name() + " after line " + std::to_string(src.line()) +
                                   (cur.more() ? ", item " + std::to_string(cur.count() + 1) + " not read" : ""));
        } else {
            detail::set_read_error(rd.error());
        }
        return st;
    };
    int st = rd.next_record();
    if (st != 0) {
        return eof(st);
    }
    // Without a data descriptor in the reused part, each restart would fetch a record and store
    // nothing until the input ran out. The test follows the first fetch, so an empty input is
    // reported as its end instead.
    if (cur.more() && !f.reversion_has_data) {
        detail::set_read_error("format " + printable(fmt) + " has no edit descriptor for the values");
        return detail::kBadFormat;
    }
    InState ist;
    detail::FormatWalk walk(f);
    for (;;) {
        const Node& n = walk.next();
        switch (n.op) {
        case Op::Close:  // the end of the format
            if (!cur.more()) {
                return 0;
            }
            // Each reuse takes a new record: "(2I3)" with five items reads three.
            st = rd.next_record();
            if (st != 0) {
                return eof(st);
            }
            walk.restart();
            break;
        case Op::Literal:
            // The record is not compared with the literal; its length is just skipped.
            rd.pos_ += n.text.size();
            break;
        case Op::SkipX:
        case Op::TabRight:
        case Op::TabLeft:
        case Op::Tab:
            detail::move_position(n, rd.pos_);
            break;
        case Op::Slash:
            // Each step drops what is left of the record, so 2/ passes over one whole record in
            // between.
            for (int r = 0; r < n.rep; ++r) {
                st = rd.next_record();
                if (st != 0) {
                    return eof(st);
                }
            }
            break;
        case Op::Colon:
            if (!cur.more()) {
                return 0;
            }
            break;
        case Op::Scale:
            ist.scale = n.w;
            break;
        case Op::BlankNull:
            ist.blank_zero = false;
            break;
        case Op::BlankZero:
            ist.blank_zero = true;
            break;
        case Op::SignPlus:
        case Op::SignNone:
            break;
        default:  // value descriptors
            for (int r = 0; r < n.rep; ++r) {
                // Tested before a field is taken, so 5I3 with two items ends normally after two
                // fields.
                if (!cur.more()) {
                    return 0;
                }
                const bool text = n.op == Op::Alpha || (n.op == Op::Gen && cur.item().kind() == In::Kind::Text);
                const std::size_t w = static_cast<std::size_t>(n.w);
                // A comma is part of a text but ends other fields early, so the two need different
                // calls.
                const std::string_view field = n.w < 0 ? rd.rest() : (text ? rd.field(w) : rd.numeric_field(w));
                std::string why;
                if (!convert(n, field, cur, ist, why)) {
                    std::string msg = src.where();
                    msg.append(", item ").append(std::to_string(cur.count() + 1)).append(": ");
                    // A message starting with "edit" blames the descriptor, not the data, so the
                    // field is not quoted. Rewording those messages in convert changes this test.
                    if (why.rfind("edit", 0) != 0) {
                        msg.append("\"").append(printable(field)).append("\" ");
                    }
                    msg.append(why);
                    detail::set_read_error(std::move(msg));
                    return detail::kBadValue;
                }
                cur.advance();
            }
            break;
        }
    }
}

}  // namespace

int read_fmt_stat(int unit, std::string_view fmt, InList items)
{
    return detail::read_unit(unit, [&](Source& src) {
        return read_fmt_from(src, fmt, std::span<const In>(items.begin(), items.size()));
    });
}

// For callers that do not handle failure: a nonzero status, the end of the input included, goes to
// stop with the stored message.
void read_fmt(int unit, std::string_view fmt, InList items)
{
    if (read_fmt_stat(unit, fmt, items) != 0) {
        stop("Read error: " + read_error_text(), 2);
    }
}

int read_fmt_text(std::string_view text, std::string_view fmt, InList items)
{
    detail::TextSource src(text);
    return read_fmt_from(src, fmt, std::span<const In>(items.begin(), items.size()));
}

}  // namespace vk::fio

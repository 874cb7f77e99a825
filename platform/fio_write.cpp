// Formatted and list-directed output records.
#include "platform/fio.h"
#include "platform/fio_edit.h"
#include "platform/fio_format.h"
#include "platform/fio_units.h"

namespace vk::fio {
namespace {

using detail::Format;
using detail::Node;
using detail::Op;

// One scalar value of an output list.
struct Scalar {
    Out::Kind kind = Out::Kind::Int;  // Int, Real, Real4, Text or Logical
    // Also carries a logical, as 1 or 0.
    long long i = 0;
    double d = 0.0;
    // Views the text of the list item, which must outlive this value.
    std::string_view s;
};

// Walks the output list element by element, arrays included.
class OutCursor {
public:
    // Skipping leading empty arrays at once makes more() exact: when it is true, there is an
    // element to take.
    explicit OutCursor(std::span<const Out> items) : items_(items) { settle(); }

    bool more() const { return i_ < items_.size(); }
    long count() const { return taken_; }

    // Needs more() to be true. A list of a two-element array, an empty array and the integer 7
    // gives the two elements and then 7.
    Scalar next()
    {
        Scalar v;
        const Out& o = items_[i_];
        switch (o.kind()) {
        case Out::Kind::IntArray:
            v.kind = Out::Kind::Int;
            v.i = o.ints()[j_];
            break;
        case Out::Kind::RealArray:
            v.kind = Out::Kind::Real;
            v.d = o.reals()[j_];
            break;
        case Out::Kind::Real4Array:
            v.kind = Out::Kind::Real4;
            v.d = o.reals4()[j_];
            break;
        case Out::Kind::LogicalArray:
            v.kind = Out::Kind::Logical;
            v.i = o.logicals()[j_] ? 1 : 0;
            break;
        default:
            // Copies the three forms without choosing; the user of the value reads the one that
            // its kind names.
            v.kind = o.kind();
            v.i = o.int_value();
            v.d = o.real_value();
            v.s = o.text();
            break;
        }
        ++j_;
        // Counts array elements one by one, so the item number in an error message is that of the
        // element.
        ++taken_;
        if (j_ >= length(o)) {
            ++i_;
            j_ = 0;
            settle();
        }
        return v;
    }

private:
    std::span<const Out> items_;
    std::size_t i_ = 0;
    std::size_t j_ = 0;
    long taken_ = 0;

    // A scalar has length 1, so next() can treat it as an array of one element.
    static std::size_t length(const Out& o)
    {
        switch (o.kind()) {
        case Out::Kind::IntArray:
            return o.ints().size();
        case Out::Kind::RealArray:
            return o.reals().size();
        case Out::Kind::Real4Array:
            return o.reals4().size();
        case Out::Kind::LogicalArray:
            return o.logicals().size();
        default:
            return 1;
        }
    }
    // Skips empty arrays.
    void settle()
    {
        while (i_ < items_.size() && length(items_[i_]) == 0) {
            ++i_;
        }
    }
};

const char* kind_name(Out::Kind k)
{
    switch (k) {
    case Out::Kind::Int:
        return "an integer";
    case Out::Kind::Real:
    case Out::Kind::Real4:
        return "a real";
    case Out::Kind::Text:
        return "a text";
    default:
        return "a logical";
    }
}

// The record being built at the end of `dest`, with its column position.
class Record {
public:
    // The destination may already hold earlier records, so the columns count from its present
    // size.
    explicit Record(std::string& dest) : dest_(dest), start_(dest.size()) {}

    std::size_t length() const { return dest_.size() - start_; }
    // Counted from 0, and may lie beyond the end of the record. Blanks are filled in when
    // something is placed there, so a move at the end of a record leaves no trailing blanks.
    std::size_t pos = 0;

    // Positions the end of the record at `pos` so that a field can be appended,
    // or returns false when the field overwrites earlier characters (T, TL).
    bool at_end()
    {
        const std::size_t len = length();
        if (pos == len) {
            return true;
        }
        // With 3 characters and pos 5, two blanks are added and the field starts in the sixth
        // column.
        if (pos > len) {
            dest_.append(pos - len, ' ');
            return true;
        }
        return false;
    }
    std::string& dest() { return dest_; }
    // Places characters at pos (overwriting, then extending).
    void put(std::string_view s)
    {
        if (at_end()) {
            dest_.append(s);
        } else {
            // The length before the write decides between replacing and extending: "XYZ" at pos 4
            // of "abcdef" replaces "ef" and adds "Z", giving "abcdXYZ" and pos 7.
            const std::size_t len = length();
            for (std::size_t k = 0; k < s.size(); ++k) {
                if (pos + k < len) {
                    dest_[start_ + pos + k] = s[k];
                } else {
                    dest_.push_back(s[k]);
                }
            }
        }
        pos += s.size();
    }
    void end()
    {
        dest_.push_back('\n');
        // The record just ended can no longer be reached by a tab to the left.
        start_ = dest_.size();
        pos = 0;
    }

private:
    std::string& dest_;
    std::size_t start_;
};

// A text in a field of w characters: cut to its first w, or right-justified.
void put_text(std::string& out, std::string_view s, int width)
{
    const std::size_t w = static_cast<std::size_t>(width);
    // In a width of 5 "abc" becomes "  abc", and in a width of 2 it becomes "ab". The width must
    // not be negative, since it is converted to an unsigned size.
    if (s.size() >= w) {
        out.append(s.substr(0, w));
    } else {
        out.append(w - s.size(), ' ');
        out.append(s);
    }
}

struct EditState {
    int scale = 0;
    bool plus = false;
};

// Appends the field of one value; false on a descriptor that does not fit the value.
bool edit_value(std::string& out, const Node& n, const Scalar& v, const EditState& st)
{
    using detail::edit_exp;
    // Reals of 4 and 8 bytes are held as double by now and share the same descriptors. The kind is
    // tested before the output is touched, so a refused value leaves `out` as it was.
    const bool real = v.kind == Out::Kind::Real || v.kind == Out::Kind::Real4;
    switch (n.op) {
    case Op::Int:
        if (v.kind != Out::Kind::Int) {
            return false;
        }
        detail::edit_int(out, v.i, n.w, n.e, st.plus);
        return true;
    case Op::Fixed:
        if (!real) {
            return false;
        }
        detail::edit_fixed(out, v.d, n.w, n.d, st.scale, st.plus);
        return true;
    case Op::Exp:
    case Op::ExpD:
        if (!real) {
            return false;
        }
        edit_exp(out, v.d, n.w, n.d, n.e, st.scale, n.op == Op::Exp ? 'E' : 'D', st.plus);
        return true;
    case Op::Sci:
        if (!real) {
            return false;
        }
        detail::edit_sci(out, v.d, n.w, n.d, n.e, st.plus);
        return true;
    // The one descriptor here that takes values of every kind. The decimals, the exponent width
    // and the scale are passed on for reals alone.
    case Op::Gen:
        if (real) {
            detail::edit_gen(out, v.d, n.w, n.d, n.e, st.scale, st.plus);
        } else if (v.kind == Out::Kind::Int) {
            detail::edit_int(out, v.i, n.w, -1, st.plus);
        } else if (v.kind == Out::Kind::Logical) {
            detail::edit_logical(out, v.i != 0, n.w);
        } else {
            put_text(out, v.s, n.w);
        }
        return true;
    case Op::Logical:
        if (v.kind != Out::Kind::Logical) {
            return false;
        }
        detail::edit_logical(out, v.i != 0, n.w);
        return true;
    default:  // Alpha
        if (v.kind != Out::Kind::Text) {
            return false;
        }
        // A negative width stands for a descriptor without one: the text is written at its full
        // length.
        if (n.w < 0) {
            out.append(v.s);
        } else {
            put_text(out, v.s, n.w);
        }
        return true;
    }
}

// Writes the items under the format as records ended by '\n' onto `dest`.
// Returns false with `error` on a value that does not fit its descriptor.
bool run_output(const Format& f, std::span<const Out> items, std::string& dest, std::string& error)
{
    OutCursor cur(items);
    Record rec(dest);
    // Kept outside the loop, so a scale or sign setting stays in force until another descriptor
    // changes it, also when the format starts over.
    EditState st;
    detail::FormatWalk walk(f);
    std::string scratch;
    for (;;) {
        const Node& n = walk.next();
        switch (n.op) {
        case Op::Close:  // the end of the format
            // Values that run out just at the end of the format give no extra empty record.
            if (!cur.more()) {
                rec.end();
                return true;
            }
            // Starting over without a descriptor that takes a value would repeat for ever, because
            // the values left would not become fewer.
            if (!f.reversion_has_data) {
                error = "no edit descriptor for the values left";
                rec.end();
                return false;
            }
            // Values left over go on in a new record. Under (2I4) three values give two records:
            // the first two values, then the third, after which the repeat finds no value and ends
            // the output.
            rec.end();
            walk.restart();
            break;
        case Op::Literal:
            rec.put(n.text);
            break;
        case Op::SkipX:
        case Op::TabRight:
        case Op::TabLeft:
        case Op::Tab:
            detail::move_position(n, rec.pos);
            break;
        case Op::Slash:
            // The first round ends the current record, and further rounds add empty ones: a count
            // of 2 after some text leaves one empty line.
            for (int r = 0; r < n.rep; ++r) {
                rec.end();
            }
            break;
        case Op::Colon:
            // Ends the output here when no values are left, so that the literals after the colon
            // are not written.
            if (!cur.more()) {
                rec.end();
                return true;
            }
            break;
        case Op::Scale:
            st.scale = n.w;
            break;
        case Op::SignPlus:
            st.plus = true;
            break;
        case Op::SignNone:
            st.plus = false;
            break;
        // The blank rules concern the reading of numbers and change nothing in output.
        case Op::BlankNull:
        case Op::BlankZero:
            break;
        default:  // value descriptors
            for (int r = 0; r < n.rep; ++r) {
                // Tested before each repeat. Literals ahead of the first unused descriptor have
                // been written by then: I3,' x',I3 with one value still writes " x".
                if (!cur.more()) {
                    rec.end();
                    return true;
                }
                const Scalar v = cur.next();
                bool ok = false;
                if (rec.at_end()) {
                    // Measured after at_end() has filled in the blanks, so pos moves on by the
                    // width of the field alone.
                    const std::size_t before = rec.dest().size();
                    ok = edit_value(rec.dest(), n, v, st);
                    rec.pos += rec.dest().size() - before;
                } else {
                    // The field lands on earlier characters, so it is built aside and then laid
                    // over them by put().
                    scratch.clear();
                    ok = edit_value(scratch, n, v, st);
                    rec.put(scratch);
                }
                if (!ok) {
                    error = std::string("item ") + std::to_string(cur.count()) + " is " + kind_name(v.kind) +
                            " value, which edit descriptor " + detail::op_name(n.op) + " cannot write";
                    // The unfinished record gets its line end too, so the message from stop()
                    // starts on its own line when this output is for the screen.
                    rec.end();
                    return false;
                }
            }
            break;
        }
    }
}

// Returns just formats fit for output. One that parses but has a descriptor without room for a
// digit of the value is refused before a record is begun.
const Format& format_or_stop(std::string_view fmt)
{
    std::string error;
    const Format* f = detail::get_format(fmt, error);
    if (f == nullptr) {
        stop("Invalid format " + std::string(fmt) + ": " + error, 2);
    }
    if (!f->zero_digits.empty()) {
        stop("Invalid format " + std::string(fmt) + ": " + f->zero_digits +
                 " writes no digit of the value (it would read back as 0)",
             2);
    }
    return *f;
}

// Writes one record, however long. A blank goes before each value except a text that follows a
// text: the items "a", "b", true, "c" give " ab T c". An empty list gives an empty line.
void list_output(std::span<const Out> items, std::string& dest)
{
    OutCursor cur(items);
    bool first = true;
    bool prev_text = false;
    while (cur.more()) {
        const Scalar v = cur.next();
        const bool text = v.kind == Out::Kind::Text;
        if (first || !(text && prev_text)) {
            dest.push_back(' ');
        }
        first = false;
        prev_text = text;
        switch (v.kind) {
        case Out::Kind::Int:
            detail::list_int(dest, v.i);
            break;
        case Out::Kind::Real:
            detail::list_real(dest, v.d, false);
            break;
        case Out::Kind::Real4:
            // The last argument tells a 4-byte real from an 8-byte one, which the double holding
            // it no longer shows.
            detail::list_real(dest, v.d, true);
            break;
        case Out::Kind::Logical:
            dest.push_back(v.i != 0 ? 'T' : 'F');
            break;
        default:
            dest.append(v.s);
            break;
        }
    }
    dest.push_back('\n');
}

// Connects an unopened unit to its "fort.<unit>" file as a side effect, so the caller gets a unit
// that is ready to write.
detail::Unit& unit_or_stop(int unit)
{
    std::string error;
    detail::Unit* u = detail::unit_for_write(unit, Form::Formatted, error);
    if (u == nullptr) {
        stop("Error writing: " + error, 2);
    }
    return *u;
}

}  // namespace

void write(int unit, std::string_view fmt, std::span<const Out> items)
{
    // The format is checked before the unit is looked up, so a bad format does not create a file.
    const Format& f = format_or_stop(fmt);
    detail::Unit& u = unit_or_stop(unit);
    std::string error;
    // The records are built directly in the unit's buffer. On an error those already built stay
    // there, and stop() writes them out ahead of its closing work.
    if (!run_output(f, items, u.out, error)) {
        stop("Error writing " + u.name + " under format " + std::string(fmt) + ": " + error, 2);
    }
    detail::commit_output(u);
}

void write(int unit, std::string_view fmt, OutList items)
{
    write(unit, fmt, std::span<const Out>(items.begin(), items.size()));
}

// Has no failure of its own: list output chooses the form from the value's kind, so no descriptor
// can mismatch.
void write_list(int unit, std::span<const Out> items)
{
    detail::Unit& u = unit_or_stop(unit);
    list_output(items, u.out);
    detail::commit_output(u);
}

void write_list(int unit, OutList items)
{
    write_list(unit, std::span<const Out>(items.begin(), items.size()));
}

// Gives the text that write() would send to a unit. A format with several records returns them
// separated by '\n', the form in which TextSource reads them back.
std::string format(std::string_view fmt, std::span<const Out> items)
{
    const Format& f = format_or_stop(fmt);
    std::string s;
    std::string error;
    if (!run_output(f, items, s, error)) {
        stop("Error in an internal write under format " + std::string(fmt) + ": " + error, 2);
    }
    // Takes off the last line end. There is one to remove, because run_output ends its record
    // before it returns true.
    s.pop_back();
    return s;
}

std::string format(std::string_view fmt, OutList items)
{
    return format(fmt, std::span<const Out>(items.begin(), items.size()));
}

// The same text as write_list() without its line end, so an empty list gives an empty string.
std::string format_list(OutList items)
{
    std::string s;
    list_output(std::span<const Out>(items.begin(), items.size()), s);
    s.pop_back();
    return s;
}

}  // namespace vk::fio

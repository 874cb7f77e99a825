// List-directed ("free-format") input.
#include <string>

#include "platform/fio.h"
#include "platform/fio_scan.h"
#include "platform/fio_source.h"

namespace vk::fio {
namespace {

using detail::Source;

// Null leaves its item unchanged and Slash ends the read; text has a meaning only for Data. It is
// a view into the record or a buffer of the reader, so it must be used before the next call of
// next(). The quoted flag lets the caller refuse '12' for a number.
struct Value {
    enum class Type { Data, Null, Slash } type = Type::Data;
    std::string_view text;
    bool quoted = false;
};

// Splits the records into values, one per call of next(), fetching further records as needed.
// Between calls it remembers whether a value still awaits its separator, how many repeats are owed
// and whether a slash was met. Line ends count as blanks, except inside a quoted text.
class ListReader {
public:
    explicit ListReader(Source& src) : src_(src) {}

    // The first record of the read (every read begins on a new record).
    int start() { return fetch(); }

    // Next value: 0, -1 at the end of the input, or a positive code.
    int next(Value& v)
    {
        // Owed repeats come before the line is looked at again, so the separator after 3*7 is
        // handled only once all three values are out.
        if (rep_left_ > 0) {
            --rep_left_;
            v = rep_;
            if (!rep_null_) {
                // The text comes from the reader's own copy, so a repeat does not depend on the
                // view saved in rep_.
                v.text = rep_text_;
            }
            return 0;
        }
        // A slash is final: later calls give Slash again without touching the input.
        if (ended_) {
            v.type = Value::Type::Slash;
            return 0;
        }
        int st = skip_blanks();
        if (st != 0) {
            return st;
        }
        char c = line_[p_];
        // At most one comma belongs to the value before it; blanks alone also separate. In "1,,3"
        // the second call consumes the first comma, meets the second and gives Null. That second
        // comma stays in place as the separator of the null value, so the third call consumes it
        // and reads 3.
        if (need_sep_) {
            if (c == ',') {
                ++p_;
                need_sep_ = false;
                st = skip_blanks();
                if (st != 0) {
                    return st;
                }
                c = line_[p_];
                if (c == ',') {
                    v.type = Value::Type::Null;
                    need_sep_ = true;
                    return 0;
                }
            }
        } else if (c == ',') {
            // No value before the first comma of the read.
            v.type = Value::Type::Null;
            // The comma is not consumed: it is the separator after this null value, so ",5" gives
            // Null and then 5.
            need_sep_ = true;
            return 0;
        }
        if (c == '/') {
            ended_ = true;
            v.type = Value::Type::Slash;
            return 0;
        }
        return value(v);
    }

    std::string where() const { return src_.where(); }
    const std::string& error() const { return error_; }

private:
    Source& src_;
    std::string_view line_;
    std::size_t p_ = 0;
    bool need_sep_ = false;
    bool ended_ = false;
    int rep_left_ = 0;
    bool rep_null_ = false;
    Value rep_;
    std::string rep_text_;
    std::string quoted_;
    std::string error_;

    int fetch()
    {
        p_ = 0;
        return src_.next(line_, error_);
    }

    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
    static bool ends_token(char c) { return blank(c) || c == ',' || c == '/'; }

    // Skips blanks and line ends up to the next character.
    int skip_blanks()
    {
        // On return 0, p_ is a valid index into line_, which the callers rely on when they read
        // line_[p_] without a test. Empty and blank records are passed over.
        for (;;) {
            while (p_ < line_.size() && blank(line_[p_])) {
                ++p_;
            }
            if (p_ < line_.size()) {
                return 0;
            }
            const int st = fetch();
            if (st != 0) {
                return st;
            }
        }
    }

    int quoted(Value& v)
    {
        const char q = line_[p_++];
        // The text is gathered in a buffer because doubled quotes shrink and the text may span
        // records, so no single view of the line could hold it.
        quoted_.clear();
        for (;;) {
            if (p_ >= line_.size()) {
                // A quoted text goes on in the next record.
                const int st = fetch();
                if (st != 0) {
                    return st;
                }
                continue;
            }
            const char c = line_[p_++];
            if (c == q) {
                // A doubled quote stands for one: 'it''s' gives it's. Both must be in the same
                // record; a quote at the end of a record closes the text.
                if (p_ < line_.size() && line_[p_] == q) {
                    quoted_.push_back(q);
                    ++p_;
                    continue;
                }
                break;
            }
            quoted_.push_back(c);
        }
        v.text = quoted_;
        v.quoted = true;
        // Without this test 'ab'cd would pass as two values with no separator between them.
        if (p_ < line_.size() && !ends_token(line_[p_])) {
            error_ = "unexpected character after a quoted text";
            return detail::kBadValue;
        }
        return 0;
    }

    int value(Value& v)
    {
        // The caller passes the same Value each time, so a Null left from an earlier call must be
        // cleared before data is stored.
        v = Value{};
        need_sep_ = true;
        // A repeat count r* ?
        std::size_t q = p_;
        // Looks ahead with q and leaves p_ alone, since the digits may turn out to be a plain
        // number such as 125, which is then read from its start.
        long long r = 0;
        while (q < line_.size() && line_[q] >= '0' && line_[q] <= '9') {
            if (r < 1000000000LL) {
                r = r * 10 + (line_[q] - '0');
            }
            ++q;
        }
        if (q > p_ && q < line_.size() && line_[q] == '*') {
            if (r <= 0 || r > 2147483647LL) {
                error_ = "bad repeat count " + std::string(line_.substr(p_, q - p_));
                return detail::kBadValue;
            }
            p_ = q + 1;
            // A count with nothing after the star repeats a null value: "2*,5" leaves two items
            // unchanged and gives 5 to the third.
            if (p_ >= line_.size() || ends_token(line_[p_])) {
                v.type = Value::Type::Null;
                rep_null_ = true;
            } else {
                rep_null_ = false;
                const int st = plain_or_quoted(v);
                if (st != 0) {
                    return st;
                }
                // Copied because v.text is only a view into the line or the quote buffer.
                rep_text_.assign(v.text);
            }
            rep_ = v;
            // This call hands out the first of the r values, so 3*7 leaves 2 owed.
            rep_left_ = static_cast<int>(r) - 1;
            return 0;
        }
        return plain_or_quoted(v);
    }

    // Needs p_ to be inside the line. A plain token runs to a blank, comma, slash or the end of
    // the record; unlike a quoted text it cannot go on in the next one.
    int plain_or_quoted(Value& v)
    {
        if (line_[p_] == '\'' || line_[p_] == '"') {
            return quoted(v);
        }
        const std::size_t b = p_;
        while (p_ < line_.size() && !ends_token(line_[p_])) {
            ++p_;
        }
        v.text = line_.substr(b, p_ - b);
        v.quoted = false;
        return 0;
    }
};

// Quotes at most 40 characters of the token, with dots when it was cut, to keep messages short.
std::string shown(std::string_view t)
{
    return "\"" + printable(t.substr(0, 40)) + (t.size() > 40 ? "...\"" : "\"");
}

// Here the items drive the read: one value is fetched per item, and what follows the last one is
// not examined. Items stored before a failure keep their new values.
int read_list_from(Source& src, std::span<const In> items)
{
    ListReader rd(src);
    detail::InCursor cur(items);
    // Fetched even when there are no items, so an empty read still moves past one record.
    int st = rd.start();
    if (st != 0) {
        detail::set_read_error(st < 0 ? "end of " + src.name() + " after line " + std::to_string(src.line())
                                      : rd.error());
        return st;
    }
    Value v;
    while (cur.more()) {
        st = rd.next(v);
        if (st != 0) {
            if (st < 0) {
                detail::set_read_error("end of " + src.name() + " after line " + std::to_string(src.line()) +
                                       ", item " + std::to_string(cur.count() + 1) + " not read");
            } else {
                detail::set_read_error(rd.where() + ", item " + std::to_string(cur.count() + 1) + ": " +
                                       rd.error());
            }
            return st;
        }
        // The remaining items keep their old values and the read counts as a success.
        if (v.type == Value::Type::Slash) {
            return 0;
        }
        if (v.type == Value::Type::Data) {
            const In& it = cur.item();
            const char* want = nullptr;
            bool ok = true;
            switch (it.kind()) {
            case In::Kind::Int:
                // The scan functions write only on success, so a refused token leaves the item as
                // it was.
                ok = !v.quoted && detail::scan_int(v.text, *it.int_ref());
                want = "an integer";
                break;
            case In::Kind::IntArray:
                ok = !v.quoted && detail::scan_int(v.text, it.ints()[cur.index()]);
                want = "an integer";
                break;
            case In::Kind::Real:
                ok = !v.quoted && detail::scan_real(v.text, *it.real_ref());
                want = "a real number";
                break;
            case In::Kind::RealArray:
                ok = !v.quoted && detail::scan_real(v.text, it.reals()[cur.index()]);
                want = "a real number";
                break;
            case In::Kind::Logical:
                ok = !v.quoted && detail::scan_logical(v.text, *it.logical_ref());
                want = "a logical (T or F)";
                break;
            case In::Kind::Text:
                it.text_ref()->assign(v.text);
                break;
            }
            if (!ok) {
                detail::set_read_error(rd.where() + ", item " + std::to_string(cur.count() + 1) + ": " +
                                       shown(v.text) + " is not " + want);
                return detail::kBadValue;
            }
        }
        // Reached for Null too, which is how a null value skips its item.
        cur.advance();
    }
    return 0;
}

}  // namespace

int read_list_stat(int unit, InList items)
{
    return detail::read_unit(unit, [&](Source& src) {
        return read_list_from(src, std::span<const In>(items.begin(), items.size()));
    });
}

void read_list(int unit, InList items)
{
    if (read_list_stat(unit, items) != 0) {
        stop("Read error: " + read_error_text(), 2);
    }
}

int read_list_text(std::string_view text, InList items)
{
    detail::TextSource src(text);
    return read_list_from(src, std::span<const In>(items.begin(), items.size()));
}

}  // namespace vk::fio

// Parser and cache of format texts.
#include "platform/fio_format.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

#include "platform/fio.h"

namespace vk::fio::detail {
namespace {

// Turns a format text into a flat list of nodes and keeps the result in a cache keyed by that
// text. get_format looks the text up and, on a miss, runs a parser over it once and stores either
// the finished format or the reason it was refused. The parser descends recursively with one
// shared position p_: parse_list reads items up to a ')', parse_item picks the kind of item, and
// parse_group goes back to parse_list one level deeper. Groups stay in the list as Open and Close
// nodes linked by index. check_format takes the same path and hands back just the reason.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    // Expects a newly made Format, as get_format passes: the node list is emptied here, but the
    // data flags and zero_digits are not reset. On failure f may hold a partial list and must not
    // be used.
    bool parse(Format& f)
    {
        f.nodes.clear();
        skip_blanks();
        if (!eat('(')) {
            return fail("a format must begin with '('");
        }
        f.nodes.push_back(Node{Op::Open});
        if (!parse_list(f, 1)) {
            return false;
        }
        // parse_list stops at the matching ')'.
        if (!eat(')')) {
            return fail("unbalanced parentheses: missing ')'");
        }
        Node close{Op::Close};
        close.partner = 0;
        f.nodes.push_back(close);
        f.nodes[0].partner = static_cast<int>(f.nodes.size()) - 1;
        // Characters after the closing parenthesis are not part of the format.

        f.reversion = 1;
        // Finds the node where another pass starts when items remain: the last group opened
        // directly inside the outer parentheses, or node 1 when there is none. In "(I5,2(F8.2),A)"
        // the nodes are Open, I, Open, F, Close, A, Close, so reversion becomes 2 and a further
        // pass repeats the F group and the A, but not I5.
        int depth = 0;
        for (int i = 1; i + 1 < static_cast<int>(f.nodes.size()); ++i) {
            const Op op = f.nodes[i].op;
            if (op == Op::Open) {
                if (depth == 0) {
                    f.reversion = i;
                }
                ++depth;
            } else if (op == Op::Close) {
                --depth;
            }
        }
        // Each count was bounded when it was read, but nested counts multiply: 100(100(100I5))
        // asks for a million descriptors from a few characters. This bounds the product.
        if (expanded_length(f) > kMaxExpanded) {
            return fail("repeat counts expand the format beyond " + std::to_string(kMaxExpanded) +
                        " edit descriptors");
        }
        // The two flags differ for a format such as "(I5,('x'))": it has a data descriptor, yet
        // none from the reversion point on, so repeating from there could never take another item.
        for (int i = 0; i < static_cast<int>(f.nodes.size()); ++i) {
            if (is_data(f.nodes[i].op)) {
                f.has_data = true;
                if (i >= f.reversion) {
                    f.reversion_has_data = true;
                }
            }
        }
        return true;
    }

    const std::string& error() const { return err_; }

private:
    std::string_view s_;
    std::size_t p_ = 0;
    std::string err_;

    // Returns false whatever happens, so that a caller can write "return fail(...)"; a reason
    // already stored is kept.
    bool fail(std::string why)
    {
        if (err_.empty()) {
            err_ = std::move(why);
        }
        return false;
    }
    // Positions count from 1 and name the next unread character, which may lie just past the one
    // that caused the failure.
    std::string where() const { return " at position " + std::to_string(p_ + 1); }

    // Descriptors of one pass through the format, every group expanded by its
    // count (saturating well above the bound).
    static long long expanded_length(const Format& f)
    {
        constexpr long long cap = 4 * kMaxExpanded;
        // The top of this stack is the product of the counts of all groups open at the node. For
        // 2(3I5,2F8.2) it is 2 inside the group, giving 6 + 4 = 10. The leading 1 stands for the
        // outer parentheses, whose own nodes the loop leaves out, so the stack is never emptied.
        // Capping after each step keeps the products from overflowing.
        std::vector<long long> mult{1};
        long long total = 0;
        for (std::size_t i = 1; i + 1 < f.nodes.size(); ++i) {
            const Node& n = f.nodes[i];
            if (n.op == Op::Open) {
                mult.push_back(std::min(cap, mult.back() * n.rep));
            } else if (n.op == Op::Close) {
                mult.pop_back();
            } else {
                total = std::min(cap, total + mult.back() * n.rep);
            }
        }
        return total;
    }

    void skip_blanks()
    {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) {
            ++p_;
        }
    }
    // Next non-blank character, upper-cased; 0 at the end.
    char peek()
    {
        skip_blanks();
        return p_ < s_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[p_]))) : '\0';
    }
    bool eat(char c)
    {
        if (peek() == c) {
            ++p_;
            return true;
        }
        return false;
    }
    bool digit_next() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

    // Reads an unsigned number (blanks inside are ignored, as in any format).
    // Returns false when it exceeds `limit`.
    bool number(int& v, int limit, const char* what)
    {
        // With no digit at hand this yields 0, so callers for which a number is required test
        // digit_next first. Since blanks are skipped between digits, "I5 3X" is read as width 53
        // followed by X; a comma is needed to separate the two.
        long long x = 0;
        bool over = false;
        while (digit_next()) {
            x = x * 10 + (s_[p_] - '0');
            // Clamping keeps x small however many digits follow, and the loop still runs to the
            // last digit. The flag is needed because the clamped value by itself would look valid.
            if (x > limit) {
                over = true;
                x = limit;
            }
            ++p_;
        }
        if (over) {
            return fail(std::string(what) + " exceeds " + std::to_string(limit) + where());
        }
        v = static_cast<int>(x);
        return true;
    }

    // Stops in front of the ')' without consuming it; a true result guarantees that p_ stands on
    // it, and the caller steps over it. Items may follow each other without a comma, as in
    // "(1X'abc')", but a comma must stand between two items: "(,I5)", "(I5,,I3)" and "(I5,)" all
    // fail.
    bool parse_list(Format& f, int depth)
    {
        bool need_item = true;  // an empty list "()" is allowed; a list may not end with ','
        bool first = true;
        for (;;) {
            const char c = peek();
            if (c == '\0') {
                return fail("unbalanced parentheses: missing ')'");
            }
            if (c == ')') {
                if (!first && need_item) {
                    return fail("a ',' is not followed by an edit descriptor" + where());
                }
                return true;
            }
            if (c == ',') {
                if (first || need_item) {
                    return fail("misplaced ','" + where());
                }
                ++p_;
                need_item = true;
                continue;
            }
            if (!parse_item(f, depth)) {
                return false;
            }
            first = false;
            need_item = false;
        }
    }

    bool parse_item(Format& f, int depth)
    {
        char c = peek();
        // Scale factor: [sign] k P
        if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
            const bool neg = c == '-';
            const bool signed_number = c == '-' || c == '+';
            if (signed_number) {
                ++p_;
                if (!digit_next()) {
                    return fail("a sign must be followed by a scale factor" + where());
                }
            }
            // The number is read before its meaning is known: what follows makes it a scale
            // factor, a count of columns or a repeat count. P has to be tested before the zero
            // check below, because 0P is valid while a repeat count of 0 is not.
            int n = 0;
            if (!number(n, kMaxRepeat, "a repeat count")) {
                return false;
            }
            c = peek();
            if (c == 'P') {
                ++p_;
                if (n > kMaxScale) {
                    return fail("scale factor exceeds " + std::to_string(kMaxScale) + where());
                }
                Node sc{Op::Scale};
                sc.w = neg ? -n : n;
                f.nodes.push_back(sc);
                // A descriptor may follow the scale factor without a comma.
                c = peek();
                if (c == ',' || c == ')' || c == '/' || c == ':' || c == '\0') {
                    return true;
                }
                // Handles "1PE12.4" and "1P3E12.4" by reading the rest as a new item. A chain such
                // as 1P1P1P recurses once per factor, and the length limit in get_format bounds
                // its depth.
                return parse_item(f, depth);
            }
            if (signed_number) {
                return fail("a signed number must be a scale factor (kP)" + where());
            }
            if (n == 0) {
                return fail("a repeat count must be positive" + where());
            }
            if (c == 'X') {
                ++p_;
                if (n > kMaxPosition) {
                    return fail("position exceeds " + std::to_string(kMaxPosition) + where());
                }
                // The count goes into w and not into rep: 5X is a single move of five columns,
                // while 3/ below is a slash repeated three times.
                Node x{Op::SkipX};
                x.w = n;
                f.nodes.push_back(x);
                return true;
            }
            if (c == '/') {
                ++p_;
                Node sl{Op::Slash};
                sl.rep = n;
                f.nodes.push_back(sl);
                return true;
            }
            if (c == '(') {
                return parse_group(f, depth, n);
            }
            if (c == '\'' || c == '"' || c == ':' || c == 'T' || c == 'B' || c == 'S') {
                return fail("a repeat count must precede a value descriptor, a group, X or /" + where());
            }
            return parse_data(f, n);
        }
        switch (c) {
        case '(':
            return parse_group(f, depth, 1);
        case '\'':
        case '"':
            return parse_literal(f);
        case '/': {
            ++p_;
            f.nodes.push_back(Node{Op::Slash});
            return true;
        }
        case ':':
            ++p_;
            f.nodes.push_back(Node{Op::Colon});
            return true;
        case 'X': {
            ++p_;
            Node x{Op::SkipX};
            x.w = 1;
            f.nodes.push_back(x);
            return true;
        }
        case 'T': {
            ++p_;
            Node t{Op::Tab};
            const char c2 = peek();
            if (c2 == 'L' || c2 == 'R') {
                ++p_;
                t.op = c2 == 'L' ? Op::TabLeft : Op::TabRight;
            }
            if (!digit_next()) {
                return fail("T, TL and TR need a position" + where());
            }
            if (!number(t.w, kMaxPosition, "a position")) {
                return false;
            }
            // Columns count from 1, so T0 names none; TL0 and TR0 are accepted as moves of no
            // distance.
            if (t.op == Op::Tab && t.w < 1) {
                return fail("Tn needs a position of at least 1" + where());
            }
            f.nodes.push_back(t);
            return true;
        }
        case 'B': {
            ++p_;
            const char c2 = peek();
            if (c2 == 'N' || c2 == 'Z') {
                ++p_;
                f.nodes.push_back(Node{c2 == 'N' ? Op::BlankNull : Op::BlankZero});
                return true;
            }
            return fail("unknown edit descriptor 'B" + std::string(1, c2) + "'" + where());
        }
        case 'S': {
            ++p_;
            const char c2 = peek();
            if (c2 == 'P') {
                ++p_;
                f.nodes.push_back(Node{Op::SignPlus});
                return true;
            }
            // S and SS give the same node; the second letter is merely consumed.
            if (c2 == 'S') {
                ++p_;
            }
            f.nodes.push_back(Node{Op::SignNone});
            return true;
        }
        default:
            return parse_data(f, 1);
        }
    }

    // Called with p_ on the '('. The outermost parentheses are depth 1, and the nesting check also
    // bounds the recursion through parse_list and parse_item.
    bool parse_group(Format& f, int depth, int rep)
    {
        if (depth + 1 > kMaxNesting) {
            return fail("groups nested deeper than " + std::to_string(kMaxNesting) + where());
        }
        ++p_;  // '('
        // Kept as an index because adding nodes may move the list in memory, which would leave a
        // reference to the Open node dangling.
        const int open = static_cast<int>(f.nodes.size());
        Node o{Op::Open};
        o.rep = rep;
        f.nodes.push_back(o);
        if (!parse_list(f, depth + 1)) {
            return false;
        }
        ++p_;  // ')'
        Node cl{Op::Close};
        cl.partner = open;
        f.nodes.push_back(cl);
        f.nodes[open].partner = static_cast<int>(f.nodes.size()) - 1;
        return true;
    }

    bool parse_literal(Format& f)
    {
        // Reads the characters directly, not through peek, so blanks and letter case inside the
        // quotes survive. A doubled quote stands for one, so 'don''t' gives don't, and the other
        // kind of quote is an ordinary character.
        const char q = s_[p_++];
        Node lit{Op::Literal};
        for (;;) {
            if (p_ >= s_.size()) {
                return fail("unterminated quoted text in the format");
            }
            const char ch = s_[p_++];
            if (ch == q) {
                if (p_ < s_.size() && s_[p_] == q) {
                    lit.text.push_back(q);
                    ++p_;
                    continue;
                }
                break;
            }
            lit.text.push_back(ch);
        }
        f.nodes.push_back(std::move(lit));
        return true;
    }

    bool parse_data(Format& f, int rep)
    {
        const char c = peek();
        const std::size_t at = p_;
        Node n{Op::Int};
        n.rep = rep;
        bool need_d = false;
        bool allow_e = false;
        bool zero_width_ok = false;
        switch (c) {
        case 'I':
            n.op = Op::Int;
            zero_width_ok = true;
            break;
        case 'F':
            n.op = Op::Fixed;
            need_d = true;
            zero_width_ok = true;
            break;
        case 'E':
            n.op = Op::Exp;
            need_d = true;
            allow_e = true;
            break;
        case 'D':
            n.op = Op::ExpD;
            need_d = true;
            break;
        case 'G':
            n.op = Op::Gen;
            need_d = true;
            allow_e = true;
            break;
        case 'L':
            n.op = Op::Logical;
            break;
        case 'A':
            n.op = Op::Alpha;
            break;
        default:
            if (c == '\0') {
                return fail("unbalanced parentheses: missing ')'");
            }
            return fail("unknown edit descriptor '" + std::string(1, c) + "'" + where());
        }
        ++p_;
        // ES keeps the settings made for E: it needs a '.d' and may carry an exponent width.
        if (n.op == Op::Exp && peek() == 'S') {
            ++p_;
            n.op = Op::Sci;
        }
        const std::string name = std::string(s_.substr(at, p_ - at));
        if (!digit_next()) {
            // A alone may stand without a width; the node then keeps the default value of w.
            if (n.op == Op::Alpha) {
                f.nodes.push_back(n);
                return true;
            }
            return fail("edit descriptor " + name + " needs a width" + where());
        }
        if (!number(n.w, kMaxWidth, "a field width")) {
            return false;
        }
        if (n.w == 0 && !zero_width_ok) {
            return fail("edit descriptor " + name + " needs a width of at least 1" + where());
        }
        if (peek() == '.') {
            if (n.op == Op::Logical || n.op == Op::Alpha) {
                return fail("edit descriptor " + name + " takes no '.d'" + where());
            }
            ++p_;
            if (!digit_next()) {
                return fail("edit descriptor " + name + " needs digits after '.'" + where());
            }
            int v = 0;
            if (!number(v, kMaxWidth, "a number of digits")) {
                return false;
            }
            // The number after the point means something else for I: I5.3 asks for at least three
            // digits, so 7 is written as 007, and the 3 is stored in e while d stays untouched.
            if (n.op == Op::Int) {
                n.e = v;  // minimum digits m
            } else {
                n.d = v;
            }
        } else if (need_d) {
            return fail("edit descriptor " + name + " needs '.d'" + where());
        }
        // Remembers the text of the first E, D or G descriptor with no decimals; F and ES do not
        // count. It is taken before the exponent part is read, so E12.0E3 is kept as "E12.0".
        if (n.d == 0 && (n.op == Op::Exp || n.op == Op::ExpD || n.op == Op::Gen) && f.zero_digits.empty()) {
            f.zero_digits = std::string(s_.substr(at, p_ - at));
        }
        // An E straight after E, ES or G digits is taken as the exponent width, so a following E
        // descriptor must be set off by a comma. After F or D it starts a new item.
        if (allow_e && peek() == 'E') {
            ++p_;
            if (!digit_next()) {
                return fail("edit descriptor " + name + " needs exponent digits after 'E'" + where());
            }
            if (!number(n.e, kMaxExpDigits, "a number of exponent digits")) {
                return false;
            }
            if (n.e == 0) {
                return fail("edit descriptor " + name + " needs at least one exponent digit" + where());
            }
        }
        f.nodes.push_back(n);
        return true;
    }
};

// Refused texts are cached too, with their reason, so a bad format used repeatedly is not parsed
// again each time.
struct Entry {
    std::unique_ptr<Format> format;  // null when the text is invalid
    std::string error;
};

// Together with std::equal_to<> this lets find take a string_view directly, without building a
// std::string for each lookup. Keys and views hash alike because both pass through the string_view
// hash.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, Entry, TextHash, std::equal_to<>>& cache()
{
    static std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> c;
    return c;
}

constexpr std::size_t kMaxCached = 4096;

}  // namespace

// Returns null and fills error when the text is invalid; otherwise error is made empty. The cache
// owns the format, and adding entries does not move it, but a later call that finds the cache full
// destroys it, so the pointer must not be stored.
const Format* get_format(std::string_view text, std::string& error)
{
    auto& c = cache();
    auto it = c.find(text);
    if (it == c.end()) {
        // Formats read from input files may be many; a full cache starts afresh
        // (no caller keeps a format across calls).
        if (c.size() >= kMaxCached) {
            c.clear();
        }
        Entry e;
        // Checked before parsing, so the work and the recursion depth of the parser stay bounded
        // for any input.
        if (text.size() > kMaxFormatLength) {
            e.error = "format longer than " + std::to_string(kMaxFormatLength) + " characters";
        } else {
            auto f = std::make_unique<Format>();
            Parser p(text);
            if (p.parse(*f)) {
                e.format = std::move(f);
            } else {
                e.error = p.error();
            }
        }
        it = c.emplace(std::string(text), std::move(e)).first;
    }
    error = it->second.error;
    return it->second.format.get();
}

const char* op_name(Op op)
{
    switch (op) {
    case Op::Int:
        return "I";
    case Op::Fixed:
        return "F";
    case Op::Exp:
        return "E";
    case Op::ExpD:
        return "D";
    case Op::Sci:
        return "ES";
    case Op::Gen:
        return "G";
    case Op::Logical:
        return "L";
    // Alpha has no case of its own and shares this branch with the operations that take no item,
    // so the name is meaningful for data descriptors only.
    default:
        return "A";
    }
}

}  // namespace vk::fio::detail

namespace vk::fio {

// The parsed format stays in the cache, so a write or read that looks up the same text afterwards
// need not parse it again unless the cache was emptied in between.
std::string check_format(std::string_view fmt)
{
    std::string error;
    detail::get_format(fmt, error);
    return error;
}

}  // namespace vk::fio

// Parsed format texts: the edit descriptors of a format such as
// "(1P,G12.4,2(I3,'x'))" as a flat list of nodes, with the bounds that keep a
// format taken from an input file harmless, and the cache that parses each
// distinct text once.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vk::fio::detail {

// Bounds of a format text (formats also come from the user's input file).
constexpr int kMaxRepeat = 1000000;
constexpr int kMaxWidth = 1000;
constexpr int kMaxExpDigits = 9;
constexpr int kMaxScale = 99;
constexpr int kMaxPosition = 10000;
constexpr int kMaxNesting = 16;
// Bound of the edit descriptors one pass through a format walks, groups
// expanded: nested counts each within kMaxRepeat must not multiply to a hang.
constexpr long long kMaxExpanded = kMaxRepeat;
constexpr std::size_t kMaxFormatLength = 10000;

enum class Op {
    Int,       // Iw, Iw.m
    Fixed,     // Fw.d
    Exp,       // Ew.d, Ew.dEe
    ExpD,      // Dw.d
    Sci,       // ESw.d, ESw.dEe
    Gen,       // Gw.d, Gw.dEe
    Logical,   // Lw
    Alpha,     // A, Aw
    Literal,   // 'text' or "text"
    SkipX,     // nX
    TabRight,  // TRn
    TabLeft,   // TLn
    Tab,       // Tn
    Slash,     // /
    Colon,     // :
    Scale,     // kP
    BlankNull, // BN
    BlankZero, // BZ
    SignPlus,  // SP
    SignNone,  // SS, S
    Open,      // ( of a group
    Close,     // ) of a group, or the end of the format
};

struct Node {
    Node() = default;
    explicit Node(Op o) : op(o) {}
    Op op = Op::Close;
    int rep = 1;     // repeat count (data descriptors, slash, groups)
    int w = -1;      // width; -1 when absent (A), n of nX/Tn/TRn/TLn, k of kP
    int d = -1;      // decimals; -1 when absent
    int e = -1;      // exponent digits (Ee), or m of Iw.m; -1 when absent
    int partner = -1;  // Open: index of its Close; Close: index of its Open
    std::string text;  // Literal
};

inline bool is_data(Op op)
{
    return op == Op::Int || op == Op::Fixed || op == Op::Exp || op == Op::ExpD || op == Op::Sci ||
           op == Op::Gen || op == Op::Logical || op == Op::Alpha;
}

struct Format {
    std::vector<Node> nodes;  // nodes[0] is the outer Open, nodes.back() its Close
    int reversion = 0;        // node where a reused format starts again
    bool has_data = false;    // any data descriptor at all
    bool reversion_has_data = false;
    // An E, D or G descriptor with no digit after the point: fine for
    // reading, but its output reads back as 0 (its text, else empty).
    std::string zero_digits;
};

// Parses a format text. Returns nullptr and sets `error` when it is invalid.
// Parsed formats are cached for the life of the program.
const Format* get_format(std::string_view text, std::string& error);

// The letters of a data edit descriptor, for messages.
const char* op_name(Op op);

// Steps through the nodes of a format, repeating each group as its count
// says. next() gives every node in turn that is not a group bracket; at the
// end of the format it gives the final Close, and keeps giving it until
// restart() goes on where a reused format starts again.
class FormatWalk {
public:
    explicit FormatWalk(const Format& f) : f_(f), last_(static_cast<int>(f.nodes.size()) - 1) {}

    const Node& next()
    {
        for (;;) {
            const Node& n = f_.nodes[static_cast<std::size_t>(pc_)];
            if (n.op == Op::Open) {
                stack_[static_cast<std::size_t>(depth_++)] = Frame{pc_, n.rep - 1};
                ++pc_;
                continue;
            }
            if (n.op == Op::Close) {
                if (pc_ == last_) {
                    return n;
                }
                Frame& top = stack_[static_cast<std::size_t>(depth_ - 1)];
                if (top.left > 0) {
                    --top.left;
                    pc_ = top.open + 1;
                } else {
                    --depth_;
                    ++pc_;
                }
                continue;
            }
            ++pc_;
            return n;
        }
    }

    void restart()
    {
        depth_ = 0;
        pc_ = f_.reversion;
    }

private:
    struct Frame {
        int open;
        int left;
    };
    const Format& f_;
    int last_;
    std::array<Frame, kMaxNesting + 2> stack_{};
    int depth_ = 0;
    int pc_ = 1;
};

// Moves the position in a record by an X, TR, TL or T descriptor.
inline void move_position(const Node& n, std::size_t& pos)
{
    const std::size_t w = static_cast<std::size_t>(n.w);
    switch (n.op) {
    case Op::TabLeft:
        pos = pos > w ? pos - w : 0;
        break;
    case Op::Tab:
        pos = static_cast<std::size_t>(n.w - 1);
        break;
    default:  // SkipX, TabRight
        pos += w;
        break;
    }
}

}  // namespace vk::fio::detail

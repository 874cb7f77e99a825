// Parsed format texts: the edit descriptors of a format such as
// "(1P,G12.4,2(I3,'x'))" as a flat list of nodes, with the bounds that keep a
// format taken from an input file harmless, and the cache that parses each
// distinct text once.
#pragma once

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
};

// Parses a format text. Returns nullptr and sets `error` when it is invalid.
// Parsed formats are cached for the life of the program.
const Format* get_format(std::string_view text, std::string& error);

}  // namespace vk::fio::detail

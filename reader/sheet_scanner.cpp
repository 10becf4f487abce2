#include "sheet_scanner.h"

#include "civil_date.h"
#include "text.h"
#include "xlsx_values.h"
#include "xml_reader.h"

#include <cstring>
#include <type_traits>

namespace reader::detail {
namespace {

// "AB12" -> 0-based row 11, column 27.
bool parse_ref(std::string_view s, int& row, int& col) {
    int c = 0, r = 0;
    size_t i = 0;
    for (; i < s.size() && s[i] >= 'A' && s[i] <= 'Z'; ++i)
        if ((c = c * 26 + (s[i] - 'A' + 1)) > kMaxCols) return false;
    size_t digits = i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        if ((r = r * 10 + (s[i] - '0')) > kMaxRows) return false;
    if (i != s.size() || digits == 0 || i == digits || r == 0) return false;
    row = r - 1;
    col = c - 1;
    return true;
}

// ISO 8601 date and time -> serial day number of the workbook's date system.
bool parse_iso_date(std::string_view s, bool date1904, double& serial) {
    int y, m, d, hh = 0, mm = 0;
    double ss = 0;
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !parse_int(s.substr(0, 4), y) || !parse_int(s.substr(5, 2), m) ||
        !parse_int(s.substr(8, 2), d) || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    if (s.size() > 10) {
        if (s.size() < 19 || s[10] != 'T' || s[13] != ':' || s[16] != ':' || !parse_int(s.substr(11, 2), hh) ||
            !parse_int(s.substr(14, 2), mm))
            return false;
        std::string_view sec = s.substr(17);
        if (!sec.empty() && sec.back() == 'Z') sec.remove_suffix(1);
        if (!parse_number(sec, ss)) return false;
    }
    long long days = days_from_civil(y, m, d);
    serial = double(days + (date1904 ? 24107 : 25569)) + (hh * 3600 + mm * 60 + ss) / 86400.0;
    return true;
}

uint8_t error_code(std::string_view text) {
    static const struct {
        const char* text;
        uint8_t code;
    } kCodes[] = {{"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F}, {"#REF!", 0x17},
                  {"#NAME?", 0x1D}, {"#NUM!", 0x24},   {"#N/A", 0x2A},    {"#GETTING_DATA", 0x2B}};
    for (const auto& c : kCodes)
        if (text == c.text) return c.code;
    return 0x2A;
}

struct XmlAttribute {
    std::string_view name, local, value;  // local: the name without its prefix
};

// The cells from a worksheet's elements, as either parser reports them.
class SheetCells {
public:
    SheetCells(SheetBuilder& cells, const SheetContext& context) : cells_(cells), context_(context) {}

    void start(std::string_view name, const XmlAttribute* a, size_t count) {
        if (!in_data_) {
            in_data_ = name == "sheetData";
            return;
        }
        if (in_cell_) {
            if (name == "v") {
                value_.clear();
                collecting_ = true;
                has_value_ = true;
            } else if (name == "f") {
                formula_ = true;
            } else if (name == "is") {
                in_inline_ = has_inline_ = true;
                rich_.reset();
            } else if (in_inline_) {
                rich_.start(name);
            }
        } else if (name == "c") {
            start_cell(a, count);
        } else if (name == "row") {
            const XmlAttribute* r = nullptr;
            for (size_t i = 0; i < count && !r; ++i)
                if (a[i].local == "r" && a[i].name.substr(0, 5) != "xmlns") r = &a[i];
            int n;
            if (r) {
                if (!parse_int(r->value, n) || n < 1 || n > kMaxRows) return fail("row number out of range", r->value);
                row_ = n - 1;
            } else if (++row_ >= kMaxRows) {
                return fail("row number out of range");
            }
            col_ = -1;
        }
    }

    void end(std::string_view name) {
        if (!in_data_) return;
        if (!in_cell_) {
            in_data_ = name != "sheetData";
            return;
        }
        if (name == "v") {
            collecting_ = false;
        } else if (name == "is") {
            in_inline_ = false;
        } else if (in_inline_) {
            rich_.end(name);
        } else if (name == "c") {
            in_cell_ = false;
            end_cell();
        }
    }

    // stable: data stays valid while the part is read.
    void text(const char* data, size_t size, bool stable) {
        if (collecting_) {
            if (size > kMaxCellRawBytes - value_.size()) return fail(kCellTooLong);
            value_.append(data, size, stable);
        } else if (in_inline_ && !rich_.text(data, size, stable)) {
            fail(kCellTooLong);
        }
    }

    // Before the part's bytes under the texts kept so far move.
    void pin() {
        value_.pin();
        rich_.pin();
    }

    // Whether a <c> would start a cell now.
    bool quick_ready() const { return in_data_ && !in_cell_; }
    // A whole <c> element with no more than a <v> of value (null: none),
    // taken as start, text and end take it.
    // empty: written <c .../>, which expat ends even after a fault in its start.
    void quick_cell(const XmlAttribute* a, size_t count, const char* value, size_t size, bool empty) {
        start_cell(a, count);
        if (!error.empty() && !empty) return;
        if (value) {  // what <v> and </v> do
            value_.clear();
            has_value_ = true;
            if (size > kMaxCellRawBytes) return fail(kCellTooLong);
            if (size) value_.append(value, size, true);
            collecting_ = false;
        }
        in_cell_ = false;
        end_cell();
    }

    std::string error;  // set at the first fault

private:
    enum class Kind { Number, Shared, Text, Inline, Bool, Error, Date };

    // Quotes no more of the file than an excerpt.
    void fail(const char* what) {
        if (error.empty()) error = what;
    }
    void fail(const char* what, std::string_view value) {
        if (error.empty()) error = std::string(what) + " (" + excerpt(value) + ")";
    }

    // A damaged cell: left out where the caller counts such cells.
    void skip(const char* what, std::string_view value) {
        if (!context_.skipped) return fail(what, value);
        context_.skipped->add(std::string(what) + " (" + excerpt(value) + ")");
        skip_cell_ = true;
    }

    void start_cell(const XmlAttribute* a, size_t count) {
        in_cell_ = true;
        formula_ = has_value_ = in_inline_ = has_inline_ = skip_cell_ = false;
        kind_ = Kind::Number;
        format_ = 0;
        if (row_ < 0) row_ = 0;  // a cell outside any row
        int row = row_, col = col_ + 1;
        for (size_t i = 0; i < count; ++i) {
            std::string_view n = a[i].local, v = a[i].value;
            if (n == "r") {
                if (!parse_ref(v, row, col) || row >= kMaxRows || col >= kMaxCols)
                    return skip("cell reference out of range", v);
            } else if (n == "s") {
                size_t xf;
                if (parse_int(v, xf) && xf < context_.xf_formats.size()) format_ = context_.xf_formats[xf];
            } else if (n == "t") {
                kind_ = v == "s"           ? Kind::Shared
                        : v == "str"       ? Kind::Text
                        : v == "inlineStr" ? Kind::Inline
                        : v == "b"         ? Kind::Bool
                        : v == "e"         ? Kind::Error
                        : v == "d"         ? Kind::Date
                                           : Kind::Number;
            }
        }
        if (col >= kMaxCols) return fail("too many cells in a row");
        row_ = row;
        col_ = col;
    }

    void end_cell() {
        if (skip_cell_) return;
        bool stored = true;
        WorkbookData& book = context_.book;
        if (has_inline_) {
            uint32_t id;
            std::string_view text;
            if (!rich_.value(text)) return fail(kCellTooLong);
            stored = book.strings.add(text, id) && cells_.add_text(row_, col_, format_, id, formula_);
        } else if (!has_value_) {
            stored = cells_.add_blank(row_, col_, format_, formula_);
        } else {
            std::string_view value = value_.view();
            switch (kind_) {
            case Kind::Number:
            case Kind::Date: {
                double v;
                if (value.empty())  // a formula whose cached result was never computed
                    stored = cells_.add_blank(row_, col_, format_, formula_);
                else if (parse_number(value, v) || (kind_ == Kind::Date && parse_iso_date(value, book.is_1904, v)))
                    stored = cells_.add_number(row_, col_, format_, v, formula_);
                else return fail("cell value is not a number", value);
                break;
            }
            case Kind::Shared: {
                uint32_t index;
                if (!parse_index(value, index) || index >= context_.shared_count)
                    return skip("text cell refers to a shared string that does not exist", value);
                stored = cells_.add_text(row_, col_, format_, index, formula_);
                break;
            }
            case Kind::Text:
            case Kind::Inline: {
                uint32_t id;
                value = value_.unescaped();
                if (!fits_cell(value)) return fail(kCellTooLong);
                stored = book.strings.add(value, id) && cells_.add_text(row_, col_, format_, id, formula_);
                break;
            }
            case Kind::Bool:
                stored = cells_.add_bool(row_, col_, format_, value == "1" || value == "true", formula_);
                break;
            case Kind::Error: stored = cells_.add_error(row_, col_, format_, error_code(value), formula_); break;
            }
        }
        if (!stored) fail("workbook too large: more cells or text than the reader holds");
    }

    SheetBuilder& cells_;
    const SheetContext& context_;
    bool in_data_ = false, in_cell_ = false, in_inline_ = false, collecting_ = false;
    bool formula_ = false, has_value_ = false, has_inline_ = false, skip_cell_ = false;
    Kind kind_ = Kind::Number;
    uint16_t format_ = 0;
    int row_ = -1, col_ = -1;
    GatheredText value_;
    RichText rich_;
};

// Expat's events into the cells (or shared strings).
template <class Events>
class ExpatEvents : public XmlHandler {
public:
    explicit ExpatEvents(Events& events) : events_(events) {}
    void start(std::string_view name, const char** a) override {
        attributes_.clear();
        for (; *a; a += 2) attributes_.push_back({a[0], local_name(a[0]), a[1]});
        events_.start(name, attributes_.data(), attributes_.size());
        stop_at_fault();
    }
    void end(std::string_view name) override {
        events_.end(name);
        stop_at_fault();
    }
    void text(const char* data, size_t size) override {
        events_.text(data, size, false);  // expat reuses its buffers
        stop_at_fault();
    }

private:
    void stop_at_fault() {
        if (!events_.error.empty() && error.empty()) error = events_.error;
    }

    Events& events_;
    std::vector<XmlAttribute> attributes_;
};

// The texts of a shared strings part: one per <si>, its <t> runs outside
// phonetic runs.
class SharedStringItems {
public:
    explicit SharedStringItems(StringPool& pool) : pool_(pool) {}

    void start(std::string_view name, const XmlAttribute* a, size_t count) {
        if (name == "si") {
            in_item_ = true;
            rich_.reset();
        } else if (name == "sst") {
            for (size_t i = 0; i < count; ++i)
                if (a[i].local == "uniqueCount" && a[i].name.substr(0, 5) != "xmlns") {
                    size_t n;  // only a hint, and it may lie
                    if (parse_int(a[i].value, n)) pool_.reserve(std::min<size_t>(n, size_t(1) << 20));
                    break;
                }
        } else if (in_item_) {
            rich_.start(name);
        }
    }
    void end(std::string_view name) {
        if (name == "si") {
            uint32_t id;
            std::string_view text;
            if (!rich_.value(text)) fail(kCellTooLong);
            else if (!pool_.add(text, id)) fail(nullptr);
            in_item_ = false;
        } else if (in_item_) {
            rich_.end(name);
        }
    }
    void text(const char* data, size_t size, bool stable) {
        if (!rich_.text(data, size, stable)) fail(kCellTooLong);
    }

    void pin() { rich_.pin(); }

    bool quick_ready() const { return !in_item_; }
    // A whole <si> of one <t> run, taken as start, text and end take it.
    void quick_item(const char* data, size_t size) {
        start("si", nullptr, 0);
        start("t", nullptr, 0);
        if (size) text(data, size, true);
        if (!error.empty()) return;
        end("t");
        end("si");
    }

    std::string error;  // set at the first fault

private:
    void fail(const char* too_long) {
        if (error.empty())
            error = too_long ? std::string("shared strings: ") + too_long
                             : "workbook too large: more text than the reader holds";
    }

    StringPool& pool_;
    RichText rich_;
    bool in_item_ = false;
};

// A stretch of a part streamed from its archive: what the scanner has not
// read yet, then as much more as fits.
class PartWindow {
public:
    static constexpr size_t kSize = size_t(8) << 20;
    explicit PartWindow(EntryStream& stream) : stream_(stream) {}
    // Moves [p, end) to the front and fills up behind it; false, with
    // error set, when the stream fails.
    bool fill(const uint8_t*& p, const uint8_t*& end) {
        if (buffer_.empty())  // taken only for a part that is streamed
            buffer_.resize(kSize);
        size_t used = size_t(end - p);
        if (used) std::memmove(buffer_.data(), p, used);
        while (used < buffer_.size() && !stream_.done()) {
            size_t got = 0;
            if (!stream_.read(reinterpret_cast<char*>(buffer_.data()) + used, buffer_.size() - used, got, error))
                return false;
            used += got;
        }
        p = buffer_.data();
        end = p + used;
        return true;
    }
    bool more() const { return !stream_.done(); }
    std::string error;

private:
    EntryStream& stream_;
    std::vector<uint8_t> buffer_;
};

// Byte classes of the scanner.
enum : uint8_t {
    kText = 1,  // goes on a run of text as it is
    kAttr = 2,  // goes on an attribute value as it is (quotes aside)
    kNameStart = 4,
    kName = 8,
    kSpace = 16,
};

struct ByteClasses {
    uint8_t of[256] = {};
    ByteClasses() {
        auto at = [this](char c) -> uint8_t& { return of[uint8_t(c)]; };
        for (int c = 0x20; c < 0x80; ++c) of[c] = kText | kAttr;
        at('<') = at('&') = 0;
        at(']') = kAttr;
        at('"') = at('\'') = kText;
        at('\t') = at('\n') = kText | kSpace;
        at('\r') = kSpace;
        at(' ') |= kSpace;
        for (int c = 'a'; c <= 'z'; ++c) of[c] |= kNameStart | kName, of[c - 'a' + 'A'] |= kNameStart | kName;
        for (int c = '0'; c <= '9'; ++c) of[c] |= kName;
        at('_') |= kNameStart | kName;
        at(':') |= kNameStart | kName;  // expat without namespaces takes a colon as a letter
        at('-') |= kName;
        at('.') |= kName;
    }
};
const ByteClasses kClasses;

bool is(uint8_t c, uint8_t classes) { return (kClasses.of[c] & classes) != 0; }

bool xml_char(uint32_t c) {
    return c >= 0x20 ? (c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF))
                     : (c == 0x9 || c == 0xA || c == 0xD);
}

constexpr size_t kMaxAttributes = 32;

// Reads a worksheet part in one pass without recursion. Every check errs on
// the side of giving up: a part it reads to the end is one expat reads
// without complaint, with the same events in the same order. It gives up on
// a DOCTYPE or other declaration, an XML version other than 1.0 or an
// encoding other than UTF-8, bytes that are not UTF-8 and characters XML
// forbids (written or referred to), names of more than ASCII letters, digits
// and _ : - ., entities other than the five, ]]> in text and -- in comments,
// an end tag that does not match, an attribute given twice or more than
// kMaxAttributes of them, anything but space, comments and instructions
// around the root element, nesting deeper than expat may go, a part cut short.
// Events takes what it reads: a worksheet's cells or a shared strings part.
template <class Events>
class Scanner {
public:
    enum class Result { Done, Failed, GaveUp };

    Scanner(std::string_view bytes, Events& cells)
        : p_(reinterpret_cast<const uint8_t*>(bytes.data())), end_(p_ + bytes.size()), cells_(cells), limit_(end_) {}
    // A part too big to hold, read through a window that slides along it.
    Scanner(PartWindow& window, Events& cells) : cells_(cells), window_(&window) {}

    Result run() {
        if (window_ && !refill()) return Result::GaveUp;
        if (!declaration()) return Result::GaveUp;
        for (;;) {  // before the root element
            skip_space();
            if (p_ == end_) return give_up_result("no root element");
            Misc m = misc();
            if (m == Misc::GaveUp) return Result::GaveUp;
            if (m == Misc::Element) break;
        }
        if (!content()) return cells_.error.empty() ? Result::GaveUp : Result::Failed;
        if (window_ && window_->more() && (!refill() || window_->more()))
            return give_up_result("too much after the root element");
        for (;;) {  // after it
            skip_space();
            if (p_ == end_) return Result::Done;
            Misc m = misc();
            if (m == Misc::GaveUp) return Result::GaveUp;
            if (m == Misc::Element) return give_up_result("more than one root element");
        }
    }

    const char* reason() const { return reason_; }

private:
    bool give_up(const char* why) {
        reason_ = why;
        return false;
    }
    size_t no_reference(const char* why) {
        reason_ = why;
        return 0;
    }
    Result give_up_result(const char* why) {
        reason_ = why;
        return Result::GaveUp;
    }
    bool starts(const char* s) const {
        size_t n = std::strlen(s);
        return size_t(end_ - p_) >= n && std::memcmp(p_, s, n) == 0;
    }
    void skip_space() {
        const uint8_t* p = p_;
        while (p != end_ && is(*p, kSpace)) ++p;
        p_ = p;
    }

    // A UTF-8 BOM and <?xml version="1.0" encoding="UTF-8" standalone="yes"?>,
    // each part of it optional but the version.
    bool declaration() {
        if (starts("\xEF\xBB\xBF")) p_ += 3;
        if (!starts("<?xml") || end_ - p_ < 6 || !is(p_[5], kSpace)) return true;
        p_ += 5;
        std::string_view name, value;
        if (!pseudo_attribute(name, value) || name != "version" || value != "1.0")
            return give_up("an XML declaration of another version");
        int stage = 0;
        for (;;) {
            const uint8_t* before = p_;
            skip_space();
            if (starts("?>")) {
                p_ += 2;
                return true;
            }
            p_ = before;
            if (!pseudo_attribute(name, value)) return give_up("an XML declaration it does not know");
            if (name == "encoding" && stage < 1) {
                static const char kUtf8[] = "utf-8";
                bool utf8 = value.size() == 5;
                for (size_t i = 0; utf8 && i < 5; ++i)
                    utf8 = (value[i] | (value[i] >= 'A' && value[i] <= 'Z' ? 0x20 : 0)) == kUtf8[i];
                if (!utf8) return give_up("an encoding other than UTF-8");
                stage = 1;
            } else if (name == "standalone" && stage < 2 && (value == "yes" || value == "no")) {
                stage = 2;
            } else {
                return give_up("an XML declaration it does not know");
            }
        }
    }
    // Space, a name, =, and a quoted value of plain characters.
    bool pseudo_attribute(std::string_view& name, std::string_view& value) {
        const uint8_t* before = p_;
        skip_space();
        if (p_ == before) return false;
        const uint8_t* n = p_;
        while (p_ != end_ && ((*p_ | 0x20) >= 'a' && (*p_ | 0x20) <= 'z')) ++p_;
        name = view(n, p_);
        skip_space();
        if (p_ == end_ || *p_ != '=') return false;
        ++p_;
        skip_space();
        if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
        uint8_t quote = *p_++;
        const uint8_t* v = p_;
        while (p_ != end_ && *p_ != quote && *p_ > 0x20 && *p_ < 0x7F && *p_ != '<' && *p_ != '&') ++p_;
        if (p_ == end_ || *p_ != quote) return false;
        value = view(v, p_++);
        return true;
    }

    enum class Misc { Skipped, Element, GaveUp };
    // A comment or processing instruction outside the root element is
    // skipped; an element is left for the caller.
    Misc misc() {
        bool ok;
        if (*p_ != '<') {
            ok = give_up("text outside the root element");
        } else if (starts("<?")) {
            p_ += 2;
            ok = instruction();
        } else if (starts("<!--")) {
            p_ += 4;
            ok = comment();
        } else if (starts("<!")) {
            ok = give_up("a DOCTYPE or other declaration");
        } else {
            return Misc::Element;
        }
        return ok ? Misc::Skipped : Misc::GaveUp;
    }

    // The root element and everything in it.
    bool content() {
        ++p_;  // its '<'
        if (!start_tag()) return false;
        while (depth_ > 0) {
            // Tags and references are short: the window slides on before
            // one could reach its end.
            if (window_ && end_ - p_ < kMargin && window_->more() && !refill()) return false;
            const uint8_t* run = p_;
            for (;;) {
                const uint8_t* p = p_;
                while (p != limit_ && is(*p, kText)) ++p;
                p_ = p;
                if (p_ == limit_) break;
                if (*p_ >= 0x80) {
                    if (!utf8_char()) return false;
                } else if (*p_ == ']') {
                    if (end_ - p_ >= 3 && p_[1] == ']' && p_[2] == '>') return give_up("]]> in text");
                    ++p_;
                } else {
                    break;
                }
            }
            if (p_ != run && !text(run, p_)) return false;
            if (p_ != end_ && p_ == limit_)  // a long text goes on in the next window
                continue;
            if (p_ == end_) return give_up("the part ends inside an element");
            uint8_t c = *p_;
            if (c == '<') {
                if (++p_ == end_) return give_up("the part ends inside a tag");
                bool ok;
                if (*p_ == '/') {
                    ++p_;
                    ok = end_tag();
                } else if (*p_ == '?') {
                    ++p_;
                    ok = instruction();
                } else if (*p_ == '!') {
                    if (starts("!--")) {
                        p_ += 3;
                        ok = comment();
                    } else if (starts("![CDATA[")) {
                        p_ += 8;
                        ok = cdata();
                    } else {
                        ok = give_up("a declaration inside the root element");
                    }
                } else if (depth_ + 2 <= kMaxXmlDepth && cells_.quick_ready() && quick_element()) {
                    ok = cells_.error.empty();
                } else {
                    ok = start_tag();
                }
                if (!ok) return false;
            } else if (c == '&') {
                // Some writers put every character outside ASCII as a
                // reference: a run of them goes on as one text.
                char bytes[64];
                size_t used = 0;
                do {
                    size_t n = reference(bytes + used);
                    if (n == 0) return false;
                    used += n;
                } while (used <= sizeof bytes - 4 && p_ != end_ && *p_ == '&');
                if (!text(bytes, used, false)) return false;
            } else if (c == '\r') {  // a line end is one \n
                if (++p_ != end_ && *p_ == '\n') ++p_;
                if (!text("\n", 1)) return false;
            } else {
                return give_up("a character XML does not allow");
            }
        }
        return true;
    }

    // The elements nearly every cell or shared string is written as, read
    // in one go: <c r="B2" s="1" t="s"><v>12</v></c>, <c r="B2"/>,
    // <c r="B2"></c>; <si><t>text</t></si>. What the tag scanner would
    // report goes to the same logic at once; anything else (other
    // attributes or spacing, a formula, a reference, a line end) is left to
    // it untouched, nothing reported. Past the element's '<'.
    bool quick_element() {
        if constexpr (std::is_same_v<Events, SheetCells>) return quick_cell();
        else return quick_item();
    }

    bool quick_cell() {
        const uint8_t *p = p_, *end = end_;
        if (end - p < 2 || p[0] != 'c' || p[1] != ' ') return false;
        ++p;
        XmlAttribute* a = attributes_;
        size_t count = 0;
        while (p != end && *p == ' ') {  // r, s or t, each once, in double quotes
            ++p;
            if (end - p < 3 || count == 3 || (*p != 'r' && *p != 's' && *p != 't') || p[1] != '=' || p[2] != '"')
                return false;
            for (size_t i = 0; i < count; ++i)
                if (uint8_t(a[i].name[0]) == *p) return false;
            const uint8_t* value = p + 3;
            const uint8_t* q = value;
            while (q != end && is(*q, kAttr)) ++q;
            if (q == end || *q != '"') return false;
            a[count].name = a[count].local = view(p, p + 1);
            a[count++].value = view(value, q);
            p = q + 1;
        }
        if (p == end) return false;
        const uint8_t* value = nullptr;
        size_t size = 0;
        bool empty = *p == '/';
        if (empty) {
            if (end - p < 2 || p[1] != '>') return false;
            p += 2;
        } else if (*p != '>') {
            return false;
        } else if (end - ++p >= 4 && std::memcmp(p, "</c>", 4) == 0) {
            p += 4;
        } else {
            if (end - p < 3 || std::memcmp(p, "<v>", 3) != 0) return false;
            value = p += 3;
            while (p != end && is(*p, kText)) ++p;
            if (end - p < 8 || std::memcmp(p, "</v></c>", 8) != 0) return false;
            size = size_t(p - value);
            p += 8;
        }
        p_ = p;
        cells_.quick_cell(a, count, reinterpret_cast<const char*>(value), size, empty);
        return true;
    }

    bool quick_item() {
        const uint8_t *p = p_, *end = end_;
        if (end - p < 6 || !same_word(p, "si><t>", 6)) return false;
        const uint8_t* text = p += 6;
        for (;;) {
            while (p != end && is(*p, kText)) ++p;
            if (p == end || *p < 0x80) break;
            size_t n = utf8_size(p, end);
            if (n == 0) return false;
            p += n;
        }
        if (end - p < 9 || !same_word(p, "</t></si", 8) || p[8] != '>') return false;
        p_ = p + 9;
        cells_.quick_item(reinterpret_cast<const char*>(text), size_t(p - text));
        return true;
    }

    bool text(const void* begin, const void* end) {
        return text(static_cast<const char*>(begin),
                    size_t(static_cast<const char*>(end) - static_cast<const char*>(begin)));
    }
    // Runs of the part's bytes are stable; a reference's character is not.
    bool text(const char* data, size_t size, bool stable = true) {
        cells_.text(data, size, stable);
        return cells_.error.empty();
    }

    // A name of ASCII letters, digits and _ : - . (expat takes more, but
    // then the scanner gives up); local is what follows its last colon.
    bool name(std::string_view& qualified, std::string_view& local) {
        const uint8_t *begin = p_, *p = p_, *end = end_;
        if (p == end || !is(*p, kNameStart)) return give_up("a name it does not read");
        const uint8_t* after_colon = p;
        for (; p != end && is(*p, kName); ++p)
            if (*p == ':') after_colon = p + 1;
        if (p != end && *p >= 0x80) return give_up("a name it does not read");
        p_ = p;
        qualified = view(begin, p);
        local = view(after_colon, p);
        return true;
    }

    bool start_tag() {  // past its '<'
        std::string_view qualified, local;
        if (!name(qualified, local)) return false;
        size_t count = 0;
        scratch_.clear();
        bool empty = false;
        for (;;) {
            const uint8_t* before = p_;
            skip_space();
            if (p_ == end_) return give_up("the part ends inside a tag");
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (*p_ == '/') {
                if (end_ - p_ < 2 || p_[1] != '>') return give_up("a tag it does not read");
                p_ += 2;
                empty = true;
                break;
            }
            if (p_ == before || count == kMaxAttributes) return give_up("a tag it does not read");
            XmlAttribute& a = attributes_[count];
            if (!name(a.name, a.local)) return false;
            for (size_t i = 0; i < count; ++i)
                if (attributes_[i].name.size() == a.name.size() &&
                    same_bytes(reinterpret_cast<const uint8_t*>(attributes_[i].name.data()), a.name.data(),
                               a.name.size()))
                    return give_up("an attribute given twice");
            skip_space();
            if (p_ == end_ || *p_ != '=') return give_up("a tag it does not read");
            ++p_;
            skip_space();
            if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return give_up("a tag it does not read");
            if (!attribute_value(a, in_scratch_[count])) return false;
            ++count;
        }
        if (!scratch_.empty())  // it has stopped moving
            for (size_t i = 0; i < count; ++i)
                if (in_scratch_[i].at != kNotInScratch)
                    attributes_[i].value = std::string_view(scratch_.data() + in_scratch_[i].at, in_scratch_[i].size);
        if (depth_ == kMaxXmlDepth)  // expat tells the fault
            return give_up("elements nested too deeply");
        open_[depth_++] = {qualified, local};
        cells_.start(local, attributes_, count);
        if (empty) {  // expat ends it even when its start was a fault
            --depth_;
            cells_.end(local);
        }
        return cells_.error.empty();
    }

    static constexpr size_t kNotInScratch = size_t(-1);
    // Where in scratch_ an attribute's value is; its view is made once
    // scratch_ has stopped growing.
    struct ScratchSpan {
        size_t at, size;
    };

    // A value with references, line ends or other than ASCII goes, as
    // expat gives it, into scratch_ at in_scratch, and value stays empty.
    bool attribute_value(XmlAttribute& a, ScratchSpan& in_scratch) {
        uint8_t quote = *p_++;
        const uint8_t *begin = p_, *p = p_;
        while (p != end_ && is(*p, kAttr)) ++p;
        p_ = p;
        if (p_ != end_ && *p_ == quote) {
            a.value = view(begin, p_++);
            in_scratch.at = kNotInScratch;
            return true;
        }
        a.value = std::string_view();
        in_scratch.at = scratch_.size();
        scratch_.append(reinterpret_cast<const char*>(begin), size_t(p_ - begin));
        for (;;) {
            if (p_ == end_) return give_up("the part ends inside a tag");
            uint8_t c = *p_;
            if (c == quote) {
                ++p_;
                break;
            }
            if (is(c, kAttr) || c == '"' || c == '\'') {
                scratch_ += char(c);
                ++p_;
            } else if (c == '&') {
                char bytes[4];
                size_t n = reference(bytes);
                if (n == 0) return false;
                scratch_.append(bytes, n);
            } else if (c == '\t' || c == '\n' || c == '\r') {  // white space is a space
                scratch_ += ' ';
                if (*p_++ == '\r' && p_ != end_ && *p_ == '\n') ++p_;
            } else if (c >= 0x80) {
                const uint8_t* at = p_;
                if (!utf8_char()) return false;
                scratch_.append(reinterpret_cast<const char*>(at), size_t(p_ - at));
            } else {
                return give_up("a character XML does not allow in an attribute");
            }
        }
        in_scratch.size = scratch_.size() - in_scratch.at;
        return true;
    }

    bool end_tag() {  // past its "</"
        // The open element's name and no more of a name: what name() reads.
        const Open& open = open_[depth_ - 1];
        size_t n = open.name.size();
        if (size_t(end_ - p_) <= n || !same_bytes(p_, open.name.data(), n) || is(p_[n], kName) || p_[n] >= 0x80)
            return give_up("an end tag that does not match");
        p_ += n;
        skip_space();
        if (p_ == end_ || *p_ != '>') return give_up("a tag it does not read");
        ++p_;
        --depth_;
        cells_.end(open.local);
        return cells_.error.empty();
    }

    // &amp; and the four others, &#NN; and &#xHH;: the character in UTF-8
    // into out, its size returned; 0 to give up.
    size_t reference(char* out) {
        ++p_;  // the '&'
        const uint8_t* begin = p_;
        while (p_ != end_ && *p_ != ';' && p_ - begin < 16) ++p_;
        if (p_ == end_ || *p_ != ';') return no_reference("a reference it does not read");
        std::string_view ref = view(begin, p_++);
        if (ref.size() >= 2 && ref[0] == '#') {
            bool hex = ref[1] == 'x';
            uint32_t c = 0;
            if (ref.size() == (hex ? 2u : 1u)) return no_reference("a reference it does not read");
            for (size_t i = hex ? 2 : 1; i < ref.size(); ++i) {
                char d = ref[i];
                int v = d >= '0' && d <= '9'   ? d - '0'
                        : !hex                 ? -1
                        : d >= 'a' && d <= 'f' ? d - 'a' + 10
                        : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                               : -1;
                if (v < 0 || (c = c * (hex ? 16 : 10) + uint32_t(v)) >= 0x110000)
                    return no_reference("a reference it does not read");
            }
            if (!xml_char(c)) return no_reference("a reference to a character XML does not allow");
            return put_utf8(out, c);
        }
        static const struct {
            const char* name;
            char c;
        } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& e : kEntities)
            if (ref == e.name) {
                out[0] = e.c;
                return 1;
            }
        return no_reference("an entity it does not know");
    }

    bool utf8_char() {
        size_t n = utf8_size(p_, end_);
        if (n == 0) return give_up("bytes that are not UTF-8");
        p_ += n;
        return true;
    }
    // Bytes of the character of more than ASCII at p, or 0 when they are
    // not UTF-8 of a character XML allows (or run past end).
    static size_t utf8_size(const uint8_t* p, const uint8_t* end) {
        uint32_t c = *p;
        size_t n = c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
        if (n == 0 || size_t(end - p) < n) return 0;
        c &= 0x7F >> n;
        for (size_t i = 1; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return 0;
            c = c << 6 | (p[i] & 0x3F);
        }
        if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE)) ||
            (n == 4 && (c < 0x10000 || c > 0x10FFFF)))
            return 0;
        return n;
    }

    // Characters up to and past the end marker, unreported.
    bool skip_to(const char* marker, size_t size) {
        for (;;) {
            if (size_t(end_ - p_) < size) return give_up("the part ends inside a comment or instruction");
            if (std::memcmp(p_, marker, size) == 0) {
                p_ += size;
                return true;
            }
            if (*p_ >= 0x80) {
                if (!utf8_char()) return false;
            } else if (is(*p_, kText | kSpace) || *p_ == '<' || *p_ == '&' || *p_ == ']') {
                ++p_;
            } else {
                return give_up("a character XML does not allow");
            }
        }
    }

    bool comment() {  // past "<!--"; "--" may only end it
        for (const uint8_t* at = p_; at + 1 < end_; ++at)
            if (at[0] == '-' && at[1] == '-') {
                if (at + 2 == end_ || at[2] != '>') return give_up("-- inside a comment");
                break;
            }
        return skip_to("-->", 3);
    }

    bool instruction() {  // past "<?"
        std::string_view target, local;
        if (!name(target, local)) return false;
        if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
            return give_up("an XML declaration out of place");
        if (p_ != end_ && is(*p_, kSpace)) skip_space();
        else if (!starts("?>")) return give_up("an instruction it does not read");
        return skip_to("?>", 2);
    }

    bool cdata() {  // past "<![CDATA["; its text as it is, line ends aside
        const uint8_t* run = p_;
        for (;;) {
            if (p_ == end_) return give_up("the part ends inside CDATA");
            uint8_t c = *p_;
            if (is(c, kText) || c == '<' || c == '&') {
                ++p_;
            } else if (c >= 0x80) {
                if (!utf8_char()) return false;
            } else if (c == ']') {
                if (end_ - p_ >= 3 && p_[1] == ']' && p_[2] == '>') {
                    if (p_ != run && !text(run, p_)) return false;
                    p_ += 3;
                    return true;
                }
                ++p_;
            } else if (c == '\r') {
                if (p_ != run && !text(run, p_)) return false;
                if (++p_ != end_ && *p_ == '\n') ++p_;
                if (!text("\n", 1)) return false;
                run = p_;
            } else {
                return give_up("a character XML does not allow");
            }
        }
    }

    // The n bytes at p (n <= 8) are s's: what memcmp is not made inline for.
    static bool same_word(const uint8_t* p, const char* s, size_t n) {
        uint64_t a = 0, b = 0;
        std::memcpy(&a, p, n);
        std::memcpy(&b, s, n);
        return a == b;
    }

    // Names are short: a loop is cheaper than a call to memcmp.
    static bool same_bytes(const uint8_t* p, const char* name, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (p[i] != uint8_t(name[i])) return false;
        return true;
    }

    static std::string_view view(const uint8_t* begin, const uint8_t* end) {
        return std::string_view(reinterpret_cast<const char*>(begin), size_t(end - begin));
    }

    const uint8_t* p_ = nullptr;
    const uint8_t* end_ = nullptr;
    Events& cells_;
    const char* reason_ = nullptr;
    int depth_ = 0;
    struct Open {
        std::string_view name, local;
    };
    Open open_[kMaxXmlDepth];  // the elements open
    XmlAttribute attributes_[kMaxAttributes];
    ScratchSpan in_scratch_[kMaxAttributes];
    std::string scratch_;

    // Streaming: the window slides on when less than kMargin is left;
    // texts stop kTail short of its end, so that a character or "]]>" is
    // never cut.
    static constexpr ptrdiff_t kMargin = 1 << 20, kTail = 16;
    bool refill() {
        cells_.pin();
        size_t total = 0;
        for (int i = 0; i < depth_; ++i) total += open_[i].name.size();
        std::string names;
        names.reserve(total);
        for (int i = 0; i < depth_; ++i) {
            Open& o = open_[i];
            size_t at = names.size(), local = size_t(o.local.data() - o.name.data());
            names.append(o.name);
            o.name = std::string_view(names.data() + at, o.name.size());
            o.local = o.name.substr(local);
        }
        names_.swap(names);
        if (!window_->fill(p_, end_)) return give_up("the part's stream failed");
        limit_ = window_->more() ? end_ - kTail : end_;
        return true;
    }
    PartWindow* window_ = nullptr;
    const uint8_t* limit_ = nullptr;  // where a run of text stops
    std::string names_;               // the open elements' names while the window slides
};

}  // namespace

namespace {

// The scanner over a part, expat where it gives up; take_back undoes what
// the scanner stored before expat reads the part again. The part is bytes in
// memory or, where zip is given, its entry streamed.
struct PartSource {
    std::string_view name, bytes;
    const ZipArchive* zip = nullptr;
    const ZipArchive::Entry* entry = nullptr;
};

template <class Events, class Make, class TakeBack>
bool parse_part(const PartSource& source, Make make, TakeBack take_back, std::string& error, SheetParser parser,
                const char** gave_up) {
    const char* reason = "expat chosen";
    if (parser == SheetParser::Auto) {
        Events events = make();
        EntryStream stream;
        if (source.zip && !source.zip->stream(*source.entry, stream, error)) return false;
        PartWindow window(stream);
        auto scanner = source.zip ? Scanner<Events>(window, events) : Scanner<Events>(source.bytes, events);
        switch (scanner.run()) {
        case Scanner<Events>::Result::Done:
            if (gave_up) *gave_up = nullptr;
            return true;
        case Scanner<Events>::Result::Failed:
            if (gave_up) *gave_up = nullptr;
            error = "part " + excerpt(source.name) + ": " + events.error;
            return false;
        case Scanner<Events>::Result::GaveUp: break;
        }
        if (!window.error.empty()) {  // the stream itself is at fault
            if (gave_up) *gave_up = nullptr;
            error = window.error;
            return false;
        }
        reason = scanner.reason();
        take_back();
    }
    if (gave_up) *gave_up = reason;
    Events events = make();
    ExpatEvents<Events> expat(events);
    if (source.zip) return parse_xml(*source.zip, *source.entry, expat, error, parser == SheetParser::Auto);
    return parse_xml_bytes(source.name, source.bytes, expat, error);
}

bool sheet_from(const PartSource& source, SheetBuilder& cells, const SheetContext& context, std::string& error,
                SheetParser parser, const char** gave_up) {
    size_t texts = context.book.strings.size();
    return parse_part<SheetCells>(
        source, [&] { return SheetCells(cells, context); },
        [&] {
            cells.clear();
            context.book.strings.truncate(texts);
            if (context.skipped) *context.skipped = {};
        },
        error, parser, gave_up);
}

bool strings_from(const PartSource& source, StringPool& pool, std::string& error, SheetParser parser,
                  const char** gave_up) {
    size_t texts = pool.size();
    return parse_part<SharedStringItems>(
        source, [&] { return SharedStringItems(pool); }, [&] { pool.truncate(texts); }, error, parser, gave_up);
}

}  // namespace

bool parse_sheet(std::string_view part, std::string_view bytes, SheetBuilder& cells, const SheetContext& context,
                 std::string& error, SheetParser parser, const char** gave_up) {
    return sheet_from({part, bytes}, cells, context, error, parser, gave_up);
}

bool parse_sheet(const ZipArchive& zip, const ZipArchive::Entry& entry, SheetBuilder& cells,
                 const SheetContext& context, std::string& error, SheetParser parser, const char** gave_up) {
    return sheet_from({entry.name, {}, &zip, &entry}, cells, context, error, parser, gave_up);
}

bool parse_shared_strings(std::string_view part, std::string_view bytes, StringPool& pool, std::string& error,
                          SheetParser parser, const char** gave_up) {
    return strings_from({part, bytes}, pool, error, parser, gave_up);
}

bool parse_shared_strings(const ZipArchive& zip, const ZipArchive::Entry& entry, StringPool& pool, std::string& error,
                          SheetParser parser, const char** gave_up) {
    return strings_from({entry.name, {}, &zip, &entry}, pool, error, parser, gave_up);
}

}  // namespace reader::detail

// Parts of an .xlsx workbook: relationships, workbook.xml, sharedStrings.xml,
// styles.xml and the worksheets, each parsed once as a stream.
#include "readers.h"
#include "text.h"
#include "xml_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

namespace reader::detail {
namespace {

// The raw text of one cell may be longer than the cell's characters: an
// _xHHHH_ escape (7 bytes) is the longest form of one UTF-16 unit.
constexpr size_t kMaxCellRawBytes = kMaxCellChars * 7;
constexpr const char* kCellTooLong = "a cell holds more than 32767 characters (damaged)";

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Turns the _xHHHH_ escapes of OOXML strings back into characters.
void unescape(std::string& s) {
    if (s.find("_x") == std::string::npos)
        return;
    std::string out;
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
            int a = hex(s[i + 2]), b = hex(s[i + 3]), c = hex(s[i + 4]), d = hex(s[i + 5]);
            if (a >= 0 && b >= 0 && c >= 0 && d >= 0) {
                uint16_t unit = uint16_t(a << 12 | b << 8 | c << 4 | d);
                append_utf16(out, &unit, 1);
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    s.swap(out);
}

template <typename T>
bool parse_int(std::string_view s, T& value) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse_number(std::string_view s, double& value) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '+'))
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "AB12" -> 0-based row 11, column 27.
bool parse_ref(const char* s, int& row, int& col) {
    int c = 0, r = 0;
    const char* p = s;
    for (; *p >= 'A' && *p <= 'Z'; ++p)
        if ((c = c * 26 + (*p - 'A' + 1)) > kMaxCols)
            return false;
    const char* digits = p;
    for (; *p >= '0' && *p <= '9'; ++p)
        if ((r = r * 10 + (*p - '0')) > kMaxRows)
            return false;
    if (*p || digits == s || p == digits || r == 0)
        return false;
    row = r - 1;
    col = c - 1;
    return true;
}

// ISO 8601 date and time -> serial day number of the workbook's date system.
bool parse_iso_date(std::string_view s, bool date1904, double& serial) {
    int y, m, d, hh = 0, mm = 0;
    double ss = 0;
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !parse_int(s.substr(0, 4), y) ||
        !parse_int(s.substr(5, 2), m) || !parse_int(s.substr(8, 2), d) || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    if (s.size() > 10) {
        if (s.size() < 19 || s[10] != 'T' || s[13] != ':' || s[16] != ':' || !parse_int(s.substr(11, 2), hh) ||
            !parse_int(s.substr(14, 2), mm))
            return false;
        std::string_view sec = s.substr(17);
        if (ends_with(sec, "Z"))
            sec.remove_suffix(1);
        if (!parse_number(sec, ss))
            return false;
    }
    // Days from 1970-01-01 of the proleptic Gregorian calendar.
    y -= m <= 2;
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long days = long(era) * 146097 + doe - 719468;
    serial = double(days + (date1904 ? 24107 : 25569)) + (hh * 3600 + mm * 60 + ss) / 86400.0;
    return true;
}

uint8_t error_code(std::string_view text) {
    static const struct { const char* text; uint8_t code; } kCodes[] = {
        {"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F}, {"#REF!", 0x17},
        {"#NAME?", 0x1D}, {"#NUM!", 0x24},   {"#N/A", 0x2A},    {"#GETTING_DATA", 0x2B}};
    for (const auto& c : kCodes)
        if (text == c.text)
            return c.code;
    return 0x2A;
}

struct Relationship {
    std::string type, target;
};

// "worksheets/sheet1.xml" seen from "xl/workbook.xml" -> "xl/worksheets/sheet1.xml".
std::string resolve(std::string_view source, std::string_view target) {
    std::string decoded;
    for (size_t i = 0; i < target.size(); ++i) {
        unsigned v = 0;
        if (target[i] == '%' && i + 2 < target.size() &&
            std::from_chars(target.data() + i + 1, target.data() + i + 3, v, 16).ptr == target.data() + i + 3) {
            decoded += char(v);
            i += 2;
        } else {
            decoded += target[i];
        }
    }
    std::string path = !decoded.empty() && decoded[0] == '/' ? std::string()
                                         : std::string(source.substr(0, source.rfind('/') + 1));
    path += decoded;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string rels_part(std::string_view part) {
    size_t slash = part.rfind('/') + 1;  // npos + 1 == 0
    return std::string(part.substr(0, slash)) + "_rels/" + std::string(part.substr(slash)) + ".rels";
}

class RelsHandler : public XmlHandler {
public:
    explicit RelsHandler(std::map<std::string, Relationship>& rels) : rels_(rels) {}
    void start(std::string_view name, const char** a) override {
        if (name != "Relationship")
            return;
        const char *id = attribute(a, "Id"), *type = attribute(a, "Type"), *target = attribute(a, "Target"),
                   *mode = attribute(a, "TargetMode");
        if (id && type && target && *target && !(mode && std::strcmp(mode, "External") == 0))
            rels_[id] = {type, target};
    }
    void end(std::string_view) override {}
    void text(const char*, size_t) override {}

private:
    std::map<std::string, Relationship>& rels_;
};

struct SheetRef {
    std::string name, rel_id;
    Visibility visibility;
};

class WorkbookHandler : public XmlHandler {
public:
    WorkbookHandler(std::vector<SheetRef>& sheets, bool& date1904) : sheets_(sheets), date1904_(date1904) {}
    void start(std::string_view name, const char** a) override {
        if (name == "workbookPr") {
            const char* v = attribute(a, "date1904");
            date1904_ = v && (std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0);
        } else if (name == "sheet") {
            if (sheets_.size() >= kMaxSheets) {
                error = "workbook too large: too many sheets";
                return;
            }
            const char *n = attribute(a, "name"), *state = attribute(a, "state"), *id = attribute(a, "id");
            Visibility vis = !state ? Visibility::Visible
                             : std::strcmp(state, "hidden") == 0 ? Visibility::Hidden
                             : std::strcmp(state, "veryHidden") == 0 ? Visibility::VeryHidden
                                                                     : Visibility::Visible;
            sheets_.push_back({n ? n : "", id ? id : "", vis});
        }
    }
    void end(std::string_view) override {}
    void text(const char*, size_t) override {}

private:
    std::vector<SheetRef>& sheets_;
    bool& date1904_;
};

class StylesHandler : public XmlHandler {
public:
    StylesHandler(std::vector<uint16_t>& xf_formats, std::map<uint16_t, std::string>& codes)
        : xf_formats_(xf_formats), codes_(codes) {}
    void start(std::string_view name, const char** a) override {
        if (name == "cellXfs") {
            in_cell_xfs_ = true;
        } else if (name == "xf" && in_cell_xfs_) {
            const char* id = attribute(a, "numFmtId");
            uint16_t v = 0;
            xf_formats_.push_back(id && parse_int(std::string_view(id), v) ? v : 0);
        } else if (name == "numFmt") {
            const char *id = attribute(a, "numFmtId"), *code = attribute(a, "formatCode");
            uint16_t v;
            if (id && code && parse_int(std::string_view(id), v)) {
                std::string text = code;
                unescape(text);
                codes_[v] = std::move(text);
            }
        }
    }
    void end(std::string_view name) override {
        if (name == "cellXfs")
            in_cell_xfs_ = false;
    }
    void text(const char*, size_t) override {}

private:
    std::vector<uint16_t>& xf_formats_;
    std::map<uint16_t, std::string>& codes_;
    bool in_cell_xfs_ = false;
};

// Collects the text of <t> elements inside <si> or <is>, leaving out the
// phonetic runs (<rPh>).
class RichText {
public:
    void start(std::string_view name) {
        if (name == "rPh")
            ++phonetic_;
        else if (name == "t" && phonetic_ == 0)
            collecting_ = true;
    }
    void end(std::string_view name) {
        if (name == "rPh")
            --phonetic_;
        else if (name == "t")
            collecting_ = false;
    }
    // False once the text is longer than any cell's can be.
    bool text(const char* data, size_t size) {
        if (!collecting_)
            return true;
        if (size > kMaxCellRawBytes - text_.size())
            return false;
        text_.append(data, size);
        return true;
    }
    void reset() {
        text_.clear();
        phonetic_ = 0;
        collecting_ = false;
    }
    // The text, or null when it is longer than a cell's can be.
    std::string* value() {
        unescape(text_);
        return utf16_length(text_) > kMaxCellChars ? nullptr : &text_;
    }

private:
    std::string text_;
    int phonetic_ = 0;
    bool collecting_ = false;
};

class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(StringPool& pool) : pool_(pool) {}
    void start(std::string_view name, const char** a) override {
        if (name == "si") {
            in_item_ = true;
            rich_.reset();
        } else if (name == "sst") {
            const char* count = attribute(a, "uniqueCount");
            size_t n;  // only a hint, and it may lie
            if (count && parse_int(std::string_view(count), n))
                pool_.reserve(std::min<size_t>(n, size_t(1) << 20));
        } else if (in_item_) {
            rich_.start(name);
        }
    }
    void end(std::string_view name) override {
        if (name == "si") {
            uint32_t id;
            std::string* text = rich_.value();
            if (!text)
                error = std::string("shared strings: ") + kCellTooLong;
            else if (!pool_.add(*text, id))
                error = "workbook too large: more text than the reader holds";
            in_item_ = false;
        } else if (in_item_) {
            rich_.end(name);
        }
    }
    void text(const char* data, size_t size) override {
        if (!rich_.text(data, size))
            error = std::string("shared strings: ") + kCellTooLong;
    }

private:
    StringPool& pool_;
    RichText rich_;
    bool in_item_ = false;
};

class SheetHandler : public XmlHandler {
public:
    SheetHandler(SheetBuilder& cells, WorkbookData& book, size_t shared_count,
                 const std::vector<uint16_t>& xf_formats)
        : cells_(cells), book_(book), shared_count_(shared_count), xf_formats_(xf_formats) {}

    void start(std::string_view name, const char** a) override {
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
            start_cell(a);
        } else if (name == "row") {
            const char* r = attribute(a, "r");
            int n;
            if (r) {
                if (!parse_int(std::string_view(r), n) || n < 1 || n > kMaxRows)
                    return fail("row number out of range", r);
                row_ = n - 1;
            } else if (++row_ >= kMaxRows) {
                return fail("row number out of range");
            }
            col_ = -1;
        }
    }

    void end(std::string_view name) override {
        if (!in_data_)
            return;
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

    void text(const char* data, size_t size) override {
        if (collecting_) {
            if (size > kMaxCellRawBytes - value_.size())
                return fail(kCellTooLong);
            value_.append(data, size);
        } else if (in_inline_ && !rich_.text(data, size)) {
            fail(kCellTooLong);
        }
    }

private:
    enum class Kind { Number, Shared, Text, Inline, Bool, Error, Date };

    // Quotes no more of the file than an excerpt.
    void fail(const char* what, const char* value = nullptr) {
        if (!error.empty())
            return;  // the first fault is the one to tell
        error = std::string(what) + (value ? " (" + excerpt(value) + ")" : std::string());
    }

    void start_cell(const char** a) {
        in_cell_ = true;
        formula_ = has_value_ = in_inline_ = has_inline_ = false;
        kind_ = Kind::Number;
        format_ = 0;
        if (row_ < 0)
            row_ = 0;  // a cell outside any row
        int row = row_, col = col_ + 1;
        for (; *a; a += 2) {
            std::string_view n = local_name(a[0]);
            const char* v = a[1];
            if (n == "r") {
                if (!parse_ref(v, row, col) || row >= kMaxRows || col >= kMaxCols)
                    return fail("cell reference out of range", v);
            } else if (n == "s") {
                size_t xf;
                if (parse_int(std::string_view(v), xf) && xf < xf_formats_.size())
                    format_ = xf_formats_[xf];
            } else if (n == "t") {
                std::string_view t(v);
                kind_ = t == "s" ? Kind::Shared : t == "str" ? Kind::Text : t == "inlineStr" ? Kind::Inline
                        : t == "b" ? Kind::Bool : t == "e" ? Kind::Error : t == "d" ? Kind::Date : Kind::Number;
            }
        }
        if (col >= kMaxCols)
            return fail("too many cells in a row");
        row_ = row;
        col_ = col;
    }

    void end_cell() {
        bool stored = true;
        if (has_inline_) {
            uint32_t id;
            std::string* text = rich_.value();
            if (!text)
                return fail(kCellTooLong);
            stored = book_.strings.add(*text, id) && cells_.add_text(row_, col_, format_, id, formula_);
        } else if (!has_value_) {
            stored = cells_.add_blank(row_, col_, format_, formula_);
        } else {
            switch (kind_) {
            case Kind::Number:
            case Kind::Date: {
                double v;
                if (value_.empty())   // a formula whose cached result was never computed
                    stored = cells_.add_blank(row_, col_, format_, formula_);
                else if (parse_number(value_, v) || (kind_ == Kind::Date && parse_iso_date(value_, book_.is_1904, v)))
                    stored = cells_.add_number(row_, col_, format_, v, formula_);
                else
                    return fail("cell value is not a number", value_.c_str());
                break;
            }
            case Kind::Shared: {
                uint32_t index;
                if (!parse_int(std::string_view(value_), index) || index >= shared_count_)
                    return fail("text cell refers to a shared string that does not exist", value_.c_str());
                stored = cells_.add_text(row_, col_, format_, index, formula_);
                break;
            }
            case Kind::Text:
            case Kind::Inline: {
                uint32_t id;
                unescape(value_);
                if (utf16_length(value_) > kMaxCellChars)
                    return fail(kCellTooLong);
                stored = book_.strings.add(value_, id) && cells_.add_text(row_, col_, format_, id, formula_);
                break;
            }
            case Kind::Bool:
                stored = cells_.add_bool(row_, col_, format_, value_ == "1" || value_ == "true", formula_);
                break;
            case Kind::Error:
                stored = cells_.add_error(row_, col_, format_, error_code(value_), formula_);
                break;
            }
        }
        if (!stored)
            fail("workbook too large: more cells or text than the reader holds");
    }

    SheetBuilder& cells_;
    WorkbookData& book_;
    size_t shared_count_;
    const std::vector<uint16_t>& xf_formats_;
    bool in_data_ = false, in_cell_ = false, in_inline_ = false, collecting_ = false;
    bool formula_ = false, has_value_ = false, has_inline_ = false;
    Kind kind_ = Kind::Number;
    uint16_t format_ = 0;
    int row_ = -1, col_ = -1;
    std::string value_;
    RichText rich_;
};

// A sheet part's size tells about how many cells it holds: a cell takes some
// 20 bytes of XML at the least (<c r="A1"><v>0</v></c>), usually 30 to 60.
// Reserving for the least would take twice the memory the cells need; a
// sheet of many short cells grows its vector once instead. The guess is
// capped, as the declared size may lie.
constexpr size_t kBytesPerCellGuess = 32, kBytesPerCellMost = 48;
constexpr size_t kMaxCellGuess = size_t(4) << 20;

size_t cell_guess(uint32_t part_size, size_t bytes_per_cell) {
    return std::min<size_t>(part_size / bytes_per_cell, kMaxCellGuess);
}

class XlsxReader {
public:
    XlsxReader(WorkbookData& book, std::string& error) : book_(book), error_(error) {}

    bool run(const uint8_t* data, size_t size) {
        if (!zip_.open(data, size, error_))
            return false;
        std::string workbook = "xl/workbook.xml";
        std::map<std::string, Relationship> root;
        if (!parse_rels("", root))
            return false;
        for (const auto& [id, rel] : root)
            if (ends_with(rel.type, "/officeDocument"))
                workbook = resolve("", rel.target);
        const ZipArchive::Entry* part = zip_.find(workbook);
        if (!part)
            return fail("not an Excel workbook: the zip archive holds no workbook part");
        if (ends_with(workbook, ".bin"))
            return fail("binary workbook (.xlsb): this format is not supported");

        std::map<std::string, Relationship> rels;
        if (!parse_rels(workbook, rels))
            return false;
        std::string shared, styles;
        for (const auto& [id, rel] : rels) {
            if (ends_with(rel.type, "/sharedStrings"))
                shared = resolve(workbook, rel.target);
            else if (ends_with(rel.type, "/styles"))
                styles = resolve(workbook, rel.target);
        }
        std::vector<SheetRef> sheets;
        WorkbookHandler wh(sheets, book_.is_1904);
        if (!parse_xml(zip_, *part, wh, error_))
            return false;
        if (const ZipArchive::Entry* e = shared.empty() ? nullptr : zip_.find(shared)) {
            SharedStringsHandler h(book_.strings);
            if (!parse_xml(zip_, *e, h, error_))
                return false;
        }
        size_t shared_count = book_.strings.size();
        std::vector<uint16_t> xf_formats;
        if (const ZipArchive::Entry* e = styles.empty() ? nullptr : zip_.find(styles)) {
            StylesHandler h(xf_formats, book_.format_codes);
            if (!parse_xml(zip_, *e, h, error_))
                return false;
        }

        for (const SheetRef& ref : sheets) {
            auto rel = rels.find(ref.rel_id);
            if (rel == rels.end())
                return fail("sheet \"" + excerpt(ref.name) + "\": the workbook names no part for it");
            const std::string& type = rel->second.type;
            SheetKind kind = ends_with(type, "/chartsheet") ? SheetKind::Chart
                             : ends_with(type, "Macrosheet") ? SheetKind::Macro : SheetKind::Worksheet;
            SheetData& sheet = book_.add_sheet(ref.name, kind, ref.visibility);
            if (kind == SheetKind::Chart)
                continue;
            std::string path = resolve(workbook, rel->second.target);
            const ZipArchive::Entry* e = zip_.find(path);
            if (!e)
                return fail("sheet \"" + excerpt(ref.name) + "\": its part " + excerpt(path) +
                            " is missing from the archive");
            SheetBuilder cells(sheet, book_.cell_total);
            cells.reserve(cell_guess(e->size, kBytesPerCellGuess), cell_guess(e->size, kBytesPerCellMost));
            SheetHandler h(cells, book_, shared_count, xf_formats);
            std::string_view bytes;
            if (!zip_.read_whole(*e, bytes, *inflater_, error_) || !parse_xml_bytes(e->name, bytes, h, error_))
                return fail("sheet \"" + excerpt(ref.name) + "\": " + error_);
            cells.finish();
        }
        return true;
    }

private:
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool parse_rels(std::string_view part, std::map<std::string, Relationship>& rels) {
        const ZipArchive::Entry* e = zip_.find(part.empty() ? "_rels/.rels" : rels_part(part));
        RelsHandler h(rels);
        return !e || parse_xml(zip_, *e, h, error_);
    }

    WorkbookData& book_;
    std::string& error_;
    ZipArchive zip_;
    KeptInflater inflater_;  // worksheet parts inflated whole
};

}  // namespace

bool read_xlsx(const uint8_t* data, size_t size, WorkbookData& book, std::string& error) {
    return XlsxReader(book, error).run(data, size);
}

}  // namespace reader::detail

// BIFF8 records of an .xls workbook's "Workbook" stream, and the BIFF5
// records of an Excel 5.0/95 workbook's "Book" stream: the same records, but
// texts of 8-bit characters in the workbook's code page and no shared strings.
#include "code_page.h"
#include "compound_file.h"
#include "little_endian.h"
#include "readers.h"
#include "text.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace reader::detail {
namespace {

// A password-protected workbook of either kind: BIFF with FILEPASS, or the
// compound file Excel wraps an encrypted .xlsx package in.
const char* const kEncrypted = "workbook is encrypted (password protected): it cannot be read";

enum : uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
    kFormula3 = 0x0206,
    kFormula4 = 0x0406,
};

double le_double(const uint8_t* p) {
    uint64_t bits = uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// Smallest size of each cell record; 0 for other records. Asked for every
// record: the cell records' low bytes differ, so one table look-up answers.
struct CellRecordSizes {
    uint16_t type[256] = {};
    uint8_t size[256] = {};
    constexpr CellRecordSizes() {
        const uint16_t types[] = {kBlank, kBoolErr,  kMulBlank, kLabel,  kRString,
                                  kRk,    kLabelSst, kMulRk,    kNumber, kFormula};
        const uint8_t sizes[] = {6, 8, 8, 9, 9, 10, 10, 12, 14, 20};
        for (int i = 0; i < 10; ++i) {
            if (type[types[i] & 0xFF]) throw "two cell records share a low byte";
            type[types[i] & 0xFF] = types[i];
            size[types[i] & 0xFF] = sizes[i];
        }
    }
};
constexpr CellRecordSizes kCellRecordSizes;

size_t cell_record_size(uint16_t type) {
    return kCellRecordSizes.type[type & 0xFF] == type ? kCellRecordSizes.size[type & 0xFF] : 0;
}

struct Record {
    uint16_t type = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// Walks the records of the stream; every record must lie inside it.
class Records {
public:
    Records(const uint8_t* data, size_t size, size_t pos) : data_(data), size_(size), pos_(pos) {}
    // False at the end of the stream or, with error set, on a damaged record.
    bool next(Record& r, std::string& error) {
        if (pos_ + 4 > size_) {
            error = "Workbook stream truncated: it ends without an EOF record";
            return false;
        }
        r.type = le16(data_ + pos_);
        r.size = le16(data_ + pos_ + 2);
        if (r.size > size_ - pos_ - 4) {
            error = "Workbook stream damaged: a record runs past the end of the stream";
            return false;
        }
        r.data = data_ + pos_ + 4;
        pos_ += 4 + r.size;
        return true;
    }
    // The CONTINUE records that follow the current one.
    size_t position() const { return pos_; }
    bool next_is_continue() const { return pos_ + 4 <= size_ && le16(data_ + pos_) == kContinue; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_;
};

// A record with its CONTINUE records read as one byte sequence; a text's
// characters that spill into the next piece start with a fresh flag byte.
class Pieces {
public:
    void start(const Record& r) {
        parts_.clear();
        parts_.push_back(r);
        part_ = pos_ = 0;
    }
    void add(const Record& r) { parts_.push_back(r); }
    size_t size() const {
        size_t n = 0;
        for (const Record& r : parts_) n += r.size;
        return n;
    }

    bool u8(uint8_t& v) {
        if (const uint8_t* p = here(1)) return v = *p, true;
        return bytes(&v, 1);
    }
    bool u16(uint16_t& v) {
        if (const uint8_t* p = here(2)) return v = le16(p), true;
        uint8_t b[2];
        return bytes(b, 2) && (v = le16(b), true);
    }
    bool u32(uint32_t& v) {
        if (const uint8_t* p = here(4)) return v = le32(p), true;
        uint8_t b[4];
        return bytes(b, 4) && (v = le32(b), true);
    }
    bool skip(size_t n) {
        while (n > 0) {
            if (!advance()) return false;
            size_t k = std::min(n, parts_[part_].size - pos_);
            pos_ += k;
            n -= k;
        }
        return true;
    }
    bool at_end() { return !advance(); }
    // Where in the current piece reading is, to go back there.
    size_t mark() const { return pos_; }
    void back_to(size_t mark) { pos_ = mark; }
    // What string() reads when the text lies whole in the current piece,
    // its runs and phonetic data included: its characters, taken, not yet
    // converted. False, with nothing taken, otherwise.
    bool take_in_place(int length_bytes, const uint8_t*& at, size_t& count, bool& wide) {
        if (part_ >= parts_.size()) return false;
        const uint8_t* p = parts_[part_].data + pos_;
        size_t avail = parts_[part_].size - pos_;
        size_t head = size_t(length_bytes) + 1;
        if (avail < head) return false;
        count = length_bytes == 1 ? p[0] : le16(p);
        uint8_t flags = p[head - 1];
        const uint8_t* extra = p + head;
        head += (flags & 0x08 ? 2 : 0) + (flags & 0x04 ? 4 : 0);
        if (avail < head) return false;
        uint64_t runs = flags & 0x08 ? le16(extra) : 0;
        uint64_t ext = flags & 0x04 ? le32(extra + (flags & 0x08 ? 2 : 0)) : 0;
        wide = flags & 1;
        uint64_t total = head + (wide ? 2 * count : count) + runs * 4 + ext;
        if (total > avail) return false;
        at = p + head;
        pos_ += size_t(total);
        return true;
    }
    // The shared strings that lie whole in the current piece from here on,
    // up to max of them, converted straight into pool: how many were taken.
    // Stops before a text that runs on into the next piece.
    size_t take_texts(StringPool& pool, size_t max) {
        if (part_ >= parts_.size()) return 0;
        const uint8_t* end = parts_[part_].data + parts_[part_].size;
        // A text takes 3 bytes at least and converts to at most twice its
        // bytes (a 2-byte unit to 3, an 8-bit one to 2): room for the piece,
        // and the quick forms' 32 bytes past the last text.
        size_t left = parts_[part_].size - pos_;
        max = std::min(max, left / 3);
        char* out = max ? pool.room(2 * left + 32) : nullptr;
        if (!out) return 0;
        size_t taken = 0;
        const uint8_t* chars;
        size_t count;
        bool wide;
        const uint8_t* piece = parts_[part_].data;
        for (; taken < max; ++taken) {
            // Plain texts, without runs or phonetic data (nearly all), read
            // here; the rest as string() reads them.
            const uint8_t* p = piece + pos_;
            size_t avail = size_t(end - p);
            if (avail >= 3 && !(p[2] & 0x0C)) {
                count = le16(p);
                wide = p[2] & 1;
                size_t total = 3 + (wide ? 2 * count : count);
                if (total > avail) break;  // it runs on into the next piece
                chars = p + 3;
                pos_ += total;
            } else if (!take_in_place(2, chars, count, wide)) {
                break;
            }
            size_t written = kNoQuickForm;
            if (size_t(end - chars) >= 16)
                written = wide ? put_short_utf16le(out, chars, count) : put_short_latin1(out, chars, count);
            if (written == kNoQuickForm)
                written = wide ? put_utf16le(out, chars, count) : put_latin1(out, chars, count);
            pool.commit(written);
            out += written;
        }
        return taken;
    }
    // An XLUnicodeString with a length field of 1 or 2 bytes; the rich-text
    // runs and phonetic data that the SST's form may carry are skipped.
    // The text is valid until the next call.
    bool string(int length_bytes, std::string_view& out) {
        if (in_place(length_bytes, out)) return true;
        uint8_t b8 = 0, flags = 0;
        uint16_t count = 0, runs = 0;
        uint32_t ext = 0;
        if (length_bytes == 1 ? !u8(b8) : !u16(count)) return false;
        if (length_bytes == 1) count = b8;
        if (!u8(flags) || ((flags & 0x08) && !u16(runs)) || ((flags & 0x04) && !u32(ext))) return false;
        return chars(count, flags & 1, out) && skip(size_t(runs) * 4) && skip(ext);
    }
    bool string(int length_bytes, std::string& out) {
        std::string_view text;
        return string(length_bytes, text) && (out.assign(text.data(), text.size()), true);
    }
    // A BIFF5 text: a length field of 1 or 2 bytes, then that many bytes.
    bool byte_string(int length_bytes, std::string& out) {
        uint8_t b8 = 0;
        uint16_t count = 0;
        if (length_bytes == 1 ? !u8(b8) : !u16(count)) return false;
        if (length_bytes == 1) count = b8;
        out.resize(count);
        return bytes(reinterpret_cast<uint8_t*>(&out[0]), count);
    }

private:
    // string() for a text that lies whole in the current piece, its runs and
    // phonetic data included (nearly all): false, with nothing taken, otherwise.
    bool in_place(int length_bytes, std::string_view& out) {
        const uint8_t* at;
        size_t count;
        bool wide;
        if (!take_in_place(length_bytes, at, count, wide)) return false;
        out = convert(at, count, wide);
        return true;
    }

    std::string_view convert(const uint8_t* p, size_t count, bool wide) {
        if (converted_.size() < 3 * count) converted_.resize(3 * count);
        char* o = &converted_[0];
        return std::string_view(o, wide ? put_utf16le(o, p, count) : put_latin1(o, p, count));
    }
    // The next n bytes, taken, when the current piece holds them all.
    const uint8_t* here(size_t n) {
        if (part_ >= parts_.size() || parts_[part_].size - pos_ < n) return nullptr;
        const uint8_t* p = parts_[part_].data + pos_;
        pos_ += n;
        return p;
    }
    bool advance() {
        while (part_ < parts_.size() && pos_ == parts_[part_].size) {
            if (part_ + 1 == parts_.size()) return false;
            ++part_;
            pos_ = 0;
        }
        return part_ < parts_.size();
    }
    bool bytes(uint8_t* out, size_t n) {
        while (n > 0) {
            if (!advance()) return false;
            size_t k = std::min(n, parts_[part_].size - pos_);
            std::memcpy(out, parts_[part_].data + pos_, k);
            pos_ += k;
            out += k;
            n -= k;
        }
        return true;
    }
    bool chars(size_t count, bool wide, std::string_view& out) {
        if (const uint8_t* p = here(wide ? 2 * count : count)) {  // all in this piece
            out = convert(p, count, wide);
            return true;
        }
        units_.clear();
        std::string& text = continued_;
        text.clear();
        bool ascii = true;
        while (units_.size() < count) {
            if (pos_ == parts_[part_].size) {  // continued: the flag byte comes again
                if (part_ + 1 == parts_.size() || parts_[part_ + 1].size == 0) return false;
                ++part_;
                pos_ = 0;
                wide = parts_[part_].data[pos_++] & 1;
            }
            const uint8_t* p = parts_[part_].data + pos_;
            size_t avail = parts_[part_].size - pos_;
            size_t n = std::min(count - units_.size(), wide ? avail / 2 : avail);
            if (n == 0) return false;  // half a character before the piece ends
            for (size_t i = 0; i < n; ++i) {
                uint16_t u = wide ? le16(p + 2 * i) : p[i];
                ascii &= u < 0x80;
                units_.push_back(u);
            }
            pos_ += wide ? 2 * n : n;
        }
        if (ascii) text.assign(units_.begin(), units_.end());
        else append_utf16(text, units_.data(), units_.size());
        out = text;
        return true;
    }

    std::vector<Record> parts_;
    size_t part_ = 0, pos_ = 0;
    std::vector<uint16_t> units_;
    // Texts read, kept for their capacity: one read in place, one pieced together.
    std::string converted_, continued_;
};

// Excel 2.x-4.0 files: a bare stream of records, no compound file. A
// worksheet file (BIFF2, BIFF3, BIFF4) holds one sheet; Excel 4.0's workbook
// (BIFF4W) holds sheets, each as a sheet header (SHEETHDR) and its own
// BOF..EOF. Their texts are bytes in the file's code page; number formats are
// all stored, numbered in the order of their FORMAT records.
class OldBiffParser {
public:
    OldBiffParser(const uint8_t* data, size_t size, WorkbookData& book, std::string& error)
        : data_(data), size_(size), book_(book), error_(error) {}

    bool run() {
        Records records(data_, size_, 0);
        Record r;
        if (!records.next(r, error_)) return false;
        if (!is_bof(r.type) || r.size < 4) return fail("Workbook stream damaged: it does not begin with a BOF record");
        if (le16(r.data + 2) != kWorkbookGlobals) return read_sheet(records, r, "Sheet1");
        std::string name;
        size_t read = 0;
        while (records.position() < size_) {
            if (!records.next(r, error_)) {
                // What follows the last sheet is no sheet of the workbook.
                if (read > 0 && name.empty()) break;
                return false;
            }
            if (r.type == kSheetHeader) {
                // Its size of the sheet, then the sheet's name.
                if (r.size < 5 || r.size < size_t(5) + r.data[4])
                    return fail("Workbook stream damaged: sheet header (SHEETHDR) too short");
                name = text(std::string(reinterpret_cast<const char*>(r.data + 5), r.data[4]));
            } else if (is_bof(r.type)) {
                if (r.size < 4) return fail("Workbook stream damaged: sheet data (BOF) too short");
                if (book_.sheet_count() >= kMaxSheets) return fail("workbook too large: too many sheets");
                if (name.empty()) name = "Sheet" + std::to_string(book_.sheet_count() + 1);
                if (!read_sheet(records, r, std::move(name))) return false;
                name.clear();
                ++read;
            } else {
                if (!book_record(r)) return false;
            }
        }
        if (read == 0) return fail("Workbook stream damaged: the workbook holds no sheet");
        return true;
    }

private:
    enum : uint16_t {
        kBlank2 = 0x0001,
        kInteger2 = 0x0002,
        kNumber2 = 0x0003,
        kLabel2 = 0x0004,
        kBoolErr2 = 0x0005,
        kFormula2 = 0x0006,
        kString2 = 0x0007,
        kFormat2 = 0x001E,
        kXf2 = 0x0043,
        kXf3 = 0x0243,
        kXf4 = 0x0443,
        kSheetHeader = 0x008F,
        kWorkbookGlobals = 0x0100,
        kChartSheet = 0x0020,
        kMacroSheet = 0x0040,
    };
    static bool is_bof(uint16_t type) { return type == 0x0009 || type == 0x0209 || type == 0x0409; }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    std::string text(std::string raw) const {
        for (char c : raw)
            if (static_cast<unsigned char>(c) >= 0x80) {
                std::string out;
                append_code_page(out, code_page_, reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
                return out;
            }
        return raw;
    }

    // Records of the book as a whole, wherever they stand; false on a fault.
    bool book_record(const Record& r) {
        switch (r.type) {
        case kFilePass: return fail("workbook is encrypted (password protected): it cannot be read");
        case kDateMode: book_.is_1904 = r.size >= 2 && le16(r.data) == 1; break;
        case kCodePage:
            if (r.size >= 2) code_page_ = effective_code_page(le16(r.data));
            break;
        case kFormat2:
        case kFormat: {
            // Excel 4.0's form has two unused bytes before the text.
            size_t at = r.type == kFormat ? 2 : 0;
            if (r.size > at && r.size - at - 1 >= r.data[at]) {
                if (fresh_formats_) {
                    formats_.clear();
                    fresh_formats_ = false;
                }
                uint16_t index = next_format_++;
                book_.format_codes[index] =
                    text(std::string(reinterpret_cast<const char*>(r.data + at + 1), r.data[at]));
                formats_.push_back(index);
            }
            break;
        }
        case kXf2:
        case kXf3:
        case kXf4:
            if (fresh_xfs_) {
                xfs_.clear();
                fresh_xfs_ = false;
            }
            // The format's number: Excel 2.x keeps it in the low six bits of its third byte.
            xfs_.push_back(r.size < 3 ? 0 : r.type == kXf2 ? r.data[2] & 0x3F : r.data[1]);
            break;
        }
        return true;
    }

    uint16_t format_number(unsigned local) const { return local < formats_.size() ? formats_[local] : 0; }
    uint16_t format_of_xf(uint16_t xf) const { return format_number(xf < xfs_.size() ? xfs_[xf] : 0); }

    // A sheet from its BOF r to its EOF.
    bool read_sheet(Records& records, const Record& bof, std::string name) {
        uint16_t type = le16(bof.data + 2);
        SheetKind kind = type == kChartSheet   ? SheetKind::Chart
                         : type == kMacroSheet ? SheetKind::Macro
                                               : SheetKind::Worksheet;
        SheetData& sheet = book_.add_sheet(std::move(name), kind, Visibility::Visible);
        // A sheet of Excel 4.0's workbook may bring its own formats and styles.
        fresh_formats_ = fresh_xfs_ = true;
        SheetBuilder cells(sheet, book_.cell_total);
        Record r;
        int depth = 1;
        size_t pending = size_t(-1);
        for (;;) {
            if (!records.next(r, error_)) return fail("sheet \"" + sheet.name() + "\": " + error_);
            if (is_bof(r.type) || r.type == kBof) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                if (--depth == 0) break;
                continue;
            }
            if (depth > 1 || kind == SheetKind::Chart) continue;
            if (!book_record(r)) return false;
            switch (cell(r, cells, pending)) {
            case Outcome::Done: break;
            case Outcome::TooLarge: return fail("workbook too large: more cells or text than the reader holds");
            case Outcome::Damaged: return fail("sheet \"" + sheet.name() + "\": " + error_);
            }
        }
        cells.finish();
        return true;
    }

    enum class Outcome { Done, TooLarge, Damaged };
    Outcome damaged(const char* what) {
        error_ = what;
        return Outcome::Damaged;
    }

    Outcome cell(const Record& r, SheetBuilder& cells, size_t& pending) {
        const uint8_t* d = r.data;
        // Excel 2.x's cells carry three bytes of attributes, the format's
        // number in the low six bits of the second; later ones a style number.
        bool attributes = r.type <= kString2;
        size_t value = attributes ? 7 : 6;
        size_t minimum;
        switch (r.type) {
        case kBlank2:
        case kBlank: minimum = value; break;
        case kInteger2: minimum = value + 2; break;
        case kNumber2:
        case kNumber:
        case kFormula2:
        case kFormula3:
        case kFormula4: minimum = value + 8; break;
        case kLabel2:
        case kLabel: minimum = value + (attributes ? 1 : 2); break;
        case kBoolErr2:
        case kBoolErr: minimum = value + 2; break;
        case kRk: minimum = value + 4; break;
        case kString2:
        case kString: return string_record(r, cells, pending);
        default: return Outcome::Done;  // no cell
        }
        if (r.size < minimum) return damaged("cell record too short");
        int row = le16(d), col = le16(d + 2);
        if (col > 255) return damaged("cell column out of range");
        uint16_t format = attributes ? format_number(d[5] & 0x3F) : format_of_xf(le16(d + 4));
        const uint8_t* v = d + value;
        bool stored = true;
        pending = size_t(-1);
        switch (r.type) {
        case kBlank2:
        case kBlank: stored = cells.add_blank(row, col, format); break;
        case kInteger2: stored = cells.add_number(row, col, format, le16(v)); break;
        case kNumber2:
        case kNumber: stored = cells.add_number(row, col, format, le_double(v)); break;
        case kRk: stored = cells.add_rk(row, col, format, le32(v)); break;
        case kBoolErr2:
        case kBoolErr:
            stored = v[1] ? cells.add_error(row, col, format, v[0]) : cells.add_bool(row, col, format, v[0] != 0);
            break;
        case kLabel2:
        case kLabel: {
            size_t length = attributes ? v[0] : le16(v);
            size_t at = value + (attributes ? 1 : 2);
            if (r.size - at < length) return damaged("text cell (LABEL) damaged");
            uint32_t id;
            stored = book_.strings.add(text(std::string(reinterpret_cast<const char*>(d + at), length)), id) &&
                     cells.add_text(row, col, format, id);
            break;
        }
        default:  // a formula, typed by its cached result
            if (v[6] != 0xFF || v[7] != 0xFF) {
                stored = cells.add_number(row, col, format, le_double(v), true);
            } else if (v[0] == 0 || v[0] == 3) {  // text: in a STRING record that follows, or empty
                uint32_t empty;
                stored = book_.strings.add("", empty) && cells.add_text(row, col, format, empty, true);
                if (stored && v[0] == 0) pending = cells.last_index();
            } else if (v[0] == 1) {
                stored = cells.add_bool(row, col, format, v[2] != 0, true);
            } else if (v[0] == 2) {
                stored = cells.add_error(row, col, format, v[2], true);
            } else {
                stored = cells.add_blank(row, col, format, true);
            }
            break;
        }
        return stored ? Outcome::Done : Outcome::TooLarge;
    }

    // A formula's text result; Excel 2.x gives its length in one byte.
    Outcome string_record(const Record& r, SheetBuilder& cells, size_t& pending) {
        if (pending == size_t(-1)) return Outcome::Done;
        size_t at = r.type == kString2 ? 1 : 2;
        if (r.size < at || r.size - at < (at == 1 ? r.data[0] : le16(r.data)))
            return damaged("formula text (STRING) damaged");
        size_t length = at == 1 ? r.data[0] : le16(r.data);
        uint32_t id;
        if (!book_.strings.add(text(std::string(reinterpret_cast<const char*>(r.data + at), length)), id))
            return Outcome::TooLarge;
        cells.set_text(pending, id);
        pending = size_t(-1);
        return Outcome::Done;
    }

    const uint8_t* data_;
    size_t size_;
    WorkbookData& book_;
    std::string& error_;
    uint16_t code_page_ = 1252;      // a file without CODEPAGE
    std::vector<uint16_t> formats_;  // FORMAT record's place -> its number in the book
    std::vector<uint8_t> xfs_;       // style -> FORMAT record's place
    uint16_t next_format_ = 0;
    bool fresh_formats_ = false, fresh_xfs_ = false;
};

struct SheetEntry {
    uint32_t offset;
    SheetData* sheet;
};

class XlsParser {
public:
    XlsParser(const uint8_t* data, size_t size, WorkbookData& book, std::string& error)
        : data_(data), size_(size), book_(book), error_(error) {}

    bool run() {
        if (!read_globals()) return old_biff_ ? OldBiffParser(data_, size_, book_, error_).run() : false;
        for (PendingSheet& p : pending_sheets_)
            sheets_.push_back({p.offset, &book_.add_sheet(text(std::move(p.name)), p.kind, p.visibility)});
        for (auto& [index, code] : pending_formats_) book_.format_codes[index] = text(std::move(code));
        // In stream order; sheets may not share records, so no record is read twice.
        std::vector<SheetEntry> order;
        for (const SheetEntry& e : sheets_)
            if (e.sheet->kind() != SheetKind::Chart) order.push_back(e);
        std::stable_sort(order.begin(), order.end(),
                         [](const SheetEntry& a, const SheetEntry& b) { return a.offset < b.offset; });
        size_t end = 0;
        SheetFaults faults;
        for (size_t i = 0; i < order.size(); ++i) {
            const SheetEntry& e = order[i];
            // Its records end before the next sheet's start: a bound on its cells.
            size_t next = i + 1 < order.size() ? std::min<size_t>(order[i + 1].offset, size_) : size_;
            size_t sheet_end = end;
            SheetBuilder cells(*e.sheet, book_.cell_total);
            bool ok = e.offset < end ? fail("sheet \"" + e.sheet->name() + "\": its data overlaps another sheet's")
                                     : read_sheet(e, next > e.offset ? next - e.offset : 0, sheet_end, cells);
            if (ok) {
                end = sheet_end;
                faults.read();
                continue;
            }
            if (too_large_) return false;
            faults.skip(book_, cells, error_);
        }
        return faults.finish(book_, error_);
    }

private:
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool too_large() {
        too_large_ = true;
        return fail("workbook too large: more cells or text than the reader holds");
    }

    // Reads r and its CONTINUE records into pieces_.
    void gather(Records& records, const Record& r) {
        pieces_.start(r);
        Record c;
        std::string ignored;
        while (records.next_is_continue() && records.next(c, ignored)) pieces_.add(c);
    }

    bool read_globals() {
        Records records(data_, size_, 0);
        Record r;
        if (!records.next(r, error_)) return size_ < 4 ? fail("Workbook stream is empty") : false;
        if (r.type == 0x0009 || r.type == 0x0209 || r.type == 0x0409) {
            old_biff_ = true;
            return false;
        }
        if (r.type != kBof || r.size < 4) return fail("Workbook stream damaged: it does not begin with a BOF record");
        uint16_t version = le16(r.data);
        if (version != 0x0600 && version != 0x0500) return fail("Workbook stream: unknown BIFF version");
        biff5_ = version == 0x0500;
        for (;;) {
            if (!records.next(r, error_)) return false;
            switch (r.type) {
            case kEof: return true;
            case kFilePass: return fail(kEncrypted);
            case kDateMode: book_.is_1904 = r.size >= 2 && le16(r.data) == 1; break;
            case kCodePage:  // BIFF8 texts are Unicode; the code page does not apply to them
                if (biff5_ && r.size >= 2) code_page_ = effective_code_page(le16(r.data));
                break;
            case kXf: xf_formats_.push_back(r.size >= 4 ? le16(r.data + 2) : 0); break;
            case kFormat: {
                gather(records, r);
                uint16_t index;
                std::string code;
                if (pieces_.u16(index) && string(1, 2, code)) pending_formats_[index] = std::move(code);
                break;
            }
            case kBoundSheet:
                if (!bound_sheet(r)) return false;
                break;
            case kSst:
                gather(records, r);
                if (!shared_strings()) return false;
                break;
            }
        }
    }

    bool bound_sheet(const Record& r) {
        pieces_.start(r);
        uint32_t offset = 0;
        uint8_t state = 0, type = 0;
        std::string name;
        if (!pieces_.u32(offset) || !pieces_.u8(state) || !pieces_.u8(type) || !string(1, 1, name))
            return fail("Workbook stream damaged: sheet entry (BOUNDSHEET) too short");
        if (pending_sheets_.size() >= kMaxSheets) return fail("workbook too large: too many sheets");
        SheetKind kind = type == 2                ? SheetKind::Chart
                         : type == 1 || type == 6 ? SheetKind::Macro
                                                  : SheetKind::Worksheet;
        Visibility vis = (state & 3) == 1   ? Visibility::Hidden
                         : (state & 3) == 2 ? Visibility::VeryHidden
                                            : Visibility::Visible;
        pending_sheets_.push_back({offset, kind, vis, std::move(name)});
        return true;
    }

    bool shared_strings() {
        uint32_t total, unique;
        if (!pieces_.u32(total) || !pieces_.u32(unique))
            return fail("Workbook stream damaged: shared string table (SST) too short");
        sst_base_ = book_.strings.size();
        // The count may lie; strings stop where the record ends.
        book_.strings.reserve(sst_base_ + std::min<size_t>(unique, pieces_.size() / 3), pieces_.size());
        std::string_view text;
        for (uint32_t i = 0; i < unique && !pieces_.at_end(); ++i) {
            // Most texts lie whole in one record: converted straight into the
            // pool, a record's worth at a time.
            i += uint32_t(
                pieces_.take_texts(book_.strings, std::min<size_t>(unique - i, kMaxCells - book_.strings.size())));
            if (i == unique || pieces_.at_end()) break;
            const uint8_t* units;
            size_t count;
            bool wide;
            size_t mark = pieces_.mark();
            if (pieces_.take_in_place(2, units, count, wide)) {
                if (char* at = book_.strings.room(3 * count)) {
                    book_.strings.commit(wide ? put_utf16le(at, units, count) : put_latin1(at, units, count));
                    continue;
                }
                pieces_.back_to(mark);
            }
            uint32_t id;
            if (!pieces_.string(2, text))
                return fail("Workbook stream damaged: shared string " + std::to_string(i) +
                            " runs past the end of the string table");
            if (!book_.strings.add(text, id)) return too_large();
        }
        sst_count_ = book_.strings.size() - sst_base_;
        return true;
    }

    // end receives the position after the sheet's last record.
    // span: the bytes from its start that its records can take at most.
    // Cells that are damaged are left out, counted in the workbook's list.
    bool read_sheet(const SheetEntry& entry, size_t span, size_t& end, SheetBuilder& cells) {
        SheetData& sheet = *entry.sheet;
        if (entry.offset >= size_)
            return fail("sheet \"" + sheet.name() + "\": its recorded position lies past the end of the stream");
        Records records(data_, size_, entry.offset);
        Record r;
        if (!records.next(r, error_) || r.type != kBof)
            return fail("sheet \"" + sheet.name() + "\": no sheet data (BOF) at its recorded position");
        SkippedCells skipped;
        // Most cell records take 10 bytes or more, the header included; a
        // sheet of MULRK or MULBLANK records that holds more just grows.
        cells.reserve(std::min(span / 10, kMaxCells));
        int depth = 1;  // embedded charts nest their own BOF..EOF
        size_t pending_string = size_t(-1);
        for (;;) {
            if (!records.next(r, error_)) return fail("sheet \"" + sheet.name() + "\": " + error_);
            // A shared string or an RK number (most cells) on a short path;
            // anything unusual about it goes the long way.
            if ((r.type == kLabelSst || r.type == kRk) && r.size >= 10 && depth == 1) {
                const uint8_t* d = r.data;
                int row = le16(d), col = le16(d + 2);
                uint32_t value = le32(d + 6);
                if (col <= 255 && (r.type == kRk || value < sst_count_)) {
                    uint16_t format = format_of(le16(d + 4));
                    if (!(r.type == kRk ? cells.add_rk(row, col, format, value)
                                        : cells.add_text(row, col, format, uint32_t(sst_base_ + value))))
                        return too_large();
                    continue;
                }
            }
            if (r.type == kBof) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                if (--depth == 0) break;
                continue;
            }
            if (depth > 1) continue;
            if (r.type == kString) {
                if (pending_string == size_t(-1)) continue;
                gather(records, r);
                std::string value;
                uint32_t id;
                if (!string(2, 2, value)) {
                    skipped.add("formula text (STRING) damaged");
                } else {
                    if (!book_.strings.add(text(std::move(value)), id)) return too_large();
                    cells.set_text(pending_string, id);
                }
                pending_string = size_t(-1);
                continue;
            }
            size_t minimum = cell_record_size(r.type);
            if (minimum == 0) {
                // Some writers give a formula the record number of its Excel 3.0
                // or 4.0 form; its body is the same.
                if (r.type != kFormula3 && r.type != kFormula4) continue;  // no cell record
                r.type = kFormula;
                minimum = cell_record_size(kFormula);
            }
            switch (cell_record(records, r, minimum, cells, pending_string)) {
            case Outcome::Done: break;
            case Outcome::TooLarge: return too_large();
            case Outcome::Damaged:
                skipped.add(std::move(error_));
                error_.clear();
                break;
            }
        }
        cells.finish();
        end = records.position();
        if (skipped.count) book_.skipped_parts.push_back(skipped.message(sheet.name()));
        return true;
    }

    enum class Outcome { Done, TooLarge, Damaged };
    // Stores the cells of r, a cell record at least minimum bytes long.
    Outcome cell_record(Records& records, const Record& r, size_t minimum, SheetBuilder& cells, size_t& pending);
    // A cell with its own text (rare): apart, so that the common cells' path stays small.
    Outcome label_record(Records& records, const Record& r, SheetBuilder& cells, int row, int col, uint16_t format);
    Outcome damaged(const char* what) {
        error_ = what;
        return Outcome::Damaged;
    }

    // A text field of the current pieces: BIFF8's form, or BIFF5's bytes
    // with a length field of biff5_length bytes, still to go through text().
    bool string(int biff5_length, int biff8_length, std::string& out) {
        return biff5_ ? pieces_.byte_string(biff5_length, out) : pieces_.string(biff8_length, out);
    }
    // A text read by string() as UTF-8.
    std::string text(std::string raw) const {
        if (!biff5_) return raw;
        bool ascii = true;
        for (char c : raw) ascii &= static_cast<unsigned char>(c) < 0x80;
        if (ascii) return raw;
        std::string out;
        append_code_page(out, code_page_, reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
        return out;
    }

    uint16_t format_of(uint16_t xf) const { return xf < xf_formats_.size() ? xf_formats_[xf] : 0; }
    bool empty_text(uint32_t& id) {
        if (empty_id_ == uint32_t(-1) && !book_.strings.add("", empty_id_)) return false;
        id = empty_id_;
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    WorkbookData& book_;
    std::string& error_;
    struct PendingSheet {
        uint32_t offset;
        SheetKind kind;
        Visibility visibility;
        std::string name;
    };
    // Sheets and format codes wait for the end of the globals, where the
    // code page of their texts is known.
    std::vector<PendingSheet> pending_sheets_;
    std::map<uint16_t, std::string> pending_formats_;
    std::vector<SheetEntry> sheets_;
    std::vector<uint16_t> xf_formats_;
    bool biff5_ = false;
    bool too_large_ = false;
    bool old_biff_ = false;      // an Excel 2.x-4.0 stream
    uint16_t code_page_ = 1252;  // a BIFF5 workbook without CODEPAGE
    size_t sst_base_ = 0, sst_count_ = 0;
    uint32_t empty_id_ = uint32_t(-1);
    Pieces pieces_;
};

// Inline: it runs for every cell record.
[[gnu::always_inline]] inline XlsParser::Outcome XlsParser::cell_record(Records& records, const Record& r,
                                                                        size_t minimum, SheetBuilder& cells,
                                                                        size_t& pending) {
    if (biff5_ && (r.type == kLabel || r.type == kRString)) minimum = 8;  // its text has no flag byte
    const uint8_t* d = r.data;
    if (r.size < minimum) return damaged("cell record too short");
    int row = le16(d), col = le16(d + 2);
    uint16_t format = format_of(le16(d + 4));
    if (col > 255) return damaged("cell column out of range");
    bool stored = true;
    switch (r.type) {
    case kNumber: stored = cells.add_number(row, col, format, le_double(d + 6)); break;
    case kRk: stored = cells.add_rk(row, col, format, le32(d + 6)); break;
    case kMulRk: {
        size_t n = (r.size - 6) / 6;
        if (col + n > 256) return damaged("cell column out of range");
        for (size_t i = 0; i < n && stored; ++i) {
            const uint8_t* p = d + 4 + 6 * i;
            stored = cells.add_rk(row, col + int(i), format_of(le16(p)), le32(p + 2));
        }
        break;
    }
    case kBlank: stored = cells.add_blank(row, col, format); break;
    case kMulBlank: {
        size_t n = (r.size - 6) / 2;
        if (col + n > 256) return damaged("cell column out of range");
        for (size_t i = 0; i < n && stored; ++i)
            stored = cells.add_blank(row, col + int(i), format_of(le16(d + 4 + 2 * i)));
        break;
    }
    case kLabelSst: {
        uint32_t index = le32(d + 6);
        if (index >= sst_count_) return damaged("text cell refers to a shared string that does not exist");
        stored = cells.add_text(row, col, format, uint32_t(sst_base_ + index));
        break;
    }
    case kLabel:
    case kRString: return label_record(records, r, cells, row, col, format);
    case kBoolErr:
        stored = d[7] ? cells.add_error(row, col, format, d[6]) : cells.add_bool(row, col, format, d[6] != 0);
        break;
    case kFormula: {
        const uint8_t* v = d + 6;
        if (v[6] != 0xFF || v[7] != 0xFF) {
            stored = cells.add_number(row, col, format, le_double(v), true);
            break;
        }
        uint32_t empty;
        switch (v[0]) {
        case 0:  // the text follows in a STRING record
        case 3:  // empty text
            stored = empty_text(empty) && cells.add_text(row, col, format, empty, true);
            if (stored && v[0] == 0) pending = cells.last_index();
            break;
        case 1: stored = cells.add_bool(row, col, format, v[2] != 0, true); break;
        case 2: stored = cells.add_error(row, col, format, v[2], true); break;
        default: stored = cells.add_blank(row, col, format, true); break;
        }
        break;
    }
    }
    return stored ? Outcome::Done : Outcome::TooLarge;
}

[[gnu::noinline]] XlsParser::Outcome XlsParser::label_record(Records& records, const Record& r, SheetBuilder& cells,
                                                             int row, int col, uint16_t format) {
    gather(records, r);
    std::string value;
    uint32_t id;
    if (!pieces_.skip(6) || !string(2, 2, value)) return damaged("text cell (LABEL) damaged");
    bool stored = book_.strings.add(text(std::move(value)), id) && cells.add_text(row, col, format, id);
    return stored ? Outcome::Done : Outcome::TooLarge;
}

}  // namespace

bool read_xls(const uint8_t* data, size_t size, WorkbookData& book, std::string& error) {
    CompoundFile file;
    if (!file.open(data, size, error)) return false;
    // Excel 97 wrote both streams for its "Microsoft Excel 97 & 5.0/95" type.
    int entry = file.find_root_stream("Workbook");
    if (entry < 0) entry = file.find_root_stream("Book");
    if (entry < 0 && file.find_root_stream("EncryptionInfo") >= 0 && file.find_root_stream("EncryptedPackage") >= 0) {
        error = kEncrypted;
        return false;
    }
    if (entry < 0) {
        error = "not an Excel workbook: the compound file holds no Workbook stream";
        return false;
    }
    std::vector<uint8_t> storage;
    const uint8_t* stream;
    size_t stream_size;
    if (!file.read_stream(entry, storage, stream, stream_size, error)) return false;
    return XlsParser(stream, stream_size, book, error).run();
}

bool read_old_biff(const uint8_t* data, size_t size, WorkbookData& book, std::string& error) {
    return OldBiffParser(data, size, book, error).run();
}

}  // namespace reader::detail

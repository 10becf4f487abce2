// Parts of an .xlsx workbook: relationships, workbook.xml, sharedStrings.xml,
// styles.xml and the worksheets, each parsed once; the shared strings and
// worksheets are inflated whole up to a size, the others streamed.
#include "readers.h"
#include "sheet_scanner.h"
#include "text.h"
#include "xlsx_values.h"
#include "xml_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

namespace reader::detail {
namespace {

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

struct Relationship {
    std::string type, target;
};

// "worksheets/sheet1.xml" seen from "xl/workbook.xml" -> "xl/worksheets/sheet1.xml".
std::string resolve(std::string_view source, std::string_view target) {
    // Percent escapes are decoded first: "a%20b" becomes "a b". An escape needs two more
    // characters after the '%', and from_chars must take both as hex digits, so "%2" at the end or
    // "%zz" is kept as written.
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
    // A target starting with '/' is taken from the archive root. Otherwise it is relative to the
    // directory of source, up to and including its last slash. For a source with no slash, such as
    // "" for the root relationships, rfind gives npos, and npos + 1 is 0, so the prefix is empty.
    std::string path =
        !decoded.empty() && decoded[0] == '/' ? std::string() : std::string(source.substr(0, source.rfind('/') + 1));
    path += decoded;
    std::vector<std::string> parts;
    size_t start = 0;
    // Splitting runs while start <= size, so the text after the last slash is taken even when it
    // is empty. Empty and "." parts are dropped, and ".." removes the previous part but never
    // climbs above the root: "xl/../../a.xml" gives "a.xml".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    // Parts are joined without a leading slash, the form find is given for entry names.
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string rels_part(std::string_view part) {
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "a.xml" gives "_rels/a.xml.rels".
    size_t slash = part.rfind('/') + 1;  // npos + 1 == 0
    return std::string(part.substr(0, slash)) + "_rels/" + std::string(part.substr(slash)) + ".rels";
}

class RelsHandler : public XmlHandler {
public:
    explicit RelsHandler(std::map<std::string, Relationship>& rels) : rels_(rels) {}
    void start(std::string_view name, const char** a) override {
        if (name != "Relationship") return;
        const char *id = attribute(a, "Id"), *type = attribute(a, "Type"), *target = attribute(a, "Target"),
                   *mode = attribute(a, "TargetMode");
        // Only relationships with an Id, a Type and a non-empty Target that are not marked
        // External are kept. A later duplicate Id replaces the earlier one.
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

// Collects the sheets in document order and the date system. Both are written straight into the
// caller's objects.
class WorkbookHandler : public XmlHandler {
public:
    WorkbookHandler(std::vector<SheetRef>& sheets, bool& date1904) : sheets_(sheets), date1904_(date1904) {}
    void start(std::string_view name, const char** a) override {
        if (foreign) return;
        if (name == "workbookPr") {
            const char* v = attribute(a, "date1904");
            // Only "1" or "true" turns the 1904 system on. Any other value, or no attribute, sets
            // it false, and the last workbookPr seen wins.
            date1904_ = v && (std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0);
        } else if (name == "sheet") {
            // Past kMaxSheets the sheet is not added and error is set. The words "workbook too
            // large" are what run checks for to abort.
            if (sheets_.size() >= kMaxSheets) {
                error = "workbook too large: too many sheets";
                return;
            }
            const char *n = attribute(a, "name"), *state = attribute(a, "state"), *id = attribute(a, "id");
            // An absent or unrecognised state counts as visible.
            Visibility vis = !state                                  ? Visibility::Visible
                             : std::strcmp(state, "hidden") == 0     ? Visibility::Hidden
                             : std::strcmp(state, "veryHidden") == 0 ? Visibility::VeryHidden
                                                                     : Visibility::Visible;
            // Missing attributes become empty strings. An empty rel_id then finds no relationship
            // unless one was stored under an empty Id.
            sheets_.push_back({n ? n : "", id ? id : "", vis});
        }
    }
    void end(std::string_view) override {}
    void text(const char*, size_t) override {}

private:
    std::vector<SheetRef>& sheets_;
    bool& date1904_;
};

// Fills xf_formats so that entry i is the numFmtId of the i-th xf inside cellXfs; xf elements
// elsewhere are ignored. It also maps custom format ids to their codes.
class StylesHandler : public XmlHandler {
public:
    StylesHandler(std::vector<uint16_t>& xf_formats, std::map<uint16_t, std::string>& codes)
        : xf_formats_(xf_formats), codes_(codes) {}
    void start(std::string_view name, const char** a) override {
        if (foreign) return;
        if (name == "cellXfs") {
            in_cell_xfs_ = true;
        } else if (name == "numFmts") {
            in_num_fmts_ = true;
        } else if (name == "xf" && in_cell_xfs_) {
            const char* id = attribute(a, "numFmtId");
            uint16_t v = 0;
            // A missing or unparsable numFmtId still pushes 0, so later entries keep the index
            // that cells use to refer to them.
            xf_formats_.push_back(id && parse_int(std::string_view(id), v) ? v : 0);
        } else if (name == "numFmt" && in_num_fmts_) {  // not a differential format's
            const char *id = attribute(a, "numFmtId"), *code = attribute(a, "formatCode");
            uint16_t v;
            if (id && code && parse_int(std::string_view(id), v)) {
                std::string text = code;
                // The code is unescaped before it is stored. A repeated id keeps the last code.
                unescape(text);
                codes_[v] = std::move(text);
            }
        }
    }
    void end(std::string_view name) override {
        if (foreign) return;
        // The flags are cleared on the closing tags, so xf or numFmt elements after their list are
        // not taken.
        if (name == "cellXfs") in_cell_xfs_ = false;
        else if (name == "numFmts") in_num_fmts_ = false;
    }
    void text(const char*, size_t) override {}

private:
    std::vector<uint16_t>& xf_formats_;
    std::map<uint16_t, std::string>& codes_;
    bool in_cell_xfs_ = false, in_num_fmts_ = false;
};

// A sheet part's size tells about how many cells it holds: a cell takes some
// 20 bytes of XML at the least (<c r="A1"><v>0</v></c>), usually 30 to 60.
// Reserving for the least would take twice the memory the cells need; a
// sheet of many short cells grows its vector once instead. The guess is
// capped, as the declared size may lie.
constexpr size_t kBytesPerCellGuess = 32, kBytesPerCellMost = 48;
// The cap is 4,194,304 cells.
constexpr size_t kMaxCellGuess = size_t(4) << 20;

// Parts declared bigger than this are streamed, a window at a time, not
// inflated whole: the memory a workbook takes stays set by its cells.
constexpr uint32_t kWholeAtMost = uint32_t(64) << 20;

// A part of 3,200,000 bytes gives 100,000 cells at 32 bytes and 66,666 at 48.
size_t cell_guess(uint32_t part_size, size_t bytes_per_cell) {
    return std::min<size_t>(part_size / bytes_per_cell, kMaxCellGuess);
}

class XlsxReader {
public:
    XlsxReader(WorkbookData& book, std::string& error) : book_(book), error_(error) {}

    bool run(const uint8_t* data, size_t size) {
        if (!zip_.open(data, size, error_)) return false;
        // This default is used when the root relationships name no officeDocument. When several
        // do, the one with the greatest Id wins, since the map is ordered by Id.
        std::string workbook = "xl/workbook.xml";
        std::map<std::string, Relationship> root;
        // The root relationships are read from "_rels/.rels".
        if (!parse_rels("", root)) return false;
        for (const auto& [id, rel] : root)
            if (ends_with(rel.type, "/officeDocument")) workbook = resolve("", rel.target);
        const ZipArchive::Entry* part = zip_.find(workbook);
        if (!part) return fail("not an Excel workbook: the zip archive holds no workbook part");
        // The .bin check runs only after the part is found, so a missing part reports the general
        // error.
        if (ends_with(workbook, ".bin")) return fail("binary workbook (.xlsb): this format is not supported");

        std::map<std::string, Relationship> rels;
        if (!parse_rels(workbook, rels)) return false;
        std::string shared, styles;
        for (const auto& [id, rel] : rels) {
            if (ends_with(rel.type, "/sharedStrings")) shared = resolve(workbook, rel.target);
            else if (ends_with(rel.type, "/styles")) styles = resolve(workbook, rel.target);
        }
        std::vector<SheetRef> sheets;
        WorkbookHandler wh(sheets, book_.is_1904);
        if (!parse_xml(zip_, *part, wh, error_)) return false;
        if (const ZipArchive::Entry* e = shared.empty() ? nullptr : zip_.find(shared)) {
            // Done with the inflated bytes before a worksheet takes the inflater.
            std::string_view bytes;
            // Parts above kWholeAtMost are parsed from the stream. The others are inflated whole
            // into bytes and parsed from memory.
            if (e->size > kWholeAtMost ? !parse_shared_strings(zip_, *e, book_.strings, error_)
                                       : !zip_.read_whole(*e, bytes, *inflater_, error_) ||
                                             !parse_shared_strings(e->name, bytes, book_.strings, error_))
                return false;
        }
        // Recorded before any sheet is read and passed to every sheet in its context.
        size_t shared_count = book_.strings.size();
        std::vector<uint16_t> xf_formats;
        if (const ZipArchive::Entry* e = styles.empty() ? nullptr : zip_.find(styles)) {
            StylesHandler h(xf_formats, book_.format_codes);
            if (!parse_xml(zip_, *e, h, error_)) return false;
        }

        SheetFaults faults;
        for (const SheetRef& ref : sheets) {
            auto rel = rels.find(ref.rel_id);
            const std::string& type = rel == rels.end() ? std::string() : rel->second.type;
            // Any type ending in "Macrosheet" is a macro sheet. A sheet without a relationship is
            // treated as a worksheet, and read_sheet then fails for it.
            SheetKind kind = ends_with(type, "/chartsheet")  ? SheetKind::Chart
                             : ends_with(type, "Macrosheet") ? SheetKind::Macro
                                                             : SheetKind::Worksheet;
            // The sheet is added before it is read, so chart sheets and sheets that fail still
            // appear in the book, just without cells.
            SheetData& sheet = book_.add_sheet(ref.name, kind, ref.visibility);
            if (kind == SheetKind::Chart) continue;
            SheetBuilder cells(sheet, book_.cell_total);
            SkippedCells skipped;
            if (read_sheet(ref, rel == rels.end() ? nullptr : &rel->second, workbook, cells,
                           {book_, shared_count, xf_formats, &skipped})) {
                faults.read();
                // A sheet that read well but skipped cells adds one message naming it.
                if (skipped.count) book_.skipped_parts.push_back(skipped.message(ref.name));
                continue;
            }
            // Only a size-limit error ends the whole read. Any other failure is passed to
            // faults.skip, and the loop goes on with the next sheet.
            if (error_.find("workbook too large") != std::string::npos) return false;
            faults.skip(book_, cells, error_);
        }
        // faults.finish gives the final result from what the sheets did.
        return faults.finish(book_, error_);
    }

private:
    bool read_sheet(const SheetRef& ref, const Relationship* rel, const std::string& workbook, SheetBuilder& cells,
                    const SheetContext& context) {
        if (!rel) return fail("sheet \"" + excerpt(ref.name) + "\": the workbook names no part for it");
        std::string path = resolve(workbook, rel->target);
        const ZipArchive::Entry* e = zip_.find(path);
        if (!e)
            return fail("sheet \"" + excerpt(ref.name) + "\": its part " + excerpt(path) +
                        " is missing from the archive");
        // Two guesses are reserved from the declared size, at 32 and 48 bytes per cell, each
        // capped at kMaxCellGuess.
        cells.reserve(cell_guess(e->size, kBytesPerCellGuess), cell_guess(e->size, kBytesPerCellMost));
        std::string_view bytes;
        if (e->size > kWholeAtMost ? !parse_sheet(zip_, *e, cells, context, error_)
                                   : !zip_.read_whole(*e, bytes, *inflater_, error_) ||
                                         !parse_sheet(e->name, bytes, cells, context, error_))
            return fail("sheet \"" + excerpt(ref.name) + "\": " + error_);
        // finish runs only after a successful parse.
        cells.finish();
        return true;
    }

    // Returns false so a caller can set the error and return in one statement.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool parse_rels(std::string_view part, std::map<std::string, Relationship>& rels) {
        const ZipArchive::Entry* e = zip_.find(part.empty() ? "_rels/.rels" : rels_part(part));
        RelsHandler h(rels);
        // A missing relationships part is not an error: it returns true and leaves rels as it was.
        return !e || parse_xml(zip_, *e, h, error_);
    }

    WorkbookData& book_;
    std::string& error_;
    ZipArchive zip_;
    KeptInflater inflater_;  // shared strings and worksheet parts inflated whole
};

}  // namespace

// Each call builds a fresh reader. Results go into book, and any failure message into error.
bool read_xlsx(const uint8_t* data, size_t size, WorkbookData& book, std::string& error) {
    return XlsxReader(book, error).run(data, size);
}

}  // namespace reader::detail

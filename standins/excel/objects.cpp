/*
 * Serves Excel's Automation object model over shared workbook state: Application leads to
 * Workbooks, a Workbook to its Sheets or Worksheets and Window, a sheet to Ranges. Every class
 * derives Object<T>, names its kind and identity, and lists its members in a static table of name,
 * a count, a getter and a setter lambda. Objects hold the AppState and BookState through shared
 * pointers, so each handed-out object sees the same open books, active sheet, find settings and
 * journal. Once a book closes, every object made from it reports itself unusable through
 * closed_book. Only create_application leaves this file; every other object is reached from the
 * Application it returns.
 */
#include "standins/excel/objects.h"

#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <climits>

#include "standins/excel/dispatch.h"
#include "standins/excel/display.h"
#include "standins/excel/model.h"

namespace excel_standin {
namespace {

using Book = std::shared_ptr<BookState>;
using App = std::shared_ptr<AppState>;

// Excel's own enumeration values for Find's LookIn, LookAt, SearchOrder and SearchDirection;
// callers pass these numbers.
const long xlValues = -4163, xlFormulas = -4123, xlComments = -4144;
const long xlWhole = 1, xlPart = 2, xlByRows = 1, xlByColumns = 2, xlNext = 1, xlPrevious = 2;
const size_t kMostValueCells = 1000000;  // a bigger Value array would only exhaust memory

// Every object bound to a book returns this from unusable(): null while the book is open, else the
// message the call fails with.
const wchar_t* closed_book(const Book& book) {
    return book->open ? nullptr : L"The workbook of this object has been closed.";
}

// Ordinal comparison ignoring case, so an item named "sheet1" is found as "Sheet1"; no locale
// rules apply.
bool same_text(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Item's argument: a text names an item, anything else numbers it from 1.
// Returns the 0-based position among `count` items, or -1 with the call failed.
template <class NameOf>
long item_position(Call& c, size_t count, NameOf name_of) {
    // A string argument selects by name; any other variant type is read as a number, so a numeric
    // string in a VT_BSTR is still taken as a name.
    if (!c.require(0)) return -1;
    const VARIANT* v = c.arg(0);
    if (V_VT(v) == VT_BSTR) {
        std::wstring name;
        c.read(0, name);
        for (size_t i = 0; i < count; ++i)
            if (same_text(name_of(i), name)) return static_cast<long>(i);
        c.fail(L"There is no item named '" + name + L"' (subscript out of range).");
        return -1;
    }
    long number = 0;
    if (!c.read(0, number)) return -1;
    // The valid range is 1..count; with count 0 every number fails, and a name search over zero
    // items falls through to its failure.
    if (number < 1 || static_cast<size_t>(number) > count) {
        c.fail(L"There is no item number " + std::to_wstring(number) + L" (subscript out of range).");
        return -1;
    }
    return number - 1;
}

// ---------------------------------------------------------------- Range

enum class View { Cells, Rows, Columns };

// A rectangle of one sheet in one book; the view decides whether Item and Count work on cells,
// rows or columns.
class RangeObject : public Object<RangeObject> {
public:
    RangeObject(App app, Book book, size_t sheet, Area area, View view = View::Cells)
        : Object(std::move(app), true), book(std::move(book)), sheet(sheet), area(area), view(view) {}
    const wchar_t* kind() const override { return L"Range"; }
    std::wstring identity() const override {
        // Identity has the form [Book]Sheet!A1 with relative address parts, used in the release
        // journal.
        return L"[" + book->name + L"]" + book->sheets[sheet].name + L"!" + address(false, false);
    }
    const wchar_t* unusable() const override { return closed_book(book); }
    const wchar_t* default_member() const override { return L"_Default"; }
    static const std::vector<Member<RangeObject>>& members();

    std::wstring address(bool row_abs, bool col_abs) const {
        return format_address(area, book->grid, row_abs, col_abs);
    }
    // A single-cell Range at 0-based row and col of the same book and sheet; Find hands its hits
    // back through it.
    RangeObject* cell(int row, int col, View v = View::Cells) const {
        return new RangeObject(app_, book, sheet, {row, col, row, col}, v);
    }
    void item(Call& c);
    void text(Call& c);
    void value(Call& c);
    void select(Call& c);
    void find(Call& c, bool next);

    Book book;
    size_t sheet;
    Area area;
    View view;

private:
    bool after_cell(Call& c, size_t i, int& row, int& col);
};

// Range(address) of a sheet, for Application, Worksheet.
void range_of(Call& c, const App& app, const Book& book, size_t sheet) {
    std::wstring text;
    if (!c.require(0) || !c.read(0, text)) return;
    Area area;
    // The address is parsed against the book's grid only after the sheet is known to have cells.
    if (!book->has_cells(sheet)) return c.fail(L"A chart sheet has no cells.");
    if (!parse_address(text, book->grid, area)) return c.fail(L"'" + text + L"' is not a valid range address.");
    c.set(new RangeObject(app, book, sheet, area));
}

// Item(row, col) offsets from the range's top-left and may reach outside the range; Item(n) counts
// along the view.
void RangeObject::item(Call& c) {
    long r = 0, k = 0;
    if (!c.require(0) || !c.read(0, r) || !c.read(1, k)) return;
    // The positions are computed in long long so that large or negative arguments cannot overflow
    // int before the bounds check.
    long long row0 = area.row0, col0 = area.col0, row1, col1;
    // Two arguments give one cell: on B2 (row0 1, col0 1), Item(2, 3) gives row 2, column 3, that
    // is D3.
    if (c.given(1)) {
        row0 += r - 1;
        col0 += k - 1;
        row1 = row0;
        col1 = col0;
    } else if (view == View::Rows) {
        row0 = row1 = row0 + r - 1;
        col1 = area.col1;
    } else if (view == View::Columns) {
        col0 = col1 = col0 + r - 1;
        row1 = area.row1;
    } else {
        row0 += (r - 1) / area.cols();
        col0 += (r - 1) % area.cols();
        row1 = row0;
        col1 = col0;
    }
    // Only a lone index must be at least 1; two-argument offsets below 1 are allowed and just fail
    // the sheet bounds check if they go too far.
    if (r < 1 && !c.given(1)) return c.fail(L"Item numbers start at 1.");
    // The result must lie on the sheet, not inside the range.
    if (row0 < 0 || col0 < 0 || row1 >= book->grid.rows || col1 >= book->grid.cols)
        return c.fail(L"That item lies outside the sheet.");
    Area a{static_cast<int>(row0), static_cast<int>(col0), static_cast<int>(row1), static_cast<int>(col1)};
    c.set(new RangeObject(app_, book, sheet, a));
}

void RangeObject::text(Call& c) {
    // The product is taken in long long, as an area can be every cell of the grid.
    long long total = static_cast<long long>(area.rows()) * area.cols();
    // One text when every cell shows the same, else Null. Only the cells
    // held are read: the others show nothing.
    long long held = 0;
    bool differ = false;
    std::wstring common;
    // A chart sheet has no cells, so its text stays empty.
    if (book->has_cells(sheet)) {
        auto differs = [&](int r, int k) {
            std::wstring t = book->text(sheet, r, k);
            // The first held cell's text becomes the one the others are compared with.
            if (held++ == 0) common = std::move(t);
            else differ = t != common;
            return differ;
        };
        int r, k;  // the walk starts after the last cell, with the first
        scan_held(HeldByRows(book->sheet(sheet)), area, area.row1, area.col1, false, false, differs, r, k);
    }
    // Unheld cells show an empty text, so a mix of held and unheld cells differs unless the held
    // ones show "" too: in a 3-cell range with two held cells showing "x", held is 2 < 3 and the
    // result is Null.
    if (differ || (held > 0 && held < total && !common.empty())) {
        VARIANT null;
        V_VT(&null) = VT_NULL;
        return c.set_variant(null);
    }
    c.set(common);
}

// The caller owns the returned variant and must clear it; an empty cell or a chart sheet gives
// VT_EMPTY.
VARIANT cell_value(const BookState& book, size_t sheet, int row, int col) {
    VARIANT v;
    VariantInit(&v);
    if (!book.has_cells(sheet)) return v;
    reader::Cell cell = book.sheet(sheet).cell(row, col);
    switch (cell.type) {
    case reader::CellType::Number:
        if (book.format(cell.format).is_date()) {  // a number formatted as a date is a Date
            // Automation dates count from 30 December 1899 and know no 29 February 1900.
            double serial = cell.number;
            V_VT(&v) = VT_DATE;
            // In the 1904 system serial 0 becomes 1462, which Automation reads as 1 January 1904.
            // In the 1900 system serial 1 becomes 2, Automation's 1 January 1900; from 60, the
            // fictitious 29 February, serials pass unchanged, so 61 is 1 March in both.
            V_DATE(&v) = book.workbook->date1904() ? serial + 1462 : serial < 60 ? serial + 1 : serial;
        } else {
            V_VT(&v) = VT_R8;
            V_R8(&v) = cell.number;
        }
        break;
    case reader::CellType::String: {
        std::wstring t = utf16(cell.text);
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = SysAllocStringLen(t.data(), static_cast<UINT>(t.size()));
        break;
    }
    case reader::CellType::Bool:
        V_VT(&v) = VT_BOOL;
        V_BOOL(&v) = cell.boolean ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case reader::CellType::Error:  // CVErr(xlErrDiv0) and the like: 2000 + the code
        V_VT(&v) = VT_ERROR;
        // An error code of 7 gives 0x800A0000 + 2007, that is 0x800A07D7.
        V_ERROR(&v) = static_cast<SCODE>(0x800A0000 + 2000 + cell.error);
        break;
    default: break;
    }
    return v;
}

void RangeObject::value(Call& c) {
    // One cell gives its value itself, not a one-element array.
    if (area.rows() == 1 && area.cols() == 1) {
        VARIANT v = cell_value(*book, sheet, area.row0, area.col0);
        return c.set_variant(v);
    }
    // The count is checked in unsigned long long before any allocation; a whole-sheet range fails
    // here.
    if (static_cast<unsigned long long>(area.rows()) * area.cols() > kMostValueCells)
        return c.fail(L"The range is too large to hand over its values at once.");
    // Both dimensions start at 1, rows first, as VBA expects of Range.Value.
    SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(area.rows()), 1}, {static_cast<ULONG>(area.cols()), 1}};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
    if (!array) return c.fail(L"Out of memory.");
    for (int r = area.row0; r <= area.row1; ++r) {
        for (int k = area.col0; k <= area.col1; ++k) {
            LONG at[2] = {r - area.row0 + 1, k - area.col0 + 1};
            VARIANT v = cell_value(*book, sheet, r, k);
            // SafeArrayPutElement stores a copy of the variant, so the local one is cleared to
            // free its string.
            SafeArrayPutElement(array, at, &v);
            VariantClear(&v);
        }
    }
    VARIANT result;
    V_VT(&result) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(&result) = array;
    c.set_variant(result);
}

// Select works only on the active sheet of the active book; elsewhere the call fails without
// changing anything.
void RangeObject::select(Call& c) {
    if (app_->active() != book || book->active_sheet != sheet)
        return c.fail(L"Select failed: the range is not on the active sheet of the active workbook.");
    SheetState& s = book->sheets[sheet];
    // The selection is kept as a relative address such as B2:C3 and written to the journal.
    s.selection = address(false, false);
    app_->journal.write({L"select", book->name, s.name, s.selection});
    c.set(true);
}

// Argument i as the cell a search starts after: the first cell of a Range
// of the same sheet that lies inside this range. Absent: the first cell.
bool RangeObject::after_cell(Call& c, size_t i, int& row, int& col) {
    // Without an After argument the search starts after the range's first cell.
    row = area.row0;
    col = area.col0;
    if (!c.given(i)) return true;
    // A missing or non-object argument fails inside c.object; an object handed back holds a
    // reference, released below on both paths.
    ObjectBase* object = c.object(i);
    if (!object) return false;
    auto* after = dynamic_cast<RangeObject*>(object);
    bool ok =
        after && after->book == book && after->sheet == sheet && area.contains(after->area.row0, after->area.col0);
    if (ok) {
        row = after->area.row0;
        col = after->area.col0;
    }
    object->Release();
    if (!ok) c.fail(L"After must be a cell in the searched range.");
    return ok;
}

void RangeObject::find(Call& c, bool next) {
    // Find starts from the settings the last Find saved; FindNext uses them unchanged and always
    // searches forward.
    FindSettings s = app_->find;
    long look_in = app_->look_in, direction = xlNext;
    int row, col;
    if (next) {
        if (!after_cell(c, 0, row, col)) return;
    } else {
        // Omitted LookAt and SearchOrder keep what the last Find used.
        long look_at = s.whole ? xlWhole : xlPart, order = s.by_columns ? xlByColumns : xlByRows;
        bool format = false;
        // MatchCase is reset before reading, so an omitted MatchCase means false rather than the
        // previous search's value.
        s.match_case = false;
        if (!c.require(0) || !c.read(0, s.what) || !after_cell(c, 1, row, col) || !c.read(2, look_in) ||
            !c.read(3, look_at) || !c.read(4, order) || !c.read(5, direction) || !c.read(6, s.match_case) ||
            !c.read(7, s.match_byte) || !c.read(8, format))
            return;
        // Nothing is stored until every argument has passed its checks, so a rejected Find leaves
        // the saved settings as they were.
        if (look_in != xlValues && look_in != xlFormulas && look_in != xlComments)
            return c.fail(L"LookIn must be xlValues, xlFormulas or xlComments.");
        if ((look_at != xlWhole && look_at != xlPart) || (order != xlByRows && order != xlByColumns) ||
            (direction != xlNext && direction != xlPrevious))
            return c.fail(L"LookAt, SearchOrder or SearchDirection has no such value.");
        s.whole = look_at == xlWhole;
        s.by_columns = order == xlByColumns;
        // Saved for FindNext, together with LookIn, which is kept apart from FindSettings.
        app_->find = s;
        app_->look_in = look_in;
    }
    // A search in comments finds nothing; no hit gives Nothing, not a failure.
    int found_row, found_col;
    // Formulas are not kept, so xlFormulas looks at the values as entered; no cell has a comment.
    if (look_in != xlComments && find_in_range(*book, sheet, area, row, col, s, direction == xlPrevious,
                                               look_in == xlValues, found_row, found_col))
        c.set(cell(found_row, found_col));
    else c.set(static_cast<ObjectBase*>(nullptr));
}

const std::vector<Member<RangeObject>>& RangeObject::members() {
    using R = RangeObject;
    static const std::vector<Member<R>> table = {
        {L"Row", 0, [](R& r, Call& c) { c.set(static_cast<long>(r.area.row0 + 1)); }, nullptr},
        {L"Column", 0, [](R& r, Call& c) { c.set(static_cast<long>(r.area.col0 + 1)); }, nullptr},
        {L"Rows", 0, [](R& r, Call& c) { c.set(new R(r.app(), r.book, r.sheet, r.area, View::Rows)); }, nullptr},
        {L"Columns", 0, [](R& r, Call& c) { c.set(new R(r.app(), r.book, r.sheet, r.area, View::Columns)); }, nullptr},
        {L"Count", 0,
         [](R& r, Call& c) {
             // Count follows the view: rows for Rows, columns for Columns, cells otherwise.
             long long n = r.view == View::Rows      ? r.area.rows()
                           : r.view == View::Columns ? r.area.cols()
                                                     : static_cast<long long>(r.area.rows()) * r.area.cols();
             // A whole-sheet range has more cells than a long holds, so Count fails instead of
             // wrapping.
             if (n > LONG_MAX) return c.fail(L"Overflow: the range has more cells than Count can give.");
             c.set(static_cast<long>(n));
         },
         nullptr},
        {L"Address", 5,
         [](R& r, Call& c) {
             // Omitted arguments leave these defaults: both parts absolute ($A$1), A1 style, not
             // external.
             bool row_abs = true, col_abs = true, external = false;
             long style = 1;
             if (!c.read(0, row_abs) || !c.read(1, col_abs) || !c.read(2, style) || !c.read(3, external)) return;
             // RowAbsolute and ColumnAbsolute are the only arguments that change the result; any
             // R1C1 style, External or RelativeTo fails.
             if (style != 1 || external || c.given(4))
                 return c.fail(L"Only A1-style addresses without external or relative references are served.");
             c.set(r.address(row_abs, col_abs));
         },
         nullptr},
        {L"Text", 0, [](R& r, Call& c) { r.text(c); }, nullptr},
        {L"Value", 1, [](R& r, Call& c) { r.value(c); }, nullptr},
        {L"Item", 2, [](R& r, Call& c) { r.item(c); }, nullptr},
        {L"_Default", 2, [](R& r, Call& c) { c.count() > 0 && c.given(0) ? r.item(c) : r.value(c); }, nullptr},
        {L"Select", 0, [](R& r, Call& c) { r.select(c); }, nullptr},
        {L"Find", 9, [](R& r, Call& c) { r.find(c, false); }, nullptr},
        {L"FindNext", 1, [](R& r, Call& c) { r.find(c, true); }, nullptr},
    };
    return table;
}

// ---------------------------------------------------------------- sheets

class SheetObject : public Object<SheetObject> {
public:
    SheetObject(App app, Book book, size_t index) : Object(std::move(app), true), book(std::move(book)), index(index) {}
    // A sheet with cells is a Worksheet, any other a Chart.
    const wchar_t* kind() const override { return book->has_cells(index) ? L"Worksheet" : L"Chart"; }
    std::wstring identity() const override { return L"[" + book->name + L"]" + book->sheets[index].name; }
    const wchar_t* unusable() const override { return closed_book(book); }
    static const std::vector<Member<SheetObject>>& members();

    Book book;
    size_t index;
};

const std::vector<Member<SheetObject>>& SheetObject::members() {
    using S = SheetObject;
    static const std::vector<Member<S>> table = {
        {L"Name", 0, [](S& s, Call& c) { c.set(s.book->sheets[s.index].name); }, nullptr},
        {L"Index", 0, [](S& s, Call& c) { c.set(static_cast<long>(s.index + 1)); }, nullptr},
        {L"Activate", 0,
         [](S& s, Call& c) {
             // Hidden and very hidden sheets both fail, as only Visible passes.
             if (s.book->sheets[s.index].visibility != reader::Visibility::Visible)
                 return c.fail(L"A hidden sheet cannot be activated.");
             // The book becomes active before its active sheet changes, so ActiveSheet of the
             // Application then gives this sheet.
             s.app()->activate(s.book);
             s.book->active_sheet = s.index;
         },
         nullptr},
        {L"UsedRange", 0,
         [](S& s, Call& c) {
             if (!s.book->has_cells(s.index)) return c.fail(L"A chart sheet has no cells.");
             Area used;
             if (!s.book->used_area(s.index, used)) used = Area{};  // A1 on an empty sheet
             c.set(new RangeObject(s.app(), s.book, s.index, used));
         },
         nullptr},
        {L"Range", 1, [](S& s, Call& c) { range_of(c, s.app(), s.book, s.index); }, nullptr},
        {L"Cells", 0,
         [](S& s, Call& c) {
             if (!s.book->has_cells(s.index)) return c.fail(L"A chart sheet has no cells.");
             const Grid& g = s.book->grid;
             // Cells covers the whole grid, 0-based from A1 to the last row and column.
             c.set(new RangeObject(s.app(), s.book, s.index, {0, 0, g.rows - 1, g.cols - 1}));
         },
         nullptr},
    };
    return table;
}

// Sheets (every sheet) or Worksheets (worksheets only) of a workbook.
class SheetsObject : public Object<SheetsObject> {
public:
    // The parameter was moved into the member, so the loop reads this->book.
    SheetsObject(App app, Book book, bool worksheets) : Object(std::move(app), true), book(std::move(book)) {
        for (size_t i = 0; i < this->book->sheets.size(); ++i)
            if (!worksheets || this->book->sheets[i].kind == reader::SheetKind::Worksheet) positions.push_back(i);
        name = worksheets ? L"Worksheets" : L"Sheets";
    }
    const wchar_t* kind() const override { return name; }
    std::wstring identity() const override { return book->name; }
    const wchar_t* unusable() const override { return closed_book(book); }
    const wchar_t* default_member() const override { return L"Item"; }
    static const std::vector<Member<SheetsObject>>& members();

    Book book;
    std::vector<size_t> positions;  // in the workbook's sheets
    const wchar_t* name;
};

const std::vector<Member<SheetsObject>>& SheetsObject::members() {
    using S = SheetsObject;
    static const std::vector<Member<S>> table = {
        {L"Count", 0, [](S& s, Call& c) { c.set(static_cast<long>(s.positions.size())); }, nullptr},
        {L"Item", 1,
         [](S& s, Call& c) {
             // Item looks up names and numbers within the filtered list, so Worksheets(1) is the
             // first worksheet even after a chart sheet.
             long i =
                 item_position(c, s.positions.size(), [&](size_t k) { return s.book->sheets[s.positions[k]].name; });
             if (i >= 0) c.set(new SheetObject(s.app(), s.book, s.positions[i]));
         },
         nullptr},
    };
    return table;
}

// ---------------------------------------------------------------- workbooks

class WorkbookObject : public Object<WorkbookObject> {
public:
    WorkbookObject(App app, Book book) : Object(std::move(app), true), book(std::move(book)) {}
    const wchar_t* kind() const override { return L"Workbook"; }
    std::wstring identity() const override { return book->name; }
    const wchar_t* unusable() const override { return closed_book(book); }
    static const std::vector<Member<WorkbookObject>>& members();

    Book book;
};

// A workbook's window: only its caption, which is the workbook's name, with
// " [Repaired]" after it when the workbook opened damaged, read in part.
class WindowObject : public Object<WindowObject> {
public:
    WindowObject(App app, Book book) : Object(std::move(app), true), book(std::move(book)) {}
    const wchar_t* kind() const override { return L"Window"; }
    std::wstring identity() const override { return book->name; }
    const wchar_t* unusable() const override { return closed_book(book); }
    static const std::vector<Member<WindowObject>>& members() {
        static const std::vector<Member<WindowObject>> table = {
            {L"Caption", 0,
             [](WindowObject& w, Call& c) {
                 // The workbook counts as repaired when its reader skipped any part while opening
                 // it.
                 c.set(w.book->name + (w.book->workbook->skipped().empty() ? L"" : L"  [Repaired]"));
             },
             nullptr},
        };
        return table;
    }

    Book book;
};

const std::vector<Member<WorkbookObject>>& WorkbookObject::members() {
    using W = WorkbookObject;
    static const std::vector<Member<W>> table = {
        {L"Name", 0, [](W& w, Call& c) { c.set(w.book->name); }, nullptr},
        {L"Activate", 0, [](W& w, Call&) { w.app()->activate(w.book); }, nullptr},
        {L"Close", 3,
         [](W& w, Call& c) {
             // Filename is read only to check its type; with SaveChanges true the call fails and
             // the book stays open.
             bool save = false;
             std::wstring file;
             if (!c.read(0, save) || !c.read(1, file)) return;
             if (save) return c.fail(L"This Excel only reads workbooks; it cannot save them.");
             w.app()->close(*w.book);
         },
         nullptr},
        {L"Saved", 0, [](W& w, Call& c) { c.set(w.book->saved); }, [](W& w, Call& c) { c.read_value(w.book->saved); }},
        {L"CheckCompatibility", 0, [](W& w, Call& c) { c.set(w.book->check_compatibility); },
         [](W& w, Call& c) { c.read_value(w.book->check_compatibility); }},
        {L"Sheets", 0, [](W& w, Call& c) { c.set(new SheetsObject(w.app(), w.book, false)); }, nullptr},
        {L"Worksheets", 0, [](W& w, Call& c) { c.set(new SheetsObject(w.app(), w.book, true)); }, nullptr},
        {L"ActiveSheet", 0, [](W& w, Call& c) { c.set(new SheetObject(w.app(), w.book, w.book->active_sheet)); },
         nullptr},
    };
    return table;
}

class WorkbooksObject : public Object<WorkbooksObject> {
public:
    explicit WorkbooksObject(App app) : Object(std::move(app), true) {}
    const wchar_t* kind() const override { return L"Workbooks"; }
    const wchar_t* default_member() const override { return L"Item"; }
    static const std::vector<Member<WorkbooksObject>>& members();
};

const std::vector<Member<WorkbooksObject>>& WorkbooksObject::members() {
    using W = WorkbooksObject;
    static const std::vector<Member<W>> table = {
        {L"Count", 0, [](W& w, Call& c) { c.set(static_cast<long>(w.app()->books.size())); }, nullptr},
        {L"Item", 1,
         [](W& w, Call& c) {
             // Workbooks are numbered and named in the Application's order of books.
             const auto& books = w.app()->books;
             long i = item_position(c, books.size(), [&](size_t k) { return books[k]->name; });
             if (i >= 0) c.set(new WorkbookObject(w.app(), books[i]));
         },
         nullptr},
        // Open(Filename, UpdateLinks, ReadOnly, Format, Password, WriteResPassword, ...):
        // only reading, so the flags and passwords change nothing here.
        {L"Open", 15,
         [](W& w, Call& c) {
             // The flags and passwords are read so that a wrongly typed argument still fails the
             // call, then go unused.
             std::wstring file, password, write_password;
             long update_links = 0, format = 0;
             bool read_only = false;
             if (!c.require(0) || !c.read(0, file) || !c.read(1, update_links) || !c.read(2, read_only) ||
                 !c.read(3, format) || !c.read(4, password) || !c.read(5, write_password))
                 return;
             std::wstring error;
             // On failure open returns no book and fills error, which becomes the call's message.
             Book book = w.app()->open(file, error);
             if (!book) return c.fail(error);
             c.set(new WorkbookObject(w.app(), book));
         },
         nullptr},
    };
    return table;
}

// ---------------------------------------------------------------- Application

std::atomic<int> g_applications{0};

class ApplicationObject : public Object<ApplicationObject> {
public:
    // Each Application gets the next number of a process-wide counter for its AppState.
    ApplicationObject() : Object(std::make_shared<AppState>(++g_applications), false) {}
    // On release the journal records visibility, every book still open and every object still
    // referenced, in that order.
    ~ApplicationObject() override {
        const Journal& j = app_->journal;
        j.write({L"release", app_->visible ? L"visible=1" : L"visible=0"});
        for (const Book& book : app_->books) j.write({L"left-open", book->name});
        for (ObjectBase* object : app_->objects) j.write({L"referenced", object->kind(), object->identity()});
    }
    const wchar_t* kind() const override { return L"Application"; }
    static const std::vector<Member<ApplicationObject>>& members();

    // Fails the call when no book is open; callers test the result before going on.
    Book active_book(Call& c) {
        Book book = app_->active();
        if (!book) c.fail(L"No workbook is open.");
        return book;
    }
};

const std::vector<Member<ApplicationObject>>& ApplicationObject::members() {
    using A = ApplicationObject;
    static const std::vector<Member<A>> table = {
        {L"Workbooks", 0, [](A& a, Call& c) { c.set(new WorkbooksObject(a.app())); }, nullptr},
        {L"ActiveWorkbook", 0,
         [](A& a, Call& c) {
             Book book = a.app()->active();
             // ActiveWorkbook, ActiveWindow and ActiveSheet give Nothing when no book is open,
             // while Sheets, Worksheets and Range below fail.
             c.set(book ? new WorkbookObject(a.app(), book) : nullptr);
         },
         nullptr},
        {L"ActiveWindow", 0,
         [](A& a, Call& c) {
             Book book = a.app()->active();
             c.set(book ? new WindowObject(a.app(), book) : nullptr);
         },
         nullptr},
        {L"ActiveSheet", 0,
         [](A& a, Call& c) {
             Book book = a.app()->active();
             c.set(book ? new SheetObject(a.app(), book, book->active_sheet) : nullptr);
         },
         nullptr},
        {L"Sheets", 0,
         [](A& a, Call& c) {
             if (Book book = a.active_book(c)) c.set(new SheetsObject(a.app(), book, false));
         },
         nullptr},
        {L"Worksheets", 0,
         [](A& a, Call& c) {
             if (Book book = a.active_book(c)) c.set(new SheetsObject(a.app(), book, true));
         },
         nullptr},
        {L"Range", 1,
         [](A& a, Call& c) {
             if (Book book = a.active_book(c)) range_of(c, a.app(), book, book->active_sheet);
         },
         nullptr},
        {L"DisplayAlerts", 0, [](A& a, Call& c) { c.set(a.app()->display_alerts); },
         [](A& a, Call& c) { c.read_value(a.app()->display_alerts); }},
        {L"Visible", 0, [](A& a, Call& c) { c.set(a.app()->visible); },
         [](A& a, Call& c) {
             bool visible = false;
             // Setting the value it already has writes no journal line.
             if (!c.read_value(visible) || visible == a.app()->visible) return;
             a.app()->visible = visible;
             a.app()->journal.write({L"visible", visible ? L"1" : L"0"});
         }},
        {L"AutomationSecurity", 0, [](A& a, Call& c) { c.set(a.app()->automation_security); },
         [](A& a, Call& c) {
             long level = 0;
             if (!c.read_value(level)) return;
             // Values outside 1 to 3 fail and leave the level and the journal unchanged.
             if (level < 1 || level > 3) return c.fail(L"AutomationSecurity takes 1, 2 or 3.");
             a.app()->automation_security = level;
             a.app()->journal.write({L"security", std::to_wstring(level)});
         }},
        {L"Quit", 0, [](A& a, Call&) { a.app()->end(); }, nullptr},
    };
    return table;
}

}  // namespace

// The only way into the object model from outside this file; each call creates a new Application
// with its own state.
IDispatch* create_application() { return new ApplicationObject(); }

}  // namespace excel_standin

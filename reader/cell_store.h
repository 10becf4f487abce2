// Compact in-memory form of a read workbook: one string pool per workbook and,
// per sheet, the present cells sorted by (row, column) with a row index.
#pragma once
#include "grow_buffer.h"
#include "workbook_reader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

namespace reader::detail {

// Limits that keep a hostile file from taking the process's memory.
constexpr size_t kMaxCells = size_t(32) << 20;       // per workbook
constexpr size_t kMaxPoolBytes = size_t(512) << 20;  // string bytes per workbook
constexpr size_t kMaxSheets = 65535;
constexpr int kMaxRows = 1 << 20;  // xlsx sheet limits
constexpr int kMaxCols = 1 << 14;

// An RK value: BIFF's 4-byte form of a number, a whole number or the high
// 30 bits of a double, either one possibly in hundredths.
// Whole numbers and floats, with and without hundredths, come mixed at
// random: every form is worked out and one picked by masks, not by branches
// a processor would guess wrong half the time.
inline double rk_value(uint32_t rk) {
    double whole = double(int32_t(rk) >> 2), floating;
    uint64_t whole_bits, float_bits = uint64_t(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&whole_bits, &whole, 8);
    uint64_t is_whole = uint64_t(0) - uint64_t((rk >> 1) & 1);
    uint64_t bits = (whole_bits & is_whole) | (float_bits & ~is_whole);
    std::memcpy(&floating, &bits, 8);
    double hundredths = floating / 100;
    uint64_t hundredths_bits, is_hundredths = uint64_t(0) - uint64_t(rk & 1);
    std::memcpy(&hundredths_bits, &hundredths, 8);
    bits = (hundredths_bits & is_hundredths) | (bits & ~is_hundredths);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// The RK value that gives back exactly value, bit for bit; false when none does.
bool to_rk(double value, uint32_t& rk);

// 8 bytes; the row is the row index's. A number that an RK value gives
// back exactly (nearly all) is kept as that value, any other in the sheet's
// table of numbers: most cells take no 8-byte value.
struct StoredCell {
    static constexpr uint16_t kColumn = 0x3FFF;  // in col_bits: the column
    static constexpr uint16_t kRk = 0x4000;      // value is an RK value
    static constexpr uint16_t kFormula = 0x8000;
    // Any other value: the type above its payload.
    static constexpr int kTypeShift = 29;
    static constexpr uint32_t kPayload = (uint32_t(1) << kTypeShift) - 1;
    uint16_t col_bits;  // column | kRk | kFormula
    uint16_t format;
    uint32_t value;  // RK value, or type << kTypeShift | number table index, StringPool id, bool or error code

    int col() const { return col_bits & kColumn; }
};
static_assert(sizeof(StoredCell) == 8, "a stored cell takes 8 bytes");
static_assert(kMaxCols <= StoredCell::kColumn + 1, "a column fits its bits");
// Text ids and table indexes stay below the cell limit (a text ends a
// record's run of texts at most a record past it).
static_assert(kMaxCells <= StoredCell::kPayload / 2, "a payload fits its bits");

// Plain values (a sheet's cells, a pool's text ends) in a buffer that grows
// in place where it can: a kept vector that grows maps only its new pages.
template <class T>
class GrowVector {
public:
    GrowVector() = default;
    // A moved-from vector is left whole (empty or the other's), never with
    // counts that do not match its buffer.
    GrowVector(GrowVector&& other) noexcept { swap(other); }
    GrowVector& operator=(GrowVector&& other) noexcept {
        swap(other);
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    T* data() { return cells(); }
    const T* data() const { return cells(); }
    T* begin() { return cells(); }
    T* end() { return cells() + size_; }
    const T* begin() const { return cells(); }
    const T* end() const { return cells() + size_; }
    T& operator[](size_t i) { return cells()[i]; }
    const T& operator[](size_t i) const { return cells()[i]; }
    const T& front() const { return cells()[0]; }
    const T& back() const { return cells()[size_ - 1]; }
    T& back() { return cells()[size_ - 1]; }

    void clear() { size_ = 0; }
    // Keeps the first count cells (count <= size()).
    void shrink(size_t count) { size_ = count; }
    // For a writer that fills the room past size() itself: its cells up to
    // count (count <= capacity()) are the vector's.
    void take_written(size_t count) { size_ = count; }
    void reserve(size_t count) {
        if (count > capacity_) grow(count);
    }
    [[gnu::always_inline]] void push_back(const T& cell) {
        if (size_ == capacity_) grow(size_ + 1);
        cells()[size_++] = cell;
    }
    void swap(GrowVector& other) noexcept {
        bytes_.swap(other.bytes_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    void grow(size_t count) {
        size_t want = std::max<size_t>({count, 2 * capacity_, 256});
        bytes_.room_keeping(want * sizeof(T), size_ * sizeof(T));
        capacity_ = bytes_.capacity() / sizeof(T);
    }
    T* cells() const { return reinterpret_cast<T*>(bytes_.data()); }

    GrowBuffer bytes_{true};
    size_t size_ = 0;
    size_t capacity_ = 0;
};
using CellVector = GrowVector<StoredCell>;

// Memory of workbooks already closed, kept for the next one: reading into
// pages that are already mapped costs no faults and no regrowing. A workbook
// takes its string pool and cell vectors from here and hands them back,
// emptied, when it is destroyed (its texts are gone by then).
namespace spare {
void take_pool(GrowBuffer& chars, GrowVector<uint32_t>& ends);
void give_pool(GrowBuffer& chars, GrowVector<uint32_t>& ends);
// Into an empty cells: the smallest spare vector with room for at least
// minimum cells, if there is one.
void take_cells(CellVector& cells, size_t minimum);
void give_cells(CellVector& cells);
}  // namespace spare

// All texts of one workbook, back to back; a text is known by its number.
class StringPool {
public:
    StringPool() { spare::take_pool(chars_, ends_); }
    ~StringPool() { spare::give_pool(chars_, ends_); }
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // False when the pool would grow past kMaxPoolBytes.
    bool add(std::string_view text, uint32_t& id);
    // For a text converted straight into the pool: room for up to max bytes
    // after the last text, or null when that could pass a limit (add() then
    // decides exactly). commit() makes the first bytes of the room the next text.
    char* room(size_t max) {
        if (max > kMaxPoolBytes - used_ || ends_.size() >= kMaxCells) return nullptr;
        if (!chars_.data() || chars_.capacity() - used_ < max) grow(max);
        return chars() + used_;
    }
    uint32_t commit(size_t bytes) {
        used_ += bytes;
        ends_.push_back(uint32_t(used_));
        return uint32_t(ends_.size() - 1);
    }
    std::string_view get(uint32_t id) const {
        uint32_t begin = id ? ends_[id - 1] : 0;
        return std::string_view(chars() + begin, ends_[id] - begin);
    }
    size_t size() const { return ends_.size(); }
    // Drops the texts added after the first count.
    void truncate(size_t count) {
        ends_.shrink(count);
        used_ = count ? ends_[count - 1] : 0;
    }
    void reserve(size_t texts, size_t bytes = 0) {
        ends_.reserve(texts);
        bytes = std::min(bytes, kMaxPoolBytes);
        if (bytes > used_ && chars_.capacity() - used_ < bytes - used_) grow(bytes - used_);
    }

private:
    void grow(size_t room);
    char* chars() const { return reinterpret_cast<char*>(chars_.data()); }
    // The texts are chars_'s first used_ bytes; the rest is room, left unset
    // and kept across workbooks with the pages it has already taken.
    GrowBuffer chars_{true};
    size_t used_ = 0;
    GrowVector<uint32_t> ends_;
};

class SheetData final : public Sheet {
public:
    SheetData(std::string name, SheetKind kind, Visibility visibility, const StringPool& pool)
        : name_(std::move(name)), kind_(kind), visibility_(visibility), pool_(&pool) {}
    ~SheetData() override { spare::give_cells(cells_); }

    const std::string& name() const override { return name_; }
    SheetKind kind() const override { return kind_; }
    Visibility visibility() const override { return visibility_; }
    bool empty() const override { return cells_.empty(); }
    int first_row() const override { return first_row_; }
    int last_row() const override { return last_row_; }
    int first_col() const override { return first_col_; }
    int last_col() const override { return last_col_; }
    Cell cell(int row, int col) const override;
    int next_row(int row) const override;
    int previous_row(int row) const override;
    void row_columns(int row, int col0, int col1, std::vector<int>& columns) const override;
    // The cells as stored, the row of each and the numbers no RK value
    // holds, for tests that compare two readings.
    const CellVector& stored() const { return cells_; }
    std::vector<int> stored_rows() const;
    const std::vector<double>& numbers() const { return numbers_; }

private:
    friend class SheetBuilder;
    const StoredCell* find(int row, int col) const;
    // The row of the stored cell at index (index < the cell count).
    int row_of(size_t index) const;
    std::string name_;
    SheetKind kind_;
    Visibility visibility_;
    const StringPool* pool_;
    CellVector cells_;             // sorted by (row, col), no duplicates
    std::vector<double> numbers_;  // Number cells' values that no RK value holds
    // Where the cell after the one cell() found last lies: a walk along a
    // row finds its next cell there without a look-up. Its row in the top
    // bits, then the cells left in that row from it, then its index. Only a
    // guess, checked before use, so readers on other threads may overwrite it.
    static constexpr int kLeftShift = 26, kRowShift = 44;
    mutable std::atomic<uint64_t> next_{0};
    // Row index: row_begin_[i] is the first cell of the i-th indexed row,
    // with one extra at the end. Rows from first_row_ to last_row_ are all
    // indexed when that costs no more than the cells themselves; otherwise
    // (a sparse sheet) only the rows that hold cells, listed in present_,
    // so that the index never outgrows the cells. While the sheet is built,
    // both list the runs of cells of one row: their rows and first cells.
    std::vector<uint32_t> row_begin_;
    std::vector<uint32_t> present_;  // sparse: row - first_row_ of each indexed row, ascending
    size_t rows_ = 0;                // rows from the first to the last; 0 when empty
    int first_row_ = 0, last_row_ = 0, first_col_ = 0, last_col_ = 0;
};

// Cells of a sheet left out as damaged: how many, and why the first was.
struct SkippedCells {
    size_t count = 0;
    std::string first;
    void add(std::string why) {
        if (count++ == 0) first = std::move(why);
    }
    // "sheet "S": 2 cells skipped (the first: ...)", for the workbook's list.
    std::string message(std::string_view sheet) const;
};

// Collects the cells of one sheet in any order; finish() sorts them (the last
// of duplicates wins) and builds the row index. Cells in order (nearly
// always) build it as they come: a new run at each new row.
class SheetBuilder {
public:
    SheetBuilder(SheetData& sheet, size_t& workbook_cells) : sheet_(sheet), total_(workbook_cells) { take_room(); }
    ~SheetBuilder() { sync(); }
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    // Each returns false when the workbook's cell limit is reached. Inline:
    // they run once a cell.
    [[gnu::always_inline]] bool add_number(int row, int col, uint16_t format, double value, bool formula = false) {
        uint32_t rk;
        if (to_rk(value, rk)) return add_rk(row, col, format, rk, formula);
        if (!append(row, col, format, formula, typed(CellType::Number, uint32_t(sheet_.numbers_.size())))) return false;
        sheet_.numbers_.push_back(value);
        return true;
    }
    // A number as BIFF's RK value.
    [[gnu::always_inline]] bool add_rk(int row, int col, uint16_t format, uint32_t rk, bool formula = false) {
        return append(row, col | StoredCell::kRk, format, formula, rk);
    }
    [[gnu::always_inline]] bool add_text(int row, int col, uint16_t format, uint32_t text, bool formula = false) {
        return append(row, col, format, formula, typed(CellType::String, text));
    }
    [[gnu::always_inline]] bool add_bool(int row, int col, uint16_t format, bool value, bool formula = false) {
        return append(row, col, format, formula, typed(CellType::Bool, value ? 1 : 0));
    }
    [[gnu::always_inline]] bool add_error(int row, int col, uint16_t format, uint8_t code, bool formula = false) {
        return append(row, col, format, formula, typed(CellType::Error, code));
    }
    [[gnu::always_inline]] bool add_blank(int row, int col, uint16_t format, bool formula = false) {
        return append(row, col, format, formula, typed(CellType::Empty, 0));
    }
    // Index of the cell added last, to fill in a value that arrives later.
    size_t last_index() const { return size_t(at_ - sheet_.cells_.data()) - 1; }
    void set_text(size_t index, uint32_t text);
    // Room for cells cells, or a spare vector with room for at least minimum
    // (for a guess of the count, which may be high).
    void reserve(size_t cells, size_t minimum);
    void reserve(size_t cells) { reserve(cells, cells); }
    void finish();
    // Takes back every cell added, to read the sheet again.
    void clear();

private:
    static uint32_t typed(CellType type, uint32_t payload) {
        return uint32_t(type) << StoredCell::kTypeShift | payload;
    }
    // col_bits: the column, with kRk for an RK value.
    [[gnu::always_inline]] bool append(int row, int col_bits, uint16_t format, bool formula, uint32_t value) {
        if (at_ == end_ && !more_room()) return false;
        int col = col_bits & StoredCell::kColumn;
        if (row != last_row_ || col <= last_col_) new_run(row);
        last_col_ = col;
        StoredCell* c = at_++;
        c->col_bits = uint16_t(col_bits | (formula ? StoredCell::kFormula : 0));
        c->format = format;
        c->value = value;
        return true;
    }
    // Cells are written straight into the vector's room, from at_ up to
    // end_ (its capacity or the workbook's cell limit, whichever comes
    // first); sync() hands them to the vector and the workbook's count.
    void take_room();
    void sync();
    // Room for one more cell; false at the workbook's cell limit.
    bool more_room();
    // Before a cell that does not follow the last one in its row.
    void new_run(int row);
    void sort_cells();
    void finish_index();

    SheetData& sheet_;
    size_t& total_;
    StoredCell* at_ = nullptr;
    StoredCell* end_ = nullptr;
    bool sorted_ = true;
    int last_row_ = -1, last_col_ = 0;  // of the cell added last
    // Once cells come out of order: the row of each cell.
    std::vector<uint32_t> rows_;
};

class WorkbookData final : public Workbook {
public:
    explicit WorkbookData(Format format) : format_(format) {}
    Format format() const override { return format_; }
    bool date1904() const override { return is_1904; }
    size_t sheet_count() const override { return sheets_.size(); }
    const Sheet& sheet(size_t index) const override { return *sheets_.at(index); }
    std::string_view format_code(uint16_t index) const override {
        auto it = format_codes.find(index);
        return it == format_codes.end() ? std::string_view() : std::string_view(it->second);
    }

    SheetData& add_sheet(std::string name, SheetKind kind, Visibility visibility) {
        sheets_.push_back(std::make_unique<SheetData>(std::move(name), kind, visibility, strings));
        return *sheets_.back();
    }

    const std::vector<std::string>& skipped() const override { return skipped_parts; }

    StringPool strings;
    std::map<uint16_t, std::string> format_codes;
    std::vector<std::string> skipped_parts;
    bool is_1904 = false;
    size_t cell_total = 0;

private:
    Format format_;
    std::vector<std::unique_ptr<SheetData>> sheets_;
};

// A workbook read in part: a sheet that cannot be read is left empty and
// listed as skipped; a workbook none of whose sheets can be read is refused
// with the first fault.
class SheetFaults {
public:
    void read() { ++read_; }
    // The sheet could not be read, for the reason in error: its cells go,
    // the reason is listed and error is cleared for the next sheet.
    void skip(WorkbookData& book, SheetBuilder& cells, std::string& error);
    // False, with error set to the first fault, when no sheet could be read.
    bool finish(WorkbookData& book, std::string& error);

private:
    size_t read_ = 0;
    std::string first_;
};

}  // namespace reader::detail

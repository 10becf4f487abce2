#include "cell_store.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace reader::detail {

namespace spare {
namespace {

// Never more than this is kept back: a workbook far larger than the rest
// gives its memory back to the system.
constexpr size_t kMaxSpareVectors = 16;
constexpr size_t kMaxSpareBytes = size_t(256) << 20;

struct Store {
    std::mutex lock;
    GrowBuffer chars{true};
    GrowVector<uint32_t> ends;
    std::vector<CellVector> cells;  // by capacity, smallest first
    size_t cell_bytes = 0;
};

// Never destroyed: a workbook may outlive the statics of its module.
Store& store() {
    static Store* s = new Store;
    return *s;
}

}  // namespace

void take_pool(GrowBuffer& chars, GrowVector<uint32_t>& ends) {
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.lock);
    chars.swap(s.chars);
    ends.swap(s.ends);
}

void give_pool(GrowBuffer& chars, GrowVector<uint32_t>& ends) {
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.lock);
    if (chars.capacity() + ends.capacity() * sizeof(uint32_t) > kMaxSpareBytes || chars.capacity() < s.chars.capacity())
        return;
    ends.clear();
    chars.swap(s.chars);
    ends.swap(s.ends);
}

void take_cells(CellVector& cells, size_t minimum) {
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.lock);
    auto fit =
        std::find_if(s.cells.begin(), s.cells.end(), [&](const CellVector& v) { return v.capacity() >= minimum; });
    // Where none fits, the largest, which has the most pages mapped already:
    // it grows in place where vectors can.
    if (fit == s.cells.end() && kManyGrowInPlace && !s.cells.empty()) fit = s.cells.end() - 1;
    if (fit == s.cells.end()) return;
    s.cell_bytes -= fit->capacity() * sizeof(StoredCell);
    cells.swap(*fit);
    s.cells.erase(fit);
}

void give_cells(CellVector& cells) {
    size_t bytes = cells.capacity() * sizeof(StoredCell);
    if (bytes == 0 || bytes > kMaxSpareBytes) return;
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.lock);
    cells.clear();
    auto at = std::find_if(s.cells.begin(), s.cells.end(),
                           [&](const CellVector& v) { return v.capacity() > cells.capacity(); });
    at = s.cells.insert(at, CellVector());
    at->swap(cells);
    s.cell_bytes += bytes;
    // Over the limits the smallest go first: the large ones save the most.
    while (s.cells.size() > kMaxSpareVectors || s.cell_bytes > kMaxSpareBytes) {
        s.cell_bytes -= s.cells.front().capacity() * sizeof(StoredCell);
        s.cells.erase(s.cells.begin());
    }
}

}  // namespace spare

bool to_rk(double value, uint32_t& rk) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    if ((bits & 0x3FFFFFFFFu) == 0) {  // a double's high 30 bits
        rk = uint32_t(bits >> 32);
        return true;
    }
    // A whole number, or one in hundredths, of 30 bits: taken only when it
    // reads back the same (-0 and halves of a hundredth do not).
    for (uint32_t hundredths : {0u, 1u}) {
        double scaled = hundredths ? value * 100 : value;
        if (!(scaled >= -536870912.0 && scaled < 536870912.0)) return false;  // NaN too
        int32_t whole = int32_t(scaled);
        if (double(whole) != scaled && !hundredths) continue;
        if (hundredths) whole = int32_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        uint32_t candidate = uint32_t(whole) << 2 | 2 | hundredths;
        double back = rk_value(candidate);
        if (std::memcmp(&back, &value, 8) == 0) {
            rk = candidate;
            return true;
        }
    }
    return false;
}

bool StringPool::add(std::string_view text, uint32_t& id) {
    char* at = room(text.size());
    if (!at) return false;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    id = commit(text.size());
    return true;
}

void StringPool::grow(size_t room) {
    // Doubling, so that a workbook of many texts costs few copies.
    size_t want = std::max<size_t>({used_ + room, std::min(2 * chars_.capacity(), kMaxPoolBytes), 4096});
    chars_.room_keeping(want, used_);
}

// Called for every cell of the used area, mostly along rows.
[[gnu::always_inline]] inline const StoredCell* SheetData::find(int row, int col) const {
    static_assert(kMaxCells < size_t(1) << kLeftShift && kMaxCols < 1 << (kRowShift - kLeftShift) &&
                      kMaxRows <= 1 << (64 - kRowShift),
                  "a guess's index, cells left and row fit their bits");
    uint64_t guess = next_.load(std::memory_order_relaxed);
    size_t at = size_t(guess & ((uint64_t(1) << kLeftShift) - 1));
    if (guess >> kRowShift == unsigned(row) && (guess >> kLeftShift & 0x3FFFF) != 0 && cells_[at].col() == col) {
        next_.store(guess + 1 - (uint64_t(1) << kLeftShift), std::memory_order_relaxed);
        return cells_.data() + at;
    }
    // One unsigned compare for the row (a row before the first wraps to a
    // large number).
    size_t r = unsigned(row) - unsigned(first_row_);
    if (r >= rows_) return nullptr;
    if (!present_.empty()) {
        auto slot = std::lower_bound(present_.begin(), present_.end(), uint32_t(r));
        if (slot == present_.end() || *slot != r) return nullptr;
        r = size_t(slot - present_.begin());
    }
    const uint32_t* index = row_begin_.data() + r;
    size_t n = index[1] - index[0];
    if (n == 0) return nullptr;
    const StoredCell* first = cells_.data() + index[0];
    const StoredCell* last = first + (n - 1);
    int first_col = first->col(), last_col = last->col();
    if (col < first_col || col > last_col) return nullptr;
    // Columns ascend without repeats: col lies at most col - first_col cells
    // past the first and at most last_col - col before the last. Only the
    // row's gaps widen that span, and a row without gaps leaves one cell.
    const StoredCell* lo = last - std::min<size_t>(size_t(last_col - col), n - 1);
    const StoredCell* hi = first + std::min<size_t>(size_t(col - first_col), n - 1);
    const StoredCell* found = std::lower_bound(lo, hi, col, [](const StoredCell& c, int v) { return c.col() < v; });
    if (found->col() != col) return nullptr;
    size_t next = size_t(found - cells_.data()) + 1;
    next_.store(uint64_t(unsigned(row)) << kRowShift | uint64_t(last - found) << kLeftShift | next,
                std::memory_order_relaxed);
    return found;
}

Cell SheetData::cell(int row, int col) const {
    Cell out;
    const StoredCell* found = find(row, col);
    if (!found) return out;
    uint16_t bits = found->col_bits;
    uint32_t value = found->value;
    out.formula = bits & StoredCell::kFormula;
    out.format = found->format;
    if (bits & StoredCell::kRk) {
        out.type = CellType::Number;
        out.number = rk_value(value);
        return out;
    }
    out.type = CellType(value >> StoredCell::kTypeShift);
    uint32_t payload = value & StoredCell::kPayload;
    switch (out.type) {
    case CellType::Number: out.number = numbers_[payload]; break;
    case CellType::String:
        out.text_id = payload;
        out.text = pool_->get(payload);
        break;
    case CellType::Bool: out.boolean = payload != 0; break;
    case CellType::Error: out.error = uint8_t(payload); break;
    case CellType::Empty: break;
    }
    return out;
}

int SheetData::row_of(size_t index) const {
    // The last indexed row that starts at or before the cell: rows without
    // cells start where the next one does, so it is the cell's own.
    size_t slot =
        size_t(std::upper_bound(row_begin_.begin(), row_begin_.end(), uint32_t(index)) - row_begin_.begin()) - 1;
    return first_row_ + int(present_.empty() ? slot : present_[slot]);
}

int SheetData::next_row(int row) const {
    if (rows_ == 0 || row > last_row_) return -1;
    size_t r = row < first_row_ ? 0 : size_t(row - first_row_);
    if (!present_.empty()) return first_row_ + int(*std::lower_bound(present_.begin(), present_.end(), uint32_t(r)));
    return row_of(row_begin_[r]);  // the first cell at or after the row
}

int SheetData::previous_row(int row) const {
    if (rows_ == 0 || row < first_row_) return -1;
    size_t r = std::min(size_t(row - first_row_), rows_ - 1);
    if (!present_.empty())
        return first_row_ + int(*(std::upper_bound(present_.begin(), present_.end(), uint32_t(r)) - 1));
    return row_of(row_begin_[r + 1] - 1);  // the last cell before the next row
}

void SheetData::row_columns(int row, int col0, int col1, std::vector<int>& columns) const {
    columns.clear();
    size_t r = unsigned(row) - unsigned(first_row_);
    if (r >= rows_) return;
    if (!present_.empty()) {
        auto slot = std::lower_bound(present_.begin(), present_.end(), uint32_t(r));
        if (slot == present_.end() || *slot != r) return;
        r = size_t(slot - present_.begin());
    }
    const StoredCell* end = cells_.data() + row_begin_[r + 1];
    const StoredCell* c = std::lower_bound(cells_.data() + row_begin_[r], end, col0,
                                           [](const StoredCell& cell, int v) { return cell.col() < v; });
    for (; c != end && c->col() <= col1; ++c) columns.push_back(c->col());
}

std::vector<int> SheetData::stored_rows() const {
    std::vector<int> rows;
    size_t slots = row_begin_.empty() ? 0 : row_begin_.size() - 1;
    for (size_t s = 0; s < slots; ++s)
        rows.resize(row_begin_[s + 1], first_row_ + int(present_.empty() ? s : present_[s]));
    return rows;
}

void SheetBuilder::set_text(size_t index, uint32_t text) {
    StoredCell& c = sheet_.cells_.data()[index];
    c.col_bits &= uint16_t(~StoredCell::kRk);
    c.value = typed(CellType::String, text);
}

void SheetBuilder::take_room() {
    auto& cells = sheet_.cells_;
    at_ = cells.data() + cells.size();
    end_ = cells.data() + std::min(cells.capacity(), cells.size() + (kMaxCells - std::min(total_, kMaxCells)));
}

void SheetBuilder::sync() {
    auto& cells = sheet_.cells_;
    size_t count = size_t(at_ - cells.data());
    total_ += count - cells.size();
    cells.take_written(count);
}

bool SheetBuilder::more_room() {
    sync();
    auto& cells = sheet_.cells_;
    if (total_ >= kMaxCells) return false;
    cells.reserve(cells.size() + 1);  // grows by the vector's own steps
    take_room();
    return true;
}

void SheetBuilder::reserve(size_t cells, size_t minimum) {
    sync();
    auto& stored = sheet_.cells_;
    if (stored.empty() && stored.capacity() < minimum) {
        spare::give_cells(stored);
        spare::take_cells(stored, minimum);
    }
    if (stored.capacity() < minimum) stored.reserve(cells);
    take_room();
}

void SheetBuilder::clear() {
    sync();
    total_ -= sheet_.cells_.size();
    sheet_.cells_.clear();
    sheet_.numbers_.clear();
    sheet_.present_.clear();
    sheet_.row_begin_.clear();
    rows_.clear();
    sorted_ = true;
    last_row_ = -1;
    last_col_ = 0;
    take_room();
}

void SheetBuilder::new_run(int row) {
    size_t count = size_t(at_ - sheet_.cells_.data());
    if (sorted_) {
        if (row > last_row_) {
            sheet_.present_.push_back(uint32_t(row));
            sheet_.row_begin_.push_back(uint32_t(count));
            last_row_ = row;
            return;
        }
        // Out of order from here on: the row of every cell, for finish() to
        // sort by; no cell's row matches last_row_ any more, so each comes here.
        sorted_ = false;
        last_row_ = -2;
        const auto& runs = sheet_.present_;
        rows_.reserve(count + 1);
        for (size_t k = 0; k < runs.size(); ++k)
            rows_.resize(k + 1 < runs.size() ? sheet_.row_begin_[k + 1] : count, runs[k]);
    }
    rows_.push_back(uint32_t(row));
}

namespace {
// A cell's place in the sort: row, column, then the order it came in.
constexpr int kOrderBits = 25;
static_assert(kMaxCells <= size_t(1) << kOrderBits, "a workbook's cells are numbered in kOrderBits");
}  // namespace

void SheetBuilder::sort_cells() {
    auto& cells = sheet_.cells_;
    auto& runs = sheet_.present_;
    auto& starts = sheet_.row_begin_;
    size_t n = cells.size();
    std::vector<uint64_t> keys(n);
    for (size_t i = 0; i < n; ++i) keys[i] = (uint64_t(rows_[i]) << 14 | uint64_t(cells[i].col())) << kOrderBits | i;
    std::sort(keys.begin(), keys.end());
    std::vector<StoredCell> sorted;
    sorted.reserve(n);
    runs.clear();
    starts.clear();
    for (size_t k = 0; k < n; ++k) {
        uint64_t at = keys[k] >> kOrderBits;
        if (k + 1 < n && keys[k + 1] >> kOrderBits == at) continue;  // the last written at one position wins
        uint32_t row = uint32_t(at >> 14);
        if (runs.empty() || runs.back() != row) {
            runs.push_back(row);
            starts.push_back(uint32_t(sorted.size()));
        }
        sorted.push_back(cells[size_t(keys[k] & ((uint64_t(1) << kOrderBits) - 1))]);
    }
    std::copy(sorted.begin(), sorted.end(), cells.begin());
    cells.shrink(sorted.size());
    rows_.clear();
    rows_.shrink_to_fit();
}

void SheetBuilder::finish() {
    sync();
    finish_index();
    take_room();
}

void SheetBuilder::finish_index() {
    if (!sorted_) sort_cells();
    auto& cells = sheet_.cells_;
    auto& index = sheet_.row_begin_;
    auto& present = sheet_.present_;
    sheet_.rows_ = 0;
    size_t n = cells.size();
    if (n == 0) {
        index.clear();
        present.clear();
        return;
    }
    // The runs of cells, one a row: a row's cells ascend by column, so its
    // first and last hold its bounds.
    size_t runs = present.size();
    uint32_t first_row = present.front();
    int first_col = cells[0].col(), last_col = first_col;
    for (size_t k = 0; k < runs; ++k) {
        first_col = std::min(first_col, cells[index[k]].col());
        last_col = std::max(last_col, cells[(k + 1 < runs ? index[k + 1] : n) - 1].col());
    }
    size_t rows = size_t(present.back() - first_row) + 1;
    if (rows > 4 * n) {  // sparse: a dense index would take more than the cells
        for (uint32_t& row : present) row -= first_row;
        index.push_back(uint32_t(n));
    } else {
        // Every row, in place from the last run back: a run's row never lies
        // before its own place in the list. Rows without cells start where
        // the next one does.
        index.resize(rows + 1);
        index[rows] = uint32_t(n);
        size_t filled = rows;  // rows from here on are set
        for (size_t k = runs; k-- > 0;) {
            size_t r = present[k] - first_row;
            uint32_t begin = index[k];
            for (size_t s = r + 1; s < filled; ++s) index[s] = index[filled];
            index[r] = begin;
            filled = r;
        }
        std::vector<uint32_t>().swap(present);
    }
    sheet_.first_row_ = int(first_row);
    sheet_.last_row_ = int(first_row + rows - 1);
    sheet_.rows_ = rows;
    sheet_.first_col_ = first_col;
    sheet_.last_col_ = last_col;
}

std::string SkippedCells::message(std::string_view sheet) const {
    return "sheet \"" + std::string(sheet) + "\": " + std::to_string(count) + (count == 1 ? " cell" : " cells") +
           " skipped (" + (count == 1 ? "" : "the first: ") + first + ")";
}

void SheetFaults::skip(WorkbookData& book, SheetBuilder& cells, std::string& error) {
    cells.clear();
    cells.finish();
    if (first_.empty()) first_ = error;
    book.skipped_parts.push_back(error + "; the sheet was not read");
    error.clear();
}

bool SheetFaults::finish(WorkbookData& book, std::string& error) {
    if (read_ > 0 || first_.empty()) return true;
    book.skipped_parts.clear();
    error = first_;
    return false;
}

}  // namespace reader::detail

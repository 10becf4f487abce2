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
    size_t next = next_.load(std::memory_order_relaxed);
    if (next < cells_.size()) {
        const StoredCell* guess = cells_.data() + next;
        if (guess->col == col && guess->row() == row) {
            next_.store(next + 1, std::memory_order_relaxed);
            return guess;
        }
    }
    // One unsigned compare for the row (a row before the first wraps to a
    // large number).
    size_t r = unsigned(row) - unsigned(first_row_);
    if (r >= rows_) return nullptr;
    if (!present_.empty()) {
        auto at = std::lower_bound(present_.begin(), present_.end(), uint32_t(r));
        if (at == present_.end() || *at != r) return nullptr;
        r = size_t(at - present_.begin());
    }
    const uint32_t* index = row_begin_.data() + r;
    size_t n = index[1] - index[0];
    if (n == 0) return nullptr;
    const StoredCell* first = cells_.data() + index[0];
    const StoredCell* last = first + (n - 1);
    if (col < first->col || col > last->col) return nullptr;
    // Columns ascend without repeats: col lies at most col - first->col cells
    // past the first and at most last->col - col before the last. Only the
    // row's gaps widen that span, and a row without gaps leaves one cell.
    const StoredCell* lo = last - std::min<size_t>(size_t(last->col - col), n - 1);
    const StoredCell* hi = first + std::min<size_t>(size_t(col - first->col), n - 1);
    const StoredCell* found = std::lower_bound(lo, hi, col, [](const StoredCell& c, int v) { return c.col < v; });
    if (found->col != col) return nullptr;
    next_.store(size_t(found - cells_.data()) + 1, std::memory_order_relaxed);
    return found;
}

Cell SheetData::cell(int row, int col) const {
    Cell out;
    const StoredCell* found = find(row, col);
    if (!found) return out;
    uint32_t bits = found->row_bits;
    out.type = CellType((bits >> 1) & 7);
    out.formula = bits & 1;
    out.format = found->format;
    switch (out.type) {
    case CellType::Number:
        out.number = bits & StoredCell::kInTable ? numbers_[found->value] : rk_value(found->value);
        break;
    case CellType::String:
        out.text_id = found->value;
        out.text = pool_->get(found->value);
        break;
    case CellType::Bool: out.boolean = found->value != 0; break;
    case CellType::Error: out.error = uint8_t(found->value); break;
    case CellType::Empty: break;
    }
    return out;
}

void SheetBuilder::set_text(size_t index, uint32_t text) {
    StoredCell& c = sheet_.cells_[index];
    c.row_bits = (c.row_bits & ~0xFEu) | uint32_t(CellType::String) << 1;
    c.value = text;
}

void SheetBuilder::reserve(size_t cells, size_t minimum) {
    auto& stored = sheet_.cells_;
    if (stored.empty() && stored.capacity() < minimum) {
        spare::give_cells(stored);
        spare::take_cells(stored, minimum);
    }
    if (stored.capacity() < minimum) stored.reserve(cells);
}

void SheetBuilder::clear() {
    total_ -= sheet_.cells_.size();
    sheet_.cells_.clear();
    sheet_.numbers_.clear();
    sorted_ = true;
    last_key_ = -1;
}

void SheetBuilder::finish() {
    auto& cells = sheet_.cells_;
    if (!sorted_) {
        std::stable_sort(cells.begin(), cells.end(),
                         [](const StoredCell& a, const StoredCell& b) { return a.key() < b.key(); });
        // Keep the last of cells written twice at one position.
        size_t out = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i + 1 < cells.size() && cells[i + 1].key() == cells[i].key()) continue;
            cells[out++] = cells[i];
        }
        cells.shrink(out);
    }
    sheet_.rows_ = 0;
    auto& index = sheet_.row_begin_;
    auto& present = sheet_.present_;
    index.clear();
    present.clear();
    if (cells.empty()) return;
    int first_row = cells.front().row();
    sheet_.first_row_ = first_row;
    sheet_.last_row_ = cells.back().row();
    size_t rows = size_t(sheet_.last_row_ - first_row) + 1;
    bool sparse = rows > 4 * cells.size();  // a dense index would take more than the cells
    if (!sparse) index.reserve(rows + 1);
    // One pass: a row's cells ascend by column, so its first and last hold
    // its bounds.
    int first_col = cells.front().col, last_col = first_col;
    const StoredCell* all = cells.data();
    size_t n = cells.size();
    for (size_t i = 0; i < n;) {
        uint32_t row = all[i].row_bits >> 8;
        uint32_t r = row - uint32_t(first_row);
        if (sparse) present.push_back(r);
        else index.resize(r, uint32_t(i));  // rows without cells start where the next one does
        index.push_back(uint32_t(i));
        first_col = std::min<int>(first_col, all[i].col);
        while (++i < n && all[i].row_bits >> 8 == row) {
        }
        last_col = std::max<int>(last_col, all[i - 1].col);
    }
    index.push_back(uint32_t(cells.size()));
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

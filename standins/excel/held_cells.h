// Where a sheet of a read workbook holds cells, in Find's two orders.
#pragma once
#include <cstdint>
#include <vector>

#include "reader/workbook_reader.h"
#include "standins/excel/find.h"

namespace excel_standin {

// By rows: the reader's own order.
class HeldByRows final : public HeldCells {
public:
    explicit HeldByRows(const reader::Sheet& sheet) : sheet_(sheet) {}
    int next_major(int row) const override { return sheet_.next_row(row); }
    int previous_major(int row) const override { return sheet_.previous_row(row); }
    void minors(int row, int col0, int col1, std::vector<int>& out) const override {
        sheet_.row_columns(row, col0, col1, out);
    }

private:
    const reader::Sheet& sheet_;
};

// By columns: the held positions sorted by column, then row; made once per
// sheet, as a search by columns asks for it.
class HeldByColumns final : public HeldCells {
public:
    explicit HeldByColumns(const reader::Sheet& sheet);
    int next_major(int col) const override;
    int previous_major(int col) const override;
    void minors(int col, int row0, int row1, std::vector<int>& out) const override;

private:
    static uint64_t key(int col, int row) { return uint64_t(uint32_t(col)) << 32 | uint32_t(row); }
    std::vector<uint64_t> keys_;
};

}  // namespace excel_standin

// The two format readers behind open_workbook_memory.
#pragma once
#include "cell_store.h"

namespace reader::detail {

bool read_xls(const uint8_t* data, size_t size, WorkbookData& book, std::string& error);
// An Excel 2.x-4.0 file: bare BIFF2, BIFF3 or BIFF4 records.
bool read_old_biff(const uint8_t* data, size_t size, WorkbookData& book, std::string& error);
bool read_xlsx(const uint8_t* data, size_t size, WorkbookData& book, std::string& error);

}  // namespace reader::detail

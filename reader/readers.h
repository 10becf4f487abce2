// The two format readers behind open_workbook_memory.
#pragma once
#include "cell_store.h"

namespace reader::detail {

bool read_xls(const uint8_t* data, size_t size, WorkbookData& book, std::string& error);
bool read_xlsx(const uint8_t* data, size_t size, WorkbookData& book, std::string& error);

}  // namespace reader::detail

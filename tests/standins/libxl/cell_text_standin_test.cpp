// Reading every kind of cell as text, end to end: the wrapper over the
// stand-in libxl.dll next to this program, on the reader's test workbooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xl/libxl_wrapper.h"

using namespace xl;

namespace {

Text Fixture(const Text& name) { return Text(READER_FIXTURES) + "/" + name; }

struct Cell {
    int row, col;
    int type;
    const char* text;
};

struct Workbook {
    const char* name;
    bool xml;
    int sheet;
    std::vector<Cell> cells;
};

// Both formats of one content, then formula cells, which read as their
// cached results.
const std::vector<Cell> kTypes = {
    {0, 0, 1, "3.5"},        {0, 1, 1, "42"},    {0, 2, 1, "-7"},       {0, 3, 1, "0.1"},          {0, 4, 1, "1e+300"},
    {0, 5, 1, "12345678.9"}, {1, 0, 2, "hello"}, {1, 1, 2, "中文测试"}, {1, 3, 2, "line1\nline2"}, {2, 0, 3, "TRUE"},
    {2, 1, 3, "FALSE"},      {3, 0, 5, "7"},     {3, 1, 5, "42"},  // #DIV/0!, #N/A
    {4, 0, 1, "44539"},      {4, 1, 1, "44539"},                   // 9 December 2021, in two date formats
    {4, 2, 0, ""},                                                 // formatted, no value
    {4, 3, 0, ""},           {100, 100, 0, ""},
};

const Workbook kWorkbooks[] = {
    {"same.xls", false, 0, kTypes},
    {"same.xlsx", true, 0, kTypes},
    {"crafted.xls", false, 0, {{2, 0, 1, "2.25"}, {2, 1, 2, "计算结果"}, {2, 2, 3, "TRUE"}, {2, 3, 5, "7"}}},
    {"crafted.xlsx", true, 0, {{2, 1, 2, "文本"}, {2, 2, 1, "2"}, {2, 3, 3, "TRUE"}, {2, 4, 5, "7"}}},
};

TEST(ReadCellAsTextThroughTheStandin, EveryCellTypeGivesItsText) {
    LibXlWrapper wrapper;
    XlHandle xml_book = wrapper.create_xml_book();
    XlHandle binary_book = wrapper.create_book();
    ASSERT_NE(xml_book, nullptr);
    ASSERT_NE(binary_book, nullptr);
    for (const Workbook& w : kWorkbooks) {
        SCOPED_TRACE(w.name);
        XlHandle book = w.xml ? xml_book : binary_book;
        ASSERT_TRUE(wrapper.book_load(book, Fixture(w.name))) << wrapper.book_error_message(book);
        XlHandle sheet = wrapper.book_get_sheet(book, w.sheet);
        ASSERT_NE(sheet, nullptr);
        for (const Cell& c : w.cells) {
            int type = -1;
            EXPECT_EQ(wrapper.read_cell_as_text(sheet, c.row, c.col, &type), c.text)
                << "cell " << c.row << "," << c.col;
            EXPECT_EQ(type, c.type) << "cell " << c.row << "," << c.col;
        }
    }
    wrapper.book_release(xml_book);
    wrapper.book_release(binary_book);
}

}  // namespace

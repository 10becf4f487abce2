#!/usr/bin/python3
"""Writes the stand-in Excel's test workbooks into the directory given."""
import os
import shutil
import sys

import openpyxl
import openpyxl.chart
import xlwt

OUT = sys.argv[1]


class Err(str):
    """An error cell's text."""


ERRORS = {"#NULL!": 0x00, "#DIV/0!": 0x07, "#VALUE!": 0x0F, "#REF!": 0x17,
          "#NAME?": 0x1D, "#NUM!": 0x24, "#N/A": 0x2A}

# (name, hidden, {"A1"-style address: value})
FIND_SHEETS = [
    # Matches of "apple" by rows: A1 C1 B2 D3 E4.
    ("Find", False, {"A1": "apple", "C1": "Pineapple", "B2": "APPLE", "A3": "pear",
                     "D3": "apple pie", "E4": "Apple"}),
    ("Single", False, {"A1": "head", "B2": "only one", "C3": "tail"}),
    # Used range C3:E10: the first eight rows and three columns are A1:C8.
    ("Offset", False, {"C3": "corner", "D5": "target", "E10": "target", "C8": "target"}),
    ("Values", False, {"A1": 0.1 + 0.2, "A2": 1234567890123, "A3": 12345678901, "A4": -1.5,
                       "A5": 1 / 3, "A6": True, "A7": False, "A8": Err("#DIV/0!"),
                       "A9": Err("#N/A"), "A10": 100, "A11": "text", "B1": 0.1 + 0.2}),
    ("中文表", False, {"A1": "苹果", "B1": "青苹果汁", "A2": "ＡＢＣ", "B2": "abc"}),
    ("Hidden", True, {"A1": "apple"}),
    ("Empty", False, {}),
]

# Hits of "目标" by rows, sheet by sheet: the Done-when search.
SEARCH_SHEETS = [
    ("一月", False, {"A1": "目标", "B1": "x", "C2": "这是目标文字", "A3": "无", "B3": "目标目标"}),
    ("Empty", False, {}),
    # Used range B2:E7, so the first Find covers A1:D6 and FindNext the rest.
    ("Offset", False, {"B2": "x", "D2": "目标在此", "C3": "目标", "E7": "另一个目标"}),
    ("NoHit", False, {"A1": "nothing", "B2": 3.5}),
]


def cell_of(address):
    col = 0
    i = 0
    while address[i].isalpha():
        col = col * 26 + ord(address[i].upper()) - 64
        i += 1
    return int(address[i:]) - 1, col - 1


def write_xls(path, sheets):
    book = xlwt.Workbook(encoding="utf-8")
    for name, hidden, cells in sheets:
        sheet = book.add_sheet(name)
        sheet.visibility = 1 if hidden else 0
        for address, value in cells.items():
            r, c = cell_of(address)
            if isinstance(value, Err):
                sheet.row(r).set_cell_error(c, ERRORS[value])
            elif isinstance(value, bool):
                sheet.row(r).set_cell_boolean(c, value)
            else:
                sheet.write(r, c, value)
    book.save(path)


def write_charts_xlsx(path):
    """Sheets: Data (worksheet), Chart (chart sheet), After (worksheet)."""
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    for i in range(1, 4):
        data.append([i, i * i])
    chart = openpyxl.chart.BarChart()
    chart.add_data(openpyxl.chart.Reference(data, min_col=2, min_row=1, max_row=3))
    book.create_chartsheet("Chart").add_chart(chart)
    book.create_sheet("After")["B2"] = "after"
    book.save(path)


def main():
    os.makedirs(os.path.join(OUT, "sub"), exist_ok=True)
    write_xls(os.path.join(OUT, "find.xls"), FIND_SHEETS)
    shutil.copy(os.path.join(OUT, "find.xls"), os.path.join(OUT, "sub", "find.xls"))
    write_xls(os.path.join(OUT, "search.xls"), SEARCH_SHEETS)
    write_charts_xlsx(os.path.join(OUT, "charts.xlsx"))
    with open(os.path.join(OUT, "notbook.xls"), "w") as f:
        f.write("not a workbook\n")
    # A workbook under a name Windows opens as the serial device.
    shutil.copy(os.path.join(OUT, "find.xls"), os.path.join(OUT, "com1.xls"))


main()

#!/usr/bin/python3
"""Writes the stand-in library's test workbooks into the folder given: the
same cells as .xls (xlwt) and .xlsx (openpyxl), copies under a Chinese folder
name, a second workbook and a file that is no workbook."""
import os
import shutil
import sys

import openpyxl
import xlwt

OUT = sys.argv[1]


class Err(str):
    """An error cell's text."""


# (sheet name, {(row, col): value}), rows and columns 0-based.
SHEETS = [
    ("数据", {
        (0, 0): "名称", (0, 1): "数量", (0, 2): "备注",
        (1, 0): "苹果 Apple", (1, 1): 3, (1, 2): True,
        (2, 0): "한국어 中文", (2, 1): 2.5, (2, 2): Err("#DIV/0!"), (2, 3): "a\U0001F600b",
        (3, 0): False,
        (4, 4): "末尾",
    }),
    ("Offset", {(2, 1): "x", (3, 2): 7}),
    ("空表", {}),
]
OTHER = [("第二", {(0, 0): "second"})]


def write_xls(path, sheets):
    book = xlwt.Workbook(encoding="utf-8")
    for name, cells in sheets:
        sheet = book.add_sheet(name)
        for (r, c), v in cells.items():
            if isinstance(v, Err):
                sheet.row(r).set_cell_error(c, str(v))
            else:
                sheet.write(r, c, v)
    book.save(path)


def write_xlsx(path, sheets):
    book = openpyxl.Workbook()
    book.remove(book.active)
    for name, cells in sheets:
        sheet = book.create_sheet(name)
        for (r, c), v in cells.items():
            sheet.cell(row=r + 1, column=c + 1).value = str(v) if isinstance(v, Err) else v
    book.save(path)


os.makedirs(os.path.join(OUT, "中文目录"), exist_ok=True)
write_xls(os.path.join(OUT, "book.xls"), SHEETS)
write_xlsx(os.path.join(OUT, "book.xlsx"), SHEETS)
write_xls(os.path.join(OUT, "other.xls"), OTHER)
write_xlsx(os.path.join(OUT, "other.xlsx"), OTHER)
for ext in ("xls", "xlsx"):
    shutil.copy(os.path.join(OUT, "book." + ext), os.path.join(OUT, "中文目录", "表格." + ext))
with open(os.path.join(OUT, "not_a_book.xls"), "w") as f:
    f.write("just some text\n")
# A workbook under a name Windows opens as the serial device.
for ext in ("xls", "xlsx"):
    shutil.copy(os.path.join(OUT, "book." + ext), os.path.join(OUT, "com1." + ext))

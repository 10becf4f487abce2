"""What the test workbook writers share: the output folder, cell addresses,
and .xls (xlwt) and .xlsx (openpyxl) workbooks from a plain description.

A workbook is a list of sheets, each (name, cells) or (name, hidden, cells);
cells maps an "A1"-style address or a 0-based (row, column) pair to a value:
a text, a number, a bool, a datetime (shown as a date) or an Err.
"""
import datetime
import os
import sys


def out_dir():
    """The folder given on the command line."""
    return sys.argv[1]


def folder(*parts):
    """The folder below the output folder, made when missing."""
    path = os.path.join(out_dir(), *parts)
    os.makedirs(path, exist_ok=True)
    return path


class Err(str):
    """An error cell's text."""


# The error codes of the .xls format (xlwt's own table lacks "#N/A").
ERROR_CODES = {"#NULL!": 0x00, "#DIV/0!": 0x07, "#VALUE!": 0x0F, "#REF!": 0x17,
               "#NAME?": 0x1D, "#NUM!": 0x24, "#N/A": 0x2A}


def letters(n):
    """Column letters of the 1-based column n: 1 A, 27 AA."""
    s = ""
    while n:
        n, m = divmod(n - 1, 26)
        s = chr(65 + m) + s
    return s


def cell_of(address):
    """0-based (row, column) of an "A1"-style address."""
    col = 0
    i = 0
    while address[i].isalpha():
        col = col * 26 + ord(address[i].upper()) - 64
        i += 1
    return int(address[i:]) - 1, col - 1


def _sheets(sheets):
    for sheet in sheets:
        name, hidden, cells = sheet if len(sheet) == 3 else (sheet[0], False, sheet[1])
        yield name, hidden, [((cell_of(k) if isinstance(k, str) else k), v) for k, v in cells.items()]


def _parent(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)


def write_xls(path, sheets):
    import xlwt
    _parent(path)
    book = xlwt.Workbook(encoding="utf-8")
    date_style = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    for name, hidden, cells in _sheets(sheets):
        sheet = book.add_sheet(name)
        sheet.visibility = 1 if hidden else 0
        for (r, c), value in cells:
            if isinstance(value, Err):
                sheet.row(r).set_cell_error(c, ERROR_CODES[value])
            elif isinstance(value, bool):
                sheet.row(r).set_cell_boolean(c, value)
            elif isinstance(value, datetime.datetime):
                sheet.write(r, c, value, date_style)
            else:
                sheet.write(r, c, value)
    book.save(path)


def write_xlsx(path, sheets):
    import openpyxl
    _parent(path)
    book = openpyxl.Workbook()
    book.remove(book.active)
    for name, hidden, cells in _sheets(sheets):
        sheet = book.create_sheet(name)
        if hidden:
            sheet.sheet_state = "hidden"
        for (r, c), value in cells:
            sheet.cell(row=r + 1, column=c + 1).value = str(value) if isinstance(value, Err) else value
    book.save(path)


def write_bytes(path, data):
    _parent(path)
    with open(path, "wb") as f:
        f.write(data)

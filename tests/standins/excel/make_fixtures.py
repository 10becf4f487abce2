#!/usr/bin/python3
"""Writes the stand-in Excel's test workbooks into the directory given."""
import datetime
import os
import re
import shutil
import struct
import zipfile

import openpyxl
import openpyxl.chart
import openpyxl.utils.datetime
import xlwt

from fixtures import Err, cell_of, out_dir, write_xls, write_xlsx
from xls_writer import biff5_workbook, compound_file

OUT = out_dir()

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


# Numbers with formats, {address: (value, format)}: dates and thousands show
# as Excel shows them. 123456 in General must not match "123,456".
DAY = datetime.datetime(2016, 12, 18)
FORMATS = {
    "A1": (DAY, "date14"), "B1": (123456, "#,##0"), "C1": (123456, None),
    "A2": (DAY, 'yyyy"年"m"月"d"日"'), "B2": (0.125, "0.00%"), "C2": (1234.5, '#,##0.00"元"'),
    "A3": (datetime.datetime(2016, 12, 18, 18, 0), "h:mm AM/PM"), "B3": (12345678, "0.00E+00"),
    "C3": (-1234.5, "#,##0.00;[Red](#,##0.00)"),
}


def write_formats(path_xls, path_xlsx):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("格式")
    for address, (value, fmt) in FORMATS.items():
        r, c = cell_of(address)
        style = xlwt.XFStyle()
        style.num_format_str = {None: "general", "date14": "M/D/YY"}.get(fmt, fmt)  # xlwt's names of 0 and 14
        sheet.write(r, c, value, style)
    book.save(path_xls)
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "格式"
    for address, (value, fmt) in FORMATS.items():
        sheet[address] = value
        sheet[address].number_format = {None: "General", "date14": "mm-dd-yy"}.get(fmt, fmt)  # openpyxl's 14
    book.save(path_xlsx)


def write_date1904_xlsx(path):
    """A workbook in the 1904 date system, as Mac Excel writes them."""
    book = openpyxl.Workbook()
    book.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
    sheet = book.active
    for address, value, fmt in [("A1", 41026 + 11.5 / 24, "mm/dd/yyyy hh:mm:ss AM/PM"), ("B1", 41260, "yyyy/m/d")]:
        sheet[address] = value
        sheet[address].number_format = fmt
    book.save(path)


# Codes a writer keeps under built-in indexes: {address: (value, code, index)}.
REDEFINED = {"A1": (2.5, "0.000", 1), "B1": (42722, "yyyy-mm-dd", 50), "C1": (1234.5, "#,##0.0", 0)}


def write_redefined_xlsx(path):
    """Cells whose formats the workbook defines under built-in indexes."""
    book = openpyxl.Workbook()
    sheet = book.active
    for address, (value, code, _) in REDEFINED.items():
        sheet[address] = value
        sheet[address].number_format = code
    book.save(path)
    # openpyxl numbers its own codes from 164: move them to the built-in ones.
    with zipfile.ZipFile(path) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    styles = parts["xl/styles.xml"].decode()
    for value, code, index in REDEFINED.values():
        own = re.search(r'numFmtId="(\d+)" formatCode="%s"' % re.escape(code), styles).group(1)
        styles = styles.replace('numFmtId="%s"' % own, 'numFmtId="%d"' % index)
    parts["xl/styles.xml"] = styles.encode()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(name, data)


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


# Sheets whose areas are huge and nearly empty: a search must cost by the
# cells they hold. The hits of "目标" by rows: XFD1048576, then A1.
CORNERS = [("角", {"A1": "目标在首", "XFD1048576": "目标在尾"})]
# 1,000 sheets, each with its hit at the foot of column A.
TALL_SHEETS = [("S%d" % i, {"A1": "首", "A1048576": "目标在底"}) for i in range(1, 1001)]
# 14 hits, the last one alone in XFD1048576 of the last sheet.
LAST_CORNER = [
    ("甲", {"A1": "目标", "B1": "x", "C2": "这是目标", "A3": "目标目标", "E3": "目标", "B5": "无", "D5": "目标 1",
           "A6": "目标 2"}),
    ("乙", {"B2": "目标", "C2": "目标", "D2": "目标", "B3": 1, "F3": "目标", "B4": "目标", "G9": "目标", "H9": "目标"}),
    ("尾", {"XFD1048576": "目标"}),
]


def main():
    os.makedirs(os.path.join(OUT, "sub"), exist_ok=True)
    write_xls(os.path.join(OUT, "find.xls"), FIND_SHEETS)
    shutil.copy(os.path.join(OUT, "find.xls"), os.path.join(OUT, "sub", "find.xls"))
    write_xls(os.path.join(OUT, "search.xls"), SEARCH_SHEETS)
    write_charts_xlsx(os.path.join(OUT, "charts.xlsx"))
    write_formats(os.path.join(OUT, "formats.xls"), os.path.join(OUT, "formats.xlsx"))
    write_date1904_xlsx(os.path.join(OUT, "date1904.xlsx"))
    write_redefined_xlsx(os.path.join(OUT, "redefined.xlsx"))
    biff5_workbook(os.path.join(OUT, "excel95_gbk.xls"),
                   [("中文表", {(0, 0): "中文字符", (0, 1): 42722, (1, 0): "目标"}, {(0, 1): 14})], 936)
    biff5_workbook(os.path.join(OUT, "excel95_sjis.xls"), [("シート", {(0, 0): "漢字テキスト", (0, 1): "ｶﾀｶﾅ"}, {})], 932)
    with open(os.path.join(OUT, "notbook.xls"), "w") as f:
        f.write("not a workbook\n")
    # An .xlsx saved with a password: the package encrypted inside a compound file.
    with open(os.path.join(OUT, "encrypted.xlsx"), "wb") as f:
        f.write(compound_file([("EncryptionInfo", struct.pack("<HHI", 4, 4, 0x40) + b"<encryption/>"),
                               ("EncryptedPackage", struct.pack("<Q", 100) + b"\0" * 100)]))
    write_xlsx(os.path.join(OUT, "corners.xlsx"), CORNERS)
    write_xlsx(os.path.join(OUT, "tall_sheets.xlsx"), TALL_SHEETS)
    write_xlsx(os.path.join(OUT, "last_corner.xlsx"), LAST_CORNER)
    # A workbook under a name Windows opens as the serial device.
    shutil.copy(os.path.join(OUT, "find.xls"), os.path.join(OUT, "com1.xls"))


main()

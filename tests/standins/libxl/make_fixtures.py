#!/usr/bin/python3
"""Writes the stand-in library's test workbooks into the folder given: the
same cells as .xls (xlwt) and .xlsx (openpyxl), copies under a Chinese folder
name, a second workbook, Excel 5.0/95 workbooks in code pages 936 and 932, a
file that is no workbook and files too short to be one."""
import os
import shutil

from fixtures import Err, out_dir, write_xls, write_xlsx
import struct

from xls_writer import biff5_workbook, compound_file

OUT = out_dir()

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
OTHER = [("第二", {(0, 0): "second", (2, 1): "second"})]


os.makedirs(os.path.join(OUT, "中文目录"), exist_ok=True)
write_xls(os.path.join(OUT, "book.xls"), SHEETS)
write_xlsx(os.path.join(OUT, "book.xlsx"), SHEETS)
write_xls(os.path.join(OUT, "other.xls"), OTHER)
write_xlsx(os.path.join(OUT, "other.xlsx"), OTHER)
for ext in ("xls", "xlsx"):
    shutil.copy(os.path.join(OUT, "book." + ext), os.path.join(OUT, "中文目录", "表格." + ext))
biff5_workbook(os.path.join(OUT, "excel95_gbk.xls"), [("中文表", {(0, 0): "中文字符", (1, 1): "第二行", (1, 2): 3}, {})], 936)
biff5_workbook(os.path.join(OUT, "excel95_sjis.xls"), [("シート", {(0, 0): "漢字テキスト", (0, 1): "ｶﾀｶﾅ"}, {})], 932)
with open(os.path.join(OUT, "not_a_book.xls"), "w") as f:
    f.write("just some text\n")
# Files too short to be a workbook: nothing, and the first bytes of each format.
for name, start in (("empty.xls", b""), ("zip_start.xls", b"PK\3\4"), ("compound_start.xls", b"\xD0\xCF\x11\xE0")):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(start)
# An .xlsx saved with a password: the package encrypted inside a compound file.
with open(os.path.join(OUT, "encrypted.xlsx"), "wb") as f:
    f.write(compound_file([("EncryptionInfo", struct.pack("<HHI", 4, 4, 0x40) + b"<encryption/>"),
                           ("EncryptedPackage", struct.pack("<Q", 100) + b"\0" * 100)]))
# A workbook under a name Windows opens as the serial device.
for ext in ("xls", "xlsx"):
    shutil.copy(os.path.join(OUT, "book." + ext), os.path.join(OUT, "com1." + ext))

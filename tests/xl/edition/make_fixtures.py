#!/usr/bin/python3
"""Writes the library edition's test folders into the directory given as argument.

search/   a tree of .xls (xlwt) and .xlsx (openpyxl) workbooks with hits,
          non-string cells and files the library cannot load
stop/     hits in every row but one, and a later workbook in a subfolder
slow/     a small workbook whose parts unpack to megabytes
sheets/   one workbook with two sheets that both hold a hit
partial/  a workbook read in part and an Excel 4.0 worksheet
offset/   sheets whose cells begin far from A1, and an empty one
"""
import datetime
import os
import struct
import zipfile

import xlwt

import fixtures
from fixtures import folder, write_bytes as raw


def one_based(sheets):
    """sheets: [(name, {(row, col): value})], rows and columns 1-based."""
    return [(name, {(r - 1, c - 1): v for (r, c), v in cells.items()}) for name, cells in sheets]


def xlsx(path, sheets):
    fixtures.write_xlsx(path, one_based(sheets))


def xls(path, sheets):
    fixtures.write_xls(path, one_based(sheets))


search = folder("search")
xlsx(os.path.join(search, "hits.xlsx"), [
    ("数据", {
        (1, 1): "x", (1, 2): "前xABCx后", (1, 3): "abc",
        (2, 1): 1904, (2, 2): True, (2, 4): datetime.datetime(2021, 12, 9),
        (3, 3): "Abc",
    }),
    ("Second", {(1, 1): "abcdef"}),
])
wide = {(1, k): "c%d" % k for k in range(1, 81)}
wide.update({(2, k): "r2c%d" % k for k in range(1, 81)})
wide[(2, 60)] = "xABC"
wide[(3, 1)] = 1904
wide[(3, 2)] = True
wide[(3, 3)] = xlwt.Formula('LEN("abc")')
wide[(3, 4)] = datetime.datetime(2021, 12, 9)
xls(os.path.join(search, "wide.xls"), [("Wide", wide)])
raw(os.path.join(search, "broken.xls"), b"no workbook at all")
sub = folder("search", "sub")
xls(os.path.join(sub, "deeper.xls"), [("子表", {(1, 1): "ABC中文", (1, 2): "二"})])
raw(os.path.join(sub, "damaged.xls"), b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 40)

stop = folder("stop")
xlsx(os.path.join(stop, "1.xlsx"), [("S", {
    (1, 1): "abc", (2, 1): "abc", (3, 1): "abc",
    (4, 1): "zzz", (4, 2): "abc",
    (5, 1): "abc",
})])
xlsx(os.path.join(folder("stop", "later"), "2.xlsx"), [("S", {(1, 1): "abc"})])

# slow/: a small package whose parts unpack to megabytes, loaded on the loader thread.
slow = os.path.join(folder("slow"), "1.xlsx")
xlsx(slow, [("S", {(1, 1): "abc"})])
with zipfile.ZipFile(slow, "a", zipfile.ZIP_DEFLATED) as z:
    z.writestr("xl/media/pad.bin", b"\0" * (3 << 20))

xlsx(os.path.join(folder("sheets"), "two.xlsx"), [
    ("One", {(1, 1): "abc"}),
    ("Two", {(2, 2): "abc"}),
])

# offset/: cells only in the last column, cells only far down, cells from C5 on, no cells.
mid = ("Mid", {(5, 3): "abc", (5, 4): "x", (7, 5): "Abc"})
xlsx(os.path.join(folder("offset"), "far.xlsx"), [
    ("Far", {(1, 16384): "zzz", (2000, 16384): "前abc"}),
    ("Low", {(1000001, 1): "zzz", (1000002, 2): "abc"}), ("Empty", {}), mid])
xls(os.path.join(folder("offset"), "far.xls"), [
    ("Far", {(1, 256): "zzz", (3000, 256): "前abc"}),
    ("Low", {(60001, 1): "zzz", (60002, 2): "abc"}), ("Empty", {}), mid])

# partial/: a workbook read in part (its second sheet's part is missing) and an Excel 4.0 worksheet.
partial = folder("partial")
NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
with zipfile.ZipFile(os.path.join(partial, "part.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("xl/workbook.xml",
               '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" sheetId="1" r:id="rId1"/>'
               '<sheet name="Gone" sheetId="2" r:id="rId2"/></sheets></workbook>' % (NS, REL))
    z.writestr("xl/_rels/workbook.xml.rels",
               '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
               '<Relationship Id="rId2" Type="%s/worksheet" Target="worksheets/sheet2.xml"/>'
               '</Relationships>' % (REL, REL))
    z.writestr("xl/worksheets/sheet1.xml",
               '<worksheet xmlns="%s"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>abc</t></is></c>'
               '</row></sheetData></worksheet>' % NS)


def biff(kind, body=b""):
    return struct.pack("<HH", kind, len(body)) + body


text = "abc 四".encode("gbk")
raw(os.path.join(partial, "old.xls"),
    biff(0x0409, struct.pack("<HHH", 0, 0x10, 0)) + biff(0x0042, struct.pack("<H", 936)) +
    biff(0x0204, struct.pack("<HHHH", 0, 0, 0, len(text)) + text) + biff(0x000A))

#!/usr/bin/python3
"""Writes the folder trees that the Excel edition's search tests search.

Usage: make_search_trees.py OUT. Each folder of OUT is one tree; a workbook
is a list of sheets, each (name, {"B3"-style address: text}).
"""
import io
import os
import shutil
import struct
import zipfile

from fixtures import letters, out_dir, write_bytes, write_xls, write_xlsx

OUT = out_dir()


HIT = "目标"

def part_read_book():
    """An .xlsx workbook whose second sheet's part is missing, its first with a hit in A1."""
    ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml",
                   '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" sheetId="1" r:id="rId1"/>'
                   '<sheet name="Gone" sheetId="2" r:id="rId2"/></sheets></workbook>' % (ns, rel))
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
                   '<Relationship Id="rId2" Type="%s/worksheet" Target="worksheets/sheet2.xml"/>'
                   '</Relationships>' % (rel, rel))
        z.writestr("xl/worksheets/sheet1.xml",
                   '<worksheet xmlns="%s"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>%s</t></is></c>'
                   '</row></sheetData></worksheet>' % (ns, HIT))
    return out.getvalue()


def excel4_sheet(text):
    """An Excel 4.0 worksheet file: bare BIFF4 records, the text in A1 in code page 936."""
    def rec(kind, body=b""):
        return struct.pack("<HH", kind, len(body)) + body
    raw = text.encode("gbk")
    return (rec(0x0409, struct.pack("<HHH", 0, 0x10, 0)) + rec(0x0042, struct.pack("<H", 936)) +
            rec(0x0204, struct.pack("<HHHH", 0, 0, 0, len(raw)) + raw) + rec(0x000A))


TREES = {
    # A workbook Excel opens only after a repair, and an Excel 4.0 worksheet.
    "partial": {"part.xls": part_read_book(), "old.xls": excel4_sheet(HIT)},
    "a1": {"one.xls": [("Sheet1", {"A1": HIT})]},
    "two_in_a_row": {"two.xls": [("Sheet1", {"A1": "x", "B2": "目标一", "D2": "二目标"})]},
    # 70 used columns, the match in B1.
    "wide": {"wide.xls": [("Sheet1", {**{letters(c) + "1": "列%d" % c for c in range(1, 71)}, "B1": HIT})]},
    "case": {"case.xls": [("Sheet1", {"A1": "Apple pie", "A2": "APPLE", "B2": "pineapple", "A3": "pear"})]},
    # The second sheet uses two columns, the first five.
    "two_sheets": {"s.xls": [("宽", {"A1": HIT, "E1": "e"}), ("窄", {"A1": "a", "B1": HIT})]},
    # Used range C3:E10: A1 up to the used counts (A1:C8) holds no match.
    "offset": {"off.xls": [("Sheet1", {"C3": "角", "D5": HIT, "E10": "又是目标"})]},
    "failing": {
        "a.xls": [("Sheet1", {"A1": HIT})],
        "b.xls": b"not a workbook\n",
        "c.xls": [("Sheet1", {"B1": HIT})],
    },
    "nested": {
        "top.xls": [("Sheet1", {"A2": HIT})],
        "sub/一月.xls": [("Sheet1", {"A1": "无"}), ("Sheet2", {"C7": HIT})],
        "sub/deeper/x.xls": [("Sheet1", {"B1": HIT})],
        ".hidden/h.xls": [("Sheet1", {"A1": HIT})],
        "notes.txt": b"not searched\n",
    },
    # The same name twice: the first must be closed before the second opens.
    "digits": {
        "2019年.xls": [("Sheet1", {"A1": HIT})],
        "sub/2019年.xls": [("Sheet1", {"B2": HIT})],
    },
    # What the double-click opens.
    "open": {
        "坏.xls": b"\x00\x01 broken",
        "top.xls": [("Sheet1", {"A1": "x"}), ("Sheet2", {"B2": HIT})],
        "sub/一月.xls": [("Sheet1", {"A1": "无"}), ("Sheet2", {"C7": HIT})],
    },
    # Used ranges over every column or every row, which Excel writes as
    # whole rows ("1:1") or columns ("A:A"); "" is a formatted blank.
    "whole": {
        "rows.xls": [("Sheet1", {"A1": HIT, "C1": "又是目标", "IV1": "far"})],
        "rows_below.xls": [("Sheet1", {"B2": HIT, "IV3": "far"})],
        "cols.xls": [("Sheet1", {"A1": HIT, "A65536": "far"})],
        "blank.xls": [("Sheet1", {"A1": HIT, "B65536": ""})],
        "cols_right.xls": [("Sheet1", {"C1": "c", "D5": HIT, "D65536": "far"})],
        "sheet.xls": [("Sheet1", {"A1": "a", "C3": HIT, "IV65536": "far"})],
    },
    # The same as .xlsx packages under .xls names: XFD and row 1048576.
    "whole_xlsx": {
        "rows.xls": [("Sheet1", {"A1": HIT, "XFD1": "far"})],
        "cols.xls": [("Sheet1", {"B1": "b", "B7": HIT, "B1048576": "far"})],
    },
    # Many hits in the first workbook, so a stop lands inside it; the file
    # in the subfolder comes after it.
    "many": {
        "big.xls": [("Sheet1", {"%s%d" % (letters(c), r): (HIT if c == 1 else "v%d" % r)
                                for r in range(1, 3001) for c in range(1, 11)})],
        "sub/after.xls": [("Sheet1", {"A1": HIT})],
    },
}


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    for tree, files in TREES.items():
        for rel, content in files.items():
            path = os.path.join(OUT, tree, rel)
            if isinstance(content, bytes):
                write_bytes(path, content)
            elif tree.endswith("_xlsx"):
                write_xlsx(path, content)
            else:
                write_xls(path, content)


main()

#!/usr/bin/python3
"""Writes bench.xls (xlwt) and bench.xlsx (openpyxl) into the directory given:
one sheet of 62500 rows x 16 columns = 1M cells, numbers and strings mixed.
openpyxl writes every text inline; bench_shared.xlsx holds the same cells with
a shared string table, as Excel writes them."""
import html
import os
import random
import re
import sys
import zipfile

import openpyxl
import xlwt

ROWS, COLS = 62500, 16
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
rng = random.Random(1)


def value(r, c):
    if c % 2 == 0:
        return rng.choice([r * COLS + c, rng.random() * 1e6, -rng.randint(0, 1000) / 8])
    return "text %d" % rng.randint(0, 200000) if c % 4 == 1 else "名称%d" % (r % 500)


rows = [[value(r, c) for c in range(COLS)] for r in range(ROWS)]
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Bench")
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        sheet.write(r, c, v)
book.save(os.path.join(out, "bench.xls"))

book = openpyxl.Workbook()  # shared strings, as Excel writes them
sheet = book.active
sheet.title = "Bench"
for row in rows:
    sheet.append(row)
book.save(os.path.join(out, "bench.xlsx"))


def shared_strings_copy(source, target):
    strings = {}

    def share(match):
        text = html.unescape(match.group(2))
        index = strings.setdefault(text, len(strings))
        return '%s t="s"><v>%d</v></c>' % (match.group(1), index)

    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as zout:
        for item in zin.infolist():
            data = zin.read(item.filename).decode("utf-8")
            if item.filename == "xl/worksheets/sheet1.xml":
                data = re.sub(r'(<c r="[A-Z]+[0-9]+") t="inlineStr"><is><t>([^<]*)</t></is></c>', share, data)
                data = data.replace(' t="n"', "")
            elif item.filename == "xl/_rels/workbook.xml.rels":
                data = data.replace("</Relationships>", '<Relationship Id="rIdS" Type="http://schemas.openxml'
                                    'formats.org/officeDocument/2006/relationships/sharedStrings" '
                                    'Target="sharedStrings.xml"/></Relationships>')
            zout.writestr(item, data)
        items = "".join("<si><t>%s</t></si>" % html.escape(t, quote=False) for t in strings)
        zout.writestr("xl/sharedStrings.xml",
                      '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" uniqueCount="%d">'
                      '%s</sst>' % (len(strings), items))


shared_strings_copy(os.path.join(out, "bench.xlsx"), os.path.join(out, "bench_shared.xlsx"))

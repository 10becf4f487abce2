#!/usr/bin/python3
"""Writes the reader's test workbooks into the directory given as argument.

One workbook's content goes through xlwt (.xls) and openpyxl (.xlsx) so both
readers can be checked against each other; records and parts that those
writers never produce (cached formula results, continued strings that switch
encoding, a mini stream, damaged structures) are written by hand here.
"""
import datetime
import io
import os
import struct
import zipfile

import openpyxl
import openpyxl.chart
import xlwt

from fixtures import ERROR_CODES, Err, out_dir
from xls_writer import Error, Formula, biff5_stream, biff5_workbook, compound_file

OUT = out_dir()

# ---------------------------------------------------------------- same.xls/xlsx

DATE = datetime.datetime(2021, 12, 9)
LONG_LATIN = "x" * 10000 + "END"
LONG_CHINESE = "中文" * 3000
LONG_MIXED = "aé中" * 2000


class Blank:
    """A cell with a format but no value."""


# (name, visibility 0/1/2, {(row, col): value}, {(row, col): number format})
SHEETS = [
    ("Types", 0, {
        (0, 0): 3.5, (0, 1): 42, (0, 2): -7, (0, 3): 0.1, (0, 4): 1e300, (0, 5): 12345678.9,
        (1, 0): "hello", (1, 1): "中文测试", (1, 2): "Ünïcödé ×", (1, 3): "line1\nline2",
        (2, 0): True, (2, 1): False,
        (3, 0): Err("#DIV/0!"), (3, 1): Err("#N/A"),
        (4, 0): DATE, (4, 1): DATE, (4, 2): Blank(),
    }, {(4, 0): "yyyy-mm-dd", (4, 1): 14, (4, 2): "yyyy-mm-dd"}),
    ("Hidden", 1, {(0, 0): "hidden"}, {}),
    ("VeryHidden", 2, {(0, 0): "very hidden"}, {}),
    ("Offset", 0, {(r, c): r * 10 + c for r in range(4, 9) for c in range(2, 6) if (r, c) != (6, 3)}, {}),
    ("Empty", 0, {}, {}),
    ("中文表名", 0, {(0, 0): "表格内容"}, {}),
    ("Long", 0, dict([((0, 0), LONG_LATIN), ((1, 0), LONG_CHINESE), ((2, 0), LONG_MIXED)] +
                     [((r, 1), "s%d" % r) for r in range(3, 2003)]), {}),
]


def write_same_xls(path):
    book = xlwt.Workbook(encoding="utf-8")
    for name, vis, cells, formats in SHEETS:
        sheet = book.add_sheet(name)
        sheet.visibility = vis
        for (r, c), v in cells.items():
            style = xlwt.XFStyle()
            fmt = formats.get((r, c))
            # xlwt's default "General" is no built-in name of its own table
            style.num_format_str = {None: "general", 14: "M/D/YY"}.get(fmt, fmt)
            if isinstance(v, Err):
                sheet.row(r).set_cell_error(c, ERROR_CODES[v], style)
            elif isinstance(v, bool):
                sheet.row(r).set_cell_boolean(c, v, style)
            elif isinstance(v, Blank):
                sheet.write(r, c, None, style)
            else:
                sheet.write(r, c, v, style)
    book.save(path)


def write_same_xlsx(path):
    book = openpyxl.Workbook()
    book.remove(book.active)
    for name, vis, cells, formats in SHEETS:
        sheet = book.create_sheet(name)
        sheet.sheet_state = ["visible", "hidden", "veryHidden"][vis]
        for (r, c), v in cells.items():
            cell = sheet.cell(row=r + 1, column=c + 1)
            if not isinstance(v, Blank):
                cell.value = str(v) if isinstance(v, Err) else v
            fmt = formats.get((r, c))
            if fmt is not None:
                cell.number_format = "mm-dd-yy" if fmt == 14 else fmt
    book.save(path)


def write_edges_xls(path):
    book = xlwt.Workbook()
    sheet = book.add_sheet("Edges")
    for r, c in [(0, 0), (0, 255), (65535, 0), (65535, 255)]:
        sheet.write(r, c, "%d,%d" % (r, c))
    book.save(path)


def write_chart_xlsx(path):
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    for i in range(1, 4):
        data.append([i, i * i])
    chart = openpyxl.chart.BarChart()
    chart.add_data(openpyxl.chart.Reference(data, min_col=2, min_row=1, max_row=3))
    sheet = book.create_chartsheet("Chart")
    sheet.add_chart(chart)
    after = book.create_sheet("After")
    after["B2"] = "after"
    after["C2"] = '=LEN("abc")'   # openpyxl leaves the cached result empty
    book.save(path)

# ---------------------------------------------------------------- compound file


# ---------------------------------------------------------------- BIFF8 records


def rec(kind, payload=b""):
    return struct.pack("<HH", kind, len(payload)) + payload


def xlstr(text, length_format="<H"):
    try:
        raw, flag = text.encode("latin-1"), 0
    except UnicodeEncodeError:
        raw, flag = text.encode("utf-16-le"), 1
    return struct.pack(length_format, len(text)) + bytes([flag]) + raw


def bof(kind, version=0x0600):
    return rec(0x0809, struct.pack("<HHHHII", version, kind, 0x0DBB, 0x07CC, 0, 6))


EOF = rec(0x000A)


def cell(r, c, xf=0):
    return struct.pack("<HHH", r, c, xf)


def number(r, c, v, xf=0):
    return rec(0x0203, cell(r, c, xf) + struct.pack("<d", v))


def label_sst(r, c, index, xf=0):
    return rec(0x00FD, cell(r, c, xf) + struct.pack("<I", index))


def formula(r, c, result, xf=0):
    return rec(0x0006, cell(r, c, xf) + result + struct.pack("<HIH", 0, 0, 0))


def special(kind, value=0):
    return bytes([kind, 0, value, 0, 0, 0, 0xFF, 0xFF])


def workbook_stream(sheets, sst=None, date1904=False, extra_globals=b"", version=0x0600, shared=False):
    """sheets: [(name, state, type, substream bytes)]; sst: raw SST (+CONTINUE) records;
    shared: every sheet entry points at the first sheet's records."""
    def globals_part(offsets):
        g = bof(0x0005, version) + rec(0x0042, struct.pack("<H", 1200))
        g += rec(0x0022, struct.pack("<H", 1 if date1904 else 0))
        g += extra_globals
        g += rec(0x041E, struct.pack("<H", 164) + xlstr("yyyy-mm-dd"))
        for ifmt in [0] * 16 + [14, 164]:  # XF 16: built-in date, XF 17: own date format
            g += rec(0x00E0, struct.pack("<HH", 0, ifmt) + b"\0" * 16)
        for (name, state, kind, _), off in zip(sheets, offsets):
            g += rec(0x0085, struct.pack("<IBB", off, state, kind) + xlstr(name, "<B"))
        return g + (sst or b"") + EOF
    size = len(globals_part([0] * len(sheets)))
    offsets = []
    for s in sheets:
        offsets.append(offsets[0] if shared and offsets else size)
        size += len(s[3])
    return globals_part(offsets) + b"".join(s[3] for s in sheets)


def sst_records():
    """Strings 0 "hello"; 1 "abcd" + "中文字符ef" continued in UTF-16; 2 a rich
    string with phonetic data whose runs spill into the next CONTINUE; 3 "tail"."""
    first = struct.pack("<II", 8, 4) + xlstr("hello")
    first += struct.pack("<HB", 10, 0) + b"abcd"
    cont1 = b"\x01" + "中文字符ef".encode("utf-16-le")
    cont1 += struct.pack("<HBHI", 4, 0x0C, 2, 6) + b"rich" + b"\1\0\2\0"
    cont2 = b"\3\0\4\0" + b"PHONET" + xlstr("tail")
    return rec(0x00FC, first) + rec(0x003C, cont1) + rec(0x003C, cont2)


def write_crafted_xls(path):
    rk_int = struct.pack("<I", (-5 << 2 & 0xFFFFFFFF) | 2)
    rk_cent = struct.pack("<I", (123 << 2) | 3)
    rk_float = struct.pack("<I", 0x3FE00000)
    rk_float_cent = struct.pack("<I", 0x3FF00001)  # 1.0 in hundredths
    data = bof(0x0010) + rec(0x0200, struct.pack("<IIHHH", 0, 1, 0, 1, 0))  # lying DIMENSION
    data += label_sst(0, 0, 0) + label_sst(0, 1, 1) + label_sst(0, 2, 2) + label_sst(0, 3, 3)
    data += rec(0x00BD, cell(1, 0, 16)[:4] + struct.pack("<H", 16) + rk_int + struct.pack("<H", 17) +
                rk_cent + struct.pack("<H", 0) + rk_float + struct.pack("<H", 0) + rk_float_cent +
                struct.pack("<H", 3))
    data += rec(0x00BE, struct.pack("<HH", 1, 4) + struct.pack("<HH", 17, 0) + struct.pack("<H", 5))
    data += formula(2, 0, struct.pack("<d", 2.25))
    data += formula(2, 1, special(0)) + rec(0x0221, b"\0" * 14) + rec(0x0207, xlstr("计算结果"))
    data += formula(2, 2, special(1, 1)) + formula(2, 3, special(2, 0x07)) + formula(2, 4, special(3))
    data += rec(0x0204, cell(3, 0) + xlstr("label é"))
    data += rec(0x00D6, cell(3, 1) + xlstr("rich 中") + struct.pack("<HHH", 1, 0, 0))
    data += rec(0x0205, cell(3, 2) + b"\1\0") + rec(0x0205, cell(3, 3) + b"\x2A\1")
    data += rec(0x0201, cell(3, 4, 16))
    data += bof(0x0020) + number(50, 50, 9) + EOF  # embedded chart: not cells of the sheet
    data += number(5, 0, 1) + number(4, 0, 2) + number(5, 0, 3)  # out of order, then overwritten
    data += EOF
    macro = bof(0x0040) + number(0, 0, 7) + EOF
    chart = bof(0x0020) + EOF
    stream = workbook_stream([("Cells", 0, 0, data), ("Chart", 1, 2, chart), ("Macro", 0, 1, macro)],
                             sst_records(), date1904=True)
    assert len(stream) < 4096  # lives in the mini stream
    with open(path, "wb") as f:
        f.write(compound_file([("Workbook", stream)]))


def simple_sheet(*cells):
    return bof(0x0010) + b"".join(cells) + EOF


def write_xls_cases():
    """Hand-written .xls files, each with one property the reader must handle."""
    sst = rec(0x00FC, struct.pack("<II", 1000, 1000) + xlstr("one") + xlstr("two"))
    body = simple_sheet(label_sst(0, 0, 0), label_sst(0, 1, 1))
    cases = {
        # Valid: SST counts larger than the strings present.
        "sst_count_lies.xls": [("Workbook", workbook_stream([("S", 0, 0, body)], sst))],
        # Valid: a stream big enough for the FAT to need DIFAT sectors.
        "difat.xls": [("Workbook", workbook_stream([("S", 0, 0, body)], sst) + b"\0" * (8 << 20))],
        # Valid: formulas under the record numbers of Excel 3.0 and 4.0, as some writers give them.
        "formula_record_numbers.xls": [("Workbook", workbook_stream([("S", 0, 0, simple_sheet(
            rec(0x0406, cell(0, 0) + struct.pack("<d", 1.5) + struct.pack("<HIH", 0, 0, 0)),
            rec(0x0206, cell(0, 1) + struct.pack("<d", -2) + struct.pack("<HIH", 0, 0, 0)),
            rec(0x0406, cell(0, 2) + special(1, 1) + struct.pack("<HIH", 0, 0, 0))))]))],
        # Read in part: one damaged cell beside a sound one.
        "bad_sst_index.xls": [("Workbook", workbook_stream([("S", 0, 0, simple_sheet(label_sst(0, 0, 7),
                                                                                     label_sst(0, 1, 1)))], sst))],
        "encrypted.xls": [("Workbook", workbook_stream([("S", 0, 0, body)], sst,
                                                       extra_globals=rec(0x002F, b"\1\0" + b"\0" * 52)))],
        "no_workbook_stream.xls": [("WordDocument", b"\0" * 5000)],
        # What Excel saves for an .xlsx with a password: the package encrypted
        # inside a compound file (agile encryption, version 4.4).
        "encrypted_package.xlsx": [("EncryptionInfo", struct.pack("<HHI", 4, 4, 0x40) + b"<encryption/>"),
                                   ("EncryptedPackage", struct.pack("<Q", 4096) + b"\0" * 4096)],
        "record_past_end.xls": [("Workbook", workbook_stream([("S", 0, 0, body)], sst)[:-2] + b"\xFF\xFF")],
        "sheet_offset_bad.xls": [("Workbook", workbook_stream([("S", 0, 0, body)], sst)[:-len(body)])],
        "column_out_of_range.xls": [("Workbook", workbook_stream([("S", 0, 0, simple_sheet(number(0, 300, 1),
                                                                                           number(1, 0, 5)))]))],
        # Shared-string and RK cells, the commonest, damaged each way, before sound ones.
        "common_cells_damaged.xls": [("Workbook", workbook_stream([("S", 0, 0, simple_sheet(
            rec(0x027E, cell(0, 300) + struct.pack("<I", 5 << 2 | 2)),
            label_sst(0, 256, 1),
            rec(0x027E, cell(0, 1) + b"\0\0"),
            rec(0x00FD, cell(0, 2) + b"\0\0\0"),
            label_sst(0, 3, 2),
            rec(0x027E, cell(1, 0) + struct.pack("<I", 5 << 2 | 2)),
            label_sst(1, 1, 1)))], sst))],
        "no_eof.xls": [("Workbook", workbook_stream([("S", 0, 0, body)], sst)[:-4])],
        "sheets_overlap.xls": [("Workbook", workbook_stream([("S", 0, 0, body), ("T", 0, 0, b"")], sst,
                                                            shared=True))],
    }
    for name, streams in cases.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(compound_file(streams))
    with open(os.path.join(OUT, "biff4.xls"), "wb") as f:
        f.write(rec(0x0409, struct.pack("<HHH", 0, 0x10, 0)) + EOF)

# ---------------------------------------------------------------- Excel 5.0/95

BIFF5_GBK = [
    ("中文表", {(0, 0): "中文字符", (0, 1): 3.5, (0, 2): True, (0, 3): "mixed é ascii",
               (1, 0): Error(0x07), (1, 1): Formula("计算结果"), (1, 2): None,
               (2, 0): 44539, (2, 1): 44539, (2, 2): 0.25},
     {(1, 2): "yyyy\"年\"m\"月\"d\"日\"", (2, 0): "yyyy\"年\"m\"月\"d\"日\"", (2, 1): 14, (2, 2): 10}),
    ("Sheet2", {(3, 4): "ascii"}, {}),
]
BIFF5_SJIS = [("シート", {(0, 0): "漢字テキスト", (0, 1): "ｶﾀｶﾅ", (1, 0): "全角ＡＢＣ"}, {})]
BIFF5_LATIN = [("Feuille", {(0, 0): "café crème", (0, 1): "€5"}, {})]


def write_biff5_cases():
    biff5_workbook(os.path.join(OUT, "biff5_gbk.xls"), BIFF5_GBK, 936)
    biff5_workbook(os.path.join(OUT, "biff5_sjis.xls"), BIFF5_SJIS, 932, date1904=True)
    biff5_workbook(os.path.join(OUT, "biff5_no_codepage.xls"), BIFF5_LATIN, None)
    # Some writers name the BIFF5 stream as Excel 97 does.
    with open(os.path.join(OUT, "biff5_in_workbook_stream.xls"), "wb") as f:
        f.write(compound_file([("Workbook", biff5_stream(BIFF5_LATIN, 1252))]))
    # Excel 97's dual format: the BIFF8 stream is read, not the BIFF5 one.
    with open(os.path.join(OUT, "biff5_and_biff8.xls"), "wb") as f:
        f.write(compound_file([("Book", biff5_stream(BIFF5_LATIN, 1252)),
                               ("Workbook", workbook_stream([("S", 0, 0, simple_sheet(number(0, 0, 97)))]))]))
    cut = biff5_stream(BIFF5_GBK, 936)
    with open(os.path.join(OUT, "biff5_truncated.xls"), "wb") as f:
        f.write(compound_file([("Book", cut[:len(cut) - 2])]))  # half its last EOF

# ---------------------------------------------------------------- hand-written xlsx

NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ' \
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
PKG_RELS = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%sofficeDocument" Target="%s"/></Relationships>')


def rels(items):
    body = "".join('<Relationship Id="%s" Type="%s" Target="%s"/>' % i for i in items)
    return ('<?xml version="1.0"?><Relationships '
            'xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' + body + '</Relationships>')


def xlsx(path, parts, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", method) as z:
        for name, text in parts.items():
            z.writestr(name, text.encode("utf-8") if isinstance(text, str) else text)


def workbook_parts(sheet_xml, sheet_type=REL + "worksheet"):
    """A workbook at an unusual place (wb/book.xml) with one sheet "S"."""
    parts = {
        "_rels/.rels": PKG_RELS % (REL, "/wb/book.xml"),
        "wb/book.xml": '<workbook %s><workbookPr date1904="true"/><sheets>'
                       '<sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>' % NS,
        "wb/_rels/book.xml.rels": rels([("rId1", sheet_type, "parts/../sheets/s1.xml"),
                                        ("rId2", REL + "sharedStrings", "/wb/strings.xml"),
                                        ("rId3", REL + "styles", "styles.xml")]),
        "wb/strings.xml": '<sst %s count="3" uniqueCount="3">'
                          '<si><t>plain</t></si>'
                          '<si><r><rPr><b/></rPr><t>ri</t></r><r><t xml:space="preserve">ch </t></r>'
                          '<rPh sb="0" eb="1"><t>フリガナ</t></rPh><phoneticPr fontId="1"/></si>'
                          '<si><t>a_x000D_b&amp;&#x4E2D;</t></si></sst>' % NS,
        "wb/styles.xml": '<styleSheet %s><numFmts count="1"><numFmt numFmtId="170" formatCode="yyyy/mm/dd"/>'
                         '</numFmts><cellStyleXfs count="1"><xf numFmtId="3"/></cellStyleXfs>'
                         '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="170"/>'
                         '</cellXfs></styleSheet>' % NS,
        "wb/sheets/s1.xml": sheet_xml,
    }
    return parts


CRAFTED_SHEET = ('<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                 '<x:dimension ref="A1:A1"/><x:sheetData>'
                 '<x:row r="2"><x:c r="B2" t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c>'
                 '<x:c t="s"><x:v>2</x:v></x:c></x:row>'
                 '<x:row><x:c><x:v>1.5</x:v></x:c><x:c t="str"><x:f>A1&amp;"x"</x:f><x:v>文本</x:v></x:c>'
                 '<x:c><x:f>1+1</x:f><x:v>2</x:v></x:c><x:c t="b"><x:v>1</x:v></x:c>'
                 '<x:c t="e"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c><x:c s="1"><x:v>44539</x:v></x:c>'
                 '<x:c s="2"/><x:c t="d"><x:v>1904-01-02T12:00:00</x:v></x:c></x:row>'
                 '<x:row r="5"><x:c r="C5" t="inlineStr"><x:is><x:r><x:t>in</x:t></x:r><x:r><x:t>line</x:t></x:r>'
                 '<x:rPh><x:t>no</x:t></x:rPh></x:is></x:c><x:c r="D5" t="inlineStr"/>'
                 '<x:c r="XFD5"><x:v>-0.25</x:v></x:c></x:row>'
                 '</x:sheetData></x:worksheet>')


def sheet_xml(cells):
    return '<worksheet %s><sheetData><row r="1">%s</row></sheetData></worksheet>' % (NS, cells)


X14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main"
X15 = "http://schemas.microsoft.com/office/spreadsheetml/2010/11/main"


def mac_parts(prefix):
    """As Mac Excel 2016 writes it: a 1904 workbook whose extension list holds
    workbookPr elements of other namespaces, and styles whose differential
    format has a numFmt of its own; the main elements under prefix."""
    p = prefix + ":" if prefix else ""
    ns = NS.replace("xmlns=", "xmlns:%s=" % prefix) if prefix else NS
    parts = workbook_parts(sheet_xml('<c r="A1" s="1"><v>41026.479</v></c>'))
    parts["wb/book.xml"] = (
        '<{p}workbook {ns}><{p}workbookPr date1904="1"/><{p}sheets>'
        '<{p}sheet name="S" sheetId="1" r:id="rId1"/></{p}sheets><{p}extLst>'
        '<{p}ext uri="{{79F54976-1DA5-4618-B147-4CDE4B953A38}}" xmlns:x14="{x14}">'
        '<x14:workbookPr defaultImageDpi="32767"/></{p}ext>'
        '<{p}ext uri="{{140A7094-0E35-4892-8432-C4D2E57EDEB5}}" xmlns:x15="{x15}">'
        '<x15:workbookPr chartTrackingRefBase="1"/></{p}ext></{p}extLst></{p}workbook>').format(
            p=p, ns=ns, x14=X14, x15=X15)
    parts["wb/styles.xml"] = (
        '<{p}styleSheet {ns}><{p}numFmts count="1">'
        '<{p}numFmt numFmtId="170" formatCode="m/d/yyyy h:mm:ss AM/PM"/></{p}numFmts>'
        '<{p}cellXfs count="2"><{p}xf numFmtId="0"/><{p}xf numFmtId="170"/></{p}cellXfs>'
        '<{p}dxfs count="1"><{p}dxf><{p}numFmt numFmtId="170" formatCode="0.00"/></{p}dxf></{p}dxfs>'
        '<{p}extLst><{p}ext uri="{{46F421CA-312F-682f-3DD2-61675219B42D}}" xmlns:x14="{x14}">'
        '<x14:numFmts><x14:numFmt numFmtId="170" formatCode="@"/></x14:numFmts>'
        '<x14:cellXfs><x14:xf numFmtId="9"/></x14:cellXfs></{p}ext></{p}extLst></{p}styleSheet>').format(
            p=p, ns=ns, x14=X14)
    return parts


def write_xlsx_cases():
    xlsx(os.path.join(OUT, "crafted.xlsx"), workbook_parts(CRAFTED_SHEET))
    xlsx(os.path.join(OUT, "mac1904.xlsx"), mac_parts(""))
    xlsx(os.path.join(OUT, "mac1904_prefixed.xlsx"), mac_parts("x"))
    # Stored, so that damage made to the bytes reaches the XML parser.
    xlsx(os.path.join(OUT, "crafted_stored.xlsx"), workbook_parts(CRAFTED_SHEET), zipfile.ZIP_STORED)
    xlsx(os.path.join(OUT, "macro.xlsx"),
         workbook_parts(sheet_xml('<c r="A1"><v>1</v></c>'),
                        "http://schemas.microsoft.com/office/2006/relationships/xlMacrosheet"))
    laughs = ('<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol">'
              + "".join('<!ENTITY lol%d "%s">' % (i, ("&lol%d;" % (i - 1) if i else "&lol;") * 10)
                        for i in range(10)) +
              ']><worksheet %s><sheetData><row><c t="inlineStr"><is><t>&lol9;</t></is></c></row>'
              '</sheetData></worksheet>' % NS)
    cases = {
        "doctype.xlsx": workbook_parts(laughs),
        "deep.xlsx": workbook_parts('<worksheet %s>' % NS + "<a>" * 100000 + "</a>" * 100000 + "</worksheet>"),
        "missing_sheet.xlsx": {k: v for k, v in workbook_parts("").items() if k != "wb/sheets/s1.xml"},
        "bad_number.xlsx": workbook_parts(sheet_xml('<c r="A1"><v>12abc</v></c>')),
        # Read in part: one damaged cell beside a sound one.
        "bad_shared_index.xlsx": workbook_parts(sheet_xml('<c r="A1" t="s"><v>3</v></c><c r="B1" t="s"><v>0</v></c>')),
        "bad_ref.xlsx": workbook_parts(sheet_xml('<c r="XFE1"><v>1</v></c><c r="A1"><v>4</v></c>')),
        # Read in part: a second sheet whose part is missing, a third that the workbook names no part for.
        "missing_second_sheet.xlsx": dict(workbook_parts(sheet_xml('<c r="A1"><v>1</v></c>')), **{
            "wb/book.xml": '<workbook %s><sheets><sheet name="S" sheetId="1" r:id="rId1"/>'
                           '<sheet name="Gone" sheetId="2" r:id="rId4"/><sheet name="Unnamed" sheetId="3" r:id="rId9"/>'
                           '</sheets></workbook>' % NS,
            "wb/_rels/book.xml.rels": rels([("rId1", REL + "worksheet", "sheets/s1.xml"),
                                            ("rId4", REL + "worksheet", "sheets/s2.xml")])}),
        "bad_xml.xlsx": workbook_parts(sheet_xml('<c r="A1"><v>1</v></c') + "<"),
        "no_workbook.xlsx": {"word/document.xml": "<document/>"},
        "bomb.xlsx": workbook_parts('<worksheet %s><sheetData>' % NS + " " * (100 << 20) +
                                    "</sheetData></worksheet>"),
    }
    for name, parts in cases.items():
        xlsx(os.path.join(OUT, name), parts)

    # Central directory claims a smaller size than the sheet inflates to.
    buf = io.BytesIO()
    xlsx(buf, workbook_parts(sheet_xml('<c r="A1"><v>1</v></c>' * 50)))
    data = bytearray(buf.getvalue())
    at = data.rfind(b"wb/sheets/s1.xml") - 46  # its central directory entry
    assert data[at:at + 4] == b"PK\1\2"
    struct.pack_into("<I", data, at + 24, 100)
    with open(os.path.join(OUT, "lying_size.xlsx"), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_same_xls(os.path.join(OUT, "same.xls"))
    write_same_xlsx(os.path.join(OUT, "same.xlsx"))
    write_edges_xls(os.path.join(OUT, "edges.xls"))
    write_chart_xlsx(os.path.join(OUT, "chart.xlsx"))
    write_crafted_xls(os.path.join(OUT, "crafted.xls"))
    write_xls_cases()
    write_biff5_cases()
    write_xlsx_cases()
    with open(os.path.join(OUT, "text.xls"), "w") as f:
        f.write("name,value\nthis is,text\n")
    open(os.path.join(OUT, "empty.xls"), "wb").close()


if __name__ == "__main__":
    main()

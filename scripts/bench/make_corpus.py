#!/usr/bin/python3
"""Writes the benchmark corpus: a seeded tree of workbooks, all named *.xls
because that is the only name the search walks. Half the cells sit in BIFF8
workbooks (xlwt); the other half in .xlsx packages saved under .xls names,
which is what the library edition's XML-format book loads, written as Excel
writes them (one shared-strings table, plain UTF-8 text, a dimension per
sheet; openpyxl's output differs in ways that cost a reader). Cells are
mostly numbers and short Chinese and Latin strings; a known, small number of
sheet rows hold the search text (and as many rows hold near misses); a few
files are damaged; one hidden folder holds hits that no search may report.

The corpus is cached under ~/.cache/cellhound/bench, keyed by the parameters
and this script's own bytes. The last line printed is the corpus folder; it
holds root/ (the folder to search), root-biff/ and root-ooxml/ (the same
files of one format each, as hard links) and manifest.json (what to expect).

    make_corpus.py [--cells N] [--files N] [--hits N] [--seed N] [--cache DIR]
"""
import argparse
import hashlib
import json
import math
import multiprocessing
import os
import random
import shutil
import sys
import time

SEARCH = "Hound犬"
# The search text in other letter cases, inside other text: each is a hit.
HIT_FORMS = ["{a}Hound犬{b}", "{a}HOUND犬{b}", "hound犬{b}", "{a}hOuNd犬", "报告Hound犬{b}"]
# Close to the search text but no hit.
MISS_FORMS = ["{a}Houn犬{b}", "{a}Hound 犬{b}", "{a}Hound大{b}", "{a}犬Hound{b}", "{a}Hound{b}", "{a}Ｈound犬{b}"]
CHINESE = ("的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面"
           "而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性"
           "好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第"
           "向道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管"
           "特件长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处"
           "理世车报表客户销售金额合计仓库财务采购单价数量备注")
LATIN = ["item", "order", "total", "North", "south", "Alpha", "beta", "delta", "Widget", "gear", "bolt", "Panel",
         "invoice", "Paid", "due", "open", "closed", "Shanghai", "Beijing", "Shenzhen", "ok", "n/a", "SKU", "Lot",
         "batch", "ref", "note", "check", "Hou", "und", "Hounds"]  # no filler text holds the search text
VIEWS = {"root-biff": ("biff", "biff5", "truncated-biff", "garbage", "empty", "text"),
         "root-ooxml": ("ooxml", "openpyxl", "truncated-ooxml")}
# The many-small-files folder: writers in these proportions.
SMALL_WRITERS = ["biff"] * 4 + ["ooxml"] * 3 + ["openpyxl"] * 2 + ["biff5"]
FOLDERS = [["财务", "销售", "reports", "客户资料", "archive"],
           ["2019", "2020", "2021", "一季度", "Q4", "old"],
           ["一月", "二月", "drafts", "汇总"]]


def excel_fold(text):
    """Excel's Find without MatchByte also takes full-width letters for ASCII ones."""
    return "".join(chr(ord(c) - 0xFEE0) if 0xFF01 <= ord(c) <= 0xFF5E else c for c in text).lower()


def parse():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--cells", type=int, default=10_000_000, help="cells in all (default 10 million)")
    p.add_argument("--files", type=int, default=200, help="workbooks (default 200)")
    p.add_argument("--hits", type=int, default=40, help="sheet rows holding the search text (default 40)")
    p.add_argument("--seed", type=int, default=9)
    p.add_argument("--small", type=int, default=0,
                   help="instead: this many small workbooks (2-50 KB, varied writers) in many folders")
    p.add_argument("--cache", default=os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")),
                                                   "cellhound", "bench"))
    return p.parse_args()


def plan(args):
    """Every workbook's path, format, sheet sizes and planted cells; all from the seed."""
    rng = random.Random(args.seed)
    dirs = [""]
    for a in FOLDERS[0]:
        dirs.append(a)
        for b in rng.sample(FOLDERS[1], 3):
            dirs.append(os.path.join(a, b))
            if rng.random() < 0.5:
                dirs.append(os.path.join(a, b, rng.choice(FOLDERS[2])))
    if args.small:
        # Small workbooks, 60 to 3000 cells each, evenly on a log scale.
        for a in FOLDERS[0]:
            for b in FOLDERS[1]:
                dirs.append(os.path.join(a, b))
        sizes = [int(math.exp(rng.uniform(math.log(60), math.log(3000)))) for _ in range(args.small)]
        formats = [rng.choice(SMALL_WRITERS) for _ in range(args.small)]
    else:
        weights = [rng.lognormvariate(0, 1.0) for _ in range(args.files)]
        scale = args.cells / sum(weights)
        sizes = [max(40, int(w * scale)) for w in weights]
        # Each format gets about half the cells: the larger workbooks first,
        # each to the format that has fewer cells so far.
        formats, share = [None] * args.files, {"biff": 0.0, "ooxml": 0.0}
        for i in sorted(range(args.files), key=lambda i: -weights[i]):
            formats[i] = min(share, key=lambda f: (share[f], f))
            share[formats[i]] += weights[i]
    books = []
    for i, cells in enumerate(sizes):
        fmt = formats[i]
        sheets = []
        n_sheets = rng.choice([1, 1, 2, 3])
        for s in range(n_sheets):
            cols = rng.randint(6, 26)
            rows = max(2, cells // n_sheets // cols)
            if fmt == "biff5":
                rows = min(rows, 16384)  # Excel 95's row limit
            while fmt in ("biff", "biff5") and rows > 65535:  # BIFF8's row limit: more sheets
                sheets.append({"name": "数据%d" % (len(sheets) + 1), "rows": 65535, "cols": cols})
                rows -= 65535
            sheets.append({"name": ["数据", "Sheet", "明细"][s % 3] + str(len(sheets) + 1), "rows": rows, "cols": cols})
        name = "%s%03d.xls" % (rng.choice(["报表", "清单", "data_", "Book", "库存"]), i)
        books.append({"path": os.path.join(rng.choice(dirs), name), "format": fmt, "sheets": sheets,
                      "seed": rng.randrange(1 << 30), "plant": {}})

    def place(book, text, avoid_rows):
        sheet = rng.randrange(len(book["sheets"]))
        sh = book["sheets"][sheet]
        row = rng.randrange(1, sh["rows"])
        if (sheet, row) in avoid_rows:
            return None
        book["plant"]["%d,%d,%d" % (sheet, row, rng.randrange(sh["cols"]))] = text
        return sheet, row

    def form(forms):
        return rng.choice(forms).format(a=rng.choice(LATIN + ["单号", "编号"]), b=rng.randint(0, 999))

    hit_rows = set()
    while len(hit_rows) < args.hits:
        book = rng.randrange(len(books))
        spot = place(books[book], form(HIT_FORMS), set())
        if spot:
            hit_rows.add((book,) + spot)
            if len(hit_rows) % 7 == 0:  # a second hit in the same row: still one result row
                sh = books[book]["sheets"][spot[0]]
                books[book]["plant"]["%d,%d,%d" % (spot[0], spot[1], rng.randrange(sh["cols"]))] = form(HIT_FORMS)
    for _ in range(args.hits):
        book = rng.randrange(len(books))
        place(books[book], form(MISS_FORMS), {r[1:] for r in hit_rows if r[0] == book})
    # Hits that must stay unfound: a hidden folder, and damaged files.
    books.append({"path": os.path.join(".backup", "副本.xls"), "format": "biff", "hidden": True,
                  "sheets": [{"name": "数据1", "rows": 50, "cols": 8}], "seed": 1, "plant": {"0,3,2": "Hound犬"}})
    for kind, folder in [("truncated-biff", "财务"), ("truncated-ooxml", "销售"), ("garbage", "reports"),
                         ("empty", "archive"), ("text", "")]:
        books.append({"path": os.path.join(folder, "损坏_%s.xls" % kind), "format": "damaged", "damage": kind,
                      "sheets": [{"name": "数据1", "rows": 400, "cols": 10}], "seed": len(books), "plant": {}})
    return books


def value(rng, row, col):
    if row == 0:
        return "列%d" % (col + 1) if col % 3 else "Col %d" % (col + 1)
    if col == 0:
        return row
    r = rng.random()
    if r < 0.45:
        return rng.randint(0, 100000) if r < 0.25 else round(rng.uniform(-1e4, 1e6), 2)
    if r < 0.70:
        return "".join(rng.choice(CHINESE) for _ in range(rng.randint(2, 6)))
    if r < 0.94:
        return "%s %d" % (rng.choice(LATIN), rng.randint(0, 9999))
    return None


def rows_of(book, s):
    """The sheet's rows, the planted cells in place; the last row and column are never empty."""
    sh = book["sheets"][s]
    rng = random.Random(book["seed"] * 1000 + s)
    plant = {tuple(map(int, k.split(",")))[1:]: v for k, v in book["plant"].items() if int(k.split(",")[0]) == s}
    last_col = sh["cols"] - 1
    for r in range(sh["rows"]):
        row = [value(rng, r, c) for c in range(sh["cols"])]
        if row[last_col] is None:
            row[last_col] = 0
        if r == sh["rows"] - 1:
            row = [0 if v is None else v for v in row]
        for (pr, pc), text in plant.items():
            if pr == r:
                row[pc] = text
        yield row


def write_biff(book, path):
    import xlwt
    wb = xlwt.Workbook(encoding="utf-8")
    for s, sh in enumerate(book["sheets"]):
        ws = wb.add_sheet(sh["name"])
        for r, row in enumerate(rows_of(book, s)):
            wr = ws.row(r)
            for c, v in enumerate(row):
                if v is not None:
                    wr.write(c, v)
            if r % 1000 == 999:
                ws.flush_row_data()
    wb.save(path)


def write_openpyxl(book, path):
    import openpyxl
    wb = openpyxl.Workbook(write_only=True)
    for s, sh in enumerate(book["sheets"]):
        ws = wb.create_sheet(sh["name"])
        for row in rows_of(book, s):
            ws.append(row)
    with open(path, "wb") as f:  # openpyxl insists on .xlsx names
        wb.save(f)


def column_name(n):
    letters = ""
    while n > 0:
        n, m = divmod(n - 1, 26)
        letters = chr(65 + m) + letters
    return letters


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_ooxml(book, path):
    """An .xlsx package as Excel writes one: every text once in the shared
    strings (plain UTF-8), cells by index, a dimension and row spans."""
    import zipfile
    strings, index = [], {}
    sheets_xml = []
    for s, sh in enumerate(book["sheets"]):
        out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n<worksheet xmlns="http://schemas.'
               'openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/'
               '2006/relationships"><dimension ref="A1:%s%d"/><sheetViews><sheetView workbookViewId="0"/></sheetViews>'
               '<sheetFormatPr defaultRowHeight="13.5"/><sheetData>' % (column_name(sh["cols"]), sh["rows"])]
        spans = "1:%d" % sh["cols"]
        for r, row in enumerate(rows_of(book, s), 1):
            out.append('<row r="%d" spans="%s">' % (r, spans))
            for c, v in enumerate(row):
                if v is None:
                    continue
                ref = column_name(c + 1) + str(r)
                if isinstance(v, str):
                    i = index.get(v)
                    if i is None:
                        i = index[v] = len(strings)
                        strings.append(v)
                    out.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, i))
                else:
                    out.append('<c r="%s"><v>%r</v></c>' % (ref, v))
            out.append("</row>")
        out.append('</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" '
                   'footer="0.3"/></worksheet>')
        sheets_xml.append("".join(out))
    uses = sum(x.count('t="s"') for x in sheets_xml)
    head = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
    main = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    n = len(sheets_xml)
    parts = {
        "[Content_Types].xml": head + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.'
        'spreadsheetml.sheet.main+xml"/>' + "".join(
            '<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.worksheet+xml"/>' % (i + 1) for i in range(n)) +
        '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.'
        'spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/'
        'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>',
        "_rels/.rels": head + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel,
        "xl/workbook.xml": head + '<workbook %s xmlns:r="%s"><bookViews><workbookView xWindow="0" yWindow="0" '
        'windowWidth="20000" windowHeight="10000"/></bookViews><sheets>%s</sheets></workbook>' % (
            main, rel, "".join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (xml_text(sh["name"]), i + 1, i + 1)
                               for i, sh in enumerate(book["sheets"]))),
        "xl/_rels/workbook.xml.rels": head + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
        'relationships">' + "".join('<Relationship Id="rId%d" Type="%s/worksheet" Target="worksheets/sheet%d.xml"/>'
                                    % (i + 1, rel, i + 1) for i in range(n)) +
        '<Relationship Id="rId%d" Type="%s/styles" Target="styles.xml"/>' % (n + 1, rel) +
        '<Relationship Id="rId%d" Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (n + 2, rel),
        "xl/styles.xml": head + '<styleSheet %s><fonts count="1"><font><sz val="11"/><name val="宋体"/></font>'
        '</fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill '
        'patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/>'
        '<diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" '
        'borderId="0"/></cellStyleXfs><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" '
        'xfId="0"/></cellXfs><cellStyles count="1"><cellStyle name="常规" xfId="0" builtinId="0"/></cellStyles>'
        '</styleSheet>' % main,
        "xl/sharedStrings.xml": head + '<sst %s count="%d" uniqueCount="%d">%s</sst>' % (
            main, uses, len(strings), "".join(
                '<si><t xml:space="preserve">%s</t></si>' % xml_text(t) if t != t.strip() else
                "<si><t>%s</t></si>" % xml_text(t) for t in strings)),
    }
    for i, x in enumerate(sheets_xml):
        parts["xl/worksheets/sheet%d.xml" % (i + 1)] = x
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name in ["[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels"] + [
                "xl/worksheets/sheet%d.xml" % (i + 1) for i in range(n)] + ["xl/styles.xml", "xl/sharedStrings.xml"]:
            z.writestr(name, parts[name].encode("utf-8"))


XLS_WRITER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                          "tests", "support", "xls_writer.py")


def write_biff5(book, path):
    """An Excel 5.0/95 workbook (texts in code page 936), hand-written."""
    sys.path.insert(0, os.path.dirname(XLS_WRITER))
    import xls_writer
    sheets = []
    for s, sh in enumerate(book["sheets"]):
        cells = {(r, c): v for r, row in enumerate(rows_of(book, s)) for c, v in enumerate(row) if v is not None}
        sheets.append((sh["name"], cells, {}))
    xls_writer.biff5_workbook(path, sheets)


WRITERS = {"biff": write_biff, "biff5": write_biff5, "ooxml": write_ooxml, "openpyxl": write_openpyxl}


def write_damaged(book, path, tmp):
    kind = book["damage"]
    rng = random.Random(book["seed"])
    if kind in ("truncated-biff", "truncated-ooxml"):
        whole = tmp + ".whole"
        (write_biff if kind == "truncated-biff" else write_ooxml)(book, whole)
        with open(whole, "rb") as f:
            data = f.read()
        os.remove(whole)
        data = data[:len(data) // 2]
    elif kind == "garbage":
        data = bytes(rng.randrange(256) for _ in range(30000))
    elif kind == "empty":
        data = b""
    else:
        data = "这不是工作簿 Hound犬\r\n".encode("gbk")
    with open(path, "wb") as f:
        f.write(data)


def make(job):
    book, root = job
    path = os.path.join(root, book["path"])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if book["format"] in WRITERS:
        WRITERS[book["format"]](book, path)
    else:
        write_damaged(book, path, path + ".tmp")
    return book["path"]


def main():
    args = parse()
    # The writers' bytes make the key: this script's and the hand-written
    # Excel 95 writer's it borrows.
    digest = hashlib.sha1()
    for script in (os.path.abspath(__file__), XLS_WRITER):
        with open(script, "rb") as f:
            digest.update(f.read())
    version = digest.hexdigest()[:10]
    if args.small:
        key = "small-n%d-h%d-s%d-%s" % (args.small, args.hits, args.seed, version)
    else:
        key = "corpus-c%d-f%d-h%d-s%d-%s" % (args.cells, args.files, args.hits, args.seed, version)
    target = os.path.join(args.cache, key)
    if os.path.exists(os.path.join(target, "manifest.json")):
        print(target)
        return
    start = time.time()
    books = plan(args)
    work = target + ".part%d" % os.getpid()
    shutil.rmtree(work, ignore_errors=True)
    root = os.path.join(work, "root")
    os.makedirs(root)
    with open(os.path.join(root, "说明.txt"), "w", encoding="gbk") as f:
        f.write("Not a workbook; the search does not open it.\r\n")
    order = sorted(range(len(books)), key=lambda i: -sum(s["rows"] * s["cols"] for s in books[i]["sheets"]))
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        for done, _ in enumerate(pool.imap_unordered(make, [(books[i], root) for i in order]), 1):
            if done % 20 == 0:
                print("  %d/%d workbooks, %.0f s" % (done, len(books), time.time() - start), file=sys.stderr)
    # One view per format: hard links to that format's workbooks (with the
    # damaged ones and the hidden folder), for the peers that read only one.
    for view, kinds in VIEWS.items():
        for b in books:
            if b["format"] in kinds or b.get("damage") in kinds:
                link = os.path.join(work, view, b["path"])
                os.makedirs(os.path.dirname(link), exist_ok=True)
                os.link(os.path.join(root, b["path"]), link)
    views = {}
    for view, kinds in [("root", None)] + list(VIEWS.items()):
        v = views[view] = {"workbooks": 0, "damaged": 0, "cells": 0, "hit_rows": 0, "hit_cells": 0,
                           "excel_hit_cells": 0}
        for b in books:
            if b.get("hidden") or (kinds and b["format"] not in kinds and b.get("damage") not in kinds):
                continue
            if b["format"] == "damaged":
                v["damaged"] += 1
                continue
            v["workbooks"] += 1
            v["cells"] += sum(s["rows"] * s["cols"] for s in b["sheets"])
            v["hit_rows"] += len({tuple(k.split(",")[:2]) for k, t in b["plant"].items()
                                  if SEARCH.lower() in t.lower()})
            v["hit_cells"] += sum(SEARCH.lower() in t.lower() for t in b["plant"].values())
            v["excel_hit_cells"] += sum(SEARCH.lower() in excel_fold(t) for t in b["plant"].values())
    manifest = {"search": SEARCH, "views": views, "params": vars(args), "key": key,
                "books": [{k: b[k] for k in ("path", "format") if k in b} for b in books]}
    with open(os.path.join(work, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)
    shutil.rmtree(target, ignore_errors=True)
    os.rename(work, target)
    print("corpus written in %.0f s" % (time.time() - start), file=sys.stderr)
    print(target)


if __name__ == "__main__":
    main()

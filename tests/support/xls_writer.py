"""Writers of .xls files for the tests, for what xlwt never writes: the
compound file around hand-made streams, and whole Excel 5.0/95 (BIFF5)
workbooks with texts in a code page of their own."""
import struct


def compound_file(streams):
    """A compound file with the streams [(name, bytes)] directly below the root."""
    SS, END, FREE, FATSECT, DIFSECT = 512, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFC
    big = [(n, d) for n, d in streams if len(d) >= 4096]
    small = [(n, d) for n, d in streams if len(d) < 4096]
    mini = b""
    mini_starts = {}
    mini_fat = []
    for n, d in small:
        count = (len(d) + 63) // 64
        mini_starts[n] = len(mini) // 64 if d else END
        mini_fat += [len(mini) // 64 + i + 1 for i in range(count)]
        if count:
            mini_fat[-1] = END
        mini += d + b"\0" * (count * 64 - len(d))
    sectors = []  # payload sectors in order

    def place(data):
        if not data:
            return END, 0
        start = len(sectors)
        data = data + b"\0" * (-len(data) % SS)
        for i in range(0, len(data), SS):
            sectors.append(data[i:i + SS])
        return start, len(data) // SS

    chains = []
    starts = {}
    for n, d in big:
        starts[n], count = place(d)
        chains.append((starts[n], count))
    mini_start, count = place(mini)
    chains.append((mini_start, count))
    mini_fat_bytes = b"".join(struct.pack("<I", v) for v in mini_fat)
    mini_fat_start, mini_fat_count = place(mini_fat_bytes)
    chains.append((mini_fat_start, mini_fat_count))

    def entry(name, kind, start, size, child=FREE, right=FREE):
        raw = name.encode("utf-16-le") + b"\0\0"
        return (raw.ljust(64, b"\0") + struct.pack("<HBB3I", len(raw), kind, 1, FREE, right, child) +
                b"\0" * 36 + struct.pack("<IQ", start, size))

    names = [n for n, _ in streams]
    dir_data = entry("Root Entry", 5, mini_start if mini else END, len(mini), child=1 if names else FREE)
    for i, (n, d) in enumerate(streams):
        start = starts[n] if len(d) >= 4096 else mini_starts[n]
        dir_data += entry(n, 2, start, len(d), right=i + 2 if i + 1 < len(streams) else FREE)
    dir_start, count = place(dir_data + b"\0" * (-len(dir_data) % SS))
    chains.append((dir_start, count))

    n_fat = n_difat = 0
    while True:
        total = len(sectors) + n_fat + n_difat
        need_fat = (total + 127) // 128
        need_difat = max(0, (need_fat - 109 + 126) // 127)
        if (need_fat, need_difat) == (n_fat, n_difat):
            break
        n_fat, n_difat = need_fat, need_difat
    fat_first = len(sectors)
    difat_first = fat_first + n_fat
    fat = [FREE] * (n_fat * 128)
    for start, count in chains:
        for i in range(count):
            fat[start + i] = start + i + 1 if i + 1 < count else END
    for i in range(n_fat):
        fat[fat_first + i] = FATSECT
    for i in range(n_difat):
        fat[difat_first + i] = DIFSECT
    fat_ids = list(range(fat_first, fat_first + n_fat))
    body = b"".join(sectors) + b"".join(struct.pack("<I", v) for v in fat)
    rest = fat_ids[109:]
    for i in range(n_difat):
        part = rest[i * 127:(i + 1) * 127]
        part += [FREE] * (127 - len(part))
        nxt = difat_first + i + 1 if i + 1 < n_difat else END
        body += b"".join(struct.pack("<I", v) for v in part + [nxt])
    header_difat = fat_ids[:109] + [FREE] * (109 - min(109, n_fat))
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16 +
              struct.pack("<HHHHH6xIIIIIIIII", 0x3E, 3, 0xFFFE, 9, 6, 0, n_fat, dir_start, 0, 4096,
                          mini_fat_start if mini_fat else END, mini_fat_count,
                          difat_first if n_difat else END, n_difat) +
              b"".join(struct.pack("<I", v) for v in header_difat))
    return header + body


def record(kind, payload=b""):
    return struct.pack("<HH", kind, len(payload)) + payload


class Formula:
    """A formula cell whose cached result is a text (FORMULA, then STRING)."""

    def __init__(self, text):
        self.text = text


class Error(int):
    """An error cell: its BIFF code (0x07 #DIV/0!, 0x2A #N/A, ...)."""


def biff5_stream(sheets, code_page=936, date1904=False):
    """The records of a "Book" stream. sheets: [(name, {(row, col): value},
    {(row, col): format})]; a value is a str, int/float, bool, Error, Formula
    or None (a blank cell); a format is a built-in index or a format code.
    Texts are written in code_page (None: no CODEPAGE record, cp1252)."""
    codec = {None: "cp1252", 932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950"}.get(code_page,
                                                                                      "cp%d" % (code_page or 0))

    def raw(text):
        return text.encode(codec)

    codes = []  # own format codes, from index 164
    xfs = [0] * 16  # style XFs and the default cell XF
    for _, _, formats in sheets:
        for f in formats.values():
            if isinstance(f, str) and f not in codes:
                codes.append(f)
            index = f if isinstance(f, int) else 164 + codes.index(f)
            if index not in xfs[16:]:
                xfs.append(index)

    def xf_of(formats, at):
        f = formats.get(at)
        if f is None:
            return 15
        return xfs.index(f if isinstance(f, int) else 164 + codes.index(f), 16)

    def bof(kind):
        return record(0x0809, struct.pack("<HHHH", 0x0500, kind, 0x0DBB, 0x07CC))

    bodies = []
    for _, cells, formats in sheets:
        body = bof(0x0010)
        for (r, c), v in sorted(cells.items()):
            head = struct.pack("<HHH", r, c, xf_of(formats, (r, c)))
            if isinstance(v, bool):
                body += record(0x0205, head + bytes([int(v), 0]))
            elif isinstance(v, Error):
                body += record(0x0205, head + bytes([int(v), 1]))
            elif isinstance(v, (int, float)):
                body += record(0x0203, head + struct.pack("<d", v))
            elif isinstance(v, Formula):
                body += record(0x0006, head + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]) + struct.pack("<HIH", 0, 0, 0))
                body += record(0x0207, struct.pack("<H", len(raw(v.text))) + raw(v.text))
            elif v is None:
                body += record(0x0201, head)
            else:
                body += record(0x0204, head + struct.pack("<H", len(raw(v))) + raw(v))
        bodies.append(body + record(0x000A))

    def globals_part(offsets):
        g = bof(0x0005)
        if code_page is not None:
            g += record(0x0042, struct.pack("<H", code_page))
        g += record(0x0022, struct.pack("<H", 1 if date1904 else 0))
        for i, code in enumerate(codes):
            g += record(0x041E, struct.pack("<HB", 164 + i, len(raw(code))) + raw(code))
        for index in xfs:
            g += record(0x00E0, struct.pack("<HH", 0, index) + b"\0" * 12)
        for (name, _, _), off in zip(sheets, offsets):
            g += record(0x0085, struct.pack("<IBBB", off, 0, 0, len(raw(name))) + raw(name))
        return g + record(0x000A)

    size = len(globals_part([0] * len(sheets)))
    offsets = []
    for body in bodies:
        offsets.append(size)
        size += len(body)
    return globals_part(offsets) + b"".join(bodies)


def biff5_workbook(path, sheets, code_page=936, date1904=False):
    """An Excel 5.0/95 workbook file (see biff5_stream)."""
    with open(path, "wb") as f:
        f.write(compound_file([("Book", biff5_stream(sheets, code_page, date1904))]))

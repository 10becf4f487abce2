#!/usr/bin/env python3
"""Checks a class's virtual operations against its method table.

A caller built against the table relies on its length and order, so the
header must declare exactly the table's operations as virtual, in its order;
anything else the class needs stays a plain member.

usage: method_table.py <header> <table>   (the table: one name a line)
"""
import re
import sys


def virtual_names(header_text):
    # Comments may mention "virtual"; a declaration runs to its "(".
    code = re.sub(r"/\*.*?\*/", " ", header_text, flags=re.S)
    code = re.sub(r"//[^\n]*", " ", code)
    return re.findall(r"\bvirtual\b[^;{}()]*?\b(\w+)\s*\(", code)


def table_names(table_text):
    return [line.strip() for line in table_text.splitlines() if line.strip() and not line.startswith("#")]


def problems(declared, table):
    out = []
    extra = [n for n in declared if n not in table]
    missing = [n for n in table if n not in declared]
    for n in extra:
        out.append(f"virtual {n} is not in the method table (make it a plain member)")
    for n in missing:
        out.append(f"{n} of the method table is not declared virtual")
    seen = set()
    for n in declared:
        if n in seen:
            out.append(f"{n} is declared virtual twice")
        seen.add(n)
    if not out and declared != table:
        for i, (d, t) in enumerate(zip(declared, table)):
            if d != t:
                out.append(f"slot {i}: declared {d}, the table has {t}")
                break
    return out


def main():
    header, table = sys.argv[1], sys.argv[2]
    with open(header, encoding="latin-1") as f:
        declared = virtual_names(f.read())
    with open(table, encoding="utf-8") as f:
        wanted = table_names(f.read())
    found = problems(declared, wanted)
    for p in found:
        print(f"{header}: {p}")
    if found:
        return 1
    print(f"{header}: {len(declared)} virtual operations, as the table")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Writes a folder tree that a search meets in other people's folders into the
directory given as argument (replaced if it exists). Every workbook holds
"abc" in A1 of its one sheet "S" (an .xlsx package under an .xls name).

a.xls                 a plain workbook
com1.xls, aux.xls     names Windows (and Wine) open as the serial device
한국어.xls            a name outside code page 936
폴더/in.xls           a folder named outside code page 936
sub/s.xls
sub/loop -> ..        a link back to the tree's top
deep/aaaaaaaa/...     8.3 names (so no short names) nested past 260 characters
"""
import os
import shutil
import sys

import openpyxl

OUT = sys.argv[1]
DEEP_LEVELS = 30


def workbook(*parts):
    path = os.path.join(OUT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    book = openpyxl.Workbook()
    book.active.title = "S"
    book.active["A1"] = "abc"
    book.save(path)


shutil.rmtree(OUT, ignore_errors=True)
os.makedirs(OUT)
workbook("a.xls")
workbook("com1.xls")
workbook("aux.xls")
workbook("한국어.xls")
workbook("폴더", "in.xls")
workbook("sub", "s.xls")
os.symlink("..", os.path.join(OUT, "sub", "loop"))
workbook("deep", *(["aaaaaaaa"] * DEEP_LEVELS), "x.xls")

#!/usr/bin/python3
"""Writes a big folder tree of empty "*.xls" files into the folder given:
55 files in each of 911 folders (the top, 30 below it, 880 below those),
50,105 files in all, so that walking it takes seconds under Wine."""
import os
import shutil
import sys

OUT = sys.argv[1]


def files(folder):
    os.makedirs(folder, exist_ok=True)
    for i in range(55):
        open(os.path.join(folder, "%02d.xls" % i), "wb").close()


shutil.rmtree(OUT, ignore_errors=True)
files(OUT)
for a in range(30):
    top = os.path.join(OUT, "d%02d" % a)
    files(top)
    for b in range(30 if a < 10 else 29):
        files(os.path.join(top, "e%02d" % b))

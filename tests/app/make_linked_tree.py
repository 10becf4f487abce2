#!/usr/bin/python3
"""Writes a folder tree whose links reach folders a second time into the
directory given as argument (replaced if it exists):

a/a.xls
a/to_b -> ../b        whichever of a and b is listed first, the walk meets
b/b.xls               a link to the other: one walked before it, or one
b/to_a -> ../a        walked after it through the link
b/c/c.xls
b/c/up -> ../..       a loop back to the top

The walker opens nothing, so the files only need their names.
"""
import os
import shutil
import sys

OUT = sys.argv[1]


def file(*parts):
    path = os.path.join(OUT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("x")


shutil.rmtree(OUT, ignore_errors=True)
os.makedirs(OUT)
file("a", "a.xls")
file("b", "b.xls")
file("b", "c", "c.xls")
os.symlink(os.path.join("..", "b"), os.path.join(OUT, "a", "to_b"))
os.symlink(os.path.join("..", "a"), os.path.join(OUT, "b", "to_a"))
os.symlink(os.path.join("..", ".."), os.path.join(OUT, "b", "c", "up"))

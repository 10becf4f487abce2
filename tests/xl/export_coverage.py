#!/usr/bin/python3
"""Fails when a row of the export table is not wired or not tested: every
export must be called by some wrapper operation (libxl::name in xl/) and
appear as a journal line ("name(...") in some case of the wrapper's tests."""
import glob
import os
import re
import sys

root = sys.argv[1]
table = open(os.path.join(root, "xl", "libxl_exports.inc"), encoding="utf-8").read()
exports = re.findall(r"^XL_EXPORT\((\w+),", table, re.M)


def text_of(pattern):
    return "".join(open(p, encoding="utf-8").read() for p in glob.glob(os.path.join(root, pattern)))


code = text_of("xl/*.cpp")
tests = text_of("tests/xl/*.cpp") + text_of("tests/xl/*.h")
unwired = [e for e in exports if not re.search(r"\blibxl::%s\b" % e, code)]
untested = [e for e in exports if not re.search(r'(?:"|\\n)%s\(' % e, tests)]
for e in unwired:
    print("no wrapper operation calls", e)
for e in untested:
    print("no test case journals", e)
print("%d exports, %d unwired, %d untested" % (len(exports), len(unwired), len(untested)))
sys.exit(1 if unwired or untested else 0)

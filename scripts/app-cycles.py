#!/usr/bin/env python3
"""Fails when modules of app/ include each other in a cycle.

A module is a name's .h and .cpp; module a depends on b when a file of a
includes "app/b.h". --graph prints each module's dependencies."""
import pathlib
import re
import sys

app = pathlib.Path(__file__).resolve().parent.parent / "app"
include = re.compile(rb'^\s*#\s*include\s+"app/(\w+)\.h"', re.M)
deps = {}
for f in sorted(app.iterdir()):
    if f.suffix in (".h", ".cpp"):
        used = {m.decode() for m in include.findall(f.read_bytes())}
        deps.setdefault(f.stem, set()).update(used - {f.stem})

if "--graph" in sys.argv[1:]:
    for module, used in sorted(deps.items()):
        print(f"{module}: {' '.join(sorted(used))}")

# Depth-first; a module met again while still on the path closes a cycle.
state = {}  # 1 on the path, 2 done


def visit(module, path):
    state[module] = 1
    for used in sorted(deps.get(module, ())):
        if state.get(used) == 1:
            return path[path.index(used):] + [used]
        if used not in state:
            cycle = visit(used, path + [used])
            if cycle:
                return cycle
    state[module] = 2
    return None


for module in sorted(deps):
    if module not in state:
        cycle = visit(module, [module])
        if cycle:
            sys.exit("app/ modules include each other in a cycle: " + " -> ".join(cycle))

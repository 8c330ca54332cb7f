#!/usr/bin/env python3
"""Writes a tree of generated Ada 83 files for surveying: FILES files (2,000 by default) of
40 to 5,000 lines (about 290 on average, some 20 MB in all), ten subsystems of ten
units each, one file in three a specification. Each file is bench/generate_ada.py's file
of its length with the file's number as the seed, so the same arguments always give the
same bytes.

    generate_tree.py OUTPUT [FILES]
"""

import importlib.util
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("generate_ada", os.path.join(HERE, "generate_ada.py"))
generate_ada = importlib.util.module_from_spec(spec)
spec.loader.exec_module(generate_ada)


def source(seed, lines):
    """The text of the generated file, or None when the generator refuses the length."""
    writer = generate_ada.Writer(generate_ada.Counters())
    try:
        generate_ada.Generator(seed, writer).file(lines)
    except generate_ada.Limits:
        return None
    text = "\n".join(writer.out) + "\n"
    # Some lengths leave the main procedure with no statement, which does not parse.
    if "begin\nend Plant_Main;" in text:
        return None
    return text


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    output = sys.argv[1]
    files = int(sys.argv[2]) if len(sys.argv) == 3 else 2000
    sizes = random.Random(files)
    total = 0
    for k in range(files):
        lines = max(40, min(5000, int(sizes.lognormvariate(5.5, 0.6))))
        text = source(k, lines)
        while text is None:
            lines += 3
            text = source(k, lines)
        folder = os.path.join(output, "subsystem_%02d" % (k * 10 // files), "unit_%02d" % (k * 100 // files % 10))
        os.makedirs(folder, exist_ok=True)
        name = os.path.join(folder, "module_%04d.%s" % (k, "ads" if k % 3 == 0 else "adb"))
        with open(name, "w", encoding="ascii", newline="\n") as out:
            out.write(text)
        total += len(text)
    print("%d files, %d bytes in %s" % (files, total, output))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes a tree of small Ada 83 files, of the size most real code bases hold, for timing the survey.

Nine files in ten are generated units of 50 to 200 lines (generate_ada.py, the same
generator as the large tree's); every tenth is one of the repository's own Ada files
(the examples, the parser's and the analyzer's test sources, the survey's test tree, the
fuzz corpus), taken in turn, so the tree also holds the odd tiny file and files that
end in a failure. The files lie in folders of 4 to 40 files, some nested, as a real tree's
do. The same seed always gives the same bytes.

    generate_small_tree.py DIR [--files N] [--min-lines L] [--max-lines M] [--seed N]
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_ada  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Where the repository keeps Ada sources, and the endings taken there.
FIXTURE_FOLDERS = ("examples", "analyzer/parser/testdata", "analyzer/scanner/testdata", "tests/analyzer/cases", "tests/survey/tree", "tests/install", "fuzz/corpus")
ADA_ENDINGS = (".ada", ".adb", ".ads", ".a")


def fixtures():
    """The bytes of every Ada source in the repository's fixture folders, in path order."""
    found = []
    for folder in FIXTURE_FOLDERS:
        for top, dirs, names in os.walk(os.path.join(ROOT, folder)):
            dirs.sort()
            for name in sorted(names):
                if name.lower().endswith(ADA_ENDINGS):
                    with open(os.path.join(top, name), "rb") as source:
                        found.append(source.read())
    if not found:
        sys.exit("generate_small_tree: no Ada file found in the repository")
    return found


def write_tree(root, files, min_lines, max_lines, seed):
    """FILES sources under ROOT in folders of 4 to 40 files, a third of them one level deeper."""
    rng = random.Random(seed)
    taken = fixtures()
    folder, left, folders = None, 0, 0
    for k in range(files):
        if left == 0:
            parent = os.path.join(root, f"lib_{folders // 8:02d}")
            folder = os.path.join(parent, f"pkg_{folders % 8}") if rng.random() < 1 / 3 else parent + f"_{folders % 8}"
            os.makedirs(folder, exist_ok=True)
            left = rng.randint(4, 40)
            folders += 1
        left -= 1
        if k % 10 == 9:
            text = taken[(k // 10) % len(taken)]
            name = f"fixture_{k:05d}.ada"
        else:
            text = generate_ada.generate(rng.randint(min_lines, max_lines), seed + k)[0].encode("ascii")
            name = f"unit_{k:05d}" + (".ads" if k % 10 == 0 else ".adb")
        with open(os.path.join(folder, name), "wb") as out:
            out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tree", metavar="DIR", help="the folder to write the tree into")
    parser.add_argument("--files", type=int, default=2000, help="files in the tree")
    parser.add_argument("--min-lines", type=int, default=50, help="fewest lines of a generated file")
    parser.add_argument("--max-lines", type=int, default=200, help="most lines of a generated file")
    parser.add_argument("--seed", type=int, default=1806)
    args = parser.parse_args()
    write_tree(args.tree, args.files, args.min_lines, args.max_lines, args.seed)


if __name__ == "__main__":
    main()

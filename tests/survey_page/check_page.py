#!/usr/bin/env python3
"""Checks the survey page without a browser. Surveys a copy of TREE, with a file whose name
is markup added, as JSON and as the page (in WORK; the page with one worker and with eight,
which must give the same bytes), then checks that the page is
well-formed (every element closed in order, nothing but the page's own six scripts, no
bare '<', '>' or '&' in its data), and that its files, read back from their packed form,
are the JSON document's files, one for one.

    check_page.py SURVEY TREE WORK
"""

import json
import os
import shutil
import subprocess
import sys
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
# Elements whose end tag HTML lets out; the page closes them all the same.
DATA_BLOCKS = ["survey-info", "survey-header", "survey-files", "survey-tables", "survey-names"]


class PageParser(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.problems = []
        self.scripts = []  # (type, id, text)
        self.doctype = False

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        if tag == "script":
            attributes = dict(attrs)
            self.scripts.append([attributes.get("type", ""), attributes.get("id", ""), ""])
        if tag not in VOID:
            self.open.append((tag, self.getpos()))

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID:
            self.problems.append("<%s/> at line %d is not a void element" % (tag, self.getpos()[0]))

    def handle_endtag(self, tag):
        if tag in VOID:
            self.problems.append("</%s> at line %d closes a void element" % (tag, self.getpos()[0]))
            return
        if not self.open or self.open[-1][0] != tag:
            expected = self.open[-1][0] if self.open else "nothing"
            self.problems.append("</%s> at line %d, where %s is open" % (tag, self.getpos()[0], expected))
            return
        self.open.pop()

    def handle_data(self, data):
        if self.open and self.open[-1][0] == "script":
            self.scripts[-1][2] += data


def unpack(written, strings, shapes):
    """Reads a packed value back as the page's script does."""
    shape = shapes[written[0]]
    position = [1]

    def take(letter):
        if letter in "tfz":
            return {"t": True, "f": False, "z": None}[letter]
        item = written[position[0]]
        position[0] += 1
        if letter == "s":
            return strings[item]
        if letter == "n":
            return item
        return unpack(item, strings, shapes)

    if "k" in shape:
        return {key: take(letter) for key, letter in zip(shape["k"], shape["t"])}
    if shape["t"] == "#":
        element = shapes[written[1]]
        size = len(element["k"])
        return [{key: strings[value] if letter == "s" else value for key, letter, value in zip(element["k"], element["t"], written[at:at + size])}
                for at in range(2, len(written), size)]
    if shape["t"].startswith("*"):
        values = []
        while position[0] < len(written):
            values.append(take(shape["t"][1]))
        return values
    return [take(letter) for letter in shape["t"]]


def check(page_text, document):
    problems = []
    parser = PageParser()
    parser.feed(page_text)
    parser.close()
    problems += parser.problems
    if not parser.doctype:
        problems.append("no <!DOCTYPE html>")
    for tag, (line, _) in parser.open:
        problems.append("<%s> opened at line %d is never closed" % (tag, line))

    blocks = [script for script in parser.scripts if script[0] == "application/json"]
    programs = [script for script in parser.scripts if script[0] == ""]
    if [script[1] for script in blocks] != DATA_BLOCKS or len(programs) != 1 or len(parser.scripts) != 6:
        problems.append("scripts %s, expected the data blocks %s and one script" % ([s[:2] for s in parser.scripts], DATA_BLOCKS))
        return problems
    for kind, name, text in blocks:
        for marker in ("<", ">", "&"):
            if marker in text:
                problems.append("the %s block holds a bare %r" % (name, marker))
    data = {}
    for _, name, text in blocks:
        try:
            data[name] = json.loads(text)
        except ValueError as error:
            problems.append("the %s block is no JSON: %s" % (name, error))
    if problems:
        return problems

    tables = data["survey-tables"]
    files = [unpack(item, tables["strings"], tables["shapes"]) for item in data["survey-files"]]
    # The name inventories stand apart, in a block of their own: file K's on line K + 1.
    names = data["survey-names"]
    lines = blocks[-1][2].split("\n")
    if len(names) != len(files) or (files and (len(lines) != len(files) + 2 or [json.loads(line.rstrip(",")) for line in lines[1:-1]] != names)):
        problems.append("the names block does not hold one file's inventory on each line")
    for file, packed in zip(files, names):
        file["names"] = None if packed is None else unpack(packed, tables["strings"], tables["shapes"])
    header = data["survey-header"]
    for key in ("program", "version", "options"):
        if header.get(key) != document.get(key):
            problems.append("header %s: %r, the document has %r" % (key, header.get(key), document.get(key)))
    if tables["totals"] != document["totals"]:
        problems.append("totals differ: %r, the document has %r" % (tables["totals"], document["totals"]))
    if len(files) != len(document["files"]):
        problems.append("%d files, the document has %d" % (len(files), len(document["files"])))
    for k, (shown, expected) in enumerate(zip(files, document["files"])):
        if shown != expected:
            problems.append("file %d (%s) differs from the document's" % (k, expected.get("path")))

    texts = data["survey-info"].get("texts", {})
    bands = {f["halstead"]["band"] for f in document["files"] if f.get("halstead")}
    for band in sorted(bands - set(texts.get("disparity", {}))):
        problems.append("no text for the disparity band %s" % band)
    if len(texts.get("operators", [])) != 20 or len(texts.get("constructs", [])) != 5:
        problems.append("expected 20 operator and 5 construct labels")
    return problems


HOSTILE = "<script>alert(1)</script>.ada"


def survey(program, tree, work):
    """The page and the document of a survey of a copy of TREE with HOSTILE added."""
    copy = os.path.join(work, "tree")
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(tree, copy, symlinks=True)
    hostile = os.path.join(copy, HOSTILE)
    os.makedirs(os.path.dirname(hostile), exist_ok=True)
    with open(hostile, "w", encoding="ascii") as source:
        source.write("procedure Hostile is\nbegin\n  null;\nend Hostile;\n")
    environment = dict(os.environ, SOURCE_DATE_EPOCH="1714564800")
    outputs = {}
    for form, jobs in (("json", 1), ("html", 1), ("html", 8)):
        outputs[form, jobs] = os.path.join(work, "survey-%d.%s" % (jobs, form))
        run = subprocess.run([program, "--ada", "83", "--format", form, "--jobs", str(jobs), "--output", outputs[form, jobs], "tree"],
                             cwd=work, env=environment, stderr=subprocess.PIPE, text=True)
        if run.returncode not in (0, 1):
            sys.exit("%s --format %s ended with %d: %s" % (program, form, run.returncode, run.stderr))
    pages = []
    for jobs in (1, 8):
        with open(outputs["html", jobs], encoding="utf-8") as page:
            pages.append(page.read())
    with open(outputs["json", 1], encoding="utf-8") as source:
        document = json.load(source)
    return pages, document


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, tree, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    (page_text, page_with_8_jobs), document = survey(program, tree, work)
    problems = check(page_text, document)
    if page_with_8_jobs != page_text:
        problems.append("the page made with --jobs 8 differs from the one made with --jobs 1")
    if not any(f["path"].endswith(HOSTILE) for f in document["files"]):
        problems.append("the survey holds no file named %s" % HOSTILE)
    if HOSTILE in page_text:
        problems.append("the page holds %s as markup" % HOSTILE)
    for problem in problems:
        print("survey page: " + problem)
    if problems:
        sys.exit(1)
    print("survey page well-formed, %d files as in the document, %d bytes" % (len(document["files"]), len(page_text.encode("utf-8"))))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Gives a survey page per-unit figures: reads PAGE (as lodestar_survey writes it), adds to
each analysed file a "units" array of made-up units (the file's package, its body and a
few subprograms, with figures worked out from the file's own), null to the others, and
the totals' "units" object, and writes the page again as OUT, its script untouched. The
units' shape is the JSON document's; the figures are only fit for looking at the page.

    with_units.py PAGE OUT
"""

import json
import re
import sys

BLOCK = re.compile(r'(<script type="application/json" id="survey-(files|tables)">)(.*?)(</script>)', re.S)
EXECUTABLE = {"package_body", "procedure_body", "function_body", "expression_function", "task_body", "entry_body"}


class Packer:
    """Packs values as the page's data holds them, adding to the page's strings and shapes."""

    def __init__(self, strings, shapes):
        self.strings = strings
        self.shapes = shapes
        self.string_numbers = {text: i for i, text in reversed(list(enumerate(strings)))}
        self.shape_numbers = {json.dumps(shape, sort_keys=True): i for i, shape in reversed(list(enumerate(shapes)))}

    @staticmethod
    def letter(value):
        if value is True:
            return "t"
        if value is False:
            return "f"
        if value is None:
            return "z"
        if isinstance(value, str):
            return "s"
        if isinstance(value, (int, float)):
            return "n"
        return "c"

    def shape(self, shape):
        key = json.dumps(shape, sort_keys=True)
        if key not in self.shape_numbers:
            self.shape_numbers[key] = len(self.shapes)
            self.shapes.append(shape)
        return self.shape_numbers[key]

    def value(self, value):
        letter = self.letter(value)
        if letter == "s":
            if value not in self.string_numbers:
                self.string_numbers[value] = len(self.strings)
                self.strings.append(value)
            return self.string_numbers[value]
        if letter == "n":
            return value
        return self.pack(value)

    def pack(self, value):
        if isinstance(value, dict):
            letters = "".join(self.letter(v) for v in value.values())
            written = [self.shape({"k": list(value.keys()), "t": letters})]
            written += [self.value(v) for v in value.values() if self.letter(v) not in "tfz"]
            return written
        letters = [self.letter(v) for v in value]
        if letters and len(set(letters)) == 1 and letters[0] in "snc":
            written = [self.shape({"t": "*" + letters[0]})]
        else:
            written = [self.shape({"t": "".join(letters)})]
        return written + [self.value(v) for v in value if self.letter(v) not in "tfz"]


def unpack(written, strings, shapes):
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


def unit(name, kind, first, last, parent, depth, code, cyclomatic, parameters, gates):
    executable = kind in EXECUTABLE
    V = round(code * 9.7 + cyclomatic * 3.1, 1)
    D = round(2.5 + cyclomatic * 0.8, 1)
    return {
        "name": name, "kind": kind, "generic": False, "separate": False,
        "first_line": first, "last_line": last, "parent": parent, "depth": depth,
        "lines": {"all": last - first + 1, "code": code, "comment": max(0, last - first + 1 - code - 1), "blank": 1 if last > first else 0, "code_and_comment": 0},
        "statements": max(0, code - 2), "declarations": 1 + parameters, "parameters": parameters,
        "max_decision_nesting": min(cyclomatic - 1, 4) if executable else 0, "max_loop_nesting": 1 if cyclomatic > 3 else 0,
        "complexity": {"statement": cyclomatic - 1, "short_circuit": cyclomatic // 4, "cyclomatic": cyclomatic} if executable else None,
        "halstead": {"n1": 7, "n2": 5 + parameters, "N1": 3 * code, "N2": 2 * code, "n": 12 + parameters, "N": 5 * code, "V": V, "D": D, "E": round(V * D, 1)},
        "gates": gates,
    }


def units_of(index, file, max_cyclomatic):
    """A package, its body and up to four subprograms in the body, sized by the file."""
    stem = re.sub(r"\W", "_", file["path"].rsplit("/", 1)[-1].split(".")[0]).title() or "Unit"
    lines = file["comments"]["lines"] if file.get("comments") else 10
    decisions = file["operators"]["occurrences"] if file.get("operators") else 0
    units = [unit(stem, "package", 1, 3, None, 0, 2, 0, 0, []),
             unit(stem, "package_body", 5, max(6, lines), None, 0, max(2, lines // 2), 1, 0, [])]
    for k in range(index % 4 + 1):
        cyclomatic = 1 + (decisions * (k + 1) + index * 7) % 17
        code = 3 + (lines * (k + 2) + index) % 60
        kind = "function_body" if k % 2 else "procedure_body"
        gates = [{"gate": "max_cyclomatic", "value": cyclomatic, "limit": max_cyclomatic}] if cyclomatic > max_cyclomatic else []
        units.append(unit(stem + ".Step_" + str(k + 1), kind, 6 + k * 4, 9 + k * 4, 1, 1, code, cyclomatic, k % 3, gates))
    return units


def totals_of(files):
    by_kind = {}
    executable = []
    ranked = []
    breaks = 0
    for file in files:
        for u in file.get("units") or []:
            by_kind[u["kind"]] = by_kind.get(u["kind"], 0) + 1
            if u["complexity"] is not None:
                executable.append(u["complexity"]["cyclomatic"])
                ranked.append({"path": file["path"], "name": u["name"], "kind": u["kind"], "cyclomatic": u["complexity"]["cyclomatic"]})
            breaks += 1 if u["gates"] else 0
    ranked.sort(key=lambda r: -r["cyclomatic"])
    return {"count": sum(by_kind.values()), "by_kind": by_kind, "executable": len(executable),
            "average_cyclomatic": round(sum(executable) / len(executable), 1) if executable else None,
            "max_cyclomatic": max(executable) if executable else None, "most_complex": ranked[:10], "gate_breaks": breaks}


def main():
    source, target = sys.argv[1:3]
    page = open(source, encoding="utf-8").read()
    blocks = {match.group(2): match for match in BLOCK.finditer(page)}
    packed_files = json.loads(blocks["files"].group(3))
    tables = json.loads(blocks["tables"].group(3))
    files = [unpack(item, tables["strings"], tables["shapes"]) for item in packed_files]
    for index, file in enumerate(files):
        file["units"] = units_of(index, file, 10) if file["outcome"] == "ok" and file.get("comments") else None
    packer = Packer(tables["strings"], tables["shapes"])
    packed_files = [packer.pack(file) for file in files]
    tables["totals"]["units"] = totals_of(files)

    def safe(value):
        text = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
        return text.replace("<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026")

    texts = {"files": safe(packed_files), "tables": safe(tables)}
    page = BLOCK.sub(lambda match: match.group(1) + texts[match.group(2)] + match.group(4), page)
    with open(target, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()

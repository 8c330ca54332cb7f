#!/usr/bin/env python3
"""Writes a realistic Ada 83 source file of a chosen number of lines for timing the analyzer.

The file is a series of library packages (a specification and a body each) holding types,
constants, objects, procedures and functions with if, case and loop statements,
assignments, calls, exception handlers, comments and blank lines, in the style of an
embedded control program. The same seed always gives the same bytes.

The generator counts, as it writes, everything the analyzer counts: lines, distinct
names (identifiers and numeric literals), repeated uses of names, operators and decision
constructs, nesting depth, token and blank-run lengths. It refuses to write a file that
would pass one of the analyzer's limits, unless --overflow is given; then it reports the
line at which the first 16-bit counter passes 32767 (the analyzer stops there with its
numeric error).

    generate_ada.py LINES OUTPUT [--seed N] [--overflow] [--stats]
    generate_ada.py --tree DIR [--files N] [--min-lines L] [--max-lines M] [--seed N]

--stats prints the counts, one "name value" line each, for checking the analyzer's
reports against them. --tree writes a code base instead: N files (default 2,000) of L to
M lines each (default 150 to 600, about 13 KB a file on average), spread over nested
folders, each file within the analyzer's limits.
"""

import argparse
import random
import re
import sys

MAX_LINES = 32767
MAX_NAMES = 1501
MAX_COUNT = 32767
MAX_TOKEN = 132
MAX_NESTING = 15
MAX_NAME_IN_INVENTORY = 50

RESERVED = set("""
abort abs accept access all and array at begin body case constant declare delay delta
digits do else elsif end entry exception exit for function generic goto if in is limited
loop mod new not null of or others out package pragma private procedure raise range
record rem renames return reverse select separate subtype task terminate then type use
when while with xor
""".split())

WORD_OPERATORS = {"and", "or", "not", "xor", "mod", "rem", "abs"}
SYMBOL_OPERATORS = {"*", "/", "**", "+", "-", "&", "=", "/=", "<", "<=", ">", ">=", ":="}

# One lexical pattern for everything the counters look at; strings and character
# literals are matched so that their contents are not taken for names.
TOKEN = re.compile(r"""
    (?P<comment>--.*)
  | (?P<string>"(?:[^"]|"")*")
  | (?P<char>'.')(?=[^']|$)
  | (?P<number>\d[\d_]*(?:\.\d[\d_]*)?(?:[Ee][+-]?\d+)?)
  | (?P<word>[A-Za-z][A-Za-z0-9_]*)
  | (?P<symbol>\*\*|/=|<=|>=|:=|=>|\.\.|<>|[-+*/&=<>();:,.'|])
  | (?P<space>\s+)
""", re.VERBOSE)

NOUNS = """
Sensor Valve Pump Motor Signal Channel Buffer Queue Frame Packet Message Record Sample
Reading Alarm Timer Clock Counter Limit Threshold Level Pressure Speed Rate Flow Load
Track Route Switch Relay Gate Door Lamp Panel Display Key Command Status Mode State
Event Fault Error Request Reply Block Page Segment Cell Slot Entry Item Node Link Table
Index Cursor Offset Length Size Width Height Depth Weight Total Sum Average Peak Margin
Delay Interval Period Phase Cycle Step Stage Zone Area Region Sector Unit Module Port
Line Bus Device Driver Handler Monitor Logger Report Summary Header Trailer Checksum
""".split()

VERBS = """
Read Write Update Reset Start Stop Check Compute Store Load Send Receive Open Close
Clear Set Get Scan Sort Merge Split Find Insert Remove Append Validate Convert Encode
Decode Report Log Record Trace Adjust Scale Filter Smooth Sample Poll Wait Signal Notify
""".split()

QUALIFIERS = """
Max Min Last Next First Current Previous Base Raw Net Gross Total Local Remote Spare
Active Idle Pending Saved Target Actual Nominal Safe Upper Lower Inner Outer
""".split()

TOPICS = """
Traffic Boiler Conveyor Elevator Furnace Turbine Reactor Pipeline Railway Harbour
Irrigation Ventilation Printing Packaging Weighing Assembly Cooling Lighting Parking
Sorting Storage Loading Mixing Heating Pumping Metering Filling Labelling Shipping
""".split()

COMMENTS = [
    "keep the count within the table bounds",
    "the caller has already checked the mode",
    "wrap around at the end of the buffer",
    "a reading outside the range is ignored",
    "start again from the first slot",
    "nothing to do while the device is idle",
    "report the fault once, not on every cycle",
    "the threshold is inclusive",
    "scale to engineering units before storing",
    "the last entry is kept for the summary",
    "retry a limited number of times",
    "values are averaged over one period",
    "the table is searched from the front",
    "an empty queue is not an error here",
    "update the peak only when it grows",
    "the step is never zero",
    "the status word is rebuilt on every call",
    "see the interface description for the codes",
]


class Limits(Exception):
    pass


class Counters:
    """The analyzer's counts, kept line by line while the file is written."""

    def __init__(self):
        self.lines = 0
        self.names = {}
        self.repeated = 0
        self.operators = {}
        self.constructs = 0
        self.comments = 0
        self.max_token = 0
        self.blank_run = 0
        self.max_blank_run = 0
        self.parse_overflow = None
        self.report_overflow = None

    def total_operators(self):
        return sum(self.operators.values()) + self.constructs

    def halstead_length(self):
        return self.total_operators() + self.repeated

    def add_line(self, text, constructs):
        self.lines += 1
        self.constructs += constructs
        stripped = text.lstrip(" ")
        # A run of blanks and line ends is one token: the line end before this line,
        # this line's indentation, or the whole of a blank line.
        if stripped == "":
            self.blank_run += len(text) + 1
        else:
            self.blank_run += len(text) - len(stripped) + 1
            self.max_blank_run = max(self.max_blank_run, self.blank_run)
            self.blank_run = 0
        for match in TOKEN.finditer(text):
            kind, value = match.lastgroup, match.group()
            if kind == "space":
                self.max_blank_run = max(self.max_blank_run, len(value))
                continue
            self.max_token = max(self.max_token, len(value))
            if kind == "comment":
                if re.search(r"[A-Za-z0-9]", value[2:]):
                    self.comments += 1
            elif kind in ("word", "number"):
                low = value.lower()
                if kind == "word" and low in RESERVED:
                    if low in WORD_OPERATORS:
                        self.operators[low] = self.operators.get(low, 0) + 1
                elif value in self.names:
                    self.repeated += 1
                else:
                    self.names[value] = True
            elif kind == "symbol" and value in SYMBOL_OPERATORS:
                self.operators[value] = self.operators.get(value, 0) + 1
        if self.parse_overflow is None and self.overflowing_in_parse():
            self.parse_overflow = (self.lines, self.overflowing_in_parse())
        if self.report_overflow is None and self.overflowing_in_reports():
            self.report_overflow = (self.lines, self.overflowing_in_reports())

    def overflowing_in_parse(self):
        """The counter that has passed 32767 while the parse reads this far, or None."""
        if self.lines > MAX_LINES:
            return "line count"
        if self.repeated > MAX_COUNT:
            return "count of repeated references"
        if self.comments > MAX_COUNT:
            return "comment count"
        if any(count > MAX_COUNT for count in self.operators.values()):
            return "count of one operator"
        return None

    def overflowing_in_reports(self):
        """The total formed after the parse that has passed 32767, or None."""
        if self.total_operators() > MAX_COUNT:
            return "operator total"
        if self.halstead_length() > MAX_COUNT:
            return "Halstead length N1 + N2"
        return None

    def check(self):
        problems = []
        if len(self.names) > MAX_NAMES:
            problems.append(f"{len(self.names)} distinct names")
        if self.max_token > MAX_TOKEN:
            problems.append(f"a token of {self.max_token} characters")
        if self.max_blank_run > MAX_TOKEN:
            problems.append(f"a blank run of {self.max_blank_run} characters")
        if any(len(n) > MAX_NAME_IN_INVENTORY for n in self.names):
            problems.append("a name longer than 50 characters")
        return problems


class Writer:
    """Emits indented lines and keeps the counters up to date."""

    def __init__(self, counters):
        self.out = []
        self.depth = 0
        self.nesting = 0
        self.max_nesting = 0
        self.counters = counters

    def line(self, text="", constructs=0):
        text = ("   " * self.depth + text) if text else ""
        if any(ord(c) > 127 for c in text):
            raise Limits("non-ASCII text")
        self.out.append(text)
        self.counters.add_line(text, constructs)

    def comment(self, text):
        self.line("-- " + text)

    def open_construct(self):
        self.nesting += 1
        self.max_nesting = max(self.max_nesting, self.nesting)
        if self.max_nesting > MAX_NESTING:
            raise Limits("nesting deeper than 15")

    def close_construct(self):
        self.nesting -= 1

    @property
    def lines(self):
        return len(self.out)


class Generator:
    def __init__(self, seed, writer):
        self.rng = random.Random(seed)
        self.w = writer
        self.unit_names = [f"{v}_{n}" for v in VERBS for n in NOUNS]
        self.rng.shuffle(self.unit_names)
        self.unit_names = self.unit_names[:700]
        self.next_unit = 0
        data = [f"{q}_{n}" for q in QUALIFIERS for n in NOUNS]
        self.rng.shuffle(data)
        plain = [n for n in NOUNS if n.lower() not in RESERVED]
        self.data_pool = data[:360] + plain[:60]
        self.literals = [str(i) for i in range(0, 17)] + ["32", "64", "100", "255", "1000",
                                                           "0.5", "1.0", "2.5", "10.0"]
        self.topics = list(TOPICS)
        self.rng.shuffle(self.topics)
        self.package_serial = 0

    # -- small helpers -------------------------------------------------------------
    def pick(self, seq):
        return self.rng.choice(seq)

    def unit_name(self):
        name = self.unit_names[self.next_unit % len(self.unit_names)]
        self.next_unit += 1
        return name

    def literal(self):
        return self.pick(self.literals[:12]) if self.rng.random() < 0.8 else self.pick(self.literals)

    def operand(self, scope):
        roll = self.rng.random()
        if roll < 0.55:
            return self.pick(scope)
        if roll < 0.8:
            return self.literal()
        if roll < 0.9:
            return f"Readings ({self.pick(scope)})"
        return "Readings'Last"

    def expression(self, scope):
        roll = self.rng.random()
        if roll < 0.35:
            return self.operand(scope)
        op = self.pick(["+", "-", "+", "*", "/", "mod"])
        return f"{self.pick(scope)} {op} {self.operand(scope)}"

    def condition(self, scope):
        roll = self.rng.random()
        rel = self.pick(["=", "/=", "<", "<=", ">", ">="])
        if roll < 0.7:
            return f"{self.pick(scope)} {rel} {self.operand(scope)}"
        if roll < 0.85:
            return f"{self.pick(scope)} {rel} {self.literal()} and then {self.pick(scope)}"
        return f"not {self.pick(scope)}"

    # -- statements ----------------------------------------------------------------
    def simple_statement(self, scope, procs):
        roll = self.rng.random()
        w = self.w
        if roll < 0.45:
            w.line(f"{self.pick(scope)} := {self.expression(scope)};")
        elif roll < 0.6:
            w.line(f"{self.pick(procs)} ({self.pick(scope)});")
        elif roll < 0.7:
            w.line(f"{self.pick(procs)};")
        elif roll < 0.8:
            w.line(f'Text_IO.Put_Line ("{self.pick(COMMENTS).capitalize()}");')
        elif roll < 0.9:
            w.line(f"{self.pick(scope)} := {self.pick(scope)} + 1;")
        else:
            w.line("null;")

    def statements(self, scope, procs, count, depth):
        for _ in range(count):
            roll = self.rng.random()
            if depth < 5 and roll < 0.16:
                self.if_statement(scope, procs, depth)
            elif depth < 5 and roll < 0.21:
                self.for_loop(scope, procs, depth)
            elif depth < 5 and roll < 0.24:
                self.while_loop(scope, procs, depth)
            elif depth < 4 and roll < 0.26:
                self.case_statement(scope, procs, depth)
            elif depth < 5 and roll < 0.27:
                self.plain_loop(scope, procs, depth)
            elif roll < 0.36:
                self.w.comment(self.pick(COMMENTS))
                self.simple_statement(scope, procs)
            elif roll < 0.39:
                self.w.line()
                self.simple_statement(scope, procs)
            else:
                self.simple_statement(scope, procs)

    def body(self, scope, procs, depth, low, high):
        self.w.depth += 1
        self.statements(scope, procs, self.rng.randint(low, high), depth + 1)
        self.w.depth -= 1

    def if_statement(self, scope, procs, depth):
        w = self.w
        w.open_construct()
        w.line(f"if {self.condition(scope)} then", constructs=1)
        self.body(scope, procs, depth, 1, 3)
        if self.rng.random() < 0.25:
            w.line(f"elsif {self.condition(scope)} then")
            self.body(scope, procs, depth, 1, 2)
        if self.rng.random() < 0.4:
            w.line("else")
            self.body(scope, procs, depth, 1, 2)
        w.line("end if;")
        w.close_construct()

    def for_loop(self, scope, procs, depth):
        w = self.w
        w.open_construct()
        var = self.pick(["I", "J", "K", "Slot", "Pass"])
        if self.rng.random() < 0.5:
            w.line(f"for {var} in 1 .. {self.pick(scope)} loop", constructs=1)
        else:
            w.line(f"for {var} in reverse Readings'Range loop", constructs=1)
        self.body(scope + [var], procs, depth, 1, 3)
        w.line("end loop;")
        w.close_construct()

    def while_loop(self, scope, procs, depth):
        w = self.w
        w.open_construct()
        w.line(f"while {self.condition(scope)} loop", constructs=1)
        self.body(scope, procs, depth, 1, 3)
        w.line("end loop;")
        w.close_construct()

    def plain_loop(self, scope, procs, depth):
        w = self.w
        w.open_construct()
        w.line("loop", constructs=1)
        self.body(scope, procs, depth, 1, 2)
        w.depth += 1
        w.line(f"exit when {self.condition(scope)};")
        w.depth -= 1
        w.line("end loop;")
        w.close_construct()

    def case_statement(self, scope, procs, depth):
        w = self.w
        w.open_construct()
        w.line(f"case {self.pick(scope)} is", constructs=1)
        w.depth += 1
        for value in range(self.rng.randint(1, 3)):
            choice = str(value) if self.rng.random() < 0.6 else f"{value} | {value + 4}"
            w.line(f"when {choice} =>")
            self.body(scope, procs, depth + 1, 1, 2)
        w.line("when others =>")
        w.depth += 1
        w.line("null;")
        w.depth -= 2
        w.line("end case;")
        w.close_construct()

    # -- declarations and units ----------------------------------------------------
    def parameters(self, is_function):
        names = self.rng.sample(self.data_pool, self.rng.randint(1, 2))
        choices = ["in ", ""] if is_function else ["in ", "in out ", "out ", ""]
        modes = [self.pick(choices) for _ in names]
        return names, "; ".join(f"{n} : {m}Integer" for n, m in zip(names, modes))

    def subprogram_specs(self, count):
        specs = []
        for _ in range(count):
            name = self.unit_name()
            is_function = self.rng.random() < 0.3
            params, text = self.parameters(is_function) if self.rng.random() < 0.7 else ([], "")
            specs.append((name, params, text, is_function))
        return specs

    def spec_line(self, spec):
        name, _, text, is_function = spec
        head = f"function {name}" if is_function else f"procedure {name}"
        if text:
            head += f" ({text})"
        if is_function:
            head += " return Integer"
        return head

    def subprogram_body(self, spec, scope, procs):
        w = self.w
        name, params, _, is_function = spec
        w.line()
        w.comment(f"{name.replace('_', ' ')}: {self.pick(COMMENTS)}.")
        for _ in range(self.rng.randint(0, 2)):
            w.comment(f"{self.pick(COMMENTS).capitalize()}.")
        w.line(self.spec_line(spec) + " is")
        w.depth += 1
        local = self.rng.sample(self.data_pool, self.rng.randint(1, 3))
        for var in local:
            if self.rng.random() < 0.5:
                w.line(f"{var} : Integer := {self.literal()};")
            else:
                w.line(f"{var} : Integer;")
        w.depth -= 1
        w.line("begin")
        inner = scope + params + local
        self.body(inner, procs, 0, 3, 9)
        w.depth += 1
        if is_function:
            w.line(f"return {self.pick(inner)};")
        if self.rng.random() < 0.15:
            w.depth -= 1
            w.line("exception")
            w.depth += 1
            w.line("when Constraint_Error =>")
            w.depth += 1
            w.line(f"{self.pick(inner)} := 0;")
            if is_function:
                w.line("return 0;")
            w.depth -= 1
        w.depth -= 1
        w.line(f"end {name};")

    def library_package(self, budget_lines):
        w = self.w
        topic = self.topics[self.package_serial % len(self.topics)]
        self.package_serial += 1
        package = f"{topic}_Control" if self.package_serial <= len(self.topics) else \
            f"{topic}_Control_{self.package_serial // len(self.topics)}"
        specs = self.subprogram_specs(max(2, budget_lines // 28))
        globals_ = self.rng.sample(self.data_pool, 6)
        mode_type = f"{topic}_Mode"
        table_type = f"{topic}_Table"

        w.comment("-" * 72)
        w.comment(f"{package}: the {topic.lower()} part of the plant controller.")
        w.comment(f"It keeps the {topic.lower()} readings and reacts to their limits.")
        w.comment("-" * 72)
        w.line(f"package {package} is")
        w.depth += 1
        w.line(f"type {mode_type} is (Idle, Starting, Running, Stopping, Failed);")
        w.line(f"type {table_type} is array (1 .. 64) of Integer;")
        w.line(f"{globals_[0]} : constant := {self.pick(['16', '32', '64', '100'])};")
        for spec in specs[: len(specs) // 2]:
            w.line(self.spec_line(spec) + ";")
        w.depth -= 1
        w.line(f"end {package};")
        w.line()
        w.line("with Text_IO;")
        w.line(f"package body {package} is")
        w.line()
        w.depth += 1
        w.comment("state shared by the subprograms below")
        w.line(f"Current_Mode : {mode_type} := Idle;")
        w.line(f"Readings : {table_type} := (others => 0);")
        for var in globals_[1:]:
            w.line(f"{var} : Integer := {self.literal()};")
        w.line(f"{topic}_Fault : exception;")
        procs = [s[0] for s in specs if not s[3]] or ["Reset"]
        scope = globals_
        for spec in specs:
            self.subprogram_body(spec, scope, procs)
        w.depth -= 1
        w.line()
        w.line("begin")
        w.depth += 1
        w.line("Current_Mode := Idle;")
        w.depth -= 1
        w.line(f"end {package};")
        w.line()

    def file(self, lines):
        w = self.w
        w.comment(f"Plant controller, generated test source of {lines} lines.")
        w.comment("Ada 83; one library package per part of the plant.")
        w.line()
        while lines - w.lines > 150:
            self.library_package(min(self.rng.randint(250, 700), int((lines - w.lines) * 0.6)))
        # A small main procedure fills the last lines exactly.
        w.line("with Text_IO;")
        w.line("procedure Plant_Main is")
        scope = self.rng.sample(self.data_pool, 6)
        w.depth += 1
        w.line("Readings : array (1 .. 64) of Integer := (others => 0);")
        w.line(f"{', '.join(scope)} : Integer := 0;")
        w.depth -= 1
        w.line("begin")
        w.depth += 1
        procs = ["Text_IO.New_Line"]
        while lines - w.lines > 45:
            self.statements(scope, procs, 1, 1)
        # At least one statement, also when the packages have used up the lines.
        while True:
            w.line(f"{self.pick(scope)} := {self.expression(scope)};")
            if lines - w.lines <= 1:
                break
        w.depth -= 1
        w.line("end Plant_Main;")


def generate(lines, seed, overflow=False):
    """The text of one file of LINES lines and its counters; exits on a broken limit."""
    counters = Counters()
    writer = Writer(counters)
    try:
        Generator(seed, writer).file(lines)
    except Limits as problem:
        sys.exit(f"generate_ada: {problem}")
    problems = counters.check()
    if not overflow:
        for passed in (counters.parse_overflow, counters.report_overflow):
            if passed:
                problems.append(f"the {passed[1]} passes 32767 at line {passed[0]}")
    elif not counters.parse_overflow:
        problems.append("no counter passes 32767 during the parse; make the file longer")
    if problems:
        sys.exit("generate_ada: " + "; ".join(problems))
    return "\n".join(writer.out) + "\n", counters, writer


def write_tree(root, files, min_lines, max_lines, seed):
    """FILES sources under ROOT: 20 folders of up to 10 subfolders of 10 files each."""
    import os
    rng = random.Random(seed)
    for k in range(files):
        folder = os.path.join(root, f"part_{k // 100:02d}", f"unit_{k // 10 % 10}")
        os.makedirs(folder, exist_ok=True)
        text, _, _ = generate(rng.randint(min_lines, max_lines), seed + k)
        ending = ".ads" if k % 10 == 0 else ".adb"
        with open(os.path.join(folder, f"plant_{k:05d}{ending}"), "w", encoding="ascii", newline="\n") as out:
            out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("lines", type=int, nargs="?")
    parser.add_argument("output", nargs="?")
    parser.add_argument("--tree", metavar="DIR", help="write a tree of generated files into DIR")
    parser.add_argument("--files", type=int, default=2000, help="files in the tree")
    parser.add_argument("--min-lines", type=int, default=150, help="fewest lines of a file in the tree")
    parser.add_argument("--max-lines", type=int, default=600, help="most lines of a file in the tree")
    parser.add_argument("--seed", type=int, default=1983)
    parser.add_argument("--overflow", action="store_true",
                        help="allow a 16-bit counter to pass 32767 (for the failure path)")
    parser.add_argument("--stats", action="store_true", help="print the counts")
    args = parser.parse_args()
    if args.tree:
        write_tree(args.tree, args.files, args.min_lines, args.max_lines, args.seed)
        return
    if args.lines is None or args.output is None:
        parser.error("LINES and OUTPUT are needed without --tree")

    text, counters, writer = generate(args.lines, args.seed, args.overflow)
    with open(args.output, "w", encoding="ascii", newline="\n") as out:
        out.write(text)
    if args.stats:
        stats = {
            "lines": counters.lines,
            "bytes": len(text),
            "names": len(counters.names),
            "repeated_references": counters.repeated,
            "operators": counters.total_operators(),
            "halstead_length": counters.halstead_length(),
            "comments": counters.comments,
            "max_nesting": writer.max_nesting,
            "longest_token": counters.max_token,
        }
        if counters.parse_overflow:
            stats["numeric_error_line"] = counters.parse_overflow[0]
        for key, value in stats.items():
            print(key, value)


if __name__ == "__main__":
    main()

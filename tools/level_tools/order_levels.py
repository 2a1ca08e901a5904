#!/usr/bin/env python3
"""Keeps the measured difficulty of every classic level, from which make_levels.py orders the
main sequence: its chapters (CHAPTERS there) by their mean, the most forgiving first once the
chapters they build on are played, and the levels of each chapter easiest first.

    ./build/level_checker --exact --random > /tmp/shares.txt    # about ten minutes
    python3 tools/level_tools/order_levels.py /tmp/shares.txt   # writes difficulty.tsv
    python3 tools/level_tools/make_levels.py                    # writes the ordered lists

The measure is the checker's: the share of its fixed random strokes that win a level. A level
whose text changes keeps its old share until it is measured again (make_levels.py says which).
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "difficulty.tsv")
LINE = re.compile(r"^\S+\s+level\s+\d+\s+(level_\d+)\s.*\|\s+random (\d+)/(\d+) won")


def read_checker_output(path):
    """{name: (wins, tried)} from the checker's level lines."""
    out = {}
    with open(path) as f:
        for line in f:
            m = LINE.match(line)
            if m:
                out[m.group(1)] = (int(m.group(2)), int(m.group(3)))
    return out


def read_table(path=TABLE):
    """{name: (wins, tried, text fingerprint)}; empty when there is no table."""
    out = {}
    if not os.path.exists(path):
        return out
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, wins, tried, print_ = line.rstrip("\n").split("\t")
            out[name] = (int(wins), int(tried), print_)
    return out


def text_print(text):
    """A short fingerprint of a level text, to tell when a measure is out of date."""
    import hashlib
    return hashlib.sha1(text.encode()).hexdigest()[:12]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    measured = read_checker_output(sys.argv[1])
    if not measured:
        print(f"{sys.argv[1]}: no level lines with a random share (run the checker with --random)")
        return 1
    levels_dir = os.path.join(HERE, "..", "..", "assets", "Levels", "main")
    table = read_table()
    for name, (wins, tried) in measured.items():
        path = os.path.join(levels_dir, name)
        if not os.path.exists(path):
            print(f"{name}: measured but not shipped; left out")
            continue
        with open(path) as f:
            table[name] = (wins, tried, text_print(f.read()))
    number = lambda name: int(name.split("_")[1])
    with open(TABLE, "w") as f:
        f.write("# level\trandom strokes won\tplayed\ttext fingerprint (written by order_levels.py)\n")
        for name in sorted(table, key=number):
            wins, tried, print_ = table[name]
            f.write(f"{name}\t{wins}\t{tried}\t{print_}\n")
    print(f"wrote {len(table)} measures to {os.path.relpath(TABLE)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes one golden run (the game's stdout: trace, then dump) in the golden layout.

Usage: golden_layout.py <run folder> <scenes folder>  (the run's stdout on stdin)

The run folder gets one file per load of the trace, named <order>-<scene file>.txt
(00-04-welding.txt, ...), and dump.txt with what follows the last trace line. A section file
starts with its load line exactly as the game printed it (absolute seconds and frame); every
later trace line of that load stands as "+<seconds since the load> +<frames since the load>"
followed by the line's own words. So a changed delay changes the lines after it in its own
scene and the load lines of the later scenes, not every line after it. Other lines are kept as
they are. tests/app/GoldenRunTest.cpp puts the absolute lines back and compares the whole
stdout byte for byte, so nothing the game prints escapes the comparison.
"""

import os
import re
import shutil
import sys

TRACE = re.compile(r"^([0-9]+)\.([0-9]{3}) ([0-9]+) (.*)$")
LOAD = re.compile(r"^load ([0-9]+)$")


def millis(whole, fraction):
    return int(whole) * 1000 + int(fraction)


def scene_names(scenes_folder):
    """Build index -> scene file stem ("04-welding"), from the shipped scene files' names."""
    names = {}
    for entry in sorted(os.listdir(scenes_folder)):
        stem, ext = os.path.splitext(entry)
        head = stem.split("-", 1)[0]
        if ext == ".yaml" and head.isdigit():
            names[int(head)] = stem
    return names


def layout(lines, names):
    """The run's files as (name, lines); raises ValueError on what the layout cannot hold."""
    last_trace = max((i for i, line in enumerate(lines) if TRACE.match(line)), default=-1)
    sections = []
    current = None
    base = (0, 0)
    for line in lines[: last_trace + 1]:
        m = TRACE.match(line)
        if m and LOAD.match(m.group(4)):
            index = int(LOAD.match(m.group(4)).group(1))
            current = ["%02d-%s.txt" % (len(sections), names.get(index, "scene-%d" % index)), []]
            sections.append(current)
            base = (millis(m.group(1), m.group(2)), int(m.group(3)))
            current[1].append(line)
            continue
        if current is None:  # lines before the first load: times from the start
            current = ["%02d-start.txt" % len(sections), []]
            sections.append(current)
        if m:
            ms = millis(m.group(1), m.group(2)) - base[0]
            frames = int(m.group(3)) - base[1]
            if ms < 0 or frames < 0:
                raise ValueError("a trace line before its load: " + line)
            current[1].append("+%d.%03d +%d %s" % (ms // 1000, ms % 1000, frames, m.group(4)))
        else:
            if line.startswith("+"):
                raise ValueError("an untimed line that reads as a relative one: " + line)
            current[1].append(line)
    if len(sections) > 100:
        raise ValueError("more than 100 loads in one run")
    files = [(name, body) for name, body in sections]
    dump = lines[last_trace + 1 :]
    if dump:
        files.append(("dump.txt", dump))
    return files


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: golden_layout.py <run folder> <scenes folder> < stdout")
    folder, scenes = sys.argv[1], sys.argv[2]
    # Bytes as they came (split at LF only), so the files hold exactly what the game printed.
    text = sys.stdin.buffer.read().decode("utf-8", "surrogateescape")
    if text and not text.endswith("\n"):
        sys.exit("golden_layout: the run's output does not end in a newline")
    try:
        files = layout(text.split("\n")[:-1], scene_names(scenes))
    except ValueError as e:
        sys.exit("golden_layout: " + str(e))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, body in files:
        with open(os.path.join(folder, name), "wb") as f:
            f.write("".join(line + "\n" for line in body).encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks that every #include in src/ points down the layers written in docs/architecture.md.

Each room (a folder under src/, or under src/app/) may include its own headers and those of the
rooms listed for it; anything else is printed as "<file>:<line>: <room> may not include <header>"
and the exit code is 1. Run from anywhere: the project root is found from this file's place.
"""
import pathlib
import re
import sys

# Room -> the rooms it may include, besides itself. Lower layers never name higher ones.
ALLOWED = {
    "engine": [],
    "effects": ["engine"],
    "core": ["engine", "effects"],
    "tools": ["engine", "effects", "core"],
    "scenes": ["engine", "effects", "core", "tools"],
    "minigames": ["engine", "effects", "core", "tools"],
    "platform": ["engine", "core"],
    "app/scenefile": ["engine", "effects", "core", "tools", "scenes", "minigames"],
    "app/script": ["engine", "core", "tools"],
    "app/player": ["engine", "effects", "core", "tools", "scenes", "minigames", "app/script"],
    "app/monkey": ["engine", "core", "app/script", "app/player"],
    "app/check": ["engine", "effects", "core", "tools", "app/scenefile", "app/script",
                  "app/player"],
    "app/run": ["engine", "effects", "core", "tools", "platform", "app/scenefile",
                "app/script", "app/player", "app/monkey", "app/check"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(path: str) -> str:
    """The room a file or header lives in: src/app/<room>/... or src/<room>/..."""
    parts = path.split("/")
    if parts[0] == "app" and len(parts) > 2:
        return "app/" + parts[1]
    return parts[0]


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    src = root / "src"
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(src).as_posix()
        room = room_of(rel)
        if room not in ALLOWED:
            faults.append(f"src/{rel}: room {room} is not in the layer table")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue  # a system header or one beside the file
            target = room_of(match.group(1))
            if target != room and target not in ALLOWED[room]:
                faults.append(f"src/{rel}:{number}: {room} may not include {match.group(1)}")
    for fault in faults:
        print(fault)
    if not faults:
        print("layers ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

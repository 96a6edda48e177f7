#!/usr/bin/env python3
"""Prints the pixel box round the bus in a screenshot, as ImageMagick's crop geometry WxH+X+Y.

Usage: bus-box.py SCENE_FILE DUMP_FILE PICTURE_WIDTH PICTURE_HEIGHT

The dump (busworkshop --dump) of the moment the picture was taken says where every object is;
the scene file says how big each one is drawn and from which pictures. The bus is whatever draws
it at that moment, by a rule that does not depend on a scene's object names: every shown sprite
drawn from a picture under bus/ that is not a button (the wreck, the bodies, the painted bus, its
shadow and wheels, the top-down bus), and every set part, that is a part's target outline (an
object named like "w3a", "part2a" or "tyre1a") that is shown. Prints nothing, and exits 1, when
nothing in view draws the bus.
"""

import math
import re
import sys

import yaml

OUTLINE = re.compile(r"^(w|part|tyre)[0-9]+a$")
MARGIN = 0.08  # of the box's larger side, on every side


def scene_objects(path):
    """Name -> what the scene file says of the object (first one of a name wins)."""
    with open(path, encoding="utf-8") as f:
        doc = yaml.safe_load(f)
    found = {}

    def walk(objects):
        for o in objects or []:
            found.setdefault(o["name"], o)
            walk(o.get("children"))

    walk(doc.get("objects"))
    return found


def dump_objects(path):
    """Name -> (parent, world position, local scale, local rotation, alpha) from the dump."""
    line = re.compile(
        r"^object (?P<name>.*) parent=(?P<parent>.*) pos=(?P<pos>\S+) local=\S+ "
        r"rot=(?P<rot>\S+) scale=(?P<scale>\S+) rgba=(?P<rgba>\S+) order=\S+$"
    )
    found = {}
    with open(path, encoding="utf-8") as f:
        for text in f:
            m = line.match(text.rstrip("\n"))
            if not m or m["name"] in found:
                continue
            rgba = m["rgba"]
            found[m["name"]] = {
                "parent": None if m["parent"] == "-" else m["parent"],
                "pos": [float(v) for v in m["pos"].split(",")],
                "scale": [float(v) for v in m["scale"].split(",")],
                "rot": float(m["rot"]),
                "alpha": None if rgba == "-" else float(rgba.split(",")[3]),
            }
    return found


def world_transform(name, dumped):
    """The object's world scale (x, y) and rotation in degrees, through its parents."""
    sx, sy, rot = 1.0, 1.0, 0.0
    seen = set()
    while name is not None and name in dumped and name not in seen:
        seen.add(name)
        d = dumped[name]
        sx *= d["scale"][0]
        sy *= d["scale"][1]
        rot += d["rot"]
        name = d["parent"]
    return sx, sy, rot


def pictures(obj):
    sprite = obj.get("sprite") or {}
    files = list((sprite.get("set") or {}).values())
    if sprite.get("image"):
        files.append(sprite["image"])
    return files


def draws_the_bus(name, obj, dumped):
    if "sprite" not in obj or "button" in obj:
        return False
    d = dumped.get(name)
    if d is None or d["alpha"] is None or d["alpha"] < 0.05:
        return False
    return OUTLINE.match(name) is not None or any(p.startswith("bus/") for p in pictures(obj))


def box_of(name, obj, dumped):
    d = dumped[name]
    w, h = obj["sprite"].get("size", [1, 1])
    sx, sy, rot = world_transform(name, dumped)
    a = math.radians(rot)
    xs, ys = [], []
    for cx, cy in ((-w / 2, -h / 2), (w / 2, -h / 2), (-w / 2, h / 2), (w / 2, h / 2)):
        px, py = cx * sx, cy * sy
        xs.append(d["pos"][0] + px * math.cos(a) - py * math.sin(a))
        ys.append(d["pos"][1] + px * math.sin(a) + py * math.cos(a))
    return min(xs), min(ys), max(xs), max(ys)


def main():
    scene_path, dump_path = sys.argv[1], sys.argv[2]
    pic_w, pic_h = int(sys.argv[3]), int(sys.argv[4])
    objects = scene_objects(scene_path)
    dumped = dump_objects(dump_path)

    camera = next((n for n, o in objects.items() if "camera" in o), None)
    half = float((objects[camera]["camera"] if camera else {}).get("halfHeight", 5))
    cx, cy = dumped[camera]["pos"][:2] if camera in dumped else (0.0, 0.0)
    # The view fills the picture's width; a banner strip, if any, lies below it.
    portrait = pic_h > pic_w
    view_w = pic_w
    view_h = min(pic_h, round(pic_w * 16 / 9) if portrait else round(pic_w * 9 / 16))
    per_unit = view_h / (2 * half)
    view = (cx - view_w / 2 / per_unit, cy - half, cx + view_w / 2 / per_unit, cy + half)

    boxes = []
    for name, obj in objects.items():
        if not draws_the_bus(name, obj, dumped):
            continue
        b = box_of(name, obj, dumped)
        if b[2] <= view[0] or b[0] >= view[2] or b[3] <= view[1] or b[1] >= view[3]:
            continue
        boxes.append(b)
    if not boxes:
        return 1
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    pad = MARGIN * max(x1 - x0, y1 - y0)
    left = max(0, math.floor((x0 - pad - view[0]) * per_unit))
    right = min(view_w, math.ceil((x1 + pad - view[0]) * per_unit))
    top = max(0, math.floor((view[3] - y1 - pad) * per_unit))
    bottom = min(view_h, math.ceil((view[3] - y0 + pad) * per_unit))
    print(f"{right - left}x{bottom - top}+{left}+{top}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

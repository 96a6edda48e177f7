#!/usr/bin/env python3
"""Draws the engine scene's bus: the chassis, the eight body sections, the engine bay and the
finished engine, all cut from the outline of bus/bus-1.svg so that the placed sections lie
exactly on that bus (grey, unpainted), and prints where the scene file puts them.

The sections are drawn in bus-1's frame (600 x 320 viewBox units, 100 units = 1 world unit,
pivot at (300, 160)) and cropped to their own boxes; the scene shows the bus at 1.35 times its
kit size. Run it after changing the layout below and paste the printed lines into
assets/scenes/06-engine.yaml. Plain Python 3, no packages.
"""
import math
import os

from bus_geometry import arc, body_outline, clip_poly, clip_segment, f, rounded_rect

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites", "workshop")

# Where the scene stands the bus: its pivot in the world and its scale.
BUS_X, BUS_Y, BUS_S = 2.62, -0.02, 1.35

# The welder's parent, as the scene file gives it: its landing spots (local to the parent) land
# here in the world, each beside its target arrow and spot 5 clear of the pulsing "next".
RIG_X, RIG_Y, RIG_K = 0.154, -0.104, 0.861
LANDINGS = [(2.95, 0.64), (-0.33, 0.64), (2.47, -0.49), (0.12, -0.52), (3.55, -2.025),
            (-0.9275, -2.05)]

INK = "#2B2D42"
BODY, BAND_LOW, BAND_TOP = "#A9B4C2", "#8E9AAA", "#D5DCE4"
GLASS, HOLE, GUN, STEEL_DARK, STEEL_LIGHT = "#BFE9FF", "#3A3D4A", "#4A5568", "#6C7A8C", "#D5DCE4"


def world_to_bus(x, y):
    return 300 + (x - BUS_X) / BUS_S * 100, 160 - (y - BUS_Y) / BUS_S * 100


def bus_to_world(vx, vy):
    return BUS_X + (vx - 300) * BUS_S / 100, BUS_Y + (160 - vy) * BUS_S / 100


WELDS = [world_to_bus(RIG_X + RIG_K * x, RIG_Y + RIG_K * y) for x, y in LANDINGS]


# ---- geometry ---------------------------------------------------------------------------------

def inside_poly(pt, poly):
    x, y = pt
    c = False
    for i, a in enumerate(poly):
        b = poly[i - 1]
        if (a[1] > y) != (b[1] > y) and x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]:
            c = not c
    return c


def in_region(pt, region):
    return any(r[0] <= pt[0] <= r[2] and r[1] <= pt[1] <= r[3] for r in region)


def polyline_in_region(poly, region, closed=True):
    """The pieces of a polyline inside a region (a union of rectangles), joined where they meet."""
    segs = []
    n = len(poly) if closed else len(poly) - 1
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        for r in region:
            s = clip_segment(a, b, r)
            if s and math.dist(*s) > 1e-6:
                segs.append(s)
    lines = []
    for a, b in segs:
        if lines and math.dist(lines[-1][-1], a) < 1e-6:
            lines[-1].append(b)
        else:
            lines.append([a, b])
    return lines


def seams(region, outline):
    """The region's edges that lie inside the body: where a section meets its neighbours."""
    out = []
    for r in region:
        x0, y0, x1, y1 = r
        for a, b, nx, ny in (((x0, y0), (x1, y0), 0, -1), ((x1, y0), (x1, y1), 1, 0),
                             ((x1, y1), (x0, y1), 0, 1), ((x0, y1), (x0, y0), -1, 0)):
            steps = int(math.dist(a, b))
            run = []
            for i in range(steps + 1):
                t = i / max(steps, 1)
                p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                outside = (p[0] + nx * 0.5, p[1] + ny * 0.5)
                keep = inside_poly(p, outline) and not in_region(outside, region)
                if keep:
                    run.append(p)
                elif run:
                    out.append(run)
                    run = []
            if len(run) > 1:
                out.append(run)
    return [s for s in out if len(s) > 1 and math.dist(s[0], s[-1]) > 2]


# ---- SVG writing --------------------------------------------------------------------------------

def path_d(points, closed=True):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    return d + (" Z" if closed else "")


class Svg:
    def __init__(self):
        self.items = []

    def add(self, s):
        self.items.append(s)

    def poly(self, pts, fill, stroke=None, width=0, extra=""):
        if len(pts) < 3:
            return
        st = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if stroke else ""
        self.add(f'<path d="{path_d(pts)}" fill="{fill}"{st}{extra}/>')

    def lines(self, runs, stroke, width, extra=""):
        for run in runs:
            self.add(f'<path d="{path_d(run, closed=False)}" fill="none" stroke="{stroke}" '
                     f'stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"{extra}/>')

    def write(self, name, box, comments):
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        head = "".join(f"<!-- {c} -->\n" for c in comments)
        body = "\n".join(self.items)
        svg = (f"{head}<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"{f(w)}\" "
               f"height=\"{f(h)}\" viewBox=\"0 0 {f(w)} {f(h)}\">\n"
               f"<g transform=\"translate({f(-x0)} {f(-y0)})\">\n{body}\n</g>\n</svg>\n")
        with open(os.path.join(OUT, name), "w") as fh:
            fh.write(svg)


def bead(svg, a, b):
    """A short weld bead along a joint, from a to b: where the welder is to work."""
    d = f"M{f(a[0])},{f(a[1])} L{f(b[0])},{f(b[1])}"
    svg.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    svg.add(f'<path d="{d}" fill="none" stroke="{STEEL_LIGHT}" stroke-width="3.5" '
            f'stroke-linecap="round" stroke-dasharray="3 3"/>')


# Each weld's bead, along the joint it closes: the two window frames' sills, the seams over the
# rear wheel and under the side window, the fuel tank's strap, the exhaust's clamp.
def weld_bead(n):
    x, y = WELDS[n]
    if n in (0, 1):
        return (x - 7, 128), (x + 7, 128)
    if n in (2, 3):  # up the seam, ending on the rub rail or the wheel arch's rim
        return (x, y - 10), (x, y - 1)
    if n == 4:
        return (x - 16, y - 3), (x - 3, y - 3)
    return (x, y - 7), (x, y + 7)


# ---- the bus, cut into sections -----------------------------------------------------------------

OUTLINE = body_outline()
WINDOWS = [(40, 56, 62, 72), (118, 56, 62, 72), (196, 56, 62, 72), (274, 56, 62, 72),
           (436, 56, 44, 72)]
DOOR = rounded_rect(356, 52, 64, 202, 10)
HATCH = (496, 138, 58, 55)  # the bonnet's engine hatch (x, y, w, h)

# Lower row rear to front (1-4), upper row rear to front (5-8); seams 3 and 4 pass through
# welds 3 and 4, the upper seams run along window pillars, the rows meet at the door's bar.
SEAM_L12, SEAM_L23 = round(WELDS[3][0]), round(WELDS[2][0])
SECTIONS = [
    ("lower rear: tail light, rear bumper", [(0, 152, SEAM_L12, 330)]),
    ("lower side over the rear wheel", [(SEAM_L12, 152, SEAM_L23, 330)]),
    ("lower side and the door's lower half", [(SEAM_L23, 152, 438, 330)]),
    ("the front: bonnet with its engine hatch, headlight, front bumper",
     [(438, 152, 600, 330), (490.5, 0, 600, 152)]),
    ("rear window", [(0, 0, 110, 152)]),
    ("two side windows", [(110, 0, 266, 152)]),
    ("side window", [(266, 0, 346, 152)]),
    ("the door's upper half, the driver's window and mirror", [(346, 0, 490, 152)]),
]
# Which section carries each weld's bolt (a weld on a seam goes on the section placed later).
WELD_ON = {0: 6, 1: 4, 2: 2, 3: 1}  # weld index -> section index (0-based)


def window(svg, x, y, w, h):
    svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="14" ry="14" fill="{GLASS}" '
            f'stroke="{INK}" stroke-width="5"/>')
    g1x = x + 12 + (22.1 if w == 62 else 12.2)
    svg.add(f'<path d="M{x + 12},{y + 56} L{f(g1x)},{y + 12}" fill="none" stroke="#FFFFFF" '
            f'stroke-width="8" stroke-linecap="round" opacity="0.75"/>')
    svg.add(f'<path d="M{x + (31 if w == 62 else 22)},{y + 60} L{x + (52 if w == 62 else 34)},'
            f'{f(y + 32.4)}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" '
            f'opacity="0.6"/>')


def draw_section(index):
    label, region = SECTIONS[index]
    svg = Svg()
    for r in region:
        svg.poly(clip_poly(OUTLINE, r), BODY)
    for r in region:
        svg.poly(clip_poly(OUTLINE, (r[0], max(r[1], 205), r[2], r[3])), BAND_LOW)
        if r[1] < 48:
            svg.poly(clip_poly(OUTLINE, (r[0], r[1], r[2], min(r[3], 48))), BAND_TOP)
    for cx in (130, 500):  # the dark wheel arches (the wheels are drawn over them)
        for r in region:
            svg.poly(clip_poly([(cx - 62, 262)] + arc(cx, 262, 62, 180, 360) + [(cx + 62, 262)], r),
                     HOLE)
    for mx in (70, 440):  # roof marker lights
        if in_region((mx, 30), region):
            svg.add(f'<path d="M{mx - 12},32 A12,12 0 0 1 {mx + 12},32 Z" fill="#FF9A2E" '
                    f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    for y in (172, 205):  # rub rails, broken by the door
        rails = polyline_in_region([(22, y), (356, y)], region, closed=False)
        rails += polyline_in_region([(420, y), (578, y)], region, closed=False)
        svg.lines(rails, INK, 5)
    for w in WINDOWS:
        if in_region((w[0] + w[2] / 2, w[1] + w[3] / 2), region):
            window(svg, *w)
    door = [clip_poly(DOOR, r) for r in region]
    for d in door:
        svg.poly(d, GUN)
    for x, y, w, h in ((362, 60, 24, 88), (390, 60, 24, 88), (362, 156, 24, 90), (390, 156, 24, 90)):
        if in_region((x + w / 2, y + h / 2), region):
            svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" ry="6" fill="{GLASS}" '
                    f'stroke="{INK}" stroke-width="3"/>')
            svg.add(f'<path d="M{x + 6},{y + h - 14} L{x + 16},{y + 14}" fill="none" '
                    f'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.7"/>')
    svg.lines(polyline_in_region(DOOR, region), INK, 5)
    if index == 3:  # the front
        svg.add(f'<path d="M490,132 V200" fill="none" stroke="{INK}" stroke-width="4" '
                f'stroke-linecap="round"/>')
        x, y, w, h = HATCH
        svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="9" ry="9" fill="{HOLE}" '
                f'stroke="{INK}" stroke-width="4"/>')
        for bx, by in ((x + 7, y + 7), (x + w - 7, y + 7), (x + 7, y + h - 7), (x + w - 7, y + h - 7)):
            svg.add(f'<circle cx="{bx}" cy="{by}" r="2.5" fill="{STEEL_DARK}"/>')
        svg.add(f'<circle cx="572" cy="186" r="13" fill="#FFF3B0" stroke="{INK}" stroke-width="5"/>')
        svg.add('<ellipse cx="568" cy="182" rx="5" ry="3" fill="#FFFFFF" opacity="0.9" '
                'transform="rotate(-30 568 182)"/>')
        svg.add(f'<rect x="550" y="236" width="44" height="26" rx="10" ry="10" fill="{GUN}" '
                f'stroke="{INK}" stroke-width="5"/>')
    if index == 0:  # the rear
        svg.add(f'<rect x="14" y="178" width="12" height="22" rx="5" ry="5" fill="#F2545B" '
                f'stroke="{INK}" stroke-width="4"/>')
        svg.add(f'<rect x="6" y="236" width="36" height="26" rx="10" ry="10" fill="{GUN}" '
                f'stroke="{INK}" stroke-width="5"/>')
    if index == 7:  # mirror
        svg.add(f'<path d="M486,86 L506,76" fill="none" stroke="{INK}" stroke-width="5" '
                f'stroke-linecap="round"/>')
        svg.add(f'<rect x="500" y="58" width="14" height="28" rx="6" ry="6" fill="{GUN}" '
                f'stroke="{INK}" stroke-width="4"/>')
    svg.lines(seams(region, OUTLINE), INK, 4)
    svg.lines(polyline_in_region(OUTLINE, region), INK, 6)
    for weld, section in WELD_ON.items():
        if section == index:
            bead(svg, *weld_bead(weld))
    box = content_box(region, index)
    n = index + 1
    w, h = (box[2] - box[0]) / 100, (box[3] - box[1]) / 100
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    svg.write(f"body-shell-{n}.svg", box, [
        f"size: {w:.2f} x {h:.2f} world units",
        f"pivot: centre of the viewBox ({f(w * 50)}, {f(h * 50)})",
        f"body section {n} of 8 of the grey bus: {label}",
        f"cut from bus/bus-1's frame: the box is ({f(box[0])}, {f(box[1])}) .. ({f(box[2])}, "
        f"{f(box[3])}) there, so its pivot is {(cx - 300) / 100:+.3f}, {(160 - cy) / 100:+.3f} "
        f"from the bus's pivot",
        "drawn by scripts/make-engine-bus.py: edit the script, not this file"])
    return box


def content_box(region, index):
    """The section's drawn box in the bus frame: its part of the body plus line widths."""
    xs, ys = [], []
    for r in region:
        for p in clip_poly(OUTLINE, r):
            xs.append(p[0])
            ys.append(p[1])
    pad = 5  # the main outline's half width and 2 more, so no stroke is clipped
    x0, y0, x1, y1 = min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad
    if index == 0:  # the rear bumper
        x0 = min(x0, 6 - pad)
    if index == 3:  # the front bumper
        x1 = max(x1, 594 + pad)
    if index == 4:  # the roof marker light
        y0 = min(y0, 20 - pad)
    if index == 7:  # the mirror and the roof marker light
        x1, y0 = max(x1, 514 + pad), min(y0, 20 - pad)
    for weld, section in WELD_ON.items():
        if section == index:
            x0, x1 = min(x0, WELDS[weld][0] - 8), max(x1, WELDS[weld][0] + 8)
    return (math.floor(x0), math.floor(y0), math.ceil(x1), math.ceil(y1))


# ---- the chassis ------------------------------------------------------------------------------

RING = world_to_bus(1.35, 1.2159)  # where the carrier's claw takes it


def tube(svg, runs):
    svg.lines(runs, INK, 14)
    svg.lines(runs, STEEL_DARK, 8)


def draw_chassis():
    svg = Svg()
    # A faint guide of the body that the sections will close.
    svg.add(f'<path d="{path_d(OUTLINE)}" fill="{STEEL_LIGHT}" fill-opacity="0.35" '
            f'stroke="{BODY}" stroke-width="4" stroke-dasharray="14 10" stroke-linejoin="round"/>')
    # The frame inside the outline: roof and waist rails, posts at the window pillars and the
    # door, the bonnet's frame, and the floor along the bottom.
    frame = [[(32, 238), (32, 76), (64, 44), (446, 44), (478, 76), (478, 142), (546, 142),
              (568, 164), (568, 238)],
             [(32, 152), (478, 152)], [(110, 44), (110, 238)], [(188, 44), (188, 152)],
             [(266, 44), (266, 238)], [(346, 44), (346, 238)], [(428, 44), (428, 238)],
             [(478, 152), (478, 238)]]
    tube(svg, frame)
    floor = clip_poly(OUTLINE, (0, 238, 600, 330))
    svg.poly(floor, GUN, INK, 6)
    # The lifting eye the carrier's claw takes, hung from the roof rail.
    rx, ry = RING
    svg.add(f'<rect x="{f(rx - 7)}" y="40" width="14" height="{f(ry - 46)}" rx="4" fill="{GUN}" '
            f'stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<circle cx="{f(rx)}" cy="{f(ry)}" r="10" fill="none" stroke="{INK}" stroke-width="9"/>')
    svg.add(f'<circle cx="{f(rx)}" cy="{f(ry)}" r="10" fill="none" stroke="#A9B4C2" stroke-width="4"/>')
    # Under the floor: the fuel tank between the wheels (weld 5 on its strap's end) and the
    # exhaust's tail behind the rear wheel (weld 6 on its clamp).
    w5x, w5y = WELDS[4]
    tank = rounded_rect(196, 256, w5x + 2 - 196, w5y + 2 - 256, 12)
    svg.poly(tank, STEEL_DARK, INK, 5)
    svg.add(f'<path d="M206,268 H{f(w5x - 12)}" fill="none" stroke="#A9B4C2" stroke-width="5" '
            f'stroke-linecap="round" opacity="0.8"/>')
    for sx in (232, round(w5x) - 18):
        svg.add(f'<rect x="{sx - 5}" y="254" width="10" height="{f(w5y - 250)}" rx="4" fill="{GUN}" '
                f'stroke="{INK}" stroke-width="3"/>')
    w6x, w6y = WELDS[5]
    pipe = f"M{f(w6x + 12)},256 V{f(w6y - 8)} Q{f(w6x + 12)},{f(w6y)} {f(w6x + 2)},{f(w6y)} H{f(w6x - 16)}"
    svg.add(f'<path d="{pipe}" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    svg.add(f'<path d="{pipe}" fill="none" stroke="#A9B4C2" stroke-width="6" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    bead(svg, *weld_bead(4))
    bead(svg, *weld_bead(5))
    svg.write("chassis-floor.svg", (0, 0, 600, 320), [
        "size: 6 x 3.2 world units (bus/bus-1's frame)",
        "pivot: centre of the viewBox (300, 160), the bus's pivot",
        "the grey bus's chassis: the frame inside the bus's outline (a faint guide of the body),",
        f"the floor, the fuel tank and the exhaust; the carrier's claw takes the eye at "
        f"({f(RING[0])}, {f(RING[1])}) = world offset {(RING[0] - 300) / 100:+.3f}, "
        f"{(160 - RING[1]) / 100:+.3f}; the wheels (bus/wheel) go on at (-1.70, -1.02) and "
        "(+2.00, -1.02) above the sections",
        "drawn by scripts/make-engine-bus.py: edit the script, not this file"])


# ---- the engine: its bay (a close-up grown from the hatch) and the finished one ------------------

# The engine parts' places relative to the engine's centre, and their kit sizes (the parts'
# own files are hand-drawn).
ENGINE_PARTS = [("cradle", 0.0, -1.62, 5.32, 0.64), ("block", 0.0, -0.55, 3.0, 1.38),
                ("head", -0.04, 0.70, 3.8, 1.28), ("fan", -2.06, -0.55, 1.36, 1.3),
                ("filter", -0.04, 1.57, 1.7, 0.66)]
ENGINE_CENTRE = (1.55, 0.2)          # where the close-up shows the engine (world)
PANEL = (-1.85, -2.25, 4.95, 2.65)   # the close-up's panel (world x0, y0, x1, y1)
HATCH_WORLD = bus_to_world(HATCH[0] + HATCH[2] / 2, HATCH[1] + HATCH[3] / 2)


def draw_bay():
    """The close-up in two pictures: the panel, and the beam that joins it to the hatch. The
    beam is the bay object's own picture (its pivot is the hatch, which the close-up grows out
    of and shrinks back into); the panel hangs from it as a child, so no empty half of a frame
    centred on the hatch has to be drawn."""
    hx, hy = HATCH_WORLD
    pcx, pcy = (PANEL[0] + PANEL[2]) / 2, (PANEL[1] + PANEL[3]) / 2
    pw, ph = (PANEL[2] - PANEL[0]) * 100, (PANEL[3] - PANEL[1]) * 100
    pad = 5

    # The panel: the open engine compartment, gunmetal rim, pale inside, corner bolts, and the
    # faint dashed places of the five parts, so the empty bay shows where they go.
    svg = Svg()
    svg.add(f'<rect x="0" y="0" width="{f(pw)}" height="{f(ph)}" rx="34" fill="{GUN}" '
            f'stroke="{INK}" stroke-width="6"/>')
    svg.add(f'<rect x="26" y="26" width="{f(pw - 52)}" height="{f(ph - 52)}" rx="18" '
            f'fill="#EEF2F6" stroke="{INK}" stroke-width="4"/>')
    svg.add('<ellipse cx="150" cy="60" rx="90" ry="14" fill="#FFFFFF" opacity="0.4"/>')
    for bx, by in ((13, 13), (pw - 13, 13), (13, ph - 13), (pw - 13, ph - 13)):
        svg.add(f'<circle cx="{f(bx)}" cy="{f(by)}" r="6" fill="{STEEL_LIGHT}" stroke="{INK}" '
                f'stroke-width="3"/>')
    ex, ey = ENGINE_CENTRE
    for _, dx, dy, w, h in ENGINE_PARTS:
        cx, cy = pw / 2 + (ex + dx - pcx) * 100, ph / 2 - (ey + dy - pcy) * 100
        svg.add(f'<rect x="{f(cx - w * 50)}" y="{f(cy - h * 50)}" width="{f(w * 100)}" '
                f'height="{f(h * 100)}" rx="16" fill="#D5DCE4" fill-opacity="0.5" stroke="#A9B4C2" '
                f'stroke-width="4" stroke-dasharray="12 9"/>')
    svg.write("engine-bay.svg", (-pad, -pad, pw + pad, ph + pad), [
        f"size: {(pw + 2 * pad) / 100:.2f} x {(ph + 2 * pad) / 100:.2f} world units",
        f"pivot: centre of the viewBox ({f(pw / 2 + pad)}, {f(ph / 2 + pad)}), where the engine is built",
        "the bonnet's engine compartment seen close up: gunmetal rim, pale inside, corner bolts and "
        "the faint places of the five engine parts (cradle, block, head, fan, filter at (0, -1.62), "
        "(0, -0.55), (-0.04, +0.70), (-2.06, -0.55), (-0.04, +1.57))",
        "drawn by scripts/make-engine-bus.py: edit the script, not this file"])

    # The beam: a pale wedge from the hatch (framed in orange) to the panel's right edge.
    hw, hh = HATCH[2] * BUS_S, HATCH[3] * BUS_S  # the hatch's size in world hundredths
    left = (PANEL[2] - hx) * 100 - 20            # a little under the panel
    top, bottom = (PANEL[3] - hy) * 100 - 60, (PANEL[1] - hy) * 100 + 60
    half_w = max(-left, hw / 2) + 8
    half_h = max(top, -bottom, hh / 2) + 8
    W, H = round(2 * half_w), round(2 * half_h)

    def v(x, y):  # hundredths from the hatch -> this picture's viewBox
        return W / 2 + x, H / 2 - y

    svg = Svg()
    cone = [v(left, top), v(-hw / 2, hh / 2), v(-hw / 2, -hh / 2), v(left, bottom)]
    svg.add(f'<path d="{path_d(cone)}" fill="#BDE8FF" fill-opacity="0.6" stroke="{INK}" '
            f'stroke-width="4" stroke-linejoin="round"/>')
    x0, y0 = v(-hw / 2, hh / 2)
    svg.add(f'<rect x="{f(x0)}" y="{f(y0)}" width="{f(hw)}" height="{f(hh)}" rx="10" fill="none" '
            f'stroke="#FF9A2E" stroke-width="6"/>')
    svg.write("engine-bay-beam.svg", (0, 0, W, H), [
        f"size: {W / 100:.2f} x {H / 100:.2f} world units",
        f"pivot: centre of the viewBox ({f(W / 2)}, {f(H / 2)}): the bonnet's engine hatch",
        "the beam from the hatch to the engine bay's close-up (`engine-bay`, whose centre is at "
        f"{(pcx - hx):+.3f}, {(pcy - hy):+.3f} from here), the hatch framed in orange",
        "drawn by scripts/make-engine-bus.py: edit the script, not this file"])
    return (W / 100, H / 100), ((pw + 2 * pad) / 100, (ph + 2 * pad) / 100), (pcx - hx, pcy - hy)


def draw_engine():
    """The finished engine as it shows in the hatch: the five parts at their places, small."""
    x, y, w, h = HATCH
    scale = min((w - 8) / 540.0, (h - 10) / 384.0)  # the engine's 5.4 x 3.84 fitted in
    cx, cy = x + w / 2, y + h / 2 + 1

    def r(dx, dy, pw, ph, fill, rad=2.0):
        ww, hh = pw * 100 * scale, ph * 100 * scale
        px, py = cx + (dx + 0.07) * 100 * scale - ww / 2, cy - dy * 100 * scale - hh / 2
        return (f'<rect x="{f(px)}" y="{f(py)}" width="{f(ww)}" height="{f(hh)}" rx="{f(rad)}" '
                f'fill="{fill}" stroke="{INK}" stroke-width="2"/>')

    svg = Svg()
    svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="9" ry="9" fill="{HOLE}" '
            f'stroke="{INK}" stroke-width="4"/>')
    svg.add(r(0.0, -1.62, 5.32, 0.64, STEEL_DARK))
    svg.add(r(0.0, -0.55, 3.0, 1.38, "#F2545B"))
    svg.add(r(-0.04, 0.70, 3.8, 1.28, "#A9B4C2"))
    svg.add(r(-0.04, 0.70, 3.2, 0.6, "#3FA9F5", 1.5))
    svg.add(r(-0.04, 1.57, 1.7, 0.66, "#5CC85A", 2.5))
    fx, fy = cx + (-2.06 + 0.07) * 100 * scale, cy + 0.55 * 100 * scale
    svg.add(f'<circle cx="{f(fx)}" cy="{f(fy)}" r="{f(62 * scale)}" fill="#FF9A2E" stroke="{INK}" '
            f'stroke-width="2"/>')
    svg.add(f'<circle cx="{f(fx)}" cy="{f(fy)}" r="1.6" fill="{INK}"/>')
    for i in range(4):
        svg.add(f'<rect x="{f(cx - 1.05 * 100 * scale + i * 0.7 * 100 * scale)}" '
                f'y="{f(cy + 0.33 * 100 * scale)}" width="{f(0.35 * 100 * scale)}" '
                f'height="{f(0.6 * 100 * scale)}" rx="1" fill="#FF8A8F"/>')
    box = (x - 3, y - 3, x + w + 3, y + h + 3)
    svg.write("engine.svg", box, [
        f"size: {(box[2] - box[0]) / 100:.2f} x {(box[3] - box[1]) / 100:.2f} world units",
        f"pivot: centre of the viewBox ({f((box[2] - box[0]) / 2)}, {f((box[3] - box[1]) / 2)}), the "
        "centre of the bonnet's engine hatch",
        "the finished engine in the grey bus's bonnet: the five parts of the close-up, small, in "
        "the open hatch",
        "drawn by scripts/make-engine-bus.py: edit the script, not this file"])
    return box


# ---- the layout the scene file needs ------------------------------------------------------------

def main():
    print(f"# bus pivot ({BUS_X}, {BUS_Y}), scale {BUS_S}")
    for i in range(8):
        box = draw_section(i)
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        wx, wy = bus_to_world(cx, cy)
        kw, kh = (box[2] - box[0]) / 100, (box[3] - box[1]) / 100
        print(f"w{i + 1}: position [{wx:.4f}, {wy:.4f}] size [{kw:.2f}, {kh:.2f}] "
              f"world {kw * BUS_S:.3f} x {kh * BUS_S:.3f}")
    draw_chassis()
    beam, panel, panel_at = draw_bay()
    box = draw_engine()
    hx, hy = HATCH_WORLD
    print(f"bg2 (hatch): position [{hx:.4f}, {hy:.4f}] size [{beam[0]:.2f}, {beam[1]:.2f}]")
    print(f"bayPanel: local [{panel_at[0]:.4f}, {panel_at[1]:.4f}] size [{panel[0]:.2f}, {panel[1]:.2f}]")
    ex, ey = ENGINE_CENTRE
    for n, (name, dx, dy, w, h) in enumerate(ENGINE_PARTS, 1):
        print(f"part{n}a ({name}): local [{ex + dx - hx:.4f}, {ey + dy - hy:.4f}] "
              f"world [{ex + dx:.4f}, {ey + dy:.4f}] size [{w}, {h}]")
    print(f"engine: size [{(box[2] - box[0]) / 100:.2f}, {(box[3] - box[1]) / 100:.2f}]")
    print(f"chassis eye (world) {bus_to_world(*RING)}")
    for n, (vx, vy) in enumerate(WELDS, 1):
        print(f"weld {n}: bus frame ({vx:.1f}, {vy:.1f}) world {bus_to_world(vx, vy)}")


if __name__ == "__main__":
    main()

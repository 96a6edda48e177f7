#!/usr/bin/env python3
"""Draws the panel-welding scene's bus: the frame (the welding scene's skeleton, with the front
wheel housing and a lifting eye), the seven body panels that close it into the grey primed bus,
and prints where the scene file puts them and the welder's rig.

Everything is cut from the outline of bus/bus-1.svg (600 x 320 viewBox units, pivot (300, 160))
and drawn at world scale (100 units = 1 world unit), so the closed body lies exactly on bus-1
shown BUS_S times its size. Run it after changing the layout below and paste the printed lines
into assets/scenes/05-panel-welding.yaml. Plain Python 3, no packages.

Why the bus stands where it does: the ending's "next" rests at (8.88, -2.5) and pulses to a round
of radius 0.99, right in front of the weld arrows of the lower front. No panel may lie under that
round, so the bus is placed with the centre of its front wheel arch on the button's centre: the
button then rests in the empty front wheel well, like the wheel that comes later. The panels are
cut so that their boxes keep clear of the round (the cab and the bonnet end above the arch, the
door panel before it); what is left round the arch, and the nose below the bonnet, is the frame's
wheel housing. The arch's radius (62 of bus-1's units) must reach 0.99, so BUS_S is at least 1.6.
"""
import math
import os

from bus_geometry import arc, body_outline, clip_poly, clip_segment, f, rounded_rect

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites", "workshop")

NEXT, NEXT_R = (8.88, -2.5), 0.99           # the ending's button at the top of its pulse
BUS_S = 1.6                                   # bus-1 shown 1.6 times its size
BUS_X, BUS_Y = NEXT[0] - 2.0 * BUS_S, NEXT[1] + 1.02 * BUS_S   # front arch centre on "next"
BACK = (6.384, -0.6)                          # where the carrier leaves the frame
CARRIER_AT_WORK = (6.47, 2.2159)              # where the carrier stops over the work place
CLAW_DROP = 0.6                               # panel-carrier's grab point under its centre

# The welder's parent, as the scene file gives it (position, scale per axis). It lays the eight
# landing spots (local to it) on the bus's joints, each within 0.5 of its weld arrow's tip over
# the arrow's whole bounce, and spot 7 outside the pulsing "next".
RIG_X, RIG_Y, RIG_SX, RIG_SY = -0.2255, -0.0037, 0.9655, 0.989
LANDINGS = [(8.1991, 0.307), (4.5094, 0.307), (7.1732, 0.1417), (5.5213, 0.1417),
            (7.185, -2.1834), (5.5208, -2.1834), (8.4094, -2.43), (4.33, -2.43)]
ARROWS = [(8.18, 0.92), (4.5, 0.92), (7.14, 0.7), (5.55, 0.7), (7.14, -1.5), (5.55, -1.5),
          (8.38, -1.8), (4.33, -1.8)]
TIP = 1.1 * 71 / 150                          # arrow tip below the arrow's place
BOUNCE = 0.2                                  # and how much further it bounces down
WELDER_HOME, WELDER_OUT = (2.7321, -1.1346), (2.7321, -8.1346)

INK = "#2B2D42"
BODY, BAND_TOP, BAND_LOW, LINE = "#BAC2CC", "#D3D9E0", "#A3ACB8", "#8E98A4"
HOLE, GUN, STEEL, STEEL_DARK, STEEL_LIGHT = "#3A3D4A", "#4A5568", "#A9B4C2", "#6C7A8C", "#D5DCE4"


def bus_to_world(u, v):
    return BUS_X + (u - 300) * BUS_S / 100, BUS_Y + (160 - v) * BUS_S / 100


def world_to_bus(x, y):
    return 300 + (x - BUS_X) / BUS_S * 100, 160 - (y - BUS_Y) / BUS_S * 100


WELDS_WORLD = [(RIG_X + RIG_SX * x, RIG_Y + RIG_SY * y) for x, y in LANDINGS]
WELDS = [world_to_bus(*w) for w in WELDS_WORLD]

# ---- geometry (in bus-1's units) ---------------------------------------------------------------


def well(cx):
    return [(cx - 62, 262)] + arc(cx, 262, 62, 180, 360) + [(cx + 62, 262)]


def lines_in(poly, rect, closed=True):
    """The pieces of a polyline inside the rectangle, joined where they meet."""
    out = []
    n = len(poly) if closed else len(poly) - 1
    for i in range(n):
        s = clip_segment(poly[i], poly[(i + 1) % len(poly)], rect)
        if not s or math.dist(*s) < 1e-6:
            continue
        if out and math.dist(out[-1][-1], s[0]) < 1e-6:
            out[-1].append(s[1])
        else:
            out.append([s[0], s[1]])
    return out


# ---- SVG writing (bus units are scaled to world hundredths on output) --------------------------


class Svg:
    """A picture drawn in bus-1's units; `origin` is the bus point at the viewBox's corner."""

    def __init__(self, origin):
        self.ox, self.oy = origin
        self.items = []

    def p(self, pt):
        return (pt[0] - self.ox) * BUS_S, (pt[1] - self.oy) * BUS_S

    def d(self, pts, closed=True):
        s = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in map(self.p, pts))
        return s + (" Z" if closed else "")

    def poly(self, pts, fill, stroke=None, width=0, extra=""):
        if len(pts) < 3:
            return
        st = (f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"'
              if stroke else "")
        self.items.append(f'<path d="{self.d(pts)}" fill="{fill}"{st}{extra}/>')

    def lines(self, runs, stroke, width, extra=""):
        for run in runs:
            self.items.append(f'<path d="{self.d(run, closed=False)}" fill="none" '
                              f'stroke="{stroke}" stroke-width="{width}" stroke-linecap="round" '
                              f'stroke-linejoin="round"{extra}/>')

    def rect(self, x, y, w, h, r, fill, stroke=None, width=0):
        (px, py), s = self.p((x, y)), BUS_S
        st = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
        self.items.append(f'<rect x="{f(px)}" y="{f(py)}" width="{f(w * s)}" height="{f(h * s)}" '
                          f'rx="{f(r * s)}" ry="{f(r * s)}" fill="{fill}"{st}/>')

    def raw(self, s):
        self.items.append(s)

    def write(self, name, size, comments):
        w, h = size
        head = "".join(f"<!-- {c} -->\n" for c in comments)
        body = "\n".join(self.items)
        with open(os.path.join(OUT, name), "w") as fh:
            fh.write(f'{head}<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
                     f'width="{f(w)}" height="{f(h)}" viewBox="0 0 {f(w)} {f(h)}">\n'
                     f"{body}\n</svg>\n")


# ---- the body, cut into panels -----------------------------------------------------------------

OUTLINE = body_outline()
WINDOWS = [(40, 56, 62, 72), (118, 56, 62, 72), (196, 56, 62, 72), (274, 56, 62, 72),
           (436, 56, 44, 72)]
DOOR = (356, 52, 64, 202)        # bus-1's door; the panel shows its doorway, the door comes later
DOORWAY = (366, 62, 44, 182)     # the opening inside the door's frame
TOP_BAND, RAIL_1, RAIL_2 = 48, 172, 205
UNDER_CAB = 195                  # the cab and the bonnet end here, above the front wheel arch

# Rear to front. Seams: 110 (a window pillar), 194 (welds 2 and 8, down to the rear arch's
# foot), 264 (welds 4 and 6, a pillar), 360 (the doorway's rear frame: welds 3 and 5), 432 (the
# door's front post: welds 1 and 7, weld 7 where it meets the wheel housing), 490 (the cab's
# front: the bonnet).
PANELS = [
    ("the rear corner with the rear window and the back of the rear wheel arch", (0, 0, 110, 330)),
    ("the second window, over the rear wheel arch", (110, 0, 194, 330)),
    ("the third window", (194, 0, 264, 330)),
    ("the fourth window and the doorway's rear frame", (264, 0, 360, 330)),
    ("the doorway (the door comes later) and the door's front post", (360, 0, 432, 330)),
    ("the cab with the driver's window, above the front wheel arch", (432, 0, 490, UNDER_CAB)),
    ("the bonnet, above the front wheel arch (lights and bumpers come later)",
     (490, 130, 600, UNDER_CAB)),
]
HOUSING = (432, UNDER_CAB, 600, 330)   # the frame's front wheel housing and nose
PAD = 3.5                              # half the outline's width and a little


def shell(svg, rect, hole_wells=True):
    """The grey body inside the rectangle: the fill, its bands, the rub rails, the wells."""
    svg.poly(clip_poly(OUTLINE, rect), BODY)
    x0, y0, x1, y1 = rect
    if y0 < TOP_BAND:
        svg.poly(clip_poly(OUTLINE, (x0, y0, x1, min(y1, TOP_BAND))), BAND_TOP)
    if y1 > RAIL_2:
        svg.poly(clip_poly(OUTLINE, (x0, max(y0, RAIL_2), x1, y1)), BAND_LOW)
    if hole_wells:  # a little past the seam, so that two panels' halves of a well show no gap
        for cx in (130, 500):
            svg.poly(clip_poly(well(cx), (x0 - 1.5, y0, x1 + 1.5, y1)), HOLE)
    for y in (RAIL_1, RAIL_2):
        rails = lines_in([(22, y), (356, y)], rect, closed=False)
        rails += lines_in([(420, y), (578, y)], rect, closed=False)
        svg.lines(rails, LINE, 4)
    svg.lines(lines_in([(36, 150), (346, 150)], rect, closed=False), "#FFFFFF", 6,
              ' opacity="0.45"')


def openings(svg, rect):
    x0, y0, x1, y1 = rect
    for x, y, w, h in WINDOWS:
        if x0 <= x + w / 2 <= x1 and y0 <= y + h / 2 <= y1:
            svg.rect(x, y, w, h, 14, HOLE, INK, 5)
            svg.rect(x + 6, y + h - 15, w - 12, 10, 5, GUN)
    x, y, w, h = DOORWAY
    if x0 <= x + w / 2 <= x1:
        svg.rect(x, y, w, h, 8, HOLE, INK, 5)
        svg.rect(x + 6, y + h - 16, w - 12, 10, 5, GUN)
    # The door's frame: bus-1's door edge, broken where a seam runs along it.
    dx, dy, dw, dh = DOOR
    svg.lines(lines_in(rounded_rect(dx, dy, dw, dh, 10), (x0 + 2, y0, x1 - 2, y1)), LINE, 4)


def draw_panel(i):
    label, rect = PANELS[i]
    piece = clip_poly(OUTLINE, rect)
    xs, ys = [p[0] for p in piece], [p[1] for p in piece]
    box = (min(xs) - PAD, min(ys) - PAD, max(xs) + PAD, max(ys) + PAD)
    svg = Svg(box[:2])
    shell(svg, rect)
    openings(svg, rect)
    if i == 6:  # the bonnet's vents
        svg.lines([[(516, 142), (516, 160)], [(530, 142), (530, 160)], [(544, 142), (544, 160)]],
                  INK, 4)
    svg.poly(piece, "none", INK, 6, ' stroke-linecap="round"')
    size = ((box[2] - box[0]) * BUS_S, (box[3] - box[1]) * BUS_S)
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    svg.write(f"panel-{i + 1}.svg", size, [
        f"size: {size[0] / 100:.2f} x {size[1] / 100:.2f} world units",
        f"pivot: centre of the viewBox ({f(size[0] / 2)}, {f(size[1] / 2)})",
        f"body panel {i + 1} of 7 of the grey primed bus: {label}",
        f"cut from bus/bus-1's frame at {BUS_S} times: the box is ({f(box[0])}, {f(box[1])}) .. "
        f"({f(box[2])}, {f(box[3])}) there",
        "drawn by scripts/make-panel-bus.py: edit the script, not this file"])
    return box, size


# ---- the frame ---------------------------------------------------------------------------------

# The welding scene's skeleton (its members' centre lines, in bus-1's units).
SKELETON = [
    [(31, 251), (69, 251)] + arc(130, 251, 61, 180, 360) + [(191, 251), (439, 251)],
    [(31, 251), (31, 70)] + arc(60, 70, 29, 180, 270) + [(450, 41)] + arc(450, 70, 29, 270, 360)
    + [(479, 141)],
    [(31, 141), (345, 141)], [(110, 41), (110, 141)], [(266, 41), (266, 141)],
    [(188, 41), (188, 251)], [(348, 41), (348, 251)], [(424, 41), (424, 251)],
    [(424, 141), (548, 141)] + arc(548, 162, 21, 270, 360) + [(569, 251), (561, 251)]
    + arc(500, 251, 61, 0, -180),
    [(424, 207), (569, 207)],
]
NODES = [(31, 251), (69, 251), (191, 251), (188, 251), (348, 251), (424, 251), (439, 251),
         (31, 70), (31, 141), (110, 41), (110, 141), (188, 41), (188, 141), (266, 41), (266, 141),
         (348, 41), (424, 41), (424, 141), (479, 141), (424, 207), (569, 207)]


def draw_frame():
    ring = (CARRIER_AT_WORK[0], CARRIER_AT_WORK[1] - CLAW_DROP)   # world, at the work place
    ru, rv = world_to_bus(*ring)
    # The picture is centred on "back": find its half sizes from what it holds.
    bx, by = world_to_bus(*BACK)
    left, right = 6 - 20, 594 + 20
    top, bottom = rv - 20, 262 + 12
    half_w = max(bx - left, right - bx)
    half_h = max(by - top, bottom - by)
    svg = Svg((bx - half_w, by - half_h))
    for run in SKELETON:
        svg.lines([run], INK, 36)
    for run in SKELETON:
        svg.lines([run], STEEL_DARK, 24)
    for n in NODES:
        x, y = svg.p(n)
        svg.raw(f'<circle cx="{f(x)}" cy="{f(y)}" r="6" fill="{STEEL_LIGHT}" stroke="{INK}" '
                f'stroke-width="3"/>')
    # The front wheel housing and the nose under the bonnet: plate, closed round the arch.
    shell(svg, HOUSING, hole_wells=False)
    svg.poly(clip_poly(well(500), HOUSING), HOLE)
    svg.lines(lines_in(OUTLINE, HOUSING), INK, 6)
    svg.lines([[(HOUSING[0], 262), (HOUSING[0], UNDER_CAB), (580, UNDER_CAB)]], INK, 4)
    # The lifting eye over the door's rear post, on the roof rail: the carrier's claw takes it.
    x, y = svg.p((ru, rv))
    _, rail = svg.p((ru, 41))
    svg.raw(f'<rect x="{f(x - 8)}" y="{f(y + 10)}" width="16" height="{f(rail - y - 10)}" rx="5" '
            f'fill="{GUN}" stroke="{INK}" stroke-width="5"/>')
    svg.raw(f'<circle cx="{f(x)}" cy="{f(y)}" r="12" fill="none" stroke="{INK}" stroke-width="14"/>')
    svg.raw(f'<circle cx="{f(x)}" cy="{f(y)}" r="12" fill="none" stroke="{STEEL_LIGHT}" '
            f'stroke-width="6"/>')
    size = (2 * half_w * BUS_S, 2 * half_h * BUS_S)
    px, py = BUS_X - BACK[0], BUS_Y - BACK[1]
    svg.write("panel-frame.svg", size, [
        f"size: {size[0] / 100:.2f} x {size[1] / 100:.2f} world units",
        f"pivot: centre of the viewBox ({f(size[0] / 2)}, {f(size[1] / 2)}), the point the scene moves",
        "the bus's finished frame (the welding scene's skeleton) with its front wheel housing and",
        f"nose, and a lifting eye on the roof; the bus's pivot (bus-1's centre at {BUS_S} times) is",
        f"at world offset ({px:+.3f}, {py:+.3f}), so its bottom edge is at {py - 1.02 * BUS_S:+.3f};",
        f"the eye's ring (the carrier's claw takes it) is at ({ring[0] - BACK[0]:+.3f}, "
        f"{ring[1] - BACK[1]:+.3f})",
        "drawn by scripts/make-panel-bus.py: edit the script, not this file"])
    return size


# ---- the layout the scene file needs -----------------------------------------------------------


def clearance(box):
    x0, y0 = bus_to_world(box[0], box[3])
    x1, y1 = bus_to_world(box[2], box[1])
    dx = max(x0 - NEXT[0], 0, NEXT[0] - x1)
    dy = max(y0 - NEXT[1], 0, NEXT[1] - y1)
    return math.hypot(dx, dy)


def main():
    print(f"# bus pivot ({BUS_X:.4f}, {BUS_Y:.4f}), scale {BUS_S}")
    fw, fh = draw_frame()
    print(f"back: size [{float(f(fw)) / 100:g}, {float(f(fh)) / 100:g}]")
    for i in range(len(PANELS)):
        box, (w, h) = draw_panel(i)
        cx, cy = bus_to_world((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        w, h = float(f(w)) / 100, float(f(h)) / 100  # as the file gives them
        wait_y = 1.1336 - 0.3 - h / 2
        print(f"w{i + 1}a: position [{cx - BACK[0]:.4f}, {cy - BACK[1]:.4f}] size [{w:g}, {h:g}]"
              f"  world [{cx:.4f}, {cy:.4f}]  clear of next by {clearance(box) - NEXT_R:+.3f}")
        print(f"w{i + 1}: position [-13.69, {wait_y:.4f}] collider [{max(w, 1.5):.2f}, "
              f"{max(h, 1.5):.2f}]")
    print(f"welderRig: position [{RIG_X}, {RIG_Y}] scale [{RIG_SX}, {RIG_SY}]")
    print(f"welder: position [{(WELDER_OUT[0] - RIG_X) / RIG_SX:.5f}, "
          f"{(WELDER_OUT[1] - RIG_Y) / RIG_SY:.5f}] scale [{1 / RIG_SX:.5f}, {1 / RIG_SY:.5f}]")
    print(f"spiral7 (the bus's pivot): position [{BUS_X - BACK[0]:.4f}, {BUS_Y - BACK[1]:.4f}]")
    print("weld | landing (world) | bus-1 units | arrow tip (top .. bottom of its bounce) | "
          "farthest | from next's centre")
    for n, ((x, y), (u, v), (ax, ay)) in enumerate(zip(WELDS_WORLD, WELDS, ARROWS), 1):
        top, low = (ax, ay - TIP), (ax, ay - TIP - BOUNCE)
        far = max(math.dist((x, y), top), math.dist((x, y), low))
        print(f"{n} | ({x:.4f}, {y:.4f}) | ({u:.1f}, {v:.1f}) | ({ax}, {top[1]:.3f} .. "
              f"{low[1]:.3f}) | {far:.3f} | {math.dist((x, y), NEXT):.4f}")


if __name__ == "__main__":
    main()

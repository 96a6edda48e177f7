"""The bus's outline and the plane geometry the drawing scripts share (make-engine-bus.py,
make-panel-bus.py): bus/bus-1.svg's body in its 600 x 320 viewBox units, arcs, rounded
rectangles, clipping, and the number format of the SVGs they write. Plain Python 3."""
import math


def arc(cx, cy, r, a0, a1, step=3.0):
    n = max(2, int(abs(a1 - a0) / step) + 1)
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def body_outline():
    p = []
    p += arc(60, 70, 40, 180, 270)
    p += arc(450, 70, 40, 270, 360)
    p += [(490, 130), (548, 130)]
    p += arc(548, 162, 32, 270, 360)
    p += arc(566, 248, 14, 0, 90)
    p += arc(500, 262, 62, 0, -180)
    p += arc(130, 262, 62, 0, -180)
    p += arc(34, 248, 14, 90, 180)
    return p


def rounded_rect(x, y, w, h, r):
    p = []
    p += arc(x + r, y + r, r, 180, 270)
    p += arc(x + w - r, y + r, r, 270, 360)
    p += arc(x + w - r, y + h - r, r, 0, 90)
    p += arc(x + r, y + h - r, r, 90, 180)
    return p


def clip_poly(poly, rect):
    """Sutherland-Hodgman: the part of `poly` inside the axis rectangle (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = rect
    edges = [(lambda p: p[0] >= x0, lambda a, b: (x0, a[1] + (b[1] - a[1]) * (x0 - a[0]) / (b[0] - a[0]))),
             (lambda p: p[0] <= x1, lambda a, b: (x1, a[1] + (b[1] - a[1]) * (x1 - a[0]) / (b[0] - a[0]))),
             (lambda p: p[1] >= y0, lambda a, b: (a[0] + (b[0] - a[0]) * (y0 - a[1]) / (b[1] - a[1]), y0)),
             (lambda p: p[1] <= y1, lambda a, b: (a[0] + (b[0] - a[0]) * (y1 - a[1]) / (b[1] - a[1]), y1))]
    out = poly
    for inside, cut in edges:
        src, out = out, []
        for i, cur in enumerate(src):
            prev = src[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cut(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cut(prev, cur))
        if not out:
            return []
    return out


def clip_segment(a, b, rect):
    """Liang-Barsky: the part of segment a-b inside the rectangle, or None."""
    x0, y0, x1, y1 = rect
    dx, dy = b[0] - a[0], b[1] - a[1]
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 >= t1:
        return None
    return (a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s

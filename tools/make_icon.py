#!/usr/bin/env python3
"""Draws tavimo's icon: a falling IS curve (red) and a rising LM curve (green)
crossing at the equilibrium (blue dot) over the axes of the first quadrant.

Writes share/icons/hicolor/NxN/apps/tavimo.png for the sizes the icon theme
expects and share/icons/hicolor/scalable/apps/tavimo.svg from the same
shapes. Usage: tools/make_icon.py [OUTPUT_ROOT]   (default: share/icons)

Plain Python, no imaging library: every shape is a distance field, and a
pixel's coverage is how far its centre lies inside the shape's edge, which
anti-aliases well at the small sizes.
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
DESIGN = 256.0  # every shape below is in a 256 x 256 design space

TILE = (12.0, 12.0, 244.0, 244.0, 44.0)  # x0, y0, x1, y1, corner radius
AXIS_X, AXIS_Y = 58.0, 204.0              # the origin of the quadrant
AXIS_TOP, AXIS_RIGHT = 40.0, 222.0

PAPER = (255, 255, 255)
FRAME = (31, 78, 156)       # the blue of the program's boxes
INK = (48, 48, 48)
IS_RED = (212, 32, 32)
LM_GREEN = (24, 140, 40)
DOT_BLUE = (31, 78, 156)
GUIDE = (120, 120, 120)


# The curves have the model's shapes: IS is r = B / ((1 - MPC) Y - A), a
# hyperbola falling towards the Y axis; LM is r = D / (M - C Y), rising ever
# more steeply. Here in screen units, y growing downwards.
def is_y(x):
    return 200.0 - 6610.0 / (x - 30.0)


def lm_y(x):
    return AXIS_Y + 8.0 - 5977.0 / (260.0 - x)


IS_SPAN = (72.0, 226.0)
LM_SPAN = (76.0, 224.0)


def crossing():
    lo, hi = 80.0, 220.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if is_y(mid) < lm_y(mid):
            lo = mid
        else:
            hi = mid
    x = (lo + hi) / 2
    return x, is_y(x)


def sample(f, span, n=48):
    a, b = span
    return [(a + (b - a) * i / n, f(a + (b - a) * i / n)) for i in range(n + 1)]


class Canvas:
    def __init__(self, size):
        self.n = size
        self.s = size / DESIGN
        self.rgb = [[0.0, 0.0, 0.0] for _ in range(size * size)]
        self.alpha = [0.0] * (size * size)

    def paint(self, i, cov, color):
        # "over" compositing in premultiplied form
        if cov <= 0:
            return
        keep = 1.0 - cov
        px = self.rgb[i]
        for k in range(3):
            px[k] = px[k] * keep + color[k] / 255.0 * cov
        self.alpha[i] = self.alpha[i] * keep + cov

    def fill(self, sdf, box, color):
        """Paints where the signed distance (pixels, negative inside) is < 0."""
        n = self.n
        x0, y0, x1, y1 = (max(0, min(n, int(v))) for v in box)
        for py in range(y0, y1):
            for px in range(x0, x1):
                d = sdf(px + 0.5, py + 0.5)
                self.paint(py * n + px, min(1.0, max(0.0, 0.5 - d)), color)

    def stroke(self, points, width, color):
        """A polyline of the given width in pixels with round ends and joins."""
        n, s = self.n, self.s
        pts = [(x * s, y * s) for x, y in points]
        half = width / 2
        dist = {}
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            x0 = max(0, int(min(ax, bx) - half - 1))
            x1 = min(n, int(max(ax, bx) + half + 2))
            y0 = max(0, int(min(ay, by) - half - 1))
            y1 = min(n, int(max(ay, by) + half + 2))
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy or 1e-12
            for py in range(y0, y1):
                cy = py + 0.5
                for px in range(x0, x1):
                    cx = px + 0.5
                    t = max(0.0, min(1.0, ((cx - ax) * dx + (cy - ay) * dy) / ll))
                    d = math.hypot(cx - ax - t * dx, cy - ay - t * dy)
                    i = py * n + px
                    if d < dist.get(i, 1e9):
                        dist[i] = d
        for i, d in dist.items():
            self.paint(i, min(1.0, max(0.0, half + 0.5 - d)), color)

    def png(self):
        rows = bytearray()
        n = self.n
        for py in range(n):
            rows.append(0)
            for px in range(n):
                i = py * n + px
                a = self.alpha[i]
                rgb = [c / a if a > 0 else 0.0 for c in self.rgb[i]]
                rows.extend(int(round(min(1.0, v) * 255)) for v in rgb)
                rows.append(int(round(a * 255)))

        def chunk(tag, data):
            return (struct.pack(">I", len(data)) + tag + data +
                    struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def rounded_box_sdf(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return sdf


def widths(s):
    """Line widths in pixels: thick enough to read at 16 px, thinner at 256."""
    return {
        "frame": max(1.0, 5.0 * s),
        "axis": max(1.0, round(7.0 * s)),
        "curve": max(1.6, 13.0 * s),
        "dot": max(1.6, 14.0 * s),
        "guide": max(1.0, 4.0 * s),
    }


def snap(v, w):
    # puts an integer-width line's edges on pixel boundaries, so axes stay crisp
    return (round(v - w / 2) + w / 2) if w == int(w) else v


def draw(size):
    c = Canvas(size)
    s = c.s
    w = widths(s)
    # tile edges on whole pixels, so the frame stays sharp at 16 px
    x0, y0, x1, y1 = (float(round(v * s)) for v in TILE[:4])
    r = TILE[4] * s
    inner = rounded_box_sdf(x0, y0, x1, y1, r)
    c.fill(inner, (x0 - 2, y0 - 2, x1 + 2, y1 + 2), PAPER)
    half = w["frame"] / 2
    ring = rounded_box_sdf(x0 + half, y0 + half, x1 - half, y1 - half, max(0.0, r - half))
    c.fill(lambda x, y: abs(ring(x, y)) - half, (x0 - 2, y0 - 2, x1 + 2, y1 + 2), FRAME)

    ax = snap(AXIS_X * s, w["axis"]) / s
    ay = snap(AXIS_Y * s, w["axis"]) / s
    c.stroke([(ax, AXIS_TOP), (ax, ay), (AXIS_RIGHT, ay)], w["axis"], INK)

    ex, ey = crossing()
    if size >= 48:  # dotted guides from the equilibrium to both axes
        dash = 12.0
        for (sx, sy), (tx, ty) in (((ex, ey), (ex, ay)), ((ex, ey), (ax, ey))):
            length = math.hypot(tx - sx, ty - sy)
            k = 0
            while k * dash * 2 < length - 16:
                a = (k * 2 * dash + 16) / length
                b = min(1.0, (k * 2 * dash + 16 + dash) / length)
                c.stroke([(sx + (tx - sx) * a, sy + (ty - sy) * a),
                          (sx + (tx - sx) * b, sy + (ty - sy) * b)], w["guide"], GUIDE)
                k += 1

    c.stroke(sample(lm_y, LM_SPAN), w["curve"], LM_GREEN)
    c.stroke(sample(is_y, IS_SPAN), w["curve"], IS_RED)
    rd = w["dot"]
    c.fill(lambda x, y: math.hypot(x - ex * s, y - ey * s) - rd,
           (ex * s - rd - 2, ey * s - rd - 2, ex * s + rd + 2, ey * s + rd + 2), DOT_BLUE)
    return c.png()


def svg():
    def path(points):
        return "M" + " L".join("%.1f %.1f" % p for p in points)

    def hexc(c):
        return "#%02x%02x%02x" % c
    x0, y0, x1, y1, r = TILE
    ex, ey = crossing()
    f = 5.0
    guide = ('stroke="%s" stroke-width="4" stroke-linecap="butt" stroke-dasharray="12 12"'
             % hexc(GUIDE))
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        "  <title>tavimo: the IS and LM curves crossing at the equilibrium</title>",
        '  <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" '
        'stroke-width="%.1f"/>' % (x0 + f / 2, y0 + f / 2, x1 - x0 - f, y1 - y0 - f, r - f / 2,
                                   hexc(PAPER), hexc(FRAME), f),
        '  <g fill="none" stroke-linecap="round" stroke-linejoin="round">',
        '    <path d="M%.1f %.1f V%.1f H%.1f" stroke="%s" stroke-width="7"/>'
        % (AXIS_X, AXIS_TOP, AXIS_Y, AXIS_RIGHT, hexc(INK)),
        '    <path d="M%.1f %.1f V%.1f" %s/>' % (ex, ey + 16, AXIS_Y, guide),
        '    <path d="M%.1f %.1f H%.1f" %s/>' % (ex - 16, ey, AXIS_X, guide),
        '    <path d="%s" stroke="%s" stroke-width="13"/>' % (path(sample(lm_y, LM_SPAN, 24)),
                                                            hexc(LM_GREEN)),
        '    <path d="%s" stroke="%s" stroke-width="13"/>' % (path(sample(is_y, IS_SPAN, 24)),
                                                            hexc(IS_RED)),
        "  </g>",
        '  <circle cx="%.1f" cy="%.1f" r="14" fill="%s" stroke="none"/>' % (ex, ey, hexc(DOT_BLUE)),
        "</svg>",
    ]
    return "\n".join(lines) + "\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join("share", "icons")
    for size in SIZES:
        folder = os.path.join(root, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "tavimo.png"), "wb") as out:
            out.write(draw(size))
    folder = os.path.join(root, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "tavimo.svg"), "w") as out:
        out.write(svg())


if __name__ == "__main__":
    main()

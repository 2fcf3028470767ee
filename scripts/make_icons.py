#!/usr/bin/env python3
"""Draws the game's application icon at the usual sizes: packaging/icons/<N>x<N>.png.

A rounded navy tile with the hero (a red ball) rolling onto the gold star, drawn at four times its
size and scaled down; the small sizes drop the ball's shine and thicken the outline so they stay
readable in a menu. Run again, it writes the same bytes."""
import math
import os

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
SS = 4

NAVY_TOP = (46, 66, 110)
NAVY_BOTTOM = (18, 26, 46)
GOLD = (255, 200, 61)
GOLD_DARK = (196, 136, 20)
RED = (235, 72, 78)
RED_DARK = (150, 34, 44)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def icon(size):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    # The tile: a vertical gradient inside a rounded square, leaving a small margin as icon themes do.
    margin = round(s * 0.04)
    radius = round(s * 0.2)
    grad = Image.new("RGBA", (s, s))
    gd = ImageDraw.Draw(grad)
    for y in range(s):
        t = y / (s - 1)
        gd.line([(0, y), (s, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(NAVY_TOP, NAVY_BOTTOM)) + (255,))
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).rounded_rectangle([margin, margin, s - margin - 1, s - margin - 1], radius, fill=255)
    img.paste(grad, (0, 0), mask)
    d = ImageDraw.Draw(img)
    small = size <= 32
    # The star, upper right, with a darker copy below it for depth.
    cx, cy, r = s * 0.62, s * 0.42, s * 0.3
    d.polygon(star_points(cx, cy + s * 0.025, r, r * 0.45), fill=GOLD_DARK + (255,))
    d.polygon(star_points(cx, cy, r, r * 0.45), fill=GOLD + (255,))
    # The ball, lower left, rolling towards it.
    br = s * (0.17 if small else 0.15)
    bx, by = s * 0.3, s * 0.7
    d.ellipse([bx - br, by - br, bx + br, by + br], fill=RED_DARK + (255,))
    inner = br * (0.8 if small else 0.86)
    d.ellipse([bx - inner - br * 0.08, by - inner - br * 0.1, bx + inner - br * 0.08, by + inner - br * 0.1], fill=RED + (255,))
    if not small:
        sh = br * 0.28
        d.ellipse([bx - br * 0.45 - sh, by - br * 0.5 - sh, bx - br * 0.45 + sh, by - br * 0.5 + sh], fill=(255, 255, 255, 200))
    # A ground line under the ball.
    d.rounded_rectangle([s * 0.1, s * 0.86, s * 0.9, s * 0.86 + max(SS, s * 0.035)], s * 0.02, fill=(255, 255, 255, 90))
    return img.resize((size, size), Image.LANCZOS)


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        icon(size).save(os.path.join(OUT, f"{size}x{size}.png"), optimize=True)


if __name__ == "__main__":
    main()

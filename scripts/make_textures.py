#!/usr/bin/env python3
"""Writes the block patterns and marks under assets/Textures/ (Pillow; the same bytes every run).

Block kinds differ by pattern and mark, not by colour alone, so they read the same to every eye and
in every visual style:
  Patterns/Cracked   destroyable blocks: dark cracks with a lit edge
  Patterns/Riveted   strong blocks, platforms: plate seams and rivets
  Patterns/Striped   explosive blocks: diagonal hazard stripes
  Patterns/Stars     the goal pad: small stars
  Patterns/Chevrons  moving posts and turning beams: light chevrons along the way they go
  Patterns/Grid, Dots, Weave   the backdrop of styles 0, 1 and 2, faint
  Marks/Explosive    explosive blocks: a round badge with a burst, once per face
  Marks/GoalStar     the star standing on the goal pad, a sprite: gold, outlined, with a shine
  Marks/Pivot        the hub a turning beam turns about, a sprite: a bolt in a ring
Patterns are tiles laid over a surface in world units (the material's scale is tiles per unit);
they blend by their alpha over the material's colour.
"""
import math
import os
import random

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Textures")
SIZE = 256
SS = 4  # drawn at four times the size, then reduced: smooth edges


def canvas():
    img = Image.new("RGBA", (SIZE * SS, SIZE * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def save(img, name):
    path = os.path.join(OUT, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.resize((SIZE, SIZE), Image.LANCZOS).save(path, optimize=False, compress_level=9)


def wrapped(draw_fn):
    """Draws a shape nine times around the tile so that it tiles without seams."""
    n = SIZE * SS
    for dx in (-n, 0, n):
        for dy in (-n, 0, n):
            draw_fn(dx, dy)


def cracked():
    img, d = canvas()
    rnd = random.Random(7)
    n = SIZE * SS
    lines = []
    for _ in range(5):
        x, y = rnd.uniform(0, n), rnd.uniform(0, n)
        ang = rnd.uniform(0, 2 * math.pi)
        pts = [(x, y)]
        for _ in range(rnd.randint(5, 8)):
            ang += rnd.uniform(-0.9, 0.9)
            step = rnd.uniform(0.06, 0.12) * n
            x, y = x + math.cos(ang) * step, y + math.sin(ang) * step
            pts.append((x, y))
            if rnd.random() < 0.35:  # a branch
                bang = ang + rnd.choice((-1, 1)) * rnd.uniform(0.6, 1.2)
                bx, by = x + math.cos(bang) * step * 0.8, y + math.sin(bang) * step * 0.8
                lines.append(([(x, y), (bx, by)], 8 * SS))
        lines.append((pts, 13 * SS))
    for pts, w in lines:
        def lit(dx, dy, pts=pts, w=w):
            d.line([(px + dx + 4 * SS, py + dy + 4 * SS) for px, py in pts], fill=(255, 240, 220, 120), width=w, joint="curve")
        wrapped(lit)
    for pts, w in lines:
        def dark(dx, dy, pts=pts, w=w):
            d.line([(px + dx, py + dy) for px, py in pts], fill=(25, 15, 10, 235), width=w, joint="curve")
        wrapped(dark)
    save(img, "Patterns/Cracked")


def riveted():
    img, d = canvas()
    n = SIZE * SS
    e = 6 * SS
    # Seams at the tile's edges: a dark line with a lit line beside it.
    d.rectangle([0, 0, n, 6 * SS], fill=(20, 24, 30, 210))
    d.rectangle([0, 0, 6 * SS, n], fill=(20, 24, 30, 210))
    d.rectangle([0, 6 * SS, n, 10 * SS], fill=(255, 255, 255, 80))
    d.rectangle([6 * SS, 0, 10 * SS, n], fill=(255, 255, 255, 80))
    r = 26 * SS
    for cx, cy in ((e + r + 8 * SS, e + r + 8 * SS), (n - e - r, e + r + 8 * SS), (e + r + 8 * SS, n - e - r), (n - e - r, n - e - r)):
        d.ellipse([cx - r + 5 * SS, cy - r + 5 * SS, cx + r + 5 * SS, cy + r + 5 * SS], fill=(10, 10, 14, 150))  # shadow
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(200, 205, 215, 255), outline=(40, 44, 52, 255), width=3 * SS)
        hr = r * 0.45
        d.ellipse([cx - r * 0.55 - hr / 2, cy - r * 0.55 - hr / 2, cx - r * 0.55 + hr, cy - r * 0.55 + hr], fill=(255, 255, 255, 230))
    save(img, "Patterns/Riveted")


def striped():
    img, d = canvas()
    n = SIZE * SS
    # Two dark stripes a tile, at 45 degrees; they meet themselves across the edges.
    w = n / 4
    for k in range(-4, 6):
        x0 = k * n / 2
        d.polygon([(x0, 0), (x0 + w, 0), (x0 + w - n, n), (x0 - n, n)], fill=(15, 15, 15, 215))
    save(img, "Patterns/Striped")


def star_points(cx, cy, ro, ri, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = ro if i % 2 == 0 else ri
        a = rot + i * math.pi / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def stars():
    img, d = canvas()
    n = SIZE * SS
    for cx, cy, s in ((n * 0.27, n * 0.3, 1.0), (n * 0.75, n * 0.77, 1.0)):
        d.polygon(star_points(cx + 4 * SS, cy + 4 * SS, n * 0.17 * s, n * 0.07 * s), fill=(90, 60, 0, 120))
        d.polygon(star_points(cx, cy, n * 0.17 * s, n * 0.07 * s), fill=(255, 255, 255, 200))
    save(img, "Patterns/Stars")


def grid():
    img, d = canvas()
    n = SIZE * SS
    d.rectangle([0, 0, n, 4 * SS], fill=(255, 255, 255, 16))
    d.rectangle([0, 0, 4 * SS, n], fill=(255, 255, 255, 16))
    save(img, "Patterns/Grid")


def dots():
    img, d = canvas()
    n = SIZE * SS
    for cx, cy in ((n / 4, n / 4), (3 * n / 4, 3 * n / 4)):
        r = n * 0.06
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255, 30))
    save(img, "Patterns/Dots")


def weave():
    img, d = canvas()
    n = SIZE * SS
    w = n / 10
    for k in range(-2, 3):
        def band(dx, dy, k=k):
            x0 = k * n + dx
            d.polygon([(x0, dy), (x0 + w, dy), (x0 + w + n, n + dy), (x0 + n, n + dy)], fill=(255, 255, 255, 22))
            d.polygon([(x0 + n, dy), (x0 + n + w, dy), (x0 + w, n + dy), (x0, n + dy)], fill=(0, 0, 0, 30))
        band(0, 0)
    save(img, "Patterns/Weave")


def explosive_mark():
    img, d = canvas()
    n = SIZE * SS
    c = n / 2
    r = n * 0.34
    d.ellipse([c - r + 6 * SS, c - r + 6 * SS, c + r + 6 * SS, c + r + 6 * SS], fill=(0, 0, 0, 140))
    d.ellipse([c - r, c - r, c + r, c + r], fill=(250, 250, 245, 255), outline=(15, 15, 15, 255), width=9 * SS)
    # A burst: an eight-pointed star, black, with an exclamation cut out of it.
    d.polygon(star_points(c, c, r * 0.78, r * 0.38, points=8, rot=-math.pi / 2), fill=(15, 15, 15, 255))
    bw = r * 0.14
    d.rounded_rectangle([c - bw, c - r * 0.44, c + bw, c + r * 0.12], radius=bw, fill=(250, 250, 245, 255))
    d.ellipse([c - bw * 1.1, c + r * 0.22, c + bw * 1.1, c + r * 0.44], fill=(250, 250, 245, 255))
    save(img, "Marks/Explosive")


def chevrons():
    img, d = canvas()
    n = SIZE * SS
    # Two chevrons a tile, pointing both ways along v (the axis a post moves along), light on the
    # mover's colour with a dark rim, so that they read on every style.
    for cy, up in ((n * 0.27, True), (n * 0.73, False)):
        h = n * 0.16
        tip, base = (cy - h, cy + h) if up else (cy + h, cy - h)
        pts = [(n * 0.12, base), (n * 0.5, tip), (n * 0.88, base)]
        d.line(pts, fill=(10, 20, 25, 200), width=40 * SS // 2, joint="curve")
        d.line(pts, fill=(255, 255, 255, 235), width=26 * SS // 2, joint="curve")
    save(img, "Patterns/Chevrons")


def goal_star():
    img, d = canvas()
    n = SIZE * SS
    c = n / 2
    ro, ri = n * 0.47, n * 0.2
    # A soft dark rim first, then the gold star and a lighter upper half: it reads as a star
    # against every backdrop and every pad.
    d.polygon(star_points(c, c + 3 * SS, ro, ri), fill=(40, 22, 0, 255))
    d.polygon(star_points(c, c, ro - 9 * SS, ri - 4 * SS), fill=(255, 196, 20, 255))
    d.polygon(star_points(c, c - 6 * SS, ro * 0.66, ri * 0.62), fill=(255, 226, 90, 255))
    r = n * 0.05
    d.ellipse([c - n * 0.13 - r, c - n * 0.14 - r, c - n * 0.13 + r, c - n * 0.14 + r], fill=(255, 252, 225, 255))
    save(img, "Marks/GoalStar")


def pivot():
    img, d = canvas()
    n = SIZE * SS
    c = n / 2
    r = n * 0.46
    d.ellipse([c - r, c - r, c + r, c + r], fill=(20, 22, 28, 255))
    r2 = r * 0.8
    d.ellipse([c - r2, c - r2, c + r2, c + r2], fill=(235, 238, 242, 255))
    r3 = r * 0.42
    d.ellipse([c - r3, c - r3, c + r3, c + r3], fill=(20, 22, 28, 255))
    # A slot across the bolt shows it turning.
    d.rectangle([c - r3 * 0.8, c - r3 * 0.18, c + r3 * 0.8, c + r3 * 0.18], fill=(235, 238, 242, 255))
    save(img, "Marks/Pivot")


if __name__ == "__main__":
    cracked()
    riveted()
    striped()
    stars()
    grid()
    dots()
    weave()
    explosive_mark()
    chevrons()
    goal_star()
    pivot()


# The style materials: each kind keeps its colours per style and wears its pattern (and mark).
STYLES = {
    "Backdrop": (["#243252", "#123828", "#3B2A4D"], False, None, None),
    "Destroyable": (["#C8873A", "#39C6F0", "#FFD166"], True, ("Patterns/Cracked", 1.0), None),
    "Explosive": (["#D94A3A", "#FF3DA8", "#EF476F"], True, ("Patterns/Striped", 2.0), "Marks/Explosive"),
    # Movers wear a colour of their own in each style, apart from the strong blocks' and the
    # hero's blue, and chevrons instead of rivets.
    "Platform": (["#2FB58F", "#E0B93E", "#22B8C9"], True, ("Patterns/Chevrons", 1.5), None),
    "Star": (["#FFD700", "#7CFFCB", "#FF8C42"], True, ("Patterns/Stars", 2.5), None),
    "Strong": (["#8A8F99", "#3A3F66", "#B58BD9"], True, ("Patterns/Riveted", 2.0), None),
}
BACKDROP_PATTERNS = ["Patterns/Grid", "Patterns/Dots", "Patterns/Weave"]


def materials():
    import json
    folder = os.path.join(OUT, "..", "Materials", "Styles")
    for kind, (colours, lit, pattern, mark) in STYLES.items():
        for i, colour in enumerate(colours):
            m = {"color": colour, "lit": lit}
            textures = {}
            if kind == "Backdrop":
                pattern = (BACKDROP_PATTERNS[i], 0.5)
            if pattern:
                textures["_PatternTex"] = {"texture": "Textures/" + pattern[0], "scale": [pattern[1], pattern[1]]}
            if mark:
                textures["_MarkTex"] = {"texture": "Textures/" + mark}
            if textures:
                m["textures"] = textures
            with open(os.path.join(folder, "%s%d.json" % (kind, i)), "w") as f:
                f.write(json.dumps(m) + "\n")


if __name__ == "__main__":
    materials()

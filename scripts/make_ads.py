#!/usr/bin/python3
"""Writes the local ad network's house ads: assets/Ads/Creatives/*.png and assets/Ads/Inventory.json.

Each house ad advertises the game itself: a full-screen creative for the rewarded video and a small
square for the banner strip. Run again, it writes the same bytes.
"""
import json
import math
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Ads")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

ADS = [
    {"id": "house-stars", "title": "Tumblestar", "text": "Roll the hero onto the star!",
     "top": (30, 42, 68), "bottom": (90, 60, 140), "accent": (255, 214, 64)},
    {"id": "house-boom", "title": "Tumblestar: Boom", "text": "Explosive blocks push everything around.",
     "top": (70, 20, 20), "bottom": (200, 90, 30), "accent": (255, 240, 200)},
    {"id": "house-levels", "title": "Tumblestar: 40 levels", "text": "New puzzles with platforms and beams.",
     "top": (10, 60, 50), "bottom": (30, 140, 110), "accent": (240, 255, 250)},
]


def gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGB", size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def star(d, cx, cy, r, fill):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    d.polygon(pts, fill=fill)


def creative(ad, size):
    w, h = size
    img = gradient(size, ad["top"], ad["bottom"])
    d = ImageDraw.Draw(img)
    # A little scene: blocks on a floor, the hero, the star.
    floor = int(h * 0.78)
    d.rectangle([0, floor, w, h], fill=tuple(c // 2 for c in ad["bottom"]))
    bw = w // 9
    for i, x in enumerate(range(bw, w - bw, bw + bw // 3)):
        shade = 140 + 30 * (i % 3)
        d.rectangle([x, floor - bw, x + bw, floor], fill=(shade, shade // 2 + 40, 60), outline=(20, 20, 20), width=3)
    d.ellipse([w * 0.2, floor - bw * 2.1, w * 0.2 + bw, floor - bw * 1.1], fill=(230, 230, 240), outline=(30, 30, 30), width=3)
    star(d, w * 0.75, h * 0.3, min(w, h) * 0.12, ad["accent"])
    font = ImageFont.truetype(FONT, max(16, w // 12))
    d.text((w / 2, h * 0.1), ad["title"], font=font, fill=ad["accent"], anchor="mt")
    return img


def icon(ad, side):
    img = gradient((side, side), ad["top"], ad["bottom"])
    d = ImageDraw.Draw(img)
    star(d, side / 2, side / 2, side * 0.38, ad["accent"])
    return img


def main():
    out = os.path.join(ROOT, "Creatives")
    os.makedirs(out, exist_ok=True)
    inventory = []
    for ad in ADS:
        name = ad["id"].replace("-", "_")
        creative(ad, (720, 1080)).save(os.path.join(out, name + ".png"), optimize=False)
        icon(ad, 160).save(os.path.join(out, name + "_icon.png"), optimize=False)
        inventory.append({"id": ad["id"], "image": "Ads/Creatives/" + name, "banner": "Ads/Creatives/" + name + "_icon",
                          "title": ad["title"], "text": ad["text"]})
    with open(os.path.join(ROOT, "Inventory.json"), "w", encoding="utf-8") as f:
        json.dump({"ads": inventory}, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()

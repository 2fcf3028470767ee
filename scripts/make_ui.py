#!/usr/bin/env python3
"""Draws the screens' sprites and lays out the main scene's UI.

Writes assets/Sprites/UI/*.png (Pillow, drawn at four times their size and scaled down, each at
the pixel size it has on a 1080 x 1920 screen), the level map's item template
assets/UI/LevelMapItem.json, and the "Canvas" and "Starter" objects of assets/Scenes/Main.json
(the other objects of the scene are kept as they are). Fonts come from Debian's fonts-dejavu-core:
assets/Fonts holds links to them. Run again, it writes the same bytes.

Layout: one screen-space canvas on a 1080 x 1920 reference that it fits whole on any screen
(screenMatchMode Expand), so every control anchored inside the reference stays on the screen
from 9:21 to 4:3 and in landscape. Controls keep safe margins from the screen's edges (top 80,
sides 40, bottom 60 units). Object names are the ones testers and scripts click by."""
import json
import math
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SPRITES = os.path.join(ROOT, "Sprites", "UI")
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SS = 4  # supersampling

TOP, SIDE, BOTTOM = 80, 40, 60  # safe margins
BANNER = 170  # the advert banner's strip along the bottom edge

NAVY = (30, 42, 68)
PANEL = (43, 58, 92)
WHITE = (255, 255, 255)
GOLD = (255, 200, 61)
GREEN = (60, 203, 127)
ORANGE = (255, 138, 61)
RED = (255, 90, 95)
GREY = (120, 130, 150)
TILE_HUES = [(61, 139, 255), (166, 108, 255), (60, 203, 127), (255, 138, 61), (255, 90, 120)]

FONT_BOLD = "Fonts/DejaVuSans-Bold"
FONT = "Fonts/DejaVuSans"


# --- drawing ------------------------------------------------------------------------------------

def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def done(img, name):
    w, h = img.size[0] // SS, img.size[1] // SS
    out = img.resize((w, h), Image.LANCZOS)
    os.makedirs(SPRITES, exist_ok=True)
    out.save(os.path.join(SPRITES, name + ".png"), optimize=True)
    return "Sprites/UI/" + name


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3])


def gradient_round(img, box, r, top, bottom, outline=None, width=0):
    """A rounded rectangle filled with a vertical gradient (box in final pixels)."""
    x0, y0, x1, y1 = [v * SS for v in box]
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((x0, y0, x1, y1), r * SS, fill=255)
    grad = Image.new("RGBA", img.size, (0, 0, 0, 0))
    gd = ImageDraw.Draw(grad)
    for y in range(y0, y1 + 1):
        t = (y - y0) / max(1, y1 - y0)
        c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        gd.line((x0, y, x1, y), fill=c)
    img.paste(grad, (0, 0), mask)
    if outline:
        ImageDraw.Draw(img).rounded_rectangle((x0, y0, x1, y1), r * SS, outline=outline, width=width * SS)


def font(size, bold=True):
    return ImageFont.truetype(os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"), size * SS)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(((cx + r * math.cos(a)) * SS, (cy + r * math.sin(a)) * SS))
    return pts


def S(*v):
    return [x * SS for x in v]


def round_button(size, fill):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(S(4, 8, size - 4, size), fill=shade(fill, 0.55) + (255,))  # shadow rim
    d.ellipse(S(4, 4, size - 4, size - 8), fill=fill + (255,))
    gloss = canvas(size, size)
    ImageDraw.Draw(gloss).ellipse(S(18, 10, size - 18, size * 0.42), fill=(255, 255, 255, 46))
    img.alpha_composite(gloss)
    return img, ImageDraw.Draw(img)


def icon_menu(d, c, s):
    for i in range(3):
        y = c[1] - s * 0.32 + i * s * 0.32
        d.rounded_rectangle(S(c[0] - s * 0.42, y - s * 0.08, c[0] + s * 0.42, y + s * 0.08), s * 0.08 * SS, fill=WHITE)


def icon_restart(d, c, s):
    r = s * 0.4
    d.arc(S(c[0] - r, c[1] - r, c[0] + r, c[1] + r), 40, 320, fill=WHITE, width=int(s * 0.16 * SS))
    a = math.radians(320)
    tip = (c[0] + r * math.cos(a), c[1] + r * math.sin(a))
    d.polygon([(tip[0] * SS + s * 0.28 * SS, tip[1] * SS), (tip[0] * SS - s * 0.16 * SS, tip[1] * SS - s * 0.3 * SS),
               (tip[0] * SS - s * 0.2 * SS, tip[1] * SS + s * 0.16 * SS)], fill=WHITE)


def icon_bulb(d, c, s):
    r = s * 0.32
    d.ellipse(S(c[0] - r, c[1] - s * 0.48, c[0] + r, c[1] - s * 0.48 + 2 * r), fill=WHITE)
    d.rectangle(S(c[0] - s * 0.16, c[1] + s * 0.05, c[0] + s * 0.16, c[1] + s * 0.3), fill=WHITE)
    d.rounded_rectangle(S(c[0] - s * 0.14, c[1] + s * 0.34, c[0] + s * 0.14, c[1] + s * 0.46), 4 * SS, fill=WHITE)


def icon_video(d, c, s):
    d.rounded_rectangle(S(c[0] - s * 0.46, c[1] - s * 0.32, c[0] + s * 0.46, c[1] + s * 0.32), s * 0.1 * SS, fill=WHITE)
    d.polygon([tuple(S(c[0] - s * 0.12, c[1] - s * 0.18)), tuple(S(c[0] - s * 0.12, c[1] + s * 0.18)),
               tuple(S(c[0] + s * 0.2, c[1]))], fill=GOLD)


def icon_back(d, c, s):
    w = s * 0.16
    d.line(S(c[0] + s * 0.38, c[1], c[0] - s * 0.3, c[1]), fill=WHITE, width=int(w * SS))
    d.polygon([tuple(S(c[0] - s * 0.46, c[1])), tuple(S(c[0] - s * 0.06, c[1] - s * 0.36)),
               tuple(S(c[0] - s * 0.06, c[1] + s * 0.36))], fill=WHITE)


def icon_gear(d, c, s):
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        r = s * (0.46 if (i // 2) % 2 == 0 else 0.34)
        pts.append(((c[0] + r * math.cos(a)) * SS, (c[1] + r * math.sin(a)) * SS))
    d.polygon(pts, fill=WHITE)
    r = s * 0.15
    d.ellipse(S(c[0] - r, c[1] - r, c[0] + r, c[1] + r), fill=(0, 0, 0, 0))


def icon_lock(d, c, s, color=WHITE):
    r = s * 0.24
    d.arc(S(c[0] - r, c[1] - s * 0.46, c[0] + r, c[1] - s * 0.46 + 2 * r), 180, 360, fill=color, width=int(s * 0.1 * SS))
    d.line(S(c[0] - r + s * 0.05, c[1] - s * 0.46 + r, c[0] - r + s * 0.05, c[1] - s * 0.05), fill=color, width=int(s * 0.1 * SS))
    d.line(S(c[0] + r - s * 0.05, c[1] - s * 0.46 + r, c[0] + r - s * 0.05, c[1] - s * 0.05), fill=color, width=int(s * 0.1 * SS))
    d.rounded_rectangle(S(c[0] - s * 0.36, c[1] - s * 0.08, c[0] + s * 0.36, c[1] + s * 0.44), s * 0.08 * SS, fill=color)
    d.ellipse(S(c[0] - s * 0.07, c[1] + s * 0.06, c[0] + s * 0.07, c[1] + s * 0.2), fill=(30, 36, 52, 255))
    d.rectangle(S(c[0] - s * 0.03, c[1] + s * 0.14, c[0] + s * 0.03, c[1] + s * 0.32), fill=(30, 36, 52, 255))


def icon_check(d, c, s, color=WHITE):
    d.line([tuple(S(c[0] - s * 0.32, c[1] + s * 0.02)), tuple(S(c[0] - s * 0.08, c[1] + s * 0.26)),
            tuple(S(c[0] + s * 0.36, c[1] - s * 0.26))], fill=color, width=int(s * 0.16 * SS), joint="curve")


def icon_plus(d, c, s):
    w = s * 0.14
    d.rectangle(S(c[0] - s * 0.36, c[1] - w, c[0] + s * 0.36, c[1] + w), fill=WHITE)
    d.rectangle(S(c[0] - w, c[1] - s * 0.36, c[0] + w, c[1] + s * 0.36), fill=WHITE)


def icon_pencil(d, c, s):
    # A pencil at a slant: its body, the sharpened wood and the lead.
    ang = math.radians(-45)
    ux, uy = math.cos(ang), math.sin(ang)   # along the pencil, towards its tip (down left)
    vx, vy = -uy, ux                        # across it
    def P(a, b):
        return tuple(S(c[0] - ux * a + vx * b, c[1] - uy * a + vy * b))
    L, W = s * 0.36, s * 0.12
    d.polygon([P(-L, -W), P(L * 0.45, -W), P(L * 0.45, W), P(-L, W)], fill=WHITE)
    d.polygon([P(L * 0.45, -W), P(L, 0), P(L * 0.45, W)], fill=(255, 224, 170, 255))
    d.polygon([P(L * 0.8, -W * 0.35), P(L, 0), P(L * 0.8, W * 0.35)], fill=(60, 60, 70, 255))


def icon_sound(d, c, s):
    d.polygon([tuple(S(c[0] - s * 0.44, c[1] - s * 0.14)), tuple(S(c[0] - s * 0.22, c[1] - s * 0.14)),
               tuple(S(c[0] + s * 0.04, c[1] - s * 0.38)), tuple(S(c[0] + s * 0.04, c[1] + s * 0.38)),
               tuple(S(c[0] - s * 0.22, c[1] + s * 0.14)), tuple(S(c[0] - s * 0.44, c[1] + s * 0.14))], fill=WHITE)
    for k in (0.22, 0.36):
        r = s * k
        d.arc(S(c[0] + 0.02 * s - r, c[1] - r, c[0] + 0.02 * s + r, c[1] + r), -50, 50, fill=WHITE, width=int(s * 0.07 * SS))


def icon_vibration(d, c, s):
    d.rounded_rectangle(S(c[0] - s * 0.17, c[1] - s * 0.36, c[0] + s * 0.17, c[1] + s * 0.36), s * 0.07 * SS, fill=WHITE)
    for side in (-1, 1):
        x = c[0] + side * s * 0.3
        pts = [tuple(S(x + side * (0.04 if i % 2 else -0.04) * s, c[1] - s * 0.3 + i * s * 0.12)) for i in range(6)]
        d.line(pts, fill=WHITE, width=int(s * 0.06 * SS))


def icon_motion(d, c, s):
    # Three calm waves: motion, eased.
    w = int(s * 0.07 * SS)
    for k in (-0.22, 0, 0.22):
        pts = [tuple(S(c[0] - s * 0.36 + i * s * 0.06, c[1] + k * s + math.sin(i * 0.8) * s * 0.06)) for i in range(13)]
        d.line(pts, fill=WHITE, width=w)


def icon_language(d, c, s):
    # A globe: its outline, the equator and a meridian's two arcs.
    r = s * 0.4
    w = int(s * 0.07 * SS)
    d.ellipse(S(c[0] - r, c[1] - r, c[0] + r, c[1] + r), outline=WHITE, width=w)
    d.ellipse(S(c[0] - r * 0.45, c[1] - r, c[0] + r * 0.45, c[1] + r), outline=WHITE, width=w)
    d.line(S(c[0] - r, c[1], c[0] + r, c[1]), fill=WHITE, width=w)


def icon_fall(d, c, s):
    r = s * 0.22
    d.ellipse(S(c[0] - r, c[1] - s * 0.46, c[0] + r, c[1] - s * 0.46 + 2 * r), fill=ORANGE + (255,))
    d.line(S(c[0], c[1] + s * 0.02, c[0], c[1] + s * 0.34), fill=WHITE, width=int(s * 0.1 * SS))
    d.polygon([tuple(S(c[0] - s * 0.2, c[1] + s * 0.26)), tuple(S(c[0] + s * 0.2, c[1] + s * 0.26)),
               tuple(S(c[0], c[1] + s * 0.48))], fill=WHITE)


def make_round(name, fill, icon, size=150):
    img, d = round_button(size, fill)
    icon(d, (size / 2, size / 2 - 2), size * 0.5)
    return done(img, name)


def make_wide(name, top, bottom, w=560, h=180):
    img = canvas(w, h)
    gradient_round(img, (2, 10, w - 2, h - 2), 44, shade(bottom, 0.6), shade(bottom, 0.5))
    gradient_round(img, (2, 2, w - 2, h - 12), 44, top, bottom, outline=(255, 255, 255, 90), width=3)
    return done(img, name)


def make_panel(name, w, h):
    img = canvas(w, h)
    gradient_round(img, (0, 0, w - 1, h - 1), 48, shade(PANEL, 1.25), PANEL, outline=(255, 255, 255, 70), width=4)
    return done(img, name)


def make_toggle(name, on):
    w, h = 200, 100
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    fill = GREEN if on else GREY
    d.rounded_rectangle(S(2, 2, w - 2, h - 2), (h / 2 - 2) * SS, fill=fill + (255,))
    kx = w - h / 2 if on else h / 2
    d.ellipse(S(kx - 40, h / 2 - 40, kx + 40, h / 2 + 40), fill=WHITE)
    # "ON" / "OFF" is a label over the sprite (switch() below), in the player's language.
    return done(img, name)


def make_tile(i, hue):
    s = 176
    img = canvas(s, s)
    gradient_round(img, (2, 8, s - 2, s - 2), 32, shade(hue, 0.55), shade(hue, 0.45))
    gradient_round(img, (2, 2, s - 2, s - 10), 32, shade(hue, 1.15), hue, outline=(255, 255, 255, 110), width=3)
    marks = canvas(s, s)
    d = ImageDraw.Draw(marks)
    # A different corner mark on each of the five, so neighbours differ in more than hue.
    m = (255, 255, 255, 80)
    if i == 0:
        d.ellipse(S(16, 16, 40, 40), fill=m)
    elif i == 1:
        d.polygon(star_points(28, 28, 14, 6), fill=m)
    elif i == 2:
        d.rectangle(S(16, 18, 40, 38), fill=m)
    elif i == 3:
        d.polygon([tuple(S(28, 14)), tuple(S(42, 40)), tuple(S(14, 40))], fill=m)
    else:
        d.polygon([tuple(S(28, 14)), tuple(S(42, 28)), tuple(S(28, 42)), tuple(S(14, 28))], fill=m)
    img.alpha_composite(marks)
    return done(img, "tile_%d" % i)


def make_lock_overlay():
    """A locked tile's veil: it greys the tile and its number; the padlock sits on a badge."""
    s = 176
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(S(2, 2, s - 2, s - 2), 32 * SS, fill=(20, 26, 44, 170))
    return done(img, "tile_lock")


def make_lock_badge(s=64):
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.ellipse(S(2, 2, s - 2, s - 2), fill=(58, 66, 90, 255), outline=(200, 208, 224, 255), width=4 * SS)
    icon_lock(d, (s / 2, s / 2 + 1), s * 0.56, color=WHITE)
    return done(img, "badge_lock")


def make_new_badge(w=132, h=52):
    """The new level's tag: a gold ribbon over the tile's top edge (its word is a label, translated)."""
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(S(2, 4, w - 2, h - 2), (h / 2 - 3) * SS, fill=shade(GOLD, 0.6) + (255,))
    d.rounded_rectangle(S(2, 2, w - 2, h - 6), (h / 2 - 3) * SS, fill=GOLD + (255,), outline=WHITE, width=3 * SS)
    return done(img, "badge_new")


def make_rays(s=900, n=16):
    """The ending's sunburst behind its star."""
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    c = s / 2
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 360 / n / 2)
        d.polygon([(c * SS, c * SS), ((c + c * math.cos(a0)) * SS, (c + c * math.sin(a0)) * SS),
                   ((c + c * math.cos(a1)) * SS, (c + c * math.sin(a1)) * SS)], fill=(255, 220, 120, 70))
    img = img.filter(ImageFilter.GaussianBlur(3 * SS))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).ellipse((0, 0, s * SS, s * SS), fill=255)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.paste(img, (0, 0), mask.filter(ImageFilter.GaussianBlur(40 * SS)))
    return done(out, "ending_rays")


def make_badge(name, fill, icon, s=64):
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.ellipse(S(2, 2, s - 2, s - 2), fill=fill + (255,), outline=WHITE, width=4 * SS)
    if icon:
        icon(d, (s / 2, s / 2), s * 0.62)
    return done(img, name)


def make_glow():
    s = 216
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(S(6, 6, s - 6, s - 6), 42 * SS, outline=GOLD + (255,), width=10 * SS)
    glow = img.filter(ImageFilter.GaussianBlur(8 * SS))
    glow.alpha_composite(img)
    return done(glow, "tile_new_glow")


def make_ring(name, s=200, width=22):
    # The countdown's ring (a filled image sweeps it) and the disc behind it.
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.ellipse(S(4, 4, s - 4, s - 4), outline=WHITE, width=width * SS)
    return done(img, name)


def make_disc(name, s=200):
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.ellipse(S(2, 2, s - 2, s - 2), fill=WHITE)
    return done(img, name)


def make_star(name, s=260):
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.polygon(star_points(s / 2, s / 2 + 6, s * 0.48, s * 0.2), fill=shade(GOLD, 0.6) + (255,))
    d.polygon(star_points(s / 2, s / 2, s * 0.48, s * 0.2), fill=GOLD + (255,))
    d.polygon(star_points(s / 2, s / 2, s * 0.3, s * 0.12), fill=(255, 230, 140, 255))
    return done(img, name)


def make_star_slot(name, s=260):
    """An empty place for a star not earned: a dark, sunken star with a soft rim."""
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.polygon(star_points(s / 2, s / 2 + 4, s * 0.48, s * 0.2), fill=(16, 22, 38, 200))
    d.polygon(star_points(s / 2, s / 2, s * 0.46, s * 0.19), fill=(58, 70, 102, 255))
    d.polygon(star_points(s / 2, s / 2 + 3, s * 0.36, s * 0.15), fill=(44, 54, 82, 255))
    return done(img, name)


def make_small_star(name, s=56, slot=False):
    """A map tile's rating star (gold) or its empty slot, outlined dark to read over any tile."""
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.polygon(star_points(s / 2, s / 2 + 2, s * 0.5, s * 0.22), fill=(20, 26, 44, 190))
    if slot:
        d.polygon(star_points(s / 2, s / 2, s * 0.4, s * 0.17), fill=(255, 255, 255, 70))
    else:
        d.polygon(star_points(s / 2, s / 2, s * 0.44, s * 0.19), fill=GOLD + (255,))
        d.polygon(star_points(s / 2, s / 2 - 1, s * 0.24, s * 0.1), fill=(255, 236, 160, 255))
    return done(img, name)


def make_fall(name, s=260):
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    icon_fall(d, (s / 2, s / 2), s * 0.9)
    return done(img, name)


def make_logo():
    w, h = 940, 300
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    f = font(116)
    text = "TUMBLESTAR"
    tw = d.textlength(text, font=f) / SS
    x = (w - tw) / 2
    d.text(((x + 6) * SS, (h / 2 + 10) * SS), text, font=f, fill=shade(NAVY, 0.5) + (255,), anchor="lm")
    d.text((x * SS, (h / 2) * SS), text, font=f, fill=WHITE, anchor="lm", stroke_width=4 * SS, stroke_fill=shade(GOLD, 0.7))
    d.polygon(star_points(w - 58, 56, 40, 16, rot=-72), fill=GOLD + (255,))
    return done(img, "logo")


# --- scene documents ----------------------------------------------------------------------------

def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(margins=(0, 0, 0, 0)):
    left, right, top, bottom = margins
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(top + bottom)]}


def image(sprite=None, color="#FFFFFFFF", raycast=True):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def text(t, size, color="#FFFFFFFF", align="MiddleCenter", bold=True):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "font": FONT_BOLD if bold else FONT,
            "color": color, "raycastTarget": False}


def obj(name, comps, children=None, active=True, oid=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def ref(oid, comp=None):
    r = {"ref": oid}
    if comp:
        r["component"] = comp
    return r


def label(t, size, oid=None, pos=(0, 6), box=(0, 0)):
    return obj("Label", [stretch(), text(t, size)] if box == (0, 0) else [rt(pos=pos, size=box), text(t, size)], oid=oid)


def wide_button(name, sprite, caption, pos, oid=None):
    return obj(name, [rt(pos=pos, size=(560, 180)), image(sprite), {"type": "Button"}],
               [obj("Label", [rt(pos=(0, 6), size=(520, 150)), text(caption, 76)])], oid=oid)


def corner_button(name, sprite, corner, pos, oid=None, size=150, children=None, landscape=None):
    ax = 0 if corner[0] == "l" else 1
    ay = 1 if corner[1] == "t" else 0
    comps = [rt((ax, ay), pivot=(ax, ay), pos=pos, size=(size, size)), image(sprite), {"type": "Button"}]
    if landscape:
        comps.append(land(size=(size, size), **landscape))
    return obj(name, comps, children, oid=oid)


def screen(name):
    return {"type": "UiScreen", "screenName": name}


def land(amin, amax=None, pivot=None, pos=(0, 0), size=(100, 100)):
    """The widget's place on a screen wider than tall (its RectTransform holds the upright one)."""
    return {"type": "LandscapeLayout", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def corner(name, pos):
    """Anchors and pivot of a screen corner ("lt", "rb", ...) for land()."""
    a = (0 if name[0] == "l" else 1, 1 if name[1] == "t" else 0)
    return dict(amin=a, pivot=a, pos=pos)


def build(sp):
    # Main menu with its settings panel.
    menu = obj("Menu", [stretch(), {"type": "PreGameMenuView", "playBtn": ref("play", "Button")}, screen("menu")], [
        # Opaque: the level left behind the menu does not show through.
        obj("Backdrop", [stretch(), image(color="#0E1628FF")]),
        obj("Logo", [rt(pos=(0, 430), size=(940, 300)), image(sp["logo"], raycast=False)]),
        wide_button("Play", sp["btn_green"], "PLAY", (0, -40), oid="play"),
    ], oid="menu")

    def switch(name, icon, caption, y, oid, caption_size=28, h=130):
        on, off = oid + "On", oid + "Off"
        return obj(name, [rt((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(540, h)), image(color="#FFFFFF14"),
                          {"type": "Button"},
                          {"type": "ButtonSwitcherView", "onObject": ref(on), "offObject": ref(off),
                           "changeStateBtn": ref(oid, "Button")}], [
            obj("Icon", [rt((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(96, 96)), image(icon, raycast=False)]),
            obj("Caption", [rt((0, 0.5), pivot=(0, 0.5), pos=(122, 0), size=(196, 90)), text(caption, caption_size, align="MiddleLeft")]),
            # Each caption on the track's free side: the knob spans 10…90 of the 200 (off) or
            # 110…190 (on); a longer word is set smaller rather than run under it.
            obj("On", [rt((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(200, 100)), image(sp["toggle_on"], raycast=False)],
                [obj("Label", [rt((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(88, 60)), text("ON", 30, align="MiddleLeft")])],
                oid=on),
            obj("Off", [rt((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(200, 100)), image(sp["toggle_off"], raycast=False)],
                [obj("Label", [rt((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(88, 60)), text("OFF", 30, align="MiddleRight")])],
                active=False, oid=off),
        ], oid=oid)

    # The language: a press steps through the system's choice and each shipped language.
    def language_row(y):
        return obj("Language", [rt((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(540, 150)), image(color="#FFFFFF14"),
                                {"type": "Button"},
                                {"type": "LanguageSwitcherView", "changeLanguageBtn": ref("languageBtn", "Button"),
                                 "valueText": ref("languageValue", "Text")}], [
            obj("Icon", [rt((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(96, 96)), image(sp["icon_language"], raycast=False)]),
            obj("Caption", [rt((0, 1), pivot=(0, 1), pos=(122, -12), size=(404, 56)), text("LANGUAGE", 28, align="MiddleLeft")]),
            obj("Value", [rt((0, 0), pivot=(0, 0), pos=(122, 12), size=(404, 70)),
                          text("SYSTEM", 30, color="#FFD27AFF", align="MiddleLeft", bold=False)], oid="languageValue"),
        ], oid="languageBtn")

    panel_h = 640  # clear of the menu's play button below it
    panel_pos_open = (-SIDE, -(TOP + 170))
    panel_pos_closed = (620 + 2 * SIDE, -(TOP + 170))
    settings = obj("SettingsPanel", [stretch(), {"type": "SettingPanelView", "settingsBtn": ref("settingsBtn", "Button"),
                                                 "vibroBtn": ref("vibroBtn", "ButtonSwitcherView"),
                                                 "soundBtn": ref("soundBtn", "ButtonSwitcherView"),
                                                 "motionBtn": ref("motionBtn", "ButtonSwitcherView"),
                                                 "slidePanel": ref("slidePanel", "SlideToPointUIPanelComponent")}], [
        obj("SlideTarget", [rt((1, 1), pivot=(1, 1), pos=panel_pos_open, size=(620, panel_h))], oid="slideTarget"),
        obj("SlidePanel", [rt((1, 1), pivot=(1, 1), pos=panel_pos_closed, size=(620, panel_h)), image(sp["panel_settings"]),
                           {"type": "SlideToPointUIPanelComponent", "openSpeed": 0.35, "closeSpeed": 0.25, "openEase": "OutBack",
                            "closeEase": "InQuad", "targetPoint": ref("slideTarget", "RectTransform")},
                           {"type": "UiScreen", "screenName": "settings", "onScreenOnly": True}], [
            obj("Title", [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -16), size=(560, 80)), text("SETTINGS", 52)]),
            switch("Sound", sp["icon_sound"], "SOUND", -100, "soundBtn", h=118),
            switch("Vibration", sp["icon_vibration"], "VIBRATION", -226, "vibroBtn", h=118),
            switch("Motion", sp["icon_motion"], "REDUCE MOTION", -352, "motionBtn", caption_size=21, h=118),
            language_row(-478),
        ], oid="slidePanel"),
        corner_button("Settings", sp["btn_settings"], "rt", (-SIDE, -TOP), oid="settingsBtn"),
    ], oid="settings")

    # Level map: a vertical scroll view holding a five-column grid of items.
    grid_w = 5 * 176 + 4 * 24 + 2 * 12
    level_map = obj("LevelMap", [stretch(), {"type": "LevelMapView", "backBtn": ref("backBtn", "Button"),
                                             "levelMapItemTemplate": "UI/LevelMapItem",
                                             "levelMapItemContainer": ref("mapContent"),
                                             "scrollRect": ref("mapScroll", "ScrollRect"),
                                             "notice": ref("mapNotice", "AdNotice")}, screen("map")], [
        obj("Backdrop", [stretch(), image(color="#1E2A44FF")]),
        obj("Title", [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -(TOP + 10)), size=(560, 130)), text("LEVELS", 80)]),
        corner_button("Back", sp["btn_back"], "lt", (SIDE, -TOP), oid="backBtn"),
        corner_button("MyLevels", sp["btn_custom"], "rt", (-SIDE, -TOP), oid="customOpen"),
        # Developer mode only: the level editor on the map's current level.
        corner_button("EditLevel", sp["btn_edit"], "rt", (-SIDE - 170, -TOP), oid="mapEdit"),
        obj("Scroll", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                        "anchoredPosition": [0, (BOTTOM + BANNER - (TOP + 190)) / 2],
                        "sizeDelta": [grid_w + 40, -(TOP + 190 + BOTTOM + BANNER)]},
                       image(color="#00000030"), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": ref("mapContent", "RectTransform"), "horizontal": False, "vertical": True}], [
            obj("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "anchoredPosition": [0, 0], "sizeDelta": [0, 400]},
                            {"type": "GridLayoutGroup", "padding": [32, 32, 32, 32], "cellSize": [176, 176], "spacing": [24, 36],
                             "constraintCount": 5, "fitHeight": True}], oid="mapContent"),
        ], oid="mapScroll"),
        # What the map says of a level that could not be opened; it goes by itself.
        obj("Notice", [rt((0.5, 0), pivot=(0.5, 0), pos=(0, BOTTOM + BANNER + 20), size=(940, 110)), image(color="#0E1628E8", raycast=False),
                       {"type": "AdNotice", "label": ref("mapNoticeText", "Text"), "seconds": 3.0}],
            [obj("Text", [stretch((20, 20, 0, 0)), text("", 40, color="#FFD27AFF")], oid="mapNoticeText")],
            active=False, oid="mapNotice"),
    ], active=False, oid="levelMap")

    # In-game bar. Upright: a strip along the top and a row of small controls above the banner;
    # landscape: a column down each side, so the level gets the screen's whole height. The play
    # area between them is where the level camera frames the level.
    bar_y = -TOP
    row_y = BOTTOM + BANNER  # the bottom row of controls, above the banner
    cheat_y = -(TOP + 190)
    cheat = obj("CheatPanel", [rt((0.5, 1), pivot=(0.5, 1), pos=(0, cheat_y), size=(780, 200)), image(color="#00000060"),
                               land((0.5, 1), pos=(0, -SIDE), size=(780, 200)),
                               {"type": "LevelCheatPanelView", "loadPrevLevelBtn": ref("cheatPrev", "Button"),
                                "loadSelectedLevelBtn": ref("cheatGo", "Button"), "loadNextLevelBtn": ref("cheatNext", "Button"),
                                "levelInputField": ref("cheatField", "InputField"), "messageText": ref("cheatMessage", "Text"),
                                "levelInputText": ref("cheatFieldText", "Text")}], [
        obj("CheatPrev", [rt((0, 1), pivot=(0, 1), pos=(16, -16), size=(130, 110)), image(sp["btn_small"]), {"type": "Button"}],
            [obj("Label", [stretch(), text("<", 64)])], oid="cheatPrev"),
        obj("CheatLevel", [rt((0, 1), pivot=(0, 1), pos=(162, -16), size=(280, 110)), image(color="#FFFFFFE0"),
                           {"type": "InputField", "characterLimit": 4}],
            [obj("Text", [stretch(), text("", 56, color="#1E2A44FF")], oid="cheatFieldText")], oid="cheatField"),
        obj("CheatGo", [rt((0, 1), pivot=(0, 1), pos=(458, -16), size=(160, 110)), image(sp["btn_small"]), {"type": "Button"}],
            [obj("Label", [stretch(), text("GO", 52)])], oid="cheatGo"),
        obj("CheatNext", [rt((1, 1), pivot=(1, 1), pos=(-16, -16), size=(130, 110)), image(sp["btn_small"]), {"type": "Button"}],
            [obj("Label", [stretch(), text(">", 64)])], oid="cheatNext"),
        obj("Message", [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(760, 60)), text("", 30, color="#FFD27AFF")], oid="cheatMessage"),
    ], active=False, oid="cheatPanel")

    # The visual style's steps: with the level they restyle, so only while it is played.
    style = obj("StyleChanger", [stretch(), {"type": "TEMP_StyleChanger", "prevStyleBtn": ref("stylePrev", "Button"),
                                             "nextStyleBtn": ref("styleNext", "Button")}], [
        obj("StylePrev", [rt((0, 0), pivot=(0, 0), pos=(SIDE, row_y), size=(130, 110)), image(sp["btn_small"]), {"type": "Button"},
                          land((0, 0), pos=(SIDE, row_y), size=(130, 110))],
            [obj("Label", [stretch(), text("<", 64)])], oid="stylePrev"),
        obj("StyleNext", [rt((0, 0), pivot=(0, 0), pos=(SIDE + 150, row_y), size=(130, 110)), image(sp["btn_small"]), {"type": "Button"},
                          land((0, 0), pos=(SIDE + 150, row_y), size=(130, 110))],
            [obj("Label", [stretch(), text(">", 64)])], oid="styleNext"),
    ])

    col = 2 * SIDE + 320  # a landscape side column
    hud = obj("GameProcess", [stretch(), {"type": "GameProcessView", "restartBtn": ref("restartBtn", "Button"),
                                          "menuBtn": ref("menuBtn", "Button"), "hintsBtn": ref("hintsBtn", "Button"),
                                          "addHintBtn": ref("addHint"), "levelTextField": ref("levelCaption", "Text"),
                                          "hintRewardedBtnPressed": ref("rewardBtn", "RewardedVideoButtonView"),
                                          "hintsTextField": ref("hintCount", "Text")}, screen("level")], [
        obj("PlayArea", [stretch((20, 20, TOP + 200, row_y + 130)),
                         land((0, 0), (1, 1), (0.5, 0.5), pos=(0, (BANNER + 20 - SIDE) / 2), size=(-2 * col, -(BANNER + 20 + SIDE)))],
            oid="playArea"),
        obj("Bar", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                     "anchoredPosition": [0, 0], "sizeDelta": [0, TOP + 190]}, image(color="#0E162880", raycast=False),
                    land((0, 0), (0, 1), (0, 0.5), size=(col, 0))]),
        obj("BarRight", [rt((1, 1), pivot=(1, 1), size=(0, 0)), image(color="#0E162880", raycast=False),
                         land((1, 0), (1, 1), (1, 0.5), size=(col, 0))]),
        corner_button("Menu", sp["btn_menu"], "lt", (SIDE, bar_y), oid="menuBtn", landscape=corner("lt", (SIDE, -SIDE))),
        corner_button("Restart", sp["btn_restart"], "lt", (SIDE + 170, bar_y), oid="restartBtn",
                      landscape=corner("lt", (SIDE + 170, -SIDE))),
        obj("LevelCaption", [rt((0.5, 1), pivot=(0.5, 1), pos=(0, bar_y - 10), size=(340, 130)), text("LEVEL 1", 60),
                             land((0, 1), pos=(SIDE - 10, -(SIDE + 170)), size=(340, 130))],
            oid="levelCaption"),
        obj("Reward", [rt((1, 1), pivot=(1, 1), pos=(-(SIDE + 170), bar_y), size=(150, 150)), image(sp["btn_reward"]),
                       {"type": "Button"}, {"type": "RewardedVideoButtonView", "rewardVideoBtn": ref("rewardBtn", "Button"),
                                            "addHintBtn": ref("addHint", "Button"), "notice": ref("adNotice", "AdNotice")},
                       land(size=(150, 150), **corner("rt", (-(SIDE + 170), -SIDE)))],
            oid="rewardBtn"),
        # The advert's skip-level button: shown by itself while a rewarded video is ready.
        obj("Skip", [rt((1, 0), pivot=(1, 0), pos=(-SIDE, row_y), size=(300, 120)), image(sp["btn_skip"]),
                     {"type": "Button"},
                     {"type": "AdsButton", "_skipLvl": ref("skip", "Button"),
                      "_notice": ref("adNotice", "AdNotice")},
                     land(size=(300, 120), **corner("rt", (-SIDE - 10, -(SIDE + 180))))],
            [obj("Label", [rt(pos=(0, 4), size=(280, 100)), text("SKIP \u25b6", 48, color="#1E2A44FF")])], oid="skip"),
        corner_button("Hints", sp["btn_hint"], "rt", (-SIDE, bar_y), oid="hintsBtn", landscape=corner("rt", (-SIDE, -SIDE)), children=[
            obj("Count", [rt((1, 0), pivot=(0.5, 0.5), pos=(-14, 16), size=(64, 64)), image(sp["badge_count"], raycast=False)],
                [obj("Text", [stretch(), text("2", 36)], oid="hintCount")]),
            # Shown when no hints are left: it offers the rewarded video for hints, as Reward does.
            obj("AddHint", [rt((1, 0), pivot=(0.5, 0.5), pos=(-14, 16), size=(64, 64)), image(sp["badge_add"]), {"type": "Button"}],
                active=False, oid="addHint"),
        ]),
        # What an advert button says when it is pressed with no video to show; it goes by itself.
        obj("AdNotice", [rt((0.5, 0), pivot=(0.5, 0), pos=(0, row_y + 150), size=(760, 100)), image(color="#0E1628D0", raycast=False),
                         {"type": "AdNotice", "label": ref("adNoticeText", "Text")}],
            [obj("Text", [stretch(), text("No video right now", 42, color="#FFD27AFF")], oid="adNoticeText")], active=False, oid="adNotice"),
        style,
        cheat,
    ], active=False, oid="gameProcess")

    def popup(name, view, title, title_id, icon, button, screen_name, oid, motion, button_id, middle=None):
        # The popup comes in each time it shows: the panel springs or drops in, the button follows.
        comes_in = {"type": "PopupMotion", "motion": motion, "panel": ref(oid + "Panel", "RectTransform"),
                    "button": ref(button_id, "RectTransform"), "dim": ref(oid + "Dim", "Image"), "duration": 0.55}
        return obj(name, [stretch(), view, screen(screen_name), comes_in], [
            obj("Dim", [stretch(), image(color="#000000A0")], oid=oid + "Dim"),
            obj("Panel", [rt(pos=(0, 0), size=(860, 820)), image(sp["panel"], raycast=False)], oid=oid + "Panel", children=[
                obj("Title", [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(800, 120)), text(title, 64)], oid=title_id),
                middle or obj("Icon", [rt(pos=(0, 60), size=(260, 260)), image(icon, raycast=False)]),
            ]),
            button,
        ], active=False, oid=oid)

    # The win's rating: three slots, the middle one higher and larger; the earned stars fill them
    # in turn (StarRatingView), and a line under them gives the taps against par.
    def rating_star(name, pos, size, n):
        return obj(name, [rt(pos=pos, size=(size, size)), image(sp["star_slot"], raycast=False)], [
            obj("Gold", [stretch(), image(sp["star"], raycast=False)], active=False, oid="winStar%d" % n)])
    rating = obj("Rating", [rt(pos=(0, 40), size=(800, 330)),
                            {"type": "StarRatingView", "star1": ref("winStar1"), "star2": ref("winStar2"), "star3": ref("winStar3"),
                             "caption": ref("ratingCaption", "Text"), "source": ref("sound", "AudioSource"),
                             "pop1": "Sounds/StarPop1", "pop2": "Sounds/StarPop2", "pop3": "Sounds/StarPop3"}], [
        rating_star("Star1", (-235, 40), 190, 1),
        rating_star("Star2", (0, 80), 240, 2),
        rating_star("Star3", (235, 40), 190, 3),
        obj("RatingCaption", [rt(pos=(0, -125), size=(800, 70)), text("", 40, color="#FFE9A8FF")], oid="ratingCaption"),
    ], oid="winRating")
    win = popup("WinPopup", {"type": "GameWinPopupView", "nextLevelBtn": ref("nextBtn", "Button"),
                             "rating": ref("winRating", "StarRatingView")}, "LEVEL COMPLETE", None,
                sp["star"], wide_button("Next", sp["btn_green"], "NEXT", (0, -250), oid="nextBtn"), "win", "winPopup",
                "SpringIn", "nextBtn", middle=rating)
    lose = popup("LosePopup", {"type": "GameLoosePopupView", "restartBtn": ref("retryBtn", "Button"),
                               "levelTextField": ref("loseCaption", "Text")}, "LEVEL FAILED", "loseCaption",
                 sp["fall"], wide_button("Retry", sp["btn_orange"], "RETRY", (0, -250), oid="retryBtn"), "lose", "losePopup",
                 "DropIn", "retryBtn")

    # The ending after the last level: a star in a sunburst, a few more around it, and the way
    # back to the level map.
    def small_star(name, pos, size):
        return obj(name, [rt(pos=pos, size=(size, size)), image(sp["star"], raycast=False)])

    ending = obj("Ending", [stretch(), {"type": "Animator"},
                            {"type": "GameEndView", "mapBtn": ref("endMapBtn", "Button"), "animator": ref("ending", "Animator"),
                             "source": ref("sound", "AudioSource"), "fanfare": "Sounds/Win"},
                            {"type": "FlagPulse", "animator": ref("ending", "Animator"), "parameter": "Celebrate",
                             "target": ref("endStar"), "glow": ref("endRays"), "amplitude": 0.12, "period": 1.2},
                            screen("ending")], [
        obj("Backdrop", [stretch(), image(color="#1E2A44FF")]),
        obj("Rays", [rt(pos=(0, 240), size=(900, 900)), image(sp["ending_rays"], raycast=False)], active=False, oid="endRays"),
        obj("Star", [rt(pos=(0, 240), size=(420, 420)), image(sp["star"], raycast=False)], oid="endStar"),
        small_star("StarLeft", (-330, 420), 150),
        small_star("StarRight", (330, 420), 150),
        small_star("StarLow", (-260, -20), 100),
        small_star("StarLowRight", (280, 0), 110),
        obj("Title", [rt(pos=(0, 660), size=(1000, 140)), text("YOU DID IT!", 96)]),
        obj("Subtitle", [rt(pos=(0, -160), size=(1000, 160)), text("Every level solved.\nThe star is yours.", 52, bold=False)]),
        wide_button("Map", sp["btn_green"], "LEVELS", (0, -420), oid="endMapBtn"),
    ], active=False, oid="ending")
    return menu, settings, level_map, hud, win, lose, ending


def custom_page(sp):
    """The player's own levels, one wide item each, built by the page when it is shown."""
    w = 940
    return obj("CustomLevels", [stretch(), {"type": "CustomLevelsView", "openBtn": ref("customOpen", "Button"),
                                            "backBtn": ref("customBack", "Button"), "newBtn": ref("customNew", "Button"),
                                            "mapEditBtn": ref("mapEdit", "Button"), "itemTemplate": "UI/CustomLevelItem",
                                            "itemContainer": ref("customContent"), "emptyText": ref("customEmpty", "Text")},
                                screen("custom")], [
        obj("Backdrop", [stretch(), image(color="#1E2A44FF")]),
        obj("Title", [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -(TOP + 10)), size=(640, 130)), text("MY LEVELS", 72)]),
        corner_button("CustomBack", sp["btn_back"], "lt", (SIDE, -TOP), oid="customBack"),
        # A new level in the editor.
        corner_button("CustomNew", sp["btn_custom"], "rt", (-SIDE, -TOP), oid="customNew"),
        obj("Scroll", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                        "anchoredPosition": [0, (BOTTOM + BANNER - (TOP + 190)) / 2],
                        "sizeDelta": [w + 40, -(TOP + 190 + BOTTOM + BANNER)]},
                       image(color="#00000030"), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": ref("customContent", "RectTransform"), "horizontal": False, "vertical": True}], [
            obj("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "anchoredPosition": [0, 0], "sizeDelta": [0, 400]},
                            {"type": "GridLayoutGroup", "padding": [20, 20, 24, 24], "cellSize": [w - 20, 150], "spacing": [0, 20],
                             "constraintCount": 1, "fitHeight": True}], oid="customContent"),
        ]),
        obj("Empty", [rt(pos=(0, 120), size=(900, 260)), text("No levels of your own yet.\nSaved levels appear here.", 44)],
            oid="customEmpty"),
    ], active=False, oid="customLevels")


def custom_item_template(sp):
    return {"object": obj("CustomLevelItem", [rt(size=(920, 150)), image(sp["panel_item"]), {"type": "Button"}], [
        obj("Name", [rt((0, 1), pivot=(0, 1), pos=(36, -14), size=(720, 70)), text("", 50, align="MiddleLeft")]),
        obj("Info", [rt((0, 0), pivot=(0, 0), pos=(36, 12), size=(720, 60)), text("", 26, align="MiddleLeft", bold=False)]),
        # The level in the editor.
        obj("Edit", [rt((1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(110, 110)), image(sp["btn_edit"]), {"type": "Button"}]),
    ])}


def item_template(sp):
    return {"object": obj("LevelMapItem", [
        # The button takes clicks once the item's state is applied (a frame after it is built).
        rt(size=(176, 176)), image(sp["tile_0"]), {"type": "Button", "enabled": False},
        {"type": "SpriteChooser", "sprites": [sp["tile_%d" % i] for i in range(5)]},
        {"type": "Animator"},
        {"type": "LevelMapItem", "levelTxt": ref("number", "Text"), "lockMask": ref("lock"), "animator": ref("item", "Animator"),
         "chooseLevelBtn": ref("item", "Button"), "spriteChooser": ref("item", "SpriteChooser"), "levelCompletedIndi": ref("check"),
         "starRow": ref("stars"), "star1": ref("star1"), "star2": ref("star2"), "star3": ref("star3")},
        {"type": "FlagPulse", "animator": ref("item", "Animator"), "parameter": "NextLevelIsOn", "target": ref("item"),
         "glow": ref("glow")},
    ], [
        # The new level: a gold ring and a "PLAY" tag over its top edge, pulsing.
        obj("Glow", [rt(size=(216, 216)), image(sp["tile_new_glow"], raycast=False)], [
            obj("Tag", [rt((0.5, 1), pivot=(0.5, 0.5), pos=(0, -20), size=(132, 52)), image(sp["badge_new"], raycast=False)],
                [obj("Label", [rt(pos=(0, 1), size=(120, 40)), text("PLAY", 26, color="#1E2A44FF")])]),
        ], active=False, oid="glow"),
        obj("Number", [rt(pos=(0, 12), size=(176, 150)), text("1", 72)], oid="number"),
        # The best rating along the tile's foot, the middle star a little higher.
        obj("Stars", [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(168, 56))], [
            obj("Slot%d" % n, [rt(pos=(x, y), size=(48, 48)), image(sp["tile_star_slot"], raycast=False)], [
                obj("Gold", [stretch(), image(sp["tile_star"], raycast=False)], active=False, oid="star%d" % n)])
            for n, x, y in ((1, -50, -2), (2, 0, 6), (3, 50, -2))
        ], active=False, oid="stars"),
        # Locked: the tile and its number greyed, the padlock on a badge in the corner, clear of the number.
        obj("Lock", [stretch()], [
            obj("Veil", [stretch(), image(sp["tile_lock"], raycast=False)]),
            obj("Padlock", [rt((1, 1), pivot=(0.5, 0.5), pos=(-22, -22), size=(64, 64)), image(sp["badge_lock"], raycast=False)]),
        ], oid="lock"),
        # Passed: the check in the corner a locked tile has its padlock in, clear of the stars.
        obj("Check", [rt((1, 1), pivot=(0.5, 0.5), pos=(-22, -22), size=(64, 64)), image(sp["badge_check"], raycast=False)],
            active=False, oid="check"),
    ], oid="item")}


def main():
    sp = {
        "logo": make_logo(),
        "btn_green": make_wide("btn_green", (110, 230, 160), GREEN),
        "btn_orange": make_wide("btn_orange", (255, 190, 120), ORANGE),
        "btn_skip": make_wide("btn_skip", (255, 235, 140), GOLD, w=300, h=120),
        "btn_small": make_wide("btn_small", (120, 170, 255), (61, 110, 220), w=160, h=110),
        "btn_menu": make_round("btn_menu", (61, 110, 220), icon_menu),
        "btn_restart": make_round("btn_restart", (61, 110, 220), icon_restart),
        "btn_hint": make_round("btn_hint", (230, 160, 30), icon_bulb),
        "btn_reward": make_round("btn_reward", (166, 108, 255), icon_video),
        "btn_back": make_round("btn_back", (61, 110, 220), icon_back),
        "btn_settings": make_round("btn_settings", (61, 110, 220), icon_gear),
        "icon_sound": make_round("icon_sound", (61, 110, 220), icon_sound, size=96),
        "icon_vibration": make_round("icon_vibration", (61, 110, 220), icon_vibration, size=96),
        "icon_motion": make_round("icon_motion", (40, 150, 140), icon_motion, size=96),
        "toggle_on": make_toggle("toggle_on", True),
        "toggle_off": make_toggle("toggle_off", False),
        "panel": make_panel("panel", 860, 820),
        "panel_settings": make_panel("panel_settings", 620, 640),
        "icon_language": make_round("icon_language", (61, 110, 220), icon_language, size=96),
        "panel_item": make_panel("panel_item", 920, 150),
        "btn_custom": make_round("btn_custom", (230, 160, 30), icon_plus),
        "btn_edit": make_round("btn_edit", (40, 150, 140), icon_pencil),
        "tile_lock": make_lock_overlay(),
        "badge_lock": make_lock_badge(),
        "badge_new": make_new_badge(),
        "ending_rays": make_rays(),
        "tile_new_glow": make_glow(),
        "badge_check": make_badge("badge_check", GREEN, icon_check),
        "badge_count": make_badge("badge_count", RED, None),
        "badge_add": make_badge("badge_add", GREEN, icon_plus),
        "star": make_star("star"),
        "star_slot": make_star_slot("star_slot"),
        "tile_star": make_small_star("tile_star"),
        "tile_star_slot": make_small_star("tile_star_slot", slot=True),
        "countdown_ring": make_ring("countdown_ring"),
        "countdown_disc": make_disc("countdown_disc"),
        "fall": make_fall("fall"),
    }
    for i, hue in enumerate(TILE_HUES):
        sp["tile_%d" % i] = make_tile(i, hue)

    # Fonts: links into Debian's fonts-dejavu-core.
    fonts = os.path.join(ROOT, "Fonts")
    os.makedirs(fonts, exist_ok=True)
    for f in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
        link = os.path.join(fonts, f)
        if not os.path.islink(link):
            os.symlink(os.path.join(FONT_DIR, f), link)

    os.makedirs(os.path.join(ROOT, "UI"), exist_ok=True)
    with open(os.path.join(ROOT, "UI", "LevelMapItem.json"), "w") as f:
        json.dump(item_template(sp), f, indent=2)
        f.write("\n")
    with open(os.path.join(ROOT, "UI", "CustomLevelItem.json"), "w") as f:
        json.dump(custom_item_template(sp), f, indent=2)
        f.write("\n")

    scene_path = os.path.join(ROOT, "Scenes", "Main.json")
    with open(scene_path) as f:
        scene = json.load(f)
    roots = scene["objects"]
    old = next(o for o in roots if o["name"] == "Canvas")
    # The loading view stays as it was made; it lies above every screen.
    loader = next(c for c in old.get("children", []) if c["name"] == "LoaderView")
    menu, settings, level_map, hud, win, lose, ending = build(sp)
    canvas_obj = obj("Canvas", [{"type": "RectTransform"},
                                {"type": "Canvas", "referenceResolution": [1080, 1920], "screenMatchMode": "Expand"}],
                     [menu, settings, level_map, custom_page(sp), hud, win, lose, ending, loader])
    roots[roots.index(old)] = canvas_obj

    ctx = next(o for o in roots if o["name"] == "ContextMain")["components"][0]
    fields = {
        "gameWinPopupView": ref("winPopup", "GameWinPopupView"),
        "gameLoosePopupView": ref("losePopup", "GameLoosePopupView"),
        "preGameMenuView": ref("menu", "PreGameMenuView"),
        "levelMapView": ref("levelMap", "LevelMapView"),
        "animationEffectCreator": ctx.get("animationEffectCreator"),
        "settingPanelView": ref("settings", "SettingPanelView"),
        "gameProcessPopupView": ref("gameProcess", "GameProcessView"),
        "loaderView": ctx.get("loaderView"),
        "audioSystem": ctx.get("audioSystem"),
        "gameConfig": ctx.get("gameConfig"),
        "levelCheatPanelView": ref("cheatPanel", "LevelCheatPanelView"),
        "gameEndView": ref("ending", "GameEndView"),
        "customLevelsView": ref("customLevels", "CustomLevelsView"),
    }
    extra = {k: v for k, v in ctx.items() if k not in fields and k != "type"}
    ctx.clear()
    ctx["type"] = "ContextMain"
    ctx.update(fields)
    ctx.update(extra)

    # The skip-level button lives in the in-game bar: skipping is for the level being played.
    roots[:] = [o for o in roots if o["name"] != "[SKIP]"]
    next(o for o in roots if o["name"] == "ContextMain")["id"] = "contextMain"

    # The level camera frames each level into the in-game bar's play area, clear of the developer's panel.
    cam = next(o for o in roots if o["name"] == "Main Camera")
    cam["components"] = [c for c in cam["components"] if c["type"] != "LevelCamera"] + [
        {"type": "LevelCamera", "playArea": ref("playArea", "RectTransform"), "keepClear": [ref("cheatPanel", "RectTransform")]}]

    if not any(o["name"] == "Starter" for o in roots):
        at = roots.index(next(o for o in roots if o["name"] == "ContextMain")) + 1
        roots.insert(at, obj("Starter", [{"type": "Starter"}]))

    with open(scene_path, "w") as f:
        json.dump(scene, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()

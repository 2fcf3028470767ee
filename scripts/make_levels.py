#!/usr/bin/env python3
"""Writes assets/Levels/<n>.json from the compact layouts below (x right, y up, the level in z = 0).

Items: hero(x, y); star(x, y) with its catching walls; strong/dest(x, y, w, h, rot); tnt(x, y);
mover(x, y, travel, period) and beam(x, y, turn), the framework's motion effects. A hint number on
a block gives its place in the tap order. Every level stands on the style's backdrop, and every
item template carries its style looks (Items/Looks), so a style change shows everywhere."""
import json, os, sys

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Levels")

def inst(tpl, name, pos, scale=None, rot=0, sets=None):
    o = {"template": "Items/" + tpl, "name": name, "position": [round(pos[0], 3), round(pos[1], 3), 0]}
    if scale: o["scale"] = [scale[0], scale[1], 1]
    if rot: o["rotation"] = [0, 0, rot]
    if sets: o["set"] = sets
    return o

class L:
    def __init__(self, n):
        self.n, self.items, self.count = n, [], {}
    def _name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"
    def hero(self, x, y):
        self.items.append(inst("Hero", "Hero", (x, y))); return self
    def star(self, x, y, walls=(True, True), wall_h=1.4):
        self.items.append(inst("Star", "Star", (x, y)))
        if walls[0]: self.strong(x - 1.0, y + wall_h / 2 - 0.2, 0.3, wall_h)
        if walls[1]: self.strong(x + 1.0, y + wall_h / 2 - 0.2, 0.3, wall_h)
        return self
    def _block(self, tpl, base, x, y, w, h, rot, hint):
        sets = {"HintView": {"numberOfHit": hint}} if hint else None
        self.items.append(inst(tpl, self._name(base), (x, y), (w, h), rot, sets)); return self
    def strong(self, x, y, w=2, h=0.5, rot=0, hint=0): return self._block("StrongBlock", "Strong", x, y, w, h, rot, hint)
    def dest(self, x, y, w=2, h=0.5, rot=0, hint=0): return self._block("DestroyableBlock", "Block", x, y, w, h, rot, hint)
    def tnt(self, x, y, hint=0):
        sets = {"HintView": {"numberOfHit": hint}} if hint else None
        self.items.append(inst("TntBlock", self._name("Tnt"), (x, y), None, 0, sets)); return self
    def mover(self, x, y, travel, period=4):
        """A platform that moves from (x, y) by `travel` and back, once every `period` seconds, on
        the framework's ping-pong mover. That mover turns at its bounds and needs both bounds of a
        moving axis away from its start, so it starts halfway and heads for the far end first."""
        tx, ty = travel
        assert (tx == 0) != (ty == 0), "a platform moves along x or along y"
        half = [tx / 2, ty / 2, 0]
        # The mover goes along its local y: up for a flat platform, along x once turned by -90.
        # Heading for the far end first means a local y that points there.
        along = ty if ty else tx
        rot = (0 if ty > 0 else 180) if ty else (-90 if tx > 0 else 90)
        sets = {"PositionPingPongChanger": {"minPosOffset": [-abs(half[0]) or 0, -abs(half[1]) or 0, 0],
                                            "maxPosOffset": [abs(half[0]), abs(half[1]), 0],
                                            "moveSpeed": round(abs(along) / (period / 2), 3)}}
        o = inst("MovingPlatform", self._name("Platform"), (x + half[0], y + half[1]), (1.6, 0.4), 0, sets)
        o["rotation"] = [0, 0, rot]
        self.items.append(o); return self
    def beam(self, x, y, turn=1):
        """A beam turning slowly in the screen plane (one degree a second); `turn` -1 turns it
        clockwise."""
        o = inst("TurningBeam", self._name("Beam"), (x, y), (2.0, 0.3), 0, {"SmoothRotation": {"rotationVector": [0, 0, turn]}})
        self.items.append(o); return self
    def write(self):
        # The ground first: the style's backdrop behind everything.
        doc = {"object": {"name": f"Level{self.n}", "children": [{"template": "Items/Backdrop", "name": "Backdrop"}] + self.items}}
        with open(os.path.join(OUT, f"{self.n}.json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")

def levels():
    v = {}
    # 1: one destroyable block holds the hero over the star.
    v[1] = L(1).hero(0, 2.7).dest(0, 2, hint=1).star(0, -2)
    # 2: a strong ramp must stay: it carries the hero to the star.
    v[2] = L(2).hero(-1.6, 3.2).dest(-1.6, 2.5, 1.6, hint=1).strong(-0.7, 0.4, 3.2, 0.4, -25).star(1.4, -2.2, (False, True), 2.0)
    # 3: an explosion clears the way.
    v[3] = L(3).hero(0, 2.9).tnt(0, 2.2, hint=1).star(0, -2.4)
    # 4: two destroyable blocks, top first.
    v[4] = L(4).hero(0, 3.7).dest(0, 3.0, hint=1).dest(0, 1.2, hint=2).star(0, -2.4)
    # 5: a decoy: the block under the star must stay.
    v[5] = L(5).hero(-1.6, 3.2).dest(-1.6, 2.5, 1.6, hint=1).strong(-0.7, 0.4, 3.2, 0.4, -25).star(1.4, -2.2, (False, True), 2.0).dest(1.4, -2.9, 2.4)
    # 6: explosion then a ramp.
    v[6] = L(6).hero(-1.6, 3.4).tnt(-1.6, 2.7, hint=1).strong(-0.6, 0.6, 3.2, 0.4, -25).star(1.4, -2.0, (False, True), 2.0)
    # 7: destroyable, then explosive.
    v[7] = L(7).hero(0, 4.0).dest(0, 3.3, hint=1).tnt(0, 1.4, hint=2).star(0, -2.6)
    # 8: ramp to the left, decoys on the right.
    v[8] = L(8).hero(1.6, 3.2).dest(1.6, 2.5, 1.6, hint=1).strong(0.7, 0.4, 3.2, 0.4, 25).star(-1.4, -2.2, (True, False), 2.0).dest(2.2, -1.0, 1.2).strong(2.2, -3.0, 1.2)
    # 9: three blocks in a column.
    v[9] = L(9).hero(0, 4.4).dest(0, 3.7, hint=1).dest(0, 2.0, hint=2).dest(0, 0.3, hint=3).star(0, -3.0)
    # 10: explosion, destroyable, ramp.
    v[10] = L(10).hero(-1.6, 4.4).tnt(-1.6, 3.7, hint=1).dest(-1.6, 1.8, 1.6, hint=2).strong(-0.6, -0.2, 3.2, 0.4, -25).star(1.4, -2.8, (False, True), 2.0)
    # From here on the ideas combine, and moving parts join in.
    for n, (x, kinds) in {11: (0, "dtd"), 14: (0.5, "ddtd"), 15: (0, "dt"), 18: (-0.5, "tdd"), 20: (0, "dtdd"),
                          22: (0.4, "tdtd"), 25: (-0.4, "ddtt"), 27: (0, "tdtdd"), 30: (0.3, "dtdtd")}.items():
        v[n] = column(L(n), x, kinds)
    for n, (side, kinds) in {12: (1, "t"), 13: (-1, "td"), 16: (1, "d"), 17: (-1, "t"), 19: (1, "td"), 21: (-1, "dd"),
                             23: (1, "tt"), 24: (-1, "dt"), 26: (1, "dtd"), 28: (-1, "tdt"), 29: (1, "ddt")}.items():
        v[n] = ramp(L(n), side, kinds)
    v[12].dest(1.4, -2.9, 2.4)
    v[15].mover(-2.3, -1.5, (0, 2)).beam(2.4, 2.0)
    v[16].beam(-1.8, -2.6)
    v[17].mover(-2.2, 2.4, (0, 1.2), 3)
    v[18].beam(2.3, 0.0, -1)
    v[19].mover(2.2, 3.2, (0, -1.0), 5)
    v[20].beam(-2.4, 1.0).beam(2.4, 1.0, -1)
    v[21].beam(-1.8, 3.2)
    v[22].mover(-2.3, 3.0, (0, -2.5), 5).mover(2.3, -0.5, (0, 2.5), 5)
    v[23].beam(-1.8, -2.8, -1)
    v[24].mover(-2.4, 3.6, (0, -1.5), 4).beam(2.4, -1.5)
    v[25].beam(2.4, 2.5).beam(-2.4, -1.0, -1)
    v[26].mover(2.3, 4.2, (0, -1.2), 3)
    v[27].mover(-2.4, 2.0, (0, 2.0), 4).beam(2.4, 0.0)
    v[28].beam(1.8, -3.2).mover(-2.4, 4.0, (0, -1.0), 3)
    v[29].beam(-1.9, -3.0, -1).mover(2.3, 4.6, (0, -1.0), 4)
    v[30].beam(-2.4, 2.0).beam(2.4, -1.0, -1)
    return v

def column(lv, x, kinds, gap=1.7):
    """The hero on top of a column of removable blocks, tapped top first, over the star."""
    top = 2.2 + gap * (len(kinds) - 1) / 2
    lv.hero(x, top + 0.7)
    y = top
    for i, k in enumerate(kinds):
        if k == "t": lv.tnt(x, y, hint=i + 1)
        else: lv.dest(x, y, hint=i + 1)
        y -= gap
    return lv.star(x, y - 0.6)

def ramp(lv, side, kinds, gap=1.9):
    """Removable blocks over a strong ramp that rolls the hero into the star's corner; side 1 rolls
    to the right, -1 to the left."""
    x = -1.6 * side
    y = 2.5 + gap * (len(kinds) - 1)
    lv.hero(x, y + 0.7)
    for i, k in enumerate(kinds):
        if k == "t": lv.tnt(x, y, hint=i + 1)
        else: lv.dest(x, y, 1.6, hint=i + 1)
        y -= gap
    ry = 0.4 - 0.4 * max(0, len(kinds) - 2)
    lv.strong(-0.7 * side, ry, 3.2, 0.4, -25 * side)
    return lv.star(1.4 * side, ry - 2.6, (side < 0, side > 0), 2.0)

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    only = {int(a) for a in sys.argv[1:]}
    for n, lv in levels().items():
        if not only or n in only: lv.write()

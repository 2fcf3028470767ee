#!/usr/bin/env python3
"""Writes assets/Levels/<n>.json from the layouts below (x right, y up, the level in z = 0).

Each level is one puzzle with a designer's note ("note") and what the level verifier must prove
("verify": tap sequences that must lose, whether the solution needs its movers, tap times).

Items: hero(x, y); star(x, y) with the walls asked for; strong/dest(x, y, w, h, rot); tnt(x, y);
crate(x, y, w, h), a loose box that gravity and explosions move but taps do not remove;
mover(x, y, travel, period) and beam(x, y, turn), the framework's motion effects; on hinges:
trapdoor(x, y, length, side) a flap, seesaw(x, y, length, tilt) a plank on a hub, weight(px, py,
angle) a ball on a rod; domino(x, y, w, h) a tall loose block that topples. A hint number
on a block gives its place in the tap order. fork, lid_gate and push are parts several levels
share. Items are named by kind and count (Block1, Block2, Tnt1, Strong1, ...), which is how traps
name them. Every level stands on the style's backdrop,
and every item template carries its style looks (Items/Looks), so a style change shows everywhere.

The view: x within about +-3.6 on a 9:21 phone, y from about -6 to 6.5 on a 3:4 one; a hero below
y -5 has lost, so an open edge or a pit leads there.

Run again, it writes the same bytes."""
import json, os, sys

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Levels")


def num(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


def inst(tpl, name, pos, scale=None, rot=0, sets=None):
    o = {"template": "Items/" + tpl, "name": name, "position": [num(pos[0]), num(pos[1]), 0]}
    if scale: o["scale"] = [num(scale[0]), num(scale[1]), 1]
    if rot: o["rotation"] = [0, 0, num(rot)]
    if sets: o["set"] = sets
    return o


class L:
    def __init__(self, n, note):
        self.n, self.note, self.items, self.count = n, note, [], {}
        self.traps, self.trap_times, self.hint_times, self.needs_movers = [], [], None, False
        self.ox, self.oy = 0, 0

    def at(self, ox, oy):
        """Places the items that follow relative to (ox, oy): a part of one level used in another."""
        self.ox, self.oy = ox, oy; return self

    def _add(self, tpl, base_or_name, x, y, scale=None, rot=0, sets=None, named=False):
        name = base_or_name if named else self._name(base_or_name)
        self.last = name
        self.items.append(inst(tpl, name, (x + self.ox, y + self.oy), scale, rot, sets))
        return self.items[-1]

    def _name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    def _hint(self, hint):
        return {"HintView": {"numberOfHit": hint}} if hint else None

    def hero(self, x, y):
        self._add("Hero", "Hero", x, y, named=True); return self

    def star(self, x, y, walls=(True, True), wall_h=1.4, tilt=0):
        """The star, with a catching wall on each side asked for (left, right); `tilt` degrees
        slope it, so that the ball rests against the lower end's wall."""
        self._add("Star", "Star", x, y, rot=tilt, named=True)
        # The star itself, standing on the pad behind where the ball comes to rest.
        self._add("GoalStar", "GoalStar", x, y + 0.7, named=True)["position"][2] = 0.45
        self.last = "Star"
        if walls[0]: self.strong(x - 1.0, y + wall_h / 2 - 0.2, 0.3, wall_h)
        if walls[1]: self.strong(x + 1.0, y + wall_h / 2 - 0.2, 0.3, wall_h)
        return self

    def strong(self, x, y, w=2, h=0.5, rot=0):
        self._add("StrongBlock", "Strong", x, y, (w, h), rot); return self

    def dest(self, x, y, w=2, h=0.5, rot=0, hint=0):
        self._add("DestroyableBlock", "Block", x, y, (w, h), rot, self._hint(hint)); return self

    def tnt(self, x, y, hint=0):
        self._add("TntBlock", "Tnt", x, y, None, 0, self._hint(hint)); return self

    def crate(self, x, y, w=0.8, h=0.8, mass=None):
        self._add("Crate", "Crate", x, y, (w, h), 0, {"Rigidbody": {"mass": num(mass)}} if mass else None); return self

    def mover(self, x, y, travel, period=4, size=(1.6, 0.4), tilt=0):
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
        scale = size if ty else (size[1], size[0])
        sets = {"PositionPingPongChanger": {"minPosOffset": [num(-abs(half[0])), num(-abs(half[1])), 0],
                                            "maxPosOffset": [num(abs(half[0])), num(abs(half[1])), 0],
                                            "moveSpeed": num(abs(along) / (period / 2))}}
        self._add("MovingPlatform", "Platform", x + half[0], y + half[1], scale, 0, sets)["rotation"] = [0, 0, num(rot + tilt)]
        # Its track behind it, the whole way it goes: a post that moves looks it before it moves.
        platform = self.last
        track = self._add("MoverTrack", "Track", x + half[0], y + half[1], (0.12, abs(along) + scale[1]), rot + tilt)
        track["position"][2] = 0.55
        track["scale"][2] = 0.05
        self.last = platform
        return self

    def beam(self, x, y, turn=1, length=2.0, rot=0):
        """A beam turning slowly in the screen plane (one degree a second) from `rot` degrees;
        `turn` -1 turns it clockwise."""
        self._add("TurningBeam", "Beam", x, y, (length, 0.3), rot, {"SmoothRotation": {"rotationVector": [0, 0, turn]}})
        # The hub it turns about, in front of it; round, so it need not turn.
        beam = self.last
        self._add("Pivot", "Pivot", x, y)["position"][2] = -0.56
        self.last = beam
        return self

    def seesaw(self, x, y, length=3.0, tilt=0, low=-20, high=20):
        """A plank on a hinge at its middle (x, y), starting tilted `tilt` degrees, free to tip
        from `low` to `high` degrees beyond that. Its hub in front."""
        self._add("Seesaw", "Seesaw", x, y, (length, 0.25), tilt,
                  {"HingeJoint": {"minAngle": num(low), "maxAngle": num(high)}})
        plank = self.last
        self._add("Pivot", "Pivot", x, y)["position"][2] = -0.56
        self.last = plank
        return self

    def trapdoor(self, x, y, length=2.0, side=1, drop=90, tilt=8):
        """A flap hinged at (x, y) reaching `length` towards `side` (1 right, -1 left), its free
        end raised by `tilt` degrees so that what lies on it rests at the hinge: once nothing
        holds that end up, it swings down by up to `drop` degrees."""
        import math
        a = math.radians(tilt)
        cx, cy = x + side * length / 2 * math.cos(a), y + length / 2 * math.sin(a)
        limits = {"minAngle": num(-drop), "maxAngle": 0} if side > 0 else {"minAngle": 0, "maxAngle": num(drop)}
        self._add("Trapdoor", "Trapdoor", cx, cy, (length, 0.25), tilt if side > 0 else 180 - tilt, {"HingeJoint": limits})
        flap = self.last
        self._add("Pivot", "Pivot", x, y)["position"][2] = -0.56
        self.last = flap
        return self

    def weight(self, px, py, angle):
        """A heavy ball on a two-unit rod hinged at (px, py), starting `angle` degrees from
        hanging straight down (positive: out to the right)."""
        import math
        a = math.radians(angle)
        x, y = px + 2 * math.sin(a), py - 2 * math.cos(a)
        self._add("Weight", "Weight", x, y, None, angle)
        ball = self.last
        self._add("Pivot", "Pivot", px, py)["position"][2] = -0.56
        self.last = ball
        return self

    def domino(self, x, y, w=0.3, h=1.4):
        """A tall loose box standing on y (its foot), that topples."""
        self._add("Domino", "Domino", x, y + h / 2, (w, h)); return self

    def trap(self, *names, times=None):
        """A tap sequence that must lose the level."""
        self.traps.append(list(names)); self.trap_times.append(times); return self

    def times(self, *t):
        """Game seconds of the hinted taps, where the solution needs its moments."""
        self.hint_times = [num(x) for x in t]; return self

    def room(self, x0, y0, x1, y1):
        """Where the level's play reaches beyond its objects (a ball thrown up): the level camera
        frames it too. The verifier's frame check says how far the hint run reaches."""
        self.frame_room = [[num(x0), num(y0)], [num(x1), num(y1)]]; return self

    def share(self, most):
        """The most of the verifier's short tap sequences that may win (0..1), where taps that
        come after the ball is past harmless blocks are no shortcut."""
        self.search_share = most; return self

    def movers(self):
        """The solution needs the movers: frozen, the hint run must not win."""
        self.needs_movers = True; return self

    def document(self):
        verify = {}
        if self.traps: verify["traps"] = self.traps
        if self.needs_movers: verify["movers"] = True
        if self.hint_times: verify["hintTimes"] = self.hint_times
        if getattr(self, "search_share", None) is not None: verify["searchShare"] = num(self.search_share)
        if any(self.trap_times):
            verify["trapTimes"] = [[num(x) for x in t] if t else [round(0.5 + 0.6 * i, 1) for i in range(len(tr))]
                                   for t, tr in zip(self.trap_times, self.traps)]
        children = [{"template": "Items/Backdrop", "name": "Backdrop"}] + self.items
        # One item a line: a level reads (and diffs) as its list of parts.
        lines = ["{", ' "note": ' + json.dumps(self.note) + ","]
        if verify: lines.append(' "verify": ' + json.dumps(verify) + ",")
        head = ' "object": {"name": ' + json.dumps(f"Level{self.n}")
        room = getattr(self, "frame_room", None)
        if room:
            head += ', "components": ' + json.dumps([{"type": "LevelFrame", "roomMin": room[0], "roomMax": room[1]}])
        lines.append(head + ', "children": [')
        lines.append(",\n".join("  " + json.dumps(c) for c in children))
        lines.append(" ]}")
        lines.append("}")
        return "\n".join(lines) + "\n"

    def write(self):
        with open(os.path.join(OUT, f"{self.n}.json"), "w") as f:
            f.write(self.document())


# Parts that several levels share; each returns the names of its removable blocks.

def fork(lv, x, y, side, hint=0):
    """The ball rests in the V of two breakable arms at (x, y + 0.6); taking away the arm on `side`
    (-1 left, 1 right) lets it roll off the other arm and drop on that side, about 1 unit out."""
    lv.dest(x - 0.65, y, 1.6, 0.3, -25, hint=hint if side < 0 else 0); left = lv.last
    lv.dest(x + 0.65, y, 1.6, 0.3, 25, hint=hint if side > 0 else 0); right = lv.last
    return (left, right) if side < 0 else (right, left)


def lid_gate(lv, x, y, side, lid_hint=0, gate_hint=0, hero=True):
    """The ball on a gate at (x, y) over a breakable lid that slopes down towards `side`: opened
    first, the lid lets the dropped ball fall straight on; left in place, it rolls the ball off
    to that side."""
    if hero: lv.hero(x, y + 0.7)
    lv.dest(x + 0.7 * side, y - 2.0, 2.6, 0.3, -30 * side, hint=lid_hint); lid = lv.last
    lv.dest(x, y, 1.2, 0.4, hint=gate_hint); gate = lv.last
    return lid, gate


def push(lv, y, floor_hint=0, tnt_hint=0, post=None, blast_over=False):
    """The blast at the left end of a breakable floor at height y rolls the ball resting at
    x -0.5 off the step, over a breakable landing and into the star's corner.
    The floor and the landing are traps, and so is the star's far wall. With `post` (a period), a rising and sinking post stands
    at the star's open end instead of a wall, and with `blast_over` an explosive block over the star."""
    lv.tnt(-2.9, y + 0.6, hint=tnt_hint); tnt = lv.last
    lv.dest(-1.65, y, 3.5, 0.4, hint=floor_hint); floor = lv.last
    lv.dest(0.9, y - 0.4, 1.6, 0.4); landing = lv.last
    if post:
        lv.star(2.4, y - 0.4, (False, False)).mover(3.35, y + 0.2, (0, -2.0), post, (0.3, 1.2))
        # Over the star, a blast that throws out a ball waiting there.
        if blast_over: lv.tnt(2.0, y + 1.2)
    else:
        # The star slopes to its breakable far wall: that wall must stay, whenever it is tapped.
        lv.star(2.4, y - 0.4, (False, False), tilt=-6).dest(3.4, y - 0.5, 0.3, 1.2)
    return tnt, floor, landing


def pinned_weight(lv, px, py, angle, hint=0):
    """A weight hinged at (px, py), `angle` degrees out from hanging, on a breakable pin right under
    it; the pin gone, it swings through the bottom of its arc at (px, py - 2)."""
    import math
    a = math.radians(angle)
    lv.weight(px, py, angle); ball = lv.last
    lv.dest(px + 2 * math.sin(a), py - 2 * math.cos(a) - 0.57, 0.6, 0.3, hint=hint)
    return ball, lv.last


def a_post(lv, x, y, travel, period):
    """A post at a star's far end that rises by `travel` from (x, y) first and sinks back, once
    every `period` seconds. Upright and heading up, it needs no turn from the platform template's
    quarter turn; a level document leaves a zero turn out (and would read back the template's),
    so it turns a full circle instead."""
    lv.mover(x, y, (0, travel), period, (0.3, 1.2))
    post = next(i for i in lv.items if i["name"] == lv.last)
    if post.get("rotation") == [0, 0, 0]: post["rotation"] = [0, 0, 360]
    return lv


def levels():
    v = {}

    def lv(n, note):
        v[n] = L(n, note)
        return v[n]

    lv(1, "Tap the block under the ball: it drops onto the star.") \
        .hero(0, 2.7).dest(0, 2, hint=1).star(0, -2)
    lv(2, "Strong blocks stay: the grey ramp rolls the ball into the star's corner.") \
        .hero(-1.6, 3.2).dest(-1.6, 2.5, 1.6, hint=1).strong(-0.7, 0.4, 3.2, 0.4, -25).star(1.4, -2.2, (False, True), 2.0)
    lv(3, "An explosive block goes when tapped and leaves the way open.").room(-1.2, -2.6, 1.2, 7.3) \
        .hero(0, 2.9).tnt(0, 2.2, hint=1).star(0, -2.4)
    lv(4, "A wrong tap loses: the ball rolls over a breakable bridge, and breaking it first drops the ball into the pit.") \
        .hero(-2.6, 4.2).dest(-2.6, 3.5, 1.2, hint=1).strong(-1.2, 2.3, 3.6, 0.3, -25) \
        .dest(1.0, 1.2, 1.4, 0.3).star(2.4, 1.2, (False, True), 1.2).trap("Block2", "Block1")
    lv(5, "Two look alike: the ball sits between two breakable arms; the one on the star's side lets it drop onto the star, the other tips it into the pit.") \
        .hero(0, 2.9).dest(-0.65, 2.3, 1.6, 0.3, -25, hint=1).dest(0.65, 2.3, 1.6, 0.3, 25) \
        .star(-1.0, -1.8).trap("Block2")
    lv(6, "Order matters: open the lid before the ball comes down, or it rolls off the lid and out. Then the ramp rolls it over the breakable bridge into the star's corner: the bridge and the star's breakable far wall must stay.") \
        .hero(-2.6, 5.4).dest(-3.0, 3.4, 2.0, 0.3, 30, hint=1).dest(-2.6, 4.7, 1.2, 0.4, hint=2) \
        .strong(-1.2, 2.3, 3.6, 0.3, -25).dest(1.0, 1.2, 1.4, 0.3).star(2.4, 1.2, (False, False)).dest(3.4, 1.6, 0.3, 1.2) \
        .trap("Block2").trap("Block3", "Block1", "Block2").trap("Block4", "Block1", "Block2")
    lv(7, "An explosion pushes: the blast rolls the ball off its ledge, across the landing below and into the star's corner, where it leans on the breakable far wall. The breakable floor under the ball, the landing and that wall must stay.") \
        .tnt(-2.9, 0.6, hint=1).hero(-0.5, 0.6).dest(-1.65, 0, 3.5, 0.4) \
        .dest(0.9, -0.4, 1.6, 0.4).star(2.4, -0.4, (False, False), tilt=-6).dest(3.4, -0.1, 0.3, 1.2) \
        .trap("Block1").trap("Block2", "Tnt1").trap("Block3", "Tnt1", times=[0.5, 3.0]).share(0.12)
    lv(8, "A blast from below throws the ball across to the star: it hits the explosive block standing over the star's far end and drops into the corner, where it leans on the breakable wall. Both must stay: without the block the ball flies on, without the wall it rolls off, and the block's own blast throws it out.").room(-3.2, -1.2, 3.0, 4.6) \
        .strong(-1.9, -1.0, 2.6, 0.4).tnt(-1.9, -0.4, hint=1).hero(-1.5, 0.4) \
        .star(1.3, 1.6, (False, False), tilt=-12).dest(2.3, 1.8, 0.3, 0.8).tnt(2.65, 2.9) \
        .trap("Tnt2", "Tnt1").trap("Block1", "Tnt1").trap("Tnt1", "Tnt2", times=[0.5, 2.5]).trap("Tnt1", "Block1", times=[0.5, 2.5])
    lv(9, "A block knocked into place: the blast throws the loose crate into the chute, it fills the notch, and the ball rolls over it to the star, where it leans on the breakable far wall. Released well before the blast, the ball drops into the notch; the notch's breakable floor opens it to the pit, and the far wall must stay.") \
        .strong(-3.35, 2.2, 0.3, 2.4).hero(-2.8, 2.65).dest(-2.8, 2.1, 0.8, 0.3, hint=2).strong(-2.3, 0.85, 1.8, 0.3, -15) \
        .strong(-0.5, 0, 2.2, 0.4).dest(1.05, -0.75, 0.9, 0.3).star(2.3, 0, (False, False), tilt=-6).dest(3.3, 0.3, 0.3, 1.2) \
        .strong(0.525, 2.15, 0.15, 1.7).strong(1.575, 2.6, 0.15, 2.6) \
        .strong(-0.3, 2.9, 1.4, 0.3).tnt(-0.75, 3.45, hint=1).crate(0.05, 3.45) \
        .trap("Block2", "Block1").trap("Block1", "Tnt1", "Block2", times=[0.5, 2.5, 4.5]).trap("Block3", "Tnt1", "Block1", times=[0.5, 0.5, 2.5])
    lv(10, "Timing: the post at the star's far end rises and sinks; let the ball go so that it gets there while the post is up, bounces back and leans on the breakable bridge's end. Too early or too late, it rolls over the sunken post into the pit; the bridge and the explosive block beside the ball are traps.") \
        .hero(-2.6, 2.6).dest(-2.6, 1.9, 1.0, 0.4, hint=1).tnt(-1.5, 2.6).strong(-1.6, 0.8, 2.6, 0.3, -20) \
        .dest(-0.1, 0.1, 1.0, 0.3).star(1.15, -0.45, (False, False), tilt=18)
    a_post(v[10], 2.1, -1.85, 2.0, 4) \
        .movers().times(2.7).trap("Block1", times=[1.1]).trap("Block1", times=[3.8]).trap("Tnt1").trap("Block2", "Block1", times=[0.5, 2.7]) \
        .trap("Block1", "Block2", times=[2.7, 7.0])
    lv(11, "Order of three: open the lid, drop the ball down the ramp into the dip at its foot, and take away the breakable slope there only once the ball has stopped rocking: taken away before, it lets the ball shoot off the ramp's end past the star. Dropped before the lid is open, the ball rolls off the lid and out; in the star it leans on the breakable wall, which must stay.") \
        .hero(-2.3, 5.0).dest(-2.3, 4.3, 1.2, 0.4, hint=2).dest(-2.7, 2.9, 2.2, 0.3, 30, hint=1) \
        .strong(-1.6, 1.4, 2.6, 0.3, -20).dest(0.47, 1.5, 2.0, 0.3, 30, hint=3) \
        .star(0.0, -2.4, (True, False), tilt=-6).dest(1.0, -2.0, 0.3, 1.2) \
        .times(0.5, 1.1, 6.5).trap("Block1").trap("Block2", "Block1", "Block3", times=[0.5, 1.1, 2.0]) \
        .trap("Block4", "Block2", "Block1", "Block3", times=[0.5, 0.5, 1.1, 6.5])
    lv(12, "Choose, then mind the order: the left arm lets the ball down onto the sloping lid, so the lid must be open before the ball comes down on it; left in place, it rolls the ball off into the pit. The right arm tips the ball into the pit, and in the star the ball leans on the breakable wall, which must stay.") \
        .hero(-0.4, 4.3).dest(-1.05, 3.7, 1.6, 0.3, -25, hint=2).dest(0.25, 3.7, 1.6, 0.3, 25) \
        .dest(-1.2, 2.3, 2.6, 0.3, 30, hint=1).star(-1.3, -2.0, (True, False), tilt=-6).dest(-0.3, -1.6, 0.3, 1.2) \
        .times(0.5, 1.5).trap("Block2").trap("Block1").trap("Block4", "Block3", "Block1").share(0.08)
    lv(13, "Timing again, and a bridge that must stay: let the ball go while the post is up; break the bridge and it drops into the pit. Once the ball is in the star, the explosive block over it throws it out.") \
        .hero(-2.3, 2.6).dest(-2.3, 1.9, 1.0, 0.4, hint=1).strong(-2.0, 0.75, 1.4, 0.3, -20).dest(-0.6, 0, 1.6, 0.4) \
        .star(1.0, 0, (False, False)).mover(1.95, 0.6, (0, -2.0), 4, (0.3, 1.2)).tnt(0.5, 1.6) \
        .movers().times(0.9).trap("Block2", "Block1", times=[0.5, 0.9]).trap("Block1", "Tnt1", times=[0.9, 4.0])
    lv(14, "A turning beam: wait until it tips towards the star before letting the ball go; early, it rolls the other way into the pit. In the star it leans on the breakable far wall, which must stay.") \
        .hero(0.3, 2.0).dest(0.3, 1.4, 0.8, 0.3, hint=1).beam(0, 0.6, -1, 3.0, 6).star(2.3, -1.8, (False, False), tilt=-6).tnt(-1.0, 2.0) \
        .dest(3.3, -1.4, 0.3, 1.4).movers().times(8).trap("Block1").trap("Tnt1").trap("Block2", "Block1", times=[0.5, 8])
    lv(15, "Over the wall: the blast under the ball throws it over the wall towards the star's cup, and the cup's sloping lid must be gone before the ball comes down on it, or it rolls the ball off past the cup. In the cup the ball leans on the breakable far wall, which must stay; the explosive block on top of the wall throws the ball back.").room(-3.2, -1.2, 3.1, 4.4) \
        .strong(-1.9, -1.0, 2.6, 0.4).tnt(-1.9, -0.4, hint=2).tnt(0.3, 2.4).hero(-1.7, 0.4) \
        .strong(0.3, 0.5, 0.3, 3.0).star(1.9, -0.6, (True, False), tilt=-6).dest(2.9, -0.1, 0.3, 1.4).dest(1.9, 1.5, 2.4, 0.3, -15, hint=1) \
        .times(0.5, 3.0).trap("Tnt2").trap("Tnt1").trap("Block1", "Block2", "Tnt1", times=[0.5, 0.5, 3.0]).share(0.06)
    lv(16, "A blast on time: the explosion rolls the ball off the end of its breakable floor into the star, and the post at the star's far end must be up when the ball gets there; it bounces back and leans on the floor's end. Blasted too early or too late, the ball rolls over the sunken post into the pit, and the floor must stay.").room(-3.4, -2.8, 2.4, 1.6) \
        .tnt(-2.5, 0.6, hint=1).hero(-0.9, 0.6).dest(-1.65, 0, 3.5, 0.4) \
        .star(0.9, -0.8, (False, False), tilt=6).mover(1.85, -0.2, (0, -2.0), 5, (0.3, 1.2)) \
        .movers().times(3.2).trap("Block1").trap("Tnt1", times=[2.2]).trap("Tnt1", times=[4.2]).trap("Tnt1", "Block1", times=[3.2, 5.0])
    lv(17, "Choose the arm, then keep the bridge: the right arm lets the ball down the ramp and over the breakable bridge into the star, where it bounces off the far wall and leans on the bridge's end. The left arm leads into the pit; so do the bridge, tapped at any time, and the far wall, tapped before the ball gets there.") \
        .hero(-2.3, 4.55).dest(-2.8, 4.05, 1.2, 0.3, -25).dest(-1.8, 4.05, 1.2, 0.3, 25, hint=1) \
        .strong(-1.0, 2.5, 2.8, 0.3, -25).dest(0.95, 1.55, 1.4, 0.3).star(2.6, 1.0, (False, False), tilt=14).dest(3.6, 1.5, 0.3, 1.6) \
        .trap("Block1").trap("Block3", "Block2").trap("Block2", "Block3", times=[0.5, 5.0]).trap("Block4", "Block2").share(0.06)
    lv(18, "Order and timing together: open the lid first, or the ball comes down on it and rolls off into the pit; then let the ball go so that it gets to the star while the post at the far end is up, bounces back and leans on the breakable bridge's end. Too early or too late, it rolls over the sunken post into the pit; the bridge must stay.") \
        .hero(-2.6, 4.6).dest(-2.6, 3.9, 1.0, 0.4, hint=2).dest(-2.4, 2.5, 2.0, 0.3, 30, hint=1).strong(-1.6, 0.8, 2.6, 0.3, -20) \
        .dest(-0.1, 0.1, 1.0, 0.3).star(1.15, -0.45, (False, False), tilt=18)
    a_post(v[18], 2.1, -1.85, 2.0, 5) \
        .movers().times(0.5, 4.0).trap("Block1").trap("Block2", "Block1", times=[0.5, 2.8]).trap("Block2", "Block1", times=[0.5, 5.0]) \
        .trap("Block3", "Block2", "Block1", times=[0.5, 0.5, 4.0]).trap("Block2", "Block1", "Block3", times=[0.5, 4.0, 8.0])
    lv(19, "Open the lid, drop the ball into the fork, then pick the arm on the star's side. Dropped too soon, the ball rolls off the lid; the other arm tips it into the pit. In the star it leans on the breakable far wall, which must stay.") \
        .hero(0, 5.95).dest(0, 5.3, 1.0, 0.4, hint=2).dest(0.7, 4.2, 2.4, 0.3, -30, hint=1) \
        .dest(-0.65, 2.3, 1.6, 0.3, -25, hint=3).dest(0.65, 2.3, 1.6, 0.3, 25).star(-1.0, -1.8, (True, False), tilt=-6) \
        .dest(0.0, -1.3, 0.3, 1.4).times(0.5, 1.1, 3.0).trap("Block1").trap("Block2", "Block1", "Block4", times=[0.5, 1.1, 3.0]) \
        .trap("Block5", "Block2", "Block1", "Block3", times=[0.5, 0.5, 1.1, 3.0])
    lv(20, "Two turning beams tip opposite ways: let the ball go once the upper one leans left, and the lower one, leaning right, rolls it to the star. Too soon, the upper beam rolls the ball off its right end; too late, it is so steep that the ball shoots past the lower one. In the star it leans on the breakable wall, which must stay.").room(-2.0, -2.6, 3.7, 4.9) \
        .hero(2.5, 4.4).dest(2.5, 3.8, 0.8, 0.3, hint=1).beam(1.7, 2.8, 1, 3.0, -10).beam(0.1, 0.8, -1, 2.4, 8) \
        .star(2.5, -2.2, (True, False), tilt=-6).dest(3.5, -1.8, 0.3, 1.2).movers().times(10.5).trap("Block1").trap("Block1", times=[6.0]).trap("Block1", times=[13.5]).trap("Block2", "Block1", times=[0.5, 10.5])
    lv(21, "Two lids, one after the other: each lid must be open before the ball drops onto it. In the star it leans on the breakable far wall, which must stay.") \
        .star(-1.4, -3.6, (True, False), tilt=-6).dest(-0.4, -3.1, 0.3, 1.4)
    a = lid_gate(v[21], -1.4, 5.0, -1, 1, 2)
    v[21].strong(-2.35, 1.9, 0.3, 1.6).strong(-0.45, 1.9, 0.3, 1.6)
    b = lid_gate(v[21], -1.4, 1.2, 1, 3, 4, hero=False)
    v[21].trap(a[1]).trap(a[0], a[1], b[1]).trap("Block1", a[0], a[1], b[0], b[1])
    lv(22, "Choose the arm and the moment: the right arm drops the ball onto the ramp to the star, and only while the post at the star's far end is up does the ball bounce back and lean on the breakable bridge's end. The left arm, the explosive block and the bridge are traps.") \
        .hero(-2.1, 3.6)
    good, bad = fork(v[22], -2.1, 3.0, 1, 1)
    v[22].strong(-1.1, 0.8, 2.2, 0.3, -20).dest(0.4, 0.15, 1.0, 0.3).star(1.65, -0.4, (False, False), tilt=18).tnt(-0.4, 3.7)
    a_post(v[22], 2.6, -1.8, 2.0, 4).movers().times(2.9).trap(bad).trap("Tnt1").trap(good, times=[1.5]).trap(good, times=[3.8]) \
        .trap("Block3", good, times=[0.5, 2.9]).trap(good, "Block3", times=[2.9, 7.0])
    lv(23, "Choose twice: the upper fork drops the ball onto the long arm of the lower one, and each fork has one arm that leads to the pit. Open the lower fork only once the ball has come to rest in it: opened while the ball still rocks, it throws the ball past the star. In the star it leans on the breakable wall, which must stay.") \
        .hero(1.0, 4.8).star(-2.0, -2.6, (False, True), tilt=6).dest(-3.0, -2.2, 0.3, 1.2)
    g1, b1 = fork(v[23], 1.0, 4.2, -1, 1)
    v[23].dest(-1.65, 1.5, 1.6, 0.3, -25, hint=2).dest(-0.17, 1.59, 2.0, 0.3, 25)
    v[23].times(0.5, 3.5).trap(b1).trap(g1, "Block5", times=[0.5, 3.5]).trap(g1, "Block4", times=[0.5, 1.5]).trap("Block1", g1, "Block4", times=[0.5, 0.5, 3.5])
    lv(24, "A blast in mid-air: let the ball fall, and set off the explosive block just as the ball drops past it, so that the blast throws it across onto the sloping shelf that leads into the star's corner. Too early or too late, the ball drops into the pit; the breakable far wall the ball leans on must stay.") \
        .hero(-1.6, 4.0).dest(-1.6, 3.4, 1.0, 0.3, hint=1).tnt(-2.8, 1.0, hint=2) \
        .strong(-0.45, -1.62, 1.3, 0.3, -12).star(0.8, -1.8, (False, False), tilt=-4).dest(1.8, -1.1, 0.3, 2.0).times(0.5, 0.95).trap("Block1").trap("Tnt1", "Block1").trap("Block1", "Tnt1", times=[0.5, 1.5]) \
        .trap("Block2", "Block1", "Tnt1", times=[0.5, 0.5, 0.95])
    lv(25, "Deliver, then blast: drop the ball beside the explosive block first, and only then blast it along to the star. Blasted first, the explosion pushes nothing.") \
        .hero(-0.5, 3.2).dest(-0.5, 2.5, 1.0, 0.4, hint=1)
    tnt, floor, landing = push(v[25], 0, tnt_hint=2)
    v[25].times(0.5, 2.5).trap(floor, "Block1").trap(landing, "Block1", tnt, times=[0.5, 1.1, 2.5])
    lv(26, "Lid, drop, blast: with the lid still there, the ball rolls down against the explosive block, and the blast then throws it clean over the star.")
    lid, gate = lid_gate(v[26], -0.5, 3.2, -1, 1, 2)
    tnt, floor, landing = push(v[26], 0, tnt_hint=3)
    v[26].times(0.5, 1.1, 3.0).trap(gate, tnt, times=[0.5, 3.0]).trap(floor, lid, gate)
    lv(27, "Two blasts in order: the upper one throws the crate down the chute into the notch, the lower one then rolls the ball over it to the star. The other way round, the ball drops into the empty notch.") \
        .tnt(-2.9, 0.6, hint=2).hero(-0.5, 0.6).dest(-1.65, 0, 3.5, 0.4).dest(0.55, -0.75, 0.9, 0.3).star(1.8, 0, (False, True), 1.2) \
        .strong(0.025, 2.65, 0.15, 2.7).strong(1.075, 3.1, 0.15, 3.6) \
        .strong(-0.8, 4.0, 1.4, 0.3).tnt(-1.25, 4.55, hint=1).crate(-0.4, 4.55) \
        .times(0.5, 2.5).trap("Block1").trap("Block2", "Tnt2", "Tnt1", times=[0.5, 1.1, 2.5])
    lv(28, "Open the lid, then wait for the beam: the lid under the ball slopes off into the pit, so it must go first; the beam below rolls the ball to the star only once it tips left. Let go early, it rolls off the beam's other end. The explosive block beside the ball throws it out, and in the star the ball leans on the breakable far wall, which must stay.") \
        .hero(-0.3, 4.4).dest(-0.3, 3.8, 0.8, 0.3, hint=2).dest(-0.9, 2.5, 2.2, 0.3, -25, hint=1).tnt(0.9, 4.4) \
        .beam(0, 0.6, 1, 3.0, -6).star(-2.3, -1.8, (False, False), tilt=6).dest(-3.3, -1.4, 0.3, 1.4) \
        .movers().times(0.5, 8).trap("Block1").trap("Block2", "Block1", times=[0.5, 2]).trap("Tnt1").trap("Block3", "Block2", "Block1", times=[0.5, 0.5, 8])
    lv(29, "A lift: roll the ball into the shaft while the lift waits at the bottom; it carries the ball up to the star, where the ball leans on the breakable far wall, which must stay. Too early or too late, the ball drops down the empty shaft.").room(-3.0, -3.7, 3.6, 4.5) \
        .hero(-2.5, 1.3).dest(-2.5, 0.7, 0.8, 0.3, hint=1).strong(-1.6, -0.55, 3.0, 0.3, -25) \
        .strong(-0.05, 1.0, 0.15, 2.0).strong(1.55, -0.3, 0.15, 3.6).star(2.4, 1.55, (False, False), tilt=-4).dest(3.4, 1.65, 0.3, 1.6) \
        .mover(0.75, -1.6, (0, 3.8), 7, (1.4, 0.3), -8).movers().times(3.6).trap("Block1").trap("Block2", "Block1", times=[0.5, 3.6])
    lv(30, "Up, then down: the blast under the ball throws it onto the high ledge; open the ledge to drop it into the fork, and pick the arm over the star. In the star it leans on the breakable far wall, which must stay.").room(-3.2, -3.2, 2.7, 4.4) \
        .strong(-1.9, -1.0, 2.6, 0.4).tnt(-1.9, -0.4, hint=1).tnt(-0.9, -0.4).hero(-1.7, 0.4) \
        .dest(1.2, 2.4, 1.6, 0.4, hint=2).strong(2.2, 2.9, 0.3, 1.2).star(0.4, -3.0, (True, False), tilt=-6)
    g, bad = fork(v[30], 1.2, 0.2, -1, 3)
    v[30].dest(1.4, -2.5, 0.3, 1.4).times(0.5, 3.0, 5.0).trap("Block4", "Tnt1", "Block1", g, times=[0.5, 0.5, 3.0, 5.0]).trap("Tnt2").trap("Tnt1", "Block1", bad, times=[0.5, 3.0, 5.0])
    lv(31, "Two clocks: the slowly turning beam rolls the ball towards the star only once it tips right, and the star's far end is a slowly rising and sinking post that must be up when the ball gets there. Let go very early, it rolls off the beam's other end; early, it waits on the beam, comes down while the post is low and rolls past it; too late, likewise. The explosive block beside the waiting ball throws it out.") \
        .hero(0.3, 2.0).dest(0.3, 1.4, 0.8, 0.3, hint=1).beam(0, 0.6, -1, 3.0, 6).tnt(1.3, 2.0) \
        .star(2.3, -1.8, (True, False), tilt=2).mover(3.25, -1.2, (0, -2.0), 10, (0.3, 1.2)).movers().times(14.75) \
        .trap("Block1").trap("Block1", times=[9]).trap("Block1", times=[20]).trap("Tnt1", "Block1", times=[5, 14.75])
    lv(32, "Two lids, then the blast: each lid must be open before the ball comes down on it; a lid left in place rolls the ball down against the explosive block, and the blast throws it over the star.")
    lid1, gate1 = lid_gate(v[32], -0.5, 5.6, -1, 1, 2)
    v[32].strong(-1.45, 2.65, 0.3, 0.9).strong(0.45, 2.65, 0.3, 0.9)
    lid2, gate2 = lid_gate(v[32], -0.5, 2.0, -1, 3, 4, hero=False)
    tnt, floor, landing = push(v[32], -1.0, tnt_hint=5)
    v[32].times(0.5, 1.1, 1.7, 2.6, 5.0).trap(gate1, tnt, times=[0.5, 4.0]).trap(lid1, gate1, gate2, tnt, times=[0.5, 1.1, 2.6, 5.0]).trap(floor, lid1, gate1, lid2, gate2)
    lv(33, "Drop, fill, blast: let the ball down beside the lower explosive block, throw the crate into the notch with the upper one, then blast the ball over the crate to the star, where it leans on the breakable far wall, which must stay. The upper blast knocks a waiting ball off its block.") \
        .tnt(-2.9, 0.6, hint=3).dest(-1.65, 0, 3.5, 0.4).dest(0.55, -0.75, 0.9, 0.3).star(1.8, 0, (False, False), tilt=-6) \
        .strong(0.025, 2.65, 0.15, 2.7).strong(1.075, 3.1, 0.15, 3.6) \
        .strong(-0.8, 4.0, 1.4, 0.3).tnt(-1.25, 4.55, hint=2).crate(-0.4, 4.55) \
        .hero(-0.6, 2.75).dest(-0.6, 2.2, 0.8, 0.3, hint=1).dest(2.8, 0.3, 0.3, 1.2) \
        .times(0.5, 1.5, 3.5).trap("Block1", "Block3", times=[0.5, 1.5]).trap("Block2", "Block3", "Tnt1", times=[0.5, 1.0, 2.0]) \
        .trap("Block4", "Block3", "Tnt2", "Tnt1", times=[0.5, 0.5, 1.5, 3.5])
    lv(34, "Open the lid, then catch the lift: the ball must reach the shaft while the lift waits at the bottom. On the star it leans on the breakable far wall, which must stay.") \
        .hero(-2.3, 3.7).dest(-2.3, 3.1, 0.8, 0.3, hint=2).dest(-2.8, 1.7, 1.4, 0.3, 30, hint=1).strong(-1.6, -0.55, 3.0, 0.3, -25) \
        .strong(-0.05, 1.0, 0.15, 2.0).strong(1.55, -0.3, 0.15, 3.6).star(2.4, 1.55, (False, False), tilt=-4) \
        .dest(3.4, 1.45, 0.3, 1.2).mover(0.75, -1.6, (0, 3.8), 6, (1.4, 0.3), -8).movers().times(0.5, 2.5).trap("Block1", times=[2.5]) \
        .trap("Block2", "Block1", times=[0.5, 1.1]).trap("Block3", "Block2", "Block1", times=[0.5, 0.5, 2.5])
    lv(35, "Up, then down through a lid: throw the ball onto the ledge, open the lid below, then open the ledge. With the lid still there the ball rolls off it into the pit. In the star it leans on the breakable far wall, which must stay.").room(-3.2, -2.6, 2.4, 4.4) \
        .strong(-1.9, -1.0, 2.6, 0.4).tnt(-1.9, -0.4, hint=1).tnt(-0.9, -0.4).hero(-1.7, 0.4) \
        .dest(1.2, 2.4, 1.6, 0.4, hint=3).strong(2.2, 2.9, 0.3, 1.2).dest(1.0, 0.6, 2.2, 0.3, 25, hint=2).star(1.2, -2.4, (True, False), tilt=-6).dest(2.2, -1.9, 0.3, 1.4) \
        .times(0.5, 3.0, 3.6).trap("Tnt2").trap("Tnt1", "Block1", times=[0.5, 3.0]).trap("Block1", "Tnt1", times=[0.5, 1.1]) \
        .trap("Block3", "Tnt1", "Block2", "Block1", times=[0.5, 0.5, 3.0, 3.6])
    lv(36, "Two lids and a fork: open the upper lid before the drop and the lower lid before the fork lets the ball go, and pick the arm over the star. In the star it leans on the breakable far wall, which must stay.") \
        .star(-1.0, -2.2, (True, False), tilt=-6).dest(0.0, -1.7, 0.3, 1.4)
    lid1, gate = lid_gate(v[36], 0, 5.6, 1, 1, 2)
    v[36].dest(-1.0, -0.2, 2.2, 0.3, 25, hint=3); lid2 = v[36].last
    g, bad = fork(v[36], 0, 2.3, -1, 4)
    v[36].times(0.5, 1.1, 1.7, 3.6).trap(gate).trap(lid1, gate, g, times=[0.5, 1.1, 3.6]).trap(lid1, gate, lid2, bad, times=[0.5, 1.1, 1.7, 3.6]) \
        .trap("Block1", lid1, gate, lid2, g, times=[0.5, 0.5, 1.1, 1.7, 3.6])
    lv(37, "Fill one gap, time the other: the blast throws the crate into the notch of the upper floor; then let the ball go so that it comes down the lower ramp while the stepping stone in the lower gap is up, and rolls over the breakable landing into the star's corner. Dropped before the crate, the ball sinks into the notch and stays. The landing and the star's breakable far wall must stay.") \
        .strong(-3.35, 2.2, 0.3, 2.4).hero(-2.8, 2.65).dest(-2.8, 2.1, 0.8, 0.3, hint=2).strong(-2.3, 0.85, 1.8, 0.3, -15) \
        .strong(-0.5, 0, 2.2, 0.4).strong(1.05, -0.8, 0.9, 0.3).strong(1.9, 0, 0.8, 0.4) \
        .strong(0.525, 2.15, 0.15, 1.7).strong(1.575, 2.6, 0.15, 2.6) \
        .strong(-0.3, 2.9, 1.4, 0.3).tnt(-0.75, 3.45, hint=1).crate(0.05, 3.45) \
        .strong(3.45, -0.9, 0.3, 2.4).strong(2.2, -1.95, 2.4, 0.3, 20).mover(0.45, -3.1, (0, -1.2), 14, (1.1, 1.2)) \
        .dest(-0.6, -2.7, 1.0, 0.4).star(-1.9, -2.7, (False, False), tilt=6).dest(-2.9, -2.5, 0.3, 1.2) \
        .movers().times(0.5, 5.3).trap("Block2", "Tnt1", "Block1", times=[0.5, 0.5, 5.3]).trap("Block3", "Tnt1", "Block1", times=[0.5, 0.5, 5.3]) \
        .trap("Tnt1", "Block1", times=[0.5, 8.0])
    lv(38, "Pick the arm, then blast: take away the fork's right arm so that the ball drops onto the floor of the explosive block, and set the block off once the ball has landed: the blast rolls the ball over the breakable landing into the star, where it leans on the breakable far wall. Set off first, the blast is wasted. The left arm drops the ball into the pit; the floor, the landing and the star's far wall must stay.")
    v[38].hero(-2.0, 3.10)
    e_g38, e_b38 = fork(v[38], -2.0, 2.5, 1, 1)
    e_tnt38, e_floor38, e_landing38 = push(v[38], -1.0, tnt_hint=2)
    v[38].times(0.8, 2.2).trap(e_b38).trap(e_floor38, e_g38, e_tnt38, times=[0.5, 0.8, 2.2]) \
        .trap(e_landing38, e_g38, e_tnt38, times=[0.5, 0.8, 2.2]).trap("Block5", e_g38, e_tnt38, times=[0.5, 0.8, 2.2])
    lv(39, "The lift with traps all round: open the lid, let the ball go on the lift's beat, and leave the breakable foot of the ramp, the explosive block and the star's breakable far wall alone.") \
        .hero(-2.3, 3.7).dest(-2.3, 3.1, 0.8, 0.3, hint=2).dest(-2.8, 1.7, 1.4, 0.3, 30, hint=1).strong(-2.05, -0.34, 2.0, 0.3, -25) \
        .dest(-0.65, -0.99, 1.0, 0.3, -25).tnt(-0.9, 3.2) \
        .strong(-0.05, 1.0, 0.15, 2.0).strong(1.55, -0.3, 0.15, 3.6).star(2.4, 1.55, (False, False), tilt=-4) \
        .dest(3.4, 1.45, 0.3, 1.2).mover(0.75, -1.6, (0, 3.8), 6, (1.4, 0.3), -8).movers().times(0.5, 2.5).trap("Block1", times=[2.5]) \
        .trap("Block3", "Block2", "Block1", times=[0.5, 1.0, 2.5]).trap("Tnt1").trap("Block4", "Block2", "Block1", times=[0.5, 0.5, 2.5])
    lv(40, "Two lids, then the blast on time: every lid open before the ball comes down on it, and the last blast timed to the post at the star's far end. The explosive block over the star throws a waiting ball out.")
    lid1, gate1 = lid_gate(v[40], -0.5, 5.6, -1, 1, 2)
    v[40].strong(-1.45, 2.65, 0.3, 0.9).strong(0.45, 2.65, 0.3, 0.9)
    lid2, gate2 = lid_gate(v[40], -0.5, 2.0, -1, 3, 4, hero=False)
    tnt, floor, landing = push(v[40], -1.0, tnt_hint=5, post=4, blast_over=True)
    v[40].movers().times(0.5, 1.1, 1.7, 2.6, 5.5).trap(gate1, tnt, times=[0.5, 4.0]).trap(lid1, gate1, gate2, tnt, times=[0.5, 1.1, 2.6, 5.5]) \
        .trap(floor, lid1, gate1, lid2, gate2).trap(lid1, gate1, lid2, gate2, tnt, "Tnt2", times=[0.5, 1.1, 1.7, 2.6, 5.5, 9.0])
    new_levels(lv, v)
    return v


def b_leaning_domino(lv, x, y, w, h, lean, hint=1):
    """A tall loose block standing on y at x, leaning `lean` degrees to the right against a
    breakable prop at its top: the prop gone, it falls to the right."""
    import math
    a = math.radians(lean)
    cx = x + h / 2 * math.sin(a)
    cy = y + w / 2 * math.sin(a) + h / 2 * math.cos(a) + 0.005
    lv._add("Domino", "Domino", cx, cy, (w, h), -lean); domino = lv.last
    top_x = cx + w / 2 * math.cos(a) + h / 2 * math.sin(a)
    top_y = cy - w / 2 * math.sin(a) + h / 2 * math.cos(a)
    lv.dest(top_x + 0.1, top_y - 0.15, 0.2, 0.3, hint=hint)
    return domino, lv.last


def new_levels(lv, v):
    """Levels 41 on: hinges and loose bodies (trapdoors, seesaws, a swinging weight, falling
    dominoes), then these with the older ideas."""
    lv(41, "A trapdoor swings: the latch under its free end holds it; taken away, the flap swings down into a slide, the ball rolls off its end onto the ramp, and the ramp rolls it back under the flap into the star's corner. The ramp, the stop at its top and the star's breakable far wall must stay while the ball needs them.") \
        .strong(-2.65, 2.5, 0.3, 0.7).trapdoor(-2.5, 2.0, 2.4, 1, drop=36).hero(-2.05, 2.55).dest(-0.2, 1.7, 0.3, 0.8, hint=1) \
        .dest(-0.2, -0.6, 3.2, 0.3, 24).dest(1.4, 0.35, 0.3, 1.0).star(-2.4, -1.9, (False, False), tilt=6).dest(-3.4, -1.7, 0.3, 1.2) \
        .trap("Block2", "Block1").trap("Block3", "Block1").trap("Block4", "Block1", times=[0.5, 0.5])
    lv(42, "A seesaw held down: the heavy crate on its low end keeps it from tipping, and the post at the end keeps the crate on. Take the post away first and the crate slides off; then the ball dropped on the high end tips the plank and rolls off it over the breakable landing into the star's corner. Dropped first, it rolls down against the crate, and the post then sends both off. The landing and the star's breakable far wall must stay.") \
        .seesaw(-0.9, 0.2, 3.4, 36, -60, 0).crate(-2.14, 0.1, 0.7, 0.7, mass=3).dest(-2.85, -0.15, 0.6, 0.8, hint=1).strong(-3.1, -2.6, 0.9, 0.3) \
        .hero(0.2, 2.55).dest(0.2, 2.0, 0.8, 0.3, hint=2).dest(1.3, -0.75, 1.2, 0.3).star(2.5, -1.3, (False, False), tilt=-6).dest(3.4, -1.0, 0.3, 1.2) \
        .times(0.5, 2.5).trap("Block2", "Block1", times=[0.5, 2.5]).trap("Block3", "Block1", "Block2", times=[0.5, 0.5, 2.5]) \
        .trap("Block4", "Block1", "Block2", times=[0.5, 0.5, 2.5])
    lv(43, "A swinging weight: take away its pin and the weight swings down and rolls the ball along the floor into the star's corner. Every piece of the floor must stay.")
    pinned_weight(v[43], -2.2, 2.5, -40, 1)
    v[43].hero(-2.2, 0.45).dest(-1.8, -0.1, 1.6, 0.3).dest(0.0, -0.1, 2.0, 0.3).dest(1.6, -0.1, 1.2, 0.3).star(2.6, -0.25, (False, False)) \
        .dest(3.5, 0.3, 0.3, 1.2).trap("Block2", "Block1").trap("Block3", "Block1", times=[0.5, 1.1]).trap("Block4", "Block1", times=[0.5, 1.1])
    lv(44, "Falling blocks make a bridge: take away the prop and the tall loose blocks fall one against the next, the last across the gap. Only then open the gate: the ball lands on that bridge and rolls down it into the star's corner; opened first, it drops through the gap. The star's breakable far wall must stay.") \
        .strong(-1.9, -0.15, 3.0, 0.3)
    b_leaning_domino(v[44], -3.0, 0, 0.25, 1.6, 15)
    v[44].domino(-1.95, 0, 0.25, 1.6).domino(-0.7, 0, 0.25, 1.5).strong(0.9, -0.45, 0.6, 0.3) \
        .hero(0.3, 2.2).dest(0.3, 1.65, 0.8, 0.3, hint=2).star(2.2, -1.2, (False, False), tilt=-6).dest(3.2, -0.9, 0.3, 1.2) \
        .times(0.5, 3.0).trap("Block2").trap("Block3", "Block1", "Block2", times=[0.5, 0.5, 3.0])
    lv(45, "A weight clears the seesaw: the heavy crate on the plank's low end holds it down. Let the weight go first: it swings down and knocks the crate off the end. Then the ball dropped on the high end tips the plank and rolls off it into the star's corner. Dropped first, it rolls down against the crate, and the weight comes down on it there. The star's breakable far wall must stay, even once the ball is in.") \
        .seesaw(0.6, 0, 3.4, -20, 0, 40).crate(1.83, 0.16, 0.7, 0.7, mass=3)
    pinned_weight(v[45], 2.65, 2.0, -90, 1)
    v[45].strong(3.35, 0.0, 0.3, 1.6).strong(2.9, -2.6, 1.0, 0.3) \
        .hero(-0.75, 2.05).dest(-0.75, 1.5, 0.8, 0.3, hint=2).star(-2.0, -1.6, (False, False), tilt=6).dest(-3.0, -1.4, 0.3, 1.2) \
        .times(0.5, 2.5).trap("Block3", "Block1", "Block2", times=[0.5, 0.5, 2.5]).trap("Block1", "Block2", "Block3", times=[0.5, 2.5, 6.0])
    lv(46, "A gentle swing and a lid: let go from low, the weight rolls the ball slowly along the floor of three pieces; off its end the ball drops onto the lid of the star's cup, which tips it into the pit unless it has been opened. Every piece of the floor must stay.")
    pinned_weight(v[46], -2.4, 2.5, -20, 2)
    v[46].hero(-2.4, 0.45).dest(-2.0, -0.1, 1.6, 0.3).dest(-0.6, -0.1, 1.2, 0.3).dest(0.6, -0.1, 1.2, 0.3) \
        .star(2.4, -2.4, (True, True), 1.6).dest(2.4, -1.0, 2.0, 0.3, -20, hint=1) \
        .trap("Block1").trap("Block2", "Block5", "Block1", times=[0.5, 0.5, 1.1]).trap("Block4", "Block5", "Block1", times=[0.5, 0.5, 1.1])

    levels_47_53(lv, v)
    levels_54_60(lv, v)


def c_catapult(lv, hint=0):
    """A seesaw with the ball on its low right end before a breakable stop, and a heavy crate on
    a shelf high over its other end: dropped, the crate flings the ball up and to the left, over
    about (1.5, 1.5). Returns the stop and the shelf."""
    lv.seesaw(0.8, -2.2, 4.4, -15, 0, 50).dest(3.1, -2.4, 0.3, 0.9); stop = lv.last
    lv.hero(2.5, -2.1)
    # The crate comes to rest in this corner, clear of the seesaw's low end.
    lv.strong(-1.45, -4.1, 1.9, 0.3).strong(-2.55, -3.5, 0.3, 1.5)
    lv.dest(-1.2, 3.0, 1.0, 0.3, hint=hint); shelf = lv.last
    lv.crate(-1.2, 3.5, mass=20)
    return stop, shelf


def levels_47_53(lv, v):
    """Levels 47 to 53: the hinges and loose bodies combined with the older ideas."""
    lv(47, "A trapdoor, a fork and a lid: take the latch and the flap swings down and rolls the ball into the fork; open the lid over the star, then take the fork's left arm. The right arm, or the lid left in place, tips the ball into the pit; in the star the ball leans on the breakable far wall, which must stay, and so must the stop behind the ball on the flap.") \
        .dest(-2.75, 5.0, 0.3, 0.7).trapdoor(-2.6, 4.5, 2.4, 1, drop=30).hero(-2.15, 5.05).dest(-0.3, 4.2, 0.3, 0.8, hint=1)
    good, bad = fork(v[47], 0.9, 2.0, -1, 3)
    v[47].dest(-0.1, -0.6, 2.2, 0.3, -25, hint=2).star(-0.1, -2.6, (True, False), tilt=-6).dest(0.9, -2.2, 0.3, 1.2) \
        .times(0.5, 1.5, 3.5).trap("Block2", bad, times=[0.5, 3.5]).trap("Block1").trap("Block2", good, times=[0.5, 3.5]) \
        .trap("Block6", "Block2", "Block5", good, times=[0.5, 0.5, 1.5, 3.5])
    lv(48, "A seesaw throws: take the sloping block under the heavy crate first, then drop the crate on the seesaw's high end; the low end flings the ball up onto the star's ledge, where the breakable wall holds it. The crate dropped first slides off the sloping block and misses; the stop at the seesaw's low end must stay.")
    stop, shelf = c_catapult(v[48], 2)
    v[48].dest(-1.2, 2.2, 1.4, 0.3, 30, hint=1).star(0.8, 0.2, (False, False), tilt=8).dest(-0.2, 0.5, 0.3, 1.4).room(-3.5, -3, 3.5, 6) \
        .times(0.5, 1.5).trap(stop)
    lv(49, "A throw on time, under a lid: take the sloping block under the crate, open the lid over the star's ledge, then drop the crate so that the ball the seesaw throws lands on the ledge while the post at its far end is up. With the post down the ball rolls off the ledge; with the lid in place it bounces off into the pit. The stop at the seesaw's low end must stay.")
    stop, shelf = c_catapult(v[49], 3)
    v[49].dest(-1.2, 2.2, 1.4, 0.3, 30, hint=1).star(0.8, 0.2, (False, False), tilt=8).mover(-0.15, 0.8, (0, -1.4), 8, (0.3, 1.2)) \
        .dest(0.9, 1.35, 2.2, 0.25, -15, hint=2).room(-3.5, -3, 3.5, 6).times(0.5, 1.1, 2.75) \
        .trap(stop).trap("Block3", shelf, times=[0.5, 2.75])
    lv(50, "Lower the bridge, then pick the arm: take the latch from the drawbridge's top and the flap falls across the gap; then the fork's right arm lets the ball down the breakable ramp and over the bridge into the star's corner, where it leans on the breakable far wall; the ramp and that wall must stay. Let go before the bridge is down, the ball drops into the gap; the left arm tips it into the pit.") \
        .hero(-1.8, 3.2)
    good, bad = fork(v[50], -1.8, 2.6, 1, 2)
    v[50].dest(-0.9, 0.6, 1.4, 0.3, -20); ramp = v[50].last
    flap, latch = d_bridge(v[50], 1.3, 0.075, 1.5, 100, 180, 1)
    v[50].star(2.25, -0.4, (False, False), tilt=-6).dest(3.2, -0.1, 0.3, 1.2) \
        .times(0.5, 1.1).trap(good, latch, times=[0.5, 1.1]).trap(good).trap(bad, latch).trap(latch, ramp, good, times=[0.5, 1.1, 1.7]).trap(ramp, latch, good) \
        .trap(latch, good, "Block5", times=[0.5, 1.1, 4.0])
    lv(51, "A seesaw on time: open the lid, then drop the ball on the plank's raised end so that the plank tips and rolls it off into the star while the post at the star's far end is up; there it leans on the breakable near wall, which must stay. Dropped with the lid in place, the ball rolls off the lid onto the plank's low end and into the pit; dropped while the post is down, it rolls past the star. The explosive block beside the ball throws it out.") \
        .seesaw(0.6, 0, 3.4, -20, 0, 40)
    lid, gate = lid_gate(v[51], -0.75, 3.4, 1, 1, 2)
    v[51].star(-2.2, -1.6, (False, False), tilt=-6).dest(-1.2, -1.4, 0.3, 0.8)
    a_post(v[51], -3.15, -3.0, 2.0, 4).tnt(-1.85, 4.1) \
        .movers().times(0.5, 2.85).trap(gate, times=[3.1]).trap(lid, gate, times=[0.5, 1.1]).trap("Tnt1").trap(lid, gate, "Block3", times=[0.5, 2.85, 6.5])
    lv(52, "Two drawbridges, then the trapdoor: take the latch from each bridge's top so that both lie across their gaps, then the latch from under the flap; the ball rolls off it, along the floor and over both bridges into the star's corner, where it leans on the breakable far wall. Released before both bridges are down, the ball drops into a gap; the stop behind the ball on the flap and the far wall must stay.") \
        .dest(-3.35, 1.8, 0.3, 0.7).trapdoor(-3.2, 1.3, 2.0, 1, drop=36).hero(-2.8, 1.85).dest(-1.35, 1.0, 0.3, 0.8, hint=3) \
        .strong(-2.25, -0.5, 2.3, 0.4)
    d_bridge(v[52], 0.0, -0.425, 1.1, 95, 180, 1)
    v[52].strong(0.275, -0.5, 0.25, 0.4)
    d_bridge(v[52], 1.5, -0.425, 1.1, 95, 180, 2)
    v[52].star(2.45, -0.9, (False, False), tilt=-6).dest(3.45, -0.6, 0.3, 1.2) \
        .trap("Block1").trap("Block2").trap("Block3", "Block2").trap("Block4", "Block2").trap("Block3", "Block2", "Block4", times=[0.5, 1.1, 3.5]) \
        .trap("Block3", "Block4", "Block2", "Block5", times=[0.5, 1.1, 1.7, 5.0])
    lv(53, "A bridge of falling blocks, then the trapdoor on time: take the prop and the tall loose blocks fall one against the next, the last across the gap. Then take the latch from under the flap so that the ball, rolling off it and down that bridge, reaches the star while the post at its far end is up. Released before the bridge is made, the ball drops through the gap; the stop behind the ball on the flap must stay.") \
        .strong(-1.9, -0.15, 3.0, 0.3)
    b_leaning_domino(v[53], -3.0, 0, 0.25, 1.6, 15)
    v[53].domino(-1.95, 0, 0.25, 1.6).domino(-0.7, 0, 0.25, 1.5).strong(0.9, -0.45, 0.6, 0.3).strong(0.75, -1.3, 0.3, 1.4).strong(0.7, 1.9, 0.2, 1.8) \
        .dest(-2.25, 2.9, 0.3, 0.7).trapdoor(-2.1, 2.4, 2.0, 1, drop=36).hero(-1.7, 2.95).dest(-0.25, 2.1, 0.3, 0.8, hint=2) \
        .star(2.2, -1.2, (False, False)).mover(3.15, -0.6, (0, -2.0), 4, (0.3, 1.2)) \
        .movers().times(0.5, 4.0).trap("Block3", times=[4.0]).trap("Block1", "Block3", times=[0.5, 5.5]).trap("Block2").trap("Block1", "Block2", "Block3", times=[0.5, 1.1, 4.0])



def d_bridge(lv, x, y, length, stand=80, rest=0, hint=0):
    """A drawbridge: a flap hinged at (x, y) standing `stand` degrees up from the x axis, on a
    breakable latch at its top; the latch gone, it falls to `rest` degrees and lies across the gap."""
    import math
    a = math.radians(stand)
    cx, cy = x + length / 2 * math.cos(a), y + length / 2 * math.sin(a)
    turn = rest - stand
    lv._add("Trapdoor", "Trapdoor", cx, cy, (length, 0.25), stand,
            {"HingeJoint": {"minAngle": num(min(0, turn)), "maxAngle": num(max(0, turn))}})
    flap = lv.last
    lv._add("Pivot", "Pivot", x, y)["position"][2] = -0.56
    # The latch on the side it falls to, against its face just under its top.
    side = 1 if turn < 0 else -1
    tx, ty = x + (length - 0.2) * math.cos(a), y + (length - 0.2) * math.sin(a)
    off = 0.125 + 0.15 + 0.03
    lv.dest(tx + side * off * math.sin(a), ty - side * off * math.cos(a), 0.3, 0.3, hint=hint)
    return flap, lv.last


def levels_54_60(lv, v):
    """Levels 54 to 60, the last and hardest: several ideas in one puzzle."""
    lv(54, "A drawbridge: take the latch from its top and the flap falls across the gap. Drop the ball beside the explosive block, lower the bridge, then blast the ball across it so that it reaches the star while the post at the star's far end is up. Blasted before the bridge is down, the ball drops into the gap; the floor under the ball must stay.") \
        .hero(-0.5, 3.2).dest(-0.5, 2.5, 1.0, 0.4, hint=1) \
        .tnt(-2.9, 0.6, hint=3).dest(-1.65, 0, 3.5, 0.4)
    d_bridge(v[54], 1.8, 0.075, 1.5, 100, 180, 2)
    v[54].star(2.75, -0.4, (False, False)).mover(3.7, 0.2, (0, -2.0), 4, (0.3, 1.2)) \
        .movers().times(0.5, 1.1, 4.9).trap("Block2", "Block1").trap("Block1", "Tnt1", times=[0.5, 2.5])

    lv(55, "A weight fills the notch: let it go and it knocks the crate off its shelf, down the chute and into the notch. Open the star's lid, then take the latch from under the trapdoor: the flap swings down and the ball rolls off it, over the crate and into the star. Released before the crate is in, the ball drops into the notch; left in place, the lid holds it off the star.") \
        .dest(-1.65, -1.5, 3.5, 0.4).dest(0.55, -2.25, 0.9, 0.3).strong(1.075, -1.85, 0.15, 1.1) \
        .star(1.95, -2.9, (False, True), 2.6).dest(1.95, -1.55, 1.5, 0.3, 12, hint=1) \
        .strong(0.025, 1.15, 0.15, 2.7).strong(1.075, 1.6, 0.15, 3.6) \
        .strong(-0.8, 2.5, 1.4, 0.3).crate(-0.4, 3.05)
    pinned_weight(v[55], -1.25, 5.1, -50, 2)
    v[55].strong(-3.35, 0.8, 0.3, 0.7).trapdoor(-3.2, 0.3, 2.0, 1, drop=36).hero(-2.8, 0.85).dest(-1.35, 0.0, 0.3, 0.8, hint=3) \
        .times(0.5, 1.1, 2.0).trap("Block3", "Block5", "Block2", times=[0.5, 1.0, 4.0]).trap("Block2", "Block3", "Block4", "Block5", times=[0.5, 0.5, 1.1, 2.0]).trap("Block3", "Block4", "Block5", "Block1", times=[0.5, 1.1, 2.0, 3.0])
    lv(56, "A swing to time: let the weight go, lower the drawbridge, then drop the ball so that the weight meets it swinging to the right and bats it over the bridge into the star's corner, where it leans on the breakable far wall. Dropped at the wrong moment, the ball is lost; with the bridge still up, it drops into the gap. The floor and the far wall must stay.")
    pinned_weight(v[56], -0.4, 3.5, -55, 1)
    v[56].hero(-0.4, 4.9).dest(-0.4, 4.3, 0.8, 0.3, hint=3).dest(-1.4, 0.8, 2.4, 0.4).dest(0.4, 0.8, 1.2, 0.4)
    d_bridge(v[56], 2.15, 0.875, 1.1, 100, 180, 2)
    v[56].star(3.1, 0.4, (False, False), tilt=-6).dest(4.1, 0.7, 0.3, 1.2).times(0.5, 1.1, 3.0) \
        .trap("Block1", "Block5", "Block2", times=[0.5, 1.1, 2.0]).trap("Block1", "Block2", times=[0.5, 3.0]).trap("Block6", "Block1", "Block5", "Block2", times=[0.5, 0.5, 1.1, 3.0]) \
        .trap("Block4", "Block1", "Block5", "Block2", times=[0.5, 0.5, 1.1, 3.0])
    lv(57, "A trapdoor over a lid, then the lift: open the lid, take the latch from under the flap, and the ball slides off it onto the ramp, where a breakable stop holds it. Take the stop away so that the ball reaches the shaft while the lift waits at the bottom; the lift carries it up to the star, where it leans on the breakable far wall, which must stay. Left in place, the lid rolls the ball off into the pit.").strong(-3.35, 4.4, 0.3, 0.7).trapdoor(-3.2, 3.9, 1.4, 1, drop=25).hero(-2.8, 4.45).dest(-1.95, 3.65, 0.3, 0.5, hint=2) \
        .dest(-1.9, 2.0, 3.4, 0.3, 20, hint=1).at(0.8, 0) \
        .strong(-1.6, -0.55, 3.0, 0.3, -25).dest(-0.55, -0.75, 0.3, 0.8, hint=3).strong(-0.05, 1.0, 0.15, 2.0).strong(1.55, -0.3, 0.15, 3.6) \
        .star(2.4, 1.55, (False, False), tilt=-4).dest(3.4, 1.45, 0.3, 1.2).mover(0.75, -1.6, (0, 3.8), 8, (1.4, 0.3), -8).at(0, 0) \
        .movers().times(0.5, 1.1, 4.8).trap("Block1").trap("Block2", "Block1", "Block3", times=[0.5, 1.1, 6.4]) \
        .trap("Block4", "Block2", "Block1", "Block3", times=[0.5, 0.5, 1.1, 4.8])
    lv(58, "One swing fills the notch, the next bats the ball over it: let the weight go and it shoves the crate along the floor until the low beam stops it over the notch and it drops in. Open the star's lid, then drop the ball so that the weight, swinging back, rolls it over the crate into the star. With the weight swinging, a ball dropped too early or too late is lost; dropped onto the crate before the weight goes, it is caught by the bar above the floor and knocked into the pit. Left in place, the lid holds the ball off the star. The explosive block beside the ball throws it out.")
    pinned_weight(v[58], -0.4, 3.5, -85, 1)
    v[58].crate(-0.4, 1.5, 0.8, 1.0).hero(-0.25, 4.9).dest(-0.25, 4.3, 0.8, 0.3, hint=3).tnt(0.7, 4.85) \
        .dest(-1.1, 0.8, 3.0, 0.4).dest(0.85, -0.15, 0.9, 0.3).strong(1.375, 0.45, 0.15, 1.1).strong(1.45, 2.7, 0.4, 1.6).strong(0.45, 2.35, 0.5, 0.2) \
        .star(2.25, -0.6, (False, True), 2.6).dest(2.25, 0.75, 1.5, 0.3, 12, hint=2).times(0.5, 1.1, 2.2).trap("Tnt1").trap("Block1", "Block5", "Block2", times=[0.5, 1.1, 3.4]).trap("Block1", "Block5", "Block2", times=[0.5, 0.7, 0.9]) \
        .trap("Block4", "Block1", "Block5", "Block2", times=[0.5, 0.5, 1.1, 2.2]).trap("Block3", "Block1", "Block5", "Block2", times=[0.5, 0.5, 1.1, 2.2])
    lv(59, "The swing back, then the lift: let the weight go from the right, and drop the ball into the dip so that the weight, swinging back to the right, bats it over the hump to the door of the shaft. Then open the door so that the ball meets the lift at the bottom; the lift carries it up to the star, where it leans on the breakable far wall, which must stay. Dropped before the weight goes or at the wrong moment, the ball is knocked into the pit.")
    pinned_weight(v[59], -1.6, 3.5, 50, 1)
    v[59].hero(-1.6, 4.9).dest(-1.6, 4.3, 0.8, 0.3, hint=2).dest(-2.6, 0.87, 2.0, 0.4, -4).dest(-1.3, 0.82, 0.6, 0.4, 4) \
        .dest(-0.5, 0.81, 1.0, 0.4, -4).strong(0.3, 0.25, 1.0, 0.3, -30).dest(0.6, 0.95, 0.2, 2.0, hint=3) \
        .strong(0.45, 2.8, 0.15, 1.6).strong(2.0, 0.9, 0.15, 3.6) \
        .star(2.85, 2.75, (False, False), tilt=-4).dest(3.85, 2.65, 0.3, 1.2).mover(1.2, -0.4, (0, 3.8), 6, (1.4, 0.3), -8) \
        .movers().times(0.5, 4.1, 9.4).trap("Block2", "Block1", times=[0.5, 2.5]).trap("Block1", "Block2", times=[0.5, 2.6]) \
        .trap("Block1", "Block2", "Block6", times=[0.5, 4.1, 6.5]).trap("Block7", "Block1", "Block2", "Block6", times=[0.5, 0.5, 4.1, 9.4])
    lv(60, "All at once: drop the ball onto the trapdoor, let the weight go to knock the crate down the chute into the notch, and lower the drawbridge; then take the latch from under the trapdoor at the moment that rolls the ball over the crate and across the bridge into the star while the post at its far end is up. Released too soon, the ball meets the post down; without the bridge it drops into the gap; the explosive block over the star throws out a waiting ball, and the floor must stay.") \
        .dest(-1.65, -1.5, 3.5, 0.4).dest(0.55, -2.25, 0.9, 0.3).strong(1.3, -1.5, 0.6, 0.4) \
        .strong(0.025, 1.15, 0.15, 2.7).strong(1.075, 1.6, 0.15, 3.6) \
        .strong(-0.8, 2.5, 1.4, 0.3).crate(-0.4, 3.05)
    pinned_weight(v[60], -1.25, 5.1, -50, 2)
    d_bridge(v[60], 2.8, -1.425, 1.15, 100, 180, 3)
    v[60].strong(-3.35, 0.8, 0.3, 0.7).trapdoor(-3.2, 0.3, 2.0, 1, drop=36).hero(-2.0, 2.5).dest(-2.0, 1.95, 0.8, 0.3, hint=1) \
        .dest(-1.35, 0.0, 0.3, 0.8, hint=4) \
        .star(3.65, -1.9, (False, False)).mover(4.6, -1.3, (0, -2.0), 4, (0.3, 1.2)).tnt(3.65, 0.1) \
        .movers().times(0.5, 1.1, 1.7, 3.7) \
        .trap("Block5", "Block3", "Block4", "Block6", "Tnt1", times=[0.5, 1.1, 1.7, 3.7, 8.0]) \
        .trap("Block5", "Block3", "Block4", "Block6", times=[0.5, 1.1, 1.7, 2.3]).trap("Block5", "Block3", "Block6", times=[0.5, 1.1, 3.7]) \
        .trap("Block1", "Block5", "Block3", "Block4", "Block6", times=[0.5, 0.5, 1.1, 1.7, 3.7])

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    only = {int(a) for a in sys.argv[1:] if a.isdigit()}
    for n, lv in levels().items():
        if not only or n in only: lv.write()

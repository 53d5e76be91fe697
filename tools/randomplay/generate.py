#!/usr/bin/env python3
"""Random play: seeded pointer input scripts for the game's --script option.

The same seed, scene and layout always give the same script, so a failing run
is reproduced by its seed alone (and the script is kept besides).

    generate.py layout --program build-asan/playroom > layout.json
    generate.py script --layout layout.json --scene 1 --seed 7 --events 3000 > play.txt

The layout is read from the program itself: every scene is dumped after one
frame at two canvas widths of the same height. The canvas is matched on
height, so an object's screen x and width are linear in the window width and
its y and height scale with the window height; two dumps give every object's
rect at any window size.

The script mixes presses, drags, stray moves and ups, taps on and near buttons
and pictures (by name and by raw coordinates), bursts of presses, waits,
resizes (common aspects and tiny windows) and scene switches through the
menu's tiles and the Home buttons. Named commands fail the script when the
object is missing, so the generator keeps a model of the running scene: it
names objects only while it knows the scene, and after a press that may have
switched it, it goes back to the menu through raw taps before naming again.
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

REF_H = 1080  # the height both layout dumps are taken at
LAYOUT_WIDTHS = (1920, 1440)
SCENE_METHODS = {"MainMenu": 0, "PlayBtn": 1}
# The panels every scene carries over its play: the settings button and panel, the consent question.
PANEL_PATHS = ("Canvas/Shell", "Canvas/Consent")
SCENE_METHODS.update({"Level_%d" % n: n for n in range(1, 10)})

# Window sizes a child's device might have, and some no device has.
ASPECT_SIZES = [
    (1280, 720), (1920, 1080), (854, 480), (2560, 1440),     # 16:9
    (1024, 768), (800, 600), (2048, 1536), (640, 480),       # 4:3
    (2560, 1080), (1720, 720), (3440, 1440),                 # 21:9
    (720, 720), (1080, 1080), (300, 300),                    # square
    (720, 1280), (1080, 2400),                               # portrait
]
TINY_SIZES = [(16, 16), (16, 4096), (4096, 16), (17, 23), (31, 16), (48, 64), (100, 60)]
LARGEST = 4096


# ---------------------------------------------------------------- layout ---

def dump_scene(program, scene, width, prefs, assets):
    out = os.path.join(prefs, "layout_%d_%d.json" % (scene, width))
    cmd = [program, "--headless", "--scene", str(scene), "--frames", "1", "--dump", out,
           "--prefs", prefs, "--window", "%dx%d" % (width, REF_H)]
    if assets:
        cmd += ["--assets", assets]
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, timeout=120)
    if r.returncode != 0:
        return None
    with open(out) as f:
        return json.load(f)


def switch_target(components):
    """The build index a button loads, or None."""
    for c in components:
        if c.get("type") != "Button":
            continue
        for call in c.get("onClick", []):
            cls, _, method = call.partition(".")
            if cls == "SceneManagerHandler" and method in SCENE_METHODS:
                return SCENE_METHODS[method]
            if cls == "SettingController" and method == "Home":  # the settings panel's home: the house
                return 2
    return None


def kind_of(components):
    types = [c.get("type", "") for c in components]
    if "Button" in types:
        return "button"
    if any("Drag" in t or t == "Instantiateitems" for t in types):
        return "draggable"
    if "TriggerItems" in types and "BoxCollider2D" in types:
        return "target"
    if "Image" in types or "Text" in types:
        return "picture"
    return None


def scene_layout(wide, narrow):
    """Objects of one scene with their rect as linear coefficients."""
    w1, w2 = LAYOUT_WIDTHS
    by_path = {o["path"]: o for o in narrow["objects"]}
    objects = []
    for o in wide["objects"]:
        kind = kind_of(o["components"])
        other = by_path.get(o["path"])
        if kind is None or other is None or not o["activeInHierarchy"]:
            continue
        a, b = o["screenRect"], other["screenRect"]
        bx = (a[0] - b[0]) / (w1 - w2)
        bw = (a[2] - b[2]) / (w1 - w2)
        objects.append({
            "path": o["path"], "name": o["name"], "kind": kind,
            "loads": switch_target(o["components"]),
            # a button that cannot be pressed yet may become pressable in play
            "sure": all(c.get("interactable", True) for c in o["components"] if c.get("type") == "Button"),
            # x = (H/REF_H)*ax + bx*W, w likewise; y and h scale with H.
            "rect": [a[0] - bx * w1, bx, a[2] - bw * w1, bw, a[1], a[3]],
        })
    return {"name": wide["scene"], "objects": objects}


def answered_device(prefs):
    """Preferences of a device whose first-run questions (consent, the privacy
    text) were answered: nothing covers the scene at its start."""
    os.makedirs(prefs, exist_ok=True)
    with open(os.path.join(prefs, "prefs.json"), "w") as f:
        f.write('{"ConsentSet": 1, "Privacy": 1}\n')


def make_layout(program, assets=None, scenes=None):
    with tempfile.TemporaryDirectory(prefix="randomplay_layout_") as prefs:
        answered_device(prefs)
        out = []
        for n in (scenes if scenes is not None else range(64)):
            wide = dump_scene(program, n, LAYOUT_WIDTHS[0], prefs, assets)
            if wide is None:
                if scenes is None:
                    break  # past the last scene of the build list
                raise RuntimeError("scene %d does not start" % n)
            narrow = dump_scene(program, n, LAYOUT_WIDTHS[1], prefs, assets)
            out.append(scene_layout(wide, narrow))
    if not out:
        raise RuntimeError("no scene of %s starts" % program)
    return {"scenes": out}


def rect_at(obj, w, h):
    ax, bx, aw, bw, y, rh = obj["rect"]
    s = h / REF_H
    return (s * ax + bx * w, s * y, s * aw + bw * w, s * rh)


# ---------------------------------------------------------------- script ---

class Generator:
    def __init__(self, layout, scene, seed, captures=False, avoid=()):
        self.scenes = layout["scenes"]
        self.rng = random.Random("%d/%d" % (scene, seed))
        self.scene = scene          # the running scene, or None when unknown
        self.fresh = set()          # names still safe to drag or tap by name
        self.w, self.h = 1280, 720
        self.captures = captures
        # Patterns of known faults to leave out, so that play goes on past them.
        self.avoid = set(avoid)
        # Three runs in four (those on a device whose first-run questions were
        # answered) keep their presses off the settings button: the panel it
        # opens covers the scene, which this model of the scene does not know.
        # The fourth plays a fresh install and presses anywhere.
        self.wild = seed % 4 == 0
        self.held_at = None  # where a press that may click a scene switch is held
        self.held = False    # whether any press is held
        self.lines = []
        self.events = 0
        self.enter(scene)

    # ---- the model of the running scene

    def enter(self, scene):
        self.scene = scene
        self.fresh = set()
        if scene is not None:
            self.fresh = {o["name"] for o in self.objects(scene) if o["kind"] != "button"}

    def objects(self, scene=None):
        scene = self.scene if scene is None else scene
        objs = self.scenes[scene]["objects"] if scene is not None and scene < len(self.scenes) else []
        # Off the wild runs, the panels over the scene (settings, consent) are never named.
        return objs if self.wild else [o for o in objs if not o["path"].startswith(PANEL_PATHS)]

    def every_object(self):
        return [o for s in range(len(self.scenes)) for o in self.objects(s)]

    def switches(self, scene):
        return [o for o in self.objects(scene) if o["loads"] is not None]

    def could_switch(self, x, y):
        """Whether a press here may end on a button that loads a scene."""
        scenes = [self.scene] if self.scene is not None else range(len(self.scenes))
        return any(self.near(o, x, y) for s in scenes for o in self.switches(s))

    def near(self, obj, x, y):
        """On the object or within a quarter of its size of it."""
        rx, ry, rw, rh = rect_at(obj, self.w, self.h)
        mx, my = rw * 0.25 + 2, rh * 0.25 + 2
        return rx - mx <= x <= rx + rw + mx and ry - my <= y <= ry + rh + my

    def touch(self, x, y):
        """A raw press here may pick up what lies under it and carry it into a
        target, which may hide it: it is named no more in this visit. What was
        never pressed is still where the scene put it."""
        for o in self.objects():
            if self.near(o, x, y):
                self.fresh.discard(o["name"])

    def unique(self, name, scene):
        return sum(o["name"] == name for o in self.objects(scene)) == 1

    # ---- output

    def emit(self, line, counts=True):
        self.lines.append(line)
        if counts:
            self.events += 1

    def covers(self, x, y):
        """Whether a press here may open a panel over the scene."""
        if self.wild or self.scene is None or self.scene >= len(self.scenes):
            return False
        return any(o["name"] == "SettingsButton" and self.near(o, x, y) for o in self.scenes[self.scene]["objects"])

    def pointer(self, verb, x, y):
        if verb == "down" and self.covers(x, y):
            y = self.h - 1 - y  # the same spot from the bottom edge instead
        if verb == "down":
            self.release_switch()
            if self.could_switch(x, y):
                self.enter(None)
                self.held_at = (x, y)
            self.touch(x, y)
            self.held = True
        elif verb == "up":
            self.held_at = None
            self.held = False
        self.emit("%s %s %s" % (verb, fmt(x), fmt(y)))

    def release_switch(self):
        """With press-across-switch avoided: no press starts while one that
        may load a scene is held; it is released first and the switch runs."""
        if self.held_at is None or "press-across-switch" not in self.avoid:
            return
        x, y = self.held_at
        self.held_at = None
        self.emit("up %s %s" % (fmt(x), fmt(y)))
        self.emit("frames 2")

    def lift(self):
        """Before a tap or drag by name: a press still held is lifted where it
        clicks nothing that loads a scene, since the game ignores a second
        press while one is held and the named tap would not happen."""
        if not self.held:
            return
        self.release_switch()
        spot = self.quiet_spot()
        if spot is None:
            spot = (-50.0, -50.0)  # off the window: on no button
        self.pointer("up", *spot)

    # ---- places

    def point_anywhere(self):
        r = self.rng.random()
        if r < 0.05:  # off the window's edge: a mouse held outside
            return (self.rng.uniform(-200, self.w + 200), self.rng.uniform(-200, self.h + 200))
        if r < 0.10:  # exactly on the edges and corners
            return (self.rng.choice([0, self.w - 1, self.w, self.rng.uniform(0, self.w)]),
                    self.rng.choice([0, self.h - 1, self.h, self.rng.uniform(0, self.h)]))
        return (self.rng.uniform(0, self.w), self.rng.uniform(0, self.h))

    def centre(self, obj):
        x, y, w, h = rect_at(obj, self.w, self.h)
        return (x + w / 2, y + h / 2)

    def point_near(self, obj):
        x, y, w, h = rect_at(obj, self.w, self.h)
        spread = self.rng.choice([0.0, 0.3, 0.5, 0.8])  # centre, inside, edge, just outside
        return (x + w / 2 + self.rng.uniform(-1, 1) * spread * w,
                y + h / 2 + self.rng.uniform(-1, 1) * spread * h)

    def point(self):
        """Mostly near something that takes presses, in the running scene if known."""
        objs = self.objects() or self.every_object()
        if objs and self.rng.random() < 0.7:
            return self.point_near(self.rng.choice(objs))
        return self.point_anywhere()

    # ---- actions

    def tap_raw(self):
        x, y = self.point()
        self.pointer("down", x, y)
        if self.rng.random() < 0.3:
            self.emit("frames %d" % self.rng.randint(0, 20))
        if self.rng.random() < 0.8:
            self.pointer("up", x + self.rng.uniform(-3, 3), y + self.rng.uniform(-3, 3))

    def drag_raw(self):
        x, y = self.point()
        tx, ty = self.point()
        self.pointer("down", x, y)
        steps = self.rng.randint(1, 24)
        for i in range(1, steps + 1):
            f = i / steps
            jitter = self.rng.uniform(-8, 8)
            self.pointer("move", x + (tx - x) * f + jitter, y + (ty - y) * f + jitter)
            if self.rng.random() < 0.05:
                self.emit("wait %.3f" % self.rng.uniform(0, 0.3))
        end = self.rng.random()
        if end < 0.75:
            self.pointer("up", tx, ty)
        elif end < 0.85:
            self.pointer("up", *self.point_anywhere())
        # else: the finger stays down, for whatever comes next

    def stray(self):
        for _ in range(self.rng.randint(1, 6)):
            verb = "up" if self.rng.random() < 0.3 else "move"
            self.pointer(verb, *self.point_anywhere())

    def burst(self):
        """Presses in quick succession: quick taps a frame each, and presses
        that come while one is still held."""
        for _ in range(self.rng.randint(2, 12)):
            x, y = self.point()
            self.pointer("down", x, y)
            r = self.rng.random()
            if r < 0.4:
                self.pointer("up", x, y)
            elif r < 0.6:
                self.pointer("move", *self.point())
        if self.rng.random() < 0.7:
            self.pointer("up", *self.point())

    def wait(self):
        if self.rng.random() < 0.5:
            self.emit("frames %d" % self.rng.randint(0, 12))
        else:
            self.emit("wait %.3f" % self.rng.choice([0, 0.05, 0.2, 0.5, self.rng.uniform(0, 1.5)]))

    def resize(self):
        r = self.rng.random()
        if r < 0.5:
            w, h = self.rng.choice(ASPECT_SIZES)
        elif r < 0.7:
            w, h = self.rng.choice(TINY_SIZES)
        else:
            w, h = self.rng.randint(16, LARGEST), self.rng.randint(16, LARGEST)
        self.w, self.h = w, h
        self.emit("window %d %d" % (w, h))
        if self.rng.random() < 0.5:
            self.emit("frames 1")  # else what follows comes in the frame of the resize

    def tap_named(self):
        """A tap by name or path on a button or picture of the known scene."""
        if self.scene is None:
            return self.back_to_menu()
        objs = [o for o in self.objects() if o["kind"] == "button" or o["name"] in self.fresh]
        if not objs:
            return self.tap_raw()
        o = self.rng.choice(objs)
        by_name = self.unique(o["name"], self.scene) and self.rng.random() < 0.5
        self.lift()
        self.emit("tap %s" % (o["name"] if by_name else o["path"]))
        if o["loads"] is not None:
            self.enter(o["loads"] if o["sure"] else None)
        elif self.could_switch(*self.centre(o)):  # a button under or over the picture takes the press
            self.enter(None)
        else:
            self.fresh.discard(o["name"])

    def drag_named(self):
        """A drag by name of a picture onto a drop target or another object."""
        if self.scene is None:
            return self.back_to_menu()
        movable = [o for o in self.objects() if o["kind"] == "draggable" and o["name"] in self.fresh]
        onto = [o for o in self.objects() if o["kind"] in ("target", "picture") and o["name"] in self.fresh
                or o["kind"] == "button"]
        if not movable or not onto:
            return self.drag_raw()
        a, b = self.rng.choice(movable), self.rng.choice(onto)
        self.lift()
        self.emit("drag %s to %s" % (a["path"], b["path"]))
        self.fresh.discard(a["name"])
        self.fresh.discard(b["name"])
        if b["loads"] is not None or self.could_switch(*self.centre(a)):
            self.enter(None)

    def switch(self):
        """To another scene: through the Home button or the menu's tiles."""
        if self.scene is None:
            return self.back_to_menu()
        buttons = self.switches(self.scene)
        if not buttons:
            return self.tap_raw()
        o = self.rng.choice(buttons)
        if self.rng.random() < 0.5:
            self.lift()
            self.emit("tap %s" % o["path"])
            self.enter(o["loads"] if o["sure"] else None)
        else:  # raw, and sometimes the finger stays on the button
            x, y = self.point_near(o)
            self.pointer("down", x, y)
            if self.rng.random() < 0.7:
                self.pointer("up", x, y)
            self.enter(None)

    def back_to_menu(self):
        """From an unknown scene to the menu: lift any finger, let a pending
        switch happen, drag off what may lie on the Home button, then tap
        where every play scene has it, at three points of it."""
        home = self.home_button()
        if home is None:
            return self.tap_raw()
        x, y, w, h = rect_at(home, self.w, self.h)
        points = [(x + w * fx, y + h * fy) for fx, fy in ((0.5, 0.5), (0.2, 0.25), (0.8, 0.8))]
        others = [rect_at(o, self.w, self.h) for s in range(len(self.scenes))
                  for o in self.switches(s) if o["loads"] != 0]
        if any(rx <= px <= rx + rw and ry <= py <= ry + rh for px, py in points for rx, ry, rw, rh in others):
            return self.tap_raw()  # another scene's button is there at this size
        quiet = self.quiet_spot()
        if quiet is None:
            return self.tap_raw()
        self.pointer("up", *quiet)
        self.emit("frames 2")
        # Pictures dropped on the Home button would take the taps: drag them off.
        for _ in range(2):
            self.pointer("down", *points[0])
            for f in (0.3, 0.6, 1.0):
                self.pointer("move", points[0][0] + (quiet[0] - points[0][0]) * f,
                             points[0][1] + (quiet[1] - points[0][1]) * f)
            self.pointer("up", *quiet)
            self.emit("frames 2")
        for px, py in points:
            self.pointer("down", px, py)
            self.pointer("up", px, py)
            self.emit("frames 2")
        self.enter(0)

    def home_button(self):
        for s in range(1, len(self.scenes)):
            for o in self.switches(s):
                if o["loads"] == 0:
                    return o
        return None

    def quiet_spot(self):
        """A point on no scene-loading button of any scene."""
        for _ in range(50):
            x, y = self.rng.uniform(0, self.w), self.rng.uniform(0, self.h)
            saved, self.scene = self.scene, None
            busy = self.could_switch(x, y)
            self.scene = saved
            if not busy:
                return (x, y)
        return None

    def maybe_capture(self):
        # Relative names: written where the program runs, so a kept script
        # replays anywhere.
        if self.captures:
            self.emit("shot randomplay_shot.png" if self.rng.random() < 0.5 else "dump randomplay_dump.json")

    ACTIONS = [
        (20, "tap_raw"), (16, "drag_raw"), (8, "stray"), (5, "burst"), (14, "wait"),
        (3, "resize"), (10, "tap_named"), (8, "drag_named"), (6, "switch"), (0.15, "maybe_capture"),
    ]

    NAMED = ("tap_named", "drag_named", "switch")

    def run(self, events):
        while self.events < events:
            # While the scene is known, play it more by name: the model is
            # lost again by the first raw press that may hit a scene button.
            boost = 3 if self.scene is not None else 1
            weights = [(w * boost if name in self.NAMED else w, name) for w, name in self.ACTIONS]
            r = self.rng.uniform(0, sum(w for w, _ in weights))
            for weight, name in weights:
                r -= weight
                if r <= 0:
                    break
            getattr(self, name)()
        return self.lines


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def script(layout, scene, seed, events, captures=False, avoid=()):
    g = Generator(layout, scene, seed, captures, avoid)
    lines = g.run(events)
    head = ["# random play: scene %d, seed %d, %d events" % (scene, seed, g.events)]
    return "\n".join(head + lines) + "\n", g.events


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="what", required=True)
    lay = sub.add_parser("layout", help="read the scenes' layout from the program")
    lay.add_argument("--program", required=True)
    lay.add_argument("--assets")
    gen = sub.add_parser("script", help="write one random input script")
    gen.add_argument("--layout", required=True)
    gen.add_argument("--scene", type=int, required=True)
    gen.add_argument("--seed", type=int, required=True)
    gen.add_argument("--events", type=int, default=3000)
    gen.add_argument("--avoid", action="append", default=[], choices=["press-across-switch"],
                     help="leave out the pattern of a known fault")
    gen.add_argument("--captures", action="store_true",
                     help="now and then a screenshot or dump, into the program's working folder")
    a = ap.parse_args()
    if a.what == "layout":
        json.dump(make_layout(a.program, a.assets), sys.stdout, indent=1)
        sys.stdout.write("\n")
    else:
        with open(a.layout) as f:
            layout = json.load(f)
        text, _ = script(layout, a.scene, a.seed, a.events, a.captures, a.avoid)
        sys.stdout.write(text)


if __name__ == "__main__":
    main()

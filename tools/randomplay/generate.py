#!/usr/bin/env python3
"""Random play: seeded pointer input scripts for the game's --script option.

The same seed, scene and layout always give the same script, so a failing run
is reproduced by its seed alone (and the script is kept besides).

    generate.py layout --program build-asan/playroom > layout.json
    generate.py script --layout layout.json --scene 1 --seed 7 --events 3000 > play.txt
    generate.py prefs --script play.txt prefs/   # the preference folder it was written for

The layout is read from the program itself: every scene is dumped after one
frame at three window sizes that show the canvas at scale 1 (the reference
1920 x 1080, wider, and taller). The canvas expands along the window's longer
side, so in canvas units an object's x and width are linear in the canvas
width and its y and height in the canvas height; three dumps give every
object's rect at any window size.

The panels that cover a scene are read from the same dumps: the consent
question and its privacy text, the settings controller's privacy text, the
settings panel, its exit question and the grown-up gate (every object with a
"Shade" child), with the buttons on them and what each button opens or
closes. Every script is written for a device, named on its first line:
"fresh", a preference folder the game never wrote to, or "answered", one
whose first-run questions were answered; the folder it is played on must be
that device (prepare_device, or `generate.py prefs`). The generator keeps
track of which panels are up: a fresh install starts with the privacy text up
(and in the menu the consent question over it, which comes back at every
start of the menu until it is answered), the settings button opens the
settings panel, which freezes the game (nothing under it moves or is pressed
until it closes). Panels are opened and closed only by taps by name; raw
presses keep off the buttons that do so, so the model never loses track of
them. While a panel is up, only the buttons of the topmost one are named, and
raw presses land on its shade; a named tap on anything hidden is a fault of
the generator, which stops it.

The script mixes presses, drags, stray moves and ups, taps on and near buttons
and pictures (by name and by raw coordinates), bursts of presses, waits,
resizes (common aspects and tiny windows) and scene switches through the
menu's tiles and the Home buttons. Named commands fail the script when the
object is missing, so the generator keeps a model of the running scene: it
names objects only while it knows the scene, and after a press that may have
switched it, it goes back to the menu through raw taps before naming again.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import tempfile

REF_W, REF_H = 1920, 1080  # the canvas' reference size
# A play scene opens under its loading curtain, which takes every press until
# it lifts (its animation, about a second, played headless frame by frame).
CURTAIN = "Canvas/Loading"
CURTAIN_WAIT = "wait 1.2"
# Window sizes of the layout dumps, each showing the canvas at scale 1: the
# reference, a wider canvas, a taller one.
LAYOUT_SIZES = ((REF_W, REF_H), (2520, REF_H), (REF_W, 1440))
SCENE_METHODS = {"MainMenu": 0, "PlayBtn": 1}
SCENE_METHODS.update({"Level_%d" % n: n for n in range(1, 10)})
# Button calls that open or close a panel, by the field of the component that
# names the panel ("own": the ShowHide panel the button lies on or opens).
OPENS = {"SettingController.SettingBtnClicked": ("SettingController", "settingPanel"),
         "SettingController.PolicyBtnClicked": ("SettingController", "privecyPanel"),
         "GrownUpGate.Ask": ("GrownUpGate", "gatePanel"),
         "ConcentAndPolicy.ShowPrivacy": ("ConcentAndPolicy", "privacyPanel"),
         "ShowHide.Show": ("ShowHide", "inner")}
CLOSES = {"SettingController.ClosePanels": ("SettingController", "settingPanel"),
          "SettingController.Policy_OK": ("SettingController", "privecyPanel"),
          "SettingController.ExitNoBtn": ("SettingController", "settingPanel"),
          "GrownUpGate.Cancel": ("GrownUpGate", "gatePanel"),
          "ConcentAndPolicy.Accept": ("ConcentAndPolicy", "consentPanel"),
          "ConcentAndPolicy.Decline": ("ConcentAndPolicy", "consentPanel"),
          "ConcentAndPolicy.PrivacyOkay": ("ConcentAndPolicy", "privacyPanel"),
          "ShowHide.Hide": ("ShowHide", "own"),
          "RatePromptPanel.Later": ("RatePromptPanel", "panel"),
          "RatePromptPanel.Never": ("RatePromptPanel", "panel")}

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

def dump_scene(program, scene, size, prefs, assets):
    out = os.path.join(prefs, "layout_%d_%dx%d.json" % ((scene,) + size))
    cmd = [program, "--headless", "--scene", str(scene), "--frames", "1", "--dump", out,
           "--prefs", prefs, "--window", "%dx%d" % size]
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


def button_calls(components):
    return [call for c in components if c.get("type") == "Button" for call in c.get("onClick", [])]


def panel_roots(objects):
    """The panels of a scene: objects with a "Shade" child, by path, with their
    drawing order (a later one is drawn over an earlier one)."""
    shaded = {o["path"].rpartition("/")[0] for o in objects if o["name"] == "Shade"}
    return {o["path"]: i for i, o in enumerate(objects) if o["path"] in shaded}


def panel_of(path, roots):
    """The innermost panel that `path` lies on, or None."""
    best = None
    for r in roots:
        if path == r or path.startswith(r + "/"):
            if best is None or len(r) > len(best):
                best = r
    return best


def panel_fields(objects):
    """Component class -> field -> panel path, for the components that open and close panels."""
    out = {}
    for o in objects:
        for c in o["components"]:
            if c.get("type") in ("SettingController", "GrownUpGate", "ConcentAndPolicy", "RatePromptPanel"):
                out[c["type"]] = {k: v for k, v in c.items() if isinstance(v, str) and v.startswith("Canvas/")}
    return out


def panel_effect(path, calls, roots, fields):
    """What a button's calls do to the panels: the panel it opens (or None) and those it closes."""
    opens, closes = None, []
    own = panel_of(path, roots)
    for call in calls:
        if call in OPENS:
            cls, field = OPENS[call]
            if field == "inner":  # the ShowHide panel inside the button's own panel
                inner = [r for r in roots if own and r.startswith(own + "/")] if own else []
                opens = inner[0] if inner else opens
            else:
                opens = fields.get(cls, {}).get(field, opens)
        if call in CLOSES:
            cls, field = CLOSES[call]
            shut = own if field == "own" else fields.get(cls, {}).get(field)
            if shut:
                closes.append(shut)
    return opens, closes


def coefficients(a, b, c):
    """Rect [x, y, w, h] in canvas units as [ax, bx, ay, by, aw, bw, ah, bh]:
    x = ax + bx * canvas width, and so on, from the three layout dumps."""
    (w0, h0), (w1, _), (_, h2) = LAYOUT_SIZES
    out = []
    for i, (lo, span) in enumerate(((a[0], w1 - w0), (a[1], h2 - h0), (a[2], w1 - w0), (a[3], h2 - h0))):
        other = b if i in (0, 2) else c
        slope = (other[i] - lo) / span
        out += [lo - slope * (w0 if i in (0, 2) else h0), slope]
    return out


def scene_layout(dumps):
    """Objects of one scene with their rect as linear coefficients, and its panels."""
    base, wide, tall = dumps
    by_path = [{o["path"]: o for o in d["objects"]} for d in (wide, tall)]
    roots = panel_roots(base["objects"])
    fields = panel_fields(base["objects"])
    objects = []
    for o in base["objects"]:
        kind = kind_of(o["components"])
        others = [m.get(o["path"]) for m in by_path]
        panel = panel_of(o["path"], roots)
        # Pictures of the scene as it starts; the panels' buttons whether up or not.
        shown = o["activeInHierarchy"] and panel is None or kind == "button" and panel is not None
        if kind is None or None in others or not shown or o["path"].startswith(CURTAIN):
            continue
        calls = button_calls(o["components"])
        opens, closes = panel_effect(o["path"], calls, roots, fields) if kind == "button" else (None, [])
        objects.append({
            "path": o["path"], "name": o["name"], "kind": kind,
            "loads": switch_target(o["components"]),
            # a button that cannot be pressed yet may become pressable in play
            "sure": all(c.get("interactable", True) for c in o["components"] if c.get("type") == "Button"),
            "panel": panel, "opens": opens, "closes": closes,
            "rect": coefficients(o["screenRect"], others[0]["screenRect"], others[1]["screenRect"]),
        })
    return {"name": base["scene"], "objects": objects, "panels": roots,
            "curtain": any(o["path"] == CURTAIN for o in base["objects"]),
            "privacy": fields.get("SettingController", {}).get("privecyPanel"),
            "consent": fields.get("ConcentAndPolicy", {}).get("consentPanel")}


# The two devices a script is written for: "fresh", a preference folder the
# game never wrote to (the first scene starts under the privacy text, the menu
# under the consent question too), and "answered", one whose first-run
# questions were answered (nothing covers the first scene).
DEVICES = ("fresh", "answered")


def device_of(seed):
    """The device of a seed's run, unless told otherwise: one in four fresh."""
    return "fresh" if seed % 4 == 0 else "answered"


def prepare_device(prefs, device):
    """Makes the preference folder `prefs` the device a script was written
    for: empty for a fresh install, the questions answered otherwise."""
    if device not in DEVICES:
        raise ValueError("no device %r (fresh or answered)" % device)
    os.makedirs(prefs, exist_ok=True)
    for name in ("prefs.json", "rate.json"):
        try:
            os.remove(os.path.join(prefs, name))
        except FileNotFoundError:
            pass
    if device == "answered":
        with open(os.path.join(prefs, "prefs.json"), "w") as f:
            f.write('{"ConsentSet": 1, "Privacy": 1}\n')


def answered_device(prefs):
    """Preferences of a device whose first-run questions (consent, the privacy
    text) were answered: nothing covers the scene at its start."""
    prepare_device(prefs, "answered")


DEVICE_WORD = re.compile(r"\b(fresh|answered) device\b")


def device_named(line):
    """The device a script's first comment line names ("... fresh device"), or None."""
    m = DEVICE_WORD.search(line)
    return m.group(1) if m else None


def make_layout(program, assets=None, scenes=None, jobs=4):
    """Every scene's layout, dumped `jobs` at a time, each dump on a device of
    its own (a start writes preferences)."""
    probe = 8  # scenes tried at once while the build list's length is not known

    def dump(job):
        n, size = job
        with tempfile.TemporaryDirectory(prefix="randomplay_layout_") as prefs:
            answered_device(prefs)
            return dump_scene(program, n, size, prefs, assets)

    out = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        first = 0
        while True:
            batch = list(scenes) if scenes is not None else list(range(first, first + probe))
            dumps = list(pool.map(dump, [(n, size) for n in batch for size in LAYOUT_SIZES]))
            k = len(LAYOUT_SIZES)
            for i, n in enumerate(batch):
                three = dumps[i * k:(i + 1) * k]
                if None in three:
                    if scenes is not None:
                        raise RuntimeError("scene %d does not start" % n)
                    break  # past the last scene of the build list
                out.append(scene_layout(three))
            else:
                if scenes is None:
                    first += probe
                    continue
            break
    if not out:
        raise RuntimeError("no scene of %s starts" % program)
    return {"scenes": out}


def rect_at(obj, w, h):
    """The object's rect in window pixels at this window size."""
    ax, bx, ay, by, aw, bw, ah, bh = obj["rect"]
    s = min(w / REF_W, h / REF_H)  # the canvas' scale factor
    cw, ch = w / s, h / s         # and its size in canvas units
    return (s * (ax + bx * cw), s * (ay + by * ch), s * (aw + bw * cw), s * (ah + bh * ch))


# ---------------------------------------------------------------- script ---

class Generator:
    def __init__(self, layout, scene, seed, captures=False, avoid=(), device=None):
        self.scenes = layout["scenes"]
        self.rng = random.Random("%d/%d" % (scene, seed))
        self.scene = scene          # the running scene, or None when unknown
        self.untouched = set()      # names still safe to drag or tap by name
        self.w, self.h = 1280, 720
        self.captures = captures
        # Patterns of known faults to leave out, so that play goes on past them.
        self.avoid = set(avoid)
        # The preference folder the script is played on (prepare_device):
        # on a fresh install the first scene starts under the privacy text,
        # and the menu under the consent question as well.
        self.device = device or device_of(seed)
        if self.device not in DEVICES:
            raise ValueError("no device %r (fresh or answered)" % self.device)
        self.fresh = self.device == "fresh"
        self.answered = not self.fresh  # the consent question; until answered it is asked at every menu start
        self.held_at = None  # where a press that may click a scene switch is held
        self.held = False    # whether any press is held
        self.lines = []
        self.events = 0
        self.panels = []        # the panels up, in the order they were opened
        self.panel_scene = scene  # the scene whose layout the panels up are read from
        self.enter(scene)
        if self.fresh and scene is not None and scene < len(self.scenes):
            first = self.scenes[scene]
            self.panels = [p for p in (first.get("privacy"), first.get("consent") if scene == 0 else None) if p]

    # ---- the model of the running scene

    def enter(self, scene):
        """A scene was loaded (or may have been, with None): its panels are down,
        but for the consent question while it has not been answered."""
        self.scene = scene
        self.panels = []
        self.panel_scene = scene
        if not self.answered and scene is not None and scene < len(self.scenes):
            consent = self.scenes[scene].get("consent")
            self.panels = [consent] if consent else []
        self.untouched = set()
        if scene is not None and scene < len(self.scenes) and self.scenes[scene].get("curtain"):
            self.emit(CURTAIN_WAIT, counts=False)
        if scene is not None:
            self.untouched = {o["name"] for o in self.objects(scene) if o["kind"] != "button"}

    def scene_objects(self, scene):
        return self.scenes[scene]["objects"] if scene is not None and scene < len(self.scenes) else []

    def objects(self, scene=None):
        """What can be pressed by name: the buttons of the topmost panel up,
        or the scene's own objects while no panel is up."""
        if self.panels and scene is None:
            return self.panel_buttons()
        scene = self.scene if scene is None else scene
        return [o for o in self.scene_objects(scene) if o.get("panel") is None]

    def top_panel(self):
        order = self.scenes[self.panel_scene]["panels"] if self.panel_scene is not None else {}
        return max(self.panels, key=lambda p: order.get(p, -1)) if self.panels else None

    def panel_buttons(self):
        top = self.top_panel()
        return [o for o in self.scene_objects(self.panel_scene) if o.get("panel") == top]

    def guarded(self, x, y):
        """Whether a raw press here may open or close a panel: such presses
        are left to taps by name, so that the panels up are always known."""
        if self.panels:
            buttons = self.panel_buttons()
        else:
            scenes = [self.scene] if self.scene is not None else range(len(self.scenes))
            buttons = [o for s in scenes for o in self.scene_objects(s)
                       if o.get("panel") is None and o.get("opens")]
        return any(self.near(o, x, y) for o in buttons)

    def unguarded(self, x, y):
        """The press moved off the panels' buttons: mirrored, or a quiet spot."""
        for px, py in ((x, y), (x, self.h - 1 - y), (self.w - 1 - x, y), (self.w - 1 - x, self.h - 1 - y)):
            if not self.guarded(px, py):
                return px, py
        for _ in range(20):
            px, py = self.rng.uniform(0, self.w), self.rng.uniform(0, self.h)
            if not self.guarded(px, py):
                return px, py
        return -50.0, -50.0  # off the window: on nothing

    def every_object(self):
        return [o for s in range(len(self.scenes)) for o in self.objects(s)]

    def switches(self, scene):
        return [o for o in self.objects(scene) if o["loads"] is not None]

    def could_switch(self, x, y):
        """Whether a press here may end on a button that loads a scene."""
        if self.panels:
            return False  # a raw press lands on the panel's shade
        scenes = [self.scene] if self.scene is not None else range(len(self.scenes))
        return any(self.near(o, x, y) for s in scenes for o in self.switches(s))

    def may_cover_switch(self, x, y):
        """Whether a picture let go here may lie over a button of the known
        scene that loads a scene: within that button's own size of it, or
        half the largest picture's."""
        if self.scene is None or self.panels:
            return False
        sizes = [rect_at(o, self.w, self.h)[2:] for o in self.objects() if o["kind"] == "draggable"]
        half_w = max((w / 2 for w, _ in sizes), default=0)
        half_h = max((h / 2 for _, h in sizes), default=0)
        for o in self.switches(self.scene):
            rx, ry, rw, rh = rect_at(o, self.w, self.h)
            mx, my = max(rw, half_w), max(rh, half_h)
            if rx - mx <= x <= rx + rw + mx and ry - my <= y <= ry + rh + my:
                return True
        return False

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
                self.forget_moved(o)

    def forget_moved(self, o):
        """A press on the object, or on anything inside a picture that can be
        carried (a figure's hand or face), may move the whole picture and
        everything in it to another parent: none of it is named again this visit."""
        root = o["path"]
        for a in self.objects():
            if a["kind"] == "draggable" and o["path"].startswith(a["path"] + "/") and len(a["path"]) < len(root):
                root = a["path"]
        carried = [a for a in self.objects() if a["path"] == root and a["kind"] == "draggable"]
        for inner in self.objects():
            if inner["path"] == root or inner["path"].startswith(root + "/"):
                self.untouched.discard(inner["name"])
        # A picture lifted takes along, or is put onto, what it touches where
        # it lies (a horse lifted out of its hut takes the saddle beside it).
        for a in carried:
            self.forget_overlapping(rect_at(a, self.w, self.h))

    def rect_moved(self, o, x, y):
        """The object's rect with its centre moved to (x, y)."""
        _, _, w, h = rect_at(o, self.w, self.h)
        return (x - w / 2, y - h / 2, w, h)

    def forget_overlapping(self, rect):
        """Pictures and targets that a picture lying at `rect` touches."""
        ax, ay, aw, ah = rect
        for other in self.objects():
            if other["kind"] in ("draggable", "target") and other["name"] in self.untouched:
                bx, by, bw, bh = rect_at(other, self.w, self.h)
                if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah:
                    self.forget_moved_once(other)

    def forget_moved_once(self, o):
        """forget_moved without looking further at what `o` touches."""
        for inner in self.objects():
            if inner["path"] == o["path"] or inner["path"].startswith(o["path"] + "/"):
                self.untouched.discard(inner["name"])

    def unique(self, name, scene):
        return sum(o["name"] == name for o in self.objects(scene)) == 1

    # ---- output

    def emit(self, line, counts=True):
        self.lines.append(line)
        if counts:
            self.events += 1

    def emit_named(self, line, *objs):
        """A tap or drag by name: only of what the game shows on top, the
        buttons of the topmost panel up or, with none up, the scene's own
        objects; anything else is a fault of the model, not of the game."""
        if self.scene is None and not self.panels:
            raise AssertionError("%s names an object while the running scene is not known" % line)
        top = self.top_panel()
        for o in objs:
            if o.get("panel") != top:
                raise AssertionError("%s names %s, hidden under %s" % (line, o["path"], top or "no panel"))
        self.emit(line)

    def pointer(self, verb, x, y):
        if verb == "down" and self.guarded(x, y):
            x, y = self.unguarded(x, y)
        if verb == "down":
            self.release_switch()
            if self.could_switch(x, y):
                self.enter(None)
                self.held_at = (x, y)
            self.touch(x, y)
            self.held = True
        elif verb == "up":
            if self.held and self.may_cover_switch(x, y):
                # What the press carried is put down on or beside a button
                # that loads a scene, and a large figure may stay over it and
                # take a tap by name: the scene is left as if unknown, the way
                # back to the menu drags such pictures off first.
                self.enter(None)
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

    def settle(self):
        """Before a tap by name on a scene button: a picture just put down on
        it glides off first (the buttons are kept clear), or it would take the tap."""
        self.emit("wait 0.3", counts=False)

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

    def tap_panel(self):
        """A tap on a button of the topmost panel, by path; every other one closes a panel."""
        buttons = self.panel_buttons()
        closing = [o for o in buttons if o.get("closes") or o["loads"] is not None]
        o = self.rng.choice(closing if closing and self.rng.random() < 0.5 else buttons)
        self.lift()
        self.emit_named("tap %s" % o["path"], o)
        self.after_panel_button(o)

    def after_panel_button(self, o):
        if o["loads"] is not None:
            self.enter(o["loads"] if o["sure"] else None)
            return
        for shut in o.get("closes", []):
            if shut in self.panels:
                self.panels.remove(shut)
            if self.panel_scene is not None and shut == self.scenes[self.panel_scene].get("consent"):
                self.answered = True
        if o.get("opens") and o["opens"] not in self.panels:
            self.panels.append(o["opens"])
            if self.scene is not None:
                self.panel_scene = self.scene
        if o.get("opens") or o.get("closes"):
            self.emit("wait 0.3")  # the settings panel opens after a short delay, others at once

    def tap_named(self):
        """A tap by name or path on a button or picture of the known scene."""
        if self.panels:
            return self.tap_panel()
        if self.scene is None:
            return self.back_to_menu()
        objs = [o for o in self.objects() if o["kind"] == "button" or o["name"] in self.untouched]
        if not objs:
            return self.tap_raw()
        o = self.rng.choice(objs)
        by_name = self.unique(o["name"], self.scene) and self.rng.random() < 0.5
        self.lift()
        if self.scene is None:  # the finger was let go where it may have covered a switch
            return self.back_to_menu()
        if o["loads"] is not None:
            self.settle()
        self.emit_named("tap %s" % (o["name"] if by_name else o["path"]), o)
        if o["loads"] is not None:
            self.enter(o["loads"] if o["sure"] else None)
        elif o.get("opens"):
            self.after_panel_button(o)
        elif self.could_switch(*self.centre(o)):  # a button under or over the picture takes the press
            self.enter(None)
        else:
            # A tap may hide what lies on the object (a light's flame, a window's
            # picture), or pick up the picture it is part of and put it down
            # elsewhere; it presses the object's centre, so whatever lies there
            # on top (an instrument on the middle of the background) takes it.
            self.forget_moved(o)
            self.touch(*self.centre(o))
            # A tap on part of a figure may change the figure's other parts
            # (taking off the king's shirt hides his whole look, crown and all).
            group = o["path"].rsplit("/", 2)[0]
            if group.count("/") >= 2:
                self.forget_moved_once({"path": group})

    def drag_named(self):
        """A drag by name of a picture onto a drop target or another object."""
        if self.panels:
            return self.tap_panel()
        if self.scene is None:
            return self.back_to_menu()
        movable = [o for o in self.objects() if o["kind"] == "draggable" and o["name"] in self.untouched]
        onto = [o for o in self.objects() if o["kind"] in ("target", "picture") and o["name"] in self.untouched
                or o["kind"] == "button" and not o.get("opens")]
        if not movable or not onto:
            return self.drag_raw()
        a, b = self.rng.choice(movable), self.rng.choice(onto)
        self.lift()
        if self.scene is None:  # the finger was let go where it may have covered a switch
            return self.back_to_menu()
        self.emit_named("drag %s to %s" % (a["path"], b["path"]), a, b)
        self.forget_moved(a)
        self.forget_moved(b)
        # The drag presses a's centre and lets go at b's: what lies on top at
        # either takes the press or the picture put down there.
        self.touch(*self.centre(a))
        self.touch(*self.centre(b))
        self.forget_overlapping(self.rect_moved(a, *self.centre(b)))
        # Let go at b's centre, what it carried (a figure lying over a's
        # centre, say) may now lie over a button that loads a scene.
        if b["loads"] is not None or self.could_switch(*self.centre(a)) or self.may_cover_switch(*self.centre(b)):
            self.enter(None)

    def switch(self):
        """To another scene: through the Home button or the menu's tiles."""
        if self.panels:
            return self.tap_panel()
        if self.scene is None:
            return self.back_to_menu()
        buttons = self.switches(self.scene)
        if not buttons:
            return self.tap_raw()
        o = self.rng.choice(buttons)
        if self.rng.random() < 0.5:
            self.lift()
            if self.scene is None:  # the finger was let go where it may have covered a switch
                return self.back_to_menu()
            self.settle()
            self.emit_named("tap %s" % o["path"], o)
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
        if self.panels:
            return self.tap_panel()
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
        self.emit(CURTAIN_WAIT, counts=False)  # a play scene just entered may still be under it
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
        """A point on no scene-loading button of any scene, and where a
        picture let go would not lie over one of the known scene."""
        for _ in range(50):
            x, y = self.rng.uniform(0, self.w), self.rng.uniform(0, self.h)
            saved, self.scene = self.scene, None
            busy = self.could_switch(x, y)
            self.scene = saved
            if not busy and not self.may_cover_switch(x, y):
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


def script(layout, scene, seed, events, captures=False, avoid=(), device=None):
    """The script's text (its first line names scene, seed and device) and its events."""
    g = Generator(layout, scene, seed, captures, avoid, device)
    lines = g.run(events)
    head = ["# random play: scene %d, seed %d, %d events, %s device" % (scene, seed, g.events, g.device)]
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
    gen.add_argument("--device", choices=DEVICES,
                     help="the preference folder it is played on (default: one seed in four fresh); "
                     "prepare it with `generate.py prefs`")
    gen.add_argument("--avoid", action="append", default=[], choices=["press-across-switch"],
                     help="leave out the pattern of a known fault")
    gen.add_argument("--captures", action="store_true",
                     help="now and then a screenshot or dump, into the program's working folder")
    pre = sub.add_parser("prefs", help="make a preference folder the device a script names")
    pre.add_argument("--script", required=True, help="a script whose first line names its device")
    pre.add_argument("folder")
    a = ap.parse_args()
    if a.what == "layout":
        json.dump(make_layout(a.program, a.assets), sys.stdout, indent=1)
        sys.stdout.write("\n")
    elif a.what == "prefs":
        with open(a.script) as f:
            device = device_named(f.readline())
        if device is None:
            sys.exit("%s names no device on its first line" % a.script)
        prepare_device(a.folder, device)
    else:
        with open(a.layout) as f:
            layout = json.load(f)
        text, _ = script(layout, a.scene, a.seed, a.events, a.captures, a.avoid, a.device)
        sys.stdout.write(text)


if __name__ == "__main__":
    main()

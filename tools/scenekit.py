"""Pieces the scene generators share: scene objects and their rects in canvas
units (the 1920 x 1080 reference, origin at the centre), and the strokes of the
house style's pictures (one ink colour, round joins)."""
import json
import math
import os

PICTURES = os.path.join(os.path.dirname(__file__), "..", "assets", "pictures")
INK = "#4a3b5c"

# ---------------------------------------------------------------- pictures

def svg(name, w, h, body):
    """Writes assets/pictures/NAME and returns the name a scene gives its sprite."""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(body) + "\n</svg>\n")
    with open(os.path.join(PICTURES, name), "w") as f:
        f.write(text)
    return "pictures/" + name


def shape(d, fill, width=6, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" {extra}/>'


def line(d, colour, width=6):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'


def circle(x, y, r, fill, width=4):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="{width}"/>'


def star(cx, cy, r, fill):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return shape("M" + " L".join(pts) + " Z", fill, 3)


def heart(cx, cy, s, fill):
    return shape(f"M{cx},{cy + s} C{cx - 2 * s},{cy - s * 0.4} {cx - s},{cy - 1.6 * s} {cx},{cy - 0.6 * s} "
                 f"C{cx + s},{cy - 1.6 * s} {cx + 2 * s},{cy - s * 0.4} {cx},{cy + s} Z", fill, 3)

# ---------------------------------------------------------------- scene objects

def R(pos, size, anchor=None, scale=None, pivot=None):
    r = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    if scale:
        r["localScale"] = list(scale)
    if pivot:
        r["pivot"] = list(pivot)
    return r


def floor_line(fraction):
    """Rects anchored to a room picture's floor line (FRACTION of its height from
    its bottom edge): the background keeps that line where the canvas has it at
    every screen shape, so what stands on the floor stays on it. The returned
    function takes y in centre coordinates."""
    def floor(x, y, size, **kw):
        return R((x, y + 540 - fraction * 1080), size, anchor=(0.5, fraction), **kw)
    return floor


def top(x, y, size, **kw):
    """A rect anchored to the top edge; y in centre coordinates."""
    return R((x, y - 540), size, anchor=(0.5, 1), **kw)


def img(sprite, ray=True, color=None, keep=False):
    c = {"type": "Image", "sprite": sprite}
    if not ray:
        c["raycastTarget"] = False
    if color:
        c["color"] = color
    if keep:
        c["preserveAspect"] = True
    return c


def trig(w, h, enabled=True):
    c = {"type": "BoxCollider2D", "size": [w, h], "isTrigger": True}
    if not enabled:
        c["enabled"] = False
    return c


def o(name, rect=None, comps=(), children=(), tag=None, layer=None, active=None):
    d = {"name": name}
    if tag:
        d["tag"] = tag
    if layer:
        d["layer"] = layer
    if active is not None:
        d["active"] = active
    if rect:
        d["rect"] = rect
    if comps:
        d["components"] = list(comps)
    if children:
        d["children"] = list(children)
    return d


def state(name, length=1, loop=True, tracks=(), events=()):
    s = {"name": name, "length": length, "loop": loop}
    if tracks:
        s["tracks"] = list(tracks)
    if events:
        s["events"] = list(events)
    return s


def stretch(**extra):
    """A rect that fills its parent (the window, for the canvas' children)."""
    return R((0, 0), (0, 0)) | {"anchorMin": [0, 0], "anchorMax": [1, 1]} | extra


def background(sprite, floor_fraction):
    """The room picture: it covers the window, cropped, never stretched, with its
    floor line held where the canvas has it."""
    return o("Background", stretch(pivot=[0.5, floor_fraction]), [img(sprite, False) | {"cover": True}])


def play_scene_shell():
    """What every play scene ends with, in this order: the Home button (pictures
    put down on it glide off), the scene manager it calls, the top layer held
    pictures are lifted into, and the settings panel."""
    return [
        o("Home", R((120, -110), (160, 160), anchor=(0, 1)),
          [img("pictures/btn_home.svg"), {"type": "Button", "interactable": True,
           "onClick": [{"target": "Canvas/SceneManager", "component": "SceneManagerHandler", "method": "MainMenu"}]},
           {"type": "KeepClear"}]),
        o("SceneManager", comps=[{"type": "SceneManagerHandler"}]),
        o("front", stretch()),
        {"prefab": "prefabs/SettingsPanel.json"},
    ]


def play_scene(name, canvas_children, kill_sounds=True):
    """A play scene: the sound registry and the ad service (each kept from the
    menu when the game came from there), then the canvas holding everything
    else, and over it all the loading curtain (see loading_curtain)."""
    canvas = o("Canvas", comps=[{"type": "Canvas"}], children=list(canvas_children) + [loading_curtain(kill_sounds)],
               layer="UI")
    return {"name": name, "objects": [{"prefab": "prefabs/AudioManager.json"}, {"prefab": "prefabs/AdService.json"},
                                      canvas]}


def write_scene(path, scene):
    with open(path, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")

# ---------------------------------------------------------------- the loading curtain

def curtain_sun():
    """The curtain's sun: a round face in a ring of rays, drawn once for every play scene
    (flat shapes, few edges: it is in every download)."""
    points = []
    for i in range(24):
        a = -math.pi / 2 + i * math.pi / 12
        r = 75 if i % 2 == 0 else 53
        points.append(f"{85 + r * math.cos(a):.1f},{85 + r * math.sin(a):.1f}")
    rays = f'<path d="M{" L".join(points)} Z" fill="#ffb43b"/>'
    face = [circle(85, 85, 46, "#ffd23f", 5), circle(70, 78, 6, INK, 0), circle(100, 78, 6, INK, 0),
            line("M68,97 Q85,112 102,97", INK, 5)]
    return svg("curtain_sun.svg", 170, 170, [rays] + face)


def loading_curtain(kill_sounds=True):
    """The panel every play scene opens under, last on the canvas so it covers
    everything: a sun pops up and spins while the scene's pictures come in
    behind it. The opening asks for an interstitial (at every other scene entry
    one is shown), its end tells the curtain; the curtain then lifts (once the
    pictures are in too): the sun shrinks away, the effects still playing stop
    where the scene starts none of its own (KILL_SOUNDS), and the panel goes.
    Written as a prefab (assets/prefabs/LoadingCurtain*.json); returns its placement."""
    spin = lambda t0, t1, a0, a1: {"target": "", "property": "rotation", "keys": [[t0, a0], [t1, a1]]}
    scale = lambda *keys: {"target": "", "property": "scale", "keys": [[t, s, s, 1] for t, s in keys]}
    hop = {"target": "", "property": "position", "keys": [[0, 0, -40], [0.35, 0, 50], [0.6, 0, -10], [0.8, 0, 0]]}
    lift_events = ([{"time": 0.2, "method": "z_killSounds"}] if kill_sounds else []) + \
        [{"time": 0.25, "method": "z_Anim_Off"}, {"time": 0.25, "method": "z_gameObject_Off"},
         {"time": 0.25, "method": "LoadingPanel"}]
    animator = {"type": "Animator", "defaultState": "open", "states": [
        state("open", 0.8, False, [scale((0, 0), (0.3, 1.15), (0.5, 0.95), (0.8, 1)), spin(0, 0.8, 0, -360), hop],
              [{"time": 0.1, "method": "InterstialAdd"}, {"time": 0.8, "method": "Opened"}]) | {"next": "wait"},
        state("wait", 0.6, True, [scale((0, 1), (0.3, 1.08), (0.6, 1)),
                                  {"target": "", "property": "rotation", "keys": [[0, 0], [0.15, -8], [0.45, 8], [0.6, 0]]}]),
        state("lift", 0.25, False, [scale((0, 1), (0.25, 0)), spin(0, 0.25, 0, -180)], lift_events)]}
    sun = o("Sun", R((0, 0), (170, 170)),
            [img(curtain_sun(), False), animator, {"type": "AniamtionsHandler"},
             {"type": "LoadingCurtain", "panel": "#LoadingCurtain"}])
    curtain = o("Loading", stretch(), [img("", color="#fff1c9")], [o("Holder", R((0, 0), (170, 170)), children=[sun])])
    curtain["id"] = "LoadingCurtain"
    # A prefab of its own (one for each KILL_SOUNDS), so the five scenes share it.
    name = "prefabs/LoadingCurtain.json" if kill_sounds else "prefabs/LoadingCurtainBand.json"
    with open(os.path.join(os.path.dirname(__file__), "..", "assets", name), "w") as f:
        json.dump(curtain, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return {"prefab": name}

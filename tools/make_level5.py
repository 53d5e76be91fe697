"""Writes the music room's scene file (assets/scenes/Level_5.json).

Positions are canvas units around the centre of the 1920 x 1080 reference
screen; what stands on the floor is anchored to the room picture's floor line,
so it keeps its place against the floor at every screen shape.
"""
import json
import os

SCENE = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "Level_5.json")

# The floor line of music_bg.svg, from its bottom edge.
FLOOR = 300 / 1080
FLOOR_Y = FLOOR * 1080 - 540  # the floor line in centre coordinates (-240)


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


def floor(x, y, size, **kw):  # y in centre coordinates, anchored to the floor line
    return R((x, y - FLOOR_Y), size, anchor=(0.5, FLOOR), **kw)


def standing(x, size, **kw):  # a thing whose bottom edge stands on the floor line
    return floor(x, FLOOR_Y + size[1] / 2, size, **kw)


def stretch():
    return R((0, 0), (0, 0)) | {"anchorMin": [0, 0], "anchorMax": [1, 1]}


def img(sprite, ray=True, color=None):
    c = {"type": "Image", "sprite": sprite}
    if not ray:
        c["raycastTarget"] = False
    if color:
        c["color"] = color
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


def state(name, length=1, loop=True, tracks=()):
    s = {"name": name, "length": length, "loop": loop}
    if tracks:
        s["tracks"] = list(tracks)
    return s


def fx(name, pos, color, size=(140, 140)):
    """An instrument's notes: off until the instrument is played."""
    return o(name, R(pos, size), [{"type": "ParticleSystem", "color": color, "rate": 10, "burst": 6,
                                   "loop": True, "playOnAwake": True}], active=False)


# ---- the band's places ---------------------------------------------------------------------

# The piano, its notes as child 0 and its stool (a seat) in front.
piano = o("piano", standing(-660, (420, 380)), [img("pictures/music_piano.svg", False)], [
    fx("PianoNotes", (0, 120), "#ffd166"),
    o("sitpos", R((0, -140), (220, 160)), [img("pictures/music_stool.svg", False), trig(220, 160)],
      tag="sitpos", layer="UI"),
])

# The drum: a figure placed here plays in front of it; its notes are its last child.
drum = o("drumtable", standing(-320, (260, 260)), [img("pictures/music_drum.svg", False), trig(240, 240)], [
    fx("DrumNotes", (0, 90), "#ff8c6b"),
], tag="tabla", layer="UI")

# The music hut: a sitar and a harp standing in it, rocking while someone plays.
rock = lambda child: state("swing", 2, True, [{"target": child, "property": "rotation",
                                                "keys": [[0, 0], [0.5, 4], [1.5, -4], [2, 0]]}])
hut = o("hutmusic", standing(90, (520, 420)),
        [img("pictures/music_hut.svg", False),
         {"type": "Animator", "defaultState": "idel", "states": [state("idel"), rock("sitar")]}],
        [o("sitar", R((-110, -40), (180, 300)), [img("pictures/music_sitar.svg", False), trig(170, 280)],
           [fx("SitarNotes", (0, 120), "#c9a3ff")], tag="sitar", layer="UI"),
         o("standharp", R((120, -40), (200, 240)), [img("pictures/music_harp.svg", False), trig(180, 220)],
           [fx("HarpNotes", (0, 110), "#8fd3ff")], tag="harp", layer="UI")])

# The cabin: its doors swing open and shut on the key; open, it takes instruments.
door = lambda name, x, pivot: o(name, R((x, 0), (150, 360), pivot=pivot), [img("pictures/music_cabin_door.svg", False)])
doors_at = lambda sx: [{"target": "DoorL", "property": "scale", "keys": [[0, 1, 1, 1], [0.3, sx, 1, 1]]},
                       {"target": "DoorR", "property": "scale", "keys": [[0, 1, 1, 1], [0.3, sx, 1, 1]]}]
cabin = o("CabinBox", standing(720, (360, 440)),
          [img("pictures/music_cabin.svg", False),
           {"type": "Animator", "defaultState": "cabinclose",
            "states": [state("cabinclose", 0.3, False, [{"target": "DoorL", "property": "scale", "keys": [[0, 0.2, 1, 1], [0.3, 1, 1, 1]]},
                                                       {"target": "DoorR", "property": "scale", "keys": [[0, 0.2, 1, 1], [0.3, 1, 1, 1]]}]),
                       state("cabinopen", 0.3, False, doors_at(0.2))]}],
          [o("cabin", R((0, 0), (280, 340)), [trig(280, 340, enabled=False), {"type": "TriggerItems"}], tag="cabin"),
           door("DoorL", -144, (0, 0.5)),
           door("DoorR", 144, (1, 0.5)),
           o("CabinKey", R((0, 290), (160, 160)),
             [img("emoji:🗝️"), {"type": "AniamtionsHandler", "cabin": "Canvas/CabinBox/cabin"},
              {"type": "Button", "onClick": [
                  {"target": "Canvas/CabinBox/CabinKey", "component": "AniamtionsHandler", "method": "Cabin_Anim"},
                  {"target": "Canvas/SoundCues", "component": "SoundProvider", "method": "cabinBtn"}]}])])


def candle(wick, x):
    """A candle on the piano; its parent is named "candle" for its sounds, so its wick has an id."""
    return o("candle", floor(x, 215, (150, 200)), [], [
        o("Wick", R((0, 0), (150, 200)),
          [img("emoji:🕯️"), {"type": "ButtonHandler"},
           {"type": "Button", "onClick": [{"target": "#" + wick, "component": "ButtonHandler", "method": "Lights"}]}],
          [o("Flame", R((0, 70), (150, 150)), [img("pictures/glow.svg", False)])]) | {"id": wick}])


# ---- the instruments on their shelf ---------------------------------------------------------

# (name, picture, notes colour). Three have a loop of their own (the harp's is "Trable",
# the saxophone's "Trumpet", the guitar's "Guitar"); the trumpet and violin only sparkle.
instruments = [("harp", "pictures/music_harp.svg", "#8fd3ff"), ("saxaphone", "emoji:🎷", "#ffd166"),
               ("guitar", "emoji:🎸", "#ff8c6b"), ("trumpet", "emoji:🎺", "#f7a8c4"),
               ("violin", "emoji:🎻", "#9be08f")]


def instrument(name, sprite, colour, x):
    return o(name, R((x, 100), (160, 160)), [img(sprite), {"type": "Level5DragImages"}],
             [fx(name + "Notes", (0, 70), colour)], layer="item")


shelf = o("Shelf", floor(50, 250, (1060, 50)), [img("pictures/music_shelf.svg", False)],
          [instrument(n, s, c, -400 + 200 * i) for i, (n, s, c) in enumerate(instruments)])


# ---- the band: four figures on their bench --------------------------------------------------

def figure(name, emoji, x, panel):
    base = f"Canvas/{panel}/{name}"
    holders = [
        # Narrow enough that an instrument held over one hand does not touch the neighbour's.
        o("HandL", R((-80, -20), (70, 80)), [trig(70, 80), {"type": "TriggerItems"}], tag="hand"),
        o("HandR", R((80, -20), (70, 80)), [trig(70, 80), {"type": "TriggerItems"}], tag="hand"),
        o("Face", R((0, 60), (110, 110)), [trig(110, 110), {"type": "TriggerItems"}], tag="face"),
        o("CrownSlot", R((0, 140), (80, 60))),
        o("PocketL", R((-50, -90), (40, 40))),
        o("PocketR", R((50, -90), (40, 40))),
    ]
    # The hands are not among the holders a figure empties when it goes back to the
    # bench: a figure keeps playing its instrument there, rather than leaving it to
    # sound on from the floor, and a figure resting on the bench can be handed one.
    paths = [f"{base}/{n}" for n in ("Face", "CrownSlot", "PocketL", "PocketR")]
    return o(name, R((x, 90), (220, 270)), [img("emoji:" + emoji), {"type": "PlayerDrag", "grabChilds": paths}], holders)


figures = [("queen", "👸", -390), ("king", "🤴", -130), ("girl", "👧", 130), ("boy", "👦", 390)]
# Low enough that a figure put on the drum or at the sitar stands clear of it. It takes a
# figure back by a strip along its foot: the figures resting on it stand just above the
# strip, so they are not taken back (and logged) the moment the room opens, while a figure
# put down on the bench reaches it with its feet.
bench = o("PlayerPanel", R((0, 130), (1100, 260), anchor=(0.5, 0)),
          [img("pictures/panel_figures.svg"), trig(1100, 60) | {"offset": [0, -100]}],
          [figure(n, e, x, "PlayerPanel") for n, e, x in figures], tag="panel", layer="UI")

# ---- the scene ------------------------------------------------------------------------------

canvas_children = [
    o("Background", stretch() | {"pivot": [0.5, FLOOR]}, [img("pictures/music_bg.svg", False) | {"cover": True}]),
    o("BG", stretch(), [trig(1920, 1080)], layer="UI"),
    o("SoundCues", comps=[{"type": "SoundProvider"}]),
    piano, candle("wick1", -760), candle("wick2", -560), drum, hut, cabin, shelf,
    o("resetcandy", floor(780, -400, (10, 10))),
    # A free spot on the floor between the hut and the cabin, where a figure stands and plays.
    o("Stage", floor(445, -60, (10, 10))),
    bench,
    o("Home", R((120, -110), (160, 160), anchor=(0, 1)),
      [img("pictures/btn_home.svg"), {"type": "Button", "interactable": True,
       "onClick": [{"target": "Canvas/SceneManager", "component": "SceneManagerHandler", "method": "MainMenu"}]},
       {"type": "KeepClear"}]),
    o("SceneManager", comps=[{"type": "SceneManagerHandler"}]),
    o("front", stretch()),
    {"prefab": "prefabs/SettingsPanel.json"},
    o("RateRequest", comps=[{"type": "rateusShow"}]),
]

scene = {"name": "Level_5", "objects": [{"prefab": "prefabs/AudioManager.json"},
                                        o("Canvas", comps=[{"type": "Canvas"}], children=canvas_children, layer="UI")]}

if __name__ == "__main__":
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")

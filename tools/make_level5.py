"""Writes the music room (build index 5): its scene file and its pictures.

Positions are canvas units around the centre of the 1920 x 1080 reference
screen; what stands on the floor is anchored to the room picture's floor line,
so it keeps its place against the floor at every screen shape. The pictures
(assets/pictures/music_*.svg) are drawn here in the house style of the figures
(tools/figures.py): round shapes, one ink outline, warm wood.
"""
import os

import figures
from scenekit import (
    background, circle, floor_line, img, INK, line, o, play_scene, play_scene_shell, R, shape,
    state, stretch, svg, trig, write_scene)

SCENE = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "Level_5.json")

# The floor line of music_bg.svg, from its bottom edge.
FLOOR = 360 / 1080
FLOOR_Y = FLOOR * 1080 - 540  # the floor line in centre coordinates (-180)
floor = floor_line(FLOOR)

# ---- pictures --------------------------------------------------------------------------------

WOOD, WOOD_DARK, WOOD_LIGHT = "#b97a4c", "#8c5a3c", "#d99a66"
GOLD, GOLD_DARK = "#f2b84b", "#c98a2e"


def room_picture():
    return svg("music_bg.svg", 1920, 1080, [
        '<rect x="0" y="0" width="1920" height="720" fill="#f3d7f0"/>',
        *[f'<rect x="{x}" y="0" width="70" height="720" fill="#eecbea"/>' for x in range(40, 1920, 180)],
        '<path d="M0,170 L1920,170" stroke="#e3b9e0" stroke-width="10"/>',
        shape("M0,0 L300,0 Q240,360 120,720 L0,720 Z", "#b8335a"),
        shape("M1920,0 L1620,0 Q1680,360 1800,720 L1920,720 Z", "#b8335a"),
        line("M210,40 Q200,380 110,700 M1710,40 Q1720,380 1810,700", "#a02a4d", 8),
        shape("M300,0 Q960,120 1620,0 L1620,40 Q960,170 300,40 Z", "#d9486e"),
        # Golden bobbles along the valance's edge.
        *[circle((1 - t) ** 2 * 300 + 2 * t * (1 - t) * 960 + t * t * 1620,
                 (1 - t) ** 2 * 40 + 2 * t * (1 - t) * 170 + t * t * 40 + 12, 10, "#ffd166", 3)
          for t in (i / 10 for i in range(1, 10))],
        '<rect x="0" y="720" width="1920" height="360" fill="#c98a4f"/>',
        '<path d="M0,720 L1920,720" stroke="#4a3b5c" stroke-width="8"/>',
        '<path d="M0,800 L1920,800 M0,900 L1920,900 M0,1010 L1920,1010" stroke="#b27640" stroke-width="6"/>',
        '<path d="M300,720 L280,800 M900,800 L890,900 M1500,720 L1490,800 M600,900 L585,1010 M1300,900 L1290,1010" '
        'stroke="#b27640" stroke-width="5"/>',
        '<g fill="#dcb3e0"><circle cx="520" cy="300" r="18"/>'
        '<path d="M534,300 L534,230 L560,240" stroke="#dcb3e0" stroke-width="8" fill="none"/>'
        '<circle cx="1420" cy="320" r="18"/>'
        '<path d="M1434,320 L1434,250 L1460,260" stroke="#dcb3e0" stroke-width="8" fill="none"/></g>'])


def shelf_picture(w):
    return svg("music_shelf.svg", w, 110, [
        shape(f"M60,44 L60,100 L120,44 Z", WOOD_DARK, 5), shape(f"M{w - 60},44 L{w - 60},100 L{w - 120},44 Z", WOOD_DARK, 5),
        shape(f"M6,14 L{w - 6},14 L{w - 6},50 L6,50 Z", WOOD),
        shape(f"M18,6 L{w - 18},6 L{w - 6},16 L6,16 Z", WOOD_LIGHT, 4),
        line(f"M40,34 L{w / 3},34 M{w / 2},30 L{w - 60},30", "#a3683d", 4)])


def bench_picture(w, h):
    legs = [x for x in (70, w / 2 - 20, w - 110)]
    return svg("music_bench.svg", w, h, [
        *[shape(f"M{x},120 L{x + 40},120 L{x + 40},{h - 6} L{x},{h - 6} Z", WOOD_DARK, 5) for x in legs],
        shape(f"M30,14 L{w - 30},14 L{w - 30},70 L30,70 Z", WOOD, 6),
        line(f"M50,42 L{w - 50},42", "#a3683d", 4),
        *[shape(f"M{x},66 L{x + 24},66 L{x + 24},100 L{x},100 Z", WOOD_DARK, 4) for x in (90, w / 2 - 12, w - 114)],
        shape(f"M6,100 L{w - 6},100 L{w - 6},136 L6,136 Z", WOOD_LIGHT),
        line(f"M30,128 L{w - 30},128", WOOD, 4)])


def stool_picture():
    # Its cushion lies under the spot a seated figure's centre is put on, by the
    # figure's hips at the seat's scale.
    cushion = 120 + figures.HIPS * 0.6
    return svg("music_stool.svg", 220, 240, [
        line(f"M50,{cushion + 30} L36,232 M170,{cushion + 30} L184,232", INK, 22),
        line(f"M50,{cushion + 30} L36,232 M170,{cushion + 30} L184,232", WOOD_DARK, 14),
        shape(f"M16,{cushion - 4} L204,{cushion - 4} L204,{cushion + 34} L16,{cushion + 34} Z", "#d9486e"),
        line(f"M30,{cushion + 6} L190,{cushion + 6}", "#f07a98", 5)])


def drum_picture():
    # Two drums side by side, low enough that a figure behind them plays them with its hands.
    return svg("music_drum.svg", 280, 140, [
        shape("M20,30 Q20,134 70,134 L100,134 Q130,134 130,30 Z", "#a0623a"),
        '<ellipse cx="75" cy="30" rx="56" ry="18" fill="#f3e6c8" stroke="#4a3b5c" stroke-width="6"/>',
        circle(75, 30, 10, "#4e3142", 0),
        line("M32,60 L118,60 M36,100 L114,100", "#f3e6c8", 4),
        shape("M150,34 Q146,134 196,134 L226,134 Q262,134 262,34 Z", "#7a3f5a"),
        '<ellipse cx="206" cy="34" rx="58" ry="18" fill="#f3e6c8" stroke="#4a3b5c" stroke-width="6"/>',
        circle(206, 34, 10, "#4e3142", 0),
        line("M162,64 L250,64 M166,104 L246,104", "#f3e6c8", 4)])


def sitar_picture():
    # Held across the body: the bowl low on the left, the long neck up to the right, so
    # that the face of a figure playing it, behind it, stays clear of the neck.
    return svg("music_sitar.svg", 180, 300, [
        line("M74,210 L172,30", INK, 30), line("M74,210 L172,30", "#a0623a", 22),
        line("M162,48 L144,36 M150,70 L132,58 M138,92 L120,80 M170,60 L178,72 M158,82 L170,96", INK, 6),
        '<ellipse cx="58" cy="238" rx="50" ry="48" fill="#d98a3c" stroke="#4a3b5c" stroke-width="6"/>',
        '<ellipse cx="60" cy="234" rx="20" ry="16" fill="#b0652a"/>',
        line("M52,262 L168,32 M64,266 L176,36", "#fff3c2", 2)])


def harp_picture(name, w, h):
    s = min(w / 220, h / 260)
    return svg(name, w, h, [
        f'<g transform="translate({(w - 220 * s) / 2:.1f},{(h - 260 * s) / 2:.1f}) scale({s:.3f})">',
        line("M40,246 L40,24", INK, 30), line("M40,24 Q130,10 196,96", INK, 28), line("M40,246 L196,246 L196,96", INK, 26),
        line("M70,28 L70,240 M100,26 L100,240 M130,34 L130,240 M160,52 L160,240", "#fff3c2", 4),
        line("M40,246 L40,24", GOLD_DARK, 22), line("M40,24 Q130,10 196,96", GOLD, 20),
        line("M40,246 L196,246 L196,96", GOLD_DARK, 18),
        circle(40, 24, 12, "#ff8c6b", 4),
        "</g>"])


def saxophone_picture():
    return svg("music_saxophone.svg", 160, 160, [
        line("M58,20 L86,12", INK, 14), line("M58,20 L86,12", "#4e3142", 7),
        shape("M80,10 L100,10 L100,104 Q100,146 66,146 Q30,146 30,112 L30,96 L56,96 L56,110 Q56,122 66,122 "
              "Q76,122 76,104 Z", GOLD),
        shape("M18,84 L66,84 L58,104 L26,104 Z", GOLD_DARK, 5),
        *[circle(88, y, 6, "#fff3c2", 3) for y in (36, 58, 80)],
        line("M34,126 Q60,140 90,120", "#fff3c2", 4)])


def guitar_picture():
    return svg("music_guitar.svg", 160, 160, [
        '<g transform="rotate(-35 80 80)">',
        shape("M72,4 L88,4 L88,70 L72,70 Z", "#5a3a2e"),
        shape("M68,0 L92,0 L94,16 L66,16 Z", "#4e3142", 4),
        shape("M80,62 Q108,56 108,82 Q108,96 98,102 Q120,112 118,136 Q114,160 80,160 Q46,160 42,136 "
              "Q40,112 62,102 Q52,96 52,82 Q52,56 80,62 Z", "#ff6f59"),
        circle(80, 104, 12, "#4e3142", 0),
        shape("M66,134 L94,134 L94,142 L66,142 Z", "#5a3a2e", 3),
        line("M76,10 L76,134 M84,10 L84,134", "#fff3c2", 2),
        "</g>"])


def trumpet_picture():
    return svg("music_trumpet.svg", 160, 160, [
        shape("M10,72 L24,66 L24,94 L10,88 Z", GOLD_DARK, 4),
        shape("M24,74 L104,74 L104,86 L24,86 Z", GOLD, 5),
        shape("M104,74 Q126,74 150,44 L150,116 Q126,86 104,86 Z", GOLD),
        shape("M46,86 L46,106 Q46,116 60,116 L90,116 Q100,116 100,106 L100,86", "none", 5),
        *[shape(f"M{x},52 L{x + 10},52 L{x + 10},74 L{x},74 Z", "#fff3c2", 4) for x in (52, 68, 84)],
        line("M146,52 L146,108", "#fff3c2", 4)])


def violin_picture():
    return svg("music_violin.svg", 160, 160, [
        '<g transform="rotate(30 80 80)">',
        shape("M74,0 L86,0 L86,56 L74,56 Z", "#5a3a2e"),
        circle(80, 4, 8, "#5a3a2e", 4),
        shape("M80,48 Q104,44 104,68 Q104,82 96,86 Q112,96 110,122 Q106,152 80,152 Q54,152 50,122 "
              "Q48,96 64,86 Q56,82 56,68 Q56,44 80,48 Z", "#c0622b"),
        line("M68,100 Q72,108 68,116 M92,100 Q88,108 92,116", INK, 4),
        shape("M72,126 L88,126 L88,134 L72,134 Z", "#4e3142", 3),
        line("M77,6 L77,126 M83,6 L83,126", "#fff3c2", 2),
        "</g>",
        line("M18,140 L146,28", INK, 10), line("M18,140 L146,28", "#e9d3b0", 5)])


def standing_harp_picture():
    # The hut's own harp: a tall wooden floor harp on its foot, unlike the little golden
    # harp on the shelf that goes from hand to hand.
    return svg("music_standharp.svg", 200, 240, [
        shape("M30,222 L170,222 L176,236 L24,236 Z", WOOD_DARK, 5),
        line("M44,222 L44,30", INK, 28), line("M44,222 L44,30", WOOD, 20),
        line("M44,30 Q100,6 122,44 Q140,76 176,64", INK, 26), line("M44,30 Q100,6 122,44 Q140,76 176,64", WOOD_LIGHT, 18),
        line("M52,214 L170,70", INK, 24), line("M52,214 L170,70", WOOD_DARK, 16),
        line("M70,30 L70,192 M92,22 L92,165 M114,36 L114,138 M136,62 L136,112 M156,66 L156,88", "#fff3c2", 3),
        circle(44, 30, 11, "#ff8c6b", 4)])


def candle_pictures():
    # The candle is drawn unlit; its flame is its child, which the button puts out and lights.
    candle = svg("music_candle.svg", 150, 200, [
        line("M75,60 L75,80", INK, 6),
        shape("M50,78 L100,78 L104,178 L46,178 Z", "#f6ecff"),
        line("M62,86 L60,150", "#ffffff", 8),
        line("M50,98 Q62,112 72,96 Q80,108 92,94", "#e3d3f2", 5),
        shape("M26,176 L124,176 Q124,194 75,194 Q26,194 26,176 Z", GOLD),
        line("M124,182 Q142,182 140,166", INK, 12), line("M124,182 Q142,182 140,166", GOLD, 6)])
    flame = svg("music_flame.svg", 150, 150, [
        '<circle cx="75" cy="75" r="70" fill="#ffd166" fill-opacity="0.35"/>',
        '<circle cx="75" cy="80" r="42" fill="#fff3b0" fill-opacity="0.5"/>',
        shape("M75,22 C92,48 100,66 100,84 A25,25 0 0 1 50,84 C50,66 58,48 75,22 Z", "#ff9f1c", 5),
        '<path d="M75,56 C84,70 88,80 88,90 A13,13 0 0 1 62,90 C62,80 66,70 75,56 Z" fill="#ffe066"/>'])
    return candle, flame


def key_picture():
    return svg("music_key.svg", 160, 160, [
        '<g transform="rotate(-35 80 80)">',
        circle(80, 40, 30, GOLD, 6), circle(80, 40, 12, "#f3d7f0", 5),
        shape("M72,68 L88,68 L88,150 L72,150 Z", GOLD, 6),
        shape("M88,118 L110,118 L110,130 L88,130 Z", GOLD, 5),
        shape("M88,138 L104,138 L104,150 L88,150 Z", GOLD, 5),
        "</g>"])


BG_PICTURE = room_picture()
CANDLE_PICTURE, FLAME_PICTURE = candle_pictures()
KEY_PICTURE = key_picture()
SHELF_PICTURE = shelf_picture(1000)
BENCH_PICTURE = bench_picture(1460, 220)
STOOL_PICTURE = stool_picture()
DRUM_PICTURE = drum_picture()
SITAR_PICTURE = sitar_picture()
HARP_PICTURE = harp_picture("music_harp.svg", 160, 160)
STANDHARP_PICTURE = standing_harp_picture()

# ---- scene objects ---------------------------------------------------------------------------

def standing(x, size, **kw):  # a thing whose bottom edge stands on the floor line
    return floor(x, FLOOR_Y + size[1] / 2, size, **kw)


def fx(name, pos, color, size=(140, 140)):
    """An instrument's notes: off until the instrument is played."""
    return o(name, R(pos, size), [{"type": "ParticleSystem", "color": color, "rate": 10, "burst": 6,
                                   "loop": True, "playOnAwake": True}], active=False)


# ---- the band's places ---------------------------------------------------------------------

# The piano, its notes as child 0 and its stool (a seat) in front, standing a little nearer.
piano = o("piano", standing(-640, (400, 380)), [img("pictures/music_piano.svg", False)], [
    fx("PianoNotes", (0, 120), "#ffd166"),
    o("sitpos", R((0, -100), (220, 240)), [img(STOOL_PICTURE, False), trig(220, 240)],
      tag="sitpos", layer="UI"),
])

# The drum: a figure placed here stands behind the two drums (it goes in as the first
# child, so the drums' picture is drawn over it), its legs hidden by them, and what it
# holds out in its hands shows above them: the hands are 70 below the figure's centre
# and an instrument in a hand reaches 80 below them, so with the drums' top 110 below
# the place the figure snaps to, no more than a quarter of it is behind the drums. That
# place stands as far and the drums' height above the floor. The trigger reaches
# from below the drums to above them, so a figure let go on them or above plays them;
# the notes are the drum's last child.
DRUM_SIZE = (280, 140)
DRUM_TOP = 110                      # below the figure's place
DRUM_AT = DRUM_TOP + DRUM_SIZE[1]   # the figure's place above the floor
DRUM_REACH = (260, 480)
drum = o("drumtable", standing(-300, (280, 2 * DRUM_AT)),
         [trig(*DRUM_REACH) | {"offset": [0, DRUM_REACH[1] / 2 - DRUM_AT - 90]}], [
    o("Drums", R((0, -DRUM_TOP - DRUM_SIZE[1] / 2), DRUM_SIZE), [img(DRUM_PICTURE, False)]),
    fx("DrumNotes", (0, -DRUM_TOP), "#ff8c6b"),
], tag="tabla", layer="UI")

# The music hut, with a sitar and a harp standing in it. A figure placed at one sits
# in front of it (the first child of "hutmusic", which holds the two places, drawn after
# the hut's picture and the instruments' pictures in "Hut"), so that what it holds in
# its hands shows.
SITAR_AT, HARP_AT = (-100, -30), (110, -40)
hut_picture = o("Hut", standing(80, (480, 400)), [img("pictures/music_hut.svg", False)], [
    o("Sitar", R(SITAR_AT, (180, 300)), [img(SITAR_PICTURE, False)]),
    o("StandHarp", R(HARP_AT, (200, 240)), [img(STANDHARP_PICTURE, False)])])
hut = o("hutmusic", standing(80, (480, 400)), [],
        [o("sitar", R(SITAR_AT, (180, 300)), [trig(170, 280)],
           [fx("SitarNotes", (0, 120), "#c9a3ff")], tag="sitar", layer="UI"),
         o("standharp", R(HARP_AT, (200, 240)), [trig(180, 220)],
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
           # On the cabin's left shoulder, clear of the settings button in the corner above.
           o("CabinKey", R((-40, 280), (160, 160)),
             [img(KEY_PICTURE), {"type": "AniamtionsHandler", "cabin": "Canvas/CabinBox/cabin"},
              {"type": "Button", "onClick": [
                  {"target": "Canvas/CabinBox/CabinKey", "component": "AniamtionsHandler", "method": "Cabin_Anim"},
                  {"target": "Canvas/SoundCues", "component": "SoundProvider", "method": "cabinBtn"}]}])])


def candle(wick, x):
    """A candle on the piano; its parent is named "candle" for its sounds, so its wick has an id."""
    return o("candle", floor(x, 282, (150, 200)), [], [
        o("Wick", R((0, 0), (150, 200)),
          [img(CANDLE_PICTURE), {"type": "ButtonHandler"},
           {"type": "Button", "onClick": [{"target": "#" + wick, "component": "ButtonHandler", "method": "Lights"},
                                          {"target": "Canvas/SoundCues", "component": "SoundProvider", "method": "Click"}]}],
          [o("Flame", R((0, 70), (150, 150)), [img(FLAME_PICTURE, False)])]) | {"id": wick}])


# ---- the instruments on their shelf ---------------------------------------------------------

# (name, picture, notes colour). Three have a loop of their own (the harp's is "Trable",
# the saxophone's "Trumpet", the guitar's "Guitar"); the trumpet and violin only sparkle.
instruments = [("harp", HARP_PICTURE, "#8fd3ff"), ("saxaphone", saxophone_picture(), "#ffd166"),
               ("guitar", guitar_picture(), "#ff8c6b"), ("trumpet", trumpet_picture(), "#f7a8c4"),
               ("violin", violin_picture(), "#9be08f")]


def instrument(name, sprite, colour, x):
    # Standing on the board: the shelf's top is 41 units above its centre.
    return o(name, R((x, 121), (160, 160)), [img(sprite), {"type": "Level5DragImages"}],
             [fx(name + "Notes", (0, 70), colour)], layer="item")


# High on the wall, above the head of a figure playing the drum.
shelf = o("Shelf", floor(50, 310, (1000, 110)), [img(SHELF_PICTURE, False)],
          [instrument(n, s, c, -400 + 200 * i) for i, (n, s, c) in enumerate(instruments)])


# ---- the band: four figures by their bench --------------------------------------------------

# Far enough apart that neither the hands of one figure nor those of two neighbours
# overlap, so an instrument put into a hand is taken by that hand.
figures_at = [("queen", -540), ("king", -180), ("girl", 180), ("boy", 540)]
# The figures stand in front of the bench, their feet 35 units above the screen's bottom
# edge. The bench takes a figure back by a strip along its foot: the figures resting there
# stand just above the strip, so they are not taken back (and logged) the moment the room
# opens, while a figure put down on the bench reaches it with its feet.
BENCH = (1460, 220)
bench = o("PlayerPanel", R((0, 130), BENCH, anchor=(0.5, 0)),
          [img(BENCH_PICTURE, False), trig(BENCH[0], 40) | {"offset": [0, -105]}],
          [figures.figure(n, (x, 75), "Canvas/PlayerPanel", keep_hands=True) for n, x in figures_at],
          tag="panel", layer="UI")

# ---- the scene ------------------------------------------------------------------------------

canvas_children = [
    background(BG_PICTURE, FLOOR),
    o("BG", stretch(), [trig(1920, 1080)], layer="UI"),
    o("SoundCues", comps=[{"type": "SoundProvider"}]),
    piano, candle("wick1", -680), candle("wick2", -540), drum, hut_picture, hut, cabin, shelf,
    o("resetcandy", floor(780, -400, (10, 10))),
    # A free spot on the floor between the hut and the cabin, where a figure stands and plays.
    o("Stage", floor(445, -60, (10, 10))),
    bench,
    *play_scene_shell(),
    o("RateRequest", comps=[{"type": "rateusShow"}]),
]

if __name__ == "__main__":
    write_scene(SCENE, play_scene("Level_5", canvas_children, kill_sounds=False))

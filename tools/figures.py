"""The play scenes' figures: full-body pictures in the dressing room's house
style (figure_<name>.svg) and each figure's scene objects.

A figure's picture is FIGURE_SIZE canvas units, drawn standing with its arms
held out so that each hand can take an instrument, a fruit or a toy of its
own. The same picture serves a figure standing on its bench, sitting on a seat
(shrunk to 0.6 about its centre: its hips are HIPS below the centre, so a seat
puts its cushion that far under the spot it snaps a figure to), lying in bed
(turned a quarter) and riding. The king and the queen read as royal by their
robes and ermine collars; crowns are items a child puts on them.

figure(name, pos) gives the scene object: the picture with its PlayerDrag and
the item holders as children, each at least as large as a finger needs
(HOLDER): the hands "HandL" and "HandR" (tag "hand") on the drawn hands, the
face "Face" (tag "face") placed so that a mask, which the face puts a little
above its own centre, covers the eyes, and the crown slot "CrownSlot" right
after the face, where a crown sits on the hair.
"""
from scenekit import INK, circle, heart, line, shape, star, svg


W, H = 240, 340               # the picture, in canvas units
FIGURE_SIZE = (W, H)
CX = W / 2
HIPS = 60                     # the hips, below the picture's centre
HOLDER = 150                  # the side of every holder: above the 145 a finger needs
HAND = (100, -70)             # the right hand's centre from the picture's centre (the left one mirrored)
FACE = (0, 80)                # the face holder's centre; a mask goes 0.22 world units (24 canvas units) above it
CROWN = (0, 200)              # where a crown's centre sits: its band on the hair

# ---------------------------------------------------------------- drawing

def limb(x0, y0, x1, y1, colour, width=20):
    """An arm or a leg: a rounded stroke with the ink outline around it."""
    d = f"M{x0},{y0} L{x1},{y1}"
    return line(d, INK, width + 8) + "\n" + line(d, colour, width)


def ermine(cx, y, w, h):
    """The white fur collar with black tails that every royal robe has."""
    out = [shape(f"M{cx - w / 2},{y} Q{cx},{y - h * 0.6} {cx + w / 2},{y} Q{cx + w / 2 + 6},{y + h} {cx + w / 3},{y + h} "
                 f"Q{cx},{y + h * 0.55} {cx - w / 3},{y + h} Q{cx - w / 2 - 6},{y + h} {cx - w / 2},{y} Z", "#ffffff", 5)]
    out += [f'<path d="M{x},{y + h * 0.25} l0,{h * 0.3}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            for x in (cx - w / 3, cx - w / 8, cx + w / 8, cx + w / 3)]
    return out


# Each figure: skin, hair and its style, and its clothes. The head is drawn in
# the dressing room's head coordinates (a 56-unit head at (130, 76)) and fitted
# onto this body.
FIGURES = {
    "queen": dict(skin="#e8b48f", hair="#f2c14e", style="long", clothes="gown", main="#8e44c8", trim="#ffd166",
                  cape="#6d2fa3", shoes="#c04bd6"),
    "king": dict(skin="#f0c19c", hair="#a8612e", style="short", beard="#a8612e", clothes="robe", main="#d6322f",
                 trim="#ffd166", cape="#a51f2b", legs="#a51f2b", shoes="#ffc233"),
    "girl": dict(skin="#c98e62", hair="#2b1d14", style="pigtails", clothes="dress", main="#ff8fc4", trim="#ffffff",
                 shoes="#e0487f"),
    "boy": dict(skin="#f3c9a4", hair="#7a4a24", style="short", clothes="shorts", main="#4da3ff", trim="#ffffff",
                legs="#3d6fb5", shoes="#ff5a4e"),
}
HEAD_SCALE = 50 / 56
HEAD_AT = (CX, 72)


def head_parts(c):
    """The back hair (drawn behind the body) and the head itself."""
    skin, hair = c["skin"], c["hair"]
    back, front = [], []
    if c["style"] == "long":
        back.append(shape("M62,80 Q52,200 86,214 L174,214 Q208,200 198,80 Z", hair))
    if c["style"] == "pigtails":
        back += [circle(62, 92, 24, hair), circle(198, 92, 24, hair),
                 circle(62, 92, 6, "#ff3d7f", 3), circle(198, 92, 6, "#ff3d7f", 3)]
    head = [circle(130, 76, 56, skin, 6)]
    front.append(shape("M74,70 Q80,12 130,14 Q184,14 188,70 Q160,44 130,48 Q100,44 74,70 Z", hair))
    if c["style"] == "long":
        front.append(shape("M76,66 Q70,110 80,130 Q70,90 96,52 Z", hair, 4))
        front.append(shape("M184,66 Q190,110 180,130 Q190,90 164,52 Z", hair, 4))
    face = [circle(110, 76, 6, INK, 0), circle(150, 76, 6, INK, 0),
            line("M112,100 Q130,114 148,100", INK, 5),
            '<circle cx="98" cy="96" r="8" fill="#ff9a9a" fill-opacity="0.6"/>',
            '<circle cx="162" cy="96" r="8" fill="#ff9a9a" fill-opacity="0.6"/>']
    if c.get("beard"):
        face.insert(0, shape("M84,94 Q90,146 130,148 Q170,146 176,94 Q150,120 130,118 Q110,120 84,94 Z", c["beard"], 4))
        face.append(shape("M108,98 Q130,88 152,98 Q130,106 108,98 Z", c["beard"], 3))
    s = HEAD_SCALE
    place = f'transform="translate({HEAD_AT[0] - 130 * s:.2f},{HEAD_AT[1] - 76 * s:.2f}) scale({s:.4f})"'
    group = lambda parts: [f"<g {place}>"] + parts + ["</g>"]
    return (group(back) if back else []), group(head + front + face)


def body_parts(c):
    """Cape, legs, clothes and arms, in drawing order."""
    skin, main, trim = c["skin"], c["main"], c["trim"]
    hl, hr = CX - HAND[0], CX + HAND[0]
    hy = H / 2 - HAND[1]  # the hands' height in the picture
    out = []
    royal = c["clothes"] in ("gown", "robe")
    if royal:  # the cape, behind everything
        out.append(shape(f"M86,128 L154,128 L206,318 Q120,334 34,318 Z", c["cape"]))
        out.append(line("M40,314 Q120,328 200,314", trim, 6))
    # legs and shoes
    legs = c.get("legs", skin)
    if c["clothes"] != "gown":
        out += [limb(108, 236, 106, 300, legs, 18), limb(132, 236, 134, 300, legs, 18)]
        if c["clothes"] in ("dress", "shorts"):
            out += [limb(106, 268, 106, 300, skin, 18), limb(134, 268, 134, 300, skin, 18)]
    shoes = c["shoes"]
    out += [shape("M84,316 Q84,298 104,298 L114,298 L116,320 Q100,326 84,316 Z", shoes, 4),
            shape("M156,316 Q156,298 136,298 L126,298 L124,320 Q140,326 156,316 Z", shoes, 4)]
    # the arms, from the shoulders out to the hands
    sleeve = main if royal else skin
    out += [limb(96, 140, hl + 8, hy - 12, sleeve, 18), limb(144, 140, hr - 8, hy - 12, sleeve, 18)]
    if royal:
        out += [line(f"M{hl + 14},{hy - 20} L{hl + 2},{hy - 4}", trim, 8),
                line(f"M{hr - 14},{hy - 20} L{hr - 2},{hy - 4}", trim, 8)]
    out += [circle(hl, hy, 16, skin), circle(hr, hy, 16, skin)]
    # the neck and the clothes
    out.append(shape("M110,112 L130,112 L130,134 L110,134 Z", skin, 5))
    k = c["clothes"]
    if k == "gown":
        out.append(shape("M92,128 Q120,122 148,128 L152,200 L190,306 Q120,320 50,306 L88,200 Z", main))
        out.append(line("M56,298 Q120,312 184,298", trim, 8))
        out.append(line("M88,200 L152,200", trim, 7))
        out += [star(x, 258, 9, trim) for x in (90, 120, 150)]
        out += ermine(CX, 126, 92, 26)
        out.append(line("M104,150 Q120,166 136,150", trim, 5))  # a necklace
        out.append(circle(120, 166, 6, "#ff5a9e", 3))
    elif k == "robe":
        out.append(shape("M90,128 Q120,122 150,128 L158,252 L82,252 Z", main))
        out.append(shape("M112,132 L128,132 L128,252 L112,252 Z", "#ffffff", 4))  # the ermine front
        out += [circle(120, y, 3, INK, 0) for y in (160, 196, 232)]
        out.append(shape("M82,226 L158,226 L158,240 L82,240 Z", trim, 4))          # the golden belt
        out += ermine(CX, 126, 96, 26)
    elif k == "dress":
        out.append(shape("M92,128 Q120,122 148,128 L150,180 L178,272 Q120,282 62,272 L90,180 Z", main))
        out.append(shape("M100,128 L120,146 L140,128 Z", trim, 4))
        out.append(line("M66,262 Q120,274 174,262", trim, 6))
        out.append(heart(120, 176, 16, "#ff3d7f"))
        out += [circle(x, y, 5, "#ffffff", 2) for x, y in ((84, 240), (150, 246), (112, 256))]
        out += [shape("M88,128 L100,128 L98,150 L80,146 Z", main, 4), shape("M152,128 L140,128 L142,150 L160,146 Z", main, 4)]
    else:  # shorts and a T-shirt
        out.append(shape("M96,228 L144,228 L148,270 L124,270 L120,246 L116,270 L92,270 Z", c["legs"]))
        out.append(shape("M92,128 Q120,122 148,128 L152,236 L88,236 Z", main))
        out.append(shape("M104,128 L120,142 L136,128 Z", trim, 4))
        out.append(star(120, 180, 26, "#ffd166"))
        out += [shape("M88,128 L100,128 L98,154 L78,148 Z", main, 4), shape("M152,128 L140,128 L142,154 L162,148 Z", main, 4)]
    return out


def figure_picture(name):
    c = FIGURES[name]
    back, head = head_parts(c)
    return svg(f"figure_{name}.svg", W, H, back + body_parts(c) + head)


# ---------------------------------------------------------------- scene objects

def _rect(pos, size):
    return {"anchoredPosition": list(pos), "sizeDelta": list(size)}


def _holder(name, pos, tag=None, trigger=True):
    d = {"name": name}
    if tag:
        d["tag"] = tag
    d["rect"] = _rect(pos, (HOLDER, HOLDER))
    if trigger:
        d["components"] = [{"type": "BoxCollider2D", "size": [HOLDER, HOLDER], "isTrigger": True},
                           {"type": "TriggerItems"}]
    return d


def figure(name, pos, panel_path, keep_hands=False, scale=1):
    """The figure `name` resting at `pos` in the panel at `panel_path`, at
    `scale` there (a panel may show its figures smaller than the room does).

    A figure gives back what its holders hold when it goes home to its panel.
    With keep_hands its hands keep theirs (the music room: a figure goes on
    playing its instrument on the bench); the four holders it gives back are
    then the face, the crown slot and two pockets on its clothes, which
    nothing fills.
    """
    picture = figure_picture(name)
    base = f"{panel_path}/{name}"
    holders = [
        _holder("HandL", (-HAND[0], HAND[1]), "hand"),
        _holder("HandR", HAND, "hand"),
        _holder("Face", FACE, "face"),
        _holder("CrownSlot", CROWN, trigger=False),  # the face's next sibling: where a crown goes
    ]
    given_back = ["HandL", "HandR", "Face", "CrownSlot"]
    if keep_hands:
        holders += [_holder("PocketL", (-40, -40), trigger=False), _holder("PocketR", (40, -40), trigger=False)]
        given_back = ["Face", "CrownSlot", "PocketL", "PocketR"]
    rect = _rect(pos, FIGURE_SIZE)
    if scale != 1:
        rect["localScale"] = [scale, scale, 1]
    return {"name": name, "rect": rect,
            "components": [{"type": "Image", "sprite": picture},
                           {"type": "PlayerDrag", "grabChilds": [f"{base}/{n}" for n in given_back]}],
            "children": holders}

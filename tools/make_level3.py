"""Writes the dressing room (build index 3): its scene file and its pictures.

The pictures are drawn here from a few shapes and each owner's colours and
motif, so that every shirt, pair of pants and pair of shoes reads as its
owner's at a glance and the eight characters share one body.
"""
import os

from scenekit import (
    background, circle, floor_line, heart, img, INK, line, o, play_scene, play_scene_shell, R,
    shape, star, stretch, svg, top, trig, write_scene)

HERE = os.path.dirname(__file__)
ASSETS = os.path.join(HERE, "..", "assets")
SCENE = os.path.join(ASSETS, "scenes", "Level_3.json")

# ---------------------------------------------------------------- pictures

def crown(cx, cy, w, fill, width=3):
    h = w * 0.6
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy + h / 2, cy - h / 2
    return shape(f"M{x0},{y0} L{x0},{y1} L{cx - w / 4},{cy} L{cx},{y1 - h * 0.15} L{cx + w / 4},{cy} L{x1},{y1} "
                 f"L{x1},{y0} Z", fill, width)

def tiara(cx, cy, w, fill, width=3):
    h = w * 0.45
    return shape(f"M{cx - w / 2},{cy + h / 2} Q{cx},{cy - h * 1.4} {cx + w / 2},{cy + h / 2} "
                 f"Q{cx},{cy - h * 0.1} {cx - w / 2},{cy + h / 2} Z", fill, width)

def flower(cx, cy, r, petal, heart_colour="#ffd166"):
    out = [circle(cx + dx * r, cy + dy * r, r * 0.75, petal, 3) for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0))]
    return "\n".join(out + [circle(cx, cy, r * 0.6, heart_colour, 3)])

# Each owner: colours and the motif that tells their clothes apart.
OWNERS = {
    "agedfemale": dict(shirt="#b49be0", trim="#f4f0ff", pant="#7e5fb8", shoes="#9b7fd1", motif="brooch"),
    "agedmale": dict(shirt="#a0714a", trim="#e9d3b0", pant="#8a8f98", shoes="#6b4226", motif="patches"),
    "boy": dict(shirt="#4da3ff", trim="#ffffff", pant="#3d6fb5", shoes="#ff5a4e", motif="star"),
    "girl": dict(shirt="#ff8fc4", trim="#ffffff", pant="#ff6fb0", shoes="#e0487f", motif="heart"),
    "male": dict(shirt="#f4f7fb", trim="#20406e", pant="#2c3e66", shoes="#33313b", motif="tie"),
    "women": dict(shirt="#ff9a62", trim="#ffe1c9", pant="#2fb3a5", shoes="#e8553d", motif="flower"),
    "king": dict(shirt="#d6322f", trim="#ffd166", pant="#a51f2b", shoes="#ffc233", motif="crown"),
    "queen": dict(shirt="#8e44c8", trim="#ffd166", pant="#6d2fa3", shoes="#c04bd6", motif="tiara"),
}
ORDER = ["agedfemale", "agedmale", "boy", "girl", "male", "women", "king", "queen"]

def shirt_picture(owner):
    c = OWNERS[owner]
    body = [shape("M60,8 L140,8 L196,50 L176,80 L160,68 L160,136 L40,136 L40,68 L24,80 L4,50 Z", c["shirt"]),
            shape("M78,8 L100,30 L122,8 Z", c["trim"], 4)]
    m = c["motif"]
    if m == "brooch":
        body += [circle(100, 52, 3, INK, 0)] + [circle(100, y, 5, c["trim"], 3) for y in (62, 86, 110)]
        body += [flower(72, 58, 8, "#ff9ac1")]
    elif m == "patches":
        body += [shape("M10,52 Q18,40 28,56 Q20,68 10,52 Z", c["trim"], 3),
                 shape("M190,52 Q182,40 172,56 Q180,68 190,52 Z", c["trim"], 3),
                 line("M100,34 L100,134", "#7a5233", 5)] + [circle(110, y, 4, c["trim"], 2) for y in (56, 82, 108)]
    elif m == "star":
        body += [star(100, 80, 30, "#ffd166")]
    elif m == "heart":
        body += [heart(100, 84, 20, "#ff3d7f")]
    elif m == "tie":
        body += [shape("M92,28 L108,28 L104,40 L114,112 L100,128 L86,112 L96,40 Z", "#d6322f", 4)]
    elif m == "flower":
        body += [flower(100, 80, 16, "#fff1f7")]
    elif m == "crown":
        body += [shape("M40,120 L160,120 L160,136 L40,136 Z", "#ffffff", 4),
                 crown(100, 74, 56, c["trim"]), circle(100, 80, 5, "#4da3ff", 2)]
    elif m == "tiara":
        body += [line("M40,120 L160,120", c["trim"], 8), tiara(100, 76, 64, c["trim"]),
                 circle(100, 64, 6, "#ff5a9e", 2)]
    return svg(f"level3_shirt_{owner}.svg", 200, 140, body)

def pant_picture(owner):
    c = OWNERS[owner]
    if owner in ("girl", "queen", "agedfemale"):  # a skirt
        body = [shape("M30,8 L100,8 L124,122 L6,122 Z", c["pant"]), line("M30,16 L100,16", c["trim"], 6)]
        if owner == "girl":
            body += [circle(x, y, 6, "#ffffff", 2) for x, y in ((45, 50), (80, 44), (60, 85), (95, 92), (30, 100))]
        elif owner == "queen":
            body += [line("M12,112 L118,112", c["trim"], 8)] + [star(x, 70, 9, c["trim"]) for x in (40, 65, 90)]
        else:
            body += [line("M20,90 L110,90", "#f4f0ff", 5)]
    elif owner == "boy":  # shorts
        body = [shape("M18,8 L112,8 L120,92 L72,92 L65,46 L58,92 L10,92 Z", c["pant"]),
                line("M20,18 L110,18", "#ffd166", 5)]
    else:
        body = [shape("M22,8 L108,8 L116,124 L74,124 L65,50 L56,124 L14,124 Z", c["pant"]),
                line("M24,18 L106,18", c["trim"], 6)]
        if owner == "king":
            body += [line("M40,30 L34,118 M90,30 L96,118", c["trim"], 5)]
        elif owner == "women":
            body += [flower(88, 46, 6, "#fff1f7")]
        elif owner == "agedmale":
            body += [line("M40,30 L34,118 M90,30 L96,118", "#6f737b", 3)]
    return svg(f"level3_pant_{owner}.svg", 130, 130, body)

def shoes_picture(owner):
    c = OWNERS[owner]
    left = "M8,44 L8,18 Q8,8 22,8 L44,8 Q52,20 78,26 Q82,44 78,44 Z"
    right = "M162,44 L162,18 Q162,8 148,8 L126,8 Q118,20 92,26 Q88,44 92,44 Z"
    body = [shape(left, c["shoes"], 4), shape(right, c["shoes"], 4)]
    if owner == "boy":
        body += [line("M10,40 L76,40 M94,40 L160,40", "#ffffff", 5), line("M30,18 L44,18 M126,18 L140,18", "#ffffff", 3)]
    elif owner == "girl":
        body += [line("M22,18 L60,24 M148,18 L110,24", "#ffffff", 4)] + [heart(x, 30, 5, "#ffffff") for x in (50, 120)]
    elif owner in ("king", "queen"):
        body += [circle(x, 26, 6, "#4da3ff" if owner == "king" else "#ffd166", 2) for x in (40, 130)]
        if owner == "king":
            body += [crown(x, 16, 16, "#ffffff", 2) for x in (24, 146)]
    elif owner == "women":
        body += [line("M70,44 L72,50 M100,44 L98,50", INK, 4)] + [flower(x, 24, 4, "#fff1f7") for x in (50, 120)]
    elif owner == "agedmale":
        body += [line("M30,22 L50,22 M120,22 L140,22", "#e9d3b0", 3)]
    elif owner == "agedfemale":
        body += [circle(x, 20, 5, "#f4f0ff", 2) for x in (48, 122)]
    elif owner == "male":
        body += [line("M20,16 L40,16 M130,16 L150,16", "#8a8f98", 3)]
    return svg(f"level3_shoes_{owner}.svg", 170, 50, body)

# The characters: one body (260 x 420), each with their own skin, hair and face.
CHARACTERS = {
    "agedfemale": dict(skin="#f6d2b8", hair="#d8d8e0", style="bun", glasses=True),
    "agedmale": dict(skin="#eec2a0", hair="#cfcfd6", style="bald", moustache="#cfcfd6", glasses=True),
    "boy": dict(skin="#f3c9a4", hair="#7a4a24", style="short"),
    "girl": dict(skin="#c98e62", hair="#2b1d14", style="pigtails"),
    "king": dict(skin="#f0c19c", hair="#a8612e", style="short", beard="#a8612e"),
    "queen": dict(skin="#e8b48f", hair="#f2c14e", style="long"),
    "men": dict(skin="#8d5a3b", hair="#1e1611", style="short", moustache="#1e1611"),
    "women": dict(skin="#f5cfb0", hair="#c2452d", style="ponytail"),
}
CHARACTER_ORDER = ["agedfemale", "agedmale", "boy", "girl", "king", "queen", "men", "women"]

def character_picture(name):
    c = CHARACTERS[name]
    skin, hair = c["skin"], c["hair"]
    back, front = [], []
    if c["style"] in ("long",):
        back.append(shape("M64,80 Q60,170 80,190 L180,190 Q200,170 196,80 Z", hair))
    if c["style"] == "ponytail":
        back.append(shape("M180,60 Q228,80 214,150 Q200,110 176,96 Z", hair))
    if c["style"] == "pigtails":
        back += [circle(62, 92, 22, hair), circle(198, 92, 22, hair)]
    if c["style"] == "bun":
        back.append(circle(130, 22, 20, hair))
    limbs = [shape("M30,120 L58,120 L58,262 L30,262 Z", skin, 5), shape("M202,120 L230,120 L230,262 L202,262 Z", skin, 5),
             circle(44, 270, 16, skin), circle(216, 270, 16, skin),
             shape("M92,300 L124,300 L124,390 L92,390 Z", skin, 5), shape("M136,300 L168,300 L168,390 L136,390 Z", skin, 5),
             shape("M116,128 L144,128 L144,112 L116,112 Z", skin, 5)]
    head = [circle(130, 76, 56, skin, 6)]
    if c["style"] in ("short", "long", "ponytail", "pigtails"):
        front.append(shape("M74,70 Q80,12 130,14 Q184,14 188,70 Q160,44 130,48 Q100,44 74,70 Z", hair))
    if c["style"] == "bun":
        front.append(shape("M76,64 Q84,20 130,20 Q176,20 184,64 Q150,40 130,44 Q110,40 76,64 Z", hair))
    if c["style"] == "bald":
        front += [shape("M74,78 Q70,56 84,52 Q86,70 80,90 Z", hair, 4), shape("M186,78 Q190,56 176,52 Q174,70 180,90 Z", hair, 4)]
    face = [circle(110, 76, 6, INK, 0), circle(150, 76, 6, INK, 0),
            line("M112,100 Q130,114 148,100", INK, 5),
            f'<circle cx="98" cy="96" r="8" fill="#ff9a9a" fill-opacity="0.6"/>',
            f'<circle cx="162" cy="96" r="8" fill="#ff9a9a" fill-opacity="0.6"/>']
    if c.get("glasses"):
        face += [f'<circle cx="110" cy="76" r="14" fill="none" stroke="{INK}" stroke-width="4"/>',
                 f'<circle cx="150" cy="76" r="14" fill="none" stroke="{INK}" stroke-width="4"/>', line("M124,76 L136,76", INK, 4)]
    if c.get("beard"):
        face.insert(0, shape("M84,94 Q90,140 130,142 Q170,140 176,94 Q150,120 130,118 Q110,120 84,94 Z", c["beard"], 4))
    if c.get("moustache"):
        face.append(shape("M108,96 Q130,86 152,96 Q130,104 108,96 Z", c["moustache"], 3))
    return svg(f"level3_{name}.svg", 260, 420, back + limbs + head + front + face)

def extras_pictures():
    king_cape = svg("level3_cape_king.svg", 300, 340, [
        shape("M70,10 L230,10 L290,330 L10,330 Z", "#b3202a"),
        shape("M40,300 L260,300 L268,330 L32,330 Z", "#ffffff", 4),
        *[circle(x, 314, 3, INK, 0) for x in (70, 120, 170, 220)],
        shape("M60,4 L240,4 L236,34 L64,34 Z", "#ffffff", 4)])
    queen_cape = svg("level3_cape_queen.svg", 300, 340, [
        shape("M70,10 L230,10 L290,330 L10,330 Z", "#6d2fa3"),
        line("M30,310 L270,310", "#ffd166", 10),
        *[star(x, 180, 12, "#ffd166") for x in (50, 250)],
        shape("M60,4 L240,4 L236,34 L64,34 Z", "#ffd166", 4)])
    king_crown = svg("level3_crown.svg", 140, 100, [
        crown(70, 52, 120, "#ffc233", 6), circle(70, 62, 9, "#ff5a4e", 3), circle(34, 70, 6, "#4da3ff", 3),
        circle(106, 70, 6, "#4da3ff", 3)])
    queen_tiara = svg("level3_tiara.svg", 140, 80, [
        tiara(70, 50, 128, "#ffd166", 6), circle(70, 26, 10, "#ff5a9e", 3), circle(36, 44, 5, "#8ed1fc", 2),
        circle(104, 44, 5, "#8ed1fc", 2)])
    return king_cape, queen_cape, king_crown, queen_tiara

def room_pictures():
    bg = svg("level3_bg.svg", 1920, 1080, [
        '<rect x="0" y="0" width="1920" height="810" fill="#fbe3ee"/>',
        *[f'<rect x="{x}" y="0" width="60" height="810" fill="#f7d3e4"/>' for x in range(30, 1920, 160)],
        '<rect x="0" y="780" width="1920" height="34" fill="#ffffff" stroke="#4a3b5c" stroke-width="6"/>',
        '<rect x="0" y="814" width="1920" height="266" fill="#d9a066"/>',
        line("M0,880 L1920,880 M0,960 L1920,960 M0,1040 L1920,1040", "#c28a52"),
        '<ellipse cx="1260" cy="990" rx="620" ry="70" fill="#8ed1fc" stroke="#4a3b5c" stroke-width="6"/>',
        '<ellipse cx="1260" cy="990" rx="540" ry="44" fill="none" stroke="#ffffff" stroke-width="8" stroke-dasharray="24 18"/>'])
    riser = svg("level3_riser.svg", 1280, 260, [
        shape("M10,40 L1270,40 L1270,250 L10,250 Z", "#c9773f"),
        shape("M10,10 L1270,10 L1270,44 L10,44 Z", "#e0a060"),
        line("M330,60 L330,240 M650,60 L650,240 M970,60 L970,240", "#a35a2a")])
    wardrobe = svg("level3_wardrobe.svg", 620, 880, [
        shape("M10,60 L610,60 L610,870 L10,870 Z", "#b86b3a"),
        shape("M40,20 L580,20 L610,64 L10,64 Z", "#d98b4f"),
        shape("M28,86 L592,86 L592,850 L28,850 Z", "#fff6e8", 5),
        circle(40, 470, 8, "#ffd166"), circle(580, 470, 8, "#ffd166")])
    shelves = svg("level3_shelves.svg", 580, 760, [
        shape("M8,8 L572,8 L572,752 L8,752 Z", "#f2d1a8"),
        *[shape(f"M8,{y} L572,{y} L572,{y + 22} L8,{y + 22} Z", "#b86b3a", 5) for y in (250, 500, 728)],
        line("M290,30 L290,240", "#e0b88a", 4)])
    row = svg("level3_row.svg", 580, 176, ['<rect x="4" y="4" width="572" height="168" rx="28" fill="#ffffff" '
                                            f'stroke="{INK}" stroke-width="5"/>'])
    clothes_line = svg("level3_line.svg", 760, 120, [
        line("M20,20 Q380,70 740,20", "#8a5a44", 6), circle(20, 20, 14, "#c9773f"), circle(740, 20, 14, "#c9773f")])
    arrow = "M40,80 L88,36 L88,62 L124,62 L124,98 L88,98 L88,124 Z"
    prev_btn = svg("level3_prev.svg", 160, 160, [
        circle(80, 84, 68, "#3d8fd6", 6), circle(80, 76, 68, "#4da3ff", 6),
        shape(arrow, "#ffffff", 6)])
    next_btn = svg("level3_next.svg", 160, 160, [
        circle(80, 84, 68, "#3d8fd6", 6), circle(80, 76, 68, "#4da3ff", 6),
        f'<g transform="translate(160,0) scale(-1,1)">{shape(arrow, "#ffffff", 6)}</g>'])
    return bg, riser, wardrobe, shelves, row, clothes_line, prev_btn, next_btn

SHIRTS = {o: shirt_picture(o) for o in ORDER}
PANTS = {o: pant_picture(o) for o in ORDER}
SHOES = {o: shoes_picture(o) for o in ORDER}
BODIES = {c: character_picture(c) for c in CHARACTER_ORDER}
KING_CAPE, QUEEN_CAPE, KING_CROWN, QUEEN_TIARA = extras_pictures()
BG, RISER, WARDROBE, SHELVES, ROW, CLOTHES_LINE, PREV, NEXT = room_pictures()

# ---------------------------------------------------------------- scene

# The room picture's floor line, from its bottom edge: the room stands on it at every shape.
FLOOR = 270 / 1080
floor = floor_line(FLOOR)

def button(target, component, method):
    return {"type": "Button", "onClick": [{"target": target, "component": component, "method": method}]}

# Where each character stands: the back row on the riser, the front row on the floor.
SPOTS = {"agedfemale": (-160, 120), "agedmale": (150, 120), "king": (460, 120), "queen": (770, 120),
         "boy": (-160, -320), "girl": (150, -320), "men": (460, -320), "women": (770, -320)}
OWN = {"men": "male"}  # whose clothes each character starts in; the others wear their own name's
KING_APPR = [f"Canvas/Room/{c}/KingLook" for c in CHARACTER_ORDER]
QUEEN_APPR = [f"Canvas/Room/{c}/QueenLook" for c in CHARACTER_ORDER]
SHIRT_SLOT, PANT_SLOT, SHOES_SLOT = ((0, 40), (200, 140)), ((0, -85), (130, 130)), ((0, -180), (170, 50))

# A slot's trigger is at least a finger's size (150 canvas units) either way, whatever
# its picture's: a garment dresses only slots of its own kind, so the triggers of a
# character's shirt, pants and shoes may overlap. A trigger grows into its character
# (`grow` 1 upwards, -1 downwards, 0 both ways), never towards the gap between the rows,
# where garments are carried past.
FINGER = 150

def slot_trigger(size, grow=0):
    w, h = max(size[0], FINGER), max(size[1], FINGER)
    return trig(w, h) | {"offset": [0, grow * (h - size[1]) / 2]} if grow else trig(w, h)

def picture_slot(name, place, pictures, own, grow=0):
    (pos, size) = place
    kids = [o(owner, R((0, 0), size), [img(pictures[owner], False)], active=owner == own) for owner in ORDER]
    return o(name, R(pos, size), [slot_trigger(size, grow)], kids)

def character(name):
    own = OWN.get(name, name)
    x, y = SPOTS[name]
    king_look = o("KingLook", R((0, 0), (10, 10)), [], [
        o("Cape", R((0, 10), (300, 340)), [img(KING_CAPE, False)]),
        o("Crown", R((0, 215), (120, 86)), [img(KING_CROWN, False)])], active=name == "king")
    queen_look = o("QueenLook", R((0, 0), (10, 10)), [], [
        o("Cape", R((0, 10), (300, 340)), [img(QUEEN_CAPE, False)]),
        o("Tiara", R((0, 220), (120, 68)), [img(QUEEN_TIARA, False)])], active=name == "queen")
    return o(name, floor(x, y, (260, 420)), [], [
        king_look, queen_look,
        o("Body", R((0, 0), (260, 420)), [img(BODIES[name], False)]),
        o("pant", R(*PANT_SLOT), [img(PANTS[own], False), slot_trigger(PANT_SLOT[1])]),
        picture_slot("shirt", SHIRT_SLOT, SHIRTS, own, grow=-1),
        picture_slot("shoes", SHOES_SLOT, SHOES, own, grow=1)])

BADGES = {"agedfemale": "👵", "agedmale": "👴", "boy": "👦", "girl": "👧", "male": "👨", "women": "👩",
          "king": "🤴", "queen": "👸"}
TINTS = {"agedfemale": "#efe6ff", "agedmale": "#f3e4d2", "boy": "#dcefff", "girl": "#ffe3f1", "male": "#e4e9f2",
         "women": "#ffe9da", "king": "#ffe0dc", "queen": "#f0e0fb"}
CUPBOARDS = [["agedfemale", "agedmale", "boy", "girl"], ["male", "women", "king", "queen"]]

def garment(kind, owner, x):
    pictures = {"shirt": SHIRTS, "pant": PANTS, "shoes": SHOES}[kind]
    return o(kind.capitalize(), R((x, 0), (150, 150)),
             [img(pictures[owner], keep=True),
              {"type": "CupboardsthingsDrg", "scroller": "Canvas/Wardrobe/Scroll View",
               "kingAppr": KING_APPR, "queenAppr": QUEEN_APPR}], tag=kind, layer="item")

def section(owner, y):
    return o(owner, R((0, y), (580, 176)), [img(ROW, False, color=TINTS[owner])], [
        o("Badge", R((-245, 0), (70, 70)), [img("emoji:" + BADGES[owner], False)]),
        garment("shirt", owner, -120), garment("pant", owner, 45), garment("shoes", owner, 210)])

def cupboard(i, owners):
    return o(f"Cupboard{i + 1}", R((0, 0), (580, 760)), [],
             [section(owner, 282 - 188 * n) for n, owner in enumerate(owners)], active=i == 0)

# What the shelves take in stands on the board it was put on (the first below it), in
# front of the shelves' picture, beside what is there already: the tops of the boards
# lie 250, 500 and 728 units below the picture's top.
SHELF_ROWS = {"type": "HorizontalLayoutGroup", "padding": {"left": 20, "right": 20}, "spacing": 10,
              "rows": [250, 500, 728]}
shelves = o("Cupboard3", R((0, 0), (580, 760)),
            [img(SHELVES, False), trig(540, 720), {"type": "TriggerItems", "front": "Canvas/front",
                                                   "cupBoard": "Canvas/Wardrobe/Scroll View/Content/Cupboard3/Inside"}],
            # Spots on the boards to put things down on (for scripts and tests); what the cupboard
            # takes in goes under Inside.
            [o(spot, R((x, y), (150, 150))) for spot, x, y in
             (("TopShelf", -120, 220), ("MiddleShelf", 120, -30), ("BottomShelf", -120, -270))] +
            [o("Inside", R((0, 0), (580, 760)), [SHELF_ROWS])], tag="cupboard", active=False)

CUPBOARD_PATHS = [f"Canvas/Wardrobe/Scroll View/Content/Cupboard{i}" for i in (1, 2, 3)]
wardrobe = o("Wardrobe", floor(-635, -90, (620, 880)), [img(WARDROBE, False)], [
    o("Scroll View", R((0, -28), (580, 760)),
      [img("", True, color="#00000000"), {"type": "ScrollRect", "content": "Canvas/Wardrobe/Scroll View/Content",
                                         "horizontal": False}],
      [o("Content", R((0, 0), (580, 760)), [], [cupboard(i, owners) for i, owners in enumerate(CUPBOARDS)] + [shelves])])])

def cloth(name, emoji, x):
    return o(name, R((x, -20), (150, 150)), [img("emoji:" + emoji), {"type": "DragImageObjects"}], tag="cloths", layer="item")

# The line and its hats hang from the top edge: a banner shown there moves them down with the buttons.
clothes_line = o("ClothesLine", top(70, 430, (760, 120)), [img(CLOTHES_LINE, False), {"type": "KeepClear", "control": False}],
                 [cloth("Socks", "🧦", -255), cloth("Scarf", "🧣", -85), cloth("Gloves", "🧤", 85), cloth("Hat", "👒", 255)])

# The buttons stay pressable: what is put down over one glides off it.
CLEAR = {"type": "KeepClear"}
# One handler pages the cupboards for both arrows, so they share the page shown.
CB = "Canvas/CupboardButtons"
cupboard_buttons = o("CupboardButtons", top(-530, 450, (340, 160)), [{"type": "ButtonHandler", "cloths": CUPBOARD_PATHS}], [
    o("Previous", R((-90, 0), (160, 160)), [img(PREV), button(CB, "ButtonHandler", "previousCupboard"), CLEAR]),
    o("Next", R((90, 0), (160, 160)), [img(NEXT), button(CB, "ButtonHandler", "nextCupboard"), CLEAR])])
canvas_children = [
    background(BG, FLOOR),
    o("Riser", floor(305, -175, (1280, 260)), [img(RISER, False)]),
    o("Room", stretch(), [],
      [character(c) for c in ["agedfemale", "agedmale", "king", "queen", "boy", "girl", "men", "women"]]),
    wardrobe,
    cupboard_buttons,
    clothes_line,
    o("Lamp", top(515, 450, (160, 160)),
      [img("emoji:💡"), {"type": "ButtonHandler"},
       {"type": "Button", "onClick": [{"target": "Canvas/Lamp", "component": "ButtonHandler", "method": "Lights"},
                                      {"target": "Canvas/SoundCues", "component": "SoundProvider", "method": "Click"},
                                      {"target": "Canvas/SoundCues", "component": "SoundProvider", "method": "LightBtn"}]},
       CLEAR],
      [o("Lit", R((0, 0), (230, 230)), [img("pictures/glow.svg", False)])]),
    o("SoundCues", comps=[{"type": "SoundProvider"}]),
    o("Costume", top(675, 450, (150, 150)), [img("emoji:🎭"), button("Canvas/SoundCues", "SoundProvider", "NextSuit"), CLEAR]),
    *play_scene_shell()]

write_scene(SCENE, play_scene("Level_3", canvas_children))

import os

import figures
from scenekit import (
    background, circle, floor_line, img, INK, line, o, play_scene, play_scene_shell, R, shape, state, stretch,
    svg, trig, write_scene)

SCENE = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "Level_2.json")

# The room picture's floor line, from its bottom edge: the background keeps it
# where the canvas has it at every screen shape (its pivot, as it covers the
# window), and what stands on the floor is anchored to that line.
FLOOR = 440 / 1080
floor = floor_line(FLOOR)

def cue(method):  # a call on the home's sound cues
    return {"target": "Canvas/SoundCues", "component": "SoundProvider", "method": method}

def fx(name, pos, color, active=False, loop=True):
    return o(name, R(pos, (120, 120)), [{"type": "ParticleSystem", "color": color, "rate": 12 if loop else 0,
                                          "burst": 8, "loop": loop, "playOnAwake": True}], active=active)

# A figure meets a seat by the collider at its knees, 100 units below where the
# finger holds it: a seat's trigger reaches that far below the cushion, so a figure
# let go with its body over the seat sits down.
SEAT_REACH = 120
SETTLE = 0.6  # seconds the swing takes to come back to rest

def SEAT(pos, size):
    w, h = size
    return o("sitpos", R(pos, size), [trig(w, h + SEAT_REACH) | {"offset": [0, -SEAT_REACH / 2]}],
             tag="sitpos", layer="UI")

# The figures' panel stands in a column against the right edge, below the
# settings button: on the reference screen nothing the child uses lies there,
# and a wider window only moves it further from the room and the yard.
# Smaller while they wait in the panel (150 x 212 canvas units each); a figure picked
# up comes to full size.
PANEL_FIGURE = 0.625
PANEL_SIZE = (220, 860)
waiting = [("queen", 318), ("king", 106), ("girl", -106), ("boy", -318)]
panel = o("PlayerPanel", R((-120, -100), PANEL_SIZE, anchor=(1, 0.5)),
          [img("pictures/panel_figures.svg"), trig(*PANEL_SIZE),
           {"type": "Animator", "states": [state("open", 0.25, False, [{"target": "", "property": "scale",
                                                                       "keys": [[0, 0.8, 0.8, 1], [0.25, 1, 1, 1]]}])],
            "defaultState": "open"}],
          [figures.figure(n, (0, y), "Canvas/PlayerPanel", scale=PANEL_FIGURE) for n, y in waiting], tag="panel", layer="UI", active=False)

# The bed: a figure put in it lies down at the seat scale, turned a quarter, its centre
# where the bed's target is. The picture is drawn around that: the target on the
# mattress, a figure's length (0.6 of 340) between the headboard, where its head goes,
# and the footboard.
BED_SIZE = (300, 220)
MATTRESS = 130               # the mattress' top, from the picture's top
BED_AT = (0, BED_SIZE[1] / 2 - MATTRESS)

def bed_picture():
    w, h, m = BED_SIZE[0], BED_SIZE[1], MATTRESS
    return svg("level2_bed.svg", w, h, [
        shape(f"M22,{h - 40} L40,{h - 40} L40,{h - 6} L22,{h - 6} Z", "#8c5a3c", 5),
        shape(f"M{w - 40},{h - 40} L{w - 22},{h - 40} L{w - 22},{h - 6} L{w - 40},{h - 6} Z", "#8c5a3c", 5),
        shape(f"M40,{m} L{w - 40},{m} L{w - 40},{m + 50} L40,{m + 50} Z", "#f6ecff"),
        shape(f"M12,40 Q30,22 48,40 L48,{h - 20} L12,{h - 20} Z", "#b97a4c"),
        shape(f"M{w - 48},{m - 20} Q{w - 30},{m - 34} {w - 12},{m - 20} L{w - 12},{h - 20} L{w - 48},{h - 20} Z",
              "#b97a4c"),
        f'<ellipse cx="90" cy="{m - 8}" rx="38" ry="16" fill="#ffffff" stroke="{INK}" stroke-width="5"/>',
        shape(f"M118,{m - 4} L{w - 50},{m - 4} L{w - 50},{m + 46} L118,{m + 46} Z", "#4da3ff"),
        line(f"M118,{m + 12} L{w - 50},{m + 12}", "#ffd166", 8)])

BED_PICTURE = bed_picture()

room = [
    background("pictures/level2_bg.svg", FLOOR),
    o("BG", stretch(), [trig(1920, 1080)], layer="UI"),
    o("Window", floor(-580, 240, (240, 200)),  # on the wall, with the lamp and the candle
      [img("pictures/panel.svg"), {"type": "SwitchingGameObjectsHandler",
                                    "obj": ["Canvas/Window/Day", "Canvas/Window/Evening", "Canvas/Window/Night"]}],
      [o("Day", R((0, 0), (180, 160)), [img("emoji:🏞️", False)]),
       o("Evening", R((0, 0), (180, 160)), [img("emoji:🌇", False)], active=False),
       o("Night", R((0, 0), (180, 160)), [img("emoji:🌃", False)], active=False)]),
    # The lamp and the candle are drawn unlit; their child 0 is the flame that the button puts out and lights.
    # Each button clicks; the lamp's switch also sounds (the candle has its own sounds, CandleOn and CandleOff).
    o("Lamp", floor(-380, 170, (160, 220)),
      [img("pictures/level2_lamp.svg"), {"type": "ButtonHandler", "fireParticle": "Canvas/Lamp/Fire"},
       {"type": "Button", "onClick": [{"target": "Canvas/Lamp", "component": "ButtonHandler", "method": "Lights"},
                                      cue("Click"), cue("Light")]}],
      [o("Lit", R((0, 40), (150, 150)), [img("pictures/level2_flame.svg", False)]), fx("Fire", (0, 50), "#ff8c3b", active=True)]),
    o("candle", floor(-225, 160, (150, 200)), [],
      [o("Wick", R((0, 0), (150, 200)),
         [img("pictures/level2_candle.svg"), {"type": "ButtonHandler"},
          {"type": "Button", "onClick": [{"target": "Canvas/candle/Wick", "component": "ButtonHandler", "method": "Lights"},
                                         cue("Click")]}],
         [o("Flame", R((0, 70), (150, 150)), [img("pictures/level2_flame.svg", False)])])]),
    o("rope", floor(-60, 190, (200, 380)),
      [img("pictures/swing.svg", False),
       {"type": "Animator", "defaultState": "idel",
        # At rest the swing hangs upright: left mid-swing by its rider, it swings back to rest from where it is.
        "states": [state("idel", SETTLE, False, [{"target": "", "property": "rotation", "keys": [[0], [SETTLE, 0]]}]),
                   state("swing", 2, True, [{"target": "", "property": "rotation",
                                                           "keys": [[0, 0], [0.5, 12], [1.5, -12], [2, 0]]}])]}],
      [o("swing", R((0, -130), (200, 150)), [img("pictures/swing_seat.svg", False), trig(200, 150)], tag="sitpos", layer="UI")]),
    o("SoundCues", comps=[{"type": "SoundProvider"}]),
    *[o(n, floor(x, y, (150, 150)), [img("emoji:" + e), {"type": "Button", "onClick": [cue(m)]}])
      for n, e, m, x, y in [("Clock", "🕰️", "Pendulum", -600, 30), ("Lantern", "🏮", "Lantern", -430, -20),
                            ("HouseDoor", "🚪", "Door", -250, -25)]],
    # The bed, the sofa and the chair side by side along the room's floor, none in front of another.
    o("Bedroom", floor(-790, -330, BED_SIZE), [img(BED_PICTURE, False)],
      [o("Bed", R(BED_AT, (240, 160)), [trig(240, 160)], tag="bed", layer="UI")]),
    o("Sofa", floor(-455, -320, (320, 220)), [img("emoji:🛋️", False)], [SEAT((0, 10), (200, 150))]),
    o("Chair", floor(-170, -300, (190, 240)), [img("emoji:🪑", False)], [SEAT((0, 0), (160, 160))]),
]

# ---- the horse and its saddle
# The seat takes fixed scales: 0.4 of its picture in the tray once it has been let go,
# 1 while carried, and on the horse's back 0.8 of what it was in the tray's scale, which
# the back then keeps. So the tray's own scale sets the saddle's size on the horse: the
# picture is big enough to be a finger's size at 0.4 in the tray (152 canvas units
# across), and the tray's scale makes it a saddle on the back (0.8 x TRAY = 0.45 of its
# picture: 170 units on a horse 400 across).
SADDLE = 380          # the picture, square, in canvas units
TRAY = 0.56
SADDLE_ON_BACK = 0.8 * TRAY
HORSE_SCALE = 0.8     # the horse outside its hut
# A rider sits one world unit (108 canvas units) above the back's centre at the horse's
# scale, its hips 0.8 x figures.HIPS below its own centre: the saddle's seat is drawn
# there, and the back lies that far below the horse's back line, on its body.
RIDER_HIPS = 108 - HORSE_SCALE * figures.HIPS   # above the back's centre, in canvas units
SEAT_DIP = SADDLE / 2 - RIDER_HIPS / SADDLE_ON_BACK  # in the picture, from its top
BACK = (25, 20)       # on the horse's body (horse units), below its back line
BACK_SIZE = (190, 190)  # 152 canvas units at the horse's scale: a finger's size

def saddle_picture():
    """A saddle seen from the side, its front (the pommel) towards the horse's head on
    the left: the seat in the top third, a blue saddle cloth hanging below it, and a
    stirrup."""
    d, c = SEAT_DIP, SADDLE / 2
    return svg("saddle.svg", SADDLE, SADDLE, [
        shape(f"M62,{d + 30} Q60,{d + 10} 90,{d + 8} L290,{d + 8} Q320,{d + 10} 318,{d + 30} "
              f"L312,{SADDLE - 110} Q{c},{SADDLE - 86} 68,{SADDLE - 110} Z", "#4da3ff"),
        line(f"M84,{SADDLE - 128} Q{c},{SADDLE - 106} 296,{SADDLE - 128}", "#ffd166", 10),
        line(f"M{c},{d + 40} L{c},{SADDLE - 84}", INK, 16), line(f"M{c},{d + 40} L{c},{SADDLE - 84}", "#8a5a44", 8),
        shape(f"M{c - 30},{SADDLE - 86} L{c + 30},{SADDLE - 86} L{c + 24},{SADDLE - 58} L{c - 24},{SADDLE - 58} Z",
              "#ffd166", 6),
        # the seat: low in the middle where the rider sits, the pommel in front, the cantle behind
        shape(f"M70,{d + 46} Q60,{d - 20} 100,{d - 26} Q120,{d - 6} 150,{d} L230,{d} Q270,{d - 4} 296,{d - 40} "
              f"Q330,{d - 40} 316,{d + 46} Q{c},{d + 74} 70,{d + 46} Z", "#b5483a", 8),
        line(f"M120,{d + 24} Q{c},{d + 40} 270,{d + 22}", "#8a3a2e", 8),
        circle(104, d - 20, 10, "#ffd166", 4)])

SADDLE_PICTURE = saddle_picture()

yard = o("Yard", stretch(), [], [
    o("Horse", floor(150, -280, (500, 490), scale=(HORSE_SCALE, HORSE_SCALE, 1)),
      [img("emoji:🐎"), {"type": "HorseDrag", "pivotobj": "Canvas/Yard/Hut/Inside"}],
      [o("Back", R(BACK, BACK_SIZE), [trig(*BACK_SIZE)], tag="back", layer="UI"),
       fx("Dust", (0, -200), "#c8b49a", loop=False)], layer="horseout"),
    o("Hut", floor(190, 170, (380, 380)), [img("pictures/hut.svg", False), trig(300, 300)],
      [o("Inside", R((0, -60), (10, 10)))], tag="hut", layer="horse"),
    o("up", floor(380, -230, (170, 170)), [img("pictures/step.svg", False), {"type": "BoxCollider2D", "size": [170, 170]}],
      layer="horse"),
])

door_anim = {"type": "Animator", "defaultState": "buggydoorClose",
             "states": [state("buggydoorClose", 0.3, False, [{"target": "", "property": "scale", "keys": [[0, 1, 1, 1]]}]),
                        state("buggydoorOpen", 0.3, False, [{"target": "", "property": "scale",
                                                             "keys": [[0, 1, 1, 1], [0.3, 0.25, 1, 1]]}])]}
# The ride moves the cart's anchored position: along the floor-anchored line it rests on.
CART = floor(500, 130, (340, 260))["anchoredPosition"]
cart = o("Cart", floor(500, 130, (340, 260)),
         [{"type": "Animator", "defaultState": "idel",
           "states": [state("idel"),
                      state("buggyforwrd", 4, False,
                            [{"target": "", "property": "position",
                              "keys": [[0, 500, CART[1]], [1.5, 200, CART[1]], [2.5, 200, CART[1]], [4, 500, CART[1]]]}],
                            [{"time": 4, "method": "z_idel"}])]},
          {"type": "AniamtionsHandler"}],
         [o("Body", R((0, 0), (340, 260)), [img("pictures/cart.svg", False)]),
          o("sitpos", R((0, 40), (220, 150)), [{"type": "BoxCollider2D", "size": [220, 150], "isTrigger": True, "enabled": False}],
            tag="sitpos", layer="UI"),
          o("Shine1", R((-100, 60), (10, 10))), o("Shine2", R((100, 60), (10, 10))), o("Shine3", R((0, 80), (10, 10))),
          o("Door", R((95, 0), (160, 160)),
            [img("pictures/cart_door.svg"), door_anim, {"type": "AniamtionsHandler"},
             {"type": "Button", "onClick": [{"target": "Canvas/Cart/Door", "component": "AniamtionsHandler", "method": "Buggy_Door"}]}])])

def item(name, emoji, tag, pos):
    return o(name, R(pos, (150, 150)), [img("emoji:" + emoji), {"type": "DragImageObjects"}], tag=tag, layer="item")

# The fruit lies in the bowl, one spot each (the bowl's list, "Scroll View", which has
# nothing to scroll): a figure's face eats a fruit, and it comes back by itself to its
# spot; a hand holds it. Let go anywhere else, a fruit goes back into the bowl's list
# where it was let go.
BOWL_LIST = "Canvas/Table/Scroll View/List"
FRUIT = [("Apple", "🍎", -70), ("Pear", "🍐", 70)]

def fruit_spot(name, emoji, x):
    return o(f"Spot{name}", R((x, 0), (150, 150)), children=[
        o(name, R((0, 0), (150, 150)), [img("emoji:" + emoji), {"type": "ItemsDrag", "holder": f"{BOWL_LIST}/Spot{name}"}],
          tag="food", layer="item")])

# A tap on the bowl tidies up: the fruit and the gift go back where they were first
# picked up, wherever they are (in a hand, given back by a figure gone home, on the floor).
TIDIED = [f"{BOWL_LIST}/Spot{n}/{n}" for n, _, _ in FRUIT] + ["Canvas/GiftCorner/gift"]
things = o("Table", floor(575, -430, (300, 150)),
           [img("pictures/bowl.svg"),
            {"type": "Button", "onClick": [cue("Click")] + [
                {"target": t, "component": "ItemsDrag", "method": "PositionReset"} for t in TIDIED]}], [
    o("Scroll View", R((0, 85), (300, 150)),
      [{"type": "ScrollRect", "content": BOWL_LIST, "horizontal": False, "vertical": False}],
      [o("List", R((0, 0), (300, 150)), children=[fruit_spot(*f) for f in FRUIT])]),
    item("Mask", "🎭", "mask", (-60, 250)), item("Crown", "👑", "crown", (65, 250))])

# The gift waits on the floor in front of the foot of the bed. A hand holds it; let go anywhere else it stays
# in front of everything (an item named "gift" is not put back).
gift_corner = o("GiftCorner", floor(-640, -462, (150, 150)), children=[
    o("gift", R((0, 0), (150, 150)), [img("emoji:🎁"), {"type": "ItemsDrag"}], tag="items", layer="item")])

# The saddle's tray beside the bowl, drawn after it: the saddle goes back into its tray
# wherever it is let go, so one let go over the bowl stays in front of it.
tray = o("SeatTray", floor(360, -440, (240, 170), scale=(TRAY, TRAY, 1)), [],
         [o("Saddle", R((0, 0), (SADDLE, SADDLE), scale=(0.4 / TRAY, 0.4 / TRAY, 1)),
            [img(SADDLE_PICTURE), {"type": "HorseSeatDrag"}], layer="item")])

canvas_children = room + [yard, cart, things, tray, gift_corner,
    o("resetcandy", floor(575, -340, (10, 10))),
    panel,
    # Beside the settings button, above the panel it opens; kept clear of put-down pictures.
    o("ChracterBtn", R((-310, -110), (160, 160), anchor=(1, 1)),
      [img("pictures/level2_figures_btn.svg"), {"type": "ButtonHandler", "playerPanel": "Canvas/PlayerPanel"},
       {"type": "KeepClear"}],
      [o("Figures", R((0, 6), (96, 96)), [img("emoji:👫", False)])]),
    *play_scene_shell()]

write_scene(SCENE, play_scene("Level_2", canvas_children))

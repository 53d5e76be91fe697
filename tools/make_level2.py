import os

import figures
from scenekit import (
    background, floor_line, img, o, play_scene, play_scene_shell, R, state, stretch, trig,
    write_scene)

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
        "states": [state("idel"), state("swing", 2, True, [{"target": "", "property": "rotation",
                                                           "keys": [[0, 0], [0.5, 12], [1.5, -12], [2, 0]]}])]}],
      [o("swing", R((0, -130), (200, 150)), [img("pictures/swing_seat.svg", False), trig(200, 150)], tag="sitpos", layer="UI")]),
    o("SoundCues", comps=[{"type": "SoundProvider"}]),
    *[o(n, floor(x, y, (150, 150)), [img("emoji:" + e), {"type": "Button", "onClick": [cue(m)]}])
      for n, e, m, x, y in [("Clock", "🕰️", "Pendulum", -600, 30), ("Lantern", "🏮", "Lantern", -430, -20),
                            ("HouseDoor", "🚪", "Door", -250, -25)]],
    o("Bedroom", floor(-575, -330, (270, 220)), [],
      [o("Bed", R((0, 0), (270, 220)), [img("emoji:🛏️", False), trig(240, 160)], tag="bed", layer="UI")]),
    o("Sofa", floor(-330, -320, (320, 220)), [img("emoji:🛋️", False)], [SEAT((0, 10), (200, 150))]),
    o("Chair", floor(-110, -300, (190, 240)), [img("emoji:🪑", False)], [SEAT((0, 0), (160, 160))]),
]

yard = o("Yard", stretch(), [], [
    o("Horse", floor(150, -280, (500, 490), scale=(0.8, 0.8, 1)),
      [img("emoji:🐎"), {"type": "HorseDrag", "pivotobj": "Canvas/Yard/Hut/Inside"}],
      [o("Back", R((0, 90), (220, 140)), [trig(220, 140)], tag="back", layer="UI"),
       fx("Dust", (0, -200), "#c8b49a", loop=False)], layer="horseout"),
    o("Hut", floor(190, 170, (380, 380)), [img("pictures/hut.svg", False), trig(300, 300)],
      [o("Inside", R((0, -60), (10, 10)))], tag="hut", layer="horse"),
    o("up", floor(380, -230, (170, 170)), [img("pictures/step.svg", False), {"type": "BoxCollider2D", "size": [170, 170]}],
      layer="horse"),
    o("SeatTray", floor(360, -440, (240, 170)), [],
      [o("Saddle", R((0, 0), (500, 400), scale=(0.4, 0.4, 1)), [img("pictures/saddle.svg"), {"type": "HorseSeatDrag"}],
         layer="item")]),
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

# The gift waits on the floor by the bed. A hand holds it; let go anywhere else it stays
# in front of everything (an item named "gift" is not put back).
gift_corner = o("GiftCorner", floor(-830, -400, (150, 150)), children=[
    o("gift", R((0, 0), (150, 150)), [img("emoji:🎁"), {"type": "ItemsDrag"}], tag="items", layer="item")])

canvas_children = room + [yard, cart, things, gift_corner,
    o("resetcandy", floor(575, -340, (10, 10))),
    panel,
    # Beside the settings button, above the panel it opens; kept clear of put-down pictures.
    o("ChracterBtn", R((-310, -110), (160, 160), anchor=(1, 1)),
      [img("pictures/level2_figures_btn.svg"), {"type": "ButtonHandler", "playerPanel": "Canvas/PlayerPanel"},
       {"type": "KeepClear"}],
      [o("Figures", R((0, 6), (96, 96)), [img("emoji:👫", False)])]),
    *play_scene_shell()]

write_scene(SCENE, play_scene("Level_2", canvas_children))

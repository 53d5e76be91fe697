# Writes the kitchen's scene file (assets/scenes/Level_4.json).
# Positions are canvas units around the centre of the 1920 x 1080 reference
# screen; what stands on the floor is anchored to the room picture's floor line,
# the clock to the top edge, so every screen shape keeps them in place.
import os

from scenekit import (
    background, floor_line, img, o, play_scene, play_scene_shell, R, state, stretch, top, trig,
    write_scene)
SCENE = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "Level_4.json")

# The kitchen picture's floor line (where the wall meets the floor), from its bottom edge.
FLOOR = 300 / 1080
floor = floor_line(FLOOR)

def cue(method):  # a call on the kitchen's sound cues
    return {"target": "Canvas/SoundCues", "component": "SoundProvider", "method": method}

def button(*calls):
    return {"type": "Button", "onClick": list(calls)}

def target(name, pos, size, tag, collider=None, children=(), layout=None, **fields):
    comps = [collider or trig(*size), {"type": "TriggerItems", **fields}] + ([layout] if layout else [])
    return o(name, R(pos, size), comps, children, tag=tag)

def shelves(rows, spacing):
    """What a cupboard takes in stands on the shelf it was put on (the first below it),
    beside what is there already: ROWS are the tops of the shelves, below the target's top
    edge; SPACING is kept between things (less than 0: they overlap a little, as on a full
    shelf)."""
    return {"type": "HorizontalLayoutGroup", "spacing": spacing, "rows": rows}

ITEM = (150, 150)
# Tags: the shelf's food is "food", which a face eats and the food brings back itself. The
# fridge's food, the cake and the cup are "items" (fridge, cabinet and hands take them, a
# face does not: eaten, a plain item would stay shrunk on the face, which could eat no more).

def thing(name, emoji, tag, pos):
    """A plate, a pot or a piece of food that stays where it is put (in the top layer or a target)."""
    return o(name, R(pos, ITEM), [img("emoji:" + emoji), {"type": "ItemsDragLevel4"}], tag=tag, layer="item")

# ---- the fridge: takes food, plates and things; what leaves it goes back to the top layer
fridge = o("Fridge", floor(-760, 0, (320, 640)), [img("pictures/kitchen_fridge.svg", False)], [
    # The fridge's shelves (its picture's lines at 330 and 464, its floor at 595, of 640)
    target("Inside", (0, -80), (250, 390), "fridge", front="Canvas/front", layout=shelves([120, 254, 390], -50),
           children=[
        thing("Milk", "🥛", "items", (0, 100)), thing("Cheese", "🧀", "items", (0, -100))]),
    o("Freezer", R((0, 228), (300, 160)), [img("", color="#ffffff00"),
                                            button(cue("Fridge_Off"))]),
])
fridge_door = o("FridgeDoor", floor(-530, -70, (150, 460)),
                [img("pictures/kitchen_fridge_door.svg"), button(cue("Fridge_ON"))])

# ---- the cabinet under the counter: its doors open and close, open it takes things in
def doors_track(path, closed, opened):
    return {"target": path, "property": "scale", "keys": [[0, closed, 1, 1], [0.3, opened, 1, 1]]}
cabinet_anim = {"type": "Animator", "states": [
    state("cabinclose", 0.3, False, [doors_track("Handle/DoorL", 0.2, 1), doors_track("Handle/DoorR", 0.2, 1)]),
    state("cabinopen", 0.3, False, [doors_track("Handle/DoorL", 1, 0.2), doors_track("Handle/DoorR", 1, 0.2)])]}
# The handle rail is the button; the doors hang below it and take presses for it too,
# so a closed cabinet opens wherever it is pressed, and an open one closes by its rail.
cabinet = o("Cabinet", floor(-270, -105, (420, 460)), [img("pictures/kitchen_cabinet.svg", False), cabinet_anim], [
    target("Inside", (0, -85), (340, 250), "cabin", collider=trig(340, 250, enabled=False),
           layout=shelves([250], 20)),  # its floor
    o("Handle", R((0, 110), (360, 150)),
      [img("pictures/kitchen_cabinet_rail.svg"), {"type": "AniamtionsHandler", "cabin": "Canvas/Cabinet/Inside"},
       button({"target": "Canvas/Cabinet/Handle", "component": "AniamtionsHandler", "method": "Cabin_Anim"},
              cue("cabinBtn"))],
      [o("DoorL", R((-180, -195), (180, 258), pivot=(0, 0.5)), [img("pictures/kitchen_cabinet_door.svg")]),
       o("DoorR", R((180, -195), (180, 258), pivot=(1, 0.5)), [img("pictures/kitchen_cabinet_door.svg")])]),
])
microwave = o("Microwave", floor(-270, 225, (340, 200)), [img("pictures/kitchen_microwave.svg", False)], [
    thing("cake", "🎂", "items", (-60, 165)),  # waiting on top to be baked, beside the cup
    thing("Cup", "☕", "items", (100, 165)),
    o("MicrowaveDoor", R((-65, 0), (170, 160)), [img("", color="#ffffff00"),
                                                 button(cue("Microwave_On"))]),
    o("MicrowaveDial", R((97, 0), (145, 160)), [img("", color="#ffffff00"),
                                                button(cue("Microwave_Off"))]),
])

# ---- the oven: bakes the cake; a pan on the stove
oven = o("Oven", floor(120, -105, (380, 460)), [img("pictures/kitchen_oven.svg", False)], [
    target("Window", (0, -50), (260, 200), "oven", children=[
        o("Rack", R((0, -60), (240, 30)), [img("pictures/kitchen_oven_rack.svg", False)])]),
    # On the stove beside the pan, the plate: at the table it would stand in front of what
    # the figures hold, and their hands reach all along it.
    thing("Plate", "🍽️", "plate", (-100, 280)), thing("Pan", "🍳", "plate", (80, 280)),
])

# ---- the table: three chairs stand behind it, a girl and her grandpa sit on two of them.
# A figure is a body picture with its head (the face) and two hands; seated it takes the
# seat scale of its chair, and a child can carry it to the free chair, back, or to the floor.
FIG = (360, 450)  # canvas units at full size (carried); 0.6 of it seated
SEAT_SCALE = 0.6
CHAIR_Y = -132  # chair centre; its seat lies behind the table top, its back above it
SITPOS = (0, 82)  # in the chair: a seated figure's lap behind the table top, its hands above it

# What a seated figure's hands and face take is a finger's size at the seat scale: each
# holder's trigger is HOLDER (147 canvas units seated). The hands are drawn held out low,
# and their triggers reach a little lower still, the face's a little higher, so that a
# thing let go on a hand touches no face and one let go on the face no hand. Where the
# triggers meet (by the shoulders, and a neighbour's hand beside the free chair), a
# picture let go over two targets is offered to the nearer first: food let go on the
# face is eaten, and what a face does not take goes to the hand.
HOLDER = 245
HAND = (142, -45)
FACE = (0, 140)
FACE_REACH = 15  # the face's trigger a little above the face, clear of an item let go on a hand,
HAND_REACH = 15  # and the hands' a little below the hands, clear of an item let go on the face

def figure(name, head):
    base = f"Canvas/{name}Chair/sitpos/{name}"
    def holder(n, pos, tag):
        return o(n, R(pos, (HOLDER, HOLDER)), [trig(HOLDER, HOLDER) | {"offset": [0, -HAND_REACH]},
                                               {"type": "TriggerItems"}], tag=tag)
    hands = [holder("HandL", (-HAND[0], HAND[1]), "hand"), holder("HandR", HAND, "hand")]
    face = [o("Face", R(FACE, (180, 180)), [img("emoji:" + head, False), trig(HOLDER, HOLDER) | {"offset": [0, FACE_REACH]},
                                              {"type": "TriggerItems"}],
              tag="face"),
            o("CrownSlot", R((0, 247), (90, 70)))]
    holders = hands + face
    paths = [f"{base}/{h['name']}" for h in holders]
    return o(name, R((0, 0), FIG, scale=(SEAT_SCALE, SEAT_SCALE, 1)),
             [img(f"pictures/kitchen_{name}.svg"), {"type": "PlayerDrag", "grabChilds": paths}], holders)

# A figure meets a seat by the collider at its knees, 100 units below where the
# finger holds it: the seat's trigger reaches down over the chair, so a figure let
# go anywhere over the chair sits down.
SEAT_REACH = 260

def chair(name, x, sitter=None):
    seat = o("sitpos", R(SITPOS, (160, 160)), [trig(160, 160 + SEAT_REACH) | {"offset": [0, -SEAT_REACH / 2]}],
             [sitter] if sitter else [], tag="sitpos", layer="UI")
    return o(name, floor(x, CHAIR_Y, (240, 330)), [img("pictures/kitchen_chair.svg", False)], [seat])

# The table a little in from the right edge, so that what a figure holds out on the right
# stays on screen.
TABLE_X = 585
chairs = [chair("girlChair", TABLE_X - 210, figure("girl", "👧")), chair("freeChair", TABLE_X),
          chair("grandpaChair", TABLE_X + 210, figure("grandpa", "👴"))]
table = o("Table", floor(TABLE_X, -230, (600, 185)), [img("pictures/kitchen_table.svg", False)])
# The gift waits on the floor by the basket.
gift = o("gift", floor(-570, -455, ITEM), [img("emoji:🎁"), {"type": "ItemsDragLevel4"}], tag="items", layer="item")
# Where what a figure holds would go if it were sent home to a panel (the kitchen has none).
resetcandy = o("resetcandy", floor(TABLE_X, -120, (10, 10)))

# ---- the list of food: a face eats it, and it comes back to its place on the shelf
foods = [("Apple", "🍎"), ("Banana", "🍌"), ("Carrot", "🥕"), ("Cookie", "🍪"),
         ("Strawberry", "🍓"), ("Croissant", "🥐"), ("Grapes", "🍇")]
def spot(i, name, emoji):
    path = f"Canvas/Scroll View/List/Spot{i}"
    food = o(name, R((0, 0), ITEM), [img("emoji:" + emoji), {"type": "ItemsDrag", "holder": path}],
             tag="food", layer="item")
    return o(f"Spot{i}", R((-495 + 165 * i, 0), (165, 180)), children=[food])
# The list scrolls by SCROLL either way inside a view narrower than it; the shelf's frame
# is wider than the view by that much and by the outer foods' overhang, so no food ever
# shows outside the frame (the renderer clips nothing to a scroll view).
LIST_W, SCROLL = 1200, 50
VIEW_W = LIST_W - 2 * SCROLL
FOOD_REACH = 495 + ITEM[0] / 2  # the outer foods' far edges, from the list's centre
SHELF_W = 2 * (FOOD_REACH + SCROLL) + 40  # and a margin inside the frame's border
shelf = o("Scroll View", floor(300, -450, (SHELF_W, 180)),
          [img("pictures/kitchen_shelf.svg"),
           {"type": "ScrollRect", "content": "Canvas/Scroll View/List", "viewport": "Canvas/Scroll View/View",
            "horizontal": True, "vertical": False}],
          [o("View", R((0, 0), (VIEW_W, 180))),
           o("List", R((0, 0), (LIST_W, 180)), children=[spot(i, n, e) for i, (n, e) in enumerate(foods)])])

# ---- the basket: a press brings a fresh cupcake from the pantry (kept switched off) 10 s later
pantry = o("Pantry", floor(-580, -450, ITEM), children=[
    o("Cupcake", R((0, 0), ITEM), [img("emoji:🧁"), {"type": "ItemsDragLevel4"}], tag="items", layer="item")],
    active=False)
# The cupcake comes 10 s after the tap; the basket wiggles and sounds at once, so the tap is answered.
basket = o("Basket", floor(-790, -450, (170, 150)),
           [img("emoji:🧺"), {"type": "Instantiateitems", "instItems": ["Canvas/Pantry/Cupcake"], "BG": "Canvas/BG"},
            {"type": "TapWiggle"},
            button({"target": "Canvas/Basket", "component": "Instantiateitems", "method": "spawnObj"},
                   {"target": "Canvas/Basket", "component": "TapWiggle", "method": "Wiggle"})])

# The window hangs on the wall, anchored to the floor line like the furniture: drawn
# into the room picture (which covers the screen) it would be cut off at wide shapes.
window = o("Window", floor(430, 292, (460, 324)), [img("pictures/kitchen_window.svg", False)])

# A button on the top edge: kept out of a banner's way like the navigation buttons.
clock = o("Clock", top(0, 400, (150, 150)), [img("emoji:🕰️"), button(cue("Pendulum")), {"type": "KeepClear"}])

canvas_children = [
    background("pictures/kitchen_bg.svg", FLOOR),
    o("SoundCues", comps=[{"type": "SoundProvider"}]),
    clock, fridge, fridge_door, cabinet, microwave, oven,
    window, *chairs, table, resetcandy,
    shelf, pantry, basket, gift,
    o("BG", stretch()),
    *play_scene_shell()]

write_scene(SCENE, play_scene("Level_4", canvas_children))

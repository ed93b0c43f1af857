"""Shoppers and staff. Everyone faces +z and is about 1.6 high; hats and the like are built around the head's centre."""

from _stores import STORES
from modelkit import *

HEAD, NECK, HIP = 0.37, 1.2, 0.36


def head(skin, hair):
    """Two half balls, tipped back to show the face."""
    face = lathe([(0, -HEAD * 0.95), (HEAD * 0.74, -HEAD * 0.66), (HEAD, 0.02)], skin)
    eye = panel(0.07, 0.11, "ink").turn(y=200).at(0.13, 0, HEAD * 0.93)
    return (face + dome(HEAD + 0.03, hair)).turn(x=-32) + eye.mirrored()


def torso(color, skin, hem=0.26):
    arm = lathe([(0.1, -0.42), (0.08, 0)], color, 3).paint(lambda x, y, z: skin if y < -0.2 else color)
    return (lathe([(hem, HIP - 0.06), (0.27, 0.7), (0.12, 0.92)], color, 6) +
            arm.turn(z=22).at(0.24, 0.82, 0).mirrored())


def leg(color):
    return lathe([(0.11, -HIP), (0.11, 0)], color, 4)


def brim(color, radius=0.55):
    return disc(radius, color, 8).turn(x=-12).at(y=0.16)


def peak(color):
    return patch(0.42, 0.34, color).at(0, 0.2, 0.42)


def bun(color, y=0.34, z=-0.22):
    return sphere(0.17, color, 5, 3).at(0, y, z)


def tall_hat(color, height=0.42, flare=0.28):
    return cylinder(0.26, height, color, 6, top_radius=flare).turn(x=-12).at(y=0.22)


def pack(color, size=0.4):
    return box(size, size * 1.1, size * 0.6, color).at(0, 0.42, -0.2 - size * 0.3)


def bag(color):
    return box(0.12, 0.28, 0.36, color).at(0.44, 0.14, 0)


def walker(path, shirt, trousers, skin, hair, hat=Shape(), gear=Shape(), hem=0.26):
    """Returns the model, its body and its legs."""
    model = Model(path, blob_shadow(1.15, strength=0.24))
    body = model.node("Body", torso(shirt, skin, hem) + gear + (head(skin, hair) + hat).at(y=NECK))
    model.node("BoneTop_end", at=(0, 1.6, 0))
    legs = [model.node(name, leg(trousers), at=(x, HIP, 0)) for name, x in (("LegL", -0.12), ("LegR", 0.12))]
    return model, body, legs


def stride(model, name, body, legs, seconds=0.5):
    forth, back, down, up = (42, 0, 0), (-42, 0, 0), (0, 0, 0), (0, 0.11, 0)
    clip = model.clip(name, seconds).turn(legs[0], [forth, back, forth]).turn(legs[1], [back, forth, back])
    return clip.move(body, [down, up, down, up, down]).turn(body, [(3, 0, 4), (3, 0, -4), (3, 0, 4)])


def shopper(model_id, *look, **extras):
    model, body, legs = walker(f"Prefab/Model_SPeople/{model_id}", *look, **extras)
    stride(model, "Walk", body, legs)
    model.clip("Idle", 1.8).scale(body, [1, (1.02, 0.96, 1.02), 1])


def server(name, shirt, apron, skin, hair, hat):
    """Stands behind a counter all day: one mesh, which rocks from the hip."""
    model = Model(f"Prefab/Model_WPeople/{name}")
    bib = panel(0.3, 0.46, apron).turn(y=180).at(0, 0.55, 0.25)
    body = model.node("Body").add(torso(shirt, skin), bib, leg("charcoal").at(0.12, HIP, 0).mirrored(),
                                  (head(skin, hair) + hat).at(y=NECK))
    model.node("BoneTop_end", at=(0, 1.6, 0))
    model.clip("Idle", 2).scale(body, [1, (1.02, 0.96, 1.02), 1])
    busy = model.clip("ShakeHead", 0.7).turn(body, [(6, -24, 4), (6, 24, -4), (6, -24, 4)])
    busy.move(body, [(0, 0, 0), (0, 0.07, 0), (0, 0, 0), (0, 0.07, 0), (0, 0, 0)])


def depot_man():
    model, body, legs = walker("Prefab/Model_WPeople/DepotMan", "green", "navy", "tan", "green", hat=peak("green"))
    load = box(0.62, 0.45, 0.5, "wood", top="gold") + dome(0.26, "gold", 6, 2).at(y=0.45)
    crate = body.node("Crate", load, at=(0, 0.45, 0.52))
    stride(model, "Walk", body, legs).scale(crate, [0.001])
    stride(model, "Transport", body, legs, 0.6).scale(crate, [1])


def decorator(letter, skin, tool):
    model, body, legs = walker(f"Prefab/Model_WPeople/Upfitter_{letter}", "orange", "blue", skin, "gold",
                               hat=brim("gold", 0.47), gear=tool)
    body.size = (1.15,) * 3
    stride(model, "Walk", body, legs, 0.42)


shopper(401, "blue", "navy", "skin", "cocoa")
shopper(402, "red", "skin", "skin", "gold", hat=bun("gold", 0.05, -0.45), hem=0.38)
shopper(403, "lime", "blue", "tan", "red", hat=peak("red"))
shopper(404, "lilac", "grey", "skin", "white", hat=bun("white"), gear=bag("brown"), hem=0.38)
shopper(405, "teal", "navy", "umber", "ink", gear=pack("orange"))
shopper(406, "orange", "cocoa", "tan", "green", hat=peak("green"), gear=pack("green", 0.54))
shopper(407, "navy", "charcoal", "skin", "#C8642D", gear=bag("cocoa"))
shopper(408, "magenta", "ink", "umber", "cocoa", hat=bun("cocoa", 0.2, -0.42) + peak("white"))
shopper(409, "mint", "purple", "skin", "purple", hat=dome(0.44, "red", 7, 2).scale(1, 0.5, 1).turn(z=16).at(y=0.26))
shopper(410, "white", "ink", "tan", "steel", hat=brim("ink", 0.5) + tall_hat("ink"), gear=bag("gold"))

TOQUE = tall_hat("white", 0.36, 0.38)
for store_id, skin, hair, hat in [
    (201, "skin", "brown", brim("sand") + tall_hat("sand", 0.2, 0.22)),
    (202, "tan", "cocoa", TOQUE),
    (203, "umber", "red", peak("gold")),
    (204, "skin", "ink", TOQUE),
    (205, "skin", "ink", bun("ink")),
    (206, "tan", "pink", peak("white")),
    (207, "umber", "pine", peak("pine")),
    (208, "skin", "magenta", TOQUE),
]:
    server(store_id, STORES[store_id].stripes[0], "white", skin, hair, hat)
server(501, "white", "blue", "skin", "blue", peak("navy"))

depot_man()
decorator("A", "skin", (box(0.07, 0.07, 1.9, "wood").row(2, y=0.36) + box(0.05, 0.36, 0.06, "wood").row(5, z=0.36)
                        .at(y=-0.15)).at(0.46, 0.65, 0))
decorator("B", "umber", (box(0.07, 0.9, 0.07, "wood") + box(0.22, 0.22, 0.45, "steel").at(y=0.85)).at(0.48, 0.4, 0.1))
decorator("C", "tan", cylinder(0.17, 0.3, "white", 6, top="magenta").at(0.5, 0.12, 0))

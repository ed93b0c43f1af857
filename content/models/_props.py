"""Scenery that the market and the town share. Fronts face -z."""

from functools import cache

from modelkit import *

CAMERA_TURN = -45  # Turns a front towards the camera.
# Where a checkout desk has its origin, from the middle of the desk: at its till end, where the game hangs the
# quick-checkout offer, well to the right of the cashier and the mark over the cashier's head. Only along z: the game
# centres the desk's collider on the origin across x.
CHECKOUT_ORIGIN = (0, 0.85)
LAWN_SHADE = "#6FA02C"


def lawn_shadow(radius):
    """Solid, which is much cheaper to draw than a soft one, and as good on plain grass."""
    return disc(radius, LAWN_SHADE, 8).unlit().at(-0.1, 0.004, 0.25)


def _crown(radius, low, high, sides=7, rings=4):
    return sphere(radius, low, sides, rings).paint(lambda x, y, z: mix(low, high, 0.5 + y / radius / 2))


@cache
def tree(kind):
    trunk = lathe([(0.22, 0), (0.15, 1.3)], "brown", 5) + lawn_shadow(1.15)
    if kind == "pine":
        tiers = sum(lathe([(radius, y), (0, y + 1.5)], "pine", 7, smooth=False)
                    for radius, y in ((1.15, 0.6), (0.9, 1.4), (0.62, 2.1)))
        return trunk + tiers.paint(lambda x, y, z: mix("#237A50", "#55BE6B", y / 3.4))
    low, high = {"blossom": ("#F27FA6", "#FFD3E0"), "autumn": ("#F08A2E", "#FFD451")}.get(kind, ("#2F9A4E", "#9BDD55"))
    shape = trunk + _crown(1.15, low, high, 8, 5).at(y=2)
    if kind == "apple":
        apple = disc(0.14, "red", 5).turn(x=-55)
        shape += sum(apple.at(z=-1.13).turn(pitch, yaw, 0).at(y=2) for pitch, yaw in ((12, -5), (48, -55), (5, -70)))
    return shape


@cache
def bush():
    return (lawn_shadow(0.75) + _crown(0.6, "#2F9A4E", "#86D152", 6).at(y=0.3) +
            _crown(0.42, "#2F9A4E", "#86D152", 6, 3).at(0.5, 0.2, 0.35))


def bloom(color, size=0.14):
    return disc(size, color, 5).turn(-30, CAMERA_TURN, 0).unlit()


@cache
def wild_flowers(color):
    return sum(bloom(color).at(x, 0.12, z) for x, z in ((0, 0), (0.5, 0.25), (0.1, 0.6)))


@cache
def tuft():
    blade = polygon([(-0.09, 0, 0), (0.09, 0, 0), (0, 0.4, 0)], LAWN_SHADE, (0, 0, -1)).unlit()
    return (blade + blade.turn(z=35).at(x=-0.1).mirrored()).turn(y=CAMERA_TURN)


def flower_pot(color):
    return (lathe([(0.2, 0), (0.28, 0.36)], "brick", 6) + dome(0.33, "leaf", 6, 2).at(y=0.34) +
            bloom(color, 0.1).at(0, 0.62, -0.2).ring(3))


def planter(length, colors):
    count = round(length / 0.45)
    step = length / count
    blooms = sum(bloom(colors[i % len(colors)], 0.17).at((i + 0.5) * step - length / 2, 0.75, i % 2 * 0.24 - 0.14)
                 for i in range(count))
    leaves = bevel_box(length - 0.15, 0.3, 0.6, "leaf", 0.12).at(y=0.36)
    return box(length, 0.38, 0.75, "brick", top="cream") + leaves + blooms


def bench():
    return (box(1.6, 0.1, 0.5, "wood").at(y=0.35) + box(1.6, 0.35, 0.08, "wood").at(0, 0.55, 0.25) +
            box(0.1, 0.6, 0.45, "charcoal").row(2, x=1.3))


def lamp():
    return (lathe([(0.16, 0), (0.06, 0.4), (0.05, 2.6)], "charcoal", 4) +
            sphere(0.26, "#FFF2B0", 6, 4).unlit().at(y=2.75))


def parasol_table(color):
    stool = cylinder(0.22, 0.38, color, 6).at(z=0.85)
    return (cylinder(0.58, 0.08, "white").at(y=0.6) + lathe([(0.05, 0), (0.05, 2)], "white", 4) + stool.ring(3) +
            lathe([(1.15, 1.8), (1.15, 1.95), (0.6, 2.3), (0, 2.45)], [color, "white"], 10, smooth=False) +
            blob_shadow(2.5, strength=0.16, softness=0.4))


def fountain():
    return (cylinder(1.3, 0.45, "stone", 12, top="white") + disc(1.08, "sky", 12).at(y=0.46) +
            lathe([(0.2, 0.45), (0.15, 1), (0.62, 1.25)], "white") + disc(0.62, "sky", 8).at(y=1.25) +
            lathe([(0.08, 1.25), (0.1, 1.7), (0.28, 1.85), (0, 2.05)], "glass", 6))


def crates():
    crate = box(0.8, 0.55, 0.8, "wood", top="brown") + panel(0.8, 0.08, "brown").at(0, 0.28, -0.41).ring(4)
    fruit = sphere(0.17, "orange", 5, 3).row(2, x=0.34).row(2, z=0.34).at(y=0.6)
    return (crate + fruit).at(x=0.45) + crate.at(x=-0.45) + (crate + fruit.paint("red")).turn(y=15).at(-0.4, 0.55, 0)


def bunting(length, height):
    """Pennants along x, on a line that sags between its ends."""
    colors, count = ["red", "gold", "sky", "white", "magenta"], round(length / 0.55)

    def point(step, drop=0):
        along = 2 * step / count - 1
        return (along * length / 2, height - 0.45 * (1 - along * along) - drop, 0)

    return sum(polygon([point(i), point(i + 1), point(i + 0.5, 0.5)], colors[i % 5], (0, 0, -1))
               for i in range(count)).unlit().two_sided()


def _window():
    return panel(0.85, 0.95, "white") + panel(0.29, 0.75, "sky").row(2, x=0.36).at(z=-0.01)


@cache
def house(wall, tiles_color, floors=1):
    """4.6 wide and 3.8 deep, with its door in the middle of the front."""
    height = 0.7 + 1.5 * floors
    chimney = box(0.55, 1.3, 0.55, "brick", top="cocoa").at(1.2, height + 0.7, 0.4)
    door = panel(1.05, 1.7, "white").at(0, 0.85, -1.91) + panel(0.85, 1.6, tiles_color).at(0, 0.8, -1.92)
    shape = (patch(5.4, 4.8, LAWN_SHADE).unlit().at(-0.1, 0.004, 0.2) + box(4.6, height, 3.8, wall) +
             roof(4.6, 1.45, 3.8, wall).at(y=height) + chimney + door)
    for course in range(3):
        slab = box(5.1, 0.16, 1.02, shade(tiles_color, -0.15), top=shade(tiles_color, 0.07 * course))
        shape += slab.at(z=-0.48 - 0.94 * (2 - course)).turn(x=-37).at(y=height + 1.48).ring(2)
    for floor in range(floors):
        y = 1.3 + 1.5 * floor
        shape += _window().row(3 if floor else 2, x=1.45 if floor else 2.9).at(0, y, -1.91).ring(2)
        shape += _window().row(2, x=1.7).at(0, y, -2.31).turn(y=90).ring(2)
    return shape


@cache
def pond():
    outline = [(3.2, 0), (2.7, 1.5), (1.2, 2.3), (-0.6, 2), (-2.2, 2.2), (-3.3, 0.9), (-3, -0.9), (-1.6, -1.9),
               (0.3, -2.3), (2.2, -1.7)]
    duck = (dome(0.3, "white", 6, 2).scale(1.3, 1, 1) + sphere(0.16, "white", 5, 3).at(0.28, 0.38, 0) +
            box(0.16, 0.06, 0.1, "orange").at(0.48, 0.33, 0))
    return (prism(outline, 0, "sand").scale(1.13, 1, 1.16).at(y=0.008) + prism(outline, 0, "sky").at(y=0.016) +
            prism(outline, 0, "#55B5EE").scale(0.62).at(y=0.022) +
            duck.at(0.8, 0, -0.4) + duck.scale(0.6).at(-0.2, 0, -0.8) +
            disc(0.3, "leaf", 6).at(-1.9, 0.03, 0.7) + bloom("pink").at(-1.9, 0.15, 0.7))


@cache
def vegetable_bed(color):
    return (box(4.2, 0.12, 3, "wood", top="#8A5A38") + patch(3.9, 0.45, "#74482C").row(3, z=0.95).at(y=0.13) +
            dome(0.27, color, 5, 2).at(y=0.13).row(5, x=0.78).row(3, z=0.95))


def building_site():
    """Marks the plot that the market grows into next."""
    cone_shape = box(0.42, 0.05, 0.42, "orange") + lathe([(0.17, 0), (0.03, 0.6)], "orange", 5)
    stripes = sum(panel(0.3, 0.32, ("red", "white")[i % 2]).at(0.3 * i - 0.9, 0.8, -0.06) for i in range(7))
    barrier = box(2.1, 0.32, 0.1, "white").at(y=0.64) + stripes + box(0.1, 0.7, 0.3, "charcoal").row(2, x=1.6)
    return (prism(rounded_outline(3.4, 3.4, 0.8, 2), 0, "#D9B678").at(y=0.01) + barrier.at(z=-0.9) +
            box(1.5, 0.12, 0.3, "wood").row(2, z=0.36).row(2, y=0.14, x=0.1).at(-0.4, 0.08, 0.7) +
            cone(0.6, 0.65, "sand", 7).at(0.9, 0, 0.6) + cone_shape.at(1.35, 0, -1.2) + cone_shape.at(-1.3, 0, -0.2))


def mark_tap_area(node, mark_height):
    """Lets a tap on the offer mark, which the game hangs this high over the node, count as a tap on the node."""
    node.node("MarkTapArea", at=(0, mark_height + 2.5, 0)).collider(size=(1, 1.4, 1))

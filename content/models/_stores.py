"""What sets the eight stores apart: their colours, the big food sign on the roof and the goods on the counter.

A sign is about 1.8 high and is built to be seen from -z. A piece of goods is about 0.3 across.
"""

import math
from collections import namedtuple

from modelkit import *


def apple():
    fruit = lathe([(0, 0.1), (0.42, 0), (0.8, 0.45), (0.9, 0.95), (0.7, 1.4), (0.32, 1.52), (0, 1.36)], "red", 12)
    leaf = extrude([(0, 0), (0.42, 0.02), (0.75, 0.42), (0.25, 0.4)], 0.08, "green", face="lime")
    return (fruit.paint(lambda x, y, z: mix("#D8322F", "#FF6F55", y / 1.5)) + leaf.at(0.05, 1.65, 0) +
            cylinder(0.07, 0.55, "cocoa", 5).turn(z=12).at(y=1.35) +
            disc(0.14, "#FFD9CC", 6).unlit().scale(1, 1, 1.6).turn(x=-65, y=30).at(-0.4, 1.17, -0.72))


def croissant():
    def roll(angle, inner, outer, length):
        """A barrel that lies along the crescent, between ends of two radii."""
        waist = max(inner, outer) * 1.1
        profile = [(0, -length), (inner * 0.8, -length), (waist, -length * 0.4), (waist * 0.95, length * 0.4),
                   (outer * 0.8, length), (0, length)]
        barrel = lathe(profile, "crust", 10).paint(lambda x, y, z: mix("#FFD15C", "#D9700F", abs(y) / length))
        return barrel.turn(z=90).at(y=0.9).turn(z=angle)

    tip = lathe([(0.3, 0), (0.06, 0.6)], "#F5A733").turn(z=185).at(-0.88, 0.25, 0)
    horn = roll(36, 0.52, 0.44, 0.3) + roll(66, 0.4, 0.32, 0.26) + tip
    return (roll(0, 0.6, 0.6, 0.38) + horn.mirrored()).turn(x=30).at(y=0.4)


def burger():
    seed = patch(0.13, 0.07, "cream").turn(x=-25).at(0, 1.53, -0.42)
    return (lathe([(0.7, 0), (0.92, 0.15), (0.92, 0.36), (0, 0.36)], "#F0A845", 12) +
            lathe([(0.9, 0.36), (1, 0.5), (0.9, 0.68), (0, 0.68)], "cocoa", 12) +
            box(1.62, 0.07, 1.62, "yellow").turn(y=45).at(y=0.66) + cylinder(0.9, 0.14, "red", 12).at(y=0.73) +
            prism(star_outline(1.08, 0.86, 9), 0.07, "leaf", "lime").at(y=0.87) +
            dome(0.92, "#F7B04E", 12).scale(1, 0.72, 1).at(y=0.94) + seed.ring(7))


def pizza():
    def topping(radius, color, x, y):
        return disc(radius, color, 8).turn(x=-90).at(x, y, -0.11)

    crust = capsule(0.2, 2, "#E59A43", 6).at(y=-1).turn(z=90).at(y=1.95)
    return (extrude([(0, 0), (0.9, 1.9), (-0.9, 1.9)], 0.2, "crust", face="#FFDA55") + crust +
            topping(0.22, "red", -0.35, 1.45) + topping(0.22, "red", 0.33, 1.3) + topping(0.18, "red", -0.03, 0.72) +
            topping(0.09, "green", 0.08, 1.62) + topping(0.09, "green", -0.2, 1.05)).turn(x=20, z=-14)


def maki(radius, height, sides):
    return (cylinder(radius, height, "#27403A", sides, top="white") +
            disc(radius * 0.45, "coral", sides).at(y=height + 0.01))


def sushi():
    stripe = patch(0.09, 0.72, "#FFE3D3").turn(y=20).row(4, x=0.38).at(y=0.96)
    nigiri = (bevel_box(1.7, 0.62, 0.85, "white", 0.2) + bevel_box(2, 0.36, 1, "#FF7A4D", 0.14).at(y=0.59) + stripe +
              box(0.36, 0.98, 1.04, "#27403A"))
    sticks = box(0.09, 1.9, 0.09, "red").turn(z=-28).row(2, x=0.3).at(0.1, 0.2, 0.6)
    return nigiri.turn(y=-15).at(0.25, 0, -0.2) + maki(0.52, 1.35, 10).at(-0.6, 0, 0.7) + sticks


def ice_cream():
    return (lathe([(0.05, 0), (0.52, 1.1)], ["crust", "#F2BE72"], 10) + sphere(0.5, "pink").at(-0.27, 1.3, -0.1) +
            sphere(0.47, "mint").at(0.32, 1.3, 0) + sphere(0.46, "cream").at(0, 1.85, 0) +
            sphere(0.15, "red", 6, 4).at(0, 2.38, -0.05)).turn(z=-8)


def coffee():
    steam = sphere(0.16, "white", 6, 3).at(-0.1, 1.7, 0) + sphere(0.11, "white", 6, 3).at(0.15, 2.05, 0)
    return (cylinder(0.7, 0.14, "cream", 12, top_radius=1.05) +
            lathe([(0.4, 0.14), (0.68, 0.5), (0.76, 0.85)], "teal", 12) +
            cylinder(0.76, 0.4, "white", 12, top_radius=0.8).at(y=0.85) + disc(0.68, "#6B3F24", 12).at(y=1.26) +
            disc(0.28, "sand", 8).at(y=1.27) + torus(0.3, 0.09, "white", 8, 4).turn(x=90).at(0.9, 0.78, 0) + steam)


def cake():
    def tier(radius, color, icing):
        return cylinder(radius, 0.42, color, 12) + cylinder(radius + 0.05, 0.18, icing, 12).at(y=0.42)

    return (tier(0.95, "#FF7BA9", "white") + tier(0.6, "#FF7BA9", "white").at(y=0.6) +
            cone(0.13, 0.24, "red", 5).at(0, 0.6, 0.8).ring(8) + cylinder(0.07, 0.5, "sky", 5).at(y=1.2) +
            sphere(0.14, "gold", 6, 3).scale(1, 1.6, 1).unlit().at(y=1.88))


def _heap(color):
    return sphere(0.16, color, 6, 3).at(y=0.12).row(2, x=0.3).row(2, z=0.28)


def _loaves(color):
    return dome(0.13, color, 6, 2).scale(1, 1.4, 2.3).row(3, x=0.25)


def _buns(color):
    bun = cylinder(0.17, 0.08, "cocoa", 6).at(y=0.04) + dome(0.18, color, 6, 2).at(y=0.12)
    return bun.row(2, x=0.37)


def _pie(color):
    return cylinder(0.36, 0.05, "crust", top="yellow") + disc(0.07, color, 5).at(0, 0.06, 0.18).ring(5)


def _rolls(color):
    return patch(0.7, 0.5, color).at(y=0.01) + maki(0.14, 0.16, 6).row(2, x=0.33)


def _tub(color):
    return dome(0.3, color, 8, 2).scale(1.1, 0.8, 1)


def _cups(color):
    return cylinder(0.1, 0.28, color, 6, top_radius=0.14, top="cocoa").row(2, x=0.36)


def _tart(color):
    return cylinder(0.28, 0.22, color, top="white") + cone(0.08, 0.14, "red", 4).at(y=0.22)


def _canopy(width, colors):
    return awning(width, 1.55, 0.6, colors, stripes=2 * math.ceil(width) + 1)


def _tiled(width, colors):
    """A little house roof in three courses, with a striped valance."""
    courses = sum(box(width, 0.1, 0.66, shade(colors[0], 0.12 * row)).turn(x=-14).at(0, 0.22 * row, 0.5 * row)
                  for row in range(3)).at(0, -0.55, -1.25)
    return courses + awning(width, 0.1, 0.05, colors, stripes=2 * math.ceil(width) + 1).at(0, -0.6, -1.48)


def _barrel(width, colors):
    """Cloth over a quarter hoop."""
    stripes = 2 * math.ceil(width) + 1
    return (awning(width, 0.7, 0.02, colors, stripes, fringe=0) +
            awning(width, 0.55, 0.22, colors, stripes, fringe=0).at(0, -0.02, -0.7) +
            awning(width, 0.25, 0.36, colors, stripes).at(0, -0.24, -1.25))


Store = namedtuple("Store", "label color stripes roof sign goods flavours")

STORES = {
    201: Store("FRUIT", "#6CC04A", ["#F2594B", "white"], _canopy, apple, _heap, ["red", "orange", "lime", "purple"]),
    202: Store("BAKERY", "#E8A54B", ["#7E4426", "cream"], _tiled, croissant, _loaves, ["crust", "brown", "sand"]),
    203: Store("BURGERS", "#E5483D", ["#FFC93C", "#E5483D"], _barrel, burger, _buns, ["#F7B04E"]),
    204: Store("PIZZA", "#E5483D", ["#3FA55B", "white"], _canopy, pizza, _pie, ["red", "green"]),
    205: Store("SUSHI", "#FF8C69", ["#3D6FB6", "white"], _tiled, sushi, _rolls, ["red", "leaf"]),
    206: Store("ICE CREAM", "#FF9EC4", ["#5CD3D0", "white"], _barrel, ice_cream, _tub, ["pink", "mint", "brown"]),
    207: Store("COFFEE", "#8A5A3C", ["#8A5A3C", "#E9C9A0"], _canopy, coffee, _cups, ["white", "teal"]),
    208: Store("CAKES", "#FF7BA9", ["#B583E0", "white"], _barrel, cake, _tart, ["pink", "brown", "lilac"]),
}

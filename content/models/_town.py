"""The town around the market, the same at every level: roads, pavements, houses and greenery.

Areas are (left, near, right, far) in x and z. The grass is the camera's background.
"""

import random
from functools import cache

from _props import bench, bush, house, lamp, planter, pond, tree, tuft, vegetable_bed, wild_flowers
from _vehicles import car
from modelkit import *

# The high street runs along z to the right of the market. These are the middles of its strips.
PAVEMENT_X, BAY_X, UP_LANE_X, DOWN_LANE_X, BUS_LANE_X, FAR_PAVEMENT_X = 10.1, 12.2, 14.6, 17.2, 19.8, 22
STREET_NEAR, STREET_FAR = -54, 34  # Out of sight at the widest zoom.
PROMENADE_Z = -9
VAN_BAYS_Z = [-3.6, 1.8, -14.2, 7.2]
BUS_STOP_Z = -4.2
TRUCK_BAY = (7.4, -4.7)
ATM_PAD = (3.6, -6)

# Each house that shoppers come out of, and their way from inside it to the gate.
HOMES = [
    ((0, -17), [(0, -17), (0, -4)]),
    ((-13, -15), [(-13, -15), (-13, PROMENADE_Z), (-2, PROMENADE_Z), (-0.4, -6), (-0.4, -3)]),
    ((5.8, -21), [(5.8, -21), (PAVEMENT_X, -21), (PAVEMENT_X, -10.6), (8.5, -9.4), (2, -9.4), (0.4, -7), (0.4, -3)]),
]

MARKET_LAND = (-29, -3, 9, 38)
HIGH_STREET = (9, STREET_NEAR - 6, 23, STREET_FAR + 6)
PAVED = [(-26, -10.5, 9, -7.5), (-3, -7.5, 9, -1.5), (-1, -15.5, 1, -10.5), (-14, -13.5, -12, -10.5), (8, -22, 9, -20)]
SIDE_STREETS = [(-8, -33, 9, -28), (23, -33, 76, -28), (23, -57, 76, -52), (44, -28, 49, -2), (44, -52, 49, -33),
                (44, -84, 49, -57), (-84, 44, 4, 49), (-38, 0, -33, 44), (-38, 49, -33, 82), (-84, 68, -38, 73),
                (-62, 24, -57, 44), (-62, 49, -57, 68)]
PARKS = [((27.5, -15), pond()), ((-14, -3.9), vegetable_bed("orange")), ((-47, 57), pond()), ((35, -43), pond())]
PARKED_CARS = [(31, -29.2, 90, "blue"), (-34.2, 22, 0, "red"), (-18, 45.2, 90, "gold"), (45.2, -40, 0, "white")]
HOUSE_COLORS = [("cream", "red"), ("#FFD9C2", "blue"), ("white", "teal"), ("#FFE9A0", "brick"), ("#D9ECFF", "coral"),
                ("#FFE0EA", "purple")]


def in_sight(x, z):
    """Whether the camera can ever show this spot."""
    return -36 < x + z < 46 and -102 < z - x < 132


def near(area, x, z, margin):
    return area[0] - margin < x < area[2] + margin and area[1] - margin < z < area[3] + margin


def around(x, z, half_width, half_depth):
    return (x - half_width, z - half_depth, x + half_width, z + half_depth)


def flat(area, color, y=0):
    left, front, right, back = area
    return patch(right - left, back - front, color).at((left + right) / 2, y, (front + back) / 2)


def paving(area, slab=1.5):
    left, front, right, back = area
    width, depth = right - left, back - front
    return tiles(width, depth, max(1, round(width / slab)), max(1, round(depth / slab)),
                 ["#E3DDD2", "#DAD3C6"]).at((left + right) / 2, 0, (front + back) / 2)


def outline(area, color):
    left, front, right, back = area
    edges = [(left, front, right, front + 0.12), (left, back - 0.12, right, back),
             (left, front, left + 0.12, back), (right - 0.12, front, right, back)]
    return sum(flat(edge, color, 0.012) for edge in edges)


def high_street():
    _, start, _, end = HIGH_STREET
    bays = (11.1, -18, 13.3, 11)
    shape = (flat((13.3, start, 18.5, end), "road") + flat((18.5, start, 21.1, end), "#7F8494") +
             flat(bays, "#848B99") + paving((9, start, 11.1, end), 2) + paving((21.1, start, 23, end), 2) +
             box(0.16, 0.06, end - start, "white").at(21.1, 0, (start + end) / 2) +
             box(0.16, 0.06, bays[3] - bays[1], "white").at(11.1, 0, (bays[1] + bays[3]) / 2) +
             flat((18.44, start, 18.56, end), "white", 0.01) +
             patch(0.62, 2.6, "white").row(9, x=1.08).at(16.1, 0.02, PROMENADE_Z) +
             outline(around(BUS_LANE_X, BUS_STOP_Z, 1.15, 3.1), "gold"))
    shape += sum(patch(0.16, 1.4, "yellow").at(15.9, 0.01, z)
                 for z in range(start + 1, end, 3) if abs(z - PROMENADE_Z) > 2.5)
    shape += sum(outline(around(BAY_X, z, 1, 2), "white") for z in VAN_BAYS_Z)
    shape += sum(lamp().at(22.7, 0, z) for z in range(start + 4, end, 11))
    shape += sum(bush().at(12, 0, z) for z in range(start, end, 4) if not (-34 < z < -27 or near(bays, 12, z, 2)))
    shelter = (patch(3.6, 2, "#E3DDD2").at(y=0.01) + bench().turn(y=180) + roof(3.1, 0.45, 1.6, "red").at(y=1.9) +
               box(0.1, 1.9, 0.1, "white").row(2, x=2.7).row(2, z=1.2))
    junctions = sum(flat(area, "road", 0.07) for area in ((9, -33, 13.3, -28), (21, -33, 23, -28), (21, -57, 23, -52)))
    return shape + junctions + shelter.turn(y=-90).at(23.9, 0, BUS_STOP_Z - 6.5)


def side_street(area):
    left, front, right, back = area
    along_x = right - left > back - front
    length = max(right - left, back - front)
    shape = (patch(length, 5, "road").at(y=0.01) + patch(length, 1.1, "#E3DDD2").row(2, z=6.1).at(y=0.005) +
             patch(1.4, 0.16, "white").row(int(length / 3), x=3).at(y=0.02))
    return shape.turn(y=0 if along_x else 90).at((left + right) / 2, 0, (front + back) / 2)


def forecourt():
    pad = disc(1.3, "teal", 16).at(y=0.01) + disc(1.1, "white", 16).at(y=0.016)
    pad += prism(star_outline(0.85, 0.4), 0, "gold").at(y=0.022)
    return (sum(paving(area) for area in PAVED) + pad.at(ATM_PAD[0], 0, ATM_PAD[1]) +
            outline(around(*TRUCK_BAY, 1.3, 2.6), "gold") +
            planter(3, ["pink", "yellow"]).turn(y=90).at(-3.5, 0, -5.6) +
            bench().row(2, x=4).at(-8.5, 0, -7) + lamp().at(-3.3, 0, -7.2) + lamp().at(-8.5, 0, -7) +
            planter(4.5, ["red", "white", "yellow"]).at(5.2, 0, -11.1))


def house_lots():
    """(x, z, turn) of houses whose doors the camera can see, or whose backs line the near side of a street."""
    for z in range(-46, 30, 8):
        yield 27.5, z, 90
    for z in (-40, -48):
        yield 5, z, -90
    for left, front, right, back in SIDE_STREETS:
        if right - left > back - front:
            for x in range(left + 4, right, 8):
                yield from ((x, back + 4.5, 0), (x, front - 4.5, 180))
        else:
            for z in range(front + 5, back, 8):
                yield from ((left - 4.5, z, -90), (right + 4.5, z, 90))


def greenery(area, dice):
    """(x, z, radius, shape) of plants scattered over an area."""
    left, front, right, back = area
    for row in range(front, back, 3):
        for column in range(left, right, 3):
            x, z, luck = column + dice.uniform(0, 2), row + dice.uniform(0, 2), dice.random()
            if not in_sight(x, z):
                continue
            if luck < 0.3:
                kind = dice.choice(["round", "round", "apple", "pine", "pine", "blossom", "autumn"])
                yield x, z, 1.5, tree(kind).scale(dice.uniform(0.85, 1.2)).at(x, 0, z)
            elif luck < 0.4:
                yield x, z, 1, bush().at(x, 0, z)
            elif luck < 0.65:
                yield x, z, 0.7, wild_flowers(dice.choice(["white", "yellow", "pink"])).at(x, 0, z)
            else:
                yield x, z, 0.4, tuft().at(x, 0, z)


@cache
def town():
    dice = random.Random(7)
    shape = high_street() + forecourt() + sum(side_street(area) for area in SIDE_STREETS)
    # The open ground across the road keeps the bus stop in view.
    taken = [MARKET_LAND, HIGH_STREET, (23, -12, 26, -1), (-11, -7.5, 9, -1.5), (2, -13, 9, -10), *PAVED,
             *((a - 1, b - 1, c + 1, d + 1) for a, b, c, d in SIDE_STREETS)]
    for (x, z), park in PARKS:
        shape += park.at(x, 0, z)
        taken.append(around(x, z, 3.4, 2.4))

    homes = [(x, z, turn) for ((x, z), _), turn in zip(HOMES, (180, 180, -90))]
    for x, z, turn in homes + list(house_lots()):
        is_home = (x, z, turn) in homes
        if is_home or (in_sight(x, z) and dice.random() < 0.85 and not any(near(area, x, z, 2.6) for area in taken)):
            floors = 1 if is_home else dice.choice([1, 1, 2])
            shape += house(*dice.choice(HOUSE_COLORS), floors).turn(y=turn).at(x, 0, z)
            taken.append(around(x, z, 3.6, 3.6))

    for x, z, turn, color in PARKED_CARS:
        shape += car(color).turn(y=turn).at(x, 0, z)
    return shape + sum(plant for x, z, radius, plant in greenery((-90, -76, 80, 92), dice)
                       if not any(near(area, x, z, radius) for area in taken))


@cache
def meadow():
    """(x, z, radius, shape) of what stands on the market's land until the market needs the room."""
    features = [(-6.5, 28.5, 3.6, pond()), (-13.5, 21.5, 2.4, vegetable_bed("lime")),
                (4.5, 20, 2.4, vegetable_bed("red")), (-2.5, 21.5, 2.4, vegetable_bed("orange")),
                (-19.5, 27.5, 3.2, house("cream", "red")), (3.5, 28.5, 3.2, house("#FFE9A0", "blue", 2)),
                (-20, 6, 3.2, house("white", "teal"))]
    plants = [plant for plant in greenery(MARKET_LAND, random.Random(3))
              if plant[0] < 8 and not any(near(around(x, z, r, r), *plant[:3]) for x, z, r, _ in features)]
    return [(x, z, radius, shape.at(x, 0, z)) for x, z, radius, shape in features] + plants

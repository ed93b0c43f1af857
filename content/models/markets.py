"""The market at each of its eight levels, with the markers that the game places everything else from.

It only ever grows: the gate, the stalls and the checkouts keep their places, so nobody is walled in by a new level. It
steps back to the left, which on a portrait screen is straight up. A stall's queue needs 6.2 clear before it, a
checkout's line 4.9 behind it, and new shoppers walk 9 straight ahead from the gate.
"""

from collections import namedtuple

from _props import CHECKOUT_ORIGIN, building_site, bunting, crates, fountain, mark_tap_area, parasol_table, planter
from _stores import STORES, burger
from _town import (ATM_PAD, BAY_X, BUS_LANE_X, BUS_STOP_Z, DOWN_LANE_X, FAR_PAVEMENT_X, HOMES, PAVEMENT_X, PROMENADE_Z,
                   STREET_FAR, STREET_NEAR, TRUCK_BAY, UP_LANE_X, VAN_BAYS_Z, around, meadow, near, outline, town)
from _vehicles import bus, truck
from modelkit import *

TILE = 1.5
GATE_Z, GATE_HALF_WIDTH = -1.5, 3
STALLS = dict(zip(STORES, [(-4.5, 10.5), (-9.5, 10.5), (-3.5, 21), (-8.5, 21), (-15.5, 21), (-13, 31.5), (-18, 31.5),
                           (-23, 31.5)]))
CHECKOUTS = [(2.7, 2.6), (6.4, 2.6), (2.7, 10.6), (6.4, 10.6)]  # The middles of the desks.
# Darker tiles that lead from the gate to the back, and the level from which each stretch is laid.
AISLES = [(1, (-1.5, -1.5, 1.5, 16.5)), (3, (-13.5, 13.5, -1.5, 16.5)), (6, (-13.5, 16.5, -10.5, 27)),
          (6, (-25.5, 24, -13.5, 27))]

Style = namedtuple("Style", "tiles aisle rim post rail hedge")
RUSTIC = Style(["#FBE8C0", "#F4DAA6"], ["#F2BE8A", "#EBB17B"], "#D9B678", "brown", "wood", False)
SMART = Style(["#FFF3DC", "#FBE2C0"], ["#F7B99A", "#F2AB8A"], "#E8B58E", "white", "#3FB4C4", False)
GRAND = Style(["#FFF5DE", "#F9E3BC"], ["#F3AE8E", "#ED9F7E"], "#DDA27E", "cream", "brick", True)

# `floor` is what a level adds. A game that starts at this level looks at `focus`.
Level = namedtuple("Level", "floor checkouts style focus build_site billboard")
LEVELS = [
    Level([(-7.5, -1.5, 6, 13.5)], 1, RUSTIC, (0.3, 4.7), (-10.2, 7), (-12.5, 14.2)),
    Level([(-12, -1.5, 9, 13.5)], 2, RUSTIC, (-0.7, 5.5), (-1.5, 16.5), (-16, 12)),
    Level([(-7.5, 13.5, 3, 24)], 2, SMART, (-0.5, 7.5), (-10.5, 21.5), (-16, 12)),
    Level([(-12, 13.5, 3, 24), (3, 13.5, 6, 16.5)], 3, SMART, (-1.5, 8), (-14.5, 20), (-16, 12)),
    Level([(-18, 12, -12, 24)], 3, SMART, (-4, 11.5), (-13, 28), (-21.5, 17.5)),
    Level([(6, 13.5, 9, 16.5), (-16.5, 24, -9, 34.5)], 4, GRAND, (-6.5, 15), (-19.5, 28), (-21.5, 17.5)),
    Level([(-21, 22.5, -16.5, 34.5)], 4, GRAND, (-8, 16), (-23.5, 26.5), (-21.5, 17.5)),
    Level([(-25.5, 22.5, -21, 34.5)], 4, GRAND, (-8, 16), (-2, 35), (-21.5, 17.5)),
]

# (levels, x, z, width, depth, shape) of what shoppers walk around.
FURNITURE = [
    (range(1, 9), -5.6, 0.2, 2, 2, parasol_table("coral")),
    (range(1, 4), 3.8, 11.4, 2, 2, parasol_table("teal")),
    (range(1, 3), 0, 11.9, 2.6, 2.6, fountain()),
    (range(1, 3), -4.5, 12.8, 4, 0.8, planter(4, ["pink", "yellow", "white"])),
    (range(1, 2), -6.8, 6.6, 0.8, 1.7, crates().turn(y=-90)),
    (range(1, 2), -6.9, 3.6, 0.8, 3, planter(3, ["red", "white", "yellow"]).turn(y=-90)),
    (range(1, 2), 5.4, 8.8, 0.8, 1.6, planter(1.6, ["magenta", "white"]).turn(y=-90)),
    (range(1, 2), 4.7, -0.8, 1.8, 0.8, planter(1.8, ["pink", "yellow"])),
    (range(2, 9), -9.8, 0.2, 2, 2, parasol_table("gold")),
    (range(2, 6), 7.3, 11.4, 2, 2, parasol_table("magenta")),
    (range(3, 5), 1, 22, 2, 2, parasol_table("sky")),
    (range(5, 9), 1, 22, 2.6, 2.6, fountain()),
    (range(3, 9), 2.3, 18.6, 0.8, 3, planter(3, ["pink", "yellow", "white"]).turn(y=-90)),
    (range(5, 9), -17.3, 13.4, 0.8, 1.7, crates().turn(y=-90)),
    (range(6, 9), -9.9, 26, 0.8, 1.7, crates().turn(y=-90)),
]


def on_ground(points):
    return [(x, 0, z) for x, z in points]


def floor_cells(areas):
    """The (column, row) of every tile."""
    return {(column, row) for left, front, right, back in areas
            for column in range(round(left / TILE), round(right / TILE))
            for row in range(round(front / TILE), round(back / TILE))}


def edges(cells):
    """(x, z, turn) of the middle of each outer tile edge; the turn takes -z outwards."""
    for column, row in sorted(cells):
        for dx, dz, turn in ((0, -1, 0), (-1, 0, 90), (0, 1, 180), (1, 0, -90)):
            if (column + dx, row + dz) not in cells:
                yield (column + 0.5 + dx / 2) * TILE, (row + 0.5 + dz / 2) * TILE, turn


def floor(cells, number, style):
    def tile(column, row):
        colors = style.aisle if (column, row) in aisles else style.tiles
        return patch(TILE, TILE, colors[(column + row) % 2]).at((column + 0.5) * TILE, 0, (row + 0.5) * TILE)

    aisles = floor_cells(aisle for first_level, aisle in AISLES if number >= first_level)
    return sum(tile(*cell) for cell in sorted(cells))


def fence(cells, style):
    post = box(0.2, 0.9, 0.2, style.post).at(x=TILE / 2) + patch(TILE, 0.4, style.rim).at(0, 0.008, 0.2)
    if style.hedge:
        piece = post + box(TILE, 0.4, 0.3, style.rail) + box(TILE, 0.35, 0.4, "#3FA84F", top="#7FCE52").at(y=0.4)
    else:
        piece = post + box(TILE, 0.14, 0.08, style.rail).row(2, y=0.32).at(y=0.45)
    pieces = {turn: piece.turn(y=turn) for turn in (0, 90, 180, -90)}
    return sum(pieces[turn].at(x, 0, z) for x, z, turn in edges(cells) if z > GATE_Z or abs(x) > GATE_HALF_WIDTH)


def pennants(cells):
    """Strung along the far fences, where they hide nothing."""
    far = {(x, z): turn for x, z, turn in edges(cells) if turn in (90, 180)}
    pole = lathe([(0.06, 0), (0.05, 2.7)], "white", 4) + sphere(0.11, "gold", 4, 2).at(y=2.75)
    span, shape = bunting(3 * TILE, 2.65) + pole.row(2, x=3 * TILE), Shape()
    for (x, z), turn in list(far.items()):
        run = [(x + step * TILE, z) if turn == 180 else (x, z + step * TILE) for step in range(3)]
        if all(point in far for point in run):
            shape += span.turn(y=turn).at(run[1][0], 0, run[1][1])
            for point in run:
                del far[point]
    return shape


def gate(model, number, style):
    pillar = (bevel_box(0.6, 0.9, 0.6, style.rail, top="cream") + box(0.26, 3, 0.26, style.post) +
              sphere(0.24, "gold", 6, 4).at(y=3.2))
    board = (extrude(rounded_outline(4.7, 1.1, 0.4), 0.2, "gold") +
             extrude(rounded_outline(4.46, 0.86, 0.3), 0.24, "red")).at(y=3)
    stars = extrude(star_outline(0.26, 0.13), 0.08, "orange", face="yellow").row(number, x=0.54).at(y=3.8)
    mat = patch(3.6, 1.6, "red").at(y=0.012) + patch(3.2, 1.2, "coral").at(y=0.02)
    arch = pillar.at(x=GATE_HALF_WIDTH - 0.2).mirrored() + box(5.6, 0.18, 0.16, style.post).at(y=2.75) + board + stars
    model.node("GateSign", at=(0, 3, GATE_Z - 0.14)).text("PEXA MARKET", font_size=6, color="white", on_top=False)
    return (arch + mat).at(z=GATE_Z)


def walls(holder, cells, ground):
    """Low boxes over all the ground outside the fence, so that no path leads around it."""
    rows = {}
    for column, row in sorted(cells):
        rows.setdefault(row, []).append(column)
    bands = {}
    for row, columns in sorted(rows.items()):
        bands.setdefault((columns[0] * TILE, (columns[-1] + 1) * TILE), []).append(row)

    # The path-finding grid reaches 3 past the ground.
    left, front, right, back = (edge + beyond for edge, beyond in zip(ground, (-4, -4, 4, 4)))
    areas = [(left, front, right, GATE_Z), (left, (max(rows) + 1) * TILE, right, back)]
    for (start, end), band in bands.items():
        near_z, far_z = band[0] * TILE, (band[-1] + 1) * TILE
        areas += [(left, near_z, start, far_z), (end, near_z, right, far_z)]
    for index, area in enumerate(areas):
        obstacle(holder, f"Wall{index}", area)


def obstacle(holder, name, area):
    left, front, right, back = area
    holder.node(name, at=((left + right) / 2, 0, (front + back) / 2)).collider(center=(0, 0.25, 0),
                                                                               size=(right - left, 0.5, back - front))


def billboard(marker, x, z):
    board = marker.node("Billboard", at=(x, 0, z)).add(
        box(0.22, 1.5, 0.22, "charcoal").row(2, x=2.8), bevel_box(4.3, 2.4, 0.3, "white").at(y=1.3),
        panel(3.95, 2, "purple").at(0, 2.47, -0.16).paint(lambda x, y, z: mix("purple", "magenta", (y - 1.5) / 2)),
        extrude(star_outline(0.95, 0.72, 10), 0.02, "yellow").at(-1, 2.47, -0.18),
        burger().scale(0.6, 0.7, 0.25).at(-1, 1.9, -0.35),
        sphere(0.12, "yellow", 5, 3).unlit().row(5, x=0.9).at(0, 3.75, -0.1),
    )
    mark_tap_area(board.node("0", box(4.3, 3.8, 1, "white").at(y=-0.7), at=(0, 0.7, 0), active=False), 1.5)
    board.node("Label", at=(0.95, 2.47, -0.19)).text("BIG\nSALE", font_size=7, color="white", on_top=False)


def traffic(editor):
    editor.points("OrderCar", on_ground((BAY_X, z) for z in VAN_BAYS_Z))
    lines = editor.node("PathPoint")
    down, up = (STREET_FAR, STREET_NEAR), (STREET_NEAR, STREET_FAR)
    # The game knows the four roads by their order: cars going up, vans, the bus, cars coming down.
    for name, x, ends in (("Car0", UP_LANE_X, down), ("Car1", UP_LANE_X, up), ("Car2", BUS_LANE_X, up),
                          ("Car3", DOWN_LANE_X, down), ("People0", PAVEMENT_X + 0.3, up),
                          ("People1", FAR_PAVEMENT_X, up)):
        lines.points(name, on_ground((x, z) for z in ends))

    streets = editor.node("ShopWayPoint")
    for index, (_, way) in enumerate(HOMES):
        streets.points(f"Path{index}", on_ground(way))

    # The offer mark floats a fixed height over the truck's origin, which is sunk to bring the mark down to its roof.
    depot, (x, z) = editor.node("GoodsTruck"), TRUCK_BAY
    parked = depot.node("Truck", TRUCK, at=(x, -1.6, z))
    offer = {"font_size": 7.5, "color": "white", "outline": 0.16, "outline_color": "#4A2511", "on_top": False}
    parked.node("Label", at=(1.07, 3.45, 0.75), turn=(0, -90, 0)).text("x2", **offer)
    depot.points("PathPoint", on_ground([(x, -3), (x - 2, -3), (0, -3)]))

    stop = editor.node("ShopPeopleBus")
    mark_tap_area(stop.node("Bus", BUS, at=(BUS_LANE_X, 0, BUS_STOP_Z)), 3)
    stop.points("PathPoint", on_ground([(BUS_LANE_X - 0.4, BUS_STOP_Z - 2.3), (BUS_LANE_X - 2, PROMENADE_Z - 0.4),
                                        (1.4, PROMENADE_Z - 0.4), (-0.3, -7), (-0.3, -4)]))


def spare_land(areas, level, stalls):
    """What is left of the meadow. Nothing tall may hide the offers, or crowd a stall's sign from behind."""
    offers = [level.build_site, level.billboard]
    in_use = areas + [around(x, z, 2, 1.5) for x, z in offers]
    sight_lines = [around(x + 1.5, z - 2, 2, 1.5) for x, z in offers]
    sight_lines += [around(x - 2, z + 4, 1.5, 1.5) for x, z in stalls]
    return sum(shape for x, z, radius, shape in meadow()
               if not any(near(area, x, z, radius + 0.2) for area in in_use + (sight_lines if radius > 1 else [])))


def view_border(cells):
    """Where the middle of the view may go: a rectangle on the screen, from the bus stop to the farthest stall."""
    top = max(row - column for column, row in cells) * TILE - 4
    corners = [(-4, -22), (16, -22), (16, top), (-4, top)]
    return [((across - up) / 2, (across + up) / 2) for across, up in corners]


def ground_area(areas, focus):
    """The camera starts over the middle of the ground, so that is stretched until the focus is its middle."""
    x, z = focus
    return around(x, z, max(abs(area[side] - x) for area in areas for side in (0, 2)),
                  max(abs(area[side] - z) for area in areas for side in (1, 3)))


def markers(editor, level, stalls, ground, cells):
    editor.points("Main", [(0, 0, 0)])
    counters = editor.node("Counter")
    for store_id, (x, z) in stalls.items():
        counters.node(store_id, at=(x, 0, z))
    editor.points("Checkout", on_ground((x + CHECKOUT_ORIGIN[0], z + CHECKOUT_ORIGIN[1])
                                        for x, z in CHECKOUTS[:level.checkouts]))
    left, front, right, back = ground
    editor.node("Ground", panel(1, 1, "grass"), at=(level.focus[0], 0, level.focus[1]), turn=(90, 0, 0),
                scale=(right - left, back - front, 1)).component("MeshRenderer", enabled=False)
    editor.points("MarketBtn", [(level.build_site[0], 3.4, level.build_site[1])])
    editor.points("BorderPoints", on_ground(view_border(cells)))
    editor.points("ATM", on_ground([ATM_PAD]))
    editor.points("Upfitter", on_ground([(0, PROMENADE_Z)]))
    billboard(editor.node("Billboard"), *level.billboard)
    traffic(editor)


def market(number, level):
    areas = [area for earlier in LEVELS[:number] for area in earlier.floor]
    cells, ground, style = floor_cells(areas), ground_area(areas, level.focus), level.style
    stalls = dict(list(STALLS.items())[:number])
    model = Model(f"Prefab/Model_Market/Market_{number}", view="fixed")
    model.node("Town", town())
    model.node("Meadow", spare_land(areas, level, stalls.values()))

    grounds = model.node("Grounds")
    grounds.add(floor(cells, number, style), fence(cells, style), pennants(cells), gate(model, number, style))
    arrows = prism([(0, -0.3), (0.35, 0.15), (0, 0), (-0.35, 0.15)], 0, style.rim).row(4, z=1.2)
    for x, z in CHECKOUTS[:level.checkouts]:
        grounds.add(outline(around(x, z, 1.05, 1.2), style.rim), arrows.at(x + 1.45, 0.012, z + 2))
    if number < len(LEVELS):
        grounds.add(building_site().at(level.build_site[0], 0, level.build_site[1]))

    obstacles = model.node("Obstacles")
    walls(obstacles, cells, ground)
    for index, (levels, x, z, width, depth, shape) in enumerate(FURNITURE):
        if number in levels:
            grounds.add(shape.at(x, 0, z))
            obstacle(obstacles, f"Furniture{index}", around(x, z, width / 2, depth / 2))
    markers(model.node("Editor"), level, stalls, ground, cells)


TRUCK, BUS = truck().turn(y=180).at(y=1.6), bus().turn(y=180)
for number, level in enumerate(LEVELS, 1):
    market(number, level)

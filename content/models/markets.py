"""The market at each of its eight levels, with the markers that the game places everything else from.

It only ever grows: the gate, the stalls and the checkouts keep their places, so nobody is walled in by a new level. It
steps back to the left, which on a portrait screen is straight up. A stall's queue needs 6.2 clear before it, a
checkout's line 4.9 behind it, and new shoppers walk 9 straight ahead from the gate.
"""

from collections import namedtuple

from _props import *
from _stores import STORES, burger
from _town import *
from _vehicles import bus, truck
from modelkit import *

TILE = 1.5
GATE_Z, GATE_HALF_WIDTH = -1.5, 3
STALLS = dict(zip(STORES, [(-4.5, 10.5), (-9.5, 10.5), (-3.5, 21), (-8.5, 21), (-15.5, 21), (-13, 31.5), (-18, 31.5),
                           (-23, 31.5)]))
CHECKOUTS = [(2.7, 2.6), (6.4, 2.6), (2.7, 10.6), (6.4, 10.6)]

Style = namedtuple("Style", "tiles rim post rail hedge")
RUSTIC = Style(["#FBE8C0", "#F4DAA6"], "#D9B678", "brown", "wood", False)
SMART = Style(["#FFF3DC", "#FBDDBB"], "#E8B58E", "white", "white", False)
GRAND = Style(["#FFF8EC", "#F3E2D0"], "#D9A688", "cream", "brick", True)

# `floor` is what a level adds. A game that starts at this level looks at `focus`.
Level = namedtuple("Level", "floor checkouts style focus build_site billboard")
LEVELS = [
    Level([(-7.5, -1.5, 6, 13.5)], 1, RUSTIC, (1, 4), (-10.2, 7), (-13.5, 16)),
    Level([(-12, -1.5, 9, 13.5)], 2, RUSTIC, (0, 4.5), (-1.5, 16.5), (-15.5, 14.5)),
    Level([(-7.5, 13.5, 3, 24)], 2, SMART, (-0.5, 7.5), (-10.5, 21.5), (-16.5, 14.5)),
    Level([(-12, 13.5, 3, 24), (3, 13.5, 6, 16.5)], 3, SMART, (-1.5, 8), (-15, 17), (-19.5, 23)),
    Level([(-18, 12, -12, 24)], 3, SMART, (-3, 9), (-13, 28.5), (-21.5, 17.5)),
    Level([(6, 13.5, 9, 16.5), (-16.5, 24, -9, 34.5)], 4, GRAND, (-6, 12.5), (-20, 30.5), (-21.5, 17.5)),
    Level([(-21, 22.5, -16.5, 34.5)], 4, GRAND, (-7, 13.5), (-24, 28), (-21.5, 17.5)),
    Level([(-25.5, 22.5, -21, 34.5)], 4, GRAND, (-7, 13.5), (-15, 8.5), (-21.5, 17.5)),
]

# (levels, x, z, width, depth, shape) of what shoppers walk around.
FURNITURE = [
    (range(1, 9), -5.6, 0.2, 2, 2, parasol_table("coral")),
    (range(1, 4), 3.8, 11.4, 2, 2, parasol_table("teal")),
    (range(1, 3), 0.2, 12.8, 2.6, 0.8, planter(2.6, ["pink", "yellow", "white"])),
    (range(1, 2), -6.4, 12.7, 1.7, 0.8, crates()),
    (range(2, 9), -9.8, 0.2, 2, 2, parasol_table("gold")),
    (range(2, 6), 7.3, 11.4, 2, 2, parasol_table("magenta")),
    (range(3, 5), 1, 22, 2, 2, parasol_table("sky")),
    (range(5, 9), 1, 22, 2.6, 2.6, fountain()),
    (range(4, 9), 0.6, 17.6, 1.7, 0.8, crates()),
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


def floor(cells, style):
    return sum(patch(TILE, TILE, style.tiles[(column + row) % 2]).at((column + 0.5) * TILE, 0, (row + 0.5) * TILE)
               for column, row in sorted(cells))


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


def walls(holder, cells, reach):
    """Low boxes over all the ground outside the fence, so that no path leads around it."""
    rows = {}
    for column, row in sorted(cells):
        rows.setdefault(row, []).append(column)
    bands = {}
    for row, columns in sorted(rows.items()):
        bands.setdefault((columns[0] * TILE, (columns[-1] + 1) * TILE), []).append(row)

    left, front, right, back = reach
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
    board.node("0", box(4.3, 3.8, 1, "white").at(y=-1.2), at=(0, 1.2, 0), active=False)
    board.node("Label", at=(0.95, 2.47, -0.19)).text("BIG\nSALE", font_size=7, color="white", on_top=False)


def traffic(editor):
    editor.points("OrderCar", on_ground((BAY_X, z) for z in VAN_BAYS_Z))
    lines = editor.node("PathPoint")
    down, up = (STREET_FAR, STREET_NEAR), (STREET_NEAR, STREET_FAR)
    # The game knows the four roads by their order: cars going up, vans, the bus, cars coming down.
    for name, x, ends in (("Car0", UP_LANE_X, down), ("Car1", UP_LANE_X, up), ("Car2", BUS_LANE_X, up),
                          ("Car3", DOWN_LANE_X, down), ("People0", PAVEMENT_X + 0.3, up), ("People1", FAR_PAVEMENT_X, up)):
        lines.points(name, on_ground((x, z) for z in ends))

    streets = editor.node("ShopWayPoint")
    for index, (_, way) in enumerate(HOMES):
        streets.points(f"Path{index}", on_ground(way))

    # The offer mark floats a fixed height over the truck's origin, which is sunk to bring the mark down to its roof.
    depot, (x, z) = editor.node("GoodsTruck"), TRUCK_BAY
    parked = depot.node("Truck", TRUCK, at=(x, -1.6, z))
    parked.node("Label", at=(1.07, 3.45, 0.75), turn=(0, -90, 0)).text("x2", font_size=6.5, color="cocoa", on_top=False)
    depot.points("PathPoint", on_ground([(x, -3), (x - 2, -3), (0, -3)]))

    stop = editor.node("ShopPeopleBus")
    stop.node("Bus", BUS, at=(BUS_LANE_X, 0, BUS_STOP_Z))
    stop.points("PathPoint", on_ground([(BUS_LANE_X - 0.4, BUS_STOP_Z - 2.3), (BUS_LANE_X - 2, PROMENADE_Z - 0.4),
                                        (1.4, PROMENADE_Z - 0.4), (-0.3, -7), (-0.3, -4)]))


def view_border(cells):
    """Where the middle of the view may go: a rectangle on the screen, from the bus stop to the farthest stall."""
    top = max(row - column for column, row in cells) * TILE - 4
    corners = [(-4, -22), (16, -22), (16, top), (-4, top)]
    return [((across - up) / 2, (across + up) / 2) for across, up in corners]


def market(number, level):
    areas = [area for earlier in LEVELS[:number] for area in earlier.floor]
    cells = floor_cells(areas)
    model = Model(f"Prefab/Model_Market/Market_{number}", view="fixed")
    model.node("Town", town())

    in_use = areas + [around(*level.build_site, 2, 2), around(*level.billboard, 2.4, 1),
                      around(level.billboard[0] + 1.5, level.billboard[1] - 2, 2, 1),
                      around(level.build_site[0] + 1.5, level.build_site[1] - 1.5, 1.5, 1.5)]
    model.node("Meadow", sum(shape for x, z, radius, shape in meadow()
                             if not any(near(area, x, z, radius + 0.2) for area in in_use)))
    grounds = model.node("Grounds").add(floor(cells, level.style), fence(cells, level.style), pennants(cells),
                                        gate(model, number, level.style))
    for x, z in CHECKOUTS[:level.checkouts]:
        arrow = prism([(0, -0.3), (0.35, 0.15), (0, 0), (-0.35, 0.15)], 0, level.style.rim)
        grounds.add(outline(around(x, z, 1.05, 1.2), level.style.rim), arrow.row(4, z=1.2).at(x + 1.45, 0.012, z + 2))
    if number < len(LEVELS):
        grounds.add(building_site().at(level.build_site[0], 0, level.build_site[1]))

    # The camera starts over the middle of the ground, so that is stretched until the focus is its middle.
    x, z = level.focus
    width = 2 * max(abs(area[side] - x) for area in areas for side in (0, 2))
    depth = 2 * max(abs(area[side] - z) for area in areas for side in (1, 3))
    obstacles = model.node("Obstacles")
    walls(obstacles, cells, around(x, z, width / 2 + 4, depth / 2 + 4))
    for index, (levels, at_x, at_z, size_x, size_z, shape) in enumerate(FURNITURE):
        if number in levels:
            grounds.add(shape.at(at_x, 0, at_z))
            obstacle(obstacles, f"Furniture{index}", around(at_x, at_z, size_x / 2, size_z / 2))

    editor = model.node("Editor")
    editor.points("Main", [(0, 0, 0)])
    counters = editor.node("Counter")
    for store_id, (at_x, at_z) in list(STALLS.items())[:number]:
        counters.node(store_id, at=(at_x, 0, at_z))
    editor.points("Checkout", on_ground(CHECKOUTS[:level.checkouts]))
    ground = editor.node("Ground", panel(1, 1, "grass"), at=(x, 0, z), turn=(90, 0, 0), scale=(width, depth, 1))
    ground.component("MeshRenderer", enabled=False)
    editor.points("MarketBtn", [(level.build_site[0], 3.4, level.build_site[1])])
    editor.points("BorderPoints", on_ground(view_border(cells)))
    editor.points("ATM", on_ground([ATM_PAD]))
    editor.points("Upfitter", on_ground([(0, PROMENADE_Z)]))
    billboard(editor.node("Billboard"), *level.billboard)
    traffic(editor)


TRUCK, BUS = truck().turn(y=180).at(y=1.6), bus().turn(y=180)
for number, level in enumerate(LEVELS, 1):
    market(number, level)

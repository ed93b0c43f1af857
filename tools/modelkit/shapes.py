"""Coloured triangles in the game's axes: x right, y up, z away.

A shape stands on y = 0, centred on x and z, unless its own text says otherwise.
"""

import math
from itertools import product

from .palette import fade, rgba
from .vectors import add, cross, dot, rotate, rotation, sub, times, unit


class Shape:
    """Triangles of (position, normal, colour) corners. Every method returns a new shape; `+` joins two."""

    def __init__(self, triangles=()):
        self.triangles = list(triangles)

    def __add__(self, other):
        return Shape(self.triangles + other.triangles)

    def __radd__(self, zero):  # Lets sum() join shapes.
        return self

    def _map(self, change):
        return Shape(tuple(change(*corner) for corner in triangle) for triangle in self.triangles)

    def at(self, x=0, y=0, z=0):
        return self._map(lambda p, n, c: (add(p, (x, y, z)), n, c))

    def turn(self, x=0, y=0, z=0):
        """Degrees about the origin. Seen from above, a positive y turns clockwise."""
        turn = rotation((x, y, z))
        return self._map(lambda p, n, c: (rotate(turn, p), n and rotate(turn, n), c))

    def scale(self, x, y=None, z=None):
        factors = (x, x, x) if y is None else (x, y, z)
        inverse = tuple(1 / factor for factor in factors)
        scaled = self._map(lambda p, n, c: (times(p, factors), n and unit(times(n, inverse)), c))
        return scaled if math.prod(factors) > 0 else Shape(triangle[::-1] for triangle in scaled.triangles)

    def mirrored(self):
        """The shape and its mirror image across x = 0."""
        return self + self.scale(-1, 1, 1)

    def row(self, count, x=0, y=0, z=0):
        """Copies one step apart, centred on where the shape is."""
        steps = (index - (count - 1) / 2 for index in range(count))
        return sum((self.at(x * step, y * step, z * step) for step in steps), Shape())

    def ring(self, count):
        """Copies turned evenly about the y axis."""
        return sum((self.turn(y=360 * index / count) for index in range(count)), Shape())

    def paint(self, color):
        """One colour, or a function from a corner's (x, y, z) to its colour."""
        return self._map(lambda p, n, c: (p, n, rgba(color(*p) if callable(color) else color)))

    def unlit(self):
        """Shown in exactly its colour, whichever way it faces."""
        return self._map(lambda p, n, c: (p, None, c))

    def two_sided(self):
        back = self._map(lambda p, n, c: (p, n and times(n, (-1, -1, -1)), c))
        return self + Shape(triangle[::-1] for triangle in back.triangles)


def face_normal(a, b, c):
    return unit(cross(sub(b, a), sub(c, a)))


def _triangle(corners, outward):
    """Winds the corners to face `outward`; a triangle without area is left out."""
    a, b, c = (corner[0] for corner in corners)
    area = cross(sub(b, a), sub(c, a))
    if dot(area, area) < 1e-16:
        return []
    return [tuple(corners) if dot(area, outward) > 0 else tuple(corners[::-1])]


def polygon(points, color, facing=(0, 1, 0)):
    """A flat convex face through 3D points, visible from the side that `facing` points to."""
    fan = [(points[0], b, c) for b, c in zip(points[1:], points[2:])]
    triangles = []
    for corners in fan:
        normal = face_normal(*corners)
        if dot(normal, facing) < 0:
            normal = times(normal, (-1, -1, -1))
        triangles += _triangle([(tuple(point), normal, rgba(color)) for point in corners], normal)
    return Shape(triangles)


def patch(width, depth, color):
    """A rectangle lying on the ground."""
    x, z = width / 2, depth / 2
    return polygon([(-x, 0, -z), (x, 0, -z), (x, 0, z), (-x, 0, z)], color)


def panel(width, height, color):
    """An upright rectangle, centred on the origin and facing -z."""
    return patch(width, height, color).turn(x=-90)


def tiles(width, depth, columns, rows, colors):
    """A chequered floor."""
    w, d = width / columns, depth / rows
    return sum(patch(w, d, colors[(i + j) % len(colors)]).at((i + 0.5) * w - width / 2, 0, (j + 0.5) * d - depth / 2)
               for i, j in product(range(columns), range(rows)))


def _ears(outline):
    """Cuts an anticlockwise outline, convex or not, into triangles."""
    def side(a, b, p):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])

    points = list(outline)
    while len(points) > 2:
        for index, b in enumerate(points):
            a, c = points[index - 1], points[(index + 1) % len(points)]
            others = (p for p in points if p not in (a, b, c))
            if side(a, b, c) >= 0 and not any(min(side(a, b, p), side(b, c, p), side(c, a, p)) >= 0 for p in others):
                yield a, b, c
                del points[index]
                break
        else:
            raise ValueError("an outline crosses itself")


def prism(outline, height, color, top=None):
    """An outline of (x, z) points raised to a height; with height 0, only its top."""
    outline = [tuple(point) for point in outline]
    if sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1])) < 0:
        outline.reverse()
    ears = list(_ears(outline))
    shape = sum(polygon([(x, height, z) for x, z in ear], top or color) for ear in ears)
    if height == 0:
        return shape
    shape += sum(polygon([(x, 0, z) for x, z in ear], color, (0, -1, 0)) for ear in ears)
    for (ax, az), (bx, bz) in zip(outline, outline[1:] + outline[:1]):
        wall = [(ax, 0, az), (bx, 0, bz), (bx, height, bz), (ax, height, az)]
        shape += polygon(wall, color, (bz - az, 0, ax - bx))
    return shape


def extrude(outline, depth, color, face=None):
    """An upright outline of (x, y) points given a thickness, centred on z. `face` colours its -z side."""
    return prism(outline, depth, color, face).turn(x=-90).at(z=depth / 2)


def rounded_outline(width, depth, radius, steps=3):
    points = []
    for quarter, (sx, sz) in enumerate([(1, 1), (-1, 1), (-1, -1), (1, -1)]):
        for step in range(steps + 1):
            angle = (quarter + step / steps) * math.pi / 2
            points.append((sx * (width / 2 - radius) + radius * math.cos(angle),
                           sz * (depth / 2 - radius) + radius * math.sin(angle)))
    return points


def star_outline(outer, inner, points=5):
    radii = [outer, inner] * points
    return [(r * math.sin(i * math.pi / points), r * math.cos(i * math.pi / points)) for i, r in enumerate(radii)]


def box(width, height, depth, color, top=None):
    x, z = width / 2, depth / 2
    return prism([(-x, -z), (x, -z), (x, z), (-x, z)], height, color, top)


def bevel_box(width, height, depth, color, bevel=0.08, top=None):
    """A box with its upright and top edges cut off: 36 triangles, and a soft highlight on each edge."""
    def ring(inset, y):
        x, z, cut = width / 2 - inset, depth / 2 - inset, bevel - inset * 0.6
        corners = [(x, z - cut), (x - cut, z), (cut - x, z), (-x, z - cut)]
        return [(px, y, pz) for px, pz in corners + [(-px, -pz) for px, pz in corners]]

    rings = [ring(0, 0), ring(0, height - bevel), ring(bevel, height)]
    shape = polygon(rings[2], top or color) + polygon(rings[0], color, (0, -1, 0))
    for lower, upper, paint in ((rings[0], rings[1], color), (rings[1], rings[2], top or color)):
        for i in range(8):
            a, b = lower[i - 1], lower[i]
            shape += polygon([a, b, upper[i], upper[i - 1]], paint, (b[2] - a[2], 0, a[0] - b[0]))
    return shape


def roof(width, height, depth, color, gable=None):
    """A pitched roof whose ridge runs along x."""
    x, z = width / 2, depth / 2
    slope = polygon([(-x, 0, -z), (x, 0, -z), (x, height, 0), (-x, height, 0)], color)
    end = polygon([(x, 0, -z), (x, 0, z), (x, height, 0)], gable or color, (1, 0, 0))
    return (slope + end).ring(2)


def lathe(profile, color, sides=8, smooth=True):
    """Spins (radius, y) points, listed from the bottom up, about the y axis. A list of colours stripes it."""
    colors = color if isinstance(color, list) else [color]
    slopes = [unit((y1 - y0, r0 - r1, 0)) for (r0, y0), (r1, y1) in zip(profile, profile[1:])]

    def slope_at(band, neighbour):  # Bends of less than 65 degrees are shaded round.
        rounded = 0 <= neighbour < len(slopes) and dot(slopes[band], slopes[neighbour]) > 0.42
        return unit(add(slopes[band], slopes[neighbour])) if rounded else slopes[band]

    def spun(pair, side):
        angle = 2 * math.pi * (side + 0.5) / sides
        return (pair[0] * math.sin(angle), pair[1], pair[0] * math.cos(angle))

    triangles = []
    for band, side in product(range(len(slopes)), range(sides)):
        paint, outward = rgba(colors[side % len(colors)]), spun(slopes[band], side + 0.5)
        low, high = (profile[band], slope_at(band, band - 1)), (profile[band + 1], slope_at(band, band + 1))
        a, b, c, d = ((spun(point, s), spun(slope, s) if smooth else outward, paint)
                      for (point, slope), s in ((low, side), (low, side + 1), (high, side + 1), (high, side)))
        triangles += _triangle([a, b, c], outward) + _triangle([a, c, d], outward)
    return Shape(triangles)


def disc(radius, color, sides=10):
    angles = [2 * math.pi * (side + 0.5) / sides for side in range(sides)]
    return polygon([(radius * math.sin(angle), 0, radius * math.cos(angle)) for angle in angles], color)


def cylinder(radius, height, color, sides=8, top_radius=None, top=None, smooth=True):
    upper = radius if top_radius is None else top_radius
    cap = color[0] if isinstance(color, list) else color
    return (lathe([(radius, 0), (upper, height)], color, sides, smooth) + disc(upper, top or cap, sides).at(y=height) +
            disc(radius, cap, sides).scale(1, -1, 1))


def cone(radius, height, color, sides=8, smooth=True):
    return cylinder(radius, height, color, sides, top_radius=0, smooth=smooth)


def _arc(radius, start, end, steps, y=0):
    angles = (math.radians(start + (end - start) * step / steps) for step in range(steps + 1))
    return [(radius * math.cos(angle), y + radius * math.sin(angle)) for angle in angles]


def sphere(radius, color, sides=8, rings=5, smooth=True):
    """Centred on the origin."""
    return lathe(_arc(radius, -90, 90, rings), color, sides, smooth)


def dome(radius, color, sides=8, rings=3, smooth=True):
    return lathe(_arc(radius, 0, 90, rings), color, sides, smooth)


def capsule(radius, height, color, sides=8, rings=2):
    return lathe(_arc(radius, -90, 0, rings, radius) + _arc(radius, 0, 90, rings, height - radius), color, sides)


def torus(radius, thickness, color, sides=10, rings=6):
    """Lying flat, centred on the origin. `thickness` is the radius of the tube."""
    return lathe([(radius + r, y) for r, y in _arc(thickness, -180, 180, rings)], color, sides)


def awning(width, depth, drop, colors, stripes=7, fringe=0.25):
    """Striped cloth from its back edge, on the x axis, down towards -z, ending in a scalloped fringe."""
    shape, step = Shape(), width / stripes
    for stripe in range(stripes):
        left, color = stripe * step - width / 2, colors[stripe % len(colors)]
        shape += polygon([(left, 0, 0), (left + step, 0, 0), (left + step, -drop, -depth), (left, -drop, -depth)], color)
        scallop = [(0, 0), (1, 0), (1, 0.55), (0.75, 1), (0.25, 1), (0, 0.55)]
        shape += polygon([(left + u * step, -drop - v * fringe, -depth) for u, v in scallop], color, (0, 0, -1))
    side = [(width / 2, 0, 0), (width / 2, -drop, -depth), (width / 2, -drop - fringe * 0.55, -depth),
            (width / 2, -fringe * 0.55, 0)]
    return shape + polygon(side, colors[0], (1, 0, 0)).mirrored()


def blob_shadow(width, depth=None, strength=0.3, softness=None):
    """A soft shadow just above the ground: round, or with `depth` a rectangle with faded edges."""
    dark, clear = fade("shadow", strength), fade("shadow", 0)
    if depth is None:
        rim = [(width / 2 * math.sin(i * math.pi / 4), width / 2 * math.cos(i * math.pi / 4)) for i in range(8)]
        core = [(x * (1 - (softness or 1)), z * (1 - (softness or 1))) for x, z in rim]
        dark = dark if softness else fade("shadow", min(1, strength * 2))
    else:
        edge = softness or 0.35
        rim = rounded_outline(width + edge, depth + edge, edge, 1)
        core = rounded_outline(width - edge, depth - edge, 0, 1)
    inner = [((x, 0.03, z), None, dark) for x, z in core]
    outer = [((x, 0.03, z), None, clear) for x, z in rim]
    corners = [(inner[0], b, c) for b, c in zip(inner[1:], inner[2:])]
    for i in range(8):
        corners += [(inner[i - 1], outer[i - 1], outer[i]), (inner[i - 1], outer[i], inner[i])]
    return Shape(triangle for three in corners for triangle in _triangle(three, (0, 1, 0)))

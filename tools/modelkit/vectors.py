"""Three-tuples as vectors, and (x, y, z, w) as rotations."""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def times(a, b):
    return (a[0] * b[0], a[1] * b[1], a[2] * b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    length = math.sqrt(dot(a, a))
    return (a[0] / length, a[1] / length, a[2] / length) if length > 1e-12 else (0, 1, 0)


def triple(value):
    return (value,) * 3 if isinstance(value, (int, float)) else tuple(value)


def compose(outer, inner):
    vector = add(add(times(inner, triple(outer[3])), times(outer, triple(inner[3]))), cross(outer, inner))
    return vector + (outer[3] * inner[3] - dot(outer, inner),)


def rotation(degrees):
    """From Euler angles as the game counts them: about z, then x, then y."""
    (sx, cx), (sy, cy), (sz, cz) = ((math.sin(math.radians(d) / 2), math.cos(math.radians(d) / 2)) for d in degrees)
    return compose((0, sy, 0, cy), compose((sx, 0, 0, cx), (0, 0, sz, cz)))


def rotate(turn, point):
    twice = times(cross(turn, point), (2, 2, 2))
    return add(add(point, times(twice, triple(turn[3]))), cross(turn, twice))

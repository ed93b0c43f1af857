"""The shapes of everything on wheels. They face +z."""

from modelkit import *

WINDOW = "#A9DDF5"


def _wheels(width, base, radius=0.3):
    wheel = cylinder(radius, 0.2, "ink") + disc(radius * 0.5, "steel", 6).at(y=0.21)
    return wheel.turn(z=-90).at(width / 2 - 0.16, radius, 0).row(2, z=base).mirrored()


def _profile(outline, width, color):
    """A side view of (z, y) points given a width."""
    return extrude(outline, width, color).turn(y=-90)


def _on_sides(shape, width):
    """Puts a flat shape that faces -z on both flanks, with its x running forwards."""
    return shape.turn(y=-90).at(x=width / 2 + 0.01).mirrored()


def _chassis(width, length, height, color, wheel=0.3):
    lamp = panel(0.26, 0.16, "yellow").at(width / 2 - 0.3, height * 0.62 + 0.2, -length / 2 - 0.01).mirrored()
    return (bevel_box(width, height, length, color, 0.12).at(y=0.2) + _wheels(width, length * 0.6, wheel) +
            lamp.paint("red") + lamp.unlit().turn(y=180) + box(width - 0.1, 0.14, length + 0.12, "steel").at(y=0.2) +
            blob_shadow(width + 0.3, length + 0.3))


def _cabin(width, back, front, floor, height, color, rake=0.35):
    glass = _profile([(back, 0), (front, 0), (front - rake, height), (back + rake * 0.6, height)], width, WINDOW)
    length = front - back - rake * 1.6 + 0.1
    top = bevel_box(width + 0.06, 0.12, length, color, 0.05).at(0, height, (back + front - rake * 0.4) / 2)
    return (glass + top + box(width + 0.03, height, 0.1, color).at(z=(back + front) / 2 - 0.1)).at(y=floor)


def car(color, back=-0.95, roof_color=None, load=Shape()):
    return _chassis(1.4, 2.7, 0.55, color) + _cabin(1.2, back, 0.75, 0.75, 0.45, roof_color or color) + load


def van():
    parcel = panel(0.62, 0.52, "wood") + panel(0.14, 0.52, "cream").at(z=-0.01)
    return (_chassis(1.55, 3, 0.65, "orange") + _cabin(1.35, 0, 1.3, 0.85, 0.55, "orange", 0.3) +
            bevel_box(1.6, 1.2, 1.9, "white", 0.12).at(0, 0.7, -0.55) + _on_sides(parcel.at(-0.55, 1.3, 0), 1.6) +
            panel(0.55, 0.5, WINDOW).row(2, x=0.65).at(0, 1.4, -1.51) + patch(0.45, 1.66, "orange").at(0, 1.91, -0.55))


def truck():
    coin = (disc(0.62, "orange", 12) + disc(0.5, "gold", 12).at(y=0.01)).turn(x=-90)
    return (_chassis(1.9, 4.4, 0.75, "green", 0.38) + _cabin(1.7, 0.75, 2.1, 0.95, 0.75, "green", 0.2) +
            bevel_box(2.05, 1.8, 2.95, "cream", 0.12, top="white").at(0, 0.85, -0.75) +
            _on_sides(panel(2.7, 0.3, "green").at(-0.75, 1.08, 0) + coin.at(-0.75, 1.85, -0.01), 2.05) +
            cylinder(0.36, 0.14, "orange", top="gold").row(2, y=0.15, x=0.08).row(2, z=1.2).at(0, 2.72, -0.75))


def bus():
    def deck(y):
        return (_on_sides(panel(0.8, 0.6, WINDOW).row(5, x=1).at(y=y), 2) +
                panel(1.6, 0.6, WINDOW).at(0, y, -2.81).ring(2))

    return (_chassis(2.02, 5.62, 0.7, "red", 0.4) + bevel_box(2, 2.2, 5.6, "red", 0.16, top="white").at(y=0.8) +
            deck(1.35) + deck(2.4) + _on_sides(panel(5.2, 0.2, "gold").at(y=1.88), 2) +
            box(0.9, 0.12, 1, "steel").row(2, z=2.2).at(y=3))

"""What comes and goes around the market: vans, passing cars, the cash machine and the build button."""

from _props import CAMERA_TURN, mark_tap_area
from _vehicles import car, van
from modelkit import *

# The game stands the cash machine this far from its marker; the model takes that back, so the marker is where it lands.
ATM_OFFSET = (-4.9, 0.94, 2.84)


def vehicle(name, shape):
    model = Model(f"Prefab/Model_Other/{name}")
    body = model.node("Body", shape)
    model.clip("Drive", 0.5).scale(body, [1, (1, 1.025, 1), 1])
    return body


def cash_machine():
    """Floats down under a bunch of balloons, and away again."""
    def balloon(color, lean):
        return (box(0.025, 1, 0.025, "white") + sphere(0.42, color).scale(1, 1.15, 1).at(y=1.4)).turn(*lean).at(y=2)

    model = Model("Prefab/Model_Other/Anim_KhalifaTower", view="fixed")
    machine = model.node("Machine", at=tuple(-value for value in ATM_OFFSET)).add(
        bevel_box(1.4, 1.6, 1, "teal", 0.1), bevel_box(1.55, 0.5, 1.15, "gold", 0.1).at(y=1.55),
        panel(1, 0.55, "navy").at(0, 1.18, -0.51), panel(0.86, 0.42, "glass").unlit().at(0, 1.18, -0.52),
        box(1.1, 0.12, 0.3, "white").at(0, 0.72, -0.6), panel(0.8, 0.1, "ink").at(0, 0.5, -0.51),
        panel(0.6, 0.4, "lime").turn(x=35).at(0, 0.34, -0.63),
        balloon("red", (0, 0, 24)), balloon("yellow", (18, 0, -6)), balloon("sky", (-14, 0, -22)),
    )
    machine.node("Label", at=(0, 1.76, -0.6)).text("ATM", font_size=4.2, color="cocoa", on_top=False)
    sky, ground = (0, 12, 0), (0, 0, 0)
    down = model.clip("Down", 2.2, loop=False).move(machine, {0: sky, 1.6: ground, 1.9: (0, 0.3, 0), 2.2: ground})
    down.scale(machine, {0: 0.001, 0.5: 1, 2.2: 1})
    model.clip("Up", 2, loop=False).move(machine, [ground, sky]).scale(machine, {0: 1, 1.4: 1, 2: 0.001})


def build_button():
    """One mesh on the root, since the game hides it by its renderer."""
    hammer = (extrude(rounded_outline(0.2, 1.1, 0.05, 1), 0.05, "white").at(y=-0.1) +
              extrude(rounded_outline(0.85, 0.38, 0.1, 1), 0.06, "gold").at(y=0.36)).turn(z=35).at(z=-0.16)
    tail = extrude([(-0.4, -0.8), (0, -1.5), (0.4, -0.8)], 0.1, "white")
    face = (cylinder(1.05, 0.1, "white", 20) + disc(0.9, "#45C23A", 20).at(y=0.11)).turn(x=-90)
    model = Model("Prefab/Model_Other/Btn_Build", (face + tail + hammer).unlit().turn(35, CAMERA_TURN, 0), view="fixed")
    model.clip("Idle", 1)


mark_tap_area(vehicle("Van", van()), 1)
for number, shape in enumerate([
    car("red"),
    car("sky", back=-1.25, roof_color="white"),
    car("gold", load=box(0.5, 0.18, 0.24, "white").at(0, 1.32, -0.15)),
    car("teal", back=-0.3, load=box(0.9, 0.4, 0.75, "wood").at(0, 0.75, -0.8)),
    car("pink", roof_color="white"),
    car("purple", back=-1.25, load=bevel_box(0.5, 0.1, 2, "yellow", 0.04).at(0, 1.34, -0.2)),
], 1):
    vehicle(f"Car_{number:02}", shape)
cash_machine()
build_button()

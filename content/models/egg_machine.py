"""The egg machine's mascot. It is seen in a window, along +z, at 50 pixels to the unit, and stands on its origin."""

from modelkit import Model

PICTURES = "Figures/EggMan/"
SHAKE = 1.8

# Inside the globe, from the back row forwards: where each egg lies, how it leans, and its colour.
EGGS = [
    (-0.7, 0.9, 20, "lilac"), (0.9, 0.8, -30, "lime"),
    (-1.7, -0.3, 40, "orange"), (0.0, -0.3, -8, "pink"), (1.7, -0.4, -45, "sky"),
    (-1.5, -1.6, -25, "mint"), (1.5, -1.6, 25, "coral"), (0.0, -1.8, 10, "yellow"),
]

model = Model("Skeleton/EggMan", view="any")
model.component("SkeletonAnimation")
figure = model.node("Figure")


def part(parent, name, picture, order, at, color="white", pivot=(0.5, 0.5), **placement):
    node = parent.node(name, at=(*at, 0), **placement)
    return node.sprite(PICTURES + picture, order=order, color=color, pivot=pivot)


globe = part(figure, "Globe", "globe", 0, (0, 8.9))
eggs = [part(globe, f"Egg{index}", "egg", 1 + index, (x, y), color, turn=(0, 0, lean))
        for index, (x, y, lean, color) in enumerate(EGGS)]
part(globe, "Glass", "glass", 10, (0, 0))
shoulders = [figure.node(name, at=(2.0 * side, 3.7, 0), scale=(-side, 1, 1))
             for name, side in (("Left", -1), ("Right", 1))]
arms = [part(shoulder, shoulder.name + "Arm", "arm", 11, (0, 0), pivot=(0.85, 0.25)) for shoulder in shoulders]
part(figure, "Body", "body", 12, (0, 3.25))
crank = part(figure, "Crank", "crank", 13, (-1.15, 1.65))
prize = part(figure, "Prize", "egg", 14, (0.88, 1.5), "gold")


def sway(*degrees):
    return [(0, 0, angle) for angle in degrees]


standby = model.clip("standby", 2.4)
standby.scale(figure, [1, (1.02, 0.975, 1), 1]).turn(figure, sway(0)).turn(crank, sway(0))
standby.scale(prize, [0]).move(prize, [(0, 0, 0)])
for arm in arms:
    standby.turn(arm, sway(0, 14, 0))
for egg in eggs:
    standby.move(egg, [(0, 0, 0)])

shake = model.clip("shake", SHAKE, loop=False)
shake.turn(figure, sway(0, 6, -7, 8, -8, 7, -6, 3, 0, 0, 0, 0))
shake.scale(figure, {0: 1, 1.2: 1, 1.35: (1.08, 0.9, 1), 1.5: (0.97, 1.05, 1), SHAKE: 1})
shake.turn(crank, {0: (0, 0, 0), 0.6: (0, 0, -360), 1.2: (0, 0, -720), SHAKE: (0, 0, -720)}, ease=False)
shake.scale(prize, {0: 0, 1.35: 0, 1.5: 0.6, SHAKE: 1.5})
shake.move(prize, {0: (0, 0, 0), 1.45: (0, 0, 0), SHAKE: (-0.88, 2.5, 0)})
for arm in arms:
    shake.turn(arm, sway(0, -30, 20, -30, 20, -30, 20, -30, 0))
for index, egg in enumerate(eggs):
    hop, rest = (0.3 * (index % 3 - 1), 0.6 + 0.25 * (index % 4), 0), (0, 0, 0)
    shake.move(egg, [rest] + [hop, rest] * (3 + index % 2) + [rest] * 2)

"""The burst behind a prize. It is seen in a window, along +z, at 100 pixels to the unit."""

import math

from modelkit import Model

COLORS = ["gold", "pink", "sky", "lime", "orange", "purple"]
SECONDS = 1.8

model = Model("Skeleton/spark", view="any")
model.component("SkeletonAnimation")
clip = model.clip("congratulations", SECONDS, loop=False)


def throw(name, picture, count, reach, size, fall, delay):
    """A ring of pieces that shoot outwards, sink by `fall`, and shrink away."""
    for index in range(count):
        angle = 2 * math.pi * (index + delay * 5) / count
        far = reach * (1, 0.78, 0.9)[index % 3]
        x, y = far * math.cos(angle), far * math.sin(angle)
        piece = model.node(f"{name}{index}", scale=size).sprite(picture, color=COLORS[index % len(COLORS)])
        clip.move(piece, {0: (0, 0, 0), delay + 0.01: (0, 0, 0), delay + 0.35: (0.85 * x, 0.85 * y, 0),
                          delay + 0.7: (x, y - fall / 5, 0), SECONDS: (1.08 * x, y - fall, 0)}, ease=False)
        clip.turn(piece, [(0, 0, 0), (0, 0, 300 if index % 2 else -300)], ease=False)
        clip.scale(piece, {0: 0, delay + 0.01: 0, delay + 0.2: 1, SECONDS - 0.5: 0.9, SECONDS: 0})


ring = model.node("Ring", scale=2).sprite("Particle/ring", color="gold")
clip.scale(ring, {0: 0, 0.35: 1, 0.36: 0, SECONDS: 0}, ease=False)
throw("Star", "Particle/star", count=10, reach=3.0, size=0.8, fall=0.6, delay=0)
throw("Confetti", "Particle/confetti", count=22, reach=3.6, size=0.85, fall=1.8, delay=0.1)

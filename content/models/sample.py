"""A stall, a shopper and a tree that show what the kit does. The renderer's tests and benchmark draw them."""

from modelkit import *


def stall():
    model = Model("Sample/Stall", view="fixed")
    crate = box(0.8, 0.16, 0.7, "wood") + sphere(0.17, "orange", 6, 3).row(2, x=0.34).row(2, z=0.3).at(y=0.24)
    model.node("Body").add(
        bevel_box(3.2, 0.9, 1, "coral", top="cream").at(z=-0.6),
        panel(2.7, 0.4, "cream").at(0, 0.42, -1.11),
        crate.row(3, x=0.95).at(0, 0.9, -0.6),
        box(3.2, 2.85, 0.15, "sand").at(z=1.1),
        cylinder(0.07, 2.45, "white", 6).at(1.5, 0, -0.1).mirrored(),
        awning(3.5, 1.5, 0.5, ["red", "white"]).at(0, 2.95, 1.2),
    ).collider()
    model.node("Shadow", blob_shadow(3.6, 2.6))
    sign = model.node("Sign", extrude(star_outline(0.6, 0.3), 0.2, "orange", face="gold"), at=(0, 3.5, 1.1))
    model.node("Label", at=(0, 0.42, -1.13)).text("FRUIT", font_size=3.6, color="red", on_top=False)
    model.points("WorkPos", [(-0.8, 0, 0.4), (0.8, 0, 0.4)])
    model.clip("Idle", 2).turn(sign, [(0, -25, 0), (0, 25, 0), (0, -25, 0)])


def shopper():
    """Faces +z, as everything that walks does."""
    model = Model("Sample/Shopper", blob_shadow(1.1))
    body = model.node("Body").add(
        lathe([(0.27, 0.25), (0.25, 0.6), (0.12, 0.82)], "blue", sides=6),
        sphere(0.31, "skin", sides=8, rings=4).at(y=1.05),
        dome(0.35, "cocoa", rings=2).turn(x=-25).at(y=1.08),
        panel(0.06, 0.09, "ink").turn(y=200).at(0.1, 1.04, 0.295).mirrored(),
    )
    body.node("BoneTop_end", at=(0, 1.4, 0))
    leg = cylinder(0.09, 0.32, "navy", sides=4).at(y=-0.32)
    left, right = model.node("LegL", leg, at=(-0.12, 0.32, 0)), model.node("LegR", leg, at=(0.12, 0.32, 0))
    forth, back = (35, 0, 0), (-35, 0, 0)
    walk = model.clip("Walk", 0.6).turn(left, [forth, back, forth]).turn(right, [back, forth, back])
    walk.move(body, [(0, 0, 0), (0, 0.08, 0), (0, 0, 0), (0, 0.08, 0), (0, 0, 0)])
    model.clip("Idle", 2).scale(body, [1, (1.02, 0.97, 1.02), 1])


def tree():
    Model("Sample/Tree", view="fixed").add(
        blob_shadow(2.6, softness=0.5, strength=0.22),
        cylinder(0.18, 1.1, "brown", sides=5),
        sphere(1, "leaf", 8, 5).at(y=1.8).paint(lambda x, y, z: mix("green", "lime", (y - 0.8) / 2.6)),
    )


stall()
shopper()
tree()

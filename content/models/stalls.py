"""Each store's stall for one, two and three waiters, and the checkout desk.

The game fits a collider to the first mesh and lays out queues from it, so "Body" is exactly what people walk around.
"""

from _props import CAMERA_TURN, CHECKOUT_ORIGIN, flower_pot
from _stores import STORES
from modelkit import *

DECK = 0.2  # Lifts the staff into view behind their counter.
ROOF = 3.45


def stall(store_id, store, waiters):
    width, sign_size = 3.5 + 0.25 * waiters, 1.12 + 0.05 * waiters
    trim = "gold" if waiters == 3 else "white"
    trays = 4 if waiters == 1 else 5
    flag = lathe([(0.04, 0), (0.03, 1.1)], trim, 4) + extrude([(0, 0.7), (-0.55, 0.9), (0, 1.1)], 0.02, store.color)
    model = Model(f"Prefab/Model_Counter/{store_id}_3_{waiters}", view="fixed")
    body = model.node("Body").add(
        box(width, DECK, 1.6, "brown", top="wood").at(z=0.4),
        box(width - 0.1, 0.72, 0.72, store.color).at(z=-0.77),
        box(width, 0.1, 0.85, trim, top="cream").at(0, 0.72, -0.775),
        extrude(rounded_outline(2.1, 0.5, 0.15, 2), 0.04, "cream").at(0, 0.37, -1.15),
        box(width - 0.1, ROOF, 0.14, shade(store.color, 0.55), top=store.stripes[0]).at(z=1.13),
        box(0.12, 0.82, 1.5, store.color, top=trim).at(width / 2 - 0.11, 0, 0.33).mirrored(),
        cylinder(0.07, ROOF - 0.62, trim, 5).at(width / 2 - 0.1, 0, -0.25).mirrored(),
        box(width - 0.7, 0.07, 0.3, "wood").at(0.1, 1.35, 0.9),
        store.roof(width + 0.1, store.stripes).at(0, ROOF, 1.2),
        # The flags also make the collider tall enough for a tap on the sign.
        flag.at(width / 2 - 0.1, ROOF, 1.1), flag.at(0.1 - width / 2, ROOF, 1.1),
    )
    for tray in range(trays):
        goods = box(0.72, 0.07, 0.62, "wood") + store.goods(store.flavours[tray % len(store.flavours)]).at(y=0.07)
        body.add(goods.at((tray - (trays - 1) / 2) * (width - 0.15) / trays, 0.82, -0.8))

    body.add(store.goods(store.flavours[0]).scale(0.8, 0.9, 0.45).at(width / 2 - 0.75, 1.42, 0.88))

    rug = prism(rounded_outline(width - 0.5, 1.3, 0.3, 2), 0, mix(store.color, "white", 0.35)).at(0, 0.02, -1.75)
    outside = model.node("Surroundings", rug + blob_shadow(width + 0.3, 2.6))
    if waiters > 1:
        outside.add(flower_pot(store.stripes[0]).scale(0.8).at(width / 2 - 0.1, 0, -1.45).mirrored())
    model.node("Label", at=(0, 0.37, -1.19)).text(store.label, font_size=3.6, color="cocoa", on_top=False)
    model.points("WorkPos", [((place - (waiters - 1) / 2) * 1.1 - 0.15, DECK, 0.1) for place in range(waiters)])

    sign = model.node("Sign", store.sign().scale(sign_size).turn(y=CAMERA_TURN), at=(-0.1, ROOF, 0.6))
    model.clip("Idle", 2.4 + store_id % 4 * 0.2).move(sign, [(0, 0, 0), (0, 0.14, 0), (0, 0, 0)])


def checkout():
    """The cashier faces +x across the desk, at its near end; shoppers file past it towards -z.

    The marks over the cashier's head and over the till (the origin) stand side by side, so nothing tall may stand
    between them; a tap on either counts as one on the desk.
    """
    till = (box(0.5, 0.22, 0.55, "charcoal", top="steel") + box(0.1, 0.34, 0.5, "charcoal").at(0.12, 0.22, 0) +
            panel(0.4, 0.22, "lime").unlit().turn(y=-90).at(0.18, 0.4, 0))
    coin = (cylinder(0.3, 0.06, "orange", 12, top="gold") + disc(0.22, "yellow", 12).at(y=0.065)).turn(z=-90)
    model = Model("Prefab/Model_Checkout/Checkout", view="fixed")
    x, z = CHECKOUT_ORIGIN
    body = model.node("Body").add((
        box(1.9, DECK / 2, 2.2, "navy", top="glass") +
        bevel_box(0.85, 0.8, 2.1, "blue", top="white").at(x=0.5) +
        panel(1.7, 0.16, "gold").turn(y=-90).at(0.93, 0.45, 0) +
        patch(0.55, 1.05, "charcoal").at(0.5, 0.81, -0.4) +
        box(0.24, 0.26, 0.2, "coral").at(0.5, 0.81, -0.2) + sphere(0.13, "lime", 6, 3).at(0.5, 0.92, -0.65) +
        till.at(0.5, 0.8, 0.55) +
        box(1, 0.6, 0.12, "blue", top="white").at(-0.42, 0, 1) +
        coin.at(0.93, 0.45, 0.55)
    ).at(-x, 0, -z))
    body.node("MarkTapArea", at=(-0.05 - x, 2.2, 0.1 - z)).collider(size=(1.9, 2, 2.2))
    model.node("Surroundings", blob_shadow(2.1, 2.4).at(-x, 0, -z))
    model.node("Label", at=(1.02 - x, 0.45, 0.55 - z), turn=(0, -90, 0)).text("$", font_size=3.4, color="#C9700F",
                                                                               on_top=False)
    model.points("WorkPos", [(-0.6 - x, DECK / 2, -0.65 - z)])


for store_id, store in STORES.items():
    for waiters in (1, 2, 3):
        stall(store_id, store, waiters)
checkout()

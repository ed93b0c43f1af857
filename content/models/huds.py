"""The displays that float over the market. The game adds their behaviours and finds the children by name."""

from modelkit import *

FACING = (35, -45, 0)  # The camera's own rotation.
INK = "#4A2511"
LETTERS = {"color": "white", "outline": 0.14, "outline_color": INK}


def hud(name, **placement):
    return Model(f"Prefab/GamePlay/{name}", **placement)


def counter_level():
    """The game turns it to the camera and scales it by 2.2. It sits on the awning, under the stall's sign."""
    model = hud("CounterUI").component("SortingGroup", order=1)
    x, y = -0.42, -0.02
    model.node("track", at=(x + 0.08, y, 0), scale=0.5).sprite("Atlas/Hud/levelTrack")
    fill = model.node("image_jindu", at=(x - 0.19, y, 0))
    fill.node("fill", scale=0.5).sprite("Atlas/Hud/levelFill", pivot=(0, 0.5), order=1)
    # The game sets the level's font size to 2: the node's scale makes it about 32 pixels high in the market.
    model.node("badge", at=(x - 0.42, y, 0), scale=0.75).sprite("Atlas/Hud/levelBadge", order=2)
    model.node("txt", at=(x - 0.42, y, 0), scale=2.2).text("1", font_size=2, order=3, **LETTERS)
    arrow = model.node("btn_upLv", at=(x + 0.52, y + 0.06, 0), scale=0.42, active=False)
    arrow.sprite("Atlas/Hud/levelUp", order=4)
    model.clip("Idle", 0.7).move(arrow, [(0, 0, 0), (0, 0.1, 0), (0, 0, 0)])


def progress():
    model = hud("ProgressHud").component("SortingGroup", order=2)
    place = {"at": (0, -0.08, 0), "turn": FACING, "scale": 0.42}
    model.node("track", **place).sprite("Atlas/Hud/progressTrack")
    for name, color in (("greenGo", "#6FE03C"), ("redGo", "red")):
        model.node(name, **place, active=False).sprite("Atlas/Hud/progressFill", color=color, order=1)


def missing_dish():
    model = hud("NeedShopHud", turn=FACING).component("SortingGroup", order=3)
    model.node("bg").sprite("Atlas/Hud/dishBubble", pivot=(0, 0), size=(1.17, 1.35), border=(60, 30, 30, 45))
    model.node("itemTemplate", active=False).sprite(order=1)


def order():
    model = hud("OrderHud", turn=FACING).component("SortingGroup", order=3)
    model.node("bg").sprite("Atlas/TipsHud/img_greenBar", pivot=(0, 0), size=(4.1, 3), border=(40, 40, 40, 40))
    model.node("itemRoot")
    model.node("itemTemplate", active=False).sprite(order=1)
    model.node("itemTextTemplate", active=False).text("", font_size=5, order=2, **LETTERS)
    model.node("titleText", at=(2.05, 0.45, 0)).text("", font_size=4, order=2)
    model.node("redDot", at=(0.15, 2.85, 0)).sprite("Atlas/TipsHud/icon_greenPoint", order=2)


def emoji():
    bubble = hud("Emoji").component("SortingGroup", order=2).node("Bg", at=(0.2, -0.35, 0), turn=FACING)
    bubble.sprite("Atlas/Hud/emojiBubble").node("Img", at=(0, 0.08, 0)).sprite("Atlas/Hud/move_1", order=1)


def offer_mark():
    """The game scales it by 2."""
    model = hud("BuffTipsHud")
    mark = model.node("Mark", at=(0, 0.46, 0), scale=0.4)
    mark.sprite("Atlas/Hud/offer", pivot=(0.5, 0), face_camera=True, order=4)
    model.component("Animator", unscaled_time=True)
    model.clip("Idle", 0.9).move(mark, [(0, 0, 0), (0, 0.12, 0), (0, 0, 0)]).scale(mark, [1, 1.08, 1])


counter_level()
progress()
missing_dish()
order()
emoji()
offer_mark()
# A payout, which the game colours and fades out as it rises from the cashier's head: it starts clear of the mark there.
hud("Text3D").node("Text", at=(0, 1.15, 0)).text("", font_size=11, face_camera=True, order=5, **LETTERS)
hud("NPCTuoWeiEffect").node("Effect", active=False).effect("Eff_HurryTrail")
hud("WorkSpeedEffect").node("Effect", active=False).effect("Eff_HurrySweat")
hud("AStar")

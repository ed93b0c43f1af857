#!/usr/bin/env python3
"""Plays a new game headless by real taps, watching no videos, and checks the pace that the tables give."""

import argparse
import itertools
import json
import subprocess
import sys
import tempfile
from collections import namedtuple
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MINUTE, HOUR = 60, 3600
# Each main-screen upgrade: its key in the save, its cost and bonus columns, and its button.
UPGRADES = {
    "price": ("priceLv", "coinConsume", "coinValue", "btn_priceLvUp"),
    "customers": ("customerLv", "clientConsume", "clientTime", "btn_customerLvUp"),
    "speed": ("speedLv", "speedConsume", "clientSpeed", "btn_speedLvUp"),
}
SCENERY = {"MainUI", "TopInfoUI", "WaterMaskUI", "BroadcastUI", "TipsUI"}
# What dismisses a popup, where it is not btn_close. None: it goes by itself.
DISMISS = {
    "PrivacyNoticeUI": "btn_agree",
    "LevelUpPlayerUI": "btn_tap",
    "StoreLevelUpUI": "btn_tap",
    "StoreUnlockUI": "btn_tap",
    "GetRewardUI": "com_c1/btn_claim",
    "GetRewardWithAdUI": "com_c1/btn_noThanks",
    "GPCardCongratulationUI": "btn_noThanks",
    "BuffConfirmUI": "btn_nothanks",
    "ShopLevelUI": None,
}
CHECKOUT_FEATURE, EXPANSION_FEATURE = 10, 7
TRIAL_LEVELS = 10


def amount(pair):
    return pair[0] * 1000 ** pair[1]


class Game:
    """A headless game with an empty data folder, and its latest dump."""

    def __init__(self, options):
        self.folder = tempfile.TemporaryDirectory()
        self.command = [options.pexa, "--headless", "--seed", str(options.seed), "--tables", options.tables]
        self.command += ["--data", self.folder.name, "--script", "-"]
        self.start()

    def start(self):
        self.process = subprocess.Popen(self.command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.run("until started", "wait 1")

    def restart(self):
        self.process.communicate("quit\n")
        self.start()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.communicate()
        self.folder.cleanup()

    def run(self, *commands):
        self.process.stdin.write("\n".join([*commands, "dump\n"]))
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            sys.exit(f"the game stopped at {commands}")
        self.state = json.loads(line)
        self.save, self.time = self.state["save"], self.state["time"]

    def popups(self):
        return [name for name in self.state["windows"] if name not in SCENERY]

    def dismiss_popups(self):
        for _ in range(60):
            if not self.popups():
                return
            window = self.popups()[-1]
            button = DISMISS.get(window, "btn_close")
            self.run(*([f"tap {window}/{button}"] if button else []), "wait 0.7")
        sys.exit(f"cannot dismiss {self.popups()}")


class Bot:
    """Takes each player and store level when it is due, a new store when it can pay, and otherwise the cheapest thing."""

    def __init__(self, game, tables):
        self.game = game
        self.tables = {path.stem: json.loads(path.read_text()) for path in Path(tables).glob("*.json")}
        self.openings = []  # The time and the save at each store's opening.
        self.longest_wait = 0
        self.sweep = itertools.cycle([-300] * 3 + [300] * 3)

    def has(self, feature):
        return any(feature in row["function"] for row in self.tables["player"][: self.game.save["level"]])

    def in_window(self, thing, window, button):
        self.game.run(f"tap world {thing}", "wait 0.6")
        if self.game.popups() == [window]:
            self.game.run(f"tap {window}/{button}", "wait 0.2")

    def upgrades(self):
        """Yields the price of each main-screen upgrade not at its top, and how to buy it."""
        game = self.game
        for key, column, bonus, button in UPGRADES.values():
            rows = self.tables["idle"][game.save[key] :]
            if len(rows) > 1 and rows[1][bonus]:
                yield amount(rows[0][column]), lambda button=button: game.run(f"tap MainUI/{button}", "wait 0.2")

    def offers(self):
        """Yields the price of everything on sale, and how to buy it."""
        game, tables = self.game, self.tables
        yield from self.upgrades()
        if not self.has(CHECKOUT_FEATURE):
            return

        def at_checkouts(button):
            desk = game.state["world"]["checkouts"][0]["path"]
            return lambda: self.in_window(desk, "CheckOutUI", f"list_items/{button}")

        market = game.save["shopList"][0]
        owned = market["checkOutList"]
        for index, (checkout, row) in enumerate(zip(owned, tables["Checkout"])):
            if checkout["lv"] < row["levelMax"]:
                price = amount(tables["storeDevelop"][checkout["lv"]]["cashier"]) * row["upRatio"]
                yield price, at_checkouts(f"{index}/btn_upgrade")
        if len(owned) < tables["MarketModel"][market["lv"] - 1]["checkoutMax"]:
            price = amount(tables["Checkout"][len(owned)]["unlock"])
            yield price, at_checkouts(f"{len(owned)}/com_buildCashier/btn_employ")

    def due(self):
        """A level that is due, or the next store when it can pay for it."""
        save = self.game.save
        if "TopInfoUI/com_top/btn_head/btn_userLvUp/title" in self.game.state["texts"]:
            return lambda: self.game.run("tap TopInfoUI/com_top/btn_head", "wait 1")
        counters, levels = self.game.state["world"]["counters"], self.tables["newStoreDevelop"]
        for store, counter, row in zip(save["storeList"], counters, self.tables["newStore"]):
            if store["lv"] < len(levels) and store["exp"] >= levels[store["lv"] - 1]["needExp"] * row["expRatio"]:
                return lambda: self.game.run(f"tap world {counter['path']}", "wait 0.6")
        level = save["shopList"][0]["lv"]
        row = self.tables["shopUp"][level]
        if self.has(EXPANSION_FEATURE) and amount((row["consume"], row["unit"])) <= save["coin"]:
            site = next(path for path in self.game.state["world"]["tappable"] if "Btn_Build" in path)
            return lambda: self.in_window(site, "ManagementUI", f"list_expansion/{level}/btn_level")
        return None

    def cheapest(self, offers):
        """How to buy the cheapest of these offers, if it is affordable."""
        price, buy = min(offers, key=lambda offer: offer[0], default=(float("inf"), None))
        return buy if price <= self.game.save["coin"] else None

    def next_action(self):
        return self.due() or self.cheapest(self.offers())

    def progress(self):
        save = self.game.save
        levels = [save[key] for key in ("level", "priceLv", "customerLv", "speedLv", "shopList")]
        return levels + [store["lv"] for store in save["storeList"]]

    def look_elsewhere(self):
        """Drags the view up and down the market, for a thing that was off the screen or behind a button."""
        self.game.dismiss_popups()
        self.game.run(f"drag 360 600 360 {600 + next(self.sweep)}", "wait 0.6")

    def play(self, limit):
        game = self.game
        last_progress = 0
        while game.time < limit:
            game.dismiss_popups()
            if game.save["shopList"][0]["lv"] > len(self.openings):
                self.openings.append((game.time, game.save))
                print(f"store {len(self.openings)} at {game.time / MINUTE:.1f} min", flush=True)
                if len(self.openings) == len(self.tables["shopUp"]):
                    return
            before = self.progress()
            if action := self.next_action():
                action()
            if last_progress < HOUR:
                self.longest_wait = max(self.longest_wait, game.time - last_progress)
            if self.progress() != before:
                last_progress = game.time
            elif action:
                self.look_elsewhere()
            else:
                game.run("wait 2" if game.time < HOUR else "wait 10")


# What a look saw before buying: its time, the coins, the upgrades' prices, and the income of about the last minute in
# coins a second; and the price of the cheapest upgrade after it.
Look = namedtuple("Look", "time coins prices income following")


class Looker(Bot):
    """A player at a person's pace: looks every 20 s, takes what is due, then buys the cheapest affordable upgrade."""

    PERIOD = 20

    def __init__(self, game, tables):
        super().__init__(game, tables)
        self.looks = []
        self.earnings = []  # Coins and seconds from the end of each look to the start of the next.

    def take_due(self):
        """Takes what is due, dragging the view for a thing that is off the screen."""
        for _ in range(20):
            if not (action := self.due()):
                return
            before = self.progress()
            action()
            self.game.dismiss_popups()
            if self.progress() == before:
                self.look_elsewhere()

    def look(self):
        """Takes what is due, buys the cheapest affordable upgrade and notes what it saw."""
        game = self.game
        start = game.time
        game.dismiss_popups()
        self.take_due()
        coins, offers = game.save["coin"], list(self.upgrades())
        if buy := self.cheapest(offers):
            buy()
            game.dismiss_popups()
        earned, seconds = map(sum, zip(*self.earnings[-3:]))
        following = min((price for price, _ in self.upgrades()), default=float("inf"))
        prices = [price for price, _ in offers]
        self.looks.append(Look(start, coins, prices, earned / seconds if seconds else 0, following))

    def play(self, limit):
        game = self.game
        left = (game.time, game.save["coin"])
        while game.time < limit:
            start = game.time
            self.earnings.append((game.save["coin"] - left[1], start - left[0]))
            self.look()
            left = (game.time, game.save["coin"])
            game.run(f"wait {max(start + self.PERIOD - game.time, 0.1):.2f}")

    def share(self, first, last, holds):
        """The share of the looks from first to last seconds for which holds(look) is true."""
        looks = [look for look in self.looks if first <= look.time < last]
        return sum(map(holds, looks)) / max(len(looks), 1)


def income(options, save, raised=None):
    """Coins earned in five minutes by the market of this save, with one upgrade raised."""
    keys = ["storeList", "shopList", "customerUnlockList", *(key for key, *_ in UPGRADES.values())]
    values = {key: save[key] + TRIAL_LEVELS if key == raised else save[key] for key in keys}
    with Game(options) as game:
        game.dismiss_popups()
        game.run(*(f"set {key} {json.dumps(value)}" for key, value in values.items()))
        game.restart()
        game.run("wait 60")
        before = game.save["coin"]
        game.run("wait 300")
        return game.save["coin"] - before


def gains(options, save):
    """By what fraction each upgrade raises the income of this save."""
    base = income(options, save)
    return {name: income(options, save, key) / base - 1 for name, (key, *_) in UPGRADES.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pexa", default=str(ROOT / "build/pexa"))
    parser.add_argument("--tables", default=str(ROOT / "content/tables"))
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()

    def play(player, limit):
        with Game(options) as game:
            player = player(game, options.tables)
            affordable = player.next_action() is not None
            player.play(limit)
            return player, affordable

    with ThreadPoolExecutor(2) as pool:
        (bot, affordable), (looker, _) = pool.map(play, [Bot, Looker], [10 * HOUR, HOUR])
    times = [time for time, _ in bot.openings] + [float("inf")] * 8
    # Spending is a choice when the player who looks every 20 s cannot often have all three upgrades at once, and when
    # the cheapest next one costs 10 s of income most of the time: in nine looks out of ten, from the second look on.
    def all_three(look):
        return len(look.prices) == len(UPGRADES) and max(look.prices) <= look.coins

    every = looker.share(5 * MINUTE, 15 * MINUTE, all_three)
    dear = looker.share(Looker.PERIOD, HOUR, lambda look: look.following >= 10 * look.income > 0)

    with ThreadPoolExecutor(4) as pool:
        stages = list(pool.map(lambda opening: gains(options, opening[1]), bot.openings))
    for stores, stage in enumerate(stages, 1):
        figures = ", ".join(f"{name} {gain:+.0%}" for name, gain in stage.items())
        print(f"income with {stores} stores, {TRIAL_LEVELS} more levels of: {figures}")

    # Runs differ by a few shoppers, so a smaller gain than this proves nothing.
    raises = {name: [stage[name] > 0.05 for stage in stages] for name in UPGRADES}
    checks = [
        (affordable, "the first upgrade is affordable at once"),
        (times[1] <= 10 * MINUTE, f"second store within 10 minutes: {times[1] / MINUTE:.1f}"),
        (bot.longest_wait < 3 * MINUTE, f"longest wait of the first hour under 180 s: {bot.longest_wait:.0f}"),
        (3 * HOUR <= times[7] <= 10 * HOUR, f"all 8 stores in 3 to 10 hours: {times[7] / HOUR:.1f}"),
        (all(raises["price"]), "the price upgrade always raises income"),
        (any(raises["customers"]), "the customer upgrade raises income at some stage"),
        (any(raises["speed"]), "the speed upgrade raises income at some stage"),
        (every <= 0.5, f"all three upgrades affordable in at most half the looks of minutes 5 to 15: {every:.0%}"),
        (dear >= 0.9, f"the cheapest upgrade costs 10 s of income in 90% of the looks of the first hour: {dear:.0%}"),
    ]
    for holds, text in checks:
        print("pass" if holds else "FAIL", text)
    return 0 if all(holds for holds, _ in checks) else 1


if __name__ == "__main__":
    sys.exit(main())

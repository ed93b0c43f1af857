"""Draws every dish of the food table on the plate of each of its levels, and on its cooking box.

usage: make_dishes.py RSVG_CONVERT CONTENT_FOLDER ATLAS_FOLDER
"""

import base64
import json
import subprocess
import sys
from pathlib import Path

# The rim's upper and lower colour, by level. Levels beyond the last keep its rim.
RIMS = [
    ("#f1f4f8", "#aab6c5"), ("#c9f58a", "#58bd35"), ("#6ff0d2", "#17ae9c"), ("#8fdcff", "#2c8cf0"),
    ("#7f9cf5", "#3549b8"), ("#d29cff", "#8446e0"), ("#ffc2dc", "#f0569b"), ("#ff8572", "#d92c34"),
    ("#ffc04d", "#f56f1b"), ("#fff28a", "#ffab1a"),
]


def main(converter, content, atlas):
    def draw(frame, picture, **values):
        target = atlas / f"{picture}.png"
        target.parent.mkdir(parents=True, exist_ok=True)
        drawing = (content / "dishes" / frame).read_text(encoding="utf-8").format(**values)
        subprocess.run([converter, "--output", target], input=drawing.encode(), check=True)

    for food in json.loads((content / "tables/food.json").read_text(encoding="utf-8")):
        name = food["resId"]
        art = (content / f"art/Atlas/NoDish/{name}.svg").read_bytes()
        dish = "data:image/svg+xml;base64," + base64.b64encode(art).decode()
        draw("box.svg", f"BoxIcon/{name}", dish=dish)
        for level in range(1, food["maxLv"] + 1):
            light, dark = RIMS[min(level, len(RIMS)) - 1]
            draw("plate.svg", f"CookIcon/{name}_{level}", dish=dish, level=level, light=light, dark=dark)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]))

#!/usr/bin/env python3
"""Writes every model of content/models and every effect of content/effects as glTF: make_models.py ASSETS_FOLDER"""

import runpy
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.dont_write_bytecode = True

from modelkit import Model, effects, gltf  # noqa: E402

SCRIPTS = Path(__file__).resolve().parents[1] / "content" / "models"


def make(source):
    """The (asset path, bytes) of each model that a script or an effect describes."""
    Model.made.clear()
    if source.suffix == ".effect":
        Model(f"Effect/{source.stem}").effect(source.stem)
    else:
        sys.path.insert(0, str(SCRIPTS))
        runpy.run_path(str(source))
    return [(model.path, gltf.encode(model)) for model in Model.made]


def main(assets):
    # Scripts whose names start with "_" only hold parts for the others to import.
    sources = sorted(SCRIPTS.glob("[!_]*.py")) + sorted(effects.FOLDER.glob("*.effect"))
    written = {}
    with ProcessPoolExecutor(4) as pool:
        for source, models in zip(sources, pool.map(make, sources)):
            for path, data in models:
                if path in written:
                    sys.exit(f"{source}: {path} was already made by {written[path]}")
                written[path] = source
                file = assets / f"{path}.glb"
                file.parent.mkdir(parents=True, exist_ok=True)
                file.write_bytes(data)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(Path(sys.argv[1]))

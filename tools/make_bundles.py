#!/usr/bin/env python3
"""Packs built assets into bundles, with their manifest and the list that a hot update compares.

usage: make_bundles.py RECIPE ASSET_DIR PLATFORM_DIR

The recipe is JSON: {"module/shop.bytes": {"files": ["Module/Shop/*"], "needs": ["shared/staticshared.bytes"]}}.
"files" are patterns below ASSET_DIR. The manifest bundle is named after PLATFORM_DIR, as in www/android/android.
The same input always gives the same bytes, so that an update only fetches what has changed.
"""

import hashlib
import json
import pathlib
import sys
import zipfile


def all_needs(recipe, name, chain=()):
    """Everything the bundle needs, each after what it needs itself."""
    if name in chain:
        sys.exit(f"{name} needs itself")
    if name not in recipe:
        sys.exit(f"{chain[-1]} needs {name}, which the recipe does not make")
    needs = [each for need in recipe[name].get("needs", []) for each in all_needs(recipe, need, (*chain, name)) + [need]]
    return list(dict.fromkeys(needs))


def gather(assets, patterns):
    entries = {}
    for pattern in patterns:
        files = sorted(path for path in assets.glob(pattern) if path.is_file())
        if not files:
            sys.exit(f"nothing in {assets} matches {pattern}")
        entries |= {file.relative_to(assets).as_posix(): file.read_bytes() for file in files}
    return entries


def write_bundle(folder, name, entries):
    """Returns its line for abfiles.txt."""
    path = folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(path, "w") as archive:
        for entry, content in entries.items():
            archive.writestr(zipfile.ZipInfo(entry), content, zipfile.ZIP_DEFLATED)
    content = path.read_bytes()
    return f"{name}={hashlib.md5(content).hexdigest()}={len(content)}\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    recipe_file, assets, folder = (pathlib.Path(argument).resolve() for argument in sys.argv[1:])
    recipe = json.loads(recipe_file.read_text())
    for name in recipe:
        if name != name.lower() or not name.endswith(".bytes"):
            sys.exit(f"{name}: a bundle's name is in lower case and ends in .bytes")

    manifest = {name: all_needs(recipe, name) for name in recipe}
    bundles = {name: gather(assets, bundle["files"]) for name, bundle in recipe.items()}
    bundles[folder.name] = {"manifest.json": json.dumps(manifest, indent=1)}
    lines = [write_bundle(folder, name, entries) for name, entries in bundles.items()]
    (folder / "abfiles.txt").write_text("".join(lines))


if __name__ == "__main__":
    main()

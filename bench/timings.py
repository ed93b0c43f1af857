#!/usr/bin/env python3
"""Times what a developer and a player wait for. Run ./play --build-only first.

    bench/timings.py launch    from starting build/pexa to the game's start, in a window (it needs a display)
    bench/timings.py edit      the build after a change to one game source file
    bench/timings.py clean     an optimised build of the game from nothing

The builds run without the compiler cache.
"""
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
EDITED = ROOT / "src/game/economy/main_screen/MainUI.cpp"


def build(folder):
    start = time.monotonic()
    subprocess.run(["ninja", "-C", folder, "pexa", "pexa-server"], check=True, stdout=subprocess.DEVNULL,
                   env={**os.environ, "CCACHE_DISABLE": "1"})
    return time.monotonic() - start


def launch():
    with tempfile.TemporaryDirectory() as data:
        for run in ("first run", "second run", "third run"):
            start = time.monotonic()
            with subprocess.Popen([ROOT / "build/pexa", "--data", data, "--script", "-"], text=True,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE) as game:
                print("until started\ndump\nquit", file=game.stdin, flush=True)
                if not game.stdout.readline():
                    sys.exit("The game did not start")
                print(f"launch, {run}: {time.monotonic() - start:.2f} s")


def edit():
    EDITED.touch()
    print(f"build after an edit: {build(ROOT / 'build'):.1f} s")


def clean():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["cmake", "-S", ROOT, "--preset", "release", "-B", folder], check=True, stdout=subprocess.DEVNULL)
        print(f"clean build: {build(folder):.0f} s")


if __name__ == "__main__":
    timings = {timing.__name__: timing for timing in (launch, edit, clean)}
    if len(sys.argv) != 2 or sys.argv[1] not in timings:
        sys.exit(__doc__)
    timings[sys.argv[1]]()

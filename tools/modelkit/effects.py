"""Reads content/effects/NAME.effect: a "[Name]" line for each emitter, then one setting a line."""

from pathlib import Path

from .palette import rgba

FOLDER = Path(__file__).resolve().parents[2] / "content" / "effects"


def _numbers(*counts):
    def parse(words):
        if not words or (counts and len(words) not in counts):
            raise ValueError("wrong count of numbers")
        return [float(word) for word in words]
    return parse


def _number(words):
    return _numbers(1)(words)[0]


def _range(words):
    values = _numbers(1, 2)(words)
    return [values[0], values[-1]]


def _flag(words):
    if words not in ([], ["on"], ["off"]):
        raise ValueError("expected on or off")
    return words != ["off"]


def _bursts(words):
    return [[float(time or 0), int(count)] for count, _, time in (word.partition("@") for word in words)]


_PARSERS = {
    **dict.fromkeys(["duration", "rate", "spread", "radius", "gravity", "drag", "flutter"], _number),
    "order": lambda words: int(_number(words)),
    **dict.fromkeys(["loop", "auto_play", "unscaled_time", "trail", "additive", "flat", "on_top"], _flag),
    **dict.fromkeys(["life", "speed", "size", "angle", "spin"], _range),
    **dict.fromkeys(["at", "direction"], _numbers(3)),
    **dict.fromkeys(["size_over_life", "alpha_over_life"], _numbers()),
    "bursts": _bursts,
    "colors": lambda words: [rgba(word) for word in words],
    "picture": " ".join,
}


def read(name):
    """{emitter name: its settings}"""
    file, emitters, current = FOLDER / f"{name}.effect", {}, None
    for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
        key, *words = line.split() or ["#"]
        try:
            if key.startswith("["):
                current = emitters.setdefault(line.strip(" []"), {})
            elif not key.startswith("#"):
                if key not in _PARSERS or current is None:
                    raise ValueError("not a setting of an emitter")
                current[key] = _PARSERS[key](words)
        except ValueError as error:
            raise SystemExit(f"{file}:{number}: {key}: {error}") from None
    return emitters

"""A model: a tree of named nodes with shapes and components, and the clips that move them."""

import math

from . import effects
from .palette import rgba
from .shapes import Shape
from .vectors import add, compose, rotation, times, triple


def _settings(values):
    """Spells keyword arguments as the game reads them: in camel case, with colours as numbers."""
    def camel(name):
        first, *rest = name.split("_")
        return first + "".join(word.title() for word in rest)

    return {camel(name): rgba(value) if name.endswith("color") else value for name, value in values.items()}


class Node:
    def __init__(self, name, shape=None, at=(0, 0, 0), turn=(0, 0, 0), scale=1, active=True, layer=None, tag=None):
        self.name, self.shape, self.children = str(name), shape or Shape(), []
        self.position, self.rotation, self.size = tuple(at), rotation(turn), triple(scale)
        self.extras = {key: value for key, value in (("inactive", not active), ("layer", layer), ("tag", tag)) if value}

    def node(self, name, shape=None, **placement):
        """Adds a child and returns it."""
        self.children.append(Node(name, shape, **placement))
        return self.children[-1]

    def points(self, name, positions):
        """Adds a child that holds an empty node "0", "1"... at each position, and returns it."""
        holder = self.node(name)
        for index, position in enumerate(positions):
            holder.node(index, at=position)
        return holder

    def add(self, *shapes):
        """Merges shapes into this node's one mesh."""
        self.shape = sum(shapes, self.shape)
        return self

    def component(self, kind, **values):
        self.extras.setdefault("components", []).append({"type": kind, **_settings(values)})
        return self

    def collider(self, **values):
        return self.component("BoxCollider", **values)

    def sprite(self, path=None, **values):
        return self.component("SpriteRenderer", **values, **({"sprite": path} if path else {}))

    def text(self, text, **values):
        return self.component("TextRenderer", text=text, **values)

    def effect(self, name):
        """Adds the emitters of content/effects/NAME.effect as children."""
        for emitter, values in effects.read(name).items():
            self.node(emitter, at=values.pop("at", (0, 0, 0))).component("ParticleEmitter", **values)
        return self

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()


class Clip:
    """Keys are a list spread evenly over the clip, or {seconds: value}. Each is relative to the node's resting pose."""

    def __init__(self, name, seconds, loop):
        self.name, self.seconds, self.loop, self.channels = name, seconds, loop, []

    def move(self, node, keys, ease=True):
        return self._channel(node, "translation", keys, ease, lambda offset: add(node.position, offset))

    def turn(self, node, keys, ease=True):
        return self._channel(node, "rotation", keys, ease, lambda degrees: compose(node.rotation, rotation(degrees)))

    def scale(self, node, keys, ease=True):
        return self._channel(node, "scale", keys, ease, lambda factors: times(node.size, factors))

    def _channel(self, node, path, keys, ease, pose):
        if not isinstance(keys, dict):
            values = keys if len(keys) > 1 else keys * 2
            keys = {self.seconds * index / (len(values) - 1): value for index, value in enumerate(values)}
        keys = sorted((time, triple(value)) for time, value in keys.items())
        samples, steps = keys[:1], 4  # In-betweens carry the easing, and let one key turn a full circle.
        for (start, a), (end, b) in zip(keys, keys[1:]):
            for part in (step / steps for step in range(1, steps + 1)):
                blend = (1 - math.cos(part * math.pi)) / 2 if ease else part
                samples.append((start + (end - start) * part, tuple(p + (q - p) * blend for p, q in zip(a, b))))
        self.channels.append((node, path, [time for time, _ in samples], [pose(value) for _, value in samples]))
        return self


class Model(Node):
    """The root node of the asset at `path`. Making one is enough to have it written.

    `view` says which faces can never be seen and are left out: "above" drops those that face straight down, "fixed"
    all that face away from the market's camera (for what the game never turns), and "any" none.
    """

    made = []

    def __init__(self, path, shape=None, view="above", **placement):
        if view not in ("above", "fixed", "any"):
            raise ValueError(f"unknown view {view!r}")
        super().__init__(path.rsplit("/", 1)[-1], shape, **placement)
        self.path, self.view, self.clips = path, view, []
        Model.made.append(self)

    def clip(self, name, seconds, loop=True):
        """Adds a clip and returns it. The first is the default state."""
        self.clips.append(Clip(name, seconds, loop))
        return self.clips[-1]

"""Writes a model as binary glTF 2.0. That format is right-handed, so x is mirrored here and again on loading."""

import json
import struct
from functools import cache

from .shapes import face_normal
from .vectors import compose, dot, rotate, rotation, unit

_CAMERA_FORWARD = rotate(rotation((35, -45, 0)), (0, 0, 1))
_IDENTITY = (0, 0, 0, 1)
_COMPONENT_TYPES = {"f": 5126, "H": 5123, "I": 5125}
_VERTICES, _INDICES = 34962, 34963


def _mirror(value):
    return (-value[0], value[1], value[2]) if len(value) == 3 else (value[0], -value[1], -value[2], value[3])


@cache
def _linear(color):
    channels = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in color[:3]] + [color[3]]
    return tuple(round(min(max(channel, 0), 1) * 65535) for channel in channels)


def _seen(triangles, view, turn):
    if view == "any":
        return triangles
    away, limit = (_CAMERA_FORWARD, 0.05) if view == "fixed" else ((0, -1, 0), 0.85)
    away = rotate((*turn[:3], -turn[3]), away)
    return [triangle for triangle in triangles if dot(face_normal(*(p for p, _, _ in triangle)), away) < limit]


def _pack(rows, code):
    data = struct.pack(f"<{len(rows) * len(rows[0])}{code}", *(value for row in rows for value in row))
    columns = list(zip(*struct.iter_unpack(f"<{len(rows[0])}{code}", data)))
    return data, code, len(rows), tuple(map(min, columns)), tuple(map(max, columns))


def _primitive(triangles, see_through, unlit):
    corners = {}
    indices = [(corners.setdefault((tuple(round(v, 4) for v in p), n and tuple(round(v, 3) for v in n), c),
                                   len(corners)),)
               for triangle in triangles for p, n, c in reversed(triangle)]  # Mirroring turns faces over.
    return (see_through, _pack([_mirror(p) for p, _, _ in corners], "f"),
            _pack([_linear(c) for _, _, c in corners], "H"),
            None if unlit else _pack([_mirror(unit(n)) for _, n, _ in corners], "f"),
            _pack(indices, "H" if len(corners) < 65535 else "I"))


@cache
def _primitives(shape, view, turn):
    """Remembered, so that a large shape which several models hold is only worked out once."""
    kinds = {}
    # A shape that is never seen may still be there to size a collider.
    for triangle in _seen(shape.triangles, view, turn) or shape.triangles:
        kinds.setdefault((any(c[3] < 1 for _, _, c in triangle), not triangle[0][1]), []).append(triangle)
    return tuple(_primitive(group, *kind) for kind, group in kinds.items())


class _Writer:
    def __init__(self, model):
        self.model, self.binary, self.meshes = model, bytearray(), {}
        self.document = {"asset": {"version": "2.0", "generator": "Pexa model kit"}, "scene": 0,
                         "scenes": [{"nodes": [0]}]}
        self.indexes = {node: index for index, node in enumerate(model.walk())}
        self.turning = {node for clip in model.clips for node, path, *_ in clip.channels if path == "rotation"}
        self.node(model, model.view, _IDENTITY)
        for clip in model.clips:
            self.clip(clip)

    def append(self, table, entry):
        entries = self.document.setdefault(table, [])
        entries.append(entry)
        return len(entries) - 1

    def accessor(self, packed, target=None, **more):
        data, code, count, low, high = packed
        view = {"buffer": 0, "byteOffset": len(self.binary), "byteLength": len(data)}
        self.binary += data + bytes(-len(data) % 4)
        return self.append("accessors", {
            "bufferView": self.append("bufferViews", {**view, "target": target} if target else view),
            "componentType": _COMPONENT_TYPES[code], "count": count,
            "type": "SCALAR" if len(low) == 1 else f"VEC{len(low)}", "min": low, "max": high, **more})

    def material(self, see_through, unlit):
        material = {"pbrMetallicRoughness": {"metallicFactor": 0}, "alphaMode": "BLEND" if see_through else "OPAQUE"}
        if unlit:
            material["extensions"] = {"KHR_materials_unlit": {}}
            self.document["extensionsUsed"] = ["KHR_materials_unlit"]
        known = self.document.get("materials", [])
        return known.index(material) if material in known else self.append("materials", material)

    def primitive(self, see_through, positions, colors, normals, indices):
        attributes = {"POSITION": self.accessor(positions, _VERTICES),
                      "COLOR_0": self.accessor(colors, _VERTICES, normalized=True)}
        if normals:
            attributes["NORMAL"] = self.accessor(normals, _VERTICES)
        return {"attributes": attributes, "material": self.material(see_through, unlit=not normals),
                "indices": self.accessor(indices, _INDICES)}

    def mesh(self, primitives):
        """Nodes with equal shapes share a mesh, which lets the game draw them in one call."""
        if primitives not in self.meshes:
            self.meshes[primitives] = self.append("meshes", {"primitives": [self.primitive(*p) for p in primitives]})
        return self.meshes[primitives]

    def node(self, node, view, turn):
        entry = {"name": node.name}
        self.append("nodes", entry)
        view, turn = "any" if node in self.turning else view, compose(turn, node.rotation)
        if node.shape.triangles:
            entry["mesh"] = self.mesh(_primitives(node.shape, view, turn))
        for key, value, default in (("translation", _mirror(node.position), (0, 0, 0)),
                                    ("rotation", _mirror(node.rotation), _IDENTITY), ("scale", node.size, (1, 1, 1)),
                                    ("children", [self.indexes[child] for child in node.children], []),
                                    ("extras", node.extras, {})):
            if value != default:
                entry[key] = value
        for child in node.children:
            self.node(child, view, turn)

    def clip(self, clip):
        samplers, channels = [], []
        for node, path, times, values in clip.channels or [(self.model, "scale", [0, clip.seconds], [self.model.size] * 2)]:
            values = values if path == "scale" else [_mirror(value) for value in values]
            channels.append({"sampler": len(samplers), "target": {"node": self.indexes[node], "path": path}})
            samplers.append({"input": self.accessor(_pack([(time,) for time in times], "f")),
                             "output": self.accessor(_pack(values, "f"))})
        self.append("animations", {"name": clip.name, "samplers": samplers, "channels": channels,
                                   "extras": {"loop": clip.loop}})


def encode(model):
    writer = _Writer(model)
    if writer.binary:
        writer.document["buffers"] = [{"byteLength": len(writer.binary)}]
    text = json.dumps(writer.document, separators=(",", ":"), allow_nan=False).encode()
    chunks = [(b"JSON", text + b" " * (-len(text) % 4)), (b"BIN\0", bytes(writer.binary))]
    body = b"".join(struct.pack("<I", len(data)) + kind + data for kind, data in chunks if data)
    return b"glTF" + struct.pack("<II", 2, 12 + len(body)) + body

"""The plain white shapes that code can ask the renderer for."""

from modelkit import *

for name, shape in {
    "Cube": box(1, 1, 1, "white").at(y=-0.5),
    "Quad": panel(1, 1, "white"),
    "Plane": patch(10, 10, "white"),
    "Sphere": sphere(0.5, "white", sides=16, rings=10),
    "Cylinder": cylinder(0.5, 2, "white", sides=16).at(y=-1),
    "Capsule": capsule(0.5, 2, "white", sides=16, rings=5).at(y=-1),
}.items():
    Model(f"Primitive/{name}", shape, view="any").collider()

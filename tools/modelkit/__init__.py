"""The kit that content/models/*.py are written with. docs/models.md is its guide."""

from .model import Model
from .palette import PALETTE, fade, mix, shade
from .shapes import (Shape, awning, bevel_box, blob_shadow, box, capsule, cone, cylinder, disc, dome, extrude, lathe,
                     panel, patch, polygon, prism, roof, rounded_outline, sphere, star_outline, tiles, torus)

__all__ = [
    "Model", "PALETTE", "fade", "mix", "shade", "Shape", "awning", "bevel_box", "blob_shadow", "box", "capsule", "cone",
    "cylinder", "disc", "dome", "extrude", "lathe", "panel", "patch", "polygon", "prism", "roof", "rounded_outline",
    "sphere", "star_outline", "tiles", "torus",
]

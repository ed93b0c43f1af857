"""The colours of the toy town. A colour is a name from here, "#RRGGBB[AA]" or an (r, g, b, a) of fractions."""

PALETTE = {
    "white": "#FFFFFF", "cream": "#FFF3D6", "sand": "#F2DDAA", "paving": "#EADFC8", "stone": "#C9C4BA",
    "steel": "#AEB9C4", "grey": "#8B929C", "road": "#737B8A", "charcoal": "#454A57", "ink": "#2F2B3A",
    "red": "#F0524A", "brick": "#D2694B", "coral": "#FF8A6B", "pink": "#FF9DB8", "magenta": "#E85AAE",
    "orange": "#FF9F35", "gold": "#FFC531", "yellow": "#FFE45E", "crust": "#E0A458",
    "wood": "#C98E55", "brown": "#94603A", "cocoa": "#5F3F2C",
    "lime": "#B4DE4B", "grass": "#84B42E", "leaf": "#5DB648", "green": "#35A85B", "pine": "#2C8A57",
    "mint": "#8FE3C0", "teal": "#27BDB0", "glass": "#BDE9FA", "sky": "#6CC8F5", "blue": "#3F8FEA", "navy": "#35508F",
    "lilac": "#C4A5F5", "purple": "#8F63DB",
    "skin": "#FFD2AE", "tan": "#E5AC7C", "umber": "#A5704B",
    "shadow": "#26304A",
}


def rgba(color):
    if not isinstance(color, str):
        return tuple(color)
    text = PALETTE.get(color, color)
    if not text.startswith("#") or len(text) not in (7, 9):
        raise ValueError(f"unknown colour {color!r}")
    return tuple(channel / 255 for channel in bytes.fromhex(text[1:].ljust(8, "F")))


def mix(first, second, amount=0.5):
    return tuple(a + (b - a) * amount for a, b in zip(rgba(first), rgba(second)))


def shade(color, amount):
    """Lighter for an amount above 0 and darker below, up to 1 either way."""
    return mix(color, "white" if amount > 0 else "ink", abs(amount))


def fade(color, alpha):
    return rgba(color)[:3] + (alpha,)

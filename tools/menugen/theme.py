"""The UI's one look for the generated scenes. The numbers live in content/ui/theme.json, which the
widget drawer reads too; restyle() puts a scene's canvas in that look: plates and labels in the
palette, every text on the type scale, panels' backdrops, and the icon of each button that has one."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
THEME = json.load(open(os.path.join(ROOT, "content", "ui", "theme.json")))
PALETTE = THEME["palette"]
TYPE = THEME["type"]


def colour(name, alpha=None):
    c = list(PALETTE[name])
    if alpha is not None:
        c[3] = alpha
    return c


def type_size(size):
    """The step of the type scale nearest to a size: title, heading, body or small."""
    steps = sorted(TYPE.values())
    return min(steps, key=lambda step: (abs(step - size), step))


def _component(o, kind):
    return next((c for c in o.get("components", []) if c.get("type") == kind), None)


def _plate_button(o):
    image = _component(o, "Image")
    return _component(o, "Button") is not None and image is not None and "sprite" not in image


def _label_text(o):
    label = next((c for c in o.get("children", []) if c.get("name") == "Label"), None)
    return _component(label, "Text") if label else None


def _fits_beside_icon(o):
    """Whether the button's label still fits on one line with an icon beside it."""
    text = _label_text(o)
    if not text:
        return False
    w, h = _component(o, "Widget")["size"]
    room = round(h * THEME["button"]["icon"]) + h * 0.2
    return len(text["text"]) * 0.5 * type_size(text.get("fontSize", 24)) <= w - room * 1.4


def _add_icon(o, sprite):
    """An icon on the left of a labelled plate, the label moved over to make room."""
    w, h = _component(o, "Widget")["size"]
    side = round(h * THEME["button"]["icon"])
    room = side + h * 0.2
    for child in o.get("children", []):
        if child.get("name") == "Label":
            lw = _component(child, "Widget")
            lw["position"] = [room / 2, lw["position"][1]]
            lw["size"] = [w - room * 1.4, lw["size"][1]]
    icon = {"name": "Icon", "components": [
        {"type": "Widget", "anchor": [0, 0.5], "pivot": [0.5, 0.5], "position": [h * 0.2 + side / 2, 0],
         "size": [side, side]},
        {"type": "Image", "sprite": sprite, "color": colour(THEME["button"]["text"])}]}  # a white mark, tinted
    o.setdefault("children", []).insert(0, icon)


def restyle(o):
    """Puts an object and everything under it in the theme's look; returns it."""
    text = _component(o, "Text")
    if text:
        text["fontSize"] = type_size(text.get("fontSize", 24))
        if text.get("color", [1, 1, 1, 1])[:3] == [1, 1, 1]:
            text["color"] = colour(THEME["button"]["text"], text.get("color", [1, 1, 1, 1])[3])
    panel = _component(o, "Panel")
    if panel and "sprite" not in panel and panel.get("color", [0, 0, 0, 0.6])[3] > 0:
        opaque = panel.get("color", [0, 0, 0, 0.6])[3] >= 0.99
        whole_screen = _component(o, "Widget") and _component(o, "Widget")["size"] == [1280, 720]
        if opaque:
            panel["color"] = colour("dark", 1)
        else:  # a backdrop over the whole screen, a plate under a readout
            panel["color"] = list(THEME["panel"]["backdrop"]) if whole_screen else colour("dark", 0.6)
    slider = _component(o, "Slider")
    if slider:
        slider["backgroundColor"] = colour("dark")
        slider["fillColor"] = colour("khaki")
    if _plate_button(o) and _label_text(o) and _label_text(o)["text"] in ("<", ">"):
        _label_text(o)["fontSize"] = TYPE["heading"]  # an arrow alone reads at a glance
    if _plate_button(o):
        _component(o, "Image")["color"] = colour(THEME["button"]["face"])
        icon = THEME["icons"].get(o.get("name"))
        if icon and _fits_beside_icon(o) and not any(c.get("name") == "Icon" for c in o.get("children", [])):
            _add_icon(o, icon)
    for child in o.get("children", []):
        restyle(child)
    return o

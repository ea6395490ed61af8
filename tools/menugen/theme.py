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
        panel["color"] = colour("dark", 1) if opaque else list(THEME["panel"]["backdrop"])
    slider = _component(o, "Slider")
    if slider:
        slider["backgroundColor"] = colour("dark")
        slider["fillColor"] = colour("khaki")
    if _plate_button(o):
        _component(o, "Image")["color"] = colour(THEME["button"]["face"])
        icon = THEME["icons"].get(o.get("name"))
        has_label = any(c.get("name") == "Label" for c in o.get("children", []))
        if icon and has_label and not any(c.get("name") == "Icon" for c in o.get("children", [])):
            _add_icon(o, icon)
    for child in o.get("children", []):
        restyle(child)
    return o

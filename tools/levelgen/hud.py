"""The in-game panel's readouts and cab buttons: the truck's speed and gear, the radio, wipers and
front lights, and the dashboard's start button, which pulses with a hint until the motor runs;
and the theme over all the level's panels, with the wheel and pedals drawn as flat figures."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "menugen"))
import theme  # noqa: E402  (the menu's generator owns the look; the levels share it)

# Right of the road, between the horn and the pedals: never over the truck's load.
START_BUTTON = (480, -220)  # in the dashboard's frame (the dashboard hangs at (0, 260))


def start_button(button, label):
    """The start button with its pulse and, beside it, the hint; both go with it at the first press."""
    button["components"].append({"type": "Pulse", "period": 1.2, "low": 0.5})
    button.setdefault("children", []).append(
        label("Hint", "Press Start to start the motor", (-260, 0), (340, 40), 22))
    return button


def readout(obj, widget, label, panel):
    """Speed and gear under the road, read off the truck every frame."""
    return obj("TruckReadout", [widget((0, 250), (240, 90)),
                                {"type": "TruckReadout", "speedText": panel + "TruckReadout/SpeedText",
                                 "gearText": panel + "TruckReadout/GearText"}], [
        label("SpeedText", "0 km/h", (0, -15), (240, 50), 34),
        label("GearText", "-", (0, 28), (80, 36), 24),
    ])


def cab_buttons(button, manager):
    """The cab's radio, wipers and front lights, each an operation of the truck's light controller."""
    # A row along the top, between the pause button and the indicators, clear of the minimap below.
    def cab(name, method, x, text):
        b = button(name, method, 0, (x, -300), (110, 50), text=text)
        b["components"][-1]["target"] = manager
        return b
    return [cab("RadioButton", "Radio", -470, "Radio"), cab("WiperButton", "Wiper", -350, "Wipers"),
            cab("FrontLightsButton", "FrontLights", -230, "Lights")]


def parking_backdrop(obj, widget):
    """A dim full ring under the parking gauge, so its fill reads as a share of a whole from the start."""
    return obj("ParkingBackdrop", [widget((520, -200), (90, 90)),
                                   {"type": "Image", "color": theme.colour("dark", 0.55), "fillMethod": "radial",
                                    "fillAmount": 1}])


# The large controls, drawn as untextured figures: a picture this big costs ten times as much a pixel.
FIGURES = {"sprites/steering_wheel.png": "steeringWheel", "sprites/pedal_brake.png": "pedal",
           "sprites/pedal_gas.png": "pedal"}


def _figures(o):
    for i, c in enumerate(o.get("components", [])):
        if c.get("type") == "Image" and c.get("sprite") in FIGURES:
            hud = theme.THEME["hud"]
            detail = hud["wheelMark"] if FIGURES[c["sprite"]] == "steeringWheel" else hud["pedalRibs"]
            o["components"][i] = {"type": "Figure", "kind": FIGURES[c["sprite"]], "color": theme.colour(hud["wheel"]),
                                  "detail": theme.colour(detail)}
        if c.get("type") == "Image" and o.get("name") == "ParkingImage":
            c["color"] = theme.colour(theme.THEME["hud"]["gauge"])
    for child in o.get("children", []):
        _figures(child)


def themed(canvas):
    """The level's canvas in the theme's look."""
    _figures(canvas)
    return theme.restyle(canvas)

"""The in-game panel's keys and controller buttons: every button of the dashboard and the cab has
keys of its own (names as the game's input knows them), the traction aid and the camera have
buttons beside the speed, and the controls panel lists them all."""

# Button name → its keys. Arrows, W A S D and Space drive the truck; a controller's stick,
# triggers and A do; Escape and B are the back key; so none of them is here.
KEYS = {
    "StartButton": ["i", "pad.x"],
    "AidButton": ["t", "pad.dpleft"],
    "LightsButton": ["l", "pad.dpup"],
    "LeftIndicatorButton": ["q", "pad.leftshoulder"],
    "RightIndicatorButton": ["e", "pad.rightshoulder"],
    "HazardButton": ["x", "pad.dpdown"],
    "GearButton": ["r", "pad.y"],
    "HornButton": ["h", "pad.leftstick"],
    "CameraButton": ["c", "pad.rightstick", "pad.dpright"],
    "PauseButton": ["p", "escape", "pad.start"],
    "ResumeButton": ["p", "escape", "pad.start"],
    "WheelModeButton": ["1"],
    "TiltModeButton": ["2"],
    "ButtonsModeButton": ["3"],
    "RadioButton": ["m"],
    "WiperButton": ["u"],
    "FrontLightsButton": ["f"],
}
# Buttons that keep their place in the focus order beside their keys (the pause panel's).
IN_FOCUS_ORDER = {"ResumeButton"}

LIST = ("Keys: I motor · T aid · L headlights · Q E indicators · X hazard · R gear · H horn · C camera · "
        "P pause · M radio · U wipers · F lights\n"
        "Controller: X motor · Y gear · LB RB indicators · D-pad headlights, hazard, aid, camera · "
        "left stick click horn · Start pause")


def side_buttons(obj, widget, label, canvas):
    """The traction aid and the camera's view, either side of the speed."""
    def side(name, x, target, method, text):
        return obj(name, [widget((x, 0), (100, 60)), {"type": "Image", "color": [0.25, 0.25, 0.3, 1]},
                          {"type": "Button", "target": target, "method": method}],
                   [label("Label", text, (0, 0), (100, 60), 20)])
    return [side("AidButton", -180, f"{canvas}/GamePlayPanel/Dashboard", "Aid", "Aid"),
            side("CameraButton", 180, "Main Camera", "ChangeView", "Camera")]


def key_list(label):
    """The keys on the controls panel, under the choice of controls."""
    return label("KeyList", LIST, (0, 200), (1180, 110), 20)


def bind(root):
    """Gives every button named in KEYS its Shortcut, wherever it sits under root."""
    for child in root.get("children", []):
        bind(child)
    if root.get("name") in KEYS and any(c["type"] == "Button" for c in root.get("components", [])):
        shortcut = {"type": "Shortcut", "keys": KEYS[root["name"]]}
        if root["name"] in IN_FOCUS_ORDER:
            shortcut["inFocusOrder"] = True
        root["components"].append(shortcut)
    return root

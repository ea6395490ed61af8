#!/usr/bin/env python3
"""Writes the menu scene (content/scenes/menu.json).

Run from anywhere: python3 tools/menugen/menugen.py [--flat]
--flat leaves out the cameras' Camera and the trucks' MeshRenderers (a host without
the drawing types).
"""
import json
import os
import sys

import cards
import garage_stage
import theme

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levelgen"))
from sceneobj import obj, widget  # noqa: E402  (the scene objects are written one way by every generator)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
RENDER = "--flat" not in sys.argv[1:]  # the host registers the drawing types headless too

MANAGER = "Menu Manager"
CAMERA = "Main Camera"
# Truck keys are these names: renaming one loses its purchase.
# Each is drawn with the models of its kind (engine/render/TruckModels.h), as in the levels.
TRUCKS = [("Army Truck", 0, "army_truck"), ("Desert Hauler", 500, "desert_hauler"),
          ("Mountain Carrier", 1500, "mountain_carrier"), ("Heavy Transporter", 3000, "heavy_transporter")]
LEVELS = 12  # level 1 stands outside the list; the list holds levels 2 to 12


def make_icons():
    return {
        # The settings' and the garage's icons are the game's own, drawn by tools/icons.
        "soundOn": "sprites/sound_on.png", "soundOff": "sprites/sound_off.png",
        "steering": "sprites/control_wheel.png", "tilt": "sprites/control_tilt.png",
        "buttons": "sprites/control_buttons.png",
        "lock": "sprites/lock.png",
    }


# ---- Scene objects ----------------------------------------------------------------------

def text(words, size=24, align="center", colour=(1, 1, 1, 1)):
    return {"type": "Text", "text": words, "fontSize": size, "alignment": align, "color": list(colour)}


def panel(name, children, active=False, colour=(0.05, 0.08, 0.05, 0.75)):
    return obj(name, [widget(size=(1280, 720)), {"type": "Panel", "color": list(colour)}], children, active=active)


def button(name, label, method, argument=0, position=(0, 0), size=(220, 64), target=MANAGER, sprite=None,
           pressable=True, colour=(0.25, 0.32, 0.2, 1), anchor=(0.5, 0.5), active=True):
    image = {"type": "Image", "color": list(colour)}
    if sprite:
        image["sprite"] = sprite
        image["color"] = [1, 1, 1, 1]
    comps = [widget(position, size, anchor), image,
             {"type": "Button", "target": target, "method": method, "argument": argument, "pressable": pressable}]
    kids = [obj("Label", [widget(size=size), text(label, 22)])] if label else []
    o = obj(name, comps, kids)
    if not active:
        o["active"] = False
    return o


def label(name, words, position, size=(300, 40), font=24, anchor=(0.5, 0.5), active=True, align="center", pivot=(0.5, 0.5)):
    o = obj(name, [widget(position, size, anchor, pivot), text(words, font, align)])
    if not active:
        o["active"] = False
    return o


def image(name, sprite, position, size=(64, 64), active=True):
    o = obj(name, [widget(position, size), {"type": "Image", "sprite": sprite}])
    if not active:
        o["active"] = False
    return o


WRITTEN_MATERIALS = set()


def material(colour):
    """A material file of one colour (content/materials/menu_RRGGBB.json), written once; its path."""
    name = "menu_" + "".join(f"{round(c * 255):02x}" for c in colour)
    if name not in WRITTEN_MATERIALS:
        WRITTEN_MATERIALS.add(name)
        with open(os.path.join(CONTENT, "materials", name + ".json"), "w") as f:
            json.dump({"color": [*colour, 1]}, f, indent=1)
            f.write("\n")
    return f"materials/{name}.json"


def mesh(kind, colour):
    return {"type": "MeshRenderer", "mesh": f"builtin/{kind}", "material": material(colour)} if RENDER else None


MENU_GROUND = "templates/menu_ground.json"
YARD = 1.6  # the camp's yard lies this far under the menu's eye (and the garage's floor)
STAND_SCALE = 0.5  # the garage's trucks, seen on the stand


def camp():
    """The camp the menu looks out on: a flat yard with barracks, tents, a parked truck and its
    load, low hills round it with woods. It turns slowly round the garage's stand."""
    if not RENDER:
        return []
    ground = {"resolution": 49, "size": [240, 240], "amplitude": 14, "frequency": 0.015, "octaves": 3, "seed": 11,
              "base": 0, "flats": [{"center": [120, 120], "radius": 34, "falloff": 25, "height": 0}]}
    with open(os.path.join(CONTENT, MENU_GROUND), "w") as f:
        json.dump(ground, f, indent=1)
        f.write("\n")

    def model(name, kind, position, yaw=0):
        x, z = position
        return obj(name, [{"type": "MeshRenderer", "mesh": f"models/{kind}"}], position=[x, -YARD, z],
                   rotation=[0, yaw, 0])
    return [
        obj("Ground", [{"type": "Terrain", "heightField": MENU_GROUND}], position=[-120, -YARD, -120]),
        model("Barracks", "barracks", [-13, 22], -15),
        model("Tent", "tent", [10, 19], 20),
        model("Second Tent", "tent", [17, 27], -10),
        model("Parked Truck", "truck", [-3, 31], 70),
        model("Crate", "crate", [2, 24], 10),
        model("Barrel", "barrel", [3.2, 25.5]),
        model("Sandbags", "sandbags", [-7, 15], 5),
        obj("Woods", [{"type": "Scatter", "terrain": "Backdrop Pivot/Ground", "count": 80,
                       "meshes": ["models/tree", "models/tree", "models/rock"], "seed": 3, "castShadows": False,
                       "colliderRadius": 0},
                      {"type": "MeshBatch", "regionSize": 60}], position=[0, 0, 0]),
    ]


def truck(name, kind, index):
    """A truck as its level template draws it: wheels 0.55 m under its origin, on a 0.5 m radius."""
    def model(part):
        return [{"type": "MeshRenderer", "mesh": f"models/{kind}_{part}"}] if RENDER else []
    parts = [obj("Cab", model("body")), obj("Bed", model("bed"))]
    for side, x in (("Left", -0.95), ("Right", 0.95)):
        for end, z in (("Front", 1.6), ("Rear", -1.5)):
            # The tyre spins about its own sideways axis, the axle; the wheel inside lies along it.
            tyre = obj("Model", model(f"{end.lower()}_wheel"), rotation=[0, 0, 90])
            parts.append(obj(f"Tyre {end} {side}", [{"type": "TyreRotation"}], [tyre], position=[x, -0.55, z]))
    # On the yard, so the garage's camera, level with the stand, sees the truck at a grown-up's eye.
    return obj(name, [], parts, position=[0, 1.05 - YARD, 0], active=False)


def build():
    icons = make_icons()
    # ---- Main menu
    main_menu = panel("MainMenuPanel", [
        label("Title", "SUPPLY RUN", (0, -250), (700, 90), 64),
        button("PlayButton", "Play", "MainMenuPanel_Function", 1, (0, -90)),
        button("MoreGamesButton", "More games", "MainMenuPanel_Function", 2, (-250, 10)),
        button("RateButton", "Rate", "MainMenuPanel_Function", 3, (0, 10)),
        button("SettingsButton", "Settings", "MainMenuPanel_Function", 4, (250, 10)),
        button("ExitButton", "Exit", "MainMenuPanel_Function", 5, (0, 110)),
        button("ShareButton", "Share", "MainMenuPanel_Function", 6, (-250, 110)),
        button("ShareMenuButton", "Tell a friend", "SetActive", 1, (250, 110), target="Canvas/SharePanel"),
        button("OtherTitleButton", "Convoy Commander 2", "otherTitle", 0, (-250, 210)),
        button("PromotionButton", "Our games", "SetActive", 1, (250, 210), target="Canvas/PromotionPanel"),
    ], active=True, colour=(0.05, 0.08, 0.05, 0.35))
    # ---- Garage
    info_card = obj("TruckInfoPanel", [widget((380, 0), (320, 260))], [
        obj("Card", [widget(size=(320, 260)), {"type": "Image", "color": [0.1, 0.12, 0.1, 0.9]},
                     {"type": "Animator", "parameters": {"x": False},
                      "clips": [{"name": "open", "length": 0.3, "property": "position", "startOffset": [420, 0], "offset": [0, 0]},
                                {"name": "close", "length": 0.5, "parameter": "x", "property": "position", "startOffset": [0, 0], "offset": [420, 0]}]}],
            [label("SpeedLabel", "Speed", (-70, -80), (140, 40)), label("SpeedText", "", (80, -80), (140, 40)),
             label("AccelerationLabel", "Acceleration", (-70, 0), (160, 40)), label("AccelerationText", "", (80, 0), (140, 40)),
             label("HandlingLabel", "Handling", (-70, 80), (140, 40)), label("HandlingText", "", (80, 80), (140, 40))]),
    ], active=False)
    garage_panel = panel("CarSelectionPanel", [
        button("PreviousButton", "<", "CarSelectionPanel_Function", 1, (-560, 0), (90, 90)),
        button("NextButton", ">", "CarSelectionPanel_Function", 2, (560, 0), (90, 90)),
        button("PlayButton", "Play", "CarSelectionPanel_Function", 3, (200, 290)),
        button("BuyButton", "Buy", "CarSelectionPanel_Function", 4, (200, 290), active=False),
        button("BackButton", "Back", "CarSelectionPanel_Function", 5, (-520, -300), (160, 64)),
        button("TruckInfoButton", "Info", "CarSelectionPanel_Function", 6, (520, -300), (160, 64)),
        label("PriceText", "", (-120, 290), (260, 50), 34),
        image("LockImage", icons["lock"], (0, 120), (96, 96), active=False),
        label("MessageText", "Not enough cash", (0, 200), (500, 50), 30, active=False),
        info_card,
    ], colour=(0, 0, 0, 0))
    # ---- Level selection: level 1 first, outside the list, then the list's buttons
    slides = [cards.card(obj, widget, text, level, "LevelSelectionFunction", MANAGER, level == 1)
              for level in range(1, LEVELS + 1)]
    level_panel = panel("LevelSelectionPanel", [
        label("Heading", "Choose a level", (0, -280), (600, 60), 40),
        obj("Levels", [widget(size=(1280, 240))], slides),
        button("ArrowPrevious", "<", "Previous", 0, (-560, 0), (90, 90), target=CAMERA),
        button("ArrowNext", ">", "Next", 0, (560, 0), (90, 90), target=CAMERA),
        button("BackButton", "Back", "levelSelectionPanel_BackBtn", 0, (-520, -300), (160, 64)),
    ])
    # ---- Settings, exit, share, loading, promotion
    settings = panel("SettingPanel", [
        label("Heading", "Settings", (0, -250), (500, 60), 44),
        button("SoundButton", "", "SettingPanel_Function", 1, (-200, -60), (96, 96), sprite=icons["soundOn"]),
        button("MusicButton", "", "SettingPanel_Function", 2, (0, -60), (96, 96), sprite=icons["soundOn"]),
        button("ControlsButton", "", "SettingPanel_Function", 3, (200, -60), (96, 96), sprite=icons["steering"]),
        label("SoundLabel", "Sound", (-200, 20), (160, 40)), label("MusicLabel", "Music", (0, 20), (160, 40)),
        label("ControlsLabel", "Controls", (200, 20), (160, 40)),
        button("ControlToggle", "Buttons / tilt", "ControlBtn", 0, (200, 110), (220, 56)),
        button("QualityButton", "Quality: medium", "Next", 0, (-200, 110), (220, 56), target="Canvas/SettingPanel/QualityButton"),
        button("BackButton", "Back", "SettingPanel_Function", 4, (0, 240)),
    ])
    settings["children"][-2]["components"].append({"type": "QualitySetting"})  # the quality button steps itself
    exit_panel = panel("ExitPanel", [
        label("Question", "Leave the camp?", (0, -80), (600, 60), 40),
        button("YesButton", "Yes", "ExitPanel_Function", 1, (-140, 40)),
        button("NoButton", "No", "ExitPanel_Function", 2, (140, 40)),
    ])
    share_panel = panel("SharePanel", [
        label("Words", "Tell your friends about Supply Run", (0, -60), (800, 60), 34),
        button("CloseButton", "Close", "SharePanel_Function", 1, (0, 60)),
    ])
    # The main menu's button opens it in the main menu's place.
    share_panel["components"].append({"type": "ActiveSwitch", "swapWith": "Canvas/MainMenuPanel"})
    loading_panel = panel("LoadingPanel", [
        label("Words", "Loading...", (0, -60), (400, 60), 36),
        obj("Bar", [widget((0, 40), (700, 36)), {"type": "Slider"}]),
    ], colour=(0.02, 0.03, 0.02, 1))
    settings_json = json.load(open(os.path.join(CONTENT, "settings.json")))
    titles = [t["name"] for t in settings_json["promotedTitles"]]
    titles[14] = "Convoy Commander 2"  # entry 15 is the main menu's other title
    titles[17] = "Supply Run"  # entry 18 is this game's own page
    promo_buttons = []
    for i in range(22):
        col, row = i % 4, i // 4
        promo_buttons.append(button(f"Title{i + 1}", titles[i], f"title{i + 1}", 0, (-450 + 300 * col, -260 + 86 * row),
                                    (280, 70), target="Canvas/PromotionPanel"))
    promo_buttons.append(button("CloseButton", "Close", "SetActive", 0, (450, 300), (160, 56), target="Canvas/PromotionPanel"))
    promotion = obj("PromotionPanel", [widget(size=(1280, 720)), {"type": "Panel", "color": [0.04, 0.06, 0.04, 0.92]},
                                       {"type": "AdManager"}, {"type": "ActiveSwitch", "swapWith": "Canvas/MainMenuPanel"}], promo_buttons, active=False)
    canvas = theme.restyle(obj("Canvas", [], [
        main_menu, garage_panel, level_panel, settings, exit_panel, share_panel, promotion,
        # Bottom left, clear of every panel's buttons: the cash icon and the balance.
        obj("CashIcon", [widget((30, -30), (56, 56), (0, 1), (0, 1)), {"type": "Image", "sprite": "sprites/cash.png"}]),
        label("CashText", "0", (96, -34), (220, 50), 32, anchor=(0, 1), align="left", pivot=(0, 1)),
        loading_panel,
    ]))

    camera_components = [c for c in [{"type": "Camera", "farClip": 300} if RENDER else None] if c] + [
        {"type": "AudioListener"},
        {"type": "AudioSource", "clip": "audio/music.wav", "loop": True, "playOnEnable": True, "volume": 0.6},
        {"type": "CameraMove", "target": "Garage/TruckStand",
         "orbitSettings": {"distance": 5, "minVerticalAngle": -20, "maxVerticalAngle": 80, "minDistance": 5, "maxDistance": 50}},
        {"type": "Carousel", "enabled": False, "content": "Canvas/LevelSelectionPanel/Levels", "transitionFactor": 0.1,
         "snapFactor": 0.2, "slideSpacing": 210, "visibleWidth": 1030},  # five cards between the arrows
        {"type": "LevelCarousel"},
    ]
    camera = obj(CAMERA, camera_components, tag="MainCamera", position=[0, 3, -9], rotation=[12, 0, 0])

    # The garage's table gives each truck a camera distance of 4 to 6 and the orbit keeps at least 5:
    # on a half-size stand that frames the whole truck. It sits so the trucks still stand on the yard.
    stand = obj("TruckStand", [], [truck(name, kind, i) for i, (name, _, kind) in enumerate(TRUCKS)],
                position=[0, -YARD * (1 - STAND_SCALE), 0], scale=[STAND_SCALE] * 3)
    model = lambda name, kind, x, z, yaw: obj(name, [{"type": "MeshRenderer", "mesh": f"models/{kind}"}],
                                              position=[x, 0, z], rotation=[0, yaw, 0])
    stage = [garage_stage.stage(obj, mesh, model, YARD, STAND_SCALE)] if RENDER else []
    showcase = obj("Showcase Camera", [c for c in [{"type": "Camera", "enabled": False} if RENDER else None] if c] + [
        {"type": "TCS_OrbitCamera", "target": "Garage/TruckStand", "distance": 6, "xSpeed": 5, "y": 18}],
        position=[0, 2, -6])
    garage = obj("Garage", [], [*stage, stand, showcase], active=False)
    backdrop = obj("Backdrop Pivot", [{"type": "RotationCamera", "speed": 6}], [
        obj("Flag Pole", [c for c in [mesh("cylinder", (0.6, 0.6, 0.6))] if c], position=[8, 3 - YARD, 12],
            scale=[0.2, 6, 0.2]),
        *camp()])

    menu_fields = {
        "type": "MainMenuScript",
        "mainMenuPanel": "Canvas/MainMenuPanel", "CarSelectionPanel": "Canvas/CarSelectionPanel",
        "LevelSelectionPanel": "Canvas/LevelSelectionPanel", "sharePanel": "Canvas/SharePanel",
        "exitPanel": "Canvas/ExitPanel", "settingPanel": "Canvas/SettingPanel", "loadingPanel": "Canvas/LoadingPanel",
        "truckInfoPanel": "Canvas/CarSelectionPanel/TruckInfoPanel",
        "cars": [f"Garage/TruckStand/{name}" for name, _, _ in TRUCKS],
        "buyCarBtn": "Canvas/CarSelectionPanel/BuyButton", "PlayBtn": "Canvas/CarSelectionPanel/PlayButton",
        "carPriceTxt": "Canvas/CarSelectionPanel/PriceText", "cashTxt": "Canvas/CashText",
        "messageTxt": "Canvas/CarSelectionPanel/MessageText", "CarLockImage": "Canvas/CarSelectionPanel/LockImage",
        "carPrice": [price for _, price, _ in TRUCKS], "garage": "Garage", "slider": "Canvas/LoadingPanel/Bar",
        "levelUnlockImg": [cards.picture(level) for level in range(2, LEVELS + 1)],
        "levelButtons": [f"Canvas/LevelSelectionPanel/Levels/Level{level}" for level in range(2, LEVELS + 1)],
        "camera": CAMERA,
        "soundImg": "Canvas/SettingPanel/SoundButton", "musicImg": "Canvas/SettingPanel/MusicButton",
        "controlsImag": "Canvas/SettingPanel/ControlsButton",
        "soundOn": icons["soundOn"], "soundOff": icons["soundOff"], "buttonControlIcon": icons["buttons"],
        "steeringControlIcon": icons["steering"], "tiltControlIcon": icons["tilt"],
        "speedTxt": "Canvas/CarSelectionPanel/TruckInfoPanel/Card/SpeedText",
        "accelarationTxt": "Canvas/CarSelectionPanel/TruckInfoPanel/Card/AccelerationText",
        "handlingTxt": "Canvas/CarSelectionPanel/TruckInfoPanel/Card/HandlingText",
        "bGImg": "Canvas/CarSelectionPanel/TruckInfoPanel/Card",
        "truckInfoBtn": "Canvas/CarSelectionPanel/TruckInfoButton",
        "buttonClick": "audio/click.wav", "buycar2": "audio/fail.wav", "nextAndPrevious": "audio/indicator.wav",
        "truckInfo1": "audio/complete.wav", "audioSource": MANAGER,
    }
    manager = obj(MANAGER, [menu_fields, {"type": "AudioSource", "volume": 0.8}])
    sun = [obj("Sun", [{"type": "Light"}], rotation=[50, -30, 0])] if RENDER else []
    return {"objects": [camera, manager, garage, backdrop, *sun, canvas]}


def main():
    scene = build()
    out = os.path.join(CONTENT, "scenes", "menu.json")
    with open(out, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes content/scenes/level.json: the twelve levels with four trucks each, the play
controller, the camera and the in-game panels. Run from anywhere; rerun after every change."""
import json
import pathlib

import hazards
import hud
import keys
import navbake
import route_pieces
import routes
import set_pieces
import thumbnail
import wildlife
import world
from sceneobj import obj, widget

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
LEVELS = 12
TRUCKS = ["Truck1", "Truck2", "Truck3", "Truck4"]  # garage order
# While the real truck templates are missing, each truck is a box on a rigid body.
TRUCK_TEMPLATES = [f"templates/truck_{i}.json" for i in range(4)]
GM = "Game_Manager"
CANVAS = "Canvas"
FAIL_MESSAGES = [
    "Too much cargo fell off the truck. The supplies never reached the camp.",
    "The truck drove over a land mine.",
    "Time is up. The camp could not wait any longer.",
    "An animal was hit. Watch the road for wildlife.",
]
RADIO = ["audio/radio_1.wav", "audio/radio_2.wav", "audio/radio_3.wav", "audio/radio_4.wav", "audio/radio_5.wav"]
TRUCK_LIFT = 1.0  # the truck's origin above the ground at its start
# The load of each level, as its mission text names it.
CARGO = [f"templates/cargo_{k}.json" for k in (
    "sandbags", "barrels", "barrels", "mines", "wood", "missiles", "medical", "missiles", "ammunition",
    "missiles_medical", "missiles_ammunition", "missiles_ammunition")]


def label(name, text, position, size=(600, 40), font=24, **extra):
    return obj(name, [widget(position, size), {"type": "Text", "text": text, "fontSize": font,
                                                "alignment": "center"}], **extra)


def button(name, handler, number, position, size=(180, 60), text=None, color=(0.2, 0.35, 0.2, 1)):
    children = [label("Label", text or name, (0, 0), size, 22)] if text is not False else []
    return obj(name, [widget(position, size), {"type": "Image", "color": list(color)},
                      {"type": "Button", "target": GM, "method": handler, "argument": number}], children)


def panel(name, children, active=False, slide=(-1280, 0)):
    """A full-screen panel that slides out when its animator's "x" is set."""
    return obj(name, [
        widget(size=(1280, 720)),
        {"type": "Panel", "color": [0, 0, 0, 0.55]},
        {"type": "Animator", "parameters": {"x": False},
         "clips": [{"name": "slideOut", "length": 0.5, "parameter": "x", "property": "position",
                    "startOffset": [0, 0], "offset": list(slide)}]},
    ], children, active=active)


def ui():
    p = f"{CANVAS}/"
    intro = panel("IntroductionPanel", [
        label("MissionTitle", "Mission", (0, -240), font=34),
        label("MissionText", "", (0, -40), (1000, 320), 24),
        button("OkButton", "introductionPanel_Function", 1, (0, 240), text="OK"),
    ], active=True)
    controls = panel("ControlsPanel", [
        label("ControlsTitle", "Choose your controls", (0, -200), font=32),
        button("WheelButton", "ControlsPanel_Function", 1, (-300, 0), text="Steering wheel"),
        button("TiltButton", "ControlsPanel_Function", 2, (0, 0), text="Tilt"),
        button("ButtonsButton", "ControlsPanel_Function", 3, (300, 0), text="Buttons"),
        keys.key_list(label),
    ])
    game_play = obj("GamePlayPanel", [widget(size=(1280, 720)),
                                      {"type": "Animator", "parameters": {"x": False},
                                       "clips": [{"name": "slideOut", "length": 0.5, "parameter": "x",
                                                  "property": "position", "offset": [0, -720]}]}], [
        icon_button("PauseButton", "GamePlayPanel_Function", 1, (-580, -300), 76, "pause"),
        icon_button("HornButton", "GamePlayPanel_Function", 2, (560, -60), 90, "horn"),
        icon_button("HazardButton", "GamePlayPanel_Function", 3, (0, -300), 76, "hazard"),
        icon_button("LeftIndicatorButton", "GamePlayPanel_Function", 4, (-110, -300), 76, "indicator_left"),
        icon_button("RightIndicatorButton", "GamePlayPanel_Function", 5, (110, -300), 76, "indicator_right"),
        icon_button("WheelModeButton", "GamePlayPanel_Function", 6, (-590, 300), 64, "control_wheel"),
        icon_button("TiltModeButton", "GamePlayPanel_Function", 7, (-510, 300), 64, "control_tilt"),
        icon_button("ButtonsModeButton", "GamePlayPanel_Function", 8, (-430, 300), 64, "control_buttons"),
        label("TimeText", "00:00", (520, -310), (200, 50), 34),
        hud.parking_backdrop(obj, widget),
        hazards.warning_image(),
        obj("ParkingImage", [widget((520, -200), (90, 90)),
                             {"type": "Image", "color": [0.95, 0.8, 0.1, 1], "fillMethod": "radial",
                              "fillAmount": 0}],
            [label("ParkingText", "0%", (0, 0), (90, 40), 22)]),
        driving_controls(p + "GamePlayPanel/DrivingControls/"),
        hud.readout(obj, widget, label, p + "GamePlayPanel/"), *hud.cab_buttons(button, GM),
        route_pieces.guide(p + "GamePlayPanel/"),
        obj("Dashboard", [widget((0, 260), (800, 120)),
                          {"type": "Dashboard", "startButton": p + "GamePlayPanel/Dashboard/StartButton",
                           "gearButton": p + "GamePlayPanel/Dashboard/GearButton",
                           "reversePicture": "sprites/gear_reverse.png", "drivePicture": "sprites/gear_drive.png"}], [
            hud.start_button(dash_button("StartButton", "StartStop", hud.START_BUTTON, "Start"), label),
            dash_icon("LightsButton", "Lights", (-300, 0), "headlights"),
            dash_icon("GearButton", "Gear", (300, 0), "gear_drive"),
            *keys.side_buttons(obj, widget, label, CANVAS),
        ]),
    ], active=False)
    pause = panel("PausePanel", [
        label("PauseTitle", "Paused", (0, -200), font=36),
        button("RestartButton", "PausePanel_Function", 1, (-250, 0), text="Restart"),
        button("ResumeButton", "PausePanel_Function", 2, (0, 0), text="Resume"),
        button("HomeButton", "PausePanel_Function", 3, (250, 0), text="Home"),
    ])
    complete = panel("LevelCompletePanel", [
        label("CompleteTitle", "Mission complete", (0, -250), font=36),
        label("LevelScoreText", "0", (150, -120), (200, 40)),
        label("TimeBonusText", "0", (150, -60), (200, 40)),
        label("TotalScoreText", "0", (150, 0), (200, 40)),
        label("LevelScoreCaption", "Level score", (-150, -120), (250, 40)),
        label("TimeBonusCaption", "Time bonus", (-150, -60), (250, 40)),
        label("TotalScoreCaption", "Total", (-150, 0), (250, 40)),
        button("PlayAgainButton", "LevelCompletePanel_function", 1, (-250, 200), text="Play again"),
        button("GarageButton", "LevelCompletePanel_function", 2, (0, 200), text="Garage"),
        button("HomeButton", "LevelCompletePanel_function", 3, (250, 200), text="Home"),
    ])
    failed = panel("LevelFailedPanel", [
        label("FailedTitle", "Mission failed", (0, -220), font=36),
        *[label(f"FailMessage{i + 1}", m, (0, -60), (1000, 80), 26, active=False)
          for i, m in enumerate(FAIL_MESSAGES)],
        button("RetryButton", "levelFailedPanel_Function", 1, (-150, 180), text="Retry"),
        button("HomeButton", "levelFailedPanel_Function", 2, (150, 180), text="Home"),
    ])
    rate = panel("RateUsPanel", [
        label("RateText", "Enjoying Supply Run? Rate us!", (0, -120), (900, 60), 30),
        button("RateButton", "RateUsPanel_Function", 1, (-150, 120), text="Rate"),
        button("LaterButton", "RateUsPanel_Function", 2, (150, 120), text="Later"),
    ])
    loading = panel("LoadingPanel", [
        label("LoadingText", "Loading...", (0, -60), font=30),
        obj("LoadingSlider", [widget((0, 40), (700, 30)), {"type": "Slider"}]),
    ])
    return keys.bind(hud.themed(obj(CANVAS, [widget(size=(1280, 720))],
                                    [game_play, intro, controls, pause, complete, failed, rate, loading])))


def driving_controls(p):
    """The truck's on-screen controls: the pedals always, the wheel or the left and right buttons
    by steering mode. Pressing them calls nothing; the truck reads them while they are held."""
    def held(name, sprite, position, size):
        return obj(name, [widget(position, size), {"type": "Image", "sprite": f"sprites/{sprite}.png"},
                          {"type": "Button"}])
    return obj("DrivingControls", [widget(size=(1280, 720)),
                                   {"type": "DrivingControls", "accelerator": p + "Accelerator",
                                    "brakePedal": p + "Brake", "steeringWheel": p + "SteeringWheel",
                                    "leftButton": p + "LeftButton", "rightButton": p + "RightButton"}], [
        held("SteeringWheel", "steering_wheel", (-480, 110), (220, 220)),
        held("LeftButton", "arrow_left", (-540, 130), (120, 120)),
        held("RightButton", "arrow_right", (-390, 130), (120, 120)),
        held("Brake", "pedal_brake", (440, 200), (100, 130)),
        held("Accelerator", "pedal_gas", (560, 185), (100, 170)),
    ])


def icon_button(name, handler, number, position, size, sprite):
    """A square button showing one of our icons, pressed darker."""
    return obj(name, [widget(position, (size, size)), {"type": "Image", "sprite": f"sprites/{sprite}.png"},
                      {"type": "Button", "target": GM, "method": handler, "argument": number}])


def dash_icon(name, method, position, sprite):
    return obj(name, [widget(position, (90, 90)), {"type": "Image", "sprite": f"sprites/{sprite}.png"},
                      {"type": "Button", "target": f"{CANVAS}/GamePlayPanel/Dashboard", "method": method}])


def dash_button(name, method, position, text):
    return obj(name, [widget(position, (160, 70)), {"type": "Image", "color": [0.25, 0.25, 0.3, 1]},
                      {"type": "Button", "target": f"{CANVAS}/GamePlayPanel/Dashboard", "method": method}],
               [label("Label", text, (0, 0), (160, 70), 22)])


def truck(level_name, index, start):
    path = f"{level_name}/{TRUCKS[index]}"
    lights = {
        "type": "LightController",
        "leftInd": path + "/LeftIndicator", "rightInd": path + "/RightIndicator",
        "frontLights": path + "/FrontLights",
        "reverseClip": "audio/reverse.wav", "brakeClip": "audio/brake.wav", "windShieldClip": "audio/wiper.wav",
        "hornClip": "audio/horn.wav", "indicatorClip": "audio/indicator.wav",
        "lightsOnClip": "audio/lights_switch.wav", "parkClip": "audio/parking.wav",
        "radioChatterClips": RADIO,
    }
    if TRUCK_TEMPLATES:  # their roots must carry a LightController for the overrides to fill
        lights["frontLights"] = path + "/Headlights"
        del lights["type"]
        return {"name": TRUCKS[index], "template": TRUCK_TEMPLATES[index], "tag": "PlayerCar", "active": False,
                "position": start,
                # The motor waits for the dashboard's start button, the press that starts the play.
                "overrides": {"LightController": lights, "VehicleController": {"motorOn": False}}}
    lamp = lambda name, x, z: obj(name, [{"type": "MeshRenderer", "mesh": "builtin/sphere"}],
                                  active=False, position=[x, 1.2, z], scale=[0.3, 0.3, 0.3])
    sounds = [obj(f"Sound{i + 1}", [{"type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": True,
                                     "spatialBlend": 1, "volume": 0}]) for i in range(7)]
    return obj(TRUCKS[index], [{"type": "Rigidbody", "mass": 3000}, lights], [
        obj("Body", [{"type": "BoxCollider", "size": [2.4, 2.0, 6.5]},
                     {"type": "MeshRenderer", "mesh": "builtin/box"}],
            tag="Player", position=[0, 1.0, 0], scale=[1, 1, 1]),
        lamp("LeftIndicator", -1.1, 3.2), lamp("RightIndicator", 1.1, 3.2),
        obj("FrontLights", [], [lamp("LeftLamp", -0.8, 3.3), lamp("RightLamp", 0.8, 3.3)], active=False),
        obj("HoodCameraMount", position=[0, 2.4, 1.5]),
        obj("WheelCameraMount", position=[1.4, 0.6, 2.0]),
        obj("All Audio Sources", [], sounds),
    ], tag="PlayerCar", active=False, position=start)


def level(n):
    name = f"Level{n}"
    road = routes.route(n)  # the road from the start to the parking place, and the ground
    start = [road.start.position[0], road.start.position[1] + TRUCK_LIFT, road.start.position[2]]
    parking_at = list(road.parking.position)  # the place's entrance: it runs 8 m on along +Z
    route = obj("Route", children=[obj(f"Waypoint{i + 1}", position=list(road.at(road.length * (i + 1) / 5).position))
                                   for i in range(4)])
    # Both kinds of parking place, entered straight along +Z from 20 m out; the load fits the mission.
    kind = "templates/parking_sensors.json" if n % 3 == 0 else "templates/parking_zone.json"
    parking = {"name": "ParkingPlace", "template": kind, "position": parking_at}
    cargo = {"name": "Cargo", "template": CARGO[n - 1], "position": start}
    children = [truck(name, i, start) for i in range(len(TRUCKS))]
    children += world.objects(n, name, CANVAS)
    children += [
        obj("Start", position=start),
        route,
        obj("Destination", children=[parking]),
        cargo,
    ]
    children += hazards.level_objects(n, [p[:4] for p in road.polyline])
    children += route_pieces.level_pieces(n, f"{name}/", [p[:3] for p in road.polyline])
    # Beside the road, one herd in each half; none on Level6.
    herds = wildlife.animal_points(n, {"points": [p[:3] for p in road.polyline],
                                       "width": max(p[3] for p in road.polyline)}, road.ground)
    children += herds
    children += set_pieces.level_objects(n, herds)
    children += thumbnail.objects(road, children)
    # The herds' pastures are kept free of trees and rocks (an animal that walks into one dies), and
    # so are the route agents' lanes and the launchers' and gates' pads.
    for scatter in (o for o in children if o["name"] in ("Scenery", "Undergrowth")):
        scatter["components"][0]["clearings"] = [[h["position"][0], h["position"][2], 26] for h in herds] + world.clearings(children)
    return obj(name, children=children, tag="levelObj", active=False)


def scene():
    c = f"{CANVAS}/"
    gp = c + "GamePlayPanel/"
    manager = {
        "type": "GameManager",
        "parkingImage": gp + "ParkingImage",
        "IntroductionPanel": c + "IntroductionPanel", "gamePlayPanel": c + "GamePlayPanel",
        "levelCompletePanel": c + "LevelCompletePanel", "levelFailedPanel": c + "LevelFailedPanel",
        "controlsPanel": c + "ControlsPanel", "PausePanel": c + "PausePanel",
        "loadingPanel": c + "LoadingPanel", "rateUsPanel": c + "RateUsPanel",
        "slider": c + "LoadingPanel/LoadingSlider",
        "velkMainCamera": "Main Camera",
        "levelManager": GM,
        "txtLevelScore": c + "LevelCompletePanel/LevelScoreText",
        "txtTimeBounes": c + "LevelCompletePanel/TimeBonusText",
        "txtTotalScore": c + "LevelCompletePanel/TotalScoreText",
        "txtTime": gp + "TimeText",
        **{f"txt{i}": c + f"LevelFailedPanel/FailMessage{i}" for i in range(1, 5)},
        "audioSource": GM,
        "BtnClick": "audio/click.wav", "gameOverClip": "audio/fail.wav",
        "levelComplete": "audio/complete.wav", "parkingAudio": "audio/parking.wav",
        "animals": wildlife.HERD_TEMPLATES,
    }
    START_VIEW = routes.route(1).start.position
    level_manager = {
        "type": "LevelManager",
        "level": [f"Level{n}" for n in range(1, LEVELS + 1)],
        "names": [],
        "velkMainCamera": "Main Camera",
        "levelText": c + "IntroductionPanel/MissionText",
    }
    camera = obj("Main Camera", [
        {"type": "Camera", "farClip": 350},
        {"type": "AudioListener"},
        {"type": "AudioSource", "clip": "audio/music.wav", "loop": True, "playOnEnable": True, "volume": 0.6},
        {"type": "FollowCamera", "enabled": False},
    ], tag="MainCamera", position=[START_VIEW[0], 5, START_VIEW[2] - 10], rotation=[15, 0, 0])
    return {"objects": [  # each level brings its own sun and sky
        obj(GM, [manager, level_manager, {"type": "AudioSource"}, {"type": "CabControls"}]),
        camera,
        *[level(n) for n in range(1, LEVELS + 1)],
        ui(),
    ]}


def mixed_load(name, long_items, boxes, root=CONTENT):
    """Two missiles down the bed's left and middle, a column of boxes on the right."""
    def items(load):
        return json.loads((CONTENT / f"templates/cargo_{load}.json").read_text())["children"]
    missiles = items(long_items)[:2]
    column = [b for b in items(boxes) if b["position"][0] >= 0]
    for b in column:
        b["position"][0] = 0.55
    load = {"name": "Cargo", "children": missiles + column}
    (root / f"templates/cargo_{name}.json").write_text(json.dumps(load, indent=1) + "\n")


def main(root=CONTENT):
    """Writes the level scene and what it names under `root`: the content folder, or another
    folder with templates/ and scenes/ in it (to compare with what is committed)."""
    mixed_load("missiles_medical", "missiles", "medical", root)
    mixed_load("missiles_ammunition", "missiles", "ammunition", root)
    (root / "scenes/level.json").write_text(json.dumps(scene(), indent=1) + "\n")
    for n in range(1, LEVELS + 1):
        for file, description in world.descriptions(n):
            (root / file).write_text(json.dumps(description) + "\n")
    wildlife.write_templates(root)
    set_pieces.write_templates(root)


if __name__ == "__main__":
    main()
    navbake.bake(CONTENT)

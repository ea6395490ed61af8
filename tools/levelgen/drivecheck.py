#!/usr/bin/env python3
"""Drives a level's road with the game's driver, steering for a point ahead on the centreline:
    drivecheck.py SUPPLYRUN LEVEL [TRUCK] [KMH]
prints the time to the parking entrance, the slowest climb and how far the truck strayed, so a
route can be tried before the autopilot takes over."""
import json
import math
import subprocess
import sys
import tempfile

import routes


class Game:
    def __init__(self, exe, data):
        self.p = subprocess.Popen([exe, "drive", "--data-dir", data, "--seed", "1"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)

    def send(self, **request):
        self.p.stdin.write(json.dumps(request) + "\n")
        self.p.stdin.flush()
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("the game stopped")
            if line.startswith("{"):
                reply = json.loads(line)
                if not reply.get("ok", False):
                    raise RuntimeError(f"{request} -> {reply}")
                return reply


def main():
    exe, n = sys.argv[1], int(sys.argv[2])
    truck = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    cap = float(sys.argv[4]) if len(sys.argv) > 4 else 30
    r = routes.route(n)
    with tempfile.TemporaryDirectory() as data:
        g = Game(exe, data)
        g.send(cmd="prefs.set", key="Level", int=n)
        g.send(cmd="prefs.set", key="currentSelectedCar", int=truck)
        g.send(cmd="load", scene=1)
        g.send(cmd="press", path="Canvas/IntroductionPanel/OkButton")
        g.send(cmd="wait", seconds=1.6)
        g.send(cmd="press", path="Canvas/ControlsPanel/WheelButton")
        g.send(cmd="wait", seconds=2.1)
        g.send(cmd="press", path="Canvas/GamePlayPanel/Dashboard/StartButton")
        g.send(cmd="set", path="Game_Manager", component="GameManager", field="time", value=9999)
        t, worst_off, slowest, low = 0.0, 0.0, 99.0, 99.0
        while t < 400:
            v = g.send(cmd="vehicle")
            x, y, z = v["position"]
            s, off = r.nearest(x, z)
            worst_off = max(worst_off, off)
            low = min(low, y - r.ground(x, z))
            if s >= r.length - 1:
                break
            target = r.at(s + 9 + abs(v["speed"]) * 0.25)
            want = math.degrees(math.atan2(target.position[0] - x, target.position[2] - z))
            err = (want - v["yaw"] + 180) % 360 - 180
            steer = max(-1.0, min(1.0, err / 25))
            speed = v["speed"]
            limit = cap * (0.6 if abs(err) > 20 else 1.0)
            if s > 8:
                slowest = min(slowest, speed)
            g.send(cmd="drive", throttle=0.8 if speed < limit else 0.0, brake=0.5 if speed > limit + 5 else 0.0, steer=steer)
            g.send(cmd="step", frames=10, dt=0.02)
            t += 0.2
        dropped = g.send(cmd="get", path=f"Level{n}/Ground", component="AssestsScript", field="name")["value"]
        failed = g.send(cmd="object", path="Canvas/LevelFailedPanel")["active"]
        print(json.dumps({"level": n, "dropped": len(dropped), "failed": failed, "truck": truck, "seconds": round(t, 1), "reached": s >= r.length - 1,
                          "road": round(s), "length": r.length, "slowest_kmh": round(slowest, 1),
                          "most_off_centre_m": round(worst_off, 1), "lowest_above_ground_m": round(low, 2)}))
        g.send(cmd="quit")


if __name__ == "__main__":
    main()

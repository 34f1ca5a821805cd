#!/usr/bin/env python3
"""Writes the unit, start-marker, goal and hit-effect clips and controllers of this folder.

Every unit clip keys the same channels, so a cross-fade between any two states blends the whole pose
instead of snapping the channels one clip leaves out. Run it from anywhere; it rewrites the files next to it.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The unit rig (under the model object that carries the animator): Rig turns and lifts the whole body from
# the feet, the hips and shoulders swing the limbs hanging below them.
UNIT_CHANNELS = [
    ("Rig", "localPosition.y"),
    ("Rig", "localEulerAngles.x"),
    ("Rig", "localEulerAngles.z"),
    ("Rig/HipL", "localEulerAngles.x"),
    ("Rig/HipR", "localEulerAngles.x"),
    ("Rig/ShoulderL", "localEulerAngles.x"),
    ("Rig/ShoulderR", "localEulerAngles.x"),
    ("Rig/ShoulderL", "localEulerAngles.z"),
    ("Rig/ShoulderR", "localEulerAngles.z"),
]
# The animator rebuilds a rotation from the channels it animates and reads the others back from the current
# rotation, whose Euler angles flip (x past 90 becomes y and z of 180) once an arm swings overhead. Keying
# the remaining axes of every turned part at their rest value keeps such a flip from sticking.
REST_CHANNELS = [(path, f"localEulerAngles.{axis}") for path, axes in (
    ("Rig", "y"), ("Rig/HipL", "yz"), ("Rig/HipR", "yz"), ("Rig/ShoulderL", "y"), ("Rig/ShoulderR", "y"))
    for axis in axes]


def cycle(length, values):
    """Keys spread evenly over the clip, the last one at its end."""
    step = length / (len(values) - 1)
    return [[round(i * step, 4), v] for i, v in enumerate(values)]


def unit_clip(length, loop, **keys):
    """keys: channel short names (rig_y, rig_x, rig_z, hip_l, hip_r, arm_l, arm_r, side_l, side_r) to a
    constant or a list of [time, value]."""
    names = ["rig_y", "rig_x", "rig_z", "hip_l", "hip_r", "arm_l", "arm_r", "side_l", "side_r"]
    unknown = set(keys) - set(names)
    if unknown:
        raise ValueError(f"unknown channels {sorted(unknown)}")
    curves = []
    for name, (path, prop) in zip(names, UNIT_CHANNELS):
        value = keys.get(name, 0)
        points = value if isinstance(value, list) else [[0, value], [length, value]]
        curves.append({"path": path, "property": prop, "interpolation": "linear", "keys": points})
    for path, prop in REST_CHANNELS:
        curves.append({"path": path, "property": prop, "interpolation": "linear", "keys": [[0, 0], [length, 0]]})
    return {"length": length, "loop": loop, "curves": curves}


# Arms hang from the shoulders: x -90 points an arm forward, -170 straight up; z turns it out sideways (the
# left arm to negative z, the right to positive). Rig x leans the body forward (positive) or back.
UNIT_CLIPS = {
    "idle": unit_clip(1.6, True, rig_y=cycle(1.6, [0, 0.025, 0]), side_l=cycle(1.6, [-4, -8, -4]),
                      side_r=cycle(1.6, [4, 8, 4])),
    "policeIdle": unit_clip(2.0, True, rig_y=cycle(2.0, [0, 0.015, 0]), arm_l=14, arm_r=14,
                            side_l=cycle(2.0, [-3, -5, -3]), side_r=cycle(2.0, [3, 5, 3])),
    "run": unit_clip(0.5, True, rig_x=12, rig_y=cycle(0.5, [0, 0.08, 0, 0.08, 0]),
                     hip_l=cycle(0.5, [35, 0, -35, 0, 35]), hip_r=cycle(0.5, [-35, 0, 35, 0, -35]),
                     arm_l=cycle(0.5, [-40, 0, 40, 0, -40]), arm_r=cycle(0.5, [40, 0, -40, 0, 40]),
                     side_l=-8, side_r=8),
    "walk": unit_clip(1.0, True, rig_x=3, rig_y=cycle(1.0, [0, 0.03, 0, 0.03, 0]),
                      hip_l=cycle(1.0, [22, 0, -22, 0, 22]), hip_r=cycle(1.0, [-22, 0, 22, 0, -22]),
                      arm_l=cycle(1.0, [-18, 0, 18, 0, -18]), arm_r=cycle(1.0, [18, 0, -18, 0, 18]),
                      side_l=-4, side_r=4),
    "pointing": unit_clip(1.0, True, rig_x=8, arm_r=cycle(1.0, [-85, -100, -85]), side_l=-10,
                          hip_l=10, hip_r=-6),
    "surprise": unit_clip(0.7, False, rig_y=[[0, 0], [0.15, 0.45], [0.35, 0], [0.7, 0]],
                          rig_x=[[0, 0], [0.15, -12], [0.7, -8]], side_l=[[0, 0], [0.15, -150], [0.7, -140]],
                          side_r=[[0, 0], [0.15, 150], [0.7, 140]], hip_l=[[0, 0], [0.15, -15], [0.7, 0]],
                          hip_r=[[0, 0], [0.15, 15], [0.7, 0]]),
    "grab": unit_clip(0.8, True, rig_x=18, arm_l=cycle(0.8, [-75, -90, -75]), arm_r=cycle(0.8, [-75, -90, -75]),
                      side_l=8, side_r=-8, hip_l=20, hip_r=-15),
    "hold": unit_clip(0.6, True, rig_z=cycle(0.6, [-6, 6, -6, 6, -6]), rig_x=-6, arm_l=20, arm_r=20,
                      side_l=-20, side_r=20),
    "strike": unit_clip(0.5, False, arm_r=[[0, -170], [0.12, -175], [0.3, -40], [0.5, -50]],
                        rig_x=[[0, -8], [0.3, 18], [0.5, 12]], hip_l=20, hip_r=-15, side_l=-12),
    "fallDown": unit_clip(0.6, False, rig_x=[[0, 0], [0.1, -10], [0.5, -90], [0.6, -90]],
                          rig_y=[[0, 0], [0.5, 0.18], [0.6, 0.18]], side_l=[[0, 0], [0.5, -60], [0.6, -60]],
                          side_r=[[0, 0], [0.5, 60], [0.6, 60]], hip_l=[[0, 0], [0.5, 12], [0.6, 12]],
                          hip_r=[[0, 0], [0.5, -12], [0.6, -12]]),
    "success": unit_clip(0.8, True, rig_y=[[0, 0], [0.2, 0.35], [0.4, 0], [0.8, 0]],
                         side_l=cycle(0.8, [-150, -165, -150, -165, -150]),
                         side_r=cycle(0.8, [150, 165, 150, 165, 150]), hip_l=[[0, 0], [0.2, 15], [0.4, 0], [0.8, 0]],
                         hip_r=[[0, 0], [0.2, -15], [0.4, 0], [0.8, 0]]),
}

# State names the unit model asks for, and the clip each plays. Both kinds carry every state the game may
# ask of either, so a prisoner can be told to point and an officer to succeed without a missing state.
SHARED_STATES = [
    ("Prisoner_success", "success"),
    ("Prisoner_surprise", "surprise"),
    ("police_pointing", "pointing"),
    ("Prisoner_grab", "grab"),
    ("police_hold", "hold"),
    ("Prisoner_strike", "strike"),
    ("police_fallDown", "fallDown"),
]
CONTROLLERS = {
    "Prisoner": [("Prisoner_idle", "idle"), ("Prisoner_run", "run")] + SHARED_STATES,
    "Police": [("police_idle", "policeIdle"), ("police_walk", "walk")] + SHARED_STATES,
}

# The start marker's ring breathes; markers join the first one's phase, so one shared loop is enough.
MARKER_CLIP = {
    "length": 1.0, "loop": True,
    "curves": [{"path": "Ring", "property": f"localScale.{axis}", "interpolation": "smooth",
                "keys": [[0, 0.9], [0.5, 1.3], [1.0, 0.9]]} for axis in "xz"],
}

GOAL_CLIP = {
    "length": 1.4, "loop": True,
    "curves": [{"path": "Marker", "property": "localPosition.y", "interpolation": "smooth",
                "keys": [[0, 1.3], [0.7, 1.6], [1.4, 1.3]]},
               {"path": "Marker", "property": "localEulerAngles.y", "interpolation": "linear",
                "keys": [[0, 0], [1.4, 360]]}]
    + [{"path": "Rings", "property": f"localScale.{axis}", "interpolation": "smooth",
        "keys": [[0, 1.0], [0.7, 1.15], [1.4, 1.0]]} for axis in "xz"],
}

# A quick burst: the spikes grow out and vanish, the flash swells and fades; played once.
HIT_CLIP = {
    "length": 0.4, "loop": False,
    "curves": [{"path": "Spikes", "property": f"localScale.{axis}", "interpolation": "linear",
                "keys": [[0, 0.3], [0.15, 1.3], [0.3, 1.1], [0.4, 0]]} for axis in "xyz"]
    + [{"path": "Spikes", "property": "localEulerAngles.y", "interpolation": "linear", "keys": [[0, 0], [0.4, 40]]}]
    + [{"path": "Flash", "property": f"localScale.{axis}", "interpolation": "linear",
        "keys": [[0, 0.3], [0.1, 1.2], [0.4, 0]]} for axis in "xyz"],
}


def write(relative, doc):
    path = os.path.join(HERE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(doc, out, indent=1)
        out.write("\n")


def single_state_controller(state, clip_file, loop):
    return {"layers": [{"name": "Base Layer", "defaultState": state,
                        "states": [{"name": state, "clip": clip_file, "loop": loop}]}]}


def main():
    for name, clip in UNIT_CLIPS.items():
        write(f"Units/{name}.clip.json", clip)
    for name, states in CONTROLLERS.items():
        write(f"Units/{name}.controller.json", {"layers": [{
            "name": "Base Layer",
            "defaultState": states[0][0],
            "states": [{"name": state, "clip": f"{clip}.clip.json", "loop": UNIT_CLIPS[clip]["loop"]}
                       for state, clip in states],
        }]})
    write("StartMarker/pulse.clip.json", MARKER_CLIP)
    write("StartMarker/StartMarker.controller.json", single_state_controller("Pulse", "pulse.clip.json", True))
    write("Goal/beacon.clip.json", GOAL_CLIP)
    write("Goal/Goal.controller.json", single_state_controller("Beacon", "beacon.clip.json", True))
    write("Effects/hit.clip.json", HIT_CLIP)
    write("Effects/Hit.controller.json", single_state_controller("Hit", "hit.clip.json", False))


if __name__ == "__main__":
    main()

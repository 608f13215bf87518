#!/usr/bin/env python3
"""Writes examples/gem.md2, the animated model of examples/actor.bas: a gem
with two animations, "spin" (eight frames) and "bounce" (six frames)."""
import math
import os
import struct

EQUATOR = 8


def gem(angle, lift, squash):
    """The points of one frame, Z up as the format wants."""
    points = [(0, 0, lift + 1.3 * squash), (0, 0, lift - 1.3 * squash)]
    for k in range(EQUATOR):
        a = angle + 2 * math.pi * k / EQUATOR
        points.append((0.9 * math.cos(a) / squash ** 0.5, 0.9 * math.sin(a) / squash ** 0.5,
                       lift + 0.3 * squash))
    return points


def triangles():
    out = []
    for k in range(EQUATOR):
        a, b = 2 + k, 2 + (k + 1) % EQUATOR
        out.append((0, b, a))  # clockwise seen from outside, as MD2 winds
        out.append((1, a, b))
    return out


def frames():
    result = []
    for k in range(8):
        result.append(("spin%d" % (k + 1), gem(2 * math.pi * k / 8 / EQUATOR * 2, 0, 1)))
    for k in range(6):
        t = math.sin(math.pi * k / 5)
        result.append(("bounce%d" % (k + 1), gem(0, 1.2 * t, 1 - 0.25 * (1 - t))))
    return result


def write(path):
    tris = triangles()
    all_frames = frames()
    count = 2 + EQUATOR
    frame_size = 40 + 4 * count
    uvs_at = 68
    tris_at = uvs_at + 4 * count
    frames_at = tris_at + 12 * len(tris)
    end = frames_at + frame_size * len(all_frames)
    data = struct.pack("<4s16i", b"IDP2", 8, 64, 64, frame_size, 0, count, count, len(tris), 0,
                       len(all_frames), 0, uvs_at, tris_at, frames_at, end, end)
    for k in range(count):
        data += struct.pack("<hh", (k * 7) % 64, (k * 13) % 64)
    for a, b, c in tris:
        data += struct.pack("<6H", a, b, c, a, b, c)
    for name, points in all_frames:
        low = [min(p[i] for p in points) for i in range(3)]
        high = [max(p[i] for p in points) for i in range(3)]
        scale = [max(high[i] - low[i], 1e-6) / 255 for i in range(3)]
        data += struct.pack("<3f3f16s", *scale, *low, name.encode())
        for p in points:
            data += bytes(round((p[i] - low[i]) / scale[i]) for i in range(3)) + b"\0"
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(here, "..", "examples", "gem.md2"))

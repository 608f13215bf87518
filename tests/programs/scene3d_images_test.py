#!/usr/bin/env python3
"""3D views rendered by morvantex-cli and read back from snapshots: colours of
objects, fog, textures, chained groups, head-up text, and the MD2 and 3DS
models this test writes itself."""
import os
import struct
import subprocess
import sys
import tempfile

cli = sys.argv[1]

from checks import check, finish


def write_bmp(path, width, height, pixel):
    """A 24-bit picture; pixel(x, y) gives (r, g, b), y from the top."""
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def read_bmp(path):
    with open(path, "rb") as source:
        data = source.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    step = bits // 8
    row = (width * step + 3) & ~3
    top_down = height < 0
    height = abs(height)

    def pixel(x, y):
        line = y if top_down else height - 1 - y
        at = offset + line * row + x * step
        b, g, r = data[at], data[at + 1], data[at + 2]
        return r, g, b
    return width, height, pixel


def write_md2(path):
    """Seven frames, "stand1".."stand3" and "run1".."run4": a square facing
    the camera whose size changes from frame to frame."""
    corners = [(0, 0), (1, 0), (1, 1), (0, 1)]
    triangles = [(0, 1, 2), (0, 2, 3)]
    names = ["stand1", "stand2", "stand3", "run1", "run2", "run3", "run4"]
    frame_size = 40 + 4 * len(corners)
    header_size = 68
    uvs_at = header_size
    tris_at = uvs_at + 4 * len(corners)
    frames_at = tris_at + 12 * len(triangles)
    end = frames_at + frame_size * len(names)
    out = struct.pack("<4s16i", b"IDP2", 8, 64, 64, frame_size, 0, len(corners), len(corners),
                      len(triangles), 0, len(names), 0, uvs_at, tris_at, frames_at, end, end)
    for u, v in corners:
        out += struct.pack("<hh", u * 63, v * 63)
    for a, b, c in triangles:
        # The format winds clockwise.
        out += struct.pack("<6H", a, c, b, a, c, b)
    for k, name in enumerate(names):
        size = 1.0 + 0.1 * k
        # x and z across the view (z is up in the format), y toward the viewer.
        out += struct.pack("<3f3f16s", 2 * size / 255, 1, 2 * size / 255, -size, 0, -size,
                           name.encode())
        for u, v in corners:
            out += bytes((u * 255, 0, v * 255, 0))
    with open(path, "wb") as file:
        file.write(out)


def chunk(identifier, body):
    return struct.pack("<HI", identifier, 6 + len(body)) + body


def write_3ds(path):
    """One object: a square of side 2 standing up (the format is Z-up)."""
    points = [(-1, 0, -1), (1, 0, -1), (1, 0, 1), (-1, 0, 1)]
    vertices = chunk(0x4110, struct.pack("<H", len(points)) +
                     b"".join(struct.pack("<3f", *p) for p in points))
    faces = chunk(0x4120, struct.pack("<H", 2) + struct.pack("<4H", 0, 1, 2, 0) +
                  struct.pack("<4H", 0, 2, 3, 0))
    mesh = chunk(0x4100, vertices + faces)
    model = chunk(0x4000, b"square\0" + mesh)
    editor = chunk(0x3D3D, chunk(0x3D3E, struct.pack("<I", 3)) + model)
    with open(path, "wb") as file:
        file.write(chunk(0x4D4D, chunk(0x0002, struct.pack("<I", 3)) + editor))


def render(folder, program, name="shot.bmp", xvfb=False):
    """Runs the program, which builds a 200 x 200 view as object 1, and
    returns its output and the snapshot's pixel reader; with xvfb, on real
    windows of an X server."""
    path = os.path.join(folder, "case.bas")
    with open(path, "w") as out:
        out.write("SCENE3D 1\nWIDTH 1, 200 : HEIGHT 1, 200\n" + program + "\nPAUSE 1500\n")
    shot = os.path.join(folder, name)
    if os.path.exists(shot):
        os.unlink(shot)
    events = os.path.join(folder, "events.txt")
    with open(events, "w") as out:
        out.write("wait 300\nsnapshot 1 %s\n" % shot)
    command = [cli, "--timeout", "60000", "--events", events, path]
    if xvfb:
        command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", cli, "--gui"] + command[1:]
    r = subprocess.run(command, capture_output=True, text=True, cwd=folder, timeout=120)
    if not os.path.exists(shot):
        return r, None
    return r, read_bmp(shot)[2]


def red(p):
    return p[0] > 150 and p[1] < 90 and p[2] < 90


def green(p):
    return p[1] > 120 and p[0] < 90 and p[2] < 90


def blue(p):
    return p[2] > 150 and p[0] < 100 and p[1] < 100


with tempfile.TemporaryDirectory() as work:
    r, px = render(work, """3D_CUBE 1, 1 : 3D_COLOR 1, 255, 0, 0
3D_SPHERE 2, 1.5 : 3D_COLOR 2, 0, 0, 255 : 3D_Z_POSITION 2, -3""")
    check("a red cube stands in front of a blue sphere",
          px is not None and red(px(100, 100)) and blue(px(100, 60)) and px(5, 5) == (255, 255, 255),
          (r.stderr, px and [px(100, 100), px(100, 60), px(5, 5)]))

    scene = """3D_CUBE 1, 1 : 3D_COLOR 1, 255, 0, 0
3D_SPHERE 2, 1.5 : 3D_COLOR 2, 0, 0, 255 : 3D_Z_POSITION 2, -3
"""
    r, px = render(work, scene + "3D_TRANSPARENT 1, 255")
    check("a fully transparent cube shows the sphere behind it",
          px is not None and blue(px(100, 100)), (r.stderr, px and px(100, 100)))
    r, px = render(work, scene + "3D_TRANSPARENT 1, 128")
    mixed = px(100, 100) if px else (0, 0, 0)
    check("a half transparent cube mixes with what is behind it",
          mixed[0] > 90 and mixed[2] > 50 and mixed[1] < 80, (r.stderr, mixed))
    r, px = render(work, scene + "3D_TRANSPARENT 1, 0")
    check("transparency 0 is opaque", px is not None and red(px(100, 100)), r.stderr)

    r, px = render(work, """3D_CUBE 1, 1 : 3D_COLOR 1, 255, 0, 0
3D_SPHERE 2, 1.5 : 3D_COLOR 2, 0, 0, 255 : 3D_Z_POSITION 2, -3""", xvfb=True)
    check("the same scene on an X server's windows",
          px is not None and red(px(100, 100)) and blue(px(100, 60)), r.stderr)

    r, px = render(work, "3D_CUBE 1, 1 : 3D_COLOR 1, 255, 0, 0\nCAM_X_POSITION 5")
    check("CAM_X_POSITION moves the camera sideways and it still looks at the target",
          px is not None and red(px(100, 100)), r.stderr)
    r, px = render(work, "3D_CUBE 1, 1 : 3D_COLOR 1, 255, 0, 0\nCAM_TURN 90 : CAM_TURN 90")
    check("CAM_TURN 90 twice looks the other way",
          px is not None and all(not red(px(x, 100)) for x in range(0, 200, 4)), r.stderr)
    r, px = render(work, "3D_CUBE 1, 1 : 3D_COLOR 1, 255, 0, 0\nCAM_TURN 90 : CAM_TURN 90 : "
                         "CAM_MOVE 0 - 10")
    check("CAM_MOVE goes along the camera's direction", px is not None and red(px(100, 100)),
          r.stderr)

    fog_scene = """3D_CUBE 1, 1 : 3D_COLOR 1, 0, 0, 0 : 3D_POSITION 1, -1, 0, 2
3D_CUBE 2, 8 : 3D_COLOR 2, 0, 0, 0 : 3D_POSITION 2, 6, 0, -20
"""
    r, px = render(work, fog_scene + "FOG_ON : FOG_COLOR 0, 0, 255 : FOG_DISTANCE_MAX 30")
    near, far = (px(25, 100), px(158, 100)) if px else (None, None)
    check("fog fades the distant cube into the fog colour, not the near one",
          px is not None and near[2] < 80 and far[2] > 150 and px(100, 5)[2] > 200,
          (r.stderr, near, far))
    r, px = render(work, """3D_PLANE 1 : 3D_X_ROTATE 1, -90 : 3D_Y_POSITION 1, -1
3D_SCALE 1, 10, 10, 1 : 3D_COLOR 1, 0, 200, 0 : CAM_POSITION 0, 1, 5
FOG_ON : FOG_COLOR 0, 0, 255 : FOG_DISTANCE_MIN 4 : FOG_DISTANCE_MAX 40""")
    check("a floor reaching into the fog is clear near the camera and fogged far away",
          px is not None and green(px(100, 195)) and px(100, 68)[2] > px(100, 195)[2] + 60,
          (r.stderr, px and [px(100, 195), px(100, 68)]))
    r, px = render(work, fog_scene + "FOG_COLOR 0, 0, 255")
    check("without FOG_ON only the background takes the fog colour",
          px is not None and px(158, 100)[2] < 80 and blue(px(100, 5)), r.stderr)
    r, px = render(work, "COLOR 1, 0, 0, 255")
    check("COLOR sets the background of the view", px is not None and blue(px(100, 100)), r.stderr)

    write_bmp(os.path.join(work, "checker.bmp"), 64, 64,
              lambda x, y: (255, 0, 0) if (x < 32) == (y < 32) else (0, 255, 0))
    r, px = render(work, '3D_PLANE 1 : 3D_LOAD_TEXTURE 1, "checker.bmp"')
    pixels = [px(x, y) for x in range(0, 200, 5) for y in range(0, 200, 5)] if px else []
    # The light falls off toward the plane's edges: red is what outweighs green.
    reds = sum(1 for p in pixels if p[0] > 100 and p[0] > 2 * p[1] + 30)
    greens = sum(1 for p in pixels if green(p))
    check("a texture shows on a plane, tiled", reds > 300 and greens > 300,
          (r.stderr, reds, greens, pixels[:5]))

    r, px = render(work, 'IMAGE 5 : FILE_LOAD 5, "checker.bmp"\n3D_PLANE 1 : 3D_IMAGE_TEXTURE 1, 5')
    pixels = [px(x, y) for x in range(0, 200, 5) for y in range(0, 200, 5)] if px else []
    check("an IMAGE's picture textures a plane",
          sum(1 for p in pixels if green(p)) > 300 and
          sum(1 for p in pixels if p[0] > 100 and p[0] > 2 * p[1] + 30) > 300, r.stderr)

    group = """3D_CUBE 1, 0.5 : 3D_COLOR 1, 255, 0, 0
3D_CUBE 2, 0.5 : 3D_COLOR 2, 0, 200, 0 : 3D_CHAIN 2, 1 : 3D_X_POSITION 2, 1.5
"""
    r, px = render(work, group + "PRINT O3D_X_POSITION(2)")
    check("a chained object sits relative to its father",
          px is not None and green(px(172, 100)) and red(px(100, 100)) and r.stdout == "1.5\n",
          (r.stdout, r.stderr, px and px(172, 100)))
    r, px = render(work, group + "3D_Y_ROTATE 1, 180 : 3D_X_POSITION 1, 0.2\nPRINT O3D_X_POSITION(2)")
    check("turning and moving the father carries the chained object with it",
          px is not None and green(px(32, 100)) and not green(px(172, 100)) and
          r.stdout == "1.5\n", (r.stdout, r.stderr, px and [px(32, 100), px(172, 100)]))

    r, px = render(work, 'PRINT_TARGET_IS 1\nPRINT "Hello from the view"\nPRINT "second line"')
    dark = [(x, y) for x in range(0, 120) for y in range(0, 30) if px and sum(px(x, y)) < 300]
    check("PRINT writes head-up text into the view, line under line",
          px is not None and any(y < 14 for _, y in dark) and any(y >= 14 for _, y in dark),
          (r.stderr, len(dark)))
    r, px = render(work, 'PRINT_TARGET_IS 1\nPRINT "Hello from the view"\nPRINT_CLEAR')
    check("PRINT_CLEAR removes the head-up texts",
          px is not None and all(px(x, y) == (255, 255, 255) for x in range(0, 120, 2)
                                 for y in range(0, 30, 2)), r.stderr)

    write_md2(os.path.join(work, "actor.md2"))
    r, px = render(work, """3D_ACTOR 1 : 3D_LOAD_OBJECT 1, "actor.md2" : 3D_COLOR 1, 0, 0, 255
PRINT O3D_ANIMATION_COUNT(1); " "; O3D_FRAME_COUNT(1)
PRINT O3D_ANIMATION_FRAME_COUNT(1, 1); " "; O3D_ANIMATION_FRAME_START(1, 1); " "; O3D_ANIMATION_FRAME_END(1, 1)
3D_ANIMATION_LOOP 1, 1""")
    check("an MD2 actor has its animations and frames, and shows",
          r.stdout == "2 7\n3 3 6\n" and px is not None and blue(px(100, 100)),
          (r.stdout, r.stderr, px and px(100, 100)))
    r, px = render(work, '3D_SPHERE 1, 1\nPRINT O3D_ANIMATION_COUNT(1)')
    check("animation counts of another kind are refused",
          "Not successful function for this kind of OBJECT" in r.stderr, r.stderr)

    write_3ds(os.path.join(work, "square.3ds"))
    r, px = render(work, '3D_MESH 1 : 3D_LOAD_OBJECT 1, "square.3ds" : 3D_COLOR 1, 255, 0, 0')
    check("a 3DS mesh loads and shows", px is not None and red(px(100, 100)) and
          px(5, 5) == (255, 255, 255), (r.stderr, px and px(100, 100)))
    with open(os.path.join(work, "broken.md2"), "wb") as out:
        out.write(b"IDP2" + bytes(20))
    r, px = render(work, '3D_ACTOR 1 : 3D_LOAD_OBJECT 1, "broken.md2"')
    check("a damaged model file ends the run with a clear message",
          "Erreur Externe" in r.stderr and "MD2" in r.stderr, r.stderr)

finish()

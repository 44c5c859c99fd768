"""Keys, lever switches, lamps, LEDs, the fader cap, the display glass and the panel face."""

import numpy as np
import artlib as al
import wells

# Lens colours: heads A..D and the panel's always-lit lamp.
HEAD_COLOURS = {
    "a": al.hex_rgb(0xff3a24),   # red
    "b": al.hex_rgb(0xffa21e),   # amber
    "c": al.hex_rgb(0x43f06a),   # green
    "d": al.hex_rgb(0x36a8ff),   # blue
}
POWER_COLOUR = al.hex_rgb(0xff5a1e)

KEY_COLOURS = {
    "grey": al.hex_rgb(0xc9c4b8),
    "red": al.hex_rgb(0xc63a2c),
    "orange": al.hex_rgb(0xe0782c),
    "yellow": al.hex_rgb(0xe6c13e),
    "cream": al.hex_rgb(0xe9e0ca),
}


def key(width, height, colour, down):
    """A chunky plastic key cap with a dished top; pressed caps sink, darken and lose their shadow."""
    cv = al.Canvas(width, height, ss=3)
    margin_x, margin_top, margin_bottom = 6.0, 4.0, 9.0
    bw, bh = width - 2 * margin_x, height - margin_top - margin_bottom
    radius = min(bw, bh) * 0.2
    sink = 2.5 if down else 0.0

    base = cv.coverage(al.rounded_rect(cv, margin_x, margin_top + 2.5, bw, bh, radius))
    if down:
        cv.shadow(base, 0.5, 1.0, 1.2, 0.55)
    else:
        cv.shadow(base, 1.5, 4.0, 3.5, 0.7)
        cv.shadow(base, 0.5, 1.5, 1.0, 0.45)

    # The cap body: sides taper inwards to a top face with a shallow finger dish.
    body_d = al.rounded_rect(cv, margin_x, margin_top + sink, bw, bh + 2.5 - sink, radius)
    top_inset = 4.0
    top_d = al.rounded_rect(cv, margin_x + top_inset, margin_top + sink + top_inset * 0.6,
                            bw - 2 * top_inset, bh - top_inset * 1.6, radius * 0.75)
    side = np.clip(-body_d / top_inset, 0, 1)
    height_map = 7.0 * np.sqrt(1 - (1 - side) ** 2)
    cx, cy = width / 2, margin_top + sink + bh * 0.45
    dish = ((cv.x - cx) / (bw * 0.5)) ** 2 + ((cv.y - cy) / (bh * 0.5)) ** 2
    on_top = 1 - al.smoothstep(-1.0, 0.5, top_d)
    height_map = height_map - 1.4 * np.clip(1 - dish, 0, 1) ** 2 * on_top

    shade = 0.8 if down else 1.0
    albedo = np.asarray(colour) * shade
    grain = al.noise(cv.x.shape, 11, scale=1.5 * cv.ss) * 0.012
    rgb = al.shade(cv, height_map, albedo[None, None, :] + grain[..., None],
                   ambient=0.42, diffuse=0.62, spec=0.16 * shade, shininess=14)
    sides = 1 - on_top
    rgb = rgb * (1 - 0.12 * sides[..., None])
    cv.paint(rgb, cv.coverage(body_d))
    return cv.image()


def lever_switch(position):
    """Chrome bat lever in a threaded bushing and hex nut on a washer; position 0 up, 1 centre, 2 down."""
    size = 112
    cv = al.Canvas(size, size, ss=3)
    c = size / 2

    washer = cv.coverage(al.circle(cv, c, c, 29.0))
    cv.shadow(washer, 1.0, 2.5, 2.5, 0.7)
    r = np.hypot(cv.x - c, cv.y - c)
    washer_h = 2.0 * np.clip((29.0 - r) / 3.0, 0, 1)
    nut_d = _hexagon(cv, c, c, 20.0)
    nut = cv.coverage(nut_d)
    nut_h = washer_h + 5.0 * np.clip(-nut_d / 3.0, 0, 1)
    bushing_d = al.circle(cv, c, c, 11.0)
    bushing_h = nut_h + 3.0 * np.clip(-bushing_d / 2.0, 0, 1)
    bushing = cv.coverage(bushing_d)
    threads = 0.25 * np.sin(r * 4.5) * (r < 10.5) * (r > 7.0)
    height = np.maximum(np.maximum(washer_h * (r < 29.5), nut_h * (nut_d < 0.5)), bushing_h * (bushing_d < 0.5)) + threads

    metal = al.chrome(cv, height, tint=(0.96, 0.97, 1.0), gain=0.95)
    cv.paint(metal * 0.82, washer)
    cv.paint(al.chrome(cv, height, gain=1.0), nut)
    cv.paint(al.chrome(cv, height, gain=0.9) * 0.85, bushing)
    hole = cv.coverage(al.circle(cv, c, c, 7.5))
    cv.paint(np.array([0.03, 0.03, 0.03]), hole * 0.9)

    _lever(cv, c, position)
    return cv.image()


def _hexagon(cv, cx, cy, r):
    dx, dy = np.abs(cv.x - cx), np.abs(cv.y - cy)
    k = np.array([-0.8660254, 0.5, 0.57735])
    dot = np.minimum(k[0] * dx + k[1] * dy, 0)
    px, py = dx - 2 * dot * k[0], dy - 2 * dot * k[1]
    px = px - np.clip(px, -k[2] * r, k[2] * r)
    py = py - r
    return np.hypot(px, py) * np.sign(py) - 1.5


def _lever(cv, c, position):
    if position == 1:
        # Seen end-on: a stubby cylinder with a ball tip pointing at the viewer.
        stem = cv.coverage(al.circle(cv, c, c, 7.0))
        cv.shadow(stem, 5.0, 7.0, 3.5, 0.6)
        ball_d = al.circle(cv, c, c - 0.5, 10.0)
        r = np.hypot(cv.x - c, cv.y - c + 0.5)
        h = 20 + np.sqrt(np.clip(10.0 ** 2 - r ** 2, 0, None)) * 1.6
        cv.paint(al.chrome(cv, h, gain=1.05), cv.coverage(ball_d))
        return
    direction = -1.0 if position == 0 else 1.0
    tip_y = c + direction * 37.0
    length = np.clip((cv.y - c) * direction / 37.0, 0, 1)
    half_width = 7.0 - 2.8 * length
    across = cv.x - c
    bat_d = np.maximum(np.abs(across) - half_width, np.maximum(-(cv.y - c) * direction, (cv.y - tip_y) * direction))
    bat = cv.coverage(bat_d)
    ball_d = al.circle(cv, c, tip_y, 7.5)
    ball = cv.coverage(ball_d)
    shape = np.maximum(bat, ball)
    # Higher parts cast their shadow further.
    for k, reach in enumerate((0.35, 0.7, 1.0)):
        part = shape * (length <= reach) if k < 2 else shape
        cv.shadow(part, 2.0 + 5 * reach, 3.0 + 6 * reach, 1.5 + 2 * reach, 0.28)
    bat_h = 10 + 14 * length + np.sqrt(np.clip(half_width ** 2 - across ** 2, 0, None)) * 1.4
    rb = np.hypot(cv.x - c, cv.y - tip_y)
    ball_h = 24 + np.sqrt(np.clip(7.5 ** 2 - rb ** 2, 0, None)) * 1.5
    h = np.where(ball_d < 0.3, np.maximum(ball_h, bat_h * (bat_d < 0)), bat_h)
    cv.paint(al.chrome(cv, h, gain=1.0), shape)


def lens_light(cv, cx, cy, radius, colour, lit, bezel, glow_reach):
    """A domed lens in a bezel; lit lenses burn white at the core and throw a coloured halo."""
    r = np.hypot(cv.x - cx, cv.y - cy)
    outer = radius + bezel
    ring = cv.coverage(al.circle(cv, cx, cy, outer))
    if lit:
        cv.glow(ring, colour, glow_reach * 0.55, 1.3)
        cv.glow(ring, colour, glow_reach * 0.25, 0.8)
    cv.shadow(ring, 0.8, 2.0, 2.0, 0.65 if not lit else 0.3)
    ring_h = 3.0 * np.sqrt(np.clip(1 - ((r - radius - bezel / 2) / (bezel / 2 + 0.5)) ** 2, 0, 1))
    cv.paint(al.chrome(cv, ring_h, gain=0.85) * 0.9, ring)
    if lit:
        cv.paint(colour * 0.5, ring * 0.18)

    lens = cv.coverage(al.circle(cv, cx, cy, radius))
    dome = np.sqrt(np.clip(radius ** 2 - r ** 2, 0, None)) * 0.8
    facets = 0.25 * np.cos(r * 9.0 / radius * np.pi) * (r < radius)
    if lit:
        core = np.exp(-(r / (radius * 0.5)) ** 2)[..., None]
        rim = al.smoothstep(radius * 0.5, radius, r)[..., None]
        hot = np.minimum(colour * 0.5 + 0.55, 1)
        rgb = colour * (1.0 - 0.3 * rim) * (1 - core) + hot * core
        rgb = rgb + al.shade(cv, dome + facets, np.zeros(3), spec=0.45, shininess=60)
        cv.paint(np.clip(rgb, 0, 1), lens)
    else:
        albedo = colour * 0.16 + 0.02
        rgb = al.shade(cv, dome + facets, albedo[None, None, :], ambient=0.5, diffuse=0.6, spec=0.75, shininess=70)
        inner = np.exp(-((r / radius) ** 2) * 2.0)[..., None]
        cv.paint(rgb * (0.7 + 0.3 * inner), lens)


def lamp(size, colour, lit):
    cv = al.Canvas(size, size, ss=3)
    radius = size * 0.27
    lens_light(cv, size / 2, size / 2, radius, colour, lit, bezel=size * 0.085, glow_reach=size * 0.22)
    return cv.image()


def led(colour, lit):
    size = 44
    cv = al.Canvas(size, size, ss=3)
    c = size / 2
    holder = cv.coverage(al.circle(cv, c, c, 12.5))
    if lit:
        cv.glow(holder, colour, 5.0, 1.4)
    cv.shadow(holder, 0.5, 1.5, 1.5, 0.6)
    r = np.hypot(cv.x - c, cv.y - c)
    holder_h = 2.5 * np.clip((12.5 - r) / 2.5, 0, 1)
    cv.paint(al.shade(cv, holder_h, np.full(3, 0.06), spec=0.3, shininess=20), holder)
    lens = cv.coverage(al.circle(cv, c, c, 9.0))
    dome = np.sqrt(np.clip(81 - r ** 2, 0, None)) * 0.9
    if lit:
        core = np.exp(-(r / 4.5) ** 2)[..., None]
        hot = np.minimum(colour * 0.5 + 0.55, 1)
        rgb = colour * (1 - core) + hot * core + al.shade(cv, dome, np.zeros(3), spec=0.5, shininess=50)
        cv.paint(np.clip(rgb, 0, 1), lens)
        cv.glow(lens, colour, 2.0, 0.35)
    else:
        rgb = al.shade(cv, dome, colour * 0.2 + 0.025, ambient=0.5, diffuse=0.6, spec=0.7, shininess=60)
        cv.paint(rgb, lens)
    return cv.image()


def fader_cap():
    """Step slider cap: a ribbed black plastic grip with a cream index line across its middle."""
    w, h = 68, 88
    cv = al.Canvas(w, h, ss=3)
    body_d = al.rounded_rect(cv, 6, 4, w - 12, h - 12, 7)
    body = cv.coverage(body_d)
    cv.shadow(body, 1.5, 4.0, 3.0, 0.75)
    edge = np.clip(-body_d / 5.0, 0, 1)
    height = 8.0 * np.sqrt(1 - (1 - edge) ** 2)
    centre = h / 2 - 2
    ribs = 0.6 * np.abs(np.sin((cv.y - centre) * np.pi / 5.0)) * (edge > 0.9) * (np.abs(cv.y - centre) > 6)
    bow = 2.0 * ((cv.y - centre) / (h / 2)) ** 2
    height = height - ribs + bow * (edge > 0.5)
    rgb = al.shade(cv, height, np.full(3, 0.11), spec=0.3, shininess=18)
    line = cv.coverage(np.maximum(np.abs(cv.y - centre) - 2.2, np.abs(cv.x - w / 2) - (w / 2 - 10)))
    rgb = rgb * (1 - line[..., None]) + al.shade(cv, height, KEY_COLOURS["cream"], spec=0.2) * line[..., None]
    cv.paint(rgb, body)
    return cv.image()


def crt_glass():
    """The glass over the score display: dark rounded corners, a vignette, faint scan lines and a sheen."""
    w, h = 820, 460
    cv = al.Canvas(w, h, ss=1)
    d = al.rounded_rect(cv, 0, 0, w, h, 34)
    inside = cv.coverage(d + 6)
    edge_dist = -d
    vignette = 0.62 * (1 - al.smoothstep(0, 70, edge_dist)) ** 1.6
    corner = ((cv.x - w / 2) / (w / 2)) ** 2 * ((cv.y - h / 2) / (h / 2)) ** 2
    shade = np.clip(vignette + 0.25 * corner, 0, 1)
    scan = 0.045 * (np.floor(cv.y / 2) % 2)
    alpha = np.clip(shade + scan * inside, 0, 1)
    cv.paint(np.zeros(3), alpha * inside + (1 - inside))
    # A broad sheen from the upper left, bounded by a soft curve, and a bright lip along the top edge.
    curve = (cv.y - 10) - 0.42 * (h - 40) * (1 - ((cv.x - 40) / (w * 0.75)) ** 2)
    sheen = (1 - al.smoothstep(-30, 30, curve)) * (1 - al.smoothstep(0, w * 0.9, cv.x)) * 0.085
    lip = np.exp(-((edge_dist - 7) / 2.5) ** 2) * (1 - al.smoothstep(0, h * 0.6, cv.y)) * 0.22
    cv.paint(np.array([0.92, 1.0, 0.96]), (sheen + lip) * inside)
    spot = np.exp(-(((cv.x - 150) / 120) ** 2 + ((cv.y - 70) / 45) ** 2)) * 0.07
    cv.paint(np.ones(3), spot * inside)
    return cv.image()


def face(layout=None):
    """Panel face: dark satin paint over metal, with orange-peel texture, grain and a bevelled edge,
    cut and fitted around the panel's windows (see wells.py)."""
    w, h = 2720, 1840
    cv = al.Canvas(w, h, ss=1)
    peel = al.noise((h, w), 21, scale=6.0) * 0.035 + al.noise((h, w), 22, scale=1.6) * 0.02
    grain = np.random.default_rng(23).standard_normal((h, w)) * 0.005
    blotch = al.noise((h, w), 24, scale=260.0) * 0.012
    edge = np.minimum(np.minimum(cv.x, w - cv.x), np.minimum(cv.y, h - cv.y))
    bevel = 5.0 * np.clip(edge / 10.0, 0, 1)
    height = peel + bevel
    base = al.hex_rgb(0x2a2926)
    light = 1.0 + 0.10 * (1 - cv.y / h) - 0.05 * (cv.x / w)
    albedo = base[None, None, :] * (light + blotch)[..., None] + grain[..., None]
    rgb = al.shade(cv, height, albedo, ambient=0.5, diffuse=0.55, spec=0.05, shininess=10)
    cv.paint(rgb, np.ones((h, w)))
    for x, y in ((28, 28), (w - 28, 28), (28, h - 28), (w - 28, h - 28)):
        _screw(cv, x, y)
    wells.draw_wells(cv, layout if layout is not None else wells.load_layout())
    return cv.image()


def _screw(cv, cx, cy):
    """A countersunk hex socket screw, drawn into a small window of the face."""
    r0 = 15
    ys, xs = slice(int(cy - 24), int(cy + 24)), slice(int(cx - 24), int(cx + 24))
    sub = al.Canvas(48, 48, ss=3)
    lx, ly = cx - xs.start, cy - ys.start
    head = sub.coverage(al.circle(sub, lx, ly, r0))
    sub.shadow(head, 0.5, 1.5, 2.0, 0.6)
    r = np.hypot(sub.x - lx, sub.y - ly)
    dome = np.sqrt(np.clip(r0 ** 2 - r ** 2, 0, None)) * 0.35
    socket_d = _hexagon(sub, lx, ly, 5.5)
    dome = dome - 3.0 * (socket_d < 0)
    metal = al.chrome(sub, dome, gain=0.75) * 0.8
    sub.paint(metal, head)
    sub.paint(np.full(3, 0.02), sub.coverage(socket_d) * 0.85)
    patch = sub.image()
    a = patch[..., 3:4]
    cv.rgba[ys, xs] = patch + cv.rgba[ys, xs] * (1 - a)

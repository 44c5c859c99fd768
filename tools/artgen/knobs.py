"""Film strips of the knobs and selectors: 61 square frames in one column, frame f showing the
pointer at -150 + 5 f degrees (0 = straight up, clockwise positive)."""

import math
import numpy as np
import artlib as al

FRAMES = 61


def pointer_angle(frame):
    return math.radians(-150 + 5 * frame)


def polar(cv, c, angle):
    dx, dy = cv.x - c, cv.y - c
    r = np.hypot(dx, dy)
    along = dx * math.sin(angle) - dy * math.cos(angle)   # towards the pointer
    across = dx * math.cos(angle) + dy * math.sin(angle)
    phi = np.arctan2(dy, dx)
    return r, along, across, phi


def spun_metal(cv, r, phi, base, seed):
    """Concentric machining marks: a light cone along the light direction plus fine ring noise."""
    light_phi = math.atan2(al.LIGHT[1], al.LIGHT[0])
    cone = np.abs(np.cos(phi - light_phi)) ** 6
    rings = np.interp(r, np.linspace(0, r.max() + 1, 400),
                      np.random.default_rng(seed).standard_normal(400)) * 0.025
    v = base + 0.22 * cone - 0.06 + rings
    return np.stack([v, v, v * 1.02], axis=2)


def knurled_knob(size, frame, style):
    cv = al.Canvas(size, size, ss=3)
    c = size / 2
    angle = pointer_angle(frame)
    r, along, across, phi = polar(cv, c, angle)
    R = size * style["radius"]
    Rt = R * style["cap"]
    skirt_h, cap_h = 9.0, 11.0

    body = cv.coverage(r - R)
    cv.shadow(body, size * 0.025, size * 0.05, size * 0.05, 0.75)
    cv.shadow(body, 0.5, 1.2, 1.2, 0.5)

    # Cone-shaped knurled skirt rising to a spun cap with a small chamfer.
    t = np.clip((R - r) / (R - Rt), 0, 1)
    height = skirt_h * (1 - (1 - t) ** 1.6)
    ridges = np.abs(np.sin(style["ridges"] * (phi + angle) / 2))
    in_skirt = al.smoothstep(Rt - 0.5, Rt + 1.0, r) * (1 - al.smoothstep(R - 2.5, R, r))
    height = height - 1.6 * ridges ** 0.7 * in_skirt
    cap = 1 - al.smoothstep(Rt - 1.6, Rt, r)
    height = height + cap * (cap_h - skirt_h + 0.8 * (1 - (r / Rt) ** 2))

    skirt_rgb = al.shade(cv, height, np.full(3, style["skirt"]), spec=0.35, shininess=18)
    cap_albedo = spun_metal(cv, r, phi, style["metal"], 7)
    cap_rgb = al.shade(cv, height, cap_albedo, ambient=0.55, diffuse=0.5, spec=0.3, shininess=40)
    bevel = al.smoothstep(Rt - 2.0, Rt - 0.6, r) * cap
    cap_rgb = cap_rgb * (1 - 0.45 * bevel[..., None])
    rgb = skirt_rgb * (1 - cap[..., None]) + cap_rgb * cap[..., None]

    # Pointer: an engraved black line on the cap, continued by a white index on the skirt.
    line = cv.coverage(np.maximum(np.abs(across) - size * 0.018, np.maximum(R * 0.22 - along, along - Rt + 2.2)))
    line = line * (along > 0)
    rgb = rgb * (1 - line[..., None]) + np.array([0.04, 0.04, 0.04]) * line[..., None]
    index = cv.coverage(np.maximum(np.abs(across) - size * 0.021, np.maximum(Rt + 1.5 - along, along - R + 1.2)))
    index = index * (along > 0)
    paint_rgb = al.shade(cv, height, np.array([0.93, 0.90, 0.82]), spec=0.2)
    rgb = rgb * (1 - index[..., None]) + paint_rgb * index[..., None]

    cv.paint(rgb, body)
    return cv.image()


def bar_selector(size, frame, style):
    """A round fluted base under a raised pointer bar with a cream inlay toward its pointed end."""
    cv = al.Canvas(size, size, ss=3)
    c = size / 2
    angle = pointer_angle(frame)
    r, along, across, phi = polar(cv, c, angle)
    R = size * style["radius"]

    base = cv.coverage(r - R)
    cv.shadow(base, size * 0.02, size * 0.04, size * 0.045, 0.7)

    bar_half = R * 0.24
    bar_len = R * 0.97
    taper = bar_half * (1 - 0.5 * np.clip(along / bar_len, 0, 1))
    bar_d = np.maximum(np.abs(across) - taper + 1.5, np.abs(along) - bar_len + 1.5) - 1.5
    bar = cv.coverage(bar_d)
    bar_shadow = al.shift(bar, size * 0.03 * cv.ss, size * 0.05 * cv.ss)

    t = np.clip((R - r) / (R * 0.22), 0, 1)
    height = 6.0 * (1 - (1 - t) ** 2)
    flutes = np.abs(np.sin(style["ridges"] * (phi + angle) / 2)) ** 0.5
    height = height - 1.2 * flutes * al.smoothstep(R * 0.72, R * 0.8, r) * (r < R)
    inner = np.clip(-bar_d / (bar_half * 0.6), 0, 1)
    bar_height = 6.0 + 8.0 * np.sqrt(1 - (1 - inner) ** 2)
    height = np.maximum(height, bar_height * (bar_d < 0.6))

    on_bar = np.clip(bar, 0, 1)[..., None]
    base_rgb = al.shade(cv, height, np.full(3, style["body"]), spec=0.3, shininess=20)
    bar_rgb = al.shade(cv, height, np.full(3, style["bar"]), ambient=0.3, diffuse=0.8, spec=0.55, shininess=34)
    rgb = base_rgb * (1 - on_bar) + bar_rgb * on_bar
    shadow = al.blur(bar_shadow, size * 0.025 * cv.ss) * (1 - bar) * 0.55
    rgb = rgb * (1 - shadow[..., None])

    inlay = cv.coverage(np.maximum(np.abs(across) - size * 0.022, np.maximum(R * 0.05 - along, along - bar_len + R * 0.1)))
    paint = al.shade(cv, height, np.array([0.95, 0.91, 0.80]), spec=0.25)
    rgb = rgb * (1 - inlay[..., None]) + paint * inlay[..., None]

    cv.paint(rgb, base)
    return cv.image()


KNOBS = {
    "knobM": (128, knurled_knob, {"radius": 0.43, "cap": 0.72, "ridges": 44, "skirt": 0.075, "metal": 0.62}),
    "knobS": (100, knurled_knob, {"radius": 0.42, "cap": 0.70, "ridges": 36, "skirt": 0.075, "metal": 0.62}),
    "selL": (120, bar_selector, {"radius": 0.42, "ridges": 28, "body": 0.15, "bar": 0.07}),
    "selS": (100, bar_selector, {"radius": 0.41, "ridges": 24, "body": 0.15, "bar": 0.07}),
}


def strip(name, frames=range(FRAMES)):
    size, make, style = KNOBS[name]
    return np.concatenate([make(size, f, style) for f in frames], axis=0)

"""Small raster toolkit for the panel artwork: supersampled shape masks, height-field lighting,
chrome reflection, blur, compositing and PNG output. All images are premultiplied float RGBA
arrays of shape (height, width, 4) in the range 0..1 while they are built."""

import numpy as np
from PIL import Image

LIGHT = np.array([-0.42, -0.72, 0.95])
LIGHT = LIGHT / np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0.0, 0.0, 1.0])
HALF = HALF / np.linalg.norm(HALF)


class Canvas:
    """A supersampled drawing surface; coordinates are in output pixels."""

    def __init__(self, width, height, ss=3):
        self.width, self.height, self.ss = width, height, ss
        ys, xs = np.mgrid[0:height * ss, 0:width * ss].astype(np.float64)
        self.x = (xs + 0.5) / ss
        self.y = (ys + 0.5) / ss
        self.rgba = np.zeros((height * ss, width * ss, 4))

    def coverage(self, distance):
        """Anti-aliased coverage of a signed distance field (negative inside)."""
        return np.clip(0.5 - distance * self.ss, 0.0, 1.0)

    def paint(self, rgb, alpha):
        """Composites premultiplied colour rgb (H,W,3 or 3) with alpha (H,W) over the canvas."""
        alpha = np.clip(alpha, 0.0, 1.0)[..., None]
        src = np.concatenate([np.broadcast_to(rgb, self.rgba[..., :3].shape) * alpha, alpha], axis=2)
        self.rgba = src + self.rgba * (1.0 - alpha)

    def shadow(self, mask, dx, dy, radius, opacity):
        """Soft black shadow of a coverage mask, offset by (dx, dy) output pixels."""
        shifted = shift(mask, dx * self.ss, dy * self.ss)
        self.paint(np.zeros(3), blur(shifted, radius * self.ss) * opacity)

    def glow(self, mask, rgb, radius, opacity):
        """Coloured halo of a mask, faded out before the image edge so no square edge shows."""
        cx, cy = self.width / 2, self.height / 2
        reach = min(cx, cy)
        window = 1 - smoothstep(reach * 0.7, reach - 0.5, np.hypot(self.x - cx, self.y - cy))
        self.paint(np.asarray(rgb), blur(mask, radius * self.ss) * opacity * window)

    def image(self):
        """Box-filters the supersampled canvas down to output resolution (premultiplied)."""
        s = self.ss
        h, w = self.height, self.width
        return self.rgba.reshape(h, s, w, s, 4).mean(axis=(1, 3))


def circle(cv, cx, cy, r):
    return np.hypot(cv.x - cx, cv.y - cy) - r


def rounded_rect(cv, x, y, w, h, r):
    qx = np.abs(cv.x - (x + w / 2)) - (w / 2 - r)
    qy = np.abs(cv.y - (y + h / 2)) - (h / 2 - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    return outside + np.minimum(np.maximum(qx, qy), 0) - r


def capsule(cv, ax, ay, bx, by, r):
    px, py = cv.x - ax, cv.y - ay
    vx, vy = bx - ax, by - ay
    t = np.clip((px * vx + py * vy) / (vx * vx + vy * vy), 0, 1)
    return np.hypot(px - vx * t, py - vy * t) - r


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def shift(a, dx, dy):
    """Shifts an array by whole samples, filling with zeros."""
    dx, dy = int(round(dx)), int(round(dy))
    out = np.zeros_like(a)
    h, w = a.shape[:2]
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    out[yd, xd] = a[ys, xs]
    return out


def _box(a, r, axis):
    if r < 1:
        return a
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return (hi - lo) / (2 * r + 1)


def blur(a, radius):
    """Approximately Gaussian blur (three box passes) with the given standard deviation in samples."""
    r = int(round(radius * 0.9))
    for _ in range(3):
        a = _box(_box(a, r, 0), r, 1)
    return a


def normals(cv, height):
    gy, gx = np.gradient(height)
    gx, gy = gx * cv.ss, gy * cv.ss
    n = np.stack([-gx, -gy, np.ones_like(height)], axis=2)
    return n / np.linalg.norm(n, axis=2, keepdims=True)


def shade(cv, height, albedo, ambient=0.38, diffuse=0.72, spec=0.25, shininess=24.0):
    """Lambert plus Blinn lighting of a height field (output pixels) lit from the upper left."""
    n = normals(cv, height)
    ndl = np.clip(n @ LIGHT, 0, 1)
    ndh = np.clip(n @ HALF, 0, 1)
    flat = ambient + diffuse * LIGHT[2]
    lit = np.asarray(albedo) * ((ambient + diffuse * ndl) / flat)[..., None]
    return lit + (spec * ndh ** shininess)[..., None]


def chrome(cv, height, tint=(1.0, 1.0, 1.0), gain=1.0):
    """Mirror metal: the reflected direction looks up into a studio with a soft box at the upper left."""
    n = normals(cv, height)
    rx, ry, rz = 2 * n[..., 2] * n[..., 0], 2 * n[..., 2] * n[..., 1], 2 * n[..., 2] ** 2 - 1
    sky = 0.30 + 0.32 * np.clip(-ry * 0.5 + 0.5, 0, 1)
    softbox = 1.1 * np.exp(-((rx + 0.38) ** 2 + (ry + 0.55) ** 2) * 7.0)
    rim = 0.35 * np.exp(-((rx - 0.6) ** 2 + (ry - 0.4) ** 2) * 6.0)
    horizon = -0.22 * np.exp(-((ry - 0.18) ** 2) * 30.0) * (rz < 0.9)
    v = np.clip((sky + softbox + rim + horizon) * gain, 0, 1.4)
    return v[..., None] * np.asarray(tint)


def noise(shape, seed, scale=1.0):
    """Deterministic smooth noise: white noise at 1/scale resolution, resized bicubically."""
    rng = np.random.default_rng(seed)
    h, w = shape
    sh, sw = max(2, int(h / scale)), max(2, int(w / scale))
    base = rng.standard_normal((sh, sw)).astype(np.float32)
    img = Image.fromarray(base, mode="F").resize((w, h), Image.BICUBIC)
    return np.asarray(img, dtype=np.float64)


def to_rgba8(premultiplied):
    a = premultiplied[..., 3:4]
    rgb = np.where(a > 1e-6, premultiplied[..., :3] / np.maximum(a, 1e-6), 0.0)
    out = np.concatenate([rgb, a], axis=2)
    return (np.clip(out, 0, 1) * 255 + 0.5).astype(np.uint8)


def save_png(premultiplied, path):
    Image.fromarray(to_rgba8(premultiplied), mode="RGBA").save(path, optimize=True)


def hex_rgb(value):
    return np.array([(value >> 16) & 255, (value >> 8) & 255, value & 255]) / 255.0

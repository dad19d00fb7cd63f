"""Writes a photo-like JPEG for the opening benchmark.

    make_photo.py WIDTH HEIGHT SEED OUT.jpg

Random colour fields at five scales summed (smooth areas and edges at every
size, like a photograph), scaled up, with a camera's fine grain on top;
quality 90 with 4:2:0 chroma, as cameras and phones write. The same
arguments give the same file.
"""
import sys

import numpy as np
from PIL import Image

width, height, seed, out = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
rng = np.random.default_rng(seed)

# The fields at a quarter of the size, in floating point.
qw, qh = width // 4, height // 4
base = np.zeros((qh, qw, 3), np.float32)
for step, weight in ((256, 60), (64, 40), (16, 25), (4, 12), (1, 6)):
    cells = rng.normal(0.0, 1.0, (qh // step + 2, qw // step + 2, 3)).astype(np.float32)
    layer = np.stack([np.asarray(Image.fromarray(cells[:, :, c], "F").resize((qw, qh), Image.BICUBIC))
                      for c in range(3)], axis=2)
    base += weight * layer
base = np.clip(base + 128.0, 0, 255).astype(np.uint8)

picture = np.asarray(Image.fromarray(base, "RGB").resize((width, height), Image.BICUBIC)).copy()
for top in range(0, height, 512):
    band = picture[top:top + 512]
    grain = rng.normal(0.0, 5.0, band.shape).astype(np.int16)
    picture[top:top + 512] = np.clip(band.astype(np.int16) + grain, 0, 255).astype(np.uint8)
Image.fromarray(picture, "RGB").save(out, "JPEG", quality=90, subsampling=2)

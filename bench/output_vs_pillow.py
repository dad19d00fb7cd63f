#!/usr/bin/python3
"""Times the program's JPEG, PNG and GIF writes against Pillow's, alternating.

One 6000 x 4000 picture (smooth gradients with a little noise, like a
photograph) is made with Pillow and stored as a BMP file; output_bench loads
the same file, so both sides encode the same pixels at the settings dialog's
defaults: JPEG quality 80 (4:2:0, baseline) and PNG zlib level 6. For GIF,
Pillow's side is quantize() (a median cut to 256 colours, no dithering) and
save; the program reduces the colours its own way, and the mean error of
each GIF against the picture (absolute, a channel) is printed besides.
Each round runs one write of the program (ImgOut, timed inside output_bench)
and one Pillow write of the same format, the order swapped every round, and
prints the minimum and median of each with the ratio program / Pillow. Both
sides write warm (after one untimed write); the program's write includes
what Pillow's does not: writing a temporary file, syncing it to disk and
putting it in place of the target.

    bench/output_vs_pillow.py [build/bench/output_bench] [rounds]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from processor import describe

try:
    from PIL import Image, ImageChops, features
except ImportError:
    print("python3-pil is not installed; nothing to compare with")
    sys.exit(0)

WIDTH, HEIGHT = 6000, 4000
# Each format's writer, and the goal for the time of the program's write
# over Pillow's.
FORMATS = [
    ("jpg", lambda im, path: im.save(path, "JPEG", quality=80), 1.2),
    ("png", lambda im, path: im.save(path, "PNG", compress_level=6), 1.2),
    ("gif", lambda im, path: im.quantize().save(path, "GIF"), 1.5),
]


def picture():
    size = (WIDTH, HEIGHT)
    across = Image.linear_gradient("L").rotate(90).resize(size)
    down = Image.linear_gradient("L").resize(size)
    rings = Image.radial_gradient("L").resize(size)
    noise = Image.effect_noise(size, 6)
    channels = [ImageChops.add(c, noise, 1.0, -128) for c in (across, down, rings)]
    return Image.merge("RGB", channels)


def mean_error(im, path):
    """Mean absolute difference a channel between im and the file at path."""
    with Image.open(path) as written:
        difference = ImageChops.difference(im, written.convert("RGB"))
    counts = difference.histogram()  # 256 values for each of the three channels
    return sum((value % 256) * n for value, n in enumerate(counts)) / (3 * WIDTH * HEIGHT)



def time_program(bench, fmt, env):
    out = subprocess.run(
        [bench, f"--benchmark_filter=^ImgOutWrite/{fmt}/", "--benchmark_min_time=0.01",
         "--benchmark_min_warmup_time=0.2", "--benchmark_format=json"],
        check=True, capture_output=True, text=True, env=env).stdout
    run = json.loads(out)["benchmarks"][0]
    return run["real_time"] / 1000.0, run.get("extra_copies", float("nan"))  # ms to s


def time_pillow(im, save, path):
    start = time.perf_counter()
    save(im, path)
    return time.perf_counter() - start


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/bench/output_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    print(describe())
    print(f"Pillow {Image.__version__} (libjpeg-turbo {features.version('jpg')}, "
          f"zlib {features.version('zlib')}), {WIDTH} x {HEIGHT}, {rounds} rounds, "
          f"load average {os.getloadavg()[0]:.1f}: a shared machine, expect noise")
    with tempfile.TemporaryDirectory(dir=".") as folder:
        source = os.path.join(folder, "picture.bmp")
        im = picture()
        im.save(source)
        env = dict(os.environ, GS_BENCH_PICTURE=os.path.abspath(source),
                   GS_BENCH_OUTPUT=os.path.abspath(folder))
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        times = {fmt: {"program": [], "pillow": []} for fmt, _, _ in FORMATS}
        # Both sides write warm: output_bench writes untimed first, and so
        # does Pillow here.
        for fmt, save, _ in FORMATS:
            save(im, os.path.join(folder, "pillow." + fmt))
        copies = {}
        for r in range(rounds):
            for fmt, save, _ in FORMATS:
                path = os.path.join(folder, "pillow." + fmt)
                steps = [("program", lambda: time_program(bench, fmt, env)),
                         ("pillow", lambda: (time_pillow(im, save, path), None))]
                for side, step in (steps if r % 2 == 0 else reversed(steps)):
                    seconds, extra = step()
                    times[fmt][side].append(seconds)
                    if extra is not None:
                        copies[fmt] = extra
        for fmt, _, goal in FORMATS:
            p, q = times[fmt]["program"], times[fmt]["pillow"]
            ratio_min = min(p) / min(q)
            ratio_median = statistics.median(p) / statistics.median(q)
            verdict = "within" if ratio_min <= goal else "beyond"
            print(f"{fmt}: program min {min(p) * 1000:7.1f} ms median {statistics.median(p) * 1000:7.1f} ms"
                  f" | Pillow min {min(q) * 1000:7.1f} ms median {statistics.median(q) * 1000:7.1f} ms"
                  f" | ratio min {ratio_min:4.2f} median {ratio_median:4.2f}"
                  f" ({verdict} the {goal} x goal); extra memory {copies[fmt]:.2f} copies")
            if fmt == "gif":
                ours = mean_error(im, os.path.join(folder, "out.gif"))
                theirs = mean_error(im, os.path.join(folder, "pillow.gif"))
                verdict = "within" if ours <= theirs else "beyond"
                print(f"gif mean error a channel: program {ours:.2f} | Pillow {theirs:.2f}"
                      f" ({verdict} the goal of at most Pillow's)")


if __name__ == "__main__":
    main()

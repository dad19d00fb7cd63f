#!/usr/bin/python3
"""Holds the engine's pass 1 against OpenCV's warpAffine, run by run.

The picture is 6000 x 4000 (three channels, eight bits), turned by 30 degrees
about its centre into its outer frame of 7198 x 6466, on all threads. The
engine runs in build/bench/engine_pass_timer, one render per request, so the
two can alternate: for each mode, engine, OpenCV, engine, OpenCV, ... for
ROUNDS rounds. A shared machine then slows both alike, and the minimum of
each side is the figure to compare (the median shows the spread).

    bench/opencv_warp.py [build/bench/engine_pass_timer] [--rounds N] [--scaling]
                         [--form plain|avx2|avx512] [--one-thread]

--scaling also times the default render (passes 1 to 4) against pass 1, and
one worker against all, alternating likewise. --form holds the engine to that
vector form or a narrower one, to time a machine without AVX-512 here.
--one-thread holds both to a single thread (one engine worker).
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

from processor import describe

try:
    import cv2
    import numpy as np
except ImportError:
    print("python3-opencv is not installed; nothing to compare with")
    sys.exit(0)

SOURCE_W, SOURCE_H = 6000, 4000
FRAME_W, FRAME_H = 7198, 6466
DEGREES = 30.0

# OpenCV flag and the engine mode held against it, with the goal for the
# ratio of their fastest runs.
CASES = [
    ("INTER_NEAREST", cv2.INTER_NEAREST, "nearest", 1.0),
    ("INTER_LINEAR", cv2.INTER_LINEAR, "bilinear", 1.3),
    ("INTER_CUBIC", cv2.INTER_CUBIC, "bicubic4", 1.0),
    ("INTER_LANCZOS4", cv2.INTER_LANCZOS4, "lanczos6", 0.8),
]



def picture():
    y, x = np.mgrid[0:SOURCE_H, 0:SOURCE_W]
    bgr = np.empty((SOURCE_H, SOURCE_W, 3), np.uint8)
    bgr[..., 0] = (x ^ y) & 255
    bgr[..., 1] = y * 255 // SOURCE_H
    bgr[..., 2] = x * 255 // SOURCE_W
    return bgr


def matrix():
    # Frame centre onto picture centre, turned counter-clockwise on screen.
    m = cv2.getRotationMatrix2D((SOURCE_W / 2, SOURCE_H / 2), DEGREES, 1.0)
    m[0, 2] += FRAME_W / 2 - SOURCE_W / 2
    m[1, 2] += FRAME_H / 2 - SOURCE_H / 2
    return m


class Engine:
    """The engine's pass timer, kept running between requests."""

    def __init__(self, path, form=None):
        command = [path] + (["--form", form] if form else [])
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError(f"{path} did not start")

    def run(self, what, workers=0):
        """Milliseconds of one render."""
        self.process.stdin.write(f"{what} {workers}\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer in ("", "?"):
            raise RuntimeError(f"the pass timer does not know {what}")
        return float(answer)

    def close(self):
        self.process.stdin.close()
        self.process.wait()


class OpenCv:
    def __init__(self):
        self.src, self.m = picture(), matrix()
        self.dst = np.empty((FRAME_H, FRAME_W, 3), np.uint8)

    def run(self, flag):
        """Milliseconds of one warp into the same frame."""
        start = time.perf_counter()
        cv2.warpAffine(self.src, self.m, (FRAME_W, FRAME_H), dst=self.dst, flags=flag,
                       borderMode=cv2.BORDER_CONSTANT, borderValue=(128, 128, 128))
        return (time.perf_counter() - start) * 1000.0


def alternate(rounds, first, second):
    """Runs first and second in turn, after one unrecorded run of each."""
    first(), second()
    a, b = [], []
    for _ in range(rounds):
        a.append(first())
        b.append(second())
    return a, b


def summary(times):
    return f"{min(times):8.1f} {statistics.median(times):8.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("timer", nargs="?", default=os.path.join(
        os.path.dirname(__file__), "..", "build", "bench", "engine_pass_timer"))
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--scaling", action="store_true")
    parser.add_argument("--form", choices=["plain", "avx2", "avx512"])
    parser.add_argument("--one-thread", action="store_true")
    args = parser.parse_args()
    rounds = max(args.rounds, 7)
    workers = 1 if args.one_thread else 0
    if args.one_thread:
        cv2.setNumThreads(1)

    print(describe())
    try:
        load = os.getloadavg()[0]
        print(f"load average at start: {load:.1f} (the figures are noisy when the machine is shared)")
    except OSError:
        pass
    print(f"OpenCV {cv2.__version__}, {cv2.getNumThreads()} threads; "
          f"{SOURCE_W} x {SOURCE_H} turned by {DEGREES} degrees into {FRAME_W} x {FRAME_H}; "
          f"{rounds} alternating rounds, ms")
    opencv = OpenCv()
    if not os.path.exists(args.timer):
        for label, flag, _, _ in CASES:
            times = [opencv.run(flag) for _ in range(rounds)]
            print(f"  {label:15s} {summary(times)}  (min, median)")
        return
    engine = Engine(args.timer, args.form)
    if args.form:
        print(f"engine held to the {args.form} form or narrower")
    print(f"  {'mode':10s} {'engine min':>10s} {'median':>8s} {'OpenCV min':>10s} {'median':>8s}"
          f"  ratio of minimums (goal)")
    for label, flag, mode, goal in CASES:
        mine, theirs = alternate(rounds, lambda: engine.run(mode, workers),
                                  lambda: opencv.run(flag))
        ratio = min(mine) / min(theirs)
        verdict = "met" if ratio <= goal else "missed"
        print(f"  {mode:10s} {min(mine):10.1f} {statistics.median(mine):8.1f} "
              f"{min(theirs):10.1f} {statistics.median(theirs):8.1f}  {ratio:5.2f}x {label}"
              f" (<= {goal}x {verdict})")
    if args.scaling:
        render, pass1 = alternate(rounds, lambda: engine.run("default"),
                                  lambda: engine.run("bicubic4"))
        print(f"  default render (passes 1-4) {summary(render)}, pass 1 {summary(pass1)}: "
              f"{min(render) / min(pass1):5.2f}x (goal <= 1.2x)")
        for _, _, mode, _ in CASES:
            one, every = alternate(max(rounds // 3, 3), lambda: engine.run(mode, 1),
                                   lambda: engine.run(mode, 0))
            print(f"  {mode:10s} one worker {summary(one)}, all {summary(every)}: "
                  f"{min(one) / min(every):5.2f}x faster on all (goal >= 6.5x on 8 cores)")
    engine.close()


if __name__ == "__main__":
    main()

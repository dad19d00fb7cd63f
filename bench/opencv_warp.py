#!/usr/bin/python3
"""Times OpenCV's warpAffine on the picture and frame of the engine benchmark.

The picture is 6000 x 4000 (three channels, eight bits), turned by 30 degrees
about its centre into its outer frame of 7198 x 6466, on all threads. With the
path of engine_bench as argument, the engine's pass 1 on all workers is run
too and the ratios engine / OpenCV are printed.

    bench/opencv_warp.py [build/bench/engine_bench]
"""
import json
import math
import subprocess
import sys
import time

try:
    import cv2
    import numpy as np
except ImportError:
    print("python3-opencv is not installed; nothing to compare with")
    sys.exit(0)

SOURCE_W, SOURCE_H = 6000, 4000
FRAME_W, FRAME_H = 7198, 6466
DEGREES = 30.0
REPEATS = 7

# OpenCV flag and the engine cases held against it, with the allowed ratio.
CASES = [
    ("INTER_NEAREST", cv2.INTER_NEAREST, "nearest", 2.0),
    ("INTER_LINEAR", cv2.INTER_LINEAR, "bilinear", 2.0),
    ("INTER_CUBIC", cv2.INTER_CUBIC, "bicubic4", 1.5),
    ("INTER_LANCZOS4", cv2.INTER_LANCZOS4, "lanczos6", 1.0),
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


def time_opencv(src, m, flag):
    dst = np.empty((FRAME_H, FRAME_W, 3), np.uint8)
    cv2.warpAffine(src, m, (FRAME_W, FRAME_H), dst=dst, flags=flag,
                   borderMode=cv2.BORDER_CONSTANT, borderValue=(128, 128, 128))
    times = []
    for _ in range(REPEATS):
        start = time.perf_counter()
        cv2.warpAffine(src, m, (FRAME_W, FRAME_H), dst=dst, flags=flag,
                       borderMode=cv2.BORDER_CONSTANT, borderValue=(128, 128, 128))
        times.append(time.perf_counter() - start)
    return sorted(times)[len(times) // 2]


def time_engine(bench):
    names = "|".join(case[2] for case in CASES)
    out = subprocess.run(
        [bench, f"--benchmark_filter=^Pass1/({names})/workers:all",
         "--benchmark_format=json", "--benchmark_repetitions=3",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    result = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            label = b["run_name"].split("/")[1]
            result[label] = b["real_time"] / 1000.0  # milliseconds to seconds
    return result


def main():
    print(f"OpenCV {cv2.__version__}, {cv2.getNumThreads()} threads, "
          f"{SOURCE_W} x {SOURCE_H} turned by {DEGREES} degrees into {FRAME_W} x {FRAME_H}")
    src, m = picture(), matrix()
    pixels = FRAME_W * FRAME_H
    opencv = {}
    for name, flag, label, _ in CASES:
        seconds = time_opencv(src, m, flag)
        opencv[label] = seconds
        print(f"  {name:15s} {seconds * 1000:8.1f} ms  {pixels / seconds / 1e6:8.1f} M pixels/s")
    if len(sys.argv) < 2:
        return
    engine = time_engine(sys.argv[1])
    print("engine pass 1, all workers:")
    for name, _, label, allowed in CASES:
        if label in engine:
            ratio = engine[label] / opencv[label]
            verdict = "within" if ratio <= allowed else "beyond"
            print(f"  {label:10s} {engine[label] * 1000:8.1f} ms  {pixels / engine[label] / 1e6:8.1f} M pixels/s"
                  f"  {ratio:5.2f} x {name} ({verdict} the {allowed} x goal)")


if __name__ == "__main__":
    main()

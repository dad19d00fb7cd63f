#!/usr/bin/python3
"""Opening a picture whose file is far larger than its picture, against the
same picture in a file of its own size.

    bench/padded_open.py [build/bench/picture_open] [rounds (default 9)]

Pairs, each file opened the program's way (build/bench/picture_open: decoded
ahead, then taken once the file is seen to hold what was decoded) in a fresh
process:

- a 400 x 300 JPEG, and the same file padded with zero bytes to 1 GiB;
- the same for PNG;
- a GIF of one 2000 x 1500 frame (about 4 MB), and one of 120 such frames
  (about 480 MB), of which the viewer shows the first.

The files are made in a temporary folder under /tmp and deleted at the end;
about 2.6 GB must be free there. Every round opens each file of a pair once,
the order of the two alternating from round to round, after one round that
is not counted (it brings the files into the page cache alike). Prints per
file the minimum and median of the wall time and of the child's peak
resident memory (getrusage), the ratios the goals name, and the processor.
Figures on a shared machine are noisy: compare the medians of one run.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from processor import describe

GIB = 1 << 30
NEEDED_FREE = 3 * GIB
FRAMES = 120



def padded(source, target, size):
    """`source` followed by zero bytes up to `size`, written out (not sparse:
    a sparse file's holes read faster than a disk's zero bytes)."""
    shutil.copyfile(source, target)
    block = bytes(1 << 20)
    with open(target, "ab") as out:
        left = size - os.path.getsize(source)
        while left > 0:
            out.write(block[: min(left, len(block))])
            left -= len(block)


def many_frames(source, target, frames):
    """The one-frame GIF `source` with its frame repeated `frames` times: the
    header, the screen and its colour table, the frames, the trailer."""
    with open(source, "rb") as f:
        gif = f.read()
    table = 3 << ((gif[10] & 7) + 1) if gif[10] & 0x80 else 0
    frame_at = 13 + table
    assert gif[frame_at] == 0x2C and gif[-1] == 0x3B, "not the GIF picture_open writes"
    frame = gif[frame_at:-1]
    with open(target, "wb") as out:
        out.write(gif[:frame_at])
        for _ in range(frames):
            out.write(frame)
        out.write(b";")
    del gif, frame


def open_once(program, path):
    """Wall seconds and peak resident megabytes of one fresh process. (The
    kernel counts the memory of the forked copy of this script before the
    program replaced it as the child's too, so this script keeps small.)"""
    start = time.perf_counter()
    child = subprocess.Popen([program, "open", path], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} failed to open {path}")
    return seconds, usage.ru_maxrss / 1024.0


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bench/picture_open")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    if not os.access(program, os.X_OK):
        sys.exit(f"{program} is missing: build it first (cmake --build build --target picture_open)")
    free = shutil.disk_usage(tempfile.gettempdir()).free
    if free < NEEDED_FREE:
        sys.exit(f"{free / GIB:.1f} GB free under {tempfile.gettempdir()}, "
                 f"{NEEDED_FREE / GIB:.0f} GB needed")

    with tempfile.TemporaryDirectory(prefix="padded_open-") as folder:
        subprocess.run([program, "make", folder], check=True)
        f = lambda name: os.path.join(folder, name)
        padded(f("photo.jpg"), f("padded.jpg"), GIB)
        padded(f("photo.png"), f("padded.png"), GIB)
        many_frames(f("frame.gif"), f("frames.gif"), FRAMES)
        pairs = [("JPEG", "photo.jpg", "padded.jpg"),
                 ("PNG", "photo.png", "padded.png"),
                 ("GIF", "frame.gif", "frames.gif")]
        figures = {name: ([], []) for _, plain, big in pairs for name in (plain, big)}
        for round_ in range(rounds + 1):
            for _, plain, big in pairs:
                order = (plain, big) if round_ % 2 == 0 else (big, plain)
                for name in order:
                    seconds, megabytes = open_once(program, f(name))
                    if round_ > 0:
                        figures[name][0].append(seconds)
                        figures[name][1].append(megabytes)
        sizes = {name: os.path.getsize(f(name)) for name in figures}

    print(describe())
    print(f"{rounds} rounds, each file opened once a round in a fresh process")
    print(f"{'file':<12}{'size MB':>10}{'time min':>12}{'median':>12}{'peak MB min':>13}{'median':>9}")
    for name, (times, peaks) in figures.items():
        print(f"{name:<12}{sizes[name] / 1e6:>10.3f}{min(times) * 1000:>10.1f}ms"
              f"{statistics.median(times) * 1000:>10.1f}ms{min(peaks):>13.1f}{statistics.median(peaks):>9.1f}")
    print("goals: padded JPEG and PNG within 1.5 x the time and 100 MB of the plain file; "
          "120 frames within 1.5 x the time of one")
    for kind, plain, big in pairs:
        time_ratio = statistics.median(figures[big][0]) / statistics.median(figures[plain][0])
        memory = statistics.median(figures[big][1]) - statistics.median(figures[plain][1])
        time_ok = time_ratio <= 1.5
        memory_ok = kind == "GIF" or memory <= 100
        print(f"{kind}: {big} / {plain}: median time x {time_ratio:.2f}, "
              f"peak memory {memory:+.1f} MB: {'met' if time_ok and memory_ok else 'NOT met'}")


if __name__ == "__main__":
    main()

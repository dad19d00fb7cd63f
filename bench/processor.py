"""The processor a benchmark's figures were taken on, for printing with
them: machines differ from session to session (AMD or Intel, AVX2 or
AVX-512), and the engine chooses its vector form at run time."""

import os

WANTED = ["sse4_2", "avx", "avx2", "fma", "avx512f", "avx512bw", "avx512vl", "avx512vbmi"]


def processor():
    """The processor's name and the vector extensions the passes may use."""
    name, flags = "unknown processor", set()
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                key, _, value = line.partition(":")
                if key.strip() == "model name":
                    name = value.strip()
                elif key.strip() == "flags":
                    flags = set(value.split())
                    break
    except OSError:
        pass
    return name, [f for f in WANTED if f in flags]


def describe():
    """One line: the name, the logical cores and the vector extensions."""
    name, extensions = processor()
    return (f"processor: {name}, {os.cpu_count()} logical cores; vector extensions: "
            f"{' '.join(extensions) or 'none'}")

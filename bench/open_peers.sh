#!/usr/bin/env bash
# Time from the command to a shown picture: GlimmoraSpin against feh, qimgv
# and eog, on a private Xvfb, alternating the four in every round.
#
#   bench/open_peers.sh [rounds (default 9)] [display (default :26)]
#
# With BASELINE=/path/to/another/GlimmoraSpin (say, a build of the main
# branch) that program alternates in the same rounds as "baseline". With
# NICE=-10 (root only) every program and the X server run at that priority,
# which on a busy machine comes closer to the figures of a quiet one (for
# all of them alike).
#
# GlimmoraSpin counts as up when its caption holds "Time:" (the first render
# has ended; with a picture over 3000 pixels tall that includes the 100 ms
# the open dialog shows at the first start); a peer when a window title names
# the picture. Each start is a
# fresh process with its own empty config and cache folders. Prints, per
# picture, the minimum and median of each program, the ratio of GlimmoraSpin
# to the fastest peer, and the peak resident memory of each; last the time
# and peak memory of GlimmoraSpin alone on a 12000 x 8000 picture. The
# pictures (quality 90, 4:2:0, photo-like: bench/open/make_photo.py) are
# made once into build/bench/open-pictures/.
#
# Figures on a shared machine are noisy: compare medians of one run, not
# runs made at different times.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-9}"
display="${2:-:26}"

need=()
for tool in feh qimgv eog Xvfb; do
  command -v "$tool" >/dev/null || need+=("$tool")
done
/usr/bin/python3 -c 'import numpy, PIL' 2>/dev/null || need+=(python3-numpy python3-pil)
[ -e /usr/include/xcb/xcb.h ] || need+=(libxcb1-dev)  # for build/bench/title_wait
if [ ${#need[@]} -gt 0 ]; then
  packages=()
  for tool in "${need[@]}"; do
    case "$tool" in Xvfb) packages+=(xvfb) ;; *) packages+=("$tool") ;; esac
  done
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}"
fi

scripts/build >/dev/null
program="$PWD/build/app/glimmoraspin"
wait_title="$PWD/build/bench/title_wait"
[ -x "$wait_title" ] || { echo "build/bench/title_wait is missing (needs libxcb1-dev and Google Benchmark)" >&2; exit 1; }

pictures="$PWD/build/bench/open-pictures"
mkdir -p "$pictures"
make_picture() {  # name width height seed
  local file="$pictures/$1.jpg"
  [ -s "$file" ] && return
  /usr/bin/python3 bench/open/make_photo.py "$2" "$3" "$4" "$file.tmp"
  mv "$file.tmp" "$file"
}
make_picture photo4000x3000 4000 3000 5
make_picture photo6000x4000 6000 4000 7
make_picture photo12000x8000 12000 8000 9

scratch="$(mktemp -d)"
nice -n "${NICE:-0}" Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

# One start: prints "<ms> <peak KiB>" or "fail".
run_one() {  # program-label picture
  local home="$scratch/home.$RANDOM"
  mkdir -p "$home/config" "$home/cache" "$home/runtime"
  chmod 700 "$home/runtime"
  local name
  name="$(basename "$2")"
  local -a command
  case "$1" in
    GlimmoraSpin) command=("$wait_title" "Time:" 60 "$program" "$2") ;;
    baseline) command=("$wait_title" "Time:" 60 "$BASELINE" "$2") ;;
    feh) command=("$wait_title" "$name" 60 feh "$2") ;;
    qimgv) command=("$wait_title" "$name" 60 qimgv "$2") ;;
    eog) command=("$wait_title" "$name" 60 eog "$2") ;;
  esac
  DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" NO_AT_BRIDGE=1 nice -n "${NICE:-0}" "${command[@]}" 2>/dev/null ||
    echo fail
  rm -rf "$home"
}

programs=(GlimmoraSpin feh qimgv eog)
if [ -n "${BASELINE:-}" ]; then programs+=(baseline); fi
echo "Processor: $(lscpu | sed -n 's/^Model name: *//p')"
echo "Flags:    $(lscpu | sed -n 's/^Flags: *//p' | tr ' ' '\n' | grep -E '^(sse4_2|avx|avx2|fma|avx512f|avx512bw)$' | tr '\n' ' ')"
echo "Load:     $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores; nice ${NICE:-0}"
echo "Rounds:   $rounds, the programs alternating in a rotating order"
echo

for picture in photo4000x3000 photo6000x4000; do
  file="$pictures/$picture.jpg"
  results="$scratch/$picture.txt"
  : >"$results"
  for round in $(seq "$rounds"); do
    for k in "${!programs[@]}"; do
      label="${programs[$(((round + k) % ${#programs[@]}))]}"
      echo "$label $(run_one "$label" "$file")" >>"$results"
    done
  done
  echo "$picture ($(stat -c %s "$file") bytes), ms to picture:"
  python3 - "$results" <<'EOF'
import statistics, sys
times, peaks, fails = {}, {}, {}
for line in open(sys.argv[1]):
    parts = line.split()
    if parts[1] == "fail":
        fails[parts[0]] = fails.get(parts[0], 0) + 1
        continue
    times.setdefault(parts[0], []).append(float(parts[1]))
    peaks.setdefault(parts[0], []).append(int(parts[2]) / 1024)
order = ["GlimmoraSpin", "feh", "qimgv", "eog", "baseline"]
print(f"  {'program':<13}{'min':>8}{'median':>8}{'peak MiB':>10}  runs")
for name in order:
    if name not in times:
        print(f"  {name:<13}{'-':>8}{'-':>8}{'-':>10}  0 ({fails.get(name, 0)} failed)")
        continue
    t = times[name]
    print(f"  {name:<13}{min(t):8.0f}{statistics.median(t):8.0f}{max(peaks[name]):10.0f}  {len(t)}"
          + (f" ({fails[name]} failed)" if name in fails else ""))
peers = [n for n in ("feh", "qimgv", "eog") if n in times]
if "GlimmoraSpin" in times and peers:
    fastest = min(peers, key=lambda n: statistics.median(times[n]))
    own = times["GlimmoraSpin"]
    print(f"  GlimmoraSpin / {fastest} (fastest peer): median "
          f"{statistics.median(own) / statistics.median(times[fastest]):.2f}x, "
          f"min {min(own) / min(times[fastest]):.2f}x")
EOF
  echo
done
file="$pictures/photo12000x8000.jpg"
echo "photo12000x8000 ($(stat -c %s "$file") bytes): ms to picture, peak KiB"
for _ in 1 2 3; do
  echo "  GlimmoraSpin $(run_one GlimmoraSpin "$file")"
  if [ -n "${BASELINE:-}" ]; then echo "  baseline     $(run_one baseline "$file")"; fi
done

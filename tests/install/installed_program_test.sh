#!/usr/bin/env bash
# Installs the program into a scratch folder the way a packager would
# (DESTDIR), checks the installed desktop files, and starts the installed
# program headless on a picture: it must run without a warning about a file,
# translation or icon it cannot find.
#
# Arguments: build folder, picture to open, Qt's folder of platform plugins.
set -euo pipefail
build=$1
picture=$2
qt_platforms=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The lines of a log that say something the program needs is missing.
missing_warnings() {
    grep -Ei 'translation|qtbase_|\.qm\b|icon|svg|no such file|not found|missing|(cannot|could not|failed to|unable to) (open|load|find|read)|error while loading shared libraries' "$1" || true
}

# Starts the installed program on the picture in the background, with a
# private desktop session and fresh settings; its error output goes to the
# file named by $1.
program_pid=
start_installed() {
    local session
    session=$(mktemp -d "$work/session.XXXXXX")
    mkdir -m 700 "$session/runtime"
    env HOME="$session" XDG_RUNTIME_DIR="$session/runtime" XDG_CONFIG_HOME="$session/config" \
        XDG_CACHE_HOME="$session/cache" XDG_DATA_HOME="$session/data" \
        XDG_STATE_HOME="$session/state" QT_QPA_PLATFORM=offscreen \
        "$program" "$picture" 2>"$1" >/dev/null &
    program_pid=$!
}
stop_installed() {
    if [ -n "$program_pid" ]; then
        kill -TERM "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        program_pid=
    fi
}

work=$(mktemp -d)
trap 'stop_installed; rm -rf "$work"' EXIT

# Installing records what it installed in the build folder; naming the
# default component gives that record its own name, so one that a
# "sudo cmake --install build" left there, owned by root, is no obstacle.
prefix=/opt/glimmoraspin
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" --component Unspecified \
    >"$work/install.log"
root=$work/root$prefix
program=$root/bin/glimmoraspin
entry=$root/share/applications/glimmoraspin.desktop
icon=$root/share/icons/hicolor/scalable/apps/glimmoraspin.svg

[ -x "$program" ] || fail "no executable $program"
[ -f "$entry" ] || fail "no desktop entry $entry"
grep -q '<svg' "$icon" 2>/dev/null || fail "no SVG icon $icon"

if ! report=$(desktop-file-validate "$entry" 2>&1) || grep -qi 'error' <<<"$report"; then
    fail "desktop-file-validate: $report"
fi
# The entry must start the program and show the icon that were installed.
grep -qx "Exec=$(basename "$program") %f" "$entry" || fail "Exec does not start $(basename "$program")"
grep -qx "Icon=$(basename "$icon" .svg)" "$entry" || fail "Icon does not name $(basename "$icon")"

start_installed "$work/stderr.log"
sleep 2
kill -0 "$program_pid" 2>/dev/null || fail "the installed program ended on its own: $(cat "$work/stderr.log")"
stop_installed
found=$(missing_warnings "$work/stderr.log")
[ -z "$found" ] || fail "the installed program misses something it needs: $found"

# The check above only means something if a missing translation or icon
# does produce a warning it recognises: start the program once more with
# Qt's translations and its plugins (SVG support among them) pointed at
# empty folders by a qt.conf beside it, keeping only the offscreen platform.
mkdir -p "$work/empty/plugins/platforms" "$work/empty/translations"
ln -s "$qt_platforms/libqoffscreen.so" "$work/empty/plugins/platforms/"
printf '[Paths]\nPlugins=%s\nTranslations=%s\n' "$work/empty/plugins" "$work/empty/translations" \
    >"$(dirname "$program")/qt.conf"
start_installed "$work/bare.log"
# The icon warning comes once the window is built, which may take a while
# on a busy machine; a generous limit keeps this from failing for slowness.
for _ in $(seq 300); do
    [ "$(missing_warnings "$work/bare.log" | wc -l)" -ge 2 ] && break
    sleep 0.1
done
stop_installed
found=$(missing_warnings "$work/bare.log")
grep -qi 'translation' <<<"$found" || fail "a missing translation goes unreported: $(cat "$work/bare.log")"
grep -qi 'svg' <<<"$found" || fail "icons that cannot be drawn go unreported: $(cat "$work/bare.log")"
echo "installed program runs with everything it needs"

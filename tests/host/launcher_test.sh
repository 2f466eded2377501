#!/usr/bin/env bash
# Runs the Java launcher for real on the X server of $DISPLAY with the probe library, checks that its window shows the
# packaged icon, clicks its button, types into its field, holds Enter down and lets it up, and closes its window, and
# checks in the client's log that each reached the program.
# Usage: launcher_test.sh JAR LIBRARY PACKAGE CLOSE-WINDOW [PRELOAD]
set -euo pipefail
jar=$1 library=$2 package=$3 close_window=$4 preload=${5:-}

work=$(mktemp -d)
log=$work/client.log
client=
trap '[[ -n $client ]] && kill "$client" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*"
    echo "--- the client's log:"
    cat "$log"
    exit 1
}

# Waits, for at most 30 seconds, until the client's log has a line matching the pattern.
await() {
    local deadline=$((SECONDS + 30))
    until grep -q -- "$1" "$log"; do
        kill -0 "$client" 2>/dev/null || fail "the client ended before logging \"$1\""
        ((SECONDS < deadline)) || fail "no \"$1\" in the log within 30 s"
        sleep 0.05
    done
}

# The pixel coordinates that the probe logged for a widget.
place() {
    sed -n "s/.*probe: $1 at \([0-9]*\) \([0-9]*\)$/\1 \2/p" "$log"
}

LD_PRELOAD=$preload java -Dzavolo.library="$library" -Dzavolo.package="$package" -jar "$jar" \
    --data "$work/data" --locale en_US >"$log" 2>&1 &
client=$!

await "probe: field at"
grep -q "probe: loaded" "$log" || fail "loading the library did not reach the program's hook"
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$client" | head -n 1) ||
    fail "the client showed no window"
# The icon is the packaged res/icon.png, 512 pixels square; only its size is read.
xprop -id "$window" -len 8 _NET_WM_ICON | grep -q "Icon (512 x 512)" || fail "the window has not the packaged icon"

read -r x y <<<"$(place button)"
xdotool mousemove --window "$window" "$x" "$y" click 1
await "probe: clicked"

read -r x y <<<"$(place field)"
xdotool mousemove --window "$window" "$x" "$y" click 1
await "probe: field attached"
xdotool type --delay 30 "Hi 42"
await 'probe: text "Hi 42"'
xdotool key BackSpace
await 'probe: text "Hi 4"'
xdotool keydown Return
await "probe: enter down"
! grep -q "probe: enter up" "$log" || fail "Enter came up while it was held down"
xdotool keyup Return
await "probe: enter up"

"$close_window" "$window"
wait "$client" || fail "the client exited with $? after its window was closed"
client=
grep -q "probe: stopped" "$log" || fail "the program was not stopped"
echo "A real click and real keys reached the widgets, and closing the window ended the client."

#!/usr/bin/env bash
# Walks the main road with real mouse clicks and real keys: ./run opens the client in a window on the X server of
# $DISPLAY, its tour in "guide" mode says where each tap goes, and xdotool clicks there and types what it asks. A
# picture of the window is saved before each click as build/screens/clicks-NN.png. Passes once the signed-in hall
# has shown; says how much further the clicks got.
# Usage: road_clicks.sh GRAB-WINDOW CLOSE-WINDOW
set -euo pipefail
grab_window=$1 close_window=$2
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
log=$work/run.log
run=
trap '[[ -n $run ]] && kill "$run" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/overlay/configs" "$root/build/screens"
rm -f "$root"/build/screens/clicks-*.png
cat >"$work/overlay/configs/Settings.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<root>
    <setting key="tour" value="guide"/>
</root>
EOF

"$root/run" --tour --overlay "$work/overlay" >"$log" 2>&1 &
run=$!

fail() {
    echo "FAILED: $*"
    echo "--- what ./run printed:"
    grep -v -e 'sendData' -e 'mainCmdId' "$log" | tail -40
    exit 1
}

window=$(timeout 120 xdotool search --sync --onlyvisible --class '^java$' | head -n 1) ||
    fail "the client showed no window"

hall=false steps=0 seen=0 shot=0
deadline=$((SECONDS + 240))
while ((SECONDS < deadline)); do
    mapfile -t lines < <(grep '^tour: ' "$log" | tail -n +$((seen + 1)))
    for line in "${lines[@]}"; do
        seen=$((seen + 1))
        echo "$line"
        case $line in
            "tour: tap "*)
                read -r _ _ x y <<<"$line"
                shot=$((shot + 1))
                "$grab_window" "$window" "$root/build/screens/$(printf 'clicks-%02d' "$shot").png" || true
                xdotool mousemove --window "$window" "$x" "$y" click 1
                ;;
            "tour: type "*) xdotool type --delay 40 "${line#tour: type }" ;;
            "tour: "[0-9]*/*) steps=$((steps + 1)) ;;
            "tour: FAILED"*) break 2 ;;
        esac
        # The second step is the hall, which shows once the sign-in has gone through.
        [[ $line == "tour: 2/"* ]] && hall=true
        [[ $line == *"the hand has ended"* ]] && break 2
    done
    kill -0 "$run" 2>/dev/null || break
    sleep 0.1
done

"$close_window" "$window" 2>/dev/null || true
wait "$run" 2>/dev/null || true
run=
$hall || fail "the clicks did not reach the signed-in hall"
echo "Real clicks reached the signed-in hall and went on through $steps steps of the road."

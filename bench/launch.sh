#!/usr/bin/env bash
# Times the launch as a player meets it: from starting java to the drawn login screen, the JVM, loading the library,
# the engine, the window and the first view included. Each launch gets a fresh data folder; the client's "launch"
# tour ends it once the login screen has been drawn at rest and says when. Draws in a window on $DISPLAY when there
# is one, else off screen. Build the release preset first.
# Usage: bench/launch.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
jar=$root/build/release/lib/zavolo.jar
[[ -f $jar ]] || { echo "No $jar: build the release preset first" >&2 && exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/overlay/configs"
cat >"$work/overlay/configs/Settings.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<root>
    <setting key="tour" value="launch"/>
</root>
XML
args=(--overlay "$work/overlay" --locale en_US)
[[ -z ${DISPLAY:-} ]] && args+=(--offscreen)
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v java)")")")

times=()
for ((run = 1; run <= runs; run++)); do
    rm -rf "$work/data"
    start=$(date +%s%6N)
    out=$(LD_PRELOAD=$jdk/lib/libjsig.so java -jar "$jar" "${args[@]}" --data "$work/data" 2>&1)
    drawn=$(sed -n 's/^tour: the login screen was drawn at \([0-9]*\) .*/\1/p' <<<"$out")
    [[ -n $drawn ]] || { echo "Launch $run drew no login screen:" >&2 && echo "$out" >&2 && exit 1; }
    times+=($(((drawn - start) / 1000)))
    echo "launch $run: ${times[-1]} ms"
done
mapfile -t sorted < <(printf '%s\n' "${times[@]}" | sort -n)
echo "launch to the drawn login screen over $runs runs: fastest ${sorted[0]} ms," \
    "median ${sorted[$((runs / 2))]} ms, slowest ${sorted[-1]} ms (target: under 500 ms)"

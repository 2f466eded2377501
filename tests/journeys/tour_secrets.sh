#!/usr/bin/env bash
# After the tour (./run --tour: the client through the Java launcher against the stand-in), looks for its secrets in
# what the client and the Java host wrote: their console and every file of the client's data folder.
# The secrets are the demonstration account's password, every code the stand-in sent by text message and every
# sign-in key it handed out, which its own console (not the client's) lists. Passes when none is found.
# Usage: tour_secrets.sh FIND-SECRETS [CONSOLE]
# CONSOLE is what ./run --tour printed on a tour just played; without it the tour is played first.
set -euo pipefail
find_secrets=$1 console=${2:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=$root/build/run/tour

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -z $console ]]; then
    console=$work/run.log
    if ! env -u DISPLAY -u WAYLAND_DISPLAY "$root/run" --tour >"$console" 2>&1; then
        echo "FAILED: the tour did not play; the end of what ./run printed:"
        tail -40 "$console"
        exit 1
    fi
fi
# What ./run printed from the start of the stand-in on, without the stand-in's console, which it echoes with a mark
# of its own: the launcher's, the JVM's and the client's. The build before it names the project's files, which hold
# the demonstration account's password ("zavolo") in their names.
sed -n '/^The stand-in serves the game on port /,$p' "$console" | grep -v '^stand-in: ' >"$work/client.log" || true
if [[ ! -s $work/client.log ]]; then
    echo "FAILED: $console shows no start of the stand-in and the client"
    exit 1
fi

secrets=()
password=$(sed -n 's:.*<password>\(.*\)</password>.*:\1:p' "$runs/client-1/overlay/configs/Zavolo.xml")
[[ -n $password ]] && secrets+=("the password=$password")
codes=0
while read -r code; do
    secrets+=("an SMS code=$code")
    codes=$((codes + 1))
done < <(sed -n 's/^sms: the code for [^ ]* is \([0-9]*\)$/\1/p' "$runs/standin.log")
keys=0
while read -r key; do
    secrets+=("a sign-in key=$key")
    keys=$((keys + 1))
done < <(sed -n 's/^signin: the key of [0-9]* is \([^ ]*\)$/\1/p' "$runs/standin.log")
if [[ -z $password ]] || ((keys == 0)); then
    echo "FAILED: the tour signed in with no password or was handed no sign-in key"
    exit 1
fi

if "$find_secrets" "$work/client.log" "$runs/client-1/data" -- "${secrets[@]}" >"$work/found"; then
    echo "secrets: neither the password nor any of $keys sign-in keys and $codes SMS codes in the client's console" \
        "or its data folder"
else
    echo "FAILED: the tour left secrets where the client wrote:"
    sed "s:$work/client.log:the client's console:" "$work/found"
    exit 1
fi

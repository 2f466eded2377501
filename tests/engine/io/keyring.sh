#!/bin/sh
# Runs a command on a private session bus, as the credential tests need it:
#   keyring.sh open COMMAND...      with a new keyring, unlocked, in a temporary folder
#   keyring.sh bus-only COMMAND...  with no keyring running on the bus
# The command learns which through ZAVOLO_TEST_KEYRING.
set -eu
mode=$1
shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -m 700 "$folder/run" "$folder/data"
export XDG_RUNTIME_DIR="$folder/run" XDG_DATA_HOME="$folder/data" ZAVOLO_TEST_KEYRING="$mode"

case $mode in
open)
    # The keyring's password is made afresh for each run and never leaves it. The daemon claims its bus name a
    # moment after it returns; a request sent before that would start a second, locked daemon instead.
    dbus-run-session -- sh -c \
        'head -c 24 /dev/urandom | base64 | tr -d "\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null &&
         gdbus wait --session --timeout 30 org.freedesktop.secrets &&
         exec "$@"' keyring "$@" ;;
bus-only)
    dbus-run-session -- "$@" ;;
*)
    echo "keyring.sh: unknown mode $mode" >&2
    exit 2 ;;
esac

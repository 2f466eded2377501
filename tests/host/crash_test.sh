#!/usr/bin/env bash
# Runs the Java launcher with the crash probe, whose launch writes through a null pointer, and with libjsig preloaded
# as ./run does. Checks that the JVM dies of the crash itself, that the dump lies in the folder of the setting and only
# its owner may read it, that the Java side's autoSendLog ran once, and that lldb traces the dump back to the function
# that crashed. Then, without libjsig, that the library leaves the JVM's signals alone and writes no dump.
# Usage: crash_test.sh JAR LIBRARY PACKAGE LIBJSIG [PRELOAD]
set -euo pipefail
jar=$1 library=$2 package=$3 jsig=$4 preload=${5:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/client.log
# The setting names a folder in the writable folder.
dumps=$work/data/dumps

fail() {
    echo "FAILED: $*"
    echo "--- the client's log:"
    cat "$log"
    exit 1
}

# Runs the client in its own folder, where a JVM would leave its own crash report; answers its exit status.
run_client() {
    local folder=$1 preloaded=$2 status=0
    mkdir -p "$folder"
    (cd "$folder" && LD_PRELOAD=$preloaded timeout 60 java -Dzavolo.library="$library" -Dzavolo.package="$package" \
        -jar "$jar" --data "$work/data" --locale en_US) >"$log" 2>&1 || status=$?
    echo "$status"
}

mkdir -p "$work/data"
cat >"$work/data/Settings.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<settings>
    <setting key="crash-dump-folder" value="dumps"/>
</settings>
XML
ulimit -c 0

status=$(run_client "$work/shared" "$preload${preload:+ }$jsig")
grep -q "probe: crashing" "$log" || fail "the probe did not reach its crash"
((status == 128 + 11)) || fail "java ended with status $status, not of SIGSEGV"
[[ -z $(find "$work/shared" -name 'hs_err_pid*') ]] || fail "the JVM reported the crash as its own"
mapfile -t found < <(find "$work/data" -name '*.dmp')
((${#found[@]} == 1)) || fail "${#found[@]} dumps under the data folder, not one in $dumps"
dump=${found[0]}
[[ $(dirname "$dump") == "$dumps" ]] || fail "the dump $dump is not in $dumps"
[[ $(stat -c %a "$dump") == 600 ]] || fail "the dump has mode $(stat -c %a "$dump")"
[[ $(stat -c %a "$dumps") == 700 ]] || fail "the dump folder has mode $(stat -c %a "$dumps")"
calls=$(grep -c '^autoSendLog: ' "$log" || true)
((calls == 1)) || fail "autoSendLog ran $calls times"
grep -qF "autoSendLog: the client crashed; its crash dump $(basename "$dump") is in $dumps" "$log" ||
    fail "autoSendLog did not name the dump"

trace=$(lldb-16 --batch -c "$dump" -o "thread backtrace" 2>&1) || fail "lldb could not open the dump: $trace"
grep -q "stop reason = signal SIGSEGV" <<<"$trace" || fail "lldb gave no SIGSEGV: $trace"
grep -q "frame #0: .*crashOnPurpose() at CrashProbe.cpp" <<<"$trace" || fail "lldb did not trace the crash: $trace"
grep -q "didLaunch() at CrashProbe.cpp" <<<"$trace" || fail "lldb did not trace the caller: $trace"

status=$(run_client "$work/alone" "$preload")
grep -q "no crash dumps in this run: the JVM shares its signals only with libjsig.so preloaded" "$log" ||
    fail "without libjsig the library did not say it leaves the signals to the JVM"
((status != 0)) || fail "java survived the crash"
[[ -n $(find "$work/alone" -name 'hs_err_pid*') ]] || fail "without libjsig the JVM did not report the crash itself"
(($(find "$work/data" -name '*.dmp' | wc -l) == 1)) || fail "without libjsig a dump was written"

echo "The JVM died of the crash, after one dump that lldb traces back and one call of autoSendLog."
echo "--- lldb's backtrace:"
echo "$trace"

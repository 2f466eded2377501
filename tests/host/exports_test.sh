#!/usr/bin/env bash
# Checks that a library for the Java launcher exports its JNI entry points, the launcher's and the device services'
# among them (the names after the library, when given), and nothing else, so that none of its engine's or libraries'
# symbols can clash with those of the JVM.
# Usage: exports_test.sh NM LIBRARY [NAME...]
set -euo pipefail
nm=$1 library=$2
shift 2

mapfile -t exported < <("$nm" -D --defined-only "$library" | awk '{ print $3 }')
status=0
for name in Java_com_zavolo_host_Launcher_{start,frame,frameInterval,exitStatus,stop} "$@"; do
    printf '%s\n' "${exported[@]}" | grep -qx "$name" || { echo "Not exported: $name"; status=1; }
done
for name in "${exported[@]}"; do
    [[ $name =~ ^(Java_.+|JNI_OnLoad|JNI_OnUnload)$ ]] || { echo "Exported but not a JNI entry point: $name"; status=1; }
done
((status)) || echo "${#exported[@]} symbols, all JNI entry points"
exit $status

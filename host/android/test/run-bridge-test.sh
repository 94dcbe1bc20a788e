#!/usr/bin/env bash
# Runs the JVM bridge test and checks what the game logged: the lookup lines of the host calls.
# Arguments: java, class path, library, resources, writable folder, full|partial.
set -uo pipefail
java=$1 classes=$2 library=$3 resources=$4 writable=$5 host=$6
rm -rf "$writable" && mkdir -p "$writable"
output=$("$java" -Xcheck:jni -cp "$classes" BridgeTest "$library" "$resources" "$writable" "$host" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || exit $status
if [ "$host" = full ]; then
    expected="the showMessage method is exits"
else
    expected="the showMessage method is not exits"
fi
grep -qx "$expected" <<<"$output" || { echo "FAIL: the log lacks '$expected'"; exit 1; }
echo "ok: the log says '$expected'"

#!/usr/bin/env bash
# Runs the JVM bridge test and checks what the game logged: the lookup lines of the host calls.
# Arguments: java, class path, library, resources, writable folder, full|partial|broken.
set -uo pipefail
java=$1 classes=$2 library=$3 resources=$4 writable=$5 host=$6
rm -rf "$writable" && mkdir -p "$writable"
if [ "$host" = broken ]; then
    # The content without its string table; everything else is linked.
    content=$writable/content
    mkdir -p "$content"
    for entry in "$resources"/*; do
        [ "$(basename "$entry")" = Zh_CN.xml ] || ln -s "$entry" "$content/"
    done
    resources=$content
fi
output=$("$java" -Xcheck:jni -cp "$classes" BridgeTest "$library" "$resources" "$writable" "$host" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || exit $status
if [ "$host" = broken ]; then
    expected="content broken, the game stops: Zh_CN.xml: the string table holds no texts"
elif [ "$host" = full ]; then
    expected="the showMessage method is exits"
else
    expected="the showMessage method is not exits"
fi
grep -qx "$expected" <<<"$output" || { echo "FAIL: the log lacks '$expected'"; exit 1; }
echo "ok: the log says '$expected'"

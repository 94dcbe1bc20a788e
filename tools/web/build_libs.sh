#!/usr/bin/env bash
# Builds the libraries the browser build links, with Debian's emscripten, from Debian's source
# packages, into a cache outside the checkout. A library whose stamp matches its recipe is not
# built again, so a second run only checks and takes seconds.
#
#   bash tools/web/build_libs.sh        # the prefix is printed at the end
#
# LUMIVANE_WEB_CACHE chooses the cache (default ${XDG_CACHE_HOME:-$HOME/.cache}/lumivane-web):
#   src/<package>/   the unpacked Debian source
#   build/<library>/ the build folders
#   prefix/          include/, lib/*.a, lib/pkgconfig/, stamps/<library>
# JOBS caps the parallel compile jobs (default: every core).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
cache=${LUMIVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumivane-web}
src=$cache/src
build=$cache/build
prefix=$cache/prefix
jobs=${JOBS:-$(nproc)}

# Debian's emscripten runs its JavaScript tools on the machine's Node, which finds Debian's acorn
# only through this path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Every library: -O2, static, no threads (nothing here is built with -pthread, so the program
# needs no shared memory in the browser).
c_flags=(-O2 -DNDEBUG)
cmake_common=(
    -G "Unix Makefiles"
    -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS_RELEASE=${c_flags[*]}"
    "-DCMAKE_CXX_FLAGS_RELEASE=${c_flags[*]}"
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
    "-DCMAKE_INSTALL_PREFIX=$prefix"
    -DCMAKE_INSTALL_LIBDIR=lib
    "-DCMAKE_PREFIX_PATH=$prefix"
    "-DCMAKE_FIND_ROOT_PATH=$prefix"
)

# SDL2: the Emscripten video, audio (Web Audio) and event back-ends; SDL's own thread stubs.
sdl2_flags=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
# SQLite, the amalgamation: no threads; no loadable extensions (nothing to load them from). The
# write-ahead log the save asks for stays: connections of one program share its index through
# SQLite's own table of open files, and emscripten's file system takes the rest (locks always
# granted, as for a single process), so check_libs.cpp writes and reads a save in that mode.
sqlite_flags=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION)
tinyxml2_flags=(-Dtinyxml2_BUILD_TESTING=OFF)
# FreeType with none of its optional libraries: the game's fonts are plain TrueType.
freetype_flags=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
sdl2_ttf_flags=(-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF)
# SDL2_image: PNG and JPEG through its own stb_image, every other format off.
sdl2_image_flags=(-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF)
# SDL2_mixer: WAV and MP3 (its own dr_mp3), the two formats of Resources/.
sdl2_mixer_flags=(-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_tools() {
    local missing=() package
    # tcl and gcc write SQLite's amalgamation from its source tree; the check uses the label font.
    for package in emscripten cmake make gcc tcl dpkg-dev xz-utils python3 pkg-config \
        nlohmann-json3-dev fonts-wqy-microhei; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        as_root apt-get update -qq
        DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}

# apt-get source needs source entries; the machine's own Debian entries, as "deb-src", go into
# a file of their own, written once.
source_entry=/etc/apt/sources.list.d/lumivane-web-src.sources
add_source_entry() {
    [ -s "$source_entry" ] && return
    local entries
    entries=$(python3 "$here/source_entries.py" /etc/apt/sources.list /etc/apt/sources.list.d/*)
    if [ -z "$entries" ]; then
        echo "no Debian entry in /etc/apt/sources.list* to take the source entry from" >&2
        exit 1
    fi
    echo "adding $source_entry"
    printf '%s\n' "$entries" | as_root tee "$source_entry" >/dev/null
    as_root apt-get update -qq
}

# Unpacks Debian's source package $1 (with Debian's patches) once; prints its folder.
debian_source() {
    local folder=$src/$1
    if ! compgen -G "$folder/*/debian/changelog" >/dev/null; then
        rm -rf "$folder" && mkdir -p "$folder"
        (cd "$folder" && apt-get source -qq "$1" >/dev/null 2>&1) || {
            echo "apt-get source $1 failed" >&2
            exit 1
        }
    fi
    local changelogs
    mapfile -t changelogs < <(compgen -G "$folder/*/debian/changelog")
    dirname "$(dirname "${changelogs[0]}")"
}

source_version() {
    dpkg-parsechangelog -l "$1/debian/changelog" -S Version
}

# A pkg-config file for a library whose own build writes none for a static build. It names the
# archive by its path: emcc takes "-lSDL2_mixer" for a request of its own downloading port.
write_pc() {
    local name=$1 version=$2 requires=$3 cflags=$4
    mkdir -p "$prefix/lib/pkgconfig"
    cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name, built for the browser
Version: $version
Requires: $requires
Libs: \${libdir}/lib$name.a
Cflags: $cflags
EOF
}

cmake_library() {
    local name=$1 folder=$2
    shift 2
    rm -rf "${build:?}/$name"
    emcmake cmake -S "$folder" -B "$build/$name" "${cmake_common[@]}" "$@" >"$build/$name.log" 2>&1
    cmake --build "$build/$name" -j "$jobs" >>"$build/$name.log" 2>&1
    cmake --install "$build/$name" >>"$build/$name.log" 2>&1
}

build_sdl2() {
    cmake_library SDL2 "$1" "${sdl2_flags[@]}"
    # SDL's audio and timer code calls two functions of emscripten's JavaScript library that a
    # program's link must be told to keep; "-sUSE_SDL=2" would add them, the plain archive does
    # not. Their names begin with a dollar sign, which CMake does not pass on whole, so the
    # link flag names a file that holds them.
    local functions=sdl2-library-functions.txt
    # shellcheck disable=SC2016 # the dollar signs are the names
    printf '%s\n' '$autoResumeAudioContext' '$dynCall' >"$prefix/lib/$functions"
    sed -i "s|^Libs: .*|& -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@\${libdir}/$functions|" \
        "$prefix/lib/pkgconfig/sdl2.pc"
}

build_sqlite() {
    local out=$build/SQLite
    rm -rf "$out" && mkdir -p "$out"
    # The amalgamation is written by the source tree's own host tools.
    (cd "$out" && "$1/configure" --disable-tcl && make -j "$jobs" sqlite3.c) >"$out.log" 2>&1
    emcc "${c_flags[@]}" "${sqlite_flags[@]}" -c "$out/sqlite3.c" -o "$out/sqlite3.o" \
        >>"$out.log" 2>&1
    mkdir -p "$prefix/include" "$prefix/lib"
    rm -f "$prefix/lib/libsqlite3.a"
    emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
    cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
    write_pc sqlite3 "$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$out/sqlite3.h")" "" \
        "-I\${includedir}"
}

build_tinyxml2() {
    cmake_library TinyXML-2 "$1" "${tinyxml2_flags[@]}"
}

build_freetype() {
    cmake_library FreeType "$1" "${freetype_flags[@]}"
}

# The SDL_* libraries install no pkg-config file when static; Requires brings in what they
# link, so that a plain (not --static) query gives the whole link line.
build_sdl_extension() {
    local name=$1 folder=$2 requires=$3
    shift 3
    cmake_library "$name" "$folder" "$@"
    write_pc "$name" "$(source_version "$folder" | sed 's/[+~-].*//')" "$requires" \
        "-I\${includedir}/SDL2"
}

build_sdl2_ttf() {
    build_sdl_extension SDL2_ttf "$1" "sdl2 freetype2" "${sdl2_ttf_flags[@]}"
}

build_sdl2_image() {
    build_sdl_extension SDL2_image "$1" sdl2 "${sdl2_image_flags[@]}"
}

build_sdl2_mixer() {
    build_sdl_extension SDL2_mixer "$1" sdl2 "${sdl2_mixer_flags[@]}"
}

# Appends "<what> <seconds> <jobs> <1-minute load>" to build/times.txt, which
# bench/performance_report.py reads.
took() {
    echo "$1 $(($(date +%s) - $2)) $jobs $(cut -d' ' -f1 /proc/loadavg)" >>"$build/times.txt"
}

# Builds library $1 from Debian source package $2 with build_$3, unless its stamp holds the
# same recipe: the source version, the compiler and the flags.
library() {
    local name=$1 package=$2 step=$3 folder recipe stamp=$prefix/stamps/$1 started
    started=$(date +%s)
    folder=$(debian_source "$package")
    local -n flags="${step}_flags"
    recipe="$package $(source_version "$folder"); $compiler; ${c_flags[*]} ${flags[*]}"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
        echo "$name: already built, $(($(date +%s) - started)) s ($prefix)"
        reused=$((reused + 1))
        return
    fi
    rm -f "$stamp"
    # Called plainly, not in a test, so that any failing command inside ends the script.
    # shellcheck disable=SC2064 # the names as they are now
    trap "echo '$name: build failed, see $build/$name.log' >&2" EXIT
    "build_$step" "$folder"
    trap - EXIT
    mkdir -p "$prefix/stamps"
    printf '%s\n' "$recipe" >"$stamp"
    echo "$name: built in $(($(date +%s) - started)) s ($prefix)"
    took "$name" "$started"
}

# Links tools/web/check_libs.cpp against the prefix and runs it in headless Chromium, where the
# libraries will run (Web Audio for the mixer, the browser's file system for SQLite). Once per
# set of stamps; without Chromium it says so and checks nothing.
check_libraries() {
    local out=$build/check recipe stamp=$build/check.passed started
    recipe="$(cat "$prefix"/stamps/* | md5sum) $(md5sum <"$here/check_libs.cpp")"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
        echo "check: already passed"
        return
    fi
    if ! command -v chromium >/dev/null; then
        echo "check: skipped, no chromium (apt-get install chromium to run it)"
        return
    fi
    started=$(date +%s)
    rm -rf "$out" && mkdir -p "$out"
    cp "$here/check_libs.html" "$out/"
    # One file with the data inside: a page opened from disk may not fetch its parts. Compiled
    # at load so that the page's dump, taken once it has loaded, holds the program's lines.
    # shellcheck disable=SC2046 # pkg-config's flags are words
    em++ -std=c++20 -O2 "$here/check_libs.cpp" -o "$out/check_libs.js" \
        $(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags --libs \
            SDL2_image SDL2_ttf SDL2_mixer tinyxml2 sqlite3) \
        -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 \
        --embed-file "$repo/Resources/level/start/1.jpg@/check/picture.jpg" \
        --embed-file "$repo/Resources/UI/btn_OK.png@/check/picture.png" \
        --embed-file /usr/share/fonts/truetype/wqy/wqy-microhei.ttc@/check/font.ttc \
        --embed-file "$repo/Resources/sound/bgm/start.mp3@/check/track.mp3" \
        --embed-file "$repo/Resources/sound/effect/startLaugh.wav@/check/effect.wav" \
        --embed-file "$repo/Resources/Zh_CN.xml@/check/strings.xml" >"$out.log" 2>&1 || {
        echo "check: the check program does not link, see $out.log" >&2
        exit 1
    }
    local sandbox=()
    [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
    timeout 120 chromium --headless "${sandbox[@]}" --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$out/profile" --autoplay-policy=no-user-gesture-required \
        --virtual-time-budget=20000 --dump-dom "file://$out/check_libs.html" 2>>"$out.log" |
        grep -o 'check_libs: [^<]*' >"$out/lines.txt" || true
    cat "$out/lines.txt"
    if [ "$(tail -n1 "$out/lines.txt")" != "check_libs: passed" ]; then
        echo "check: FAILED, see $out/lines.txt and $out.log" >&2
        exit 1
    fi
    printf '%s\n' "$recipe" >"$stamp"
    echo "check: passed in $(($(date +%s) - started)) s"
}

install_tools
add_source_entry
mkdir -p "$src" "$build" "$prefix"
# The first line of its version; read whole, so that emcc never writes into a closed pipe.
compiler=$(emcc --version | sed -n 1p)
started=$(date +%s)
reused=0
# SDL2 first: everything else, and the web host itself, builds against it.
library SDL2 libsdl2 sdl2
library SQLite sqlite3 sqlite
library TinyXML-2 tinyxml2 tinyxml2
library FreeType freetype freetype
library SDL2_ttf libsdl2-ttf sdl2_ttf
library SDL2_image libsdl2-image sdl2_image
library SDL2_mixer libsdl2-mixer sdl2_mixer
# A run that built every library, its sources unpacked too when the cache was new.
[ "$reused" -eq 0 ] && took all "$started"
check_libraries
echo "all libraries ready in $prefix ($(($(date +%s) - started)) s)"

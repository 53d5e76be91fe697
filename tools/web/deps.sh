#!/usr/bin/env bash
# The libraries of the browser build, built for WebAssembly from Debian's own
# source packages: `tools/web/deps.sh PREFIX` installs what the build needs
# (Debian's emscripten; apt-get through sudo when not root), fetches the
# sources with `apt-get source` through a deb-src list made from this
# machine's own apt sources in a temporary folder, and builds each library
# into PREFIX (lib/*.a, include/). A library already in PREFIX is skipped, so
# a second run costs nothing; PREFIX/.stamp-NAME marks each one done.
#
# Emscripten's own ports are never used: Debian freezes their cache, and a
# bare -lSDL2_mixer would silently become one. The game links every library
# here by the full path of its .a (cmake/WebDeps.cmake).
set -euo pipefail

PREFIX=$(realpath -m "${1:?usage: deps.sh PREFIX}")
JOBS=${JOBS:-4}
PACKAGES=(emscripten dpkg-dev cmake make python3 nlohmann-json3-dev)
# Source package: the folder it unpacks to begins with this name.
SOURCES=(zlib libpng1.6 libogg libvorbis libwebp freetype libsdl2 libsdl2-mixer libsdl2-image libsdl2-ttf box2d)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        $SUDO apt-get update
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

done_already() { [ -f "$PREFIX/.stamp-$1" ]; }
mark_done() { touch "$PREFIX/.stamp-$1"; }

# Every optimised emscripten build needs Debian's JS modules on node's path.
export NODE_PATH=/usr/share/nodejs

WORK=""
cleanup() { if [ -n "$WORK" ]; then rm -rf "$WORK"; fi; }
trap cleanup EXIT

# A deb-src line for each deb source of this machine that serves its own
# release (one-line .list entries and deb822 .sources stanzas alike).
make_source_list() {
    local codename list="$1"
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    : >"$list"
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        grep -E "^deb[[:space:]]" "$f" | grep -E "[[:space:]]$codename(-[a-z]+)?[[:space:]]" |
            sed -E 's/^deb[[:space:]]/deb-src /' >>"$list" || true
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Stanzas are separated by blank lines; keep those of this release, as deb-src.
        awk -v code="$codename" '
            BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; uris = ""; suites = ""; comps = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^Types:/) types = $i
                    else if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
                    else if ($i ~ /^Suites:/) { suites = $i; sub(/^Suites:[ \t]*/, "", suites) }
                    else if ($i ~ /^Components:/) { comps = $i; sub(/^Components:[ \t]*/, "", comps) }
                }
                if (types !~ /deb([ \t]|$)/ || uris == "") next
                n = split(suites, s, /[ \t]+/)
                for (j = 1; j <= n; j++)
                    if (s[j] == code || index(s[j], code "-") == 1)
                        print "deb-src [trusted=yes] " uris " " s[j] " " comps
            }' "$f" >>"$list"
    done
    [ -s "$list" ] || { echo "deps.sh: no apt source of this release to take sources from" >&2; exit 1; }
}

fetch_sources() {
    local apt="$WORK/apt"
    mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/archives/partial" "$WORK/src"
    make_source_list "$apt/sources.list"
    APT_OPTS=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
              -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoLocking=1")
    apt-get "${APT_OPTS[@]}" update -qq
    local wanted=()
    for s in "${SOURCES[@]}"; do done_already "$s" || wanted+=("$s"); done
    (cd "$WORK/src" && apt-get "${APT_OPTS[@]}" source -qq "${wanted[@]}" >/dev/null)
}

# The folder a source package unpacked to.
source_dir() {
    local d
    d=$(find "$WORK/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
    [ -n "$d" ] || { echo "deps.sh: $1 did not unpack" >&2; exit 1; }
    echo "$d"
}

# A CMake project built and installed into PREFIX as static libraries.
cmake_build() {
    local name=$1 dir=$2
    shift 2
    emcmake cmake -S "$dir" -B "$WORK/build-$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$WORK/$name.configure.log" 2>&1 ||
        { tail -40 "$WORK/$name.configure.log"; exit 1; }
    cmake --build "$WORK/build-$name" -j "$JOBS" >"$WORK/$name.build.log" 2>&1 ||
        { tail -40 "$WORK/$name.build.log"; exit 1; }
    cmake --install "$WORK/build-$name" >/dev/null
}

build_zlib() {
    local d; d=$(source_dir zlib)
    (cd "$d" && emconfigure ./configure --static --prefix="$PREFIX" >/dev/null && emmake make -j "$JOBS" libz.a >/dev/null &&
        emmake make install >/dev/null)
}

build_libpng1.6() {
    cmake_build libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_BUILD_ZLIB=OFF -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DSKIP_INSTALL_PROGRAMS=ON
}

build_libogg() {
    # Its type-size checks run no program under emscripten: the sizes of wasm32.
    cmake_build libogg "$(source_dir libogg)" -DINSTALL_DOCS=OFF \
        -DHAVE_STDINT_H=1 -DHAVE_INTTYPES_H=1 -DHAVE_SYS_TYPES_H=1 -DHAVE_STDDEF_H=1 \
        -DSIZE16=int16_t -DUSIZE16=uint16_t -DSIZE32=int32_t -DUSIZE32=uint32_t -DSIZE64=int64_t -DUSIZE64=uint64_t \
        -DINT16_SIZE=2 -DUINT16_SIZE=2 -DINT32_SIZE=4 -DUINT32_SIZE=4 -DINT64_SIZE=8 -DUINT64_SIZE=8 \
        -DSHORT_SIZE=2 -DUSHORT_SIZE=2 -DINT_SIZE=4 -DUINT_SIZE=4 -DLONG_SIZE=4 -DULONG_SIZE=4 \
        -DLONG_LONG_SIZE=8 -DULONG_LONG_SIZE=8 -DU_INT16_T_SIZE=2 -DU_INT32_T_SIZE=4 -DU_INT64_T_SIZE=8
}

build_libvorbis() {
    cmake_build libvorbis "$(source_dir libvorbis)" -DOGG_ROOT="$PREFIX" \
        -DOGG_INCLUDE_DIR="$PREFIX/include" -DOGG_LIBRARY="$PREFIX/lib/libogg.a"
}

build_libwebp() {
    cmake_build libwebp "$(source_dir libwebp)" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
        -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
        -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_WEBP_JS=OFF \
        -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_NEAR_LOSSLESS=OFF
}

build_freetype() {
    cmake_build freetype "$(source_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

build_libsdl2() {
    # No threads: the game's work beside the frame runs in the frame's spare
    # time (src/platform/core/Workers.h), and any static server can serve it.
    cmake_build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

SDL_HINTS=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2")

build_libsdl2-mixer() {
    cmake_build sdl2-mixer "$(source_dir libsdl2-mixer)" "${SDL_HINTS[@]}" -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
        -DVorbis_vorbisfile_INCLUDE_PATH="$PREFIX/include" -DVorbis_vorbisfile_LIBRARY="$PREFIX/lib/libvorbisfile.a" \
        -DVorbis_vorbis_LIBRARY="$PREFIX/lib/libvorbis.a" -DOgg_LIBRARY="$PREFIX/lib/libogg.a" \
        -DOgg_INCLUDE_PATH="$PREFIX/include"
}

build_libsdl2-image() {
    cmake_build sdl2-image "$(source_dir libsdl2-image)" "${SDL_HINTS[@]}" -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=ON \
        -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

build_libsdl2-ttf() {
    cmake_build sdl2-ttf "$(source_dir libsdl2-ttf)" "${SDL_HINTS[@]}" -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
}

build_box2d() {
    cmake_build box2d "$(source_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF
}

install_missing "${PACKAGES[@]}"
mkdir -p "$PREFIX/include" "$PREFIX/lib"
# The JSON library is headers alone: Debian's, copied beside the others.
[ -d "$PREFIX/include/nlohmann" ] || cp -r /usr/include/nlohmann "$PREFIX/include/"

all_done=1
for s in "${SOURCES[@]}"; do done_already "$s" || all_done=0; done
if [ $all_done -eq 1 ]; then
    echo "web libraries: all built in $PREFIX"
    exit 0
fi

WORK=$(mktemp -d)
fetch_sources
for s in "${SOURCES[@]}"; do
    done_already "$s" && continue
    echo "building $s for the browser"
    start=$(date +%s)
    "build_$s"
    mark_done "$s"
    echo "  $s: $(($(date +%s) - start)) s"
done

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library as its users get it, checked from outside the tree (./dev.sh test runs this):
#   release       a plain Release build of the whole tree with the default options
#   install       cmake --install of that build into an empty prefix: headers, libraries,
#                 zirv-render and the Designer plugin, each finding the libraries from there
#   package       tests/consumer built with find_package(ZirvRuler 0.4) against that prefix only
#   components    find_package with COMPONENTS Core (no Qt looked for) and an unknown component
#   subdirectory  tests/consumer built with add_subdirectory of the source tree
#   pkgconfig     tests/consumer built through pkg-config's zirvruler-widgets
#   deb           ./dev.sh package: each .deb's files and dependencies, and apt-get's dry run
#   deb-root      the .deb files unpacked into a scratch root, tests/consumer built against it
# Each consumer runs on the offscreen platform and fails on any difference it reads back.
#
#   tests/consumer/run.sh [WORK]    WORK: scratch folder (default build/consumer)
# ZIRV_JOBS sets the build's parallel jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
root=$PWD
mkdir -p "${1:-build/consumer}"
work=$(readlink -f "${1:-build/consumer}")
jobs=${ZIRV_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
started=$SECONDS

# Runs a check with its output in WORK/NAME.log. The first command that fails ends the script
# (set -e), and the trap shows that log.
current=
trap 'if [[ -n $current ]]; then tail -n 40 "$work/$current.log";
  printf "consumer check %-12s FAILED (log: %s)\n" "$current" "$work/$current.log"; fi' EXIT
check() {
  local t0=$SECONDS
  current=$1
  shift
  "$@" >"$work/$current.log" 2>&1
  printf 'consumer check %-12s passed (%d s)\n' "$current" $((SECONDS - t0))
  current=
}

fail() {
  echo "$*" >&2
  return 1
}

# Configures, builds and runs tests/consumer in WORK/consumer-USE.
consumer() {
  local use=$1 dir=$work/consumer-$1
  shift
  rm -rf "$dir"
  cmake -S tests/consumer -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZIRV_CONSUMER_USE="$use" "$@"
  cmake --build "$dir" -j "$jobs"
  "$dir/zirv-consumer" "$dir/window.png"
}

release_build() {
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build/release -j "$jobs"
}

# A program that loads a library from outside the prefix would pass by accident: ldd must name
# the prefix for every library of ours.
finds_ours_in() {
  local prefix=$1 binary=$2
  ldd "$binary" | grep -E 'libzirv(qt|ruler)' >"$work/ldd.txt"
  [[ $(wc -l <"$work/ldd.txt") -eq 2 ]] || fail "$binary: $(cat "$work/ldd.txt")"
  ! grep -v "=> $prefix/" "$work/ldd.txt" || fail "$binary loads a library from outside $prefix"
}

install_tree() {
  local prefix=$work/prefix
  rm -rf "$prefix"
  cmake --install build/release --prefix "$prefix"
  local file
  for file in include/ZirvRuler/QZirvRuler.h include/ZirvRuler/QZirvTextEditBinding.h \
    include/ZirvRuler/ZirvRul01.h include/ZirvRuler/PlatformExport.h include/ZirvRuler/CoreExport.h \
    include/ZirvRuler/WidgetsExport.h \
    lib/cmake/ZirvRuler/ZirvRulerConfig.cmake lib/cmake/ZirvRuler/ZirvRulerConfigVersion.cmake \
    lib/pkgconfig/zirvruler.pc lib/pkgconfig/zirvruler-widgets.pc bin/zirv-render; do
    [[ -e $prefix/$file ]] || fail "not installed: $file"
  done
  [[ ! -e $prefix/bin/zirv-demo ]] || fail "the demo is installed without ZIRV_INSTALL_DEMO"
  [[ ! -e $prefix/include/ZirvRuler/ZirvRulState.h ]] || fail "a private header is installed"
  finds_ours_in "$prefix" "$prefix/bin/zirv-render"
  "$prefix/bin/zirv-render" --tab 72:decimal --styles "$work/render.png"
  local plugin
  plugin=$(find "$prefix" -name libzirvcmp.so)
  [[ $plugin == */qt6/plugins/designer/libzirvcmp.so ]] || fail "plugin at ${plugin:-nowhere}"
  finds_ours_in "$prefix" "$plugin"
}

# Every package must hold these files and depend on these packages.
expect_deb() {
  local deb=$1 depends names files
  depends=$(dpkg-deb -f "$deb" Depends)
  names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
  files=$(dpkg-deb -c "$deb" | awk '{print $6}')
  shift
  local want
  for want in "$@"; do
    if [[ $want == ./* ]]; then
      grep -qxF "$want" <<<"$files" || fail "$deb: no $want"
    else
      grep -qxF "$want" <<<"$names" || fail "$deb: no dependency $want in: $depends"
    fi
  done
  echo "$(basename "$deb"): Depends: $depends"
}

debs() {
  ./dev.sh package
  local out=out/packages version lib=./usr/lib/x86_64-linux-gnu
  version=$(dpkg-deb -f $out/libzirvruler0.4_*.deb Version)
  expect_deb $out/libzirvruler0.4_*.deb $lib/libzirvruler.so.0.4.0 $lib/libzirvqt.so.0.4.0 \
    libc6 libstdc++6 libqt6widgets6
  expect_deb $out/libzirvruler-dev_*.deb ./usr/include/ZirvRuler/QZirvRuler.h \
    ./usr/include/ZirvRuler/WidgetsExport.h $lib/cmake/ZirvRuler/ZirvRulerConfig.cmake \
    $lib/pkgconfig/zirvruler-widgets.pc $lib/libzirvqt.so libzirvruler0.4 qt6-base-dev
  expect_deb $out/zirvruler-designer-plugin_*.deb $lib/qt6/plugins/designer/libzirvcmp.so \
    libzirvruler0.4 libqt6core6
  expect_deb $out/zirvruler-tools_*.deb ./usr/bin/zirv-render libzirvruler0.4
  dpkg-deb -f $out/libzirvruler-dev_*.deb Depends | grep -qF "libzirvruler0.4 (= $version)" ||
    fail "the -dev package does not ask for the runtime of its own version"
  # Resolves every dependency against Debian's archive and what is installed, installing nothing.
  apt-get install --simulate -q "$root"/$out/*.deb
}

# COMPONENTS: Core alone never looks for Qt; a component the package does not have fails with
# its name in the message.
components() {
  local dir=$work/components
  rm -rf "$dir"
  mkdir -p "$dir/core" "$dir/unknown"
  cat >"$dir/core/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(ZirvComponents LANGUAGES CXX)
find_package(ZirvRuler 0.4 REQUIRED COMPONENTS Core)
if(NOT TARGET ZirvRuler::Core OR TARGET ZirvRuler::Widgets OR DEFINED Qt6_FOUND)
  message(FATAL_ERROR "COMPONENTS Core loaded more than the core")
endif()
CMAKE
  sed 's/COMPONENTS Core)/COMPONENTS Core Rulers)/' "$dir/core/CMakeLists.txt" >"$dir/unknown/CMakeLists.txt"
  cmake -S "$dir/core" -B "$dir/core/build" -DCMAKE_PREFIX_PATH="$work/prefix"
  ! cmake -S "$dir/unknown" -B "$dir/unknown/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
    >"$dir/unknown.txt" 2>&1 || fail "an unknown component was found"
  cat "$dir/unknown.txt"
  grep -q "ZirvRuler has no component Rulers" "$dir/unknown.txt" ||
    fail "the error does not name the unknown component"
}

pkgconfig_consumer() {
  local -x PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig
  consumer pkgconfig
}

deb_root() {
  local scratch=$work/debroot deb
  rm -rf "$scratch"
  for deb in out/packages/*.deb; do dpkg -x "$deb" "$scratch"; done
  finds_ours_in "$scratch/usr" "$scratch/usr/lib/x86_64-linux-gnu/qt6/plugins/designer/libzirvcmp.so"
  consumer package -DCMAKE_PREFIX_PATH="$scratch/usr"
}

check release release_build
check install install_tree
check package consumer package -DCMAKE_PREFIX_PATH="$work/prefix"
check components components
check subdirectory consumer subdirectory -DZIRV_SOURCE_DIR="$root"
check pkgconfig pkgconfig_consumer
check deb debs
check deb-root deb_root
echo "consumer checks: all passed in $((SECONDS - started)) s"

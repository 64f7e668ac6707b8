#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The project's one entry point on a Debian 12 machine. Each command installs the Debian packages
# it needs when they are missing, configures, builds and runs.
#
#   ./dev.sh demo     build and start the demo editor (without a display: a scripted session on
#                     Qt's offscreen platform that writes screenshots)
#   ./dev.sh test     build and run every test, in the default and the sanitizer build, the
#                     threads test under ThreadSanitizer, then the library as its users get it
#                     (tests/consumer/run.sh), then the <zirv-ruler> element in headless Chromium
#   ./dev.sh web      build the <zirv-ruler> npm package (WebAssembly) into out/web
#   ./dev.sh package  build the Debian packages into out/packages (libzirvruler0.4,
#                     libzirvruler-dev, zirvruler-designer-plugin, zirvruler-tools) and check
#                     them with lintian
#   ./dev.sh bench    build and run the benchmarks
#   ./dev.sh docs     build the API reference (Doxygen) into out/docs/html
#   ./dev.sh translations  extract the strings of the sources into the .ts files again (lupdate)
#                     and list those that still need a German or French translation
#   ./dev.sh web-test   only the element's browser tests (web/test/)
#   ./dev.sh web-bench  the element's speed in headless Chromium
#   ./dev.sh web-demo  serve the ProseMirror demo (web/demo) on 127.0.0.1 and print its address
#                     (without a display: a scripted headless-Chromium session with screenshots)
#   ./dev.sh format   reformat the sources with clang-format
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-private-dev libqt6opengl6-dev qt6-tools-dev fonts-liberation2 xvfb clang
  libclang-rt-14-dev valgrind clang-format dpkg-dev file lintian qt6-l10n-tools
  qt6-translations-l10n doxygen emscripten node-acorn chromium nodejs)

log() { printf '\n== %s\n' "$*"; }

ensure_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "missing packages: ${missing[*]} (run as root or install sudo)" >&2; exit 1; }
    sudo=(sudo)
  fi
  log "installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

build() {
  local preset=$1
  log "configure and build ($preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}

cmd_test() {
  ensure_packages
  local preset
  for preset in default sanitize; do
    build "$preset"
    log "tests ($preset)"
    ctest --preset "$preset"
  done
  # Rendering from worker threads under ThreadSanitizer: the preset builds only the Qt tests and
  # runs only that test, about a minute in all.
  build tsan
  log "tests (tsan)"
  ctest --preset tsan
  log "the library from outside the tree: install, find_package, add_subdirectory, pkg-config, .deb"
  tests/consumer/run.sh
  if [[ -x fuzz/run.sh ]]; then
    fuzz/run.sh "${ZIRV_FUZZ_SECONDS:-60}"
  fi
  if [[ -x tests/valgrind.sh ]]; then
    tests/valgrind.sh build/default
  fi
  web_tests
  web_prosemirror_tests
}

# The element's package: the core and web/src built by Debian's emscripten into out/web.
build_web() {
  log "the <zirv-ruler> package (WebAssembly)"
  web/build.sh "$PWD/out/web"
}

# playwright-core needs Node.js 20 or newer with npm (the nodejs package of NodeSource's
# repository; Debian 12's own is 18).
need_node() {
  local major
  major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
  if ((major < 20)) || ! command -v npm >/dev/null; then
    echo "the web tests need Node.js 20 or newer with npm (found: $(node --version 2>/dev/null || echo none))" >&2
    exit 1
  fi
}

# In Debian's Chromium, headless, driven by playwright-core from the committed lockfile (no
# browser download), against pages served from 127.0.0.1; the pixels are compared with
# zirv-render of the default build.
web_tests() {
  need_node
  build_web
  log "web tests (headless Chromium)"
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
  (cd web && ZIRV_RENDER="$PWD/../build/default/tools/zirv-render/zirv-render" ZIRV_WEB_PACKAGE="$PWD/../out/web" \
    node --test test/)
}

cmd_web() {
  ensure_packages
  build_web
}

cmd_web_test() {
  ensure_packages
  [[ -x build/default/tools/zirv-render/zirv-render ]] || build default
  web_tests
}

cmd_web_bench() {
  ensure_packages
  need_node
  build_web
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
  (cd web && ZIRV_WEB_PACKAGE="$PWD/../out/web" node bench/bench.mjs)
}

# The built <zirv-ruler> element the ProseMirror binding runs against: out/web, or ZIRV_WEB_DIST.
web_dist() {
  readlink -m "${ZIRV_WEB_DIST:-$PWD/out/web}"
}

# The ProseMirror binding (web/prosemirror) in Debian's headless Chromium, driven by
# playwright-core from the committed lockfile, against the element an earlier step built.
web_prosemirror_tests() {
  need_node
  local dist
  dist=$(web_dist)
  log "ProseMirror binding tests (headless Chromium)"
  (cd web/prosemirror && npm ci --no-audit --no-fund --loglevel=error)
  (cd web/prosemirror && ZIRV_WEB_DIST="$dist" node --test test/*.test.js)
}

cmd_demo() {
  ensure_packages
  build default
  if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    exec build/default/demo/zirv-demo "$@"
  fi
  # The scripted session is a test program of its own (tests/demo/session), so that the demo
  # links Qt Widgets only.
  log "no display: scripted session on the offscreen platform"
  mkdir -p out/demo
  QT_QPA_PLATFORM=offscreen build/default/tests/demo/zirv-demo-session --screenshots "$PWD/out/demo" "$@"
}

cmd_web_demo() {
  ensure_packages
  need_node
  local dist
  dist=$(web_dist)
  if [[ ! -f $dist/zirv-ruler.js ]] && declare -F build_web >/dev/null; then build_web; fi
  (cd web/prosemirror && npm ci --no-audit --no-fund --loglevel=error)
  if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    ZIRV_WEB_DIST="$dist" exec node web/demo/serve.js "$@"
  fi
  log "no display: a scripted session in headless Chromium"
  ZIRV_WEB_DIST="$dist" node web/demo/serve.js --session "$PWD/out/web-demo" "$@"
}

cmd_bench() {
  ensure_packages
  build default
  QT_QPA_PLATFORM=offscreen build/default/bench/zirv-bench "$@"
}

cmd_package() {
  ensure_packages
  build package
  log "Debian packages"
  rm -f out/packages/*.deb
  cpack --preset package
  # Debian's own check of the packages: any error or warning fails the build; informational
  # tags are shown and pass.
  log "lintian"
  lintian --info --display-info --fail-on error,warning out/packages/*.deb
}

cmd_docs() {
  ensure_packages
  log "API reference (doxygen docs/Doxyfile)"
  mkdir -p out/docs
  local warnings
  warnings=$(doxygen docs/Doxyfile 2>&1)
  if [[ -n $warnings ]]; then
    printf '%s\n' "$warnings" >&2
    exit 1
  fi
  echo "out/docs/html/index.html"
}

cmd_translations() {
  ensure_packages
  cmake --preset default >/dev/null
  log "lupdate: qt/translations and demo/translations"
  cmake --build --preset default --target update_translations
  local ts missing=0
  for ts in qt/translations/*.ts demo/translations/*.ts; do
    # A message without a translation (new, or changed in the sources) is marked unfinished.
    if grep -q 'type="unfinished"' "$ts"; then
      echo "$ts: $(grep -c 'type="unfinished"' "$ts") string(s) to translate:"
      grep -B1 'type="unfinished"' "$ts" | sed -n 's|.*<source>\(.*\)</source>.*|  \1|p'
      missing=1
    fi
  done
  ((missing == 0)) && echo "every string is translated"
  return 0
}

cmd_format() {
  git ls-files '*.h' '*.cpp' | xargs clang-format -i
}

case "${1:-}" in
  test) shift; cmd_test "$@" ;;
  demo) shift; cmd_demo "$@" ;;
  package) shift; cmd_package "$@" ;;
  bench) shift; cmd_bench "$@" ;;
  docs) shift; cmd_docs "$@" ;;
  translations) shift; cmd_translations "$@" ;;
  web) shift; cmd_web "$@" ;;
  web-test) shift; cmd_web_test "$@" ;;
  web-bench) shift; cmd_web_bench "$@" ;;
  web-demo) shift; cmd_web_demo "$@" ;;
  format) shift; cmd_format "$@" ;;
  *) sed -n '3,/^set -euo/{/^set -euo/d;p}' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac

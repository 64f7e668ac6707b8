#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the WebAssembly module of the element with Debian's emscripten, the platform and ruler
# sources of the core unchanged, and puts the package together in OUT (default: ../out/web).
#   web/build.sh [OUT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
out=${1:-$root/out/web}
mkdir -p "$out"
obj="$root/build/web"
mkdir -p "$obj"
# Debian's node-acorn, which emscripten's optimiser needs, lives where a newer Node does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

flags=(-std=c++20 -O2 -mbulk-memory -msimd128 -fwasm-exceptions -Wall -Wextra -Wpedantic -Werror
  -I"$here/src/include" -I"$root/platform/include" -I"$root/ruler/include" -I"$root/ruler")
objects=()
for src in "$root"/platform/*.cpp "$root"/ruler/*.cpp "$here"/src/*.cpp; do
  o="$obj/$(basename "$(dirname "$src")")-$(basename "$src" .cpp).o"
  if [[ ! -f $o || $src -nt $o || -n $(find "$root/platform/include" "$root/ruler" "$here/src" -name '*.h' -newer "$o" -print -quit) ]]; then
    em++ "${flags[@]}" -c "$src" -o "$o" &
    # at most four compilers at a time
    while (($(jobs -rp | wc -l) >= 4)); do wait -n; done
  fi
  objects+=("$o")
done
wait
em++ -O2 -mbulk-memory -msimd128 -fwasm-exceptions "${objects[@]}" -o "$out/zirv-ruler-core.js" \
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createZirvRulerCore -sENVIRONMENT=web \
  -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=2097152 -sTOTAL_STACK=262144 \
  -sDYNAMIC_EXECUTION=0 -sEXPORTED_FUNCTIONS=_malloc,_free \
  --no-entry
cp "$here/zirv-ruler.js" "$here/zirv-ruler.d.ts" "$out/"
# The package's version is the project's (CMakeLists.txt), whatever web/package.json says.
version=$(sed -n 's/^project(ZirvRuler VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
node -e 'const fs = require("fs"); const [from, to, version] = process.argv.slice(1);
  const p = JSON.parse(fs.readFileSync(from, "utf8")); p.version = version;
  delete p.devDependencies; delete p.scripts;
  fs.writeFileSync(to, JSON.stringify(p, null, 2) + "\n");' "$here/package.json" "$out/package.json" "$version"
[[ -f $here/README.md ]] && cp "$here/README.md" "$out/"
echo "built $out"

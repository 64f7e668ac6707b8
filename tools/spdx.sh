#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the line "SPDX-License-Identifier: MIT" at the top of every tracked source, header, build
# and script file, in the comment syntax of its kind: on the first line, or after a shebang, an
# XML declaration or an HTML doctype. Files that already carry the line are left alone, so the
# script can run again after any merge.
#
#   tools/spdx.sh          add the line where it is missing
#   tools/spdx.sh --check  list the files without it and fail if there is one (a ctest runs this)
#
# Outside a git checkout (an unpacked source tarball) every file under the root except build/
# and out/ is looked at.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

readonly TAG="SPDX-License-Identifier: MIT"

# The comment line for a file, or nothing for a file that takes none (data, images, JSON, Qt
# Linguist's .ts files, which lupdate rewrites).
comment_for() {
  local path=$1 name=${1##*/}
  case $name in
    *.ts | *.json | *.png | *.svg | *.ico | *.qm) return 0 ;;
    *.cpp | *.cc | *.c | *.h | *.hpp | *.js | *.mjs | *.cjs) echo "// $TAG" ;;
    *.css | *.map) echo "/* $TAG */" ;;
    CMakeLists.txt | *.cmake | *.cmake.in | *.pc.in | *.sh | *.py | *.supp | Doxyfile*) echo "# $TAG" ;;
    *.md | *.html | *.htm | *.ui | *.qrc | *.xml) echo "<!-- $TAG -->" ;;
    *)
      # Scripts without a suffix (.ci/run): any executable file that starts with a shebang.
      if [[ -x $path ]] && [[ $(head -c 2 "$path") == "#!" ]]; then
        echo "# $TAG"
      fi
      ;;
  esac
}

list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z
  else
    find . \( -path ./build -o -path ./out -o -path ./.git \) -prune -o -type f -printf '%P\0'
  fi
}

# The line after which the tag goes: 1 after a shebang, an XML declaration or a doctype, else 0.
insert_after() {
  local first
  first=$(head -n 1 "$1")
  case $first in
    '#!'* | '<?xml'* | '<!DOCTYPE'* | '<!doctype'*) echo 1 ;;
    *) echo 0 ;;
  esac
}

has_tag() {
  head -n 3 "$1" | grep -q "SPDX-License-Identifier: MIT"
}

check=0
[[ ${1:-} == --check ]] && check=1
missing=0
while IFS= read -r -d '' file; do
  [[ -f $file && ! -L $file ]] || continue
  line=$(comment_for "$file")
  [[ -n $line ]] || continue
  has_tag "$file" && continue
  if ((check)); then
    echo "no SPDX line: $file"
    missing=$((missing + 1))
    continue
  fi
  after=$(insert_after "$file")
  tmp=$(mktemp)
  {
    head -n "$after" "$file"
    printf '%s\n' "$line"
    tail -n "+$((after + 1))" "$file"
  } >"$tmp"
  # Keep the file's mode (scripts stay executable).
  cat "$tmp" >"$file"
  rm -f "$tmp"
  echo "added: $file"
done < <(list_files)

if ((check && missing)); then
  echo "$missing file(s) without \"$TAG\": run tools/spdx.sh" >&2
  exit 1
fi

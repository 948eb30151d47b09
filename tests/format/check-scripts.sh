#!/usr/bin/env bash
# Every shell script of the tree passes shellcheck: the tracked files named *.sh and those
# whose first line starts them with bash or sh. Run from the tree's root, where the scripts'
# "shellcheck source=" lines point from.
set -euo pipefail
cd "${1:?the root of the tree}"
scripts=()
while IFS= read -r -d '' file; do
  if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; then
    scripts+=("$file")
  fi
done < <(git ls-files -z)
shellcheck --external-sources "${scripts[@]}"
echo "${#scripts[@]} scripts pass shellcheck"

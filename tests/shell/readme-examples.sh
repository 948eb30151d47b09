#!/usr/bin/env bash
# The README's examples of what the program prints are what it prints: each `console` block
# holds commands ("$ " and the command line) that start the program as `calculator`, each
# followed by its output, which must be exactly what the built program writes (standard
# output and standard error together) when the command runs on a machine without a display:
# no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM, a runtime folder of its own.
# Usage: readme-examples.sh README PROGRAM [EMULATOR...]
#   EMULATOR: the command that runs a cross build's programs (qemu-user and its options).
set -euo pipefail
readme=$1 program=$2 emulator=("${@:3}")
[[ -x "$program" ]] || { echo "FAIL: $program is not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" && mkdir -m 700 "$work/runtime"
if [[ ${#emulator[@]} -eq 0 ]]; then
  ln -s "$(realpath "$program")" "$work/bin/calculator"
else
  printf '#!/usr/bin/env bash\nexec %s "$@"\n' "$(printf '%q ' "${emulator[@]}" "$(realpath "$program")")" \
    >"$work/bin/calculator"
  chmod +x "$work/bin/calculator"
fi

# Each example as a file of its own: line 1 the command, the rest its output.
awk -v dir="$work" '
  /^```console$/ { block = 1; next }
  /^```/ { block = 0; next }
  block && /^\$ / { file = sprintf("%s/example-%02d", dir, ++n); print substr($0, 3) >file; next }
  block && file { print >file }
' "$readme"
shopt -s nullglob
examples=("$work"/example-*)
[[ ${#examples[@]} -gt 0 ]] || { echo "FAIL: no console examples in $readme" >&2; exit 1; }

failures=0
for example in "${examples[@]}"; do
  command=$(head -n 1 "$example")
  expected=$(tail -n +2 "$example")
  actual=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    PATH="$work/bin:$PATH" XDG_RUNTIME_DIR="$work/runtime" bash -c "$command" 2>&1) || true
  if [[ "$actual" == "$expected" ]]; then
    echo "ok: \$ $command"
  else
    printf 'FAIL: $ %s\n  the README shows:\n%s\n  the program printed:\n%s\n' "$command" \
      "$expected" "$actual" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))

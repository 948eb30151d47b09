#!/usr/bin/env bash
# Start-up, memory and close benchmark of the calculator against a bare Qt Widgets window
# with the same controls (the floor) and any other calculator installed on the machine,
# each watched from outside by the X11 probe in a private Xvfb. Runs are interleaved, after
# one warm-up run each, so a change of machine load hits all programs alike.
# Usage: bench-startup.sh X11_PROBE BARE_WINDOW CALCULATOR [RUNS]
set -euo pipefail
probe=$1 bare=$2 calculator=$3 runs=${4:-15}

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xserver/xserver.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xserver_start

names=(bare calculator) programs=("$bare" "$calculator")
for other in xcalc gnome-calculator galculator qalculate-gtk kcalc mate-calc speedcrunch; do
  if command -v "$other" >/dev/null; then names+=("$other") programs+=("$(command -v "$other")"); fi
done

[[ ${#names[@]} -gt 2 ]] || echo "no other calculator installed to compare with"

measure() { # name program: one run, appended to the name's file
  "$probe" launch "$2" >>"$work/$1" 2>>"$work/errors" || echo "$1: run failed" >&2
}
for i in "${!names[@]}"; do measure warmup "${programs[$i]}"; done
for _ in $(seq "$runs"); do
  for i in "${!names[@]}"; do measure "${names[$i]}" "${programs[$i]}"; done
done

# field NAME KEY: the values of KEY over NAME's runs, sorted.
field() { sed -n "s/.*\b$2=\([-0-9.]*\).*/\1/p" "$work/$1" | sort -g; }
stats() { # median min max
  awk '{ v[NR] = $1 } END { if (NR == 0) { print "- - -"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}
median() { field "$1" "$2" | stats | cut -d' ' -f1; }

echo "$runs interleaved runs each; median (min .. max)"
printf '%-18s %-26s %-26s %-26s %-24s %s\n' program "exec to map (ms)" "PSS after 1 s (KiB)" \
  "USS after 1 s (KiB)" "close to exit (ms)" "exit codes"
for name in "${names[@]}"; do
  row=("$name")
  for key in map_ms pss_kib uss_kib close_ms; do
    read -r m lo hi < <(field "$name" "$key" | stats)
    row+=("$m ($lo .. $hi)")
  done
  row+=("$(field "$name" exit | sort -u | tr '\n' ' ')")
  printf '%-18s %-26s %-26s %-26s %-24s %s\n' "${row[@]}"
done

map_ratio=$(awk -v c="$(median calculator map_ms)" -v b="$(median bare map_ms)" 'BEGIN { printf "%.2f", c / b }')
pss_extra=$(awk -v c="$(median calculator pss_kib)" -v b="$(median bare pss_kib)" 'BEGIN { printf "%.2f", (c - b) / 1024 }')
uss_extra=$(awk -v c="$(median calculator uss_kib)" -v b="$(median bare uss_kib)" 'BEGIN { printf "%.2f", (c - b) / 1024 }')
close_ms=$(median calculator close_ms)
echo
echo "calculator / bare start-up: ${map_ratio}x (goal at most 1.10x)"
echo "calculator - bare PSS: ${pss_extra} MiB (goal at most 1 MiB); USS: ${uss_extra} MiB"
echo "calculator close to exit: ${close_ms} ms (goal under 20 ms)"
[[ -s "$work/errors" ]] && { echo "probe errors:"; sort "$work/errors" | uniq -c; } >&2
exit 0

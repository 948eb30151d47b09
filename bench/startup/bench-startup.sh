#!/usr/bin/env bash
# Start-up, memory and close benchmark of the calculator against a bare Qt Widgets window
# with the same controls (the floor) and any other calculator installed on the machine,
# each watched from outside by the X11 probe in a private Xvfb. After one warm-up run each,
# the programs run in rounds, one run each per round, in an order that turns round by
# round. A program's ratio is taken to the bare window's run of the same round, and the
# median over the rounds is quoted, so that a change of machine load hits both sides of
# each ratio alike.
# Usage: bench-startup.sh X11_PROBE BARE_WINDOW CALCULATOR [ROUNDS [NAME=PROGRAM...]]
# NAME=PROGRAM adds a program to compare, e.g. before=<an earlier build of the calculator>.
set -euo pipefail
probe=$1 bare=$2 calculator=$3 rounds=${4:-40}
shift $(($# < 4 ? $# : 4))
# shellcheck source=tools/xserver/xserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xserver/xserver.sh"

work=$(mktemp -d)
at_exit rm -rf "$work"
xserver_start

names=(bare calculator) programs=("$bare" "$calculator")
for extra in "$@"; do
  names+=("${extra%%=*}") programs+=("${extra#*=}")
done
for other in xcalc gnome-calculator galculator qalculate-gtk kcalc mate-calc speedcrunch; do
  if command -v "$other" >/dev/null; then names+=("$other") programs+=("$(command -v "$other")"); fi
done

# measure INDEX: one run of program INDEX, its figures as the probe prints them.
measure() {
  "$probe" launch "${programs[$1]}" 2>>"$work/errors" && return
  echo "${names[$1]}: run failed" >>"$work/errors"
  return 1
}
for i in "${!names[@]}"; do measure "$i" >/dev/null || true; done
order=("${!names[@]}")
for round in $(seq "$rounds"); do
  for i in "${order[@]}"; do
    figures=$(measure "$i") && echo "$round ${names[$i]} $figures" >>"$work/runs"
  done
  order=("${order[@]:1}" "${order[0]}")
done

# One line "name key value" for each figure of each run, and for each run beside a bare one
# of the same round: map_x and pss_x, the ratios to it, and pss_extra and uss_extra, the
# differences to it in MiB.
awk 'function figures(   f, kv) {
       delete v
       for (f = 3; f <= NF; ++f) { split($f, kv, "="); v[kv[1]] = kv[2] }
     }
     NR == FNR { if ($2 == "bare") { figures(); map[$1] = v["map_ms"]; pss[$1] = v["pss_kib"]
                                     uss[$1] = v["uss_kib"] }
                 next }
     { figures()
       for (k in v) print $2, k, v[k]
       if (!($1 in map)) next
       print $2, "map_x", v["map_ms"] / map[$1]
       print $2, "pss_x", v["pss_kib"] / pss[$1]
       print $2, "pss_extra", (v["pss_kib"] - pss[$1]) / 1024
       print $2, "uss_extra", (v["uss_kib"] - uss[$1]) / 1024 }' "$work/runs" "$work/runs" \
  >"$work/figures"

# field NAME KEY: the values of KEY over NAME's runs, sorted.
field() { awk -v n="$1" -v k="$2" '$1 == n && $2 == k { print $3 }' "$work/figures" | sort -g; }
stats() { # median min max
  awk '{ v[NR] = $1 } END { if (NR == 0) { print "- - -"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}
median() { field "$1" "$2" | stats | cut -d' ' -f1; }

echo "$rounds rounds; median (min .. max); x bare: median of the ratios to the bare window's" \
  "run of the same round"
table_row() { printf '%-12s %-28s %-7s %-26s %-7s %-9s %-9s %-22s %s\n' "$@"; }
table_row program "exec to map (ms)" "x bare" "PSS after 1 s (KiB)" "x bare" "PSS +MiB" \
  "USS +MiB" "close to exit (ms)" "exit codes"
for name in "${names[@]}"; do
  row=("$name")
  for key in map_ms map_x pss_kib pss_x pss_extra uss_extra close_ms; do
    read -r m lo hi < <(field "$name" "$key" | stats)
    case $key in
      map_ms | pss_kib | close_ms) row+=("$m ($lo .. $hi)") ;;
      *) row+=("$(awk -v m="$m" 'BEGIN { printf m == "-" ? "-" : "%.3f", m }')") ;;
    esac
  done
  row+=("$(field "$name" exit | sort -u | tr '\n' ' ')")
  table_row "${row[@]}"
done

echo
awk -v map="$(median calculator map_x)" -v pss="$(median calculator pss_extra)" \
  -v pss_x="$(median calculator pss_x)" -v close_ms="$(median calculator close_ms)" 'BEGIN {
  printf "calculator / bare start-up: %.3fx (goal at most 1.05x)\n", map
  printf "calculator - bare PSS: %.2f MiB, %.3fx (goal at most 1 MiB)\n", pss, pss_x
  printf "calculator close to exit: %s ms (goal under 20 ms)\n", close_ms }'
if [[ -s "$work/errors" ]]; then
  echo "probe errors:"
  sort "$work/errors" | uniq -c
fi >&2

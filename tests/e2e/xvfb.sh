# Sourced by the end-to-end scripts: a private X server and a poll helper. The caller sets
# work (a private folder) and calls stop_xvfb from its clean-up.

# wait_until SECONDS COMMAND...: polls, so a slow machine only makes the test slower.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Xvfb picks a free display itself and writes its number to the descriptor. A server that
# loses the race for a display to another one starting at the same moment exits; try again.
# Exports DISPLAY; returns 1 (with the server's log on stderr) when no server came up.
xvfb_pid=''
start_xvfb() {
  local attempt
  xvfb_settled() { test -s "$work/display" || ! kill -0 "$xvfb_pid" 2>/dev/null; }
  for attempt in 1 2 3; do
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 30 xvfb_settled && test -s "$work/display" && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  done
  test -s "$work/display" || { cat "$work/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(cat "$work/display")"
}

stop_xvfb() {
  [[ -n "$xvfb_pid" ]] && { kill "$xvfb_pid"; wait "$xvfb_pid"; } 2>/dev/null || true
  xvfb_pid=''
}

# shellcheck shell=bash
# A private X server for the scripts that drive or time programs under X (the end-to-end
# tests, the start-up bench); it brings the poll helpers of tools/shell/wait.sh along.
# Source it and call xserver_start:
#
#   source "$root/tools/xserver/xserver.sh"
#   xserver_start              # or xserver_start_in_session, see below
#
# xserver_start first checks that the machine can run Xvfb (tools/shell/preconditions.sh),
# then starts Xvfb (1024x768, 24 bits) and returns once the server accepts clients.
# Xvfb picks its display itself (-displayfd): it takes the first number whose socket it can
# bind, and a bind either succeeds or fails at once, so servers starting side by side never
# get the same number and none of them has to be started again. The server never resets
# (-noreset): by default it resets whenever its last client goes, and a client that connects
# during the reset, say the next program a script starts as soon as the previous one has
# ended, is dropped with the reset's clients and finds no display. When the server does not
# come up the script ends with Xvfb's log and exit status 1, so nothing after it runs
# without a display. Once the server is up, DISPLAY names it,
# WAYLAND_DISPLAY is unset and QT_QPA_PLATFORM is xcb, so that Qt programs started from the
# script use it. Programs started from the script also get a private XDG_RUNTIME_DIR and no
# D-Bus session: without an address libdbus would start a session bus for the display
# (dbus-launch), which outlives the script and leaves its address in ~/.dbus. A script that
# runs in a D-Bus session of its own (tests/e2e/session.sh) calls xserver_start_in_session
# instead, and its bus and runtime folder stay.
#
# A script may name a command that Xvfb is then started through, in the array xserver_wrapper
# (set before it starts the server; Xvfb's command line follows it): the Orca test's gives
# Xvfb folders of its own.
#
# The server and its folder go when the script exits, after whatever the script started
# later (tools/shell/at-exit.sh); should the script be killed outright, the server gets a
# TERM from the kernel as its parent dies.

# shellcheck source=tools/shell/at-exit.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell/at-exit.sh"
# shellcheck source=tools/shell/preconditions.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell/preconditions.sh"

xserver_pid='' xserver_dir=''

xserver_start_in_session() {
  require_preconditions x-server
  xserver_dir=$(mktemp -d)
  at_exit xserver_stop
  # Clients reach the server through its abstract socket alone: the socket folder in /tmp
  # (.X11-unix), which a server would otherwise create where there is none yet, would
  # outlive it.
  # shellcheck disable=SC2154 # xserver_wrapper is the script's, when it has one
  setpriv --pdeathsig TERM "${xserver_wrapper[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp \
    -nolisten unix 3>"$xserver_dir/display" >"$xserver_dir/xvfb.log" 2>&1 &
  xserver_pid=$!
  # Xvfb writes the display number once it accepts clients.
  if ! wait_until 30 xserver_settled || [[ ! -s $xserver_dir/display ]]; then
    echo "xserver: Xvfb did not start; it logged:" >&2
    cat "$xserver_dir/xvfb.log" >&2
    exit 1
  fi
  DISPLAY=":$(<"$xserver_dir/display")"
  export DISPLAY QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

xserver_start() {
  xserver_start_in_session
  export XDG_RUNTIME_DIR="$xserver_dir/runtime"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$xserver_dir/no-session-bus"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Stops the server and removes its folder; the script's exit runs it.
xserver_stop() {
  stop_process "$xserver_pid"
  xserver_pid=''
  if [[ -n $xserver_dir ]]; then
    rm -rf "$xserver_dir"
    xserver_dir=''
  fi
}

xserver_settled() { [[ -s $xserver_dir/display ]] || ! kill -0 "$xserver_pid" 2>/dev/null; }

# shellcheck shell=bash
# Sourced by the end-to-end scripts that talk to the accessibility bus: a D-Bus session of
# the test's own, with the accessibility bus (at-spi-bus-launcher, at-spi2-registryd) that
# D-Bus starts in it on first use, and nothing of it left afterwards.

# shellcheck source=tools/shell/at-exit.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/shell/at-exit.sh"
# shellcheck source=tools/shell/descriptor-path.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/shell/descriptor-path.sh"

# enter_private_session "$0" "$@": run first thing. Makes a private folder (with the
# XDG_RUNTIME_DIR in which the buses put their sockets), runs the calling script again
# inside dbus-run-session, removes the folder and exits with that run's status. Inside that
# run it only sets work to the folder and returns.
enter_private_session() {
  if [[ -n "${E2E_SESSION_WORK:-}" ]]; then
    work=$E2E_SESSION_WORK
    return 0
  fi
  local status=0
  work=$(mktemp -d)
  at_exit rm -rf "$work"
  mkdir -m 700 "$work/runtime" "$work/config"
  # The buses and the speech server put their sockets in the runtime folder, and a socket's
  # path holds at most 107 bytes, which a checkout's path can pass (a folder named in Cyrillic
  # takes two bytes a letter): the session reaches the folder through this shell's descriptor
  # of it, a short name that lasts as long as the session.
  local runtime
  descriptor_path runtime "$work/runtime"
  # The accessibility bus keeps the screen reader's switch in the user's settings (dconf,
  # under XDG_CONFIG_HOME): the session's own folder takes them.
  XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME="$work/config" \
    E2E_SESSION_WORK="$work" dbus-run-session -- "$@" || status=$?
  exit "$status"
}

# What a screen reader does when it starts: switch the session's accessibility on, so that
# programs started from now on (Qt among them) talk to the accessibility bus. The bus, which
# this starts, ends when the script exits.
start_screen_reader_session() {
  at_exit stop_accessibility_bus
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null
}

# bus_pid BUS NAME: the process that owns NAME on BUS (--session or --bus=ADDRESS), without
# starting it.
bus_pid() {
  dbus-send "$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{print $2}'
}

# Ends the accessibility bus's launcher (which takes its bus daemon with it) and the
# registry, and waits until they are gone: the session's end would only ask them to go.
# The script's exit runs it.
stop_accessibility_bus() {
  local launcher address registry
  launcher=$(bus_pid --session org.a11y.Bus)
  [[ -n "$launcher" ]] || return 0
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
  registry=$(bus_pid "--bus=$address" org.a11y.atspi.Registry)
  stop_process "$launcher"
  stop_process "$registry"
}

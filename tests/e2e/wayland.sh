#!/usr/bin/env bash
# The real calculator on Wayland, natively: a headless sway (wlroots' headless back end,
# pixman renderer, no XWayland) started by the test in a private runtime folder, the program
# on Qt's wayland platform. The window maps as an xdg-shell toplevel (not through XWayland)
# with the desktop entry's name as app_id and the caption as title; a calculation is driven
# and read back through the accessibility bus; the compositor's close request
# (xdg_toplevel.close, sway's "kill") ends the process with exit code 0. The screenshot is
# ARTIFACT_DIR/wayland.png.
# Usage: wayland.sh DRIVER PROGRAM DESKTOP_FILE ARTIFACT_DIR
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
# shellcheck source=tools/shell/preconditions.sh
source "$here/../../tools/shell/preconditions.sh" && require_preconditions session-bus compositor-shm
enter_private_session "$0" "$@"
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"

driver=$1 program=$2 desktop_file=$3 artifacts=$4
[[ -x "$program" ]] || fail "$program is not built"
mkdir -p "$artifacts"

unset DISPLAY WAYLAND_DISPLAY SWAYSOCK I3SOCK
# A floating window keeps its own size, as on a desktop.
printf 'xwayland disable\noutput * resolution 1024x768\nfor_window [app_id=".*"] floating enable\n' \
  >"$work/sway.config"
# sway refuses to run as root (CI's user): there it runs as nobody, in a runtime folder of
# its own; the program and the tools reach its sockets by path. Like the X server, it gets a
# TERM from the kernel should the script be killed outright.
compositor_runtime="$work/sway-runtime"
mkdir -m 700 "$compositor_runtime"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  chmod 711 "$work" # nobody may pass through to its own folder, no more
  chown nobody "$compositor_runtime"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env)
fi
"${as_user[@]}" env XDG_RUNTIME_DIR="$compositor_runtime" WLR_BACKENDS=headless \
  WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  setpriv --pdeathsig TERM sway --config "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
at_exit stop_process "$sway_pid"
socket() { compgen -G "$compositor_runtime/$1" | head -n1; }
sockets() { [[ -n $(socket 'wayland-*[0-9]') && -n $(socket 'sway-ipc.*.sock') ]]; }
wait_until 30 sockets || { cat "$work/sway.log" >&2; fail "sway did not start"; }
WAYLAND_DISPLAY=$(socket 'wayland-*[0-9]') SWAYSOCK=$(socket 'sway-ipc.*.sock')
export WAYLAND_DISPLAY SWAYSOCK
save_screen_on_failure "$artifacts/wayland-failure.png" grim

start_screen_reader_session || fail "the accessibility bus did not start"
start_program env QT_QPA_PLATFORM=wayland "$program"

# The toplevel as the compositor knows it: "shell app_id name" of the calculator's views.
app_id=$(basename "$desktop_file" .desktop)
views() {
  swaymsg -t get_tree | jq -r '.. | objects | select(.pid? != null)
    | "\(.shell) \(.app_id) \(.name)"'
}
mapped() { [[ -n $(views) ]]; }
wait_until 30 mapped || fail "no window mapped"
[[ $(views) == "xdg_shell $app_id Калькулятор" ]] ||
  fail "the window is \"$(views)\", expected \"xdg_shell $app_id Калькулятор\""
echo "mapped natively: $(views)"

"$driver" calculate || fail "the calculation through the bus"
grim "$artifacts/wayland.png"

swaymsg "[app_id=\"$app_id\"] kill" >/dev/null
program_ends "the compositor's close request"
echo "closed by the compositor with exit code 0; screenshot in $artifacts/wayland.png"

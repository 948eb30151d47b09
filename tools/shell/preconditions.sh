# shellcheck shell=bash
# What the desktop tests need of the machine, checked before they start anything: a test that
# lacks one ends at once with one line naming what is missing and how to provide it, instead
# of failing later in a server's log. Source it and name what the script needs:
#
#   source "$root/tools/shell/preconditions.sh" && require_preconditions session-bus
#
#   x-server        Xvfb, and a writable /tmp for the lock file of the display it takes
#                   (tools/xserver/xserver.sh checks this itself)
#   session-bus     dbus-run-session, and the machine id that D-Bus clients read
#   compositor-shm  /dev/shm writable for the user the Wayland compositor runs as (nobody
#                   when the test runs as root): wlroots allocates its buffers there
#   namespaces      a user namespace with its own processes, network and mounts, and inside
#                   it one whose root mounts a tmpfs (the Orca test's X server gets its own
#                   /tmp so), which the kernel refuses inside a chroot (unshare fails with
#                   EPERM there) and where user namespaces are switched off or restricted
#   testbed         what the package's throwaway testbed needs (tests/install/check-autopkgtest.sh):
#                   autopkgtest and mmdebstrap; as root, mount and PID namespaces; as another
#                   user, a user namespace that maps the user's subordinate ids (/etc/subuid,
#                   /etc/subgid, through newuidmap and newgidmap)

require_preconditions() {
  local need missing='' user as_user first
  for need in "$@"; do
    case $need in
    x-server)
      if ! command -v Xvfb >/dev/null; then
        missing="no X server for the test: install the Debian package xvfb"
      elif [[ ! -d /tmp || ! -w /tmp || ! -x /tmp ]]; then
        missing="/tmp is not writable, and Xvfb takes its display through a lock file there:"
        missing+=" make it writable (chmod 1777 /tmp) or mount a tmpfs on it"
      fi
      ;;
    session-bus)
      if ! command -v dbus-run-session >/dev/null; then
        missing="no D-Bus session bus for the test: install the Debian packages dbus-daemon and dbus-bin"
      elif [[ ! -s /etc/machine-id && ! -s /var/lib/dbus/machine-id ]]; then
        missing="no D-Bus machine id (/etc/machine-id or /var/lib/dbus/machine-id):"
        missing+=" make one as root with dbus-uuidgen --ensure"
      fi
      ;;
    compositor-shm)
      user=$(id -un) as_user=()
      if [[ $(id -u) -eq 0 ]]; then
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        user=nobody
      fi
      if ! "${as_user[@]}" test -d /dev/shm -a -w /dev/shm -a -x /dev/shm; then
        missing="/dev/shm is not writable for $user, the Wayland compositor's user:"
        missing+=" mount a tmpfs there (mount -t tmpfs -o mode=1777 tmpfs /dev/shm)"
      fi
      ;;
    namespaces)
      if ! unshare --map-current-user --pid --net --mount --fork --mount-proc \
        unshare --map-root-user --mount mount -t tmpfs tmpfs /tmp 2>/dev/null; then
        missing="the kernel refuses a user namespace with its own processes, network and mounts"
        missing+=" here (inside a chroot, or with user namespaces switched off or restricted):"
        missing+=" run the tests on the machine itself, in a container or in a virtual machine"
      fi
      ;;
    testbed)
      user=$(id -un)
      if ! command -v autopkgtest >/dev/null || ! command -v mmdebstrap >/dev/null; then
        missing="no autopkgtest or mmdebstrap for the package's testbed: install the Debian"
        missing+=" packages autopkgtest and mmdebstrap"
      elif [[ $(id -u) -eq 0 ]]; then
        unshare --mount --pid --fork true 2>/dev/null ||
          missing="the kernel refuses mount and PID namespaces here, which the package's testbed needs"
      elif ! grep -q "^$user:" /etc/subuid 2>/dev/null || ! grep -q "^$user:" /etc/subgid 2>/dev/null; then
        # A free range: the one after the highest range given so far.
        first=$(cat /etc/subuid /etc/subgid 2>/dev/null |
          awk -F: 'BEGIN { end = 100000 } $2 + $3 > end { end = $2 + $3 } END { print end }')
        missing="$user has no subordinate user and group ids (/etc/subuid, /etc/subgid), which"
        missing+=" the package's testbed maps: give them as root (usermod --add-subuids"
        missing+=" $first-$((first + 65535)) --add-subgids $first-$((first + 65535)) $user)"
      elif ! command -v newuidmap >/dev/null; then
        missing="no newuidmap for the package's testbed: install the Debian package uidmap"
      elif ! unshare --map-auto --map-root-user true 2>/dev/null; then
        missing="the kernel refuses $user a user namespace with the subordinate ids here, which"
        missing+=" the package's testbed needs (inside a chroot, or with user namespaces switched off)"
      fi
      ;;
    *)
      missing="unknown precondition '$need'"
      ;;
    esac
    if [[ -n $missing ]]; then
      echo "$(basename "$0"): cannot run: $missing" >&2
      exit 1
    fi
  done
}

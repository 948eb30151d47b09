# shellcheck shell=bash
# A name for a folder that holds nothing of the folder's own path: /proc/PID/fd/N/., through
# a descriptor of the folder that this shell opens and keeps, so that the name reaches the
# folder for the shell and every process it starts that shares its /proc, for as long as
# the shell runs. For the tools that a checkout's path can break: a socket's path holds at
# most 107 bytes, and a name that a tool prints unquoted can be read back wrongly. "/." names
# the folder itself, not the descriptor's link, which Qt refuses as its runtime folder.
# Source it.
#
#   descriptor_path runtime "$work/runtime"    # runtime=/proc/4242/fd/10/.

# descriptor_path VARIABLE FOLDER: sets VARIABLE to the name of FOLDER above.
descriptor_path() {
  local fd
  exec {fd}<"$2"
  printf -v "$1" '/proc/%s/fd/%s/.' "$BASHPID" "$fd"
}

#!/usr/bin/env bash
# The test command (scripts/test) on a project of the test's own, with the real CMake and
# CTest: four suites, one that passes (a test passed, one skipped), one with a failed test, one
# that does not build and one that does not configure. Its table counts each test once, as
# passed, failed or skipped, and each suite that did not get to its tests as one failure; the
# exit code is 1 after any failure, 0 when every suite passed, and install-packages' own when
# that fails.
# Usage: test-command.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"

mkdir -p "$work/scripts"
cp "$source_dir/scripts/test" "$work/scripts/"
cat >"$work/scripts/install-packages" <<'STUB'
#!/bin/sh
exit "${INSTALL_EXIT:-0}"
STUB
chmod +x "$work/scripts/install-packages"
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(suites NONE)
enable_testing()
if(SUITE STREQUAL "unconfigurable")
  message(FATAL_ERROR "this suite does not configure")
elseif(SUITE STREQUAL "unbuildable")
  add_custom_target(broken ALL COMMAND false)
endif()
add_test(NAME passes COMMAND true)
add_test(NAME skips COMMAND sh -c "exit 77")
set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)
if(SUITE STREQUAL "failing")
  add_test(NAME fails COMMAND false)
endif()
CMAKE
suites=(passing failing unbuildable unconfigurable)
cat >"$work/CMakePresets.json" <<'JSON'
{
  "version": 6,
  "configurePresets": [
    { "name": "base", "hidden": true, "generator": "Ninja", "binaryDir": "${sourceDir}/build/${presetName}",
      "cacheVariables": { "SUITE": "${presetName}" } },
    { "name": "passing", "inherits": "base" },
    { "name": "failing", "inherits": "base" },
    { "name": "unbuildable", "inherits": "base" },
    { "name": "unconfigurable", "inherits": "base" }
  ],
  "buildPresets": [
    { "name": "passing", "configurePreset": "passing" },
    { "name": "failing", "configurePreset": "failing" },
    { "name": "unbuildable", "configurePreset": "unbuildable" },
    { "name": "unconfigurable", "configurePreset": "unconfigurable" }
  ],
  "testPresets": [
    { "name": "passing", "configurePreset": "passing" },
    { "name": "failing", "configurePreset": "failing" },
    { "name": "unbuildable", "configurePreset": "unbuildable" },
    { "name": "unconfigurable", "configurePreset": "unconfigurable" }
  ]
}
JSON

# run_test PRESET...: runs the test command, keeps its exit code in status and its table,
# without the time column and with single spaces, in table.
run_test() {
  status=0
  "$work/scripts/test" "$@" >"$work/out" 2>&1 || status=$?
  table=$(sed -n '/^suite  *result  *passed/,$p' "$work/out" | sed 1d |
    awk '/^total:/ { print; next } { $NF = ""; sub(/ $/, ""); print }')
}
expect_table() {
  [[ $table == "$1" ]] || fail "the table of $2 is"$'\n'"$table"$'\n'"instead of"$'\n'"$1"$'\n'"$(<"$work/out")"
}

run_test "${suites[@]}"
expect_table "passing ok 1 0 1
failing tests failed 1 1 1
unbuildable build failed - - -
unconfigurable configure failed - - -
total: 2 passed, 3 failed, 2 skipped" "all four suites"
((status == 1)) || fail "exit code $status after failed suites"

run_test passing
expect_table "passing ok 1 0 1
total: 1 passed, 0 failed, 1 skipped" "the passing suite"
((status == 0)) || fail "exit code $status when every suite passed"

INSTALL_EXIT=77 run_test passing
((status == 77)) || fail "exit code $status when install-packages ended with 77"
! grep -q '^=== ' "$work/out" || fail "suites ran after install-packages failed: $(<"$work/out")"
echo "the table counts passed, failed and skipped tests and suites that did not get to them"

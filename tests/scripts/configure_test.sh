#!/usr/bin/env bash
# scripts/configure (from the project at $1) on a stand-in project under $2: warnings are errors
# only while OMBREVANE_WERROR=ON, an earlier ON does not stay in the cache, and any other value is
# refused. Then .ci/run's builds are configured with warnings as errors, and a scripts/test after it
# puts the main build folder back without.
set -uo pipefail
source_root=$1
work=$2
problems=0
project="$work/project"
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$project/scripts/checks.d" "$project/.ci"
cp "$source_root/scripts/configure" "$source_root/scripts/test" "$source_root/scripts/sanitizers" \
  "$source_root/scripts/closing_line.sh" "$project/scripts/"
cp "$source_root/.ci/run" "$project/.ci/run"
printf '#!/bin/sh\nexit 0\n' >"$project/scripts/setup"
chmod +x "$project/scripts/setup"
cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(stand_in NONE)
option(OMBREVANE_WERROR "" OFF)
enable_testing()
add_custom_target(threaded_tests)
add_test(NAME case COMMAND true)
CMAKE

# The value a build folder's cache holds, or "none".
cached() {  # build folder
  local line
  line=$(grep -E '^OMBREVANE_WERROR:' "$1/CMakeCache.txt" 2>/dev/null) || { echo none; return; }
  echo "${line#*=}"
}

check() {  # what, build folder, expected value
  local got
  got=$(cached "$2")
  if [[ $got != "$3" ]]; then
    echo "$1: OMBREVANE_WERROR is $got in ${2#"$work"/}, expected $3"
    problems=$((problems + 1))
  fi
}

# One build folder configured again and again:
# OMBREVANE_WERROR ("unset" for none) | exit status | value cached afterwards
steps=(
  "ON|0|ON"
  "unset|0|OFF"
  "ON|0|ON"
  "OFF|0|OFF"
  "yes|2|OFF"
)
folder="$work/configured"
for step in "${steps[@]}"; do
  IFS='|' read -r value expected_status expected <<<"$step"
  if [[ $value == unset ]]; then
    (unset OMBREVANE_WERROR; "$project/scripts/configure" "$folder") >/dev/null 2>&1
  else
    OMBREVANE_WERROR=$value "$project/scripts/configure" "$folder" >/dev/null 2>&1
  fi
  status=$?
  if [[ $status != "$expected_status" ]]; then
    echo "configure with $value: status $status, expected $expected_status"
    problems=$((problems + 1))
  fi
  check "configure with $value" "$folder" "$expected"
done

unset OMBREVANE_WERROR
build="$project/build"
(cd "$project" && OMBREVANE_BUILD_DIR="$build" .ci/run >/dev/null 2>&1)
for folder in "$build" "$build/sanitize-address" "$build/sanitize-thread"; do check ".ci/run" "$folder" ON; done
(cd "$project" && OMBREVANE_BUILD_DIR="$build" scripts/test >/dev/null 2>&1)
check "scripts/test after .ci/run" "$build" OFF
((problems == 0))

# Sourced (not run) by scripts/test, scripts/sanitizers and .ci/run: the counts behind their closing
# line "N passed, N failed" (", N skipped" follows when a check could not run). A stage that breaks
# before it can count (setup, a build, a run that leaves no summary) counts as one failure.
passed=0
failed=0
skipped=0
failures=()

stage_failed() {  # what failed
  failed=$((failed + 1))
  failures+=("$1")
}

# Runs ctest with the given arguments, showing its output, and counts its cases.
count_ctest() {  # stage name, ctest arguments...
  local stage=$1
  shift
  local log status summary cases_failed
  log=$(mktemp)
  ctest "$@" | tee "$log"
  status=${PIPESTATUS[0]}
  # "100% tests passed, 0 tests failed out of 341"
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    cases_failed=${BASH_REMATCH[1]}
    passed=$((passed + BASH_REMATCH[2] - cases_failed))
    failed=$((failed + cases_failed))
    ((cases_failed > 0)) && failures+=("$stage: $cases_failed cases")
    # ctest can fail without a failed case (no tests found, a discovery error).
    if ((status != 0 && cases_failed == 0)); then stage_failed "$stage"; fi
  else
    stage_failed "$stage"
  fi
  return 0
}

# Counts a check of scripts/checks.d by its exit status: 0 passed, 77 could not run, else failed.
count_check() {  # name, exit status
  if (($2 == 0)); then
    passed=$((passed + 1))
  elif (($2 == 77)); then
    skipped=$((skipped + 1))
  else
    stage_failed "$1"
  fi
}

# Runs a script that ends with a closing line, showing its output, and adds that line's counts. A
# script that leaves no closing line, or fails while its line counts no failure, counts one more.
count_script() {  # script, arguments...
  local log status last
  log=$(mktemp)
  "$@" | tee "$log"
  status=${PIPESTATUS[0]}
  last=$(tail -n 1 "$log")
  rm -f "$log"
  if [[ $last =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed(,\ ([0-9]+)\ skipped)?$ ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
    skipped=$((skipped + ${BASH_REMATCH[4]:-0}))
    ((BASH_REMATCH[2] > 0)) && failures+=("$1: ${BASH_REMATCH[2]} failed")
    if ((status != 0 && BASH_REMATCH[2] == 0)); then stage_failed "$1"; fi
  else
    stage_failed "$1: no closing line"
  fi
  return 0
}

# Prints what failed and the closing line; the status is 1 when anything failed.
closing_line() {  # name of the script
  if ((${#failures[@]} > 0)); then
    local listed
    listed=$(printf '%s; ' "${failures[@]}")
    echo "$1: failed: ${listed%; }"
  fi
  local closing="$passed passed, $failed failed"
  ((skipped > 0)) && closing+=", $skipped skipped"
  echo "$closing"
  ((failed == 0))
}

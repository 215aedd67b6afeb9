#!/usr/bin/env bash
# The botbattle results check against logs written by hand.  Usage: battle_results_check_test.sh CHECK
set -u
check_script="$1"
dir=$(mktemp -d "${TMPDIR:-/tmp}/zd-battle-check.XXXXXX")
trap 'rm -rf "$dir"' EXIT

head='practice lobby with 2 bots\n  START Battle map 0 match 1 players 3\n'
kos='  bot 1 knocked out by 0, lives left 2\n  bot 2 knocked out by 1, lives left 2\n  knocked out by 1, lives left 2\n  bot 2 knocked out by 2, lives left 1\n'
failures=0
# expect EXPECTED(pass|fail) DESCRIPTION LOG
expect() {
  printf '%b' "$3" > "$dir/log.txt"
  local got=pass
  bash "$check_script" "$dir" > "$dir/said.txt" 2>&1 || got=fail
  if [ "$got" != "$1" ]; then
    echo "MISMATCH: $2: expected $1, got $got"; sed 's/^/    /' "$dir/said.txt"
    failures=$((failures + 1))
  fi
}

# The player and bot 1 keep two lives, bot 1 with more knock-outs; bot 2 also fell on its own.
good="$head$kos"'  result: You place 2 kos 1 falls 1 lives 2\n  result: Bot 1 (Hard) place 1 kos 2 falls 1 lives 2\n  result: Bot 2 (Easy) place 3 kos 0 falls 2 lives 1\n'
expect pass "places, falls and knock-outs agree" "$good"
expect fail "a result line missing" "$head$kos"'  result: You place 2 kos 1 falls 1 lives 2\n  result: Bot 1 (Hard) place 1 kos 2 falls 1 lives 2\n'
expect fail "falls that no knock-out line shows" "$head$kos"'  result: You place 2 kos 1 falls 2 lives 1\n  result: Bot 1 (Hard) place 1 kos 2 falls 1 lives 2\n  result: Bot 2 (Easy) place 3 kos 0 falls 2 lives 1\n'
expect fail "a self-inflicted fall counted as a knock-out" "$head$kos"'  result: You place 2 kos 1 falls 1 lives 2\n  result: Bot 1 (Hard) place 1 kos 2 falls 1 lives 2\n  result: Bot 2 (Easy) place 3 kos 1 falls 2 lives 1\n'
expect fail "places against the ranking" "$head$kos"'  result: You place 1 kos 1 falls 1 lives 2\n  result: Bot 1 (Hard) place 2 kos 2 falls 1 lives 2\n  result: Bot 2 (Easy) place 3 kos 0 falls 2 lives 1\n'
expect pass "ties keep the member order" 'practice lobby with 1 bots\n  result: You place 1 kos 0 falls 0 lives 3\n  result: Bot 1 (Normal) place 2 kos 0 falls 0 lives 3\n'
expect fail "no lobby line" '  result: You place 1 kos 0 falls 0 lives 3\n'

if [ "$failures" -gt 0 ]; then
  echo "$failures battle results checks failed"
  exit 1
fi
echo "every battle results check as expected"

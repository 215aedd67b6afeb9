#!/usr/bin/env bash
# Checks the results of a "botbattle" run against its own log:
#   battle_results_check.sh OUTPUT_FOLDER
# one result line per lobby member (the player, then the bots with ids 1, 2, ... in the
# order they were added); each member's falls and knock-outs equal the knock-out lines that
# name it; lives are the three of a Battle less the falls; places follow the Battle ranking
# (more lives, then more knock-outs, then fewer falls; ties keep the member order).
set -u
log="$1/log.txt"
[ -f "$log" ] || { echo "no log.txt"; exit 1; }

bots=$(sed -n 's/^practice lobby with \([0-9]*\) bots$/\1/p' "$log")
[ -n "$bots" ] || { echo "no 'practice lobby with N bots' line"; exit 1; }
members=$((bots + 1))

declare -A falls=() kos=()
while IFS= read -r line; do
  if [[ "$line" =~ ^\ \ knocked\ out\ by\ (-?[0-9]+),\ lives\ left\ [0-9]+$ ]]; then
    victim=0 credited="${BASH_REMATCH[1]}"
  elif [[ "$line" =~ ^\ \ bot\ ([0-9]+)\ knocked\ out\ by\ (-?[0-9]+),\ lives\ left\ [0-9]+$ ]]; then
    victim="${BASH_REMATCH[1]}" credited="${BASH_REMATCH[2]}"
  else
    continue
  fi
  falls[$victim]=$(( ${falls[$victim]:-0} + 1 ))
  [ "$credited" = "$victim" ] || kos[$credited]=$(( ${kos[$credited]:-0} + 1 ))
done < "$log"

mapfile -t results < <(grep -E '^  result: ' "$log")
[ "${#results[@]}" -eq "$members" ] || { echo "${#results[@]} result lines for $members members"; exit 1; }

failures=0
keys=()
for id in "${!results[@]}"; do
  line="${results[$id]}"
  if ! [[ "$line" =~ ^\ \ result:\ .+\ place\ ([0-9]+)\ kos\ ([0-9]+)\ falls\ ([0-9]+)\ lives\ ([0-9]+)$ ]]; then
    echo "unreadable result line: $line"; failures=$((failures + 1)); continue
  fi
  place="${BASH_REMATCH[1]}" ko="${BASH_REMATCH[2]}" fell="${BASH_REMATCH[3]}" left="${BASH_REMATCH[4]}"
  places[$id]=$place
  [ "$fell" -eq "${falls[$id]:-0}" ] ||
    { echo "member $id: falls $fell, but ${falls[$id]:-0} knock-out lines"; failures=$((failures + 1)); }
  [ "$ko" -eq "${kos[$id]:-0}" ] ||
    { echo "member $id: kos $ko, but ${kos[$id]:-0} knock-out lines credit it"; failures=$((failures + 1)); }
  [ "$left" -eq $(( fell < 3 ? 3 - fell : 0 )) ] ||
    { echo "member $id: lives $left after $fell falls"; failures=$((failures + 1)); }
  # Sort key: lives and knock-outs descending, falls ascending, then member order.
  keys+=("$(printf '%03d %03d %03d %03d' $((999 - left)) $((999 - ko)) "$fell" "$id")")
done
[ "$failures" -eq 0 ] || exit 1

rank=0
while read -r _ _ _ id; do
  rank=$((rank + 1))
  id=$((10#$id))
  [ "${places[$id]}" -eq "$rank" ] ||
    { echo "member $id: place ${places[$id]}, but the Battle ranking puts it at $rank"; failures=$((failures + 1)); }
done < <(printf '%s\n' "${keys[@]}" | sort)
[ "$failures" -eq 0 ] || exit 1
echo "results of $members members agree with the log"

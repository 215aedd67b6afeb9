#!/usr/bin/env bash
# Runs one test command in a private network namespace, so socket tests only ever
# see their own loopback: fixed ports never collide between tests run in parallel,
# and no packet can leave the machine.
#
#   scripts/netns_run.sh [--broker] [--] COMMAND [ARG...]
#   scripts/netns_run.sh --probe      exit 0 when a private namespace can be made
#
# Inside the namespace: the loopback is up, and the broadcast address 255.255.255.255
# is routed to it, so even a stray broadcast stays on loopback. With --broker a mosquitto
# broker listens on 127.0.0.1:1883 for the command's life and is stopped by its pid.
# One line "netns ok" says the namespace is ready.
#
# Where the machine refuses a private namespace, the command runs in the machine's
# own namespace, one such run at a time. The broker then listens on
# 127.0.0.1:$ZD_TEST_BROKER_FALLBACK_PORT (18830 unless set) so it cannot meet a
# broker the machine may run on 1883.
#
# The command sees: ZD_NETNS (1 isolated, 0 not), ZD_RELAY_BROKERS (both rows at the
# broker's address), and ZD_DISCOVERY_TARGET and ZD_LOCAL_ADDRESS at 127.0.0.1, in
# the namespace or not: discovery datagrams never go to the real broadcast address.
set -uo pipefail

script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

unshare_command() {
  if [ "$(id -u)" -eq 0 ]; then
    echo "unshare --net"
  else
    echo "unshare --net --map-root-user"
  fi
}

can_isolate() {
  $(unshare_command) -- sh -c 'ip link set lo up' >/dev/null 2>&1
}

if [ "${1:-}" = "--probe" ]; then
  can_isolate
  exit $?
fi

with_broker=0
if [ "${1:-}" = "--broker" ]; then
  with_broker=1
  shift
fi
[ "${1:-}" = "--" ] && shift
if [ $# -eq 0 ]; then
  echo "usage: $0 [--broker] [--] COMMAND [ARG...]" >&2
  exit 2
fi

start_broker() {
  local port="$1" folder="$2"
  if ! command -v mosquitto >/dev/null 2>&1; then
    echo "netns_run: mosquitto is not installed (scripts/test.sh installs it)" >&2
    return 1
  fi
  cat >"$folder/mosquitto.conf" <<EOF
listener $port 127.0.0.1
allow_anonymous true
user root
persistence false
log_dest file $folder/mosquitto.log
EOF
  mosquitto -c "$folder/mosquitto.conf" 2>>"$folder/mosquitto.log" &
  broker_pid=$!
  local tries
  for tries in $(seq 1 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
    if ! kill -0 "$broker_pid" 2>/dev/null; then break; fi
    sleep 0.05
  done
  echo "netns_run: mosquitto did not start on 127.0.0.1:$port" >&2
  cat "$folder/mosquitto.log" >&2 2>/dev/null
  return 1
}

stop_broker() {
  if [ -n "${broker_pid:-}" ]; then
    kill "$broker_pid" 2>/dev/null
    wait "$broker_pid" 2>/dev/null
    broker_pid=
  fi
}

# Sets the addresses, starts the broker when asked, runs the command.
run_inside() {
  local isolated="$1" port="$2"
  shift 2
  export ZD_NETNS="$isolated"
  export ZD_RELAY_BROKERS="127.0.0.1:$port,127.0.0.1:$port"
  export ZD_LOCAL_ADDRESS=127.0.0.1
  export ZD_DISCOVERY_TARGET=127.0.0.1
  local status
  run_folder=$(mktemp -d)
  broker_pid=
  trap 'stop_broker; rm -rf "$run_folder"' EXIT
  if [ "$with_broker" = 1 ] && ! start_broker "$port" "$run_folder"; then
    stop_broker
    exit 1
  fi
  "$@"
  status=$?
  stop_broker
  exit "$status"
}

if [ "${ZD_NETNS_STAGE:-}" = "inside" ]; then
  unset ZD_NETNS_STAGE
  ip link set lo up || exit 1
  ip route add 255.255.255.255/32 dev lo src 127.0.0.1 || exit 1
  echo "netns ok"
  run_inside 1 1883 "$@"
fi

if can_isolate; then
  broker_flag=()
  [ "$with_broker" = 1 ] && broker_flag=(--broker)
  ZD_NETNS_STAGE=inside exec $(unshare_command) -- bash "$script" "${broker_flag[@]}" -- "$@"
fi

echo "netns_run: no private network namespace here; running on this machine's loopback, one run at a time" >&2
exec 9>"${TMPDIR:-/tmp}/zd-netns-fallback.lock"
flock 9
run_inside 0 "${ZD_TEST_BROKER_FALLBACK_PORT:-18830}" "$@"

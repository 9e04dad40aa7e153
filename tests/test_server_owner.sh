#!/usr/bin/env bash
# Test servers go with the process that started them, however it ends: a
# program that starts them and is killed leaves neither its servers nor
# their folder (the watcher tools/test-servers start leaves stops them).
#
#   tests/test_server_owner.sh SOURCE_DIR
set -euo pipefail
if [ -z "${TEST_SERVERS_ODBC_DIR:-}" ]; then
  echo "No test servers: ./test starts them, and this machine then runs them too."
  exit 0
fi
tool="$1/tools/test-servers"
folder="$(mktemp -d /tmp/teebook-owner.XXXXXX)"
trap '"$tool" stop "$folder"' EXIT

# The program: starts a PostgreSQL server, says so, then waits to be killed.
bash -c '"$1" start "$2" postgresql >/dev/null && echo started && exec sleep 3600' \
  program "$tool" "$folder" >"$folder.said" &
program=$!
until grep -q started "$folder.said" 2>/dev/null; do
  kill -0 "$program" 2>/dev/null || { echo "the servers did not start"; exit 1; }
  sleep 0.2
done
rm -f "$folder.said"
server="$(head -n 1 "$folder/pg/data/postmaster.pid")"
kill -0 "$server"
kill -KILL "$program"
wait "$program" 2>/dev/null || true
killed=$SECONDS

# Gone within the tool's own wait for a server to stop.
until=$((SECONDS + ${TEST_SERVERS_WAIT:-600}))
while [ -d "$folder" ] || kill -0 "$server" 2>/dev/null; do
  if [ $SECONDS -gt $until ]; then
    echo "left behind: $(ls -d "$folder" 2>/dev/null) $(ps -o pid=,args= -p "$server")"
    exit 1
  fi
  sleep 0.2
done
echo "The killed program's server and folder went within $((SECONDS - killed + 1)) s."

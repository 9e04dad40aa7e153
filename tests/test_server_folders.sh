#!/usr/bin/env bash
# Two runs' test servers side by side: a MariaDB server that starts leaves the
# temporary tables of one already running alone. (A MariaDB server removes
# every "#sql" file of its tmpdir when it starts; with one tmpdir for all, a
# test's own server restarting broke the statements of the suites beside it.)
#
#   tests/test_server_folders.sh SOURCE_DIR
set -euo pipefail
tool="$1/tools/test-servers"
first="$(mktemp -d /tmp/teebook-folders.XXXXXX)"
second="$(mktemp -d /tmp/teebook-folders.XXXXXX)"
session=""
# Stops what was started and removes both folders, whatever failed.
finish() {
  set +e
  [ -n "$session" ] && kill "$session" 2>/dev/null
  "$tool" stop "$first"
  "$tool" stop "$second"
}
trap finish EXIT

"$tool" start "$first" mariadb >/dev/null

# A session of the first server holds a temporary table (its files in the
# server's tmpdir) while the second server starts.
coproc client {
  exec mariadb --no-defaults --socket="$first/maria/mysqld.sock" -u root -D teebook -N --unbuffered \
    --force 2>&1
}
session=$client_PID
ask() {
  echo "$1; select 'answered';" >&"${client[1]}"
  local line out=""
  while read -r line <&"${client[0]}"; do
    [ "$line" = answered ] && break
    out+="$line"$'\n'
  done
  printf '%s' "$out"
}
ask "create temporary table kept (x int) engine=Aria; insert into kept values (1)" >/dev/null

"$tool" start "$second" mariadb >/dev/null

said="$(ask "select count(*) from kept; drop temporary table kept")"
if [ "$said" != 1 ]; then
  echo "The first server's temporary table did not outlive the second server's start:"
  echo "$said"
  exit 1
fi
echo "The first server's temporary table outlived the second server's start."

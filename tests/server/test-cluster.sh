#!/usr/bin/env bash
# Starts or stops the tests' throwaway PostgreSQL cluster in FOLDER: its data
# and the Unix socket the tests connect through, no TCP port. PostgreSQL refuses
# to run as root, so under root the cluster belongs to the user nobody.
#   test-cluster.sh start FOLDER    a fresh cluster; superuser kuaidi, no password
#   test-cluster.sh stop FOLDER     the server stopped and FOLDER removed
set -euo pipefail
action=$1
folder=$2
bin=/usr/lib/postgresql/15/bin

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

stop() {
  if [ -f "$folder/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null || true
  fi
  rm -rf "$folder"
}

case "$action" in
  start)
    # What an interrupted run left behind goes first.
    stop
    mkdir -p "$folder"
    if [ "$(id -u)" -eq 0 ]; then chown nobody "$folder"; fi
    as_owner "$bin/initdb" -D "$folder/data" -U kuaidi --auth=trust -E UTF8 --locale=C.UTF-8 \
      >"$folder/initdb.log"
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w \
      -o "-c listen_addresses= -k $folder -c fsync=off" start >/dev/null
    ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop FOLDER" >&2; exit 2 ;;
esac

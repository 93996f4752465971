#!/usr/bin/env bash
# A private PostgreSQL server for the school tests, in a folder of its own.
#
#   pg_server.sh setup FOLDER SCHEMA_SQL   make a new cluster in FOLDER, start it on a free port, load the
#                                          school schema and the test roles; never fails: when the server
#                                          cannot be had, FOLDER/unavailable says why and the tests skip
#   pg_server.sh stop FOLDER               stop it (the data stays: "start" brings it back on its port)
#   pg_server.sh start FOLDER              start it again after a stop
#   pg_server.sh teardown FOLDER           stop it and remove FOLDER
#
# What the tests read from FOLDER: "port", "pgpass" (owner-only, the passwords of the login roles below),
# "unavailable" (only when there is no server). Login roles: station_a and station_b (drivetest_station),
# teacher (drivetest_teacher), admin (superuser); database "drivetest"; host 127.0.0.1 with scram-sha-256
# over TLS (a self-signed certificate made here), so a station's default sslmode "prefer" uses TLS.
#
# PostgreSQL refuses to run as root: as root the server runs as the "postgres" user.
set -uo pipefail

command=${1:-}
folder=${2:-}
[ -n "$command" ] && [ -n "$folder" ] || { echo "usage: $0 setup|start|stop|teardown FOLDER [SCHEMA_SQL]" >&2; exit 2; }

bin=/usr/lib/postgresql/15/bin
data="$folder/data"

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

unavailable() {
  echo "$*" >"$folder/unavailable"
  echo "pg_server: $*" >&2
  exit 0
}

pg_start() {
  as_server_user "$bin/pg_ctl" -D "$data" -l "$folder/server.log" -w -t 30 \
    -o "-p $(cat "$folder/port") -c listen_addresses=127.0.0.1 -c unix_socket_directories=$folder" start >/dev/null
}

pg_stop() {
  [ -f "$data/postmaster.pid" ] || return 0
  as_server_user "$bin/pg_ctl" -D "$data" -w -t 30 -m fast stop >/dev/null
}

case "$command" in
setup)
  schema=${3:-}
  rm -rf "$folder" && mkdir -p "$folder" || { echo "pg_server: cannot make $folder" >&2; exit 1; }
  [ -x "$bin/initdb" ] || unavailable "PostgreSQL 15 is not installed ($bin/initdb missing; scripts/setup.sh installs postgresql-15)"
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || unavailable "running as root and there is no 'postgres' user to run the server as"
    chown postgres "$folder"
    runuser -u postgres -- test -w "$folder" ||
      unavailable "the postgres user cannot reach $folder (a folder above it is closed to other users)"
  fi
  chmod 700 "$folder"
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])') ||
    unavailable "no free port found"
  echo "$port" >"$folder/port"

  password=$(head -c 18 /dev/urandom | base64 | tr -d '+/=')
  printf '%s\n' "$password" >"$folder/admin.pw"
  [ "$(id -u)" -eq 0 ] && chown postgres "$folder/admin.pw" "$folder/port"
  as_server_user "$bin/initdb" -D "$data" -U admin --pwfile="$folder/admin.pw" --auth=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || unavailable "initdb failed: $(tail -n 3 "$folder/initdb.log")"
  rm -f "$folder/admin.pw"

  if openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost \
    -keyout "$folder/server.key" -out "$folder/server.crt" >/dev/null 2>&1; then
    chmod 600 "$folder/server.key"
    [ "$(id -u)" -eq 0 ] && chown postgres "$folder/server.key" "$folder/server.crt"
    { echo "ssl = on"; echo "ssl_cert_file = '$folder/server.crt'"; echo "ssl_key_file = '$folder/server.key'"; } |
      as_server_user tee -a "$data/postgresql.conf" >/dev/null
  fi
  # Only TCP with passwords, as a school's server is reached.
  echo "host all all 127.0.0.1/32 scram-sha-256" | as_server_user tee "$data/pg_hba.conf" >/dev/null

  pg_start || unavailable "the server did not start: $(tail -n 3 "$folder/server.log" 2>/dev/null)"

  umask 077
  {
    for role in admin station_a station_b teacher; do echo "127.0.0.1:$port:*:$role:$password"; done
  } >"$folder/pgpass"
  export PGPASSFILE="$folder/pgpass"
  psql=("$bin/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U admin)
  "${psql[@]}" -d postgres -c "CREATE DATABASE drivetest" >/dev/null 2>"$folder/schema.log" &&
    "${psql[@]}" -d drivetest -f "$schema" >>"$folder/schema.log" 2>&1 &&
    "${psql[@]}" -d drivetest >>"$folder/schema.log" 2>&1 <<SQL || unavailable "loading the school schema failed: $(tail -n 3 "$folder/schema.log")"
CREATE ROLE station_a LOGIN PASSWORD '$password' IN ROLE drivetest_station;
CREATE ROLE station_b LOGIN PASSWORD '$password' IN ROLE drivetest_station;
CREATE ROLE teacher LOGIN PASSWORD '$password' IN ROLE drivetest_teacher;
SQL
  ;;
start) pg_start ;;
stop) pg_stop ;;
teardown)
  pg_stop
  rm -rf "$folder"
  ;;
*)
  echo "pg_server: unknown command $command" >&2
  exit 2
  ;;
esac

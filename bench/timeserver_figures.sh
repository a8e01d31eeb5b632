#!/usr/bin/env bash
# glimmer-timeserver beside nginx serving the same JSON body, in one run, on loopback only, in two
# set-ups: server-bound (each server on THREADS pinned cores, wrk on LOAD_CORES other cores, so the
# server is what runs out) and client-bound (wrk on CLIENT_CORES cores, fewer than the server's,
# so what the server makes the client do decides). In each: requests per second and p99 latency
# with wrk at 200 and 10,000 kept-alive connections, and at 200 with a new connection per request;
# the ratio is glimmer-timeserver's requests per second over nginx's. Then system calls per request
# of each server (strace -c -f, server-bound, one short run a case), and the answer time of one
# normal client over 6 s while 5,000 idle or byte-a-second clients hold connections.
#
# Usage: bench/timeserver_figures.sh [path/to/glimmer-timeserver]
# Environment: THREADS (server threads = nginx workers, default 2), LOAD_CORES (wrk's cores when
# server-bound, default 6), CLIENT_CORES (wrk's cores when client-bound, default 1), DURATION
# (seconds per wrk run, default 8), ROUNDS (rounds, default 5, each server first in every other one; medians are reported,
# and the ratio is the median of each round's ratio, so a machine whose load drifts still compares
# like with like), HOLDERS (slow clients, default 5000). Installs wrk, nginx and strace from Debian
# when missing (root); they are for this script only, never for the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
server="${1:-${GLIM_BUILD_DIR:-$root/build}/tools/timeserver/glimmer-timeserver}"
threads="${THREADS:-2}"
load_cores="${LOAD_CORES:-6}"
client_cores="${CLIENT_CORES:-1}"
duration="${DURATION:-8}"
rounds="${ROUNDS:-5}"
holders="${HOLDERS:-5000}"
cores="$(nproc)"

[ -x "$server" ] || { echo "no glimmer-timeserver at $server (build first)" >&2; exit 2; }
if [ $((threads + load_cores)) -gt "$cores" ]; then echo "THREADS + LOAD_CORES is more than the $cores cores" >&2; exit 2; fi
if [ "$client_cores" -ge "$threads" ]; then echo "CLIENT_CORES must be fewer than THREADS for a client-bound run" >&2; exit 2; fi
if ! command -v wrk > /dev/null || ! command -v nginx > /dev/null || ! command -v strace > /dev/null; then
    if [ "$(id -u)" -ne 0 ]; then echo "wrk, nginx or strace is missing; run as root to install them" >&2; exit 2; fi
    apt-get install -y wrk nginx-light strace > /dev/null ||
        { apt-get update > /dev/null && apt-get install -y wrk nginx-light strace > /dev/null; }
fi
ulimit -n 65536 2> /dev/null || ulimit -n "$(ulimit -Hn)"
if [ "$(ulimit -n)" -lt $((holders + 1000)) ] || [ "$(ulimit -n)" -lt 11000 ]; then
    echo "open-file limit $(ulimit -n) is too low for 10,000 connections" >&2; exit 2
fi

server_cpus="0-$((threads - 1))"
# Server-bound: wrk on the next LOAD_CORES cores, a thread each; client-bound: on CLIENT_CORES.
bound_cpus="$threads-$((threads + load_cores - 1))"
client_cpus="$threads-$((threads + client_cores - 1))"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# --- the two servers -------------------------------------------------------------------------
taskset -c "$server_cpus" "$server" --bind 127.0.0.1 --port 0 --threads "$threads" > "$work/ts.out" 2> "$work/ts.err" &
ts_pid=$!
pids+=("$ts_pid")
for _ in $(seq 100); do grep -q '^listening on' "$work/ts.out" && break; sleep 0.05; done
ts_port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/ts.out")"
[ -n "$ts_port" ] || { echo "glimmer-timeserver did not start: $(cat "$work/ts.err")" >&2; exit 1; }

body="$(curl -s "http://127.0.0.1:$ts_port/")"
ng_port="$(free_port)"
mkdir -p "$work/nginx"
cat > "$work/nginx.conf" <<EOF
daemon off;
worker_processes $threads;
worker_rlimit_nofile 65536;
pid $work/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 20000; }
http {
    access_log off;
    server_tokens off;
    keepalive_requests 1000000000;
    keepalive_timeout 75s;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    server {
        listen 127.0.0.1:$ng_port reuseport backlog=4096;
        location = / { default_type application/json; add_header Cache-Control no-store; return 200 '$body'; }
    }
}
EOF
taskset -c "$server_cpus" nginx -p "$work/nginx" -c "$work/nginx.conf" 2> "$work/nginx.err" &
ng_pid=$!
pids+=("$ng_pid")
for _ in $(seq 100); do curl -s "http://127.0.0.1:$ng_port/" > /dev/null && break; sleep 0.05; done
curl -sf "http://127.0.0.1:$ng_port/" > /dev/null || { echo "nginx did not start: $(cat "$work/nginx.err")" >&2; exit 1; }

# --- throughput and latency --------------------------------------------------------------------
tick="$(getconf CLK_TCK)"
# CPU time (user + system, in clock ticks) of the given processes so far.
cpu_ticks() { for pid in "$@"; do awk '{ print $14 + $15 }' "/proc/$pid/stat"; done | awk '{ s += $1 } END { print s + 0 }'; }
server_pids() { if [ "$1" = nginx ]; then pgrep -P "$ng_pid"; else echo "$ts_pid"; fi; }

# One wrk run; prints "<requests/s> <p99 ms> <errors> <server CPU µs per request>".
# Arguments: server name, port, connections, wrk's CPUs, wrk's threads, and "close" for a new
# connection per request (as a game that asks once per launch does).
run_wrk() {
    local name="$1" port="$2" connections="$3" cpus="$4" wrk_threads="$5" out before after
    local extra=()
    [ "${6:-}" = close ] && extra=(-H "Connection: close")
    # shellcheck disable=SC2046
    before="$(cpu_ticks $(server_pids "$name"))"
    out="$(taskset -c "$cpus" wrk -t "$wrk_threads" -c "$connections" -d "${duration}s" --latency \
        "${extra[@]}" "http://127.0.0.1:$port/" 2>&1)"
    # shellcheck disable=SC2046
    after="$(cpu_ticks $(server_pids "$name"))"
    awk -v ticks=$((after - before)) -v tick="$tick" '
        /requests in/ { total = $1 }
        /Requests\/sec/ { rps = $2 }
        /^ +99%/ { v = $2; if (v ~ /us$/) p = v / 1000; else if (v ~ /ms$/) p = v + 0; else if (v ~ /s$/) p = v * 1000; }
        /Socket errors/ { gsub(",", ""); errors += $4 + $6 + $8 + $10 }
        /Non-2xx/ { errors += $5 }
        END { printf "%s %.3f %d %.2f\n", rps, p, errors, (total > 0 ? ticks / tick * 1e6 / total : 0) }' <<< "$out"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { cut -d' ' -f"$1" "$2" | median; }

echo "cores $cores; servers pinned to CPUs $server_cpus ($threads threads / workers)"
echo "server-bound: wrk on CPUs $bound_cpus ($load_cores threads); client-bound: wrk on CPUs $client_cpus ($client_cores threads)"
echo "body $body; $rounds rounds of ${duration}s, each server first in every other one, medians; CPU is the server's user + system time per request"
for setup in server-bound client-bound; do
    cpus="$bound_cpus"; wrk_threads="$load_cores"
    [ "$setup" = client-bound ] && { cpus="$client_cpus"; wrk_threads="$client_cores"; }
    echo "== $setup"
    for connections in 200 10000 200-close; do
        ts="$work/ts.$setup.$connections"; ng="$work/ng.$setup.$connections"
        : > "$ts"; : > "$ng"
        mode=""; [ "$connections" = 200-close ] && mode=close
        # Each server goes first in every other round: a run leaves the next one the sockets it
        # closed (10,000 in TIME_WAIT), and neither server should always be the one that follows.
        for round in $(seq "$rounds"); do
            if [ $((round % 2)) -eq 1 ]; then
                run_wrk timeserver "$ts_port" "${connections%-close}" "$cpus" "$wrk_threads" "$mode" >> "$ts"
                run_wrk nginx "$ng_port" "${connections%-close}" "$cpus" "$wrk_threads" "$mode" >> "$ng"
            else
                run_wrk nginx "$ng_port" "${connections%-close}" "$cpus" "$wrk_threads" "$mode" >> "$ng"
                run_wrk timeserver "$ts_port" "${connections%-close}" "$cpus" "$wrk_threads" "$mode" >> "$ts"
            fi
        done
        ratio="$(paste -d' ' "$ts" "$ng" | awk '{ print $1 / $5 }' | median)"
        ratios="$(paste -d' ' "$ts" "$ng" | awk '{ printf "%s%.2f", (NR > 1 ? " " : ""), $1 / $5 }')"
        awk -v c="$connections" -v r="$ratio" -v rs="$ratios" \
            -v a="$(column_median 1 "$ts")" -v pa="$(column_median 2 "$ts")" -v ca="$(column_median 4 "$ts")" \
            -v b="$(column_median 1 "$ng")" -v pb="$(column_median 2 "$ng")" -v cb="$(column_median 4 "$ng")" \
            -v ea="$(awk '{ s += $3 } END { print s }' "$ts")" -v eb="$(awk '{ s += $3 } END { print s }' "$ng")" 'BEGIN {
            printf "%-9s timeserver %7.0f req/s p99 %6.2f ms CPU %5.2f us/req (errors %d) | nginx %7.0f req/s p99 %6.2f ms CPU %5.2f us/req (errors %d) | ratio %.2f (rounds %s)\n",
                c, a, pa, ca, ea, b, pb, cb, eb, r, rs }'
    done
done

# --- system calls per request -------------------------------------------------------------------
# strace slows every call down, so these count calls, not time: every call of the server's threads
# (or nginx's workers) over 2 s in the middle of a 5 s wrk run, once the connections are up, over
# the replies written in that time (each server writes a reply in one call: sendto, writev).
syscalls_per_request() {
    local name="$1" port="$2" connections="$3" mode="${4:-}" strace_pid wrk_pid
    local attach=()
    local extra=()
    [ "$mode" = close ] && extra=(-H "Connection: close")
    if [ "$name" = nginx ]; then
        for pid in $(pgrep -P "$ng_pid"); do attach+=(-p "$pid"); done
    else
        attach=(-p "$ts_pid")
    fi
    taskset -c "$bound_cpus" wrk -t "$load_cores" -c "$connections" -d 5s "${extra[@]}" "http://127.0.0.1:$port/" > /dev/null 2>&1 &
    wrk_pid=$!
    sleep 2
    strace -c -f -o "$work/strace.out" "${attach[@]}" 2> /dev/null &
    strace_pid=$!
    sleep 2
    kill -INT "$strace_pid" 2> /dev/null || true
    wait "$strace_pid" 2> /dev/null || true
    wait "$wrk_pid" 2> /dev/null || true
    awk '$NF == "total" { calls = $4 } $NF ~ /^(sendto|sendmsg|writev|write)$/ { replies += $4 }
         END { printf "%.2f", (replies > 0 ? calls / replies : 0) }' "$work/strace.out"
}
echo "== system calls per request (strace -c -f over 2 s of a server-bound run, per reply written)"
for connections in 200 10000 200-close; do
    mode=""; [ "$connections" = 200-close ] && mode=close
    printf "%-9s timeserver %5s | nginx %5s\n" "$connections" \
        "$(syscalls_per_request timeserver "$ts_port" "${connections%-close}" "$mode")" \
        "$(syscalls_per_request nginx "$ng_port" "${connections%-close}" "$mode")"
done

# --- one normal client among slow ones ----------------------------------------------------------
# Half the holders connect and say nothing, half send a header one byte a second; a holder that
# is dropped connects again. Stops by itself after the given seconds.
cat > "$work/holders.py" <<'EOF'
import asyncio, sys
port, count, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
state = {"open": 0, "dropped": 0, "failed": 0}

async def holder(index, deadline):
    loop = asyncio.get_running_loop()
    while loop.time() < deadline:
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
        except OSError:
            state["failed"] += 1
            await asyncio.sleep(0.5)
            continue
        state["open"] += 1
        try:
            if index % 2:
                writer.write(b"GET / HTTP/1.1\r\nHost: slow\r\nX-Slow: ")
            while loop.time() < deadline:
                if index % 2:
                    writer.write(b"a")
                    await writer.drain()
                try:
                    if await asyncio.wait_for(reader.read(1024), 1.0) == b"":
                        state["dropped"] += 1
                        break
                except asyncio.TimeoutError:
                    pass
        except OSError:
            state["dropped"] += 1
        finally:
            state["open"] -= 1
            writer.close()

async def main():
    deadline = asyncio.get_running_loop().time() + seconds
    tasks = []
    for i in range(count):
        tasks.append(asyncio.create_task(holder(i, deadline)))
        if i % 500 == 499:
            await asyncio.sleep(0.05)
    async def report():
        await asyncio.sleep(seconds / 2)
        print("open at half time", state["open"], flush=True)
    tasks.append(asyncio.create_task(report()))
    await asyncio.gather(*tasks)
    print("dropped", state["dropped"], "failed", state["failed"], flush=True)

asyncio.run(main())
EOF

# One client, one connection; prints "<p50 ms> <p99 ms> <requests/s>".
normal_client() {
    local port="$1" out
    out="$(taskset -c "$bound_cpus" wrk -t 1 -c 1 -d "${window}s" --latency "http://127.0.0.1:$port/" 2>&1)"
    awk '
        function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; return v * 1000 }
        /^ +50%/ { p50 = ms($2) } /^ +99%/ { p99 = ms($2) } /Requests\/sec/ { rps = $2 }
        END { printf "%.3f %.3f %s\n", p50, p99, rps }' <<< "$out"
}

# The window ends before the server's idle timeout (10 s) drops the first holders.
window=6
for name in timeserver nginx; do
    port="$ts_port"; [ "$name" = nginx ] && port="$ng_port"
    read -r q50 q99 qrps <<< "$(normal_client "$port")"
    taskset -c "$bound_cpus" python3 "$work/holders.py" "$port" "$holders" "$((window + 3))" > "$work/holders.out" &
    holder_pid=$!
    pids+=("$holder_pid")
    sleep 2
    read -r h50 h99 hrps <<< "$(normal_client "$port")"
    established="$(ss -Htn state established "( sport = :$port )" | wc -l)"
    # Resident memory of the server with the holders connected: the process, or nginx's master
    # and workers.
    if [ "$name" = nginx ]; then
        rss_kb="$(ps -o rss= -p "$ng_pid" --ppid "$ng_pid" | awk '{ s += $1 } END { print s }')"
    else
        rss_kb="$(ps -o rss= -p "$ts_pid" | awk '{ s += $1 } END { print s }')"
    fi
    wait "$holder_pid" || true
    printf "%-10s one client: alone p50 %.3f ms p99 %.3f ms (%s req/s) | beside %d slow clients (%d connected) p50 %.3f ms p99 %.3f ms (%s req/s) | RSS %s MB | holders: %s\n" \
        "$name" "$q50" "$q99" "$qrps" "$holders" "$established" "$h50" "$h99" "$hrps" "$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')" "$(tr '\n' ' ' < "$work/holders.out")"
done

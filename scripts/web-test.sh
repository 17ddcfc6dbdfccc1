#!/usr/bin/env bash
# Builds the web build (scripts/web.sh without serving), serves it on a free
# port of 127.0.0.1 and drives it in Debian's headless Chromium with
# puppeteer-core (tests/web/web-test.mjs): the page loads, the loading bar
# reaches the main HUD, a finger taps and drags, the road demo plays a gift and
# a reload keeps the progress. Pictures and the browser profiles stay in
# build/web-test/. Exit status 1 when a check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
work="$root/build/web-test"

WEB_SERVE=0 scripts/web.sh

# puppeteer-core from the npm registry, at the version of the lock file; it downloads no browser.
mkdir -p "$work"
cp tests/web/package.json tests/web/package-lock.json tests/web/web-test.mjs "$work/"
(cd "$work" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build/web "$port" >"$work/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  sleep 0.1
done

node "$work/web-test.mjs" "http://127.0.0.1:$port/" "$work/out"

#!/usr/bin/env bash
# Kills a saving game with SIGKILL at random moments, KILLS times (1000 unless
# given), and after each kill reopens the store as the game starts and checks
# that money, booths and income come from one save (DBManager::SaveData writes
# "UserData" and "planeAndAwardDic" in one transaction) and that no save that
# had returned was lost. Prints the count of inconsistent reopenings; exit
# status 1 when there is any. Builds tests/crash/CrashSaver.cpp in Release.
#   scripts/crash-test.sh [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-1000}"
case "$kills" in
  ''|*[!0-9]*) echo "usage: scripts/crash-test.sh [KILLS]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
scripts/build.sh release crash_saver >/dev/null
saver="build/release/tests/crash_saver"

work="build/crash-test"
rm -rf "$work"
mkdir -p "$work"
store="$work/prefs.sqlite3"
progress="$work/committed"

inconsistent=0
empty=0
for ((kill_number = 1; kill_number <= kills; ++kill_number)); do
  : >"$progress"
  "$saver" save "$store" >"$progress" &
  pid=$!
  # Most kills land after a few saves; one in eight lands while the game is still starting.
  if [ $((RANDOM % 8)) -ne 0 ]; then
    waited=0
    while [ ! -s "$progress" ] && [ "$waited" -lt 2000 ]; do
      sleep 0.001
      waited=$((waited + 1))
    done
  fi
  sleep "0.$(printf '%06d' $((RANDOM % 25000)))"
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if [ "$status" -ne 137 ]; then
    echo "kill $kill_number: the saving game stopped by itself (exit status $status)" >&2
    exit 2
  fi
  last="$(tail -n 1 "$progress")"
  verdict=0
  result="$("$saver" check "$store" "${last:-0}")" || verdict=$?
  if [ "$verdict" -ne 0 ]; then
    inconsistent=$((inconsistent + 1))
    echo "kill $kill_number: $result" >&2
    # Kept for a look; the next rounds start from a fresh store so one bad file is counted once.
    for file in "$store" "$store-wal" "$store-shm"; do
      [ -f "$file" ] && mv "$file" "$work/inconsistent-$kill_number-$(basename "$file")"
    done
  elif [ "$result" = "empty" ]; then
    empty=$((empty + 1))
  fi
done

echo "crash test: $kills kills, $inconsistent inconsistent reopenings ($empty found no save yet)"
[ "$inconsistent" -eq 0 ]

#!/usr/bin/env bash
# Regenerates Configs/ProductionNewMathf.json with the game's own level-cost tool.
# Row i grows by GROWTH[i] per level: the value at level L is 10^6 x growth^L,
# kept exact and truncated, so rows compose (level 1234 = T[1000] x T[200] x T[30] x T[4] / 10^18).
# usage: content/tools/generate-level-costs.sh [path/to/giftcarver]
set -euo pipefail
cd "$(dirname "$0")/../.."
program="${1:-build/release/app/giftcarver}"
growth="1.01,1.02,1.03,1.04,1.05,1.06,1.07,1.08,1.09,1.10"
"$program" level-costs --growth "$growth" --out content/Configs/ProductionNewMathf.json

#!/usr/bin/env bash
# play.sh: sets up and builds, then starts the game in a window. The game reads data/
# and writes its options to AppData/ in the folder it starts in: build/RelWithDebInfo/game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" RelWithDebInfo "$here/build/RelWithDebInfo"
cd "$here/build/RelWithDebInfo/game"
exec ./kelvarro

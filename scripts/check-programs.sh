#!/usr/bin/env bash
# check-programs.sh: every external program that the scripts, the tests and the game call, with the
# Debian package that brings it. Fails, naming each program and its package, when one is
# not on PATH or its package is not one that scripts/setup.sh installs, so that a missing
# install step shows on the first run instead of as a puzzling failure later. It also
# fails when a test runs a command line whose program this list does not name.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# program           package      (essential: part of every Debian system)
programs=(
  "bash             essential"
  "sh               essential"
  "env              essential"
  "id               essential"
  "nproc            essential"
  "timeout          essential"
  "dpkg-query       essential"
  "apt-get          essential"
  "cmake            cmake"
  "ctest            cmake"
  "make             make"
  "g++              g++"
  "pkg-config       pkg-config"
  "xvfb-run         xvfb"
  "Xvfb             xvfb"
  "xauth            xauth"
  "xwd              x11-apps"
  "xdotool          xdotool"
  "xdg-open         xdg-utils"
  "clang            clang-14"
  "clang++          clang-14"
  "cat              essential"
  "cp               essential"
  "grep             essential"
  "mkdir            essential"
  "rm               essential"
  "tail             essential"
)

# The packages setup.sh installs: the words of its packages=( ... ) list.
installed="$(sed -n '/^packages=(/,/^)/p' "$here/scripts/setup.sh" | sed -e 's/^packages=(//' -e 's/)$//' -e 's/#.*//')"

failed=0
known=()
for row in "${programs[@]}"; do
  read -r program package <<<"$row"
  known+=("$program")
  if ! command -v "$program" >/dev/null 2>&1; then
    echo "check-programs: '$program' is not on PATH (Debian package: $package)"
    failed=1
  fi
  if [ "$package" != essential ] && ! grep -qw -- "$package" <<<"$installed"; then
    echo "check-programs: '$program' comes from the package '$package', which scripts/setup.sh does not install"
    failed=1
  fi
done

# The first word of every command line a test hands to runCommand must be in the list
# (a quoted first word is one of our own built programs).
while read -r program; do
  [ -z "$program" ] && continue
  if ! printf '%s\n' "${known[@]}" | grep -qx -- "$program"; then
    echo "check-programs: a test runs '$program', which this list does not name: add it with its package"
    failed=1
  fi
done < <(grep -rhoE 'runCommand\("[A-Za-z][^ "]*' "$here/tests" | sed 's/^runCommand("//' | sort -u)

if [ "$failed" -ne 0 ]; then
  echo "check-programs: install the packages above (scripts/setup.sh) or add them to its list"
  exit 1
fi
echo "check-programs: all ${#programs[@]} programs the scripts and tests call are installed"

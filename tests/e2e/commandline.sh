#!/usr/bin/env bash
# `Nomirad --version` and `--help` answer on the terminal and start nothing:
# without a display a program that tried to open a window would fail.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$home" QT_QPA_PLATFORM= "$NOMIRAD" "$@"; }

out=$(run --version)
[[ $out =~ ^Nomirad\ [0-9]+\.[0-9]+ ]] || { echo "--version printed: $out" >&2; exit 1; }
out=$(run --help)
grep -q -- "--version" <<<"$out" && grep -q "Использование: Nomirad" <<<"$out" \
  || { echo "--help printed: $out" >&2; exit 1; }
# In English when English was chosen.
mkdir -p "$home/Nomirad" && printf '[General]\nLanguage=en\n' >"$home/Nomirad/Nomirad.conf"
out=$(run -h)
grep -q "^Usage: Nomirad" <<<"$out" || { echo "-h in English printed: $out" >&2; exit 1; }
# A second instance would have left a settings lock or a database behind.
[ -z "$(find "$home" -name '*.mdb')" ] || { echo "a database was made" >&2; exit 1; }
echo "--version and --help answered on the terminal"

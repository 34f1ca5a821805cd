#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program from another folder: it must find
# its content beside itself, check it, and win one autoplayed level, with nothing of the checkout to lean on.
# Arguments: the cmake program and the build folder.
set -euo pipefail
cmake="$1"
build="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix/usr" >/dev/null

program="$prefix/usr/bin/prison-break-line"
entry="$prefix/usr/share/applications/prison-break-line.desktop"
fail() { echo "install: $*" >&2; exit 1; }
[ -x "$program" ] || fail "no program at $program"
[ -f "$prefix/usr/share/PrisonBreakLine/catalog.json" ] || fail "no content under share/PrisonBreakLine"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx "Exec=prison-break-line" "$entry" || fail "the desktop entry does not start the installed program"
icon="$(sed -n 's/^Icon=//p' "$entry")"
[ -f "$prefix/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon \"$icon\""
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi

cd "$prefix"
unset DISPLAY WAYLAND_DISPLAY
help="$("$program" --help)"
grep -q "^usage: prison-break-line" <<<"$help" || fail "--help names another program"
grep -q "content  $prefix/usr/share/PrisonBreakLine" <<<"$help" || fail "--help names another content folder"
"$program" --check-content
"$program" --headless --autoplay 1 --data-dir "$prefix/data" | tee "$prefix/levels.txt"
grep -q "won" "$prefix/levels.txt" || fail "the autoplayed level was not won"

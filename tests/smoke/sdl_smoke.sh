#!/usr/bin/env bash
# A smoke test of the real SDL window: starts Velmora on examples/demo.VL2
# under an Xvfb server of its own, drives it with synthetic X events
# (xdotool) and checks by screenshot (xwd) and by exit code that
#   - a click on a menu title opens a menu that stays open, with the title
#     highlighted, and a submenu opens when its item is pointed at;
#   - Esc closes the menus again;
#   - a key pressed in a dialog goes to its control: Delete in the Find
#     dialog's field leaves the selected part on the sheet behind it;
#   - File > Exit ends the program with exit code 0.
# Usage: tests/smoke/sdl_smoke.sh [BUILD_DIR]   (default: build)
# Screenshots are left in $SMOKE_OUT (default: a temporary folder) on failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
program="$build/bin/velmora"
for tool in Xvfb xdotool xwd od; do
  command -v "$tool" >/dev/null || { echo "sdl_smoke: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] || { echo "sdl_smoke: $program is not built" >&2; exit 1; }

work=$(mktemp -d)
out="${SMOKE_OUT:-$work/shots}"
mkdir -p "$out"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -z "${SMOKE_OUT:-}" ] && [ "${keep:-0}" = 0 ] && rm -rf "$work"
  return 0
}
trap cleanup EXIT
fail() {
  keep=1
  echo "sdl_smoke: FAILED: $*" >&2
  echo "sdl_smoke: screenshots in $out" >&2
  exit 1
}

# The X server picks a free display and tells it through the pipe.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r -t 10 _ xvfb_pid <&3 || fail "Xvfb did not start"
read -r -t 10 display <&3 || fail "Xvfb did not report its display"
export DISPLAY=":$display"

# The program runs in a folder of its own with an INI naming the standard
# library, so nothing beside the program is written.
cp examples/demo.VL2 "$work/"
printf '[Library]\r\nLIB0=%s\r\n' "$build/bin/VMCMP1.LIB" > "$work/VELMORA.INI"
(cd "$work" && exec "$program" demo.VL2) > "$work/velmora.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^Velmora' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no Velmora window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y: the window's place on the screen
sleep 1

# Screen pixels: the root window as an XWD file (24 or 32 bits a pixel, least
# significant byte first: blue, green, red).
shot() { xwd -silent -root > "$out/$1.xwd"; }
# Counts the pixels of colour RRGGBB in the rectangle (window coordinates).
count() {
  local file="$out/$1.xwd" x=$2 y=$3 w=$4 h=$5 colour=$6
  local header size bpp bpl ncolors
  header=$(od -An -tu4 --endian=big -N100 "$file" | tr -s ' \n' ' ')
  read -r size bpp bpl ncolors <<<"$(echo "$header" | awk '{print $1, $12 / 8, $13, $20}')"
  local row n=0
  for ((row = y; row < y + h; row++)); do
    local off=$((size + ncolors * 12 + (Y + row) * bpl + (X + x) * bpp))
    n=$((n + $(od -An -v -tx1 -j "$off" -N $((w * bpp)) "$file" | tr -s ' \n' ' ' |
      awk -v c="$colour" -v s="$bpp" '{ k = 0; for (i = 1; i + 2 <= NF; i += s) if ($(i+2) $(i+1) $i == c) k++; print k }')))
  done
  echo "$n"
}
# Takes screenshot NAME until the check (a shell command) holds, for three
# seconds at most: the program may take a moment to draw.
until_shown() {
  local name=$1 check=$2
  for _ in $(seq 1 20); do
    shot "$name"
    eval "$check" && return 0
    sleep 0.15
  done
  return 1
}
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.15; }
click() { at "$1" "$2"; xdotool click 1; sleep 0.2; }
face=d4d0c8

# A quiet start: the pointer away from the toolbar.
at 900 700

# 1. A click on Settings opens its menu, which stays open after the release.
click 235 9
until_shown menu '[ "$(count menu 200 2 4 4 0a246a)" -ge 12 ]' || fail "the open title is not highlighted"
until_shown menu '[ "$(count menu 350 50 50 60 $face)" -ge 2500 ]' ||
  fail "the Settings menu did not stay open"

# 2. Pointing at Size of Sheet opens its submenu to the right.
at 260 30
at 262 31
until_shown submenu '[ "$(count submenu 430 40 80 60 $face)" -ge 3000 ]' ||
  fail "the Size of Sheet submenu did not open"

# 3. Esc closes the submenu, then the menu.
xdotool key Escape; sleep 0.2
xdotool key Escape
until_shown closed '[ "$(count closed 350 50 50 60 $face)" -lt 500 ]' || fail "Esc did not close the menu"

# 4. Select SIGGEN, open Find (Ctrl+F), type in its field and press Home and
#    Delete there, close it: the part is still on the sheet.
click 176 351
sleep 0.3
shot selected
before=$(count selected 140 325 72 52 ffffff)
xdotool key ctrl+f
# The Find dialog is up when the sheet's centre is its face colour.
until_shown find '[ "$(count find 500 300 20 20 f0f0f0)" -ge 300 ]' || fail "Ctrl+F showed no Find dialog"
xdotool type --delay 50 ab; xdotool key Home Delete; sleep 0.3
shot typed
xdotool key Escape
until_shown after '[ "$(count after 500 300 20 20 f0f0f0)" -lt 100 ]' || fail "Esc did not close the Find dialog"
after=$(count after 140 325 72 52 ffffff)
# The part's white frame: well over 100 pixels.
[ "$before" -ge 100 ] || fail "SIGGEN was not on the sheet ($before white pixels)"
[ "$after" -ge $((before - 20)) ] || fail "Delete in the dialog deleted the part behind it ($before, then $after white pixels)"

# 5. File > Exit ends the program (nothing was changed, so nothing is asked).
click 25 9
shot file
xdotool key Up Return
for _ in $(seq 1 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "File > Exit did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
echo "sdl_smoke: 5 passed, 0 failed"

#!/usr/bin/env bash
# A person's path through the game in a real window, run by hand (CI does not): a virtual
# screen (Xvfb), the built game on a fresh data folder, the pointer and keys driven by xdotool,
# and a screenshot of each screen it passes.
#
#   scripts/person_path.sh BUILD_DIR [OUT_DIR]
#
# BUILD_DIR holds a built `veved` (this script builds nothing); the shots go to OUT_DIR
# (default /tmp/veved_person_path), numbered in path order. Needs Xvfb, xdotool and ImageMagick
# (apt-get install xvfb xdotool imagemagick). The taps are at the places of the 540 x 960
# reference layout, which is also the window's size here.
#
# The path: start (loading bar), level 1 (a new player goes straight in), the line drawn and
# the level won, the fill bonus declined, the result, the next level, home, the level select,
# a chapter, level 1 from its tile, home, settings, the language changed (its texts and the
# home screen's change), cosmetics, a glass put on, home (the menu's glass wears it) and Play
# (the level's glass wears it).
set -euo pipefail

build=${1:?usage: scripts/person_path.sh BUILD_DIR [OUT_DIR]}
out=${2:-/tmp/veved_person_path}
game="$build/veved"
[ -x "$game" ] || { echo "person_path: no built game at $game" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
    command -v "$tool" > /dev/null || { echo "person_path: $tool is missing" >&2; exit 1; }
done

mkdir -p "$out"
rm -f "$out"/[0-9][0-9]-*.png
data=$(mktemp -d /tmp/veved_person_data.XXXXXX)
screen_no=${VEVED_PERSON_DISPLAY:-77}
export DISPLAY=":$screen_no"

Xvfb "$DISPLAY" -screen 0 540x960x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
xvfb_pid=$!
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
    kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT
sleep 1

SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" > "$out/game.log" 2>&1 &
game_pid=$!
xdotool search --sync --name '^Veved$' > /dev/null

n=0
shot() {  # shot NAME: the whole screen as it is now
    n=$((n + 1))
    import -window root "$(printf '%s/%02d-%s.png' "$out" "$n" "$1")"
}
tap() {  # tap X Y [SECONDS to wait after]
    xdotool mousemove "$1" "$2" click 1
    sleep "${3:-2}"
}
# Red of one pixel of the screen now.
red_at() {
    import -window root "$out/probe.png"
    convert "$out/probe.png" -format "%[fx:int(255*p{$1,$2}.r)]" info:
}

# wait_red X Y MIN SECONDS: until the pixel's red reaches MIN (a button has come up), at most
# SECONDS; false when it never did.
wait_red() {
    for _ in $(seq 1 "$4"); do
        [ "$(red_at "$1" "$2")" -ge "$3" ] && return 0
        sleep 1
    done
    return 1
}

sleep 1.5
shot start-loading-bar
sleep 4
shot level-1

# Level 1: the line along its hint, drawn as a finger does. The fill-bonus bottle's grey screen
# says it was won; a stroke that spills is tried again once the level restarts.
won=no
for attempt in 1 2 3; do
    xdotool mousemove 72 398 mousedown 1
    for i in $(seq 1 24); do
        xdotool mousemove $((72 + i * 10)) $((398 + i * 64 / 24))
        sleep 0.03
    done
    xdotool mouseup 1
    sleep 2.5
    shot "level-1-pouring-$attempt"
    for _ in $(seq 1 14); do
        sleep 1
        if [ "$(red_at 270 100)" -lt 160 ]; then won=yes; break; fi
    done
    [ "$won" = yes ] && break
    sleep 3
done
[ "$won" = yes ] || { echo "person_path: level 1 was not won" >&2; exit 1; }
sleep 2
shot won-fill-bonus
wait_red 200 850 200 20 || { echo "person_path: the bottle's No thanks never came" >&2; exit 1; }
tap 268 850 6          # No, thanks
shot won-result
tap 270 608 3          # next level
shot level-2
tap 55 55 4            # Home
shot home
tap 65 595 2.5         # level select
shot level-select
tap 270 260 2          # chapter 1-10
shot chapter-1
tap 110 320 3          # level 1's tile
shot level-1-from-tile
tap 55 55 4            # Home
shot home-again
tap 55 55 2            # settings
shot settings
tap 270 405 1          # the language: the next one in the table
shot settings-language-changed
tap 475 100 2          # close
shot home-in-new-language
tap 475 310 2.5        # cosmetics
shot cosmetics
tap 210 142 1          # the glass tab
shot cosmetics-glasses
tap 270 352 1          # put on the second glass
shot cosmetics-glass-on
tap 490 48 2           # close
shot home-new-glass
tap 270 710 3          # Play
shot level-new-glass

rm -f "$out/probe.png"
echo "person_path: $n screenshots in $out"

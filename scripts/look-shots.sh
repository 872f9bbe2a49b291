#!/usr/bin/env bash
# Takes screenshots of the stream from the real game at 1024 x 768 under Xvfb,
# driven by synthetic keys and mouse (xdotool), for comparing builds:
#   default.png      the view the game starts with, no keys
#   open-sea.png     turned half round, away from the island, over the open sea
#   close.png        flown in over the island's near half, tilted down a little
#   stream-sand.png  flown out over the island, looking down, Space held
#   stream-sea.png   flown back over the open sea, looking down, Space held
#   hit.png          Space held over the people until the first hit, right after it
#   aim-hit.png      the same tilted 65 degrees down, as a player aims, half a second after the hit
#   aim-sand.png     hovering over the island's near half, tilted 65 degrees down, Space held
#   aim-sea.png      the same over the open sea behind the start
#   aim-flying.png   flying forward at full speed, tilted 65 degrees down, Space held
#   turned.png       the pig turned 90 degrees to the right, tilted 65 degrees down: its shadow
#   people.png       hovering near the people, tilted down a little
#   horizon.png      turned to the left, level, the far land on the sea line
#   boat.png         flown out to the boat, tilted 65 degrees down
#   score-sand.png   hovering over the island's middle, tilted 65 degrees down: the score over sand
#   fly-sea.png      turned half round, tilted 30 degrees down, flying out over the open sea, Space held
# Usage: scripts/look-shots.sh OUT_DIR [BUILD_DIR [VIEW...]]   (BUILD_DIR defaults
# to build/; with VIEWs, only those are taken)
# The game runs in real time, so two runs differ in the small things (the
# wave of the wings, where a walking person is); the views are the same.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
shift $(($# < 2 ? $# : 2))
wanted=" $* "
take() { [ "$wanted" = "  " ] || [[ "$wanted" == *" $1 "* ]]; }

run_view() { # name, then the steps as a shell snippet using $w and the helpers below
  local name="$1" steps="$2" log
  take "$name" || return 0
  log="$(mktemp)"
  (
    cd "$build/run/game"
    exec env ALSOFT_DRIVERS=null "$build/app/skyhog" 1024 768 >"$log" 2>&1
  ) &
  local pid=$!
  local w
  w=$(timeout 60 xdotool search --sync --onlyvisible --pid $pid | head -n1)
  local i=0
  while ! grep -q "models loaded" "$log"; do
    i=$((i + 1)); [ $i -gt 600 ] && { echo "$name: the game did not load" >&2; kill $pid; return 1; }
    sleep 0.1
  done
  xdotool windowfocus --sync "$w"
  sleep 1
  shot() { import -window root "$out/$name.png"; }
  tilt() { for _ in $(seq "$1"); do xdotool mousemove_relative -- 0 -90; sleep 0.3; done; }
  # 65 degrees down: 1300 pixels at 0.05 degrees a pixel.
  tilt65() { for _ in $(seq 13); do xdotool mousemove_relative -- 0 -100; sleep 0.3; done; }
  turn() { for _ in $(seq "$1"); do xdotool mousemove_relative -- 90 0; sleep 0.3; done; }
  until_hit() { i=0; while ! grep -q "totally hit that person" "$log"; do
      i=$((i + 1)); [ $i -gt 200 ] && return 1; sleep 0.05; done; }
  local status=0
  eval "$steps" || status=1
  xdotool windowfocus --sync "$w" key Escape
  wait $pid || true
  rm -f "$log"
  return $status
}

# As the game starts, after two seconds of no keys.
run_view default 'sleep 2; shot'
# Turned half round (180 degrees: 40 steps of 90 pixels), over the open sea.
run_view open-sea 'turn 40; sleep 1; shot'
# Flown in for 1.2 s, tilted down 27 degrees (6 steps), no Space.
run_view close 'xdotool keydown w; sleep 1.2; xdotool keyup w; tilt 6; sleep 1; shot'
# The view tilts down as far as it goes (89 degrees of pitch: 20 steps of 90
# pixels), so that the stream is in view down to where it lands.
# Out over the island's near half, hovering, Space held.
run_view stream-sand 'xdotool keydown w; sleep 1.2; xdotool keyup w; tilt 20;
  xdotool keydown space; sleep 2; shot; xdotool keyup space'
# Back from the start, out over the open sea, hovering, Space held.
run_view stream-sea 'xdotool keydown s; sleep 2; xdotool keyup s; tilt 20;
  xdotool keydown space; sleep 2; shot; xdotool keyup space'
# The views a player aims from: tilted 65 degrees down, the stream on.
run_view aim-sand 'xdotool keydown w; sleep 0.9; xdotool keyup w; tilt65;
  xdotool keydown space; sleep 2; shot; xdotool keyup space'
run_view aim-sea 'xdotool keydown s; sleep 2; xdotool keyup s; tilt65;
  xdotool keydown space; sleep 2; shot; xdotool keyup space'
# Flying forward over the island at full speed, the stream on all the way.
run_view aim-flying 'tilt65; xdotool keydown space; sleep 1; xdotool keydown w; sleep 1.5; shot;
  xdotool keyup w; xdotool keyup space'
# Turned a quarter round to the right (1800 pixels), tilted down, no stream.
run_view turned 'for _ in $(seq 18); do xdotool mousemove_relative -- 100 0; sleep 0.3; done; tilt65;
  sleep 1; shot'
run_view people 'xdotool keydown w; sleep 1.6; xdotool keyup w; tilt 5; sleep 1; shot'
run_view horizon 'for _ in $(seq 12); do xdotool mousemove_relative -- -100 0; sleep 0.3; done; sleep 1; shot'
run_view boat 'xdotool keydown w; xdotool keydown a; sleep 2.1; xdotool keyup a; sleep 0.6; xdotool keyup w;
  tilt65; sleep 1; shot'
run_view score-sand 'xdotool keydown w; sleep 2.2; xdotool keyup w; tilt65; sleep 1; shot'
run_view fly-sea 'turn 40; tilt 7; xdotool keydown space; sleep 0.5; xdotool keydown w; sleep 1.5; shot;
  xdotool keyup w; xdotool keyup space'
# Over the people with the stream on, until somebody is hit. The pig has to
# stop right over a person, which the frame rate makes a matter of luck:
# a few tries, each given up after ten seconds of the stream.
until_shot() { # name, tilt steps, seconds after the hit
  take "$1" || return 0
  for try in 1 2 3 4 5 6 7 8; do
    run_view "$1" "xdotool keydown w; sleep 2.49; xdotool keyup w; $2; xdotool keydown space;
      if until_hit; then sleep $3; shot; hit=1; else hit=0; fi; xdotool keyup space; [ \$hit = 1 ]" && return 0
    echo "$1: nobody was hit on try $try" >&2
  done
}
until_shot hit 'tilt 20' 0.25
until_shot aim-hit tilt65 0.5
ls "$out"

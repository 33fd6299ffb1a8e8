#!/usr/bin/env bash
# Measures the sound effects as the real program plays them: runs the English edition under
# Xvfb with SDL's disk audio driver, which writes the sound stream to a file (signed 16-bit
# mono, 44100 Hz), plays effects through the program's own screens, then measures every
# effect's length and the silent holes inside it.
#   scripts/measure_sound.sh [PROGRAM]
# PROGRAM defaults to build-release/glossomat-english (built if missing).
#
# The effects are played the way a user meets them, in a working folder prepared for it:
# - a quiz on a two-pair lesson, answered almost right: effect 3 (three tones with rests);
# - the maze game on a one-corridor level (ENGLISCH.gam in the working folder is found
#   before the installed one): one step right takes the bonus (effect 14), the next the bomb
#   (effect 6); up the corridor the chaser meets the player, the bomb drives it away
#   (effect 12, in the background), and when it comes back it catches the player (effect 4).
# Prints one line per sound: what it is, its length against the nominal length, and the
# holes (runs of silence of 1 ms or more) inside it. Exit code 1 when an effect is off by
# more than 1 % or has a hole; the raw stream is kept when MEASURE_KEEP is set.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/measure_lib.bash
program=$(measure_program measure_sound "${1:-}")
for tool in Xvfb xdotool import convert python3; do
  command -v "$tool" > /dev/null || { echo "measure_sound: $tool is missing (scripts/deps.sh)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2> /dev/null; then kill "$app_pid"; wait "$app_pid" 2> /dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2> /dev/null; wait "$xvfb_pid" 2> /dev/null || true; fi
  if [ -n "${MEASURE_KEEP:-}" ]; then echo "measure_sound: stream kept in $work/sound.raw"; else rm -rf "$work"; fi
}
trap cleanup EXIT
die() {
  echo "measure_sound: $*" >&2
  [ -s "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

# The lesson: any answer of four letters from "abcd" with a wrong last letter is almost right.
printf 'MESSUNG.VOC\r\nabcd_abcd\r\nabdc_abdc\r\n' > "$work/MESSUNG.VOC"
# The level: one corridor of dots in column 12 from the start (row 9) up to row 2, where the
# chaser starts, and right of the start the bonus and the bomb, far from the chaser. A cell
# is one byte: 0 dot, 1 start, 2 wall, 5 bomb, 6 bonus.
python3 - "$work/ENGLISCH.gam" << 'EOF'
import sys
rows = []
for row in range(1, 11):
    cells = [2] * 25
    if 2 <= row <= 8:
        cells[11] = 0
    if row == 9:
        cells[11:14] = [1, 6, 5]
    rows.append(bytes(cells))
open(sys.argv[1], "wb").write(b"".join(rows))
EOF

measure_start_xvfb measure_sound "$work" || die "no display"
export DISPLAY="$display"

(cd "$work" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=12 SDL_DISKAUDIOFILE="$work/sound.raw" \
  GLOSSOMAT_SCALE=1 GLOSSOMAT_ASPECT=0 GLOSSOMAT_VOLUME=100 "$program" MESSUNG.VOC > "$work/program.log" 2>&1) &
app_pid=$!
# Finds the program's window (again: a window that goes away while starting is replaced) and
# puts the pointer over it, as keyboard input goes where the pointer is (no window manager).
window=""
find_window() {
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Glossomat' 2> /dev/null | tail -1 || true)
    [ -n "$window" ] && xdotool mousemove --window "$window" 600 340 2> /dev/null && return 0
    kill -0 "$app_pid" 2> /dev/null || die "the program ended before its window appeared"
    sleep 0.1
  done
  die "no program window within 10 s"
}
find_window

keys() {
  local key
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.2
  done
}
pixel() {
  if ! import -window "$window" "$work/screen.png" 2> /dev/null; then
    find_window
    import -window "$window" "$work/screen.png" 2> /dev/null || return 1
  fi
  convert "$work/screen.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
# The main screen's menu bar is grey; the maze game blanks it while it lasts.
await_menu_bar() {
  for _ in $(seq "$1"); do
    [ "$(pixel 636 3)" = "170,170,170" ] && return 0
    kill -0 "$app_pid" 2> /dev/null || die "the program ended early"
    sleep 0.25
  done
  return 1
}
await_menu_bar 60 || die "the main screen did not appear"

keys alt+m Return            # "Vokabeln prüfen"
sleep 1
keys a b c x Return          # almost right: effect 3
sleep 1.5
keys Escape                  # ends the wait after the solution, and the run
if ! await_menu_bar 8; then
  keys Escape                # the run went on to its next question
  await_menu_bar 20 || die "the quiz run did not end"
fi
sleep 0.5
keys alt+m Down Down Return  # the maze game
sleep 1.5
keys Right                   # the bonus: effect 14
sleep 1
keys Right                   # the bomb: effect 6
sleep 1
keys Left Left
# Up and down the corridor until the chaser has been driven away and has caught the player;
# the key after the closing message leads back to the main screen.
caught=""
for step in $(seq 120); do
  if [ $((step / 7 % 2)) -eq 0 ]; then keys Up; else keys Down; fi
  sleep 0.3
  if [ $((step % 4)) -eq 0 ] && await_menu_bar 1; then caught=1; break; fi
done
[ -n "$caught" ] || die "the chaser did not catch the player within the time allowed"
sleep 0.5
keys Escape                  # ends the program
for _ in $(seq 50); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.1; done
wait "$app_pid" 2> /dev/null || true
app_pid=""
[ -s "$work/sound.raw" ] || die "no sound was written"

python3 - "$work/sound.raw" << 'EOF'
import array, sys

RATE = 44100
TICK = 65536 / 1193182
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder == "big":
    samples.byteswap()

HOLE = RATE // 1000       # a run of silence this long inside a sound is a hole (1 ms)
APART = RATE * 150 // 1000  # sounds further apart than this are separate sounds (150 ms)

# Runs of sound, split at silences (exact zeros, as the speaker writes them) of 1 ms or more.
runs, start, zeros = [], None, 0
for i, s in enumerate(samples):
    if s != 0:
        if start is None:
            start = i
        elif zeros >= HOLE:
            runs.append((start, i - zeros))
            start = i
        zeros = 0
    elif start is not None:
        zeros += 1
if start is not None:
    runs.append((start, len(samples) - zeros))

def frequency(parts):
    """Mean pitch of the sounding parts: sign changes, two a period."""
    changes = sum(1 for a, b in parts for i in range(a + 1, b) if (samples[i] > 0) != (samples[i - 1] > 0))
    return changes / 2 / (sum(b - a for a, b in parts) / RATE)

def band(run):
    hz = frequency([run])
    return 0 if hz < 150 else 1 if hz < 1000 else 2 if hz < 3500 else 3

# Sounds: runs closer together than APART in the same range of pitch (a dot's blip right
# after a jingle is a sound of its own).
sounds = []
for run in runs:
    if sounds and run[0] - sounds[-1][-1][1] < APART and band(run) == band(sounds[-1][-1]):
        sounds[-1].append(run)
    else:
        sounds.append([run])

def ms(n):
    return 1000 * n / RATE

failed = False
found = set()
print("%-34s %10s %10s %7s  %s" % ("sound", "length ms", "nominal", "off %", "holes inside"))
for parts in sounds:
    a, b = parts[0][0], parts[-1][1]
    gaps = [parts[i + 1][0] - parts[i][1] for i in range(len(parts) - 1)]
    hz = frequency(parts)
    length = ms(b - a)
    name, nominal, rests = None, None, 0
    if 500 <= hz <= 700 and len(parts) == 3 and 200 < length < 400:
        name, nominal, rests = "effect 3 (almost right)", 5 * TICK, 2
    elif 250 <= hz <= 800 and length > 500:
        name, nominal = "effect 4 (caught)", 15.2 * TICK
    elif 1900 <= hz <= 3100 and 200 < length < 400:
        name, nominal = "effect 6 (bomb)", 5 * TICK
    elif 2400 <= hz <= 2950 and length < 150:
        name, nominal = "effect 14 (bonus)", 1.3 * TICK
    elif hz < 150:
        name = "effect 12 (jingle, background)"
    elif hz > 3500 and length < 10:
        name = "effect 10 (dot)"
    if nominal is None:
        print("%-34s %10.1f %10s %7s  %s" % (name or "other, about %d Hz" % hz, length, "", "",
                                             "%d gaps, longest %.1f ms" % (len(gaps), ms(max(gaps))) if gaps else "none"))
        continue
    found.add(name)
    nominal_ms = 1000 * nominal
    off = 100 * (length - nominal_ms) / nominal_ms
    if rests:
        # The rests between the tones are part of the effect: each must be one tick long.
        rest_ms = [ms(g) for g in gaps]
        holes = "rests " + ", ".join("%.1f" % r for r in rest_ms) + " ms (nominal %.1f)" % (1000 * TICK)
        bad = len(gaps) != rests or any(abs(r - 1000 * TICK) > 0.01 * 1000 * TICK for r in rest_ms)
    else:
        holes = "%d, longest %.1f ms" % (len(gaps), ms(max(gaps))) if gaps else "none"
        bad = bool(gaps)
    bad = bad or abs(off) > 1.0
    failed = failed or bad
    print("%-34s %10.1f %10.1f %+7.2f  %s%s" % (name, length, nominal_ms, off, holes, "   FAULT" if bad else ""))
for effect in ("effect 3 (almost right)", "effect 4 (caught)", "effect 6 (bomb)", "effect 14 (bonus)"):
    if effect not in found:
        print("%s: not found in the stream" % effect)
        failed = True
sys.exit(1 if failed else 0)
EOF

#!/usr/bin/env bash
# Builds every sound of the game from scratch with sox and writes them as
# OGG Vorbis (44.1 kHz; effects mono, music stereo) into assets/sounds/.
#
#   scripts/make_sounds.sh
#
# Everything is synthesised: tones, filtered noise and short envelopes mixed
# together. Effects are normalised to -3 dBFS peak. The two music loops aim at
# -12 dBFS RMS but never peak above -3 dBFS, which is the limit they reach
# (about -14 to -15 dBFS RMS); each is built so its last sample runs straight
# into its first (the reverb tail past the loop end is folded onto the start).
# Noise is seeded (sox -R, fixed RANDOM seeds), so a rerun gives the same files.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT="$ROOT/assets/sounds"
SR=44100

if ! command -v sox >/dev/null 2>&1; then
    SUDO=
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update
    $SUDO apt-get install -y sox
fi

mkdir -p "$OUT"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

# ---------------------------------------------------------------- helpers

calc() { awk "BEGIN { printf \"%.6f\", $* }"; }
# MIDI note number -> Hz
hz() { awk -v n="$1" 'BEGIN { printf "%.4f", 440 * 2 ^ ((n - 69) / 12) }'; }
# random float in [lo, hi) into $R. $RANDOM is read in this shell (not inside
# the $(...)), so the seeds set below give the same sequence every run.
rf() {
    local r=$RANDOM
    R=$(awk -v r="$r" -v lo="$1" -v hi="$2" 'BEGIN { printf "%.5f", lo + (hi - lo) * r / 32768 }')
}

# sox that refuses to clip: any clipped sample anywhere stops the build.
sx() {
    if ! sox -R -V2 "$@" 2>"$T/err"; then
        cat "$T/err" >&2
        exit 1
    fi
    if grep -q clipped "$T/err"; then
        echo "clipping in: sox $*" >&2
        cat "$T/err" >&2
        exit 1
    fi
}

# syn OUT LEN SYNTH-ARGS... [EFFECTS...]   mono 32-bit work file from synth
# (sox 14.4 turns a sawtooth swept downwards with "/" into DC: sweep saws
# down with ":" instead)
syn() {
    local out=$1
    shift
    sx -n -r $SR -c 1 -b 32 "$out" synth "$@"
}

# mixf OUT LAYER...   LAYER = file[@start][*gain]; inputs must share a channel count
mixf() {
    local out=$1 s d g
    shift
    local args=()
    for s in "$@"; do
        g=1
        d=0
        if [[ $s == *\** ]]; then g=${s##*\*}; s=${s%\**}; fi
        if [[ $s == *@* ]]; then d=${s##*@}; s=${s%@*}; fi
        args+=(-v "$g" "|sox -R -V1 '$s' -p pad $d")
    done
    if (($# == 1)); then
        args+=(-v 0 "|sox -R -V1 '$s' -p trim 0 0.001")
    fi
    sx -m "${args[@]}" -b 32 "$out"
}

# click OUT FREQ AMP [LEN] [Q]   a tiny knock: filtered noise tick plus the
# ring of whatever was struck
click() {
    local out=$1 f=$2 a=$3 len=${4:-0.02} q=${5:-1.5}
    syn "$T/_cn.wav" "$len" whitenoise bandpass "$f" "${q}q" fade l 0.0003 "$len" "$len"
    syn "$T/_cp.wav" "$len" sine "$f" fade l 0.0005 "$len" "$len"
    mixf "$out" "$T/_cn.wav*$(calc "$a * 1.6")" "$T/_cp.wav*$(calc "$a * 0.35")"
}

# bell OUT FREQ LEN AMP   struck chime: fundamental plus upper partials that die sooner
bell() {
    local out=$1 f=$2 len=$3 a=$4
    syn "$T/_b1.wav" "$len" sine "$f" fade l 0.002 "$len" "$len"
    syn "$T/_b2.wav" "$(calc "$len * 0.55")" sine "$(calc "$f * 2")" fade l 0.002 "$(calc "$len * 0.55")" "$(calc "$len * 0.55")"
    syn "$T/_b3.wav" "$(calc "$len * 0.3")" sine "$(calc "$f * 2.76")" fade l 0.001 "$(calc "$len * 0.3")" "$(calc "$len * 0.3")"
    syn "$T/_b4.wav" 0.05 sine "$(calc "$f * 5.4")" fade l 0.0005 0.05 0.05
    mixf "$out" "$T/_b1.wav*$(calc "$a * 0.6")" "$T/_b2.wav*$(calc "$a * 0.18")" \
        "$T/_b3.wav*$(calc "$a * 0.08")" "$T/_b4.wav*$(calc "$a * 0.04")"
}

# finish NAME IN LEN [FADE-OUT] [EFFECTS...]   exact length, DC removed,
# -3 dBFS peak, click-free edges, mono Vorbis
finish() {
    local name=$1 in=$2 len=$3 fo=${4:-0.012}
    shift 4 || shift $#
    sx "$in" -b 32 "$T/_fin.wav" "$@" highpass 25 pad 0 "$len" trim 0 "$len" gain -n -3 fade q 0.0008 "$len" "$fo"
    sx "$T/_fin.wav" -r $SR -c 1 -C 4 "$OUT/$name.ogg"
}

# ---------------------------------------------------------------- UI

# button: soft rounded click
syn "$T/a.wav" 0.05 sine 850 fade l 0.0005 0.05 0.05
syn "$T/b.wav" 0.02 sine 1900 fade l 0.0005 0.02 0.02
syn "$T/c.wav" 0.008 whitenoise bandpass 2500 1q fade l 0.0003 0.008 0.008
mixf "$T/m.wav" "$T/a.wav*0.5" "$T/b.wav*0.15" "$T/c.wav*0.5"
finish button "$T/m.wav" 0.08 0.01 lowpass 5000

# item_select: a light upward pop with a tick on top
syn "$T/a.wav" 0.09 sine 520/1250 fade l 0.001 0.09 0.09
syn "$T/b.wav" 0.04 sine 2500 fade l 0.0005 0.04 0.04
syn "$T/c.wav" 0.006 whitenoise highpass 3000 lowpass 8000 fade l 0.0003 0.006 0.006
mixf "$T/m.wav" "$T/a.wav*0.5" "$T/b.wav@0.004*0.08" "$T/c.wav*0.15"
finish item_select "$T/m.wav" 0.1 0.01

# arrow: a page sliding over paper; the low rustle gives way to a high hiss
syn "$T/a.wav" 0.15 pinknoise sinc 700-3500 tremolo 45 30 fade q 0.05 0.15 0.1
syn "$T/b.wav" 0.15 pinknoise sinc 2500-8000 fade q 0.09 0.15 0.06
mixf "$T/m.wav" "$T/a.wav*0.6" "$T/b.wav*0.35"
finish arrow "$T/m.wav" 0.15 0.02

# move: a soft footstep inside a short whoosh
syn "$T/a.wav" 0.2 pinknoise lowpass 1200 highpass 150 fade q 0.07 0.2 0.13
syn "$T/b.wav" 0.08 sine 140/80 fade q 0.008 0.08 0.07
syn "$T/c.wav" 0.05 pinknoise lowpass 900 fade q 0.01 0.05 0.04
mixf "$T/m.wav" "$T/a.wav*0.6" "$T/b.wav@0.055*0.35" "$T/c.wav@0.055*0.3"
finish move "$T/m.wav" 0.2 0.02

# ---------------------------------------------------------------- chimes

# get: two notes up a fifth, A5 then E6
bell "$T/n1.wav" 880 0.45 1
bell "$T/n2.wav" 1318.51 0.39 1
mixf "$T/m.wav" "$T/n1.wav*0.7" "$T/n2.wav@0.11*0.75"
finish get "$T/m.wav" 0.5 0.05 reverb 25 60 30

# panel_ok: bright rising C major arpeggio, the top note rings on
bell "$T/n1.wav" 1046.5 0.4 1
bell "$T/n2.wav" 1318.51 0.4 1
bell "$T/n3.wav" 1567.98 0.52 1
mixf "$T/m.wav" "$T/n1.wav*0.6" "$T/n2.wav@0.09*0.6" "$T/n3.wav@0.18*0.7"
finish panel_ok "$T/m.wav" 0.7 0.08 reverb 30 60 40

# panel_key: a short rounded keypad beep
syn "$T/a.wav" 0.2 sine 1200 fade l 0.003 0.2 0.2 trim 0 0.075 fade q 0 0.075 0.03
syn "$T/b.wav" 0.1 sine 2400 fade l 0.003 0.1 0.1 trim 0 0.075 fade q 0 0.075 0.04
click "$T/c.wav" 3000 0.15 0.008
mixf "$T/m.wav" "$T/a.wav*0.5" "$T/b.wav*0.07" "$T/c.wav"
finish panel_key "$T/m.wav" 0.08 0.01

# panel_ng: two low buzzing tones, stepping down
for i in 1 2; do
    f=$([ $i = 1 ] && echo 220 || echo 174.61)
    syn "$T/t$i.wav" 0.15 square "$f" synth 0.15 square mix "$(calc "$f * 1.006")" \
        lowpass 1600 lowpass 2400 fade q 0.006 0.15 0.035
done
mixf "$T/m.wav" "$T/t1.wav*0.3" "$T/t2.wav@0.19*0.3"
finish panel_ng "$T/m.wav" 0.4 0.03

# ---------------------------------------------------------------- clicks and taps

# switch: a small pre-click, then the toggle snapping over
click "$T/a.wav" 3000 0.25 0.01
click "$T/b.wav" 1800 0.7 0.015
syn "$T/c.wav" 0.04 sine 520 fade l 0.0005 0.04 0.04
mixf "$T/m.wav" "$T/a.wav" "$T/b.wav@0.01" "$T/c.wav@0.01*0.3"
finish switch "$T/m.wav" 0.1 0.01

# dial: one wooden detent
click "$T/a.wav" 1100 0.6 0.025 2
syn "$T/b.wav" 0.035 sine 1050 fade l 0.0005 0.035 0.035
syn "$T/c.wav" 0.012 sine 2400 fade l 0.0005 0.012 0.012
click "$T/d.wav" 1500 0.22 0.015 2
mixf "$T/m.wav" "$T/a.wav" "$T/b.wav*0.3" "$T/c.wav*0.08" "$T/d.wav@0.028"
finish dial "$T/m.wav" 0.1 0.01 lowpass 7000

# knob: a row of ratchet detents
RANDOM=11
layers=()
for i in 0 1 2 3 4 5 6; do
    rf 2100 2700
    f=$R
    rf 0.8 1
    a=$(calc "$R * (($i % 2) ? 0.35 : 0.5)")
    click "$T/k$i.wav" "$f" "$a" 0.018 2
    syn "$T/kb$i.wav" 0.02 sine 900 fade l 0.0005 0.02 0.02
    layers+=("$T/k$i.wav@$(calc "$i * 0.04")" "$T/kb$i.wav@$(calc "$i * 0.04")*$(calc "$a * 0.2")")
done
syn "$T/f.wav" 0.28 pinknoise bandpass 2000 1q fade q 0.03 0.28 0.05
mixf "$T/m.wav" "${layers[@]}" "$T/f.wav*0.05"
finish knob "$T/m.wav" 0.3 0.02

# set_item: an object settling into its slot
syn "$T/a.wav" 0.15 sine 190/120 fade l 0.002 0.15 0.15
syn "$T/b.wav" 0.07 sine 430 fade l 0.001 0.07 0.07
syn "$T/c.wav" 0.04 whitenoise lowpass 1500 fade l 0.0005 0.04 0.04
syn "$T/d.wav" 0.03 sine 520 fade l 0.0005 0.03 0.03
syn "$T/e.wav" 0.02 whitenoise lowpass 2000 fade l 0.0005 0.02 0.02
mixf "$T/m.wav" "$T/a.wav*0.6" "$T/b.wav*0.25" "$T/c.wav*0.4" "$T/d.wav@0.07*0.15" "$T/e.wav@0.07*0.2"
finish set_item "$T/m.wav" 0.25 0.03

# ---------------------------------------------------------------- keys and locks

# key_open: key grinding round in the lock, then the bolt clicks back
syn "$T/s.wav" 0.28 whitenoise sinc 2800-5200 bandpass 3800 2q tremolo 38 70 fade q 0.04 0.28 0.08
click "$T/t1.wav" 4200 0.12 0.015 3
click "$T/t2.wav" 4000 0.1 0.015 3
click "$T/c1.wav" 2600 0.6 0.03 1.5
bell "$T/p.wav" 1870 0.12 1
syn "$T/th.wav" 0.06 sine 160 fade l 0.001 0.06 0.06
click "$T/c2.wav" 3400 0.3 0.02 2
mixf "$T/m.wav" "$T/s.wav*0.35" "$T/t1.wav@0.06" "$T/t2.wav@0.15" \
    "$T/c1.wav@0.3" "$T/p.wav@0.3*0.25" "$T/th.wav@0.3*0.4" "$T/c2.wav@0.345"
finish key_open "$T/m.wav" 0.5 0.03

# locked: a handle rattling against its catch
layers=()
i=0
for pair in 0:0.8 0.065:0.6 0.115:0.75 0.19:0.45 0.235:0.3; do
    t=${pair%:*}
    a=${pair#*:}
    click "$T/l$i.wav" "$((1600 + i * 70))" "$a" 0.025 1.5
    syn "$T/lp$i.wav" 0.05 sine 540 synth 0.05 sine mix 1320 fade l 0.0005 0.05 0.05
    syn "$T/lt$i.wav" 0.04 sine 140 fade l 0.001 0.04 0.04
    layers+=("$T/l$i.wav@$t" "$T/lp$i.wav@$t*$(calc "$a * 0.25")" "$T/lt$i.wav@$t*$(calc "$a * 0.3")")
    i=$((i + 1))
done
mixf "$T/m.wav" "${layers[@]}"
finish locked "$T/m.wav" 0.3 0.03

# refuse: the soft answer of a tap that did nothing, a muffled low double knock
syn "$T/r1.wav" 0.07 sine 190:120 fade l 0.001 0.07 0.06
syn "$T/r2.wav" 0.06 brownnoise lowpass 700 fade l 0.001 0.06 0.05
mixf "$T/m.wav" "$T/r1.wav" "$T/r2.wav*0.5" "$T/r1.wav@0.12*0.7" "$T/r2.wav@0.12*0.35"
finish refuse "$T/m.wav" 0.24 0.03

# screw: a thread ratcheting out with a faint metal squeak
RANDOM=23
layers=()
for i in $(seq 0 11); do
    rf 2500 3100
    f=$R
    rf 0.3 0.45
    click "$T/r$i.wav" "$f" "$R" 0.015 2.5
    layers+=("$T/r$i.wav@$(calc "$i * 0.032")")
done
syn "$T/q.wav" 0.36 sine 1900:2250 tremolo 6 20 fade q 0.05 0.36 0.1
syn "$T/f.wav" 0.38 brownnoise bandpass 1200 1q fade q 0.03 0.38 0.08
mixf "$T/m.wav" "${layers[@]}" "$T/q.wav*0.05" "$T/f.wav*0.15"
finish screw "$T/m.wav" 0.4 0.03

# ---------------------------------------------------------------- wood and doors

# door_open: the latch lets go, then the hinge creaks
click "$T/l.wav" 700 0.5 0.03 1.5
syn "$T/k.wav" 0.1 sine 180 fade l 0.001 0.1 0.1
syn "$T/c1.wav" 0.28 sawtooth 70/150 vol 0.25 tremolo 13 60 sinc 250-3500 \
    equalizer 620 1.2q +9 equalizer 1450 2q +6 equalizer 2600 3q +3 fade q 0.06 0.28 0.08
syn "$T/c2.wav" 0.27 sawtooth 150:105 vol 0.25 tremolo 11 60 sinc 250-3500 \
    equalizer 620 1.2q +9 equalizer 1450 2q +6 equalizer 2600 3q +3 fade q 0.06 0.27 0.12
mixf "$T/m.wav" "$T/l.wav" "$T/k.wav@0.01*0.3" "$T/c1.wav@0.06*0.5" "$T/c2.wav@0.28*0.5"
finish door_open "$T/m.wav" 0.6 0.04

# ---------------------------------------------------------------- impacts

# fall: an iron ball thuds into a hole and rattles to rest
syn "$T/t.wav" 0.35 sine 85/42 fade l 0.002 0.35 0.35
syn "$T/n.wav" 0.12 brownnoise lowpass 300 fade l 0.001 0.12 0.12
syn "$T/i.wav" 0.02 whitenoise bandpass 1200 1q fade l 0.0005 0.02 0.02
layers=("$T/t.wav*0.8" "$T/n.wav*0.6" "$T/i.wav*0.5")
i=0
for pair in 0.16:0.5 0.27:0.35 0.35:0.27 0.41:0.2 0.455:0.15 0.49:0.1 0.515:0.07; do
    t=${pair%:*}
    a=${pair#*:}
    syn "$T/r$i.wav" 0.04 sine 620 synth 0.04 sine mix 1480 synth 0.04 sine mix 2350 fade l 0.0005 0.04 0.04
    click "$T/rc$i.wav" 1500 "$(calc "$a * 0.5")" 0.02 1.5
    syn "$T/rt$i.wav" 0.04 sine 110 fade l 0.001 0.04 0.04
    layers+=("$T/r$i.wav@$t*$(calc "$a * 0.5")" "$T/rc$i.wav@$t" "$T/rt$i.wav@$t*$(calc "$a * 0.4")")
    i=$((i + 1))
done
mixf "$T/m.wav" "${layers[@]}"
finish fall "$T/m.wav" 0.6 0.04

# slash: a hammer smashing a thin wall, the crack and the falling bits
RANDOM=37
syn "$T/k.wav" 0.03 whitenoise lowpass 7000 fade l 0.0005 0.03 0.03
syn "$T/b.wav" 0.15 sine 110/60 fade l 0.002 0.15 0.15
syn "$T/c.wav" 0.18 brownnoise bandpass 900 0.7q fade l 0.001 0.18 0.18
syn "$T/d.wav" 0.45 pinknoise highpass 1500 lowpass 7000 tremolo 23 70 fade l 0.02 0.45 0.45
layers=("$T/k.wav*0.6" "$T/b.wav*0.6" "$T/c.wav*0.8" "$T/d.wav@0.05*0.08")
for t in 0.005 0.018 0.03 0.05; do
    rf 2500 5000
    click "$T/s$t.wav" "$R" 0.35 0.012 1
    layers+=("$T/s$t.wav@$t")
done
for i in $(seq 0 17); do
    rf 0.08 0.48
    t=$R
    rf 1500 5000
    f=$R
    a=$(calc "0.3 * (0.55 - $t) + 0.02")
    click "$T/g$i.wav" "$f" "$a" 0.01 1.5
    layers+=("$T/g$i.wav@$t")
done
mixf "$T/m.wav" "${layers[@]}"
finish slash "$T/m.wav" 0.5 0.04

# bomb_long: the blast, a falling sub boom, then rumble and stray debris
RANDOM=41
syn "$T/c.wav" 0.25 whitenoise lowpass 4000 fade l 0.001 0.25 0.25
syn "$T/b.wav" 2.0 sine 62/28 fade l 0.005 2.0 2.0
syn "$T/n.wav" 3.0 brownnoise lowpass 400 fade l 0.003 3.0 3.0
syn "$T/r.wav" 5.0 brownnoise lowpass 140 tremolo 2.3 50 fade q 0.15 5.0 4.8
layers=("$T/c.wav*0.35" "$T/b.wav*0.6" "$T/n.wav*0.5" "$T/r.wav*0.45")
for i in $(seq 0 11); do
    rf 0.4 3.0
    t=$R
    rf 800 2500
    click "$T/g$i.wav" "$R" "$(calc "0.12 * (3.2 - $t) / 3")" 0.02 1.5
    layers+=("$T/g$i.wav@$t")
done
mixf "$T/m.wav" "${layers[@]}"
finish bomb_long "$T/m.wav" 5.0 0.3 lowpass 3000 reverb 60 50 100

# ---------------------------------------------------------------- machines

# weeen: a small motor spinning up
syn "$T/a.wav" 1.0 sawtooth 70/520 tremolo 30 20 lowpass 1800
syn "$T/b.wav" 1.0 sine 140/1040
syn "$T/c.wav" 1.0 sine 280/2080
syn "$T/n.wav" 1.0 pinknoise bandpass 1500 1q
mixf "$T/m0.wav" "$T/a.wav*0.3" "$T/b.wav*0.25" "$T/c.wav*0.05" "$T/n.wav*0.1"
sx "$T/m0.wav" -b 32 "$T/m.wav" fade q 0.3 1.0 0.18
finish weeen "$T/m.wav" 1.0 0.02

# projector: switched on, the motor comes up and the film clatters through the gate
RANDOM=53
click "$T/sw.wav" 2000 0.6 0.025 1.5
syn "$T/th.wav" 0.08 sine 120 fade l 0.001 0.08 0.08
syn "$T/mo.wav" 0.92 sawtooth 30/55 lowpass 500 fade q 0.3 0.92 0.1
syn "$T/wh.wav" 0.92 sine 400/720 fade q 0.4 0.92 0.1
layers=("$T/sw.wav" "$T/th.wav*0.4" "$T/mo.wav@0.05*0.25" "$T/wh.wav@0.05*0.03")
t=0.1
i=0
while awk -v t="$t" 'BEGIN { exit !(t < 0.98) }'; do
    rf 1800 2600
    lvl=$(calc "0.15 + 0.3 * ($t - 0.1) / 0.9")
    click "$T/p$i.wav" "$R" "$lvl" 0.015 2
    click "$T/pp$i.wav" 3200 "$(calc "$lvl * 0.4")" 0.008 3
    layers+=("$T/p$i.wav@$t" "$T/pp$i.wav@$(calc "$t + 0.011")")
    t=$(calc "$t + 0.09 - 0.045 * ($t - 0.1) / 0.9")
    i=$((i + 1))
done
mixf "$T/m.wav" "${layers[@]}"
finish projector "$T/m.wav" 1.0 0.1

# fire: a match scratches, flares, and the flame settles into a crackle
RANDOM=67
syn "$T/s.wav" 0.16 whitenoise bandpass 3500 0.8q tremolo 70 80 fade q 0.01 0.16 0.05
syn "$T/f.wav" 0.4 pinknoise bandpass 1800 0.6q fade q 0.03 0.4 0.3
syn "$T/w.wav" 0.6 brownnoise lowpass 700 fade q 0.08 0.6 0.45
syn "$T/b.wav" 0.9 brownnoise lowpass 500 tremolo 4 30 fade q 0.2 0.9 0.3
syn "$T/h.wav" 0.9 pinknoise highpass 2000 fade q 0.2 0.9 0.3
layers=("$T/s.wav*0.45" "$T/f.wav@0.1*0.35" "$T/w.wav@0.15*0.5" "$T/b.wav@0.3*0.4" "$T/h.wav@0.3*0.05")
for i in $(seq 0 21); do
    rf 0.3 1.15
    t=$R
    rf 0.002 0.006
    len=$R
    rf 0.1 0.5
    a=$R
    syn "$T/k$i.wav" "$len" whitenoise highpass 1500 fade l 0.0002 "$len" "$len"
    layers+=("$T/k$i.wav@$t*$a")
done
mixf "$T/m.wav" "${layers[@]}"
finish fire "$T/m.wav" 1.2 0.15

# ---------------------------------------------------------------- escape

# escape: a soft brass-and-bells fanfare, G C E G up into a ringing C major chord
brass() { # OUT MIDI LEN ATTACK
    local f
    f=$(hz "$2")
    syn "$1" "$3" sawtooth "$f" synth "$3" sawtooth mix "$(calc "$f * 1.004")" \
        lowpass 1800 lowpass 2600 fade q "$4" "$3" "$(calc "$3 * 0.7")"
}
layers=()
i=0
for pair in 0:67 0.16:72 0.32:76 0.48:79; do
    t=${pair%:*}
    n=${pair#*:}
    brass "$T/e$i.wav" "$n" 0.35 0.02
    bell "$T/eb$i.wav" "$(hz "$n")" 0.5 1
    layers+=("$T/e$i.wav@$t*0.12" "$T/eb$i.wav@$t*0.25")
    i=$((i + 1))
done
for n in 72 76 79 84; do
    brass "$T/c$n.wav" "$n" 1.78 0.06
    layers+=("$T/c$n.wav@0.72*0.09")
done
syn "$T/bass.wav" 1.78 sine "$(hz 48)" fade q 0.05 1.78 1.2
layers+=("$T/bass.wav@0.72*0.25")
i=0
for pair in 0.72:84 0.9:88 1.08:91 1.3:96; do
    bell "$T/s$i.wav" "$(hz "${pair#*:}")" 1.0 1
    layers+=("$T/s$i.wav@${pair%:*}*0.18")
    i=$((i + 1))
done
mixf "$T/m.wav" "${layers[@]}"
finish escape "$T/m.wav" 2.5 0.5 reverb 40 50 60

# ---------------------------------------------------------------- music
#
# A piece is a list of voices mixed together, each a sox command that writes
# one note already placed at its start time. The piece is rendered longer
# than its loop; whatever rings on past the loop end is added back onto the
# start, so the file loops without a seam. The last chord's release overlaps
# the first chord's swell in the same way.

VOICES=()
voice() { VOICES+=(-v "$1" "|$2"); }

# pad START LEN MIDI GAIN: two detuned saw/triangle layers, one per side
pad() {
    local f
    f=$(hz "$3")
    voice "$4" "sox -R -V1 -n -r $SR -c 2 -b 32 -p synth $2 sawtooth $(calc "$f * 0.9965") sawtooth $(calc "$f * 1.0035") \
synth $2 triangle mix $(calc "$f * 1.0015") triangle mix $(calc "$f * 0.9985") lowpass 1300 lowpass 2200 \
fade h 1.5 $2 2.5 pad $1"
}

# bass START LEN MIDI GAIN
bass() {
    voice "$4" "sox -R -V1 -n -r $SR -c 2 -b 32 -p synth $2 triangle $(hz "$3") lowpass 300 fade h 0.3 $2 1.5 pad $1"
}

# chimenote START MIDI LEN GAIN PAN(-1..1): a cached bell, panned
chimenote() {
    local f="$T/bell_$2_$3.wav"
    [ -f "$f" ] || bell "$f" "$(hz "$2")" "$3" 1
    voice "$4" "sox -R -V1 '$f' -p remix 1v$(calc "0.7 - 0.3 * $5") 1v$(calc "0.7 + 0.3 * $5") pad $1"
}

# pluck START MIDI LEN GAIN PAN
pluck() {
    voice "$4" "sox -R -V1 -n -r $SR -c 1 -b 32 -p synth $3 pluck $(hz "$2") lowpass 2500 fade l 0.002 $3 $3 \
remix 1v$(calc "0.7 - 0.3 * $5") 1v$(calc "0.7 + 0.3 * $5") pad $1"
}

# render NAME LOOP-SECONDS START-WINDOW: mixes VOICES (+ reverb), folds the tail,
# picks a quiet start, levels, writes NAME.ogg
render() {
    local name=$1 loop=$2 n
    n=$((loop * SR))
    sx -m "${VOICES[@]}" -b 32 "$T/${name}_dry.wav"
    sx "$T/${name}_dry.wav" "$T/${name}_full.wav" pad 0 8 reverb 70 40 100 90 20 -2
    sx "$T/${name}_full.wav" "$T/${name}_body.wav" trim 0 "${n}s"
    sx "$T/${name}_full.wav" "$T/${name}_tail.wav" trim "${n}s"
    sx -m -v 1 "$T/${name}_body.wav" -v 1 "$T/${name}_tail.wav" "$T/${name}_fold.wav"
    # gentle compression (a soft knee, about 2.5:1 above -22 dB, 3 ms look-ahead)
    # takes the edge off the bell strikes. It runs over two passes of the loop
    # and the second is kept, so it is already settled when the loop starts;
    # the look-ahead only rotates that pass by 3 ms.
    sx "$T/${name}_fold.wav" "$T/${name}_fold.wav" "$T/${name}_two.wav" gain -n -1 \
        compand 0.003,0.25 6:-40,-40,-24,-24,-12,-16,0,-19 0 -90 0.003
    sx "$T/${name}_two.wav" "$T/${name}_comp.wav" trim "${n}s" "${n}s"
    # start the file on a quiet sample (both sides near zero) so the very
    # first play does not click: the first one under -50 dB in the given window
    # (kept ahead of the first melody note), else the quietest there. The loop is
    # rotated, not cut, so it stays seamless.
    local k
    k=$(sox "$T/${name}_comp.wav" -t dat - trim 0 "$3" | awk '
        /^;/ || found { next }
        { m = ($2 < 0 ? -$2 : $2); r = ($3 < 0 ? -$3 : $3); if (r > m) m = r
          if (m < 0.003) { k = i; found = 1; next }
          if (best == "" || m < best) { best = m; k = i }
          i++ }
        END { print k + 0 }')
    if ((k > 0)); then
        sx "$T/${name}_comp.wav" "$T/${name}_comp.wav" "$T/${name}_rot.wav" trim "${k}s" "${n}s"
    else
        cp "$T/${name}_comp.wav" "$T/${name}_rot.wav"
    fi
    # level: about -12 dBFS RMS, but never let a peak go past -3 dBFS
    local st rms pk g
    st=$(sox "$T/${name}_rot.wav" -n stats 2>&1)
    rms=$(awk '/^RMS lev dB/ { print $4 }' <<<"$st")
    pk=$(awk '/^Pk lev dB/ { print $4 }' <<<"$st")
    g=$(awk -v r="$rms" -v p="$pk" 'BEGIN { g = -12 - r; if (p + g > -3) g = -3 - p; printf "%.2f", g }')
    sx "$T/${name}_rot.wav" -r $SR -c 2 -C 3 "$OUT/$name.ogg" gain "$g"
    VOICES=()
}

# chord START LEN BASS-MIDI PAD-MIDI...   (bass "-" leaves the bass out)
chord() {
    local s=$1 d=$2 b=$3 n
    shift 3
    [ "$b" = - ] || bass "$s" "$d" "$b" 0.05
    for n in "$@"; do pad "$s" "$d" "$n" 0.045; done
}

# bgm_room: A minor, 80 bpm (a beat is 0.75 s), twelve bars, 36 s.
# Am(add9) Fmaj7 Dm9 Em7 Fmaj7(#11) Esus4-E, a chord every two bars.
B=0.75
chord 0 7.5 45 57 60 64 71
chord 6 7.5 41 53 57 60 64
chord 12 7.5 38 50 53 57 64
chord 18 7.5 40 52 55 59 62
chord 24 7.5 41 57 60 64 71
chord 30 4.5 - 52 57 59 62
chord 33 4.5 - 52 56 59 62
bass 30 7.5 40 0.05
# beat MIDI beats gain pan
while read -r bt n l g p; do
    chimenote "$(calc "$bt * $B")" "$n" "$(calc "$l * $B + 1.5")" "$g" "$p"
done <<'EOF'
1    76 1.5 0.16 -0.3
2.5  71 0.5 0.11  0.2
3    72 3   0.15 -0.1
6    69 2   0.12  0.3
9    72 1   0.13 -0.2
10   76 1   0.14  0.1
11   79 1   0.13  0.3
12   76 4   0.15 -0.1
17   77 1.5 0.15  0.2
18.5 76 0.5 0.11 -0.2
19   74 1   0.13  0.1
20   69 4   0.13 -0.3
25   79 1   0.14  0.2
26   71 1   0.11 -0.1
27   74 1   0.13  0.3
28   76 3   0.14 -0.2
33   81 1.5 0.13  0.1
34.5 79 0.5 0.10 -0.3
35   76 1   0.13  0.2
36   71 4   0.14 -0.1
41   76 1.5 0.14  0.3
42.5 74 0.5 0.10 -0.2
43   71 3   0.13  0.1
46   68 2   0.12 -0.3
EOF
render bgm_room 36 0.5

# bgm_title: D minor, 80 bpm, eight bars, 24 s. Dm9 Bbmaj9 Fmaj9 C(add9) A7sus4,
# a music-box tune over a slow plucked arpeggio.
chord 0 7.5 38 53 57 60 64
chord 6 7.5 34 50 53 57 60
chord 12 7.5 41 57 60 64 67
chord 18 4.5 36 52 55 60 62
chord 21 4.5 33 52 55 57 62
while read -r bt n l g p; do
    chimenote "$(calc "$bt * $B")" "$n" "$(calc "$l * $B + 1.2")" "$g" "$p"
done <<'EOF'
0  69 1 0.13 -0.2
1  74 1 0.14  0.1
2  76 1 0.14 -0.1
3  77 1 0.15  0.2
4  76 2 0.15 -0.2
6  72 2 0.13  0.2
8  74 1 0.13 -0.1
9  77 1 0.14  0.2
10 81 1 0.15 -0.2
11 79 1 0.14  0.1
12 77 2 0.15 -0.1
14 74 2 0.13  0.2
16 72 1 0.13 -0.2
17 76 1 0.14  0.1
18 77 1 0.14 -0.1
19 79 1 0.15  0.2
20 81 2 0.16 -0.2
22 79 1 0.13  0.2
23 76 1 0.13 -0.1
24 74 1 0.13  0.1
25 76 1 0.14 -0.2
26 79 1 0.14  0.2
27 76 1 0.13 -0.1
28 74 4 0.15  0.1
EOF
# arpeggio on the off-beats: chord tones an octave down, alternating sides
arp=(50 57 60 64  50 57 60 64  46 53 57 60  46 53 57 60  53 57 60 64  53 57 60 64  48 55 60 62  45 52 55 62)
for i in $(seq 0 31); do
    pluck "$(calc "($i + 0.5) * $B")" "${arp[$i]}" 1.6 0.05 "$(((i % 2) * 2 - 1)).0"
done
render bgm_title 24 0.03

# ---------------------------------------------------------------- report
for f in "$OUT"/*.ogg; do
    printf '%-16s %7d bytes %8.3f s\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(soxi -D "$f")"
done

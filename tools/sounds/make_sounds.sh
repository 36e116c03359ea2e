#!/bin/sh
# Makes the demo sounds in assets/sounds/ from nothing but synthesis, so
# their origin is plain: sox for the tones, make_midi.py for the MIDI chime and
# wav_to_mp3.py (libsndfile) for the MP3 one. The results are committed; this
# is only needed to change them.
#   keyclick.wav     key click of the keypad            (WAV)
#   routeset.mid     route-set chime                    (MIDI)
#   step.mp3         stepping chime, "ding-dong"        (MP3)
#   preannounce.wav  chime before an announcement       (WAV)
#   chime_plain.wav     before the announcement of an ordinary stop  (WAV)
#   chime_major.wav     before that of a major stop                  (WAV)
#   chime_terminus.wav  before that of the last stop                 (WAV)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/sounds}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A bell-like tone: a sine with its octave, struck and dying away.
bell() { # bell FREQUENCY SECONDS FILE
    sox -D -n -r 44100 -c 1 -b 16 "$3" synth "$2" sine "$1" sine $(($1 * 2)) \
        remix 1,2 fade q 0.005 "$2" "$2" gain -n -3
}

sox -D -n -r 44100 -c 1 -b 16 "$out/keyclick.wav" synth 0.04 square 1800 fade q 0.001 0.04 0.035 gain -n -6

bell 784 0.5 "$work/ding.wav"
bell 622 1.5 "$work/dong.wav"
sox -D "$work/ding.wav" "$work/dong.wav" "$work/step.wav"
python3 "$here/wav_to_mp3.py" "$work/step.wav" "$out/step.mp3"

# Four rising notes, the last one left to ring.
for f in 523 659 784; do bell $f 0.35 "$work/pre$f.wav"; done
bell 1047 1.0 "$work/pre1047.wav"
sox -D "$work/pre523.wav" "$work/pre659.wav" "$work/pre784.wav" "$work/pre1047.wav" "$out/preannounce.wav"

python3 "$here/make_midi.py" "$out/routeset.mid"

# The three chimes an announcement's sound flag picks: two notes for an
# ordinary stop, three rising for a major one, four falling for the terminus.
chime() { # chime OUT FREQUENCY... (the last one rings longer)
    target=$1; shift
    parts=""
    n=0
    for f in "$@"; do
        n=$((n + 1))
        length=0.3
        [ "$n" -eq "$#" ] && length=0.9
        bell "$f" "$length" "$work/chime$n.wav"
        parts="$parts $work/chime$n.wav"
    done
    # shellcheck disable=SC2086
    sox -D $parts "$target"
}
chime "$out/chime_plain.wav" 880 698
chime "$out/chime_major.wav" 659 784 988
chime "$out/chime_terminus.wav" 1047 784 659 523

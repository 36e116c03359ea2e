#!/bin/sh
# Makes the four demo sounds in assets/sounds/ from nothing but synthesis, so
# their origin is plain: sox for the tones, make_midi.py for the MIDI chime and
# wav_to_mp3.py (libsndfile) for the MP3 one. The results are committed; this
# is only needed to change them.
#   keyclick.wav     key click of the keypad            (WAV)
#   routeset.mid     route-set chime                    (MIDI)
#   step.mp3         stepping chime, "ding-dong"        (MP3)
#   preannounce.wav  chime before an announcement       (WAV)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/sounds}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A bell-like tone: a sine with its octave, struck and dying away.
bell() { # bell FREQUENCY SECONDS FILE
    sox -n -r 44100 -c 1 -b 16 "$3" synth "$2" sine "$1" sine $(($1 * 2)) \
        remix 1,2 fade q 0.005 "$2" "$2" gain -n -3
}

sox -n -r 44100 -c 1 -b 16 "$out/keyclick.wav" synth 0.04 square 1800 fade q 0.001 0.04 0.035 gain -n -6

bell 784 0.9 "$work/ding.wav"
bell 622 1.2 "$work/dong.wav"
sox "$work/ding.wav" "$work/dong.wav" -b 16 "$work/step.wav" splice -q 0.45,0.05
python3 "$here/wav_to_mp3.py" "$work/step.wav" "$out/step.mp3"

for f in 523 659 784 1047; do bell $f 0.6 "$work/pre$f.wav"; done
sox "$work/pre523.wav" "$work/pre659.wav" "$work/pre784.wav" "$work/pre1047.wav" \
    -b 16 "$out/preannounce.wav" splice -q 0.35,0.05 0.7,0.05 1.05,0.05

python3 "$here/make_midi.py" "$out/routeset.mid"

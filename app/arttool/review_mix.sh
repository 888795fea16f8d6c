#!/bin/sh
# Mixes one paying spin from the baked clips, at the channel volumes the
# sound manager uses (music at 0.2), for listening and level review:
# review_mix.sh <Sounds-folder> <out.wav>
set -eu
s=$1 out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
n=0
part() {  # part <clip> <start seconds> [volume]
  n=$((n + 1))
  sox "$s/$1" -r 44100 -c 2 "$tmp/$n.wav" pad "$2" vol "${3:-1}"
}
part BGM_NORMAL.ogg 0 0.2
part START_ROTATE.wav 0.5
for t in 0.55 1.55 2.55; do part REEL_ROLL.wav $t; done
part REEL_STOP_NML.wav 1.5; part REEL_STOP_NML.wav 1.8; part REEL_STOP_WILD.wav 2.1
part REEL_STOP_NML.wav 2.4; part REEL_STOP_BNS.wav 2.7
part PAY_HIGH.wav 3.0; part PAY_HIGH.wav 4.2; part BIGWIN_ROGO.wav 3.3
part NUMSET_HIGH.wav 5.4; part BIGWIN_FANFARE.wav 5.5; part voice/BIGWIN.wav 5.6
# Every part at its own level (sox would otherwise scale each by 1/n).
set --
for f in "$tmp"/*.wav; do set -- "$@" -v 1 "$f"; done
sox -m "$@" "$out" trim 0 9

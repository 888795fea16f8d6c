#!/usr/bin/env bash
# Bakes the music loops: our scores (assets/sound/music/compose.py) as MIDI,
# rendered by FluidSynth with the FluidR3 General MIDI sound font, the second
# pass of each twice-written loop cut out with sox (so the seam carries the
# real ringing tails), brought to a common level and stored as Ogg Vorbis
# in assets/sound/music/. SOURCES.sha256 records the hashes of the sources
# and of the outputs; the asset checks fail when they no longer match.
# Usage: scripts/bake_music.sh [review-folder]   (default build/music_review)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
music=$root/assets/sound/music
review=${1:-$root/build/music_review}
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
rate=44100

# The bake's own tools; the game's setup does not need them.
need=()
command -v fluidsynth >/dev/null || need+=(fluidsynth)
[ -f "$font" ] || need+=(fluid-soundfont-gm)
command -v sox >/dev/null || need+=(sox libsox-fmt-all)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$review"

python3 -B "$music/compose.py" "$work"
printf 'clip\tseconds\tpeak_dbfs\trms_dbfs\n' > "$review/loudness_music.tsv"
while IFS=$'\t' read -r name seconds; do
  # No chorus: its sweep would not line up at the seam; the reverb does.
  fluidsynth -ni -q -C0 -R1 -F "$work/$name.full.wav" -r $rate -g 0.5 "$font" "$work/$name.mid" >/dev/null
  # Mastered loud (a gentle compressor on the whole render, so its state is
  # the same on both sides of the seam): the game plays music on a channel
  # at a fifth of full volume, under the effects.
  sox "$work/$name.full.wav" "$work/$name.loud.wav" compand 0.05,0.4 6:-70,-60,-20 -8 -90 0.1
  start=$(python3 -c "print(round($seconds * $rate))")
  # The second pass: from one loop length in, exactly one loop length long.
  sox "$work/$name.loud.wav" -C 4 "$music/$name.ogg" trim "${start}s" "${start}s" norm -1
  stats=$(sox "$music/$name.ogg" -n stats 2>&1)
  peak=$(awk '/^Pk lev dB/{print $4}' <<<"$stats")
  rms=$(awk '/^RMS lev dB/{print $4}' <<<"$stats")
  printf '%s\t%s\t%s\t%s\n' "$name" "$seconds" "$peak" "$rms" >> "$review/loudness_music.tsv"
done < "$work/loops.tsv"

# What the bake was made from and what it made.
(
  cd "$root"
  sha256sum assets/sound/music/compose.py scripts/bake_music.sh assets/sound/music/*.ogg
) > "$music/SOURCES.sha256"
echo "bake_music: loops in $music, levels in $review/loudness_music.tsv"

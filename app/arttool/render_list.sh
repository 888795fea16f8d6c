#!/bin/sh
# Renders every SVG a drawing script listed: render_list.sh <list> <svg-dir>
# <atlas-dir> <loose-dir>. Lines are "atlas|loose <group>/<name> <zoom>";
# four renders run at a time.
set -eu
list=$1 svg=$2 atlas=$3 loose=$4
rsvg=${RSVG_CONVERT:-rsvg-convert}
while read -r where name zoom; do
  [ "$where" = atlas ] && dest=$atlas || dest=$loose
  mkdir -p "$(dirname "$dest/$name")"
  printf '%s\n%s\n%s\n' "$zoom" "$dest/$name.png" "$svg/$name.svg"
done < "$list" | xargs -n 3 -P 4 sh -c '"$0" -z "$1" -o "$2" "$3"' "$rsvg"

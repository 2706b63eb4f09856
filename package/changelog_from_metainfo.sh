#!/usr/bin/env bash
# Writes a Debian changelog of the releases in the metainfo file $1 for the package $2, whose
# version $3 must be the newest release's, maintained by $4: the metainfo is where releases are
# told, once.
set -euo pipefail
metainfo=$1
name=$2
version=$3
maintainer=$4

# One line a release: version, date, the text of its description.
releases=$(awk '
    /<release / {
        v = $0; sub(/.*version="/, "", v); sub(/".*/, "", v)
        d = $0; sub(/.*date="/, "", d); sub(/".*/, "", d)
        text = ""
        if ($0 ~ /\/>/) { print v "\t" d "\t"; next }
        inside = 1; next
    }
    inside && /<\/release>/ { print v "\t" d "\t" text; inside = 0; next }
    inside { line = $0; gsub(/<[^>]*>/, "", line); gsub(/^ +| +$/, "", line); if (line != "") text = text (text == "" ? "" : " ") line }
' "$metainfo")
newest=$(head -n 1 <<< "$releases" | cut -f 1)
[ "$newest" = "$version" ] || { echo "The metainfo's newest release is '$newest', not the project's version $version" >&2; exit 1; }

while IFS=$'\t' read -r release date text; do
    printf '%s (%s) unstable; urgency=medium\n\n' "$name" "$release"
    fold -s -w 74 <<< "${text:-Release $release.}" | sed 's/ *$//; 1s/^/  * /; 2,$s/^/    /'
    printf '\n -- %s  %s\n\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$date 12:00")"
done <<< "$releases"

#!/bin/sh
# Lays out the rich text the program copies (four-graphs.rtf of a screenshot set) as
# LibreOffice Writer does, on Letter (Writer's page for a text without a page size) and on A4,
# and renders each page to PNG for a look: every picture should lie whole inside its page.
#
#   tools/screenshot/rtf-in-writer.sh FOLDER/four-graphs.rtf [OUTPUT-FOLDER]
#
# Needs soffice (Debian package libreoffice-writer-nogui) and pdftoppm (poppler-utils); no
# test depends on it.
set -eu
RTF=${1:?rtf file}
OUT=${2:-$(dirname "$RTF")/writer}
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$RTF" "$WORK/letter.rtf"
# The same text with an A4 page (twips), the margins left to Writer.
sed '1s/^{\\rtf1/{\\rtf1\\paperw11906\\paperh16838/' "$RTF" >"$WORK/a4.rtf"
for page in letter a4; do
    soffice --headless -env:UserInstallation=file://$WORK/profile --convert-to pdf \
        --outdir "$WORK" "$WORK/$page.rtf" >/dev/null 2>&1
    cp "$WORK/$page.pdf" "$OUT/four-graphs-$page.pdf"
    pdftoppm -r 60 -png "$OUT/four-graphs-$page.pdf" "$OUT/four-graphs-$page"
done
ls "$OUT"

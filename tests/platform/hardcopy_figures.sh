#!/usr/bin/env bash
# Hardcopies in every format, as a user gets them: the PNG far smaller than
# the uncompressed picture; the PDF rendered by pdftoppm and the SVG by
# rsvg-convert at 640 x 480 agree with the PNG except at the edges of
# strokes and glyphs (the measure is figure_compare's); pdftotext and the
# SVG's text give the screen's rows; both carry a title and a description
# of the figure (the PDF tagged, the description the figure's alternative
# text); the slide figure leaves out the prompt rows; and the program loads
# cairo only to make a PDF.
. "$(dirname "$0")/lib.sh"
need pdftoppm pdftotext pdfinfo rsvg-convert
[ -x "$COMPARE" ] || skip "no figure_compare"

# The stored-block PNG of the literal design took 307,828 bytes.
UNCOMPRESSED=307828

# Squeezes runs of blanks, so text laid out by pdftotext compares with the
# screen's rows.
squeeze() { tr -d '\f' | tr -s ' ' | sed 's/^ //; s/ $//'; }

# Each screen: the keys that lead to it; "p" then takes the hardcopy there.
screens=("" N11 N12 N13 N14 Yxxxxxxxx)
names=(question is-curve lm-curve is-lm-g is-lm-m tour-page)
for i in "${!screens[@]}"; do
  keys=${screens[$i]} name=${names[$i]} d="$WORK/${names[$i]}"
  mkdir -p "$d"
  "$TAVIMO" --headless --clock "$CLOCK" --keys "${keys}" --screen "$d/screen.txt" >/dev/null 2>&1 || true
  "$TAVIMO" --headless --clock "$CLOCK" --keys "${keys}p" --hardcopy-dir "$d" --hardcopy-format svg,pdf,png \
    >/dev/null 2>"$d/stderr" || true
  [ ! -s "$d/stderr" ] || fail "$name: $(cat "$d/stderr")"
  for ext in png pdf svg; do [ -s "$d/tavimo-0001.$ext" ] || fail "$name: no tavimo-0001.$ext"; done
  size=$(stat -c %s "$d/tavimo-0001.png")
  [ $((size * 10)) -lt $UNCOMPRESSED ] || fail "$name: the PNG takes $size bytes"

  pdftoppm -r 72 -png -singlefile "$d/tavimo-0001.pdf" "$d/pdf"
  rsvg-convert "$d/tavimo-0001.svg" -o "$d/svg.png"
  "$COMPARE" "$d/screen.txt" "$d/tavimo-0001.png" "$d/pdf.png" || fail "$name: the PDF differs from the PNG"
  "$COMPARE" "$d/screen.txt" "$d/tavimo-0001.png" "$d/svg.png" "$d/tavimo-0001.svg" ||
    fail "$name: the SVG differs from the PNG"

  # The PDF's text is the screen's, row by row.
  pdftotext -layout "$d/tavimo-0001.pdf" - | squeeze >"$d/pdf.txt"
  squeeze <"$d/screen.txt" | grep -v '^$' >"$d/rows.txt"
  grep -v '^$' "$d/pdf.txt" | diff "$d/rows.txt" - >/dev/null ||
    fail "$name: pdftotext gives other rows than the screen: $(grep -v '^$' "$d/pdf.txt" | diff "$d/rows.txt" - | head -5)"
  # Tagged, a figure and the rows of text, the description the figure's
  # alternative; the SVG's title and description.
  pdfinfo "$d/tavimo-0001.pdf" | grep -q '^Tagged: *yes' || fail "$name: the PDF is not tagged"
  pdfinfo -struct "$d/tavimo-0001.pdf" | grep -q '^  Figure' || fail "$name: the PDF has no figure"
  grep -aq '/Alt (' "$d/tavimo-0001.pdf" || fail "$name: the PDF's figure has no alternative text"
  grep -q '<title>tavimo' "$d/tavimo-0001.svg" && grep -q '<desc>.' "$d/tavimo-0001.svg" ||
    fail "$name: the SVG has no title or description"
  note "$name: PNG $size bytes, PDF $(stat -c %s "$d/tavimo-0001.pdf"), SVG $(stat -c %s "$d/tavimo-0001.svg")"
done

# A diagram's description says what it shows, with its numbers.
grep -aq '/Alt (The IS curve, in red, falls from left to right and the LM curve, in green, rises; they cross at the equilibrium Y = [0-9.]*, r = [0-9.]* %' \
  "$WORK/is-lm-g/tavimo-0001.pdf" || fail "is-lm-g: the PDF's alternative text does not describe the equilibrium"

# The slide figure: no prompt rows in the PDF and the SVG; the PNG is the
# whole screen all the same, and numbers go on in the folder.
d="$WORK/is-curve"
"$TAVIMO" --headless --clock "$CLOCK" --keys N11p --hardcopy-dir "$d" --hardcopy-format png,pdf,svg \
  --hardcopy-figure >/dev/null 2>&1 || true
cmp -s "$d/tavimo-0001.png" "$d/tavimo-0002.png" || fail "--hardcopy-figure changed the PNG"
grep -q "Please press any key" "$d/pdf.txt" || fail "the full figure lacks the key prompt"
! pdftotext "$d/tavimo-0002.pdf" - | grep -q "Please press any key" || fail "the slide PDF shows the key prompt"
! grep -q "Please press any key" "$d/tavimo-0002.svg" || fail "the slide SVG shows the key prompt"
pdftotext "$d/tavimo-0002.pdf" - | grep -q "Derivation of IS curve" || fail "the slide PDF lost the title"

# cairo (and with it X11) comes only with a PDF, from its module.
if command -v ldd >/dev/null; then
  ! ldd "$TAVIMO" | grep -q libcairo || fail "tavimo itself links cairo"
fi
echo "PASSED"

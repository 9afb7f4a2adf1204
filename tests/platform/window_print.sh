#!/usr/bin/env bash
# A hardcopy printed for real: a private CUPS server (its own configuration
# and spool, on a free port of 127.0.0.1, leaving the machine's printers
# alone) with a cups-pdf queue as the default printer. "P" in the window
# gives the PNG file, and the printer gets the figure in vectors: a PDF
# with the screen's rows as text and no bitmap in it; the title says
# where the copy went, that printing failed when the queue refuses jobs,
# and only the file when no printer is set up.
. "$(dirname "$0")/lib.sh"
need convert import lp lpadmin lpstat cupsreject pdfimages pdftotext
CUPSD=/usr/sbin/cupsd
[ -x "$CUPSD" ] || unavailable "cupsd is not installed"
[ -e /usr/lib/cups/backend/cups-pdf ] || unavailable "cups-pdf is not installed"
[ "$(id -u)" = 0 ] || skip "cups-pdf runs only under a cupsd started as root"
PPD=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || true)
[ -n "$PPD" ] || unavailable "the cups-pdf PPD is missing"

# cups-pdf reads cups-pdf-NAME.conf for a queue whose device is
# cups-pdf:/NAME: an instance of this test's own writes into the test's own
# folder, so a second suite on the machine never sees this one's jobs.
INSTANCE="tavimo-test-$$"
INSTANCE_CONF="/etc/cups/cups-pdf-$INSTANCE.conf"
PDF_DIR="$WORK/pdf"
mkdir -p "$PDF_DIR"
{ grep -v '^[[:space:]]*Out[[:space:]]' /etc/cups/cups-pdf.conf 2>/dev/null || true; echo "Out $PDF_DIR"; } >"$INSTANCE_CONF" ||
  fail "cannot write $INSTANCE_CONF"

# A free port on the loopback address.
port=""
for p in $(shuf -i 20000-40000 -n 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { port=$p; break; }
done
[ -n "$port" ] || fail "no free port found for a private cupsd"

C="$WORK/cups"
mkdir -p "$C/spool" "$C/cache" "$C/state" "$C/log" "$C/ssl"
chmod 755 "$WORK" "$C"  # the filters run as lp and read the spool
cat >"$C/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$C/cups-files.conf" <<CONF
ServerRoot $C
RequestRoot $C/spool
CacheDir $C/cache
StateDir $C/state
ServerKeychain $C/ssl
Printcap $C/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $C/log/error_log
AccessLog $C/log/access_log
PageLog $C/log/page_log
User lp
Group lp
SystemGroup root
CONF

new_pdfs() { find "$PDF_DIR" -maxdepth 1 -name '*.pdf' 2>/dev/null || true; }
cleanup_print() {
  rm -f "$INSTANCE_CONF"
  cleanup
}
trap cleanup_print EXIT

"$CUPSD" -f -c "$C/cupsd.conf" -s "$C/cups-files.conf" >"$WORK/cupsd.log" 2>&1 &
PIDS+=($!)
export CUPS_SERVER="127.0.0.1:$port"
export HOME="$WORK/home"  # no lpoptions of the user's own
mkdir -p "$HOME"
for i in $(seq 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.05; done
lpstat -r 2>/dev/null | grep -q "is running" || fail "the private cupsd did not start: $(tail -2 "$C/log/error_log" "$WORK/cupsd.log" 2>/dev/null)"
lpadmin -p tavimo-test -v "cups-pdf:/$INSTANCE" -E -P "$PPD" 2>"$WORK/lpadmin.log" ||
  fail "cannot add a cups-pdf queue to the private cupsd: $(tail -1 "$WORK/lpadmin.log")"
lpadmin -d tavimo-test
note "private CUPS on $CUPS_SERVER, PDFs in $PDF_DIR"

start_xvfb 1280x1024x24
mkdir -p "$WORK/hardcopies"
start_tavimo --hardcopy-dir "$WORK/hardcopies" --scale 1
hc=$(realpath "$WORK/hardcopies")

# "P" at the explanation question: a hardcopy, then taken as "no".
type_keys P
expect_screen printed 'P'
expect_title "tavimo - hardcopy saved to $hc/tavimo-0001.png and sent to the printer" 20
pdf=""
for i in $(seq 200); do
  pdf=$(new_pdfs | head -1)
  # cups-pdf writes the file as it goes: done once its end is there.
  [ -n "$pdf" ] && tail -c 64 "$pdf" | grep -q '%%EOF' && break
  pdf=""
  sleep 0.1
done
[ -n "$pdf" ] || fail "no PDF appeared in $PDF_DIR within 20 s: $(tail -3 "$C/log/error_log")"
note "printed: $pdf"
cp "$pdf" "$WORK/printed.pdf"
# The page is the figure in vectors: every row of the screen as text, and
# no picture of the screen.
"$TAVIMO" --headless --keys "" --screen "$WORK/printed.txt" >/dev/null 2>&1 || true
pdftotext -layout "$WORK/printed.pdf" - | tr -s ' ' >"$WORK/printed-pdf.txt"
rows=0
while IFS= read -r row; do
  row=$(printf '%s' "$row" | tr -s ' ' | sed 's/^ //')
  [ -n "$row" ] || continue
  rows=$((rows + 1))
  grep -qF -- "$row" "$WORK/printed-pdf.txt" || fail "the printed PDF lacks the screen's row \"$row\""
done <"$WORK/printed.txt"
[ "$rows" -gt 3 ] || fail "the screen to compare has only $rows rows"
images=$(pdfimages -list "$WORK/printed.pdf" 2>/dev/null | tail -n +3 | wc -l)
[ "$images" = 0 ] || fail "the printed PDF holds $images bitmap(s) instead of vectors"

# A queue that refuses jobs: the file is still written, the title says
# that printing failed, and the program goes on ("p" is ignored by the menu).
cupsreject tavimo-test
type_keys p
expect_title "tavimo - hardcopy saved to $hc/tavimo-0002.png, printing failed" 20
type_keys 1
expect_screen sub-menu 'Pp1'

# No printer at all: only the file.
lpadmin -x tavimo-test
type_keys p
expect_title "tavimo - hardcopy saved to $hc/tavimo-0003.png" 20 exact
[ -f "$hc/tavimo-0003.png" ] || fail "the third hardcopy file is missing"
type_keys 0
expect_exit 0 5
echo "PASSED"

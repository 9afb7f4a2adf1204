#!/usr/bin/env bash
# The beep reaches the sound device: SDL's disk audio driver writes what
# the device would play to a file. The prompts beep (the explanation
# question does not), each beep is one short tone, and a beep does not
# hold the program up.
. "$(dirname "$0")/lib.sh"
need od awk
start_xvfb 1280x1024x24
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"

# Samples of the file (16-bit, mono, as the window asks for): how many are
# not silent, and the loudest.
loudness() { od -An -v -td2 -w2 "$WORK/audio.raw" | awk '$1 != 0 { n++; a = $1 < 0 ? -$1 : $1; if (a > m) m = a } END { print n + 0, m + 0 }'; }
# The driver writes at the pace of a real device, later under load: waits
# until at least $1 samples sound, then a little longer for the tone's end.
wait_sounding() {
  local i n=0
  for i in $(seq 100); do
    read -r n _ < <(loudness)
    [ "$n" -ge "$1" ] && break
    sleep 0.1
  done
  sleep 0.5
}

start_tavimo --scale 1
for i in $(seq 50); do [ -s "$WORK/audio.raw" ] && break; sleep 0.1; done
[ -s "$WORK/audio.raw" ] || fail "SDL's disk audio driver wrote nothing in 5 s: $(grep -v ALSA "$WORK/tavimo.log" | tail -1)"
sleep 0.5
read -r quiet _ < <(loudness)
[ "$quiet" = 0 ] || fail "sound before any beep: $quiet samples"

# N, 1, 1: the first stage ends in the key prompt, which beeps.
type_keys N11
expect_screen first-stage 'N11'
wait_sounding 4000
read -r n peak < <(loudness)
note "after one beep: $n sounding samples, peak $peak"
# About 100 ms at 48 kHz, faded in and out, a quarter of full scale.
[ "$n" -ge 4000 ] && [ "$n" -le 4800 ] || fail "one beep gave $n sounding samples, not about 4800"
[ "$peak" -ge 6000 ] && [ "$peak" -le 9000 ] || fail "the beep's peak is $peak, not about 8000"

# Enter: the next key prompt, another beep.
press Return
expect_screen next-prompt 'N11\r'
wait_sounding 8000
read -r n2 _ < <(loudness)
note "after two beeps: $n2 sounding samples"
[ "$n2" -ge $((2 * 4000)) ] && [ "$n2" -le $((2 * 4800)) ] || fail "two beeps gave $n2 sounding samples"
kill -TERM "$TAVIMO_PID"
expect_exit 0 5
echo "PASSED"

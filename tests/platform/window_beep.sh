#!/usr/bin/env bash
# The beep reaches the sound device: SDL's disk audio driver writes what
# the device would play to a file. The prompts beep (the explanation
# question does not), each beep is one short tone, a beep does not hold the
# program up, and the device is open only while a tone sounds. With no
# device at all, the sound library says nothing on standard error.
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

size() { stat -c %s "$WORK/audio.raw" 2>/dev/null || echo 0; }
# Waits until the driver has written nothing more for 0.5 s: the device is
# closed (while open it writes silence at a real device's pace).
wait_closed() {
  local i s
  for i in $(seq 20); do
    s=$(size)
    sleep 0.5
    [ "$(size)" = "$s" ] && return 0
  done
  fail "the sound device stays open after the beep (still writing after 10 s)"
}

start_tavimo --scale 1
sleep 1
# The device opens only for a tone: nothing is written before the first.
[ "$(size)" = 0 ] || fail "the sound device is open before any beep ($(size) bytes written)"

# N, 1, 1: the first stage ends in the key prompt, which beeps.
type_keys N11
expect_screen first-stage 'N11'
wait_sounding 4000
read -r n peak < <(loudness)
note "after one beep: $n sounding samples, peak $peak"
# About 100 ms at 48 kHz, faded in and out, a quarter of full scale.
[ "$n" -ge 4000 ] && [ "$n" -le 4800 ] || fail "one beep gave $n sounding samples, not about 4800"
[ "$peak" -ge 6000 ] && [ "$peak" -le 9000 ] || fail "the beep's peak is $peak, not about 8000"
wait_closed

# Enter: the next key prompt, another beep on a freshly opened device,
# which the driver writes to a new file.
rm -f "$WORK/audio.raw"
press Return
expect_screen next-prompt 'N11\r'
wait_sounding 4000
read -r n2 _ < <(loudness)
note "after the second beep: $n2 sounding samples"
[ "$n2" -ge 4000 ] && [ "$n2" -le 4800 ] || fail "the second beep gave $n2 sounding samples"
wait_closed
kill -TERM "$TAVIMO_PID"
expect_exit 0 5

# No sound device to be had: the sound library's complaints stay off
# standard error, which only the program's own lines may fill.
unset SDL_DISKAUDIOFILE
for sound in "SDL_AUDIODRIVER=alsa" "PULSE_SERVER=unix:/nonexistent"; do
  if [ "${sound%%=*}" = PULSE_SERVER ]; then unset SDL_AUDIODRIVER; fi
  export "${sound?}"
  start_tavimo --scale 1
  type_keys N11
  expect_screen "beep-${sound%%=*}" 'N11'
  sleep 1  # the beep's device opened and given up
  kill -TERM "$TAVIMO_PID"
  expect_exit 0 5
  [ ! -s "$WORK/tavimo.log" ] || fail "$sound: standard error has $(head -3 "$WORK/tavimo.log")"
  note "$sound: nothing on standard error"
  unset "${sound%%=*}"
done
echo "PASSED"

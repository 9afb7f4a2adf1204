#!/usr/bin/env bash
# A laptop's 1366 x 768 screen: the window opens at the largest picture that
# fits with room for a title bar (980 x 735, between whole factors, every
# canvas pixel a sharp block), not at the canvas's 640 x 480. Started with
# --keys it opens on the screen they lead to, replayed at once whatever the
# pace, and the keys typed then go on from there; with --clock, on the
# economy of that clock.
. "$(dirname "$0")/lib.sh"
need convert import
# The window's clock comes from --clock alone here, not from libfaketime.
FAKETIME_LIB=""
start_xvfb 1366x768x24

# At this pace each of the three screens the keys lead through draws for
# more than four seconds; replayed, the last of them shows at once. The
# hardcopy on the way (P at a key prompt) is not made; one typed is.
keys='N11P\r'
mkdir -p "$WORK/hardcopies"
start_tavimo --speed 0.2 --clock "$CLOCK" --hardcopy-dir "$WORK/hardcopies" --keys "$keys"
wait_size 980x735 "the default window on 1366 x 768"
EXPECT_SECONDS=8 expect_filled replayed "$keys" 0 0 980 735
[ -z "$(ls "$WORK/hardcopies")" ] || fail "a replayed key made a hardcopy: $(ls "$WORK/hardcopies")"
type_keys p
keys+=p
EXPECT_SECONDS=60 expect_filled typed-after "$keys" 0 0 980 735
[ -f "$WORK/hardcopies/tavimo-0001.png" ] || fail "no hardcopy from a typed P"
kill -TERM "$TAVIMO_PID"
expect_exit 0 5

# The explore mode, its economy changed by replayed named keys, and typed
# keys after them.
HEADLESS_MODE=--explore
keys='\{Down}\{Down}\{Right}\{End}20\r'
start_tavimo --explore --clock "$CLOCK" --keys "$keys"
expect_filled explore-replayed "$keys" 0 0 980 735
press Up
keys+='\{Up}'
expect_filled explore-typed-after "$keys" 0 0 980 735
press Escape
type_keys Y
expect_exit 0 5
echo "PASSED"

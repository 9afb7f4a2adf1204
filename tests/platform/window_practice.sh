#!/usr/bin/env bash
# The practice mode in the window: the numbered answers, a skip, the
# reveal with the curve that moved drawn in, its hardcopy, the next round,
# Escape to the summary and again to leave, then the high-contrast shades;
# every screen is the headless picture after the same keys, pixel for pixel.
. "$(dirname "$0")/lib.sh"
need convert import cmp
start_xvfb 1280x1024x24
[ -n "$FAKETIME_LIB" ] || note "libfaketime is missing: screens drawn from random parameters may differ"

HEADLESS_MODE=--practice
mkdir -p "$WORK/hardcopies"
start_tavimo --practice --hardcopy-dir "$WORK/hardcopies"
expect_screen practice-first-question ''
type_keys 1
expect_screen practice-second-question 1
type_keys S
expect_screen practice-skipped 1S
type_keys 121
expect_screen practice-reveal 1S121
type_keys p
expect_screen practice-hardcopy 1S121p
cmp -s "$WORK/hardcopies/tavimo-0001.png" "$WORK/headless-hardcopies/tavimo-0001.png" ||
  fail "the window's hardcopy of the reveal differs from the headless one"
press Return
expect_screen practice-next-round '1S121p\r'
press Escape
expect_screen practice-summary '1S121p\r\e'
press Escape
expect_exit 0 5

# The high-contrast shades: the window draws them as headless does.
HEADLESS_MODE="--practice --high-contrast"
start_tavimo --practice --high-contrast --hardcopy-dir "$WORK/hardcopies"
expect_screen contrast-first-question ''
type_keys 1S121
expect_screen contrast-reveal 1S121
kill -TERM "$TAVIMO_PID"
expect_exit 0 5
echo "PASSED"

#!/usr/bin/env bash
# The explore mode in the window: arrows (with and without Shift), the
# navigation keys, Tab, typed values, the views and a refusal reach the
# program as key presses, and every screen is the headless picture after
# the same keys, pixel for pixel.
. "$(dirname "$0")/lib.sh"
need convert import cmp
start_xvfb 1280x1024x24
[ -n "$FAKETIME_LIB" ] || note "libfaketime is missing: screens drawn from random parameters may differ"

HEADLESS_MODE=--explore
mkdir -p "$WORK/hardcopies"
start_tavimo --explore --hardcopy-dir "$WORK/hardcopies"
expect_screen explore-start ''
press Down Down Right
expect_screen explore-mpc-up '\{Down}\{Down}\{Right}'
press shift+Left Tab
expect_screen explore-shift-left '\{Down}\{Down}\{Right}\{S-Left}\t'
press End
type_keys 20
expect_screen explore-typing '\{Down}\{Down}\{Right}\{S-Left}\t\{End}20'
press Return
keys='\{Down}\{Down}\{Right}\{S-Left}\t\{End}20\r'
expect_screen explore-g-20 "$keys"
press Next Home Up shift+Right
keys+='\{PageDown}\{Home}\{Up}\{S-Right}'
expect_screen explore-navigation "$keys"
type_keys v
keys+=v
expect_screen explore-is-quadrants "$keys"
type_keys v
keys+=v
expect_screen explore-lm-quadrants "$keys"
type_keys v
keys+=v
expect_screen explore-ad-view "$keys"
press shift+Up
type_keys 0
press Return
keys+='\{S-Up}0\r'
# The refusal's reason in the title, beside the picture.
expect_title "tavimo - A must be more than 0" 4 exact
expect_screen explore-refused "$keys"
type_keys p
keys+=p
expect_screen explore-hardcopy "$keys"
press space End
type_keys 20
press Return
type_keys H
keys+=' \{End}20\rH'
expect_screen explore-ad-held "$keys"
cmp -s "$WORK/hardcopies/tavimo-0001.png" "$WORK/headless-hardcopies/tavimo-0001.png" ||
  fail "the window's hardcopy differs from the headless one"
# Escape asks on the screen before the mode is left; Y leaves it.
press Escape
keys+='\e'
expect_screen explore-leave-question "$keys"
type_keys Y
expect_exit 0 5
echo "PASSED"

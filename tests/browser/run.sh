#!/usr/bin/env bash
# Builds the browser edition, installs the test's driver (playwright-core,
# pinned by package-lock.json) and runs the browser test.
# Usage: run.sh TAVIMO_BINARY WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tavimo=$1
work=$2
mkdir -p "$work"
"$here/../../tools/build-web.sh" "$work/web" >/dev/null

# The driver lives in the work folder, reinstalled when the lock changes.
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/playwright-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
rm -rf "$work/run" && mkdir -p "$work/run"
# Beside its node_modules, where the import finds the driver.
cp "$here/browser_test.mjs" "$work/"
node "$work/browser_test.mjs" "$work/web/site" "$tavimo" "$work/run"

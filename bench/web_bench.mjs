// Figures of the browser edition in headless Chromium (run by bench/web.sh):
// size of the program; from navigation, the first answered key against a
// minimal Emscripten program (floor.html) and the program's own first
// picture against a blank canvas page (blank.html); key to frame.
//
// node web_bench.mjs SITE_DIR [RUNS [TAVIMO_BINARY [THROTTLE]]]
// With the native binary, also the pace of a whole demonstration at speed 1
// against the headless runner's; with THROTTLE (a CPU slowdown such as 4,
// 0 for none) the start's figures once more under that slowdown.
import { chromium } from "playwright-core";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const [site, runsText, tavimo, throttleText] = process.argv.slice(2);
const RUNS = Number(runsText || 30);
const FRAME_MS = 1000 / 60;
const kb = (n) => (n / 1024).toFixed(1).padStart(7) + " KB";
const ms = (n) => n.toFixed(1).padStart(6) + " ms";
// The q-quantile, interpolated between the two nearest runs.
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (s.length - 1) * q, low = Math.floor(at);
  return low + 1 < s.length ? s[low] + (s[low + 1] - s[low]) * (at - low) : s[low];
};
const median = (xs) => quantile(xs, 0.5);
// A median with its spread: the middle half of the runs, and all of them.
const spread = (xs) =>
  `${ms(median(xs))} (${quantile(xs, 0.25).toFixed(1)} - ${quantile(xs, 0.75).toFixed(1)},` +
  ` ${Math.min(...xs).toFixed(0)} - ${Math.max(...xs).toFixed(0)})`;
// The pages the bench brings beside the site, not counted in its size.
const BENCH_FILES = ["blank.html", "floor.html", "floor.js", "floor.wasm"];

// --- Size: every file of the site.
console.log("size                        raw        gzip -9");
let siteRaw = 0, siteGzip = 0;
for (const name of fs.readdirSync(site).filter((n) => !BENCH_FILES.includes(n)).sort()) {
  const bytes = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  console.log(`  ${name.padEnd(20)} ${kb(bytes.length)} ${kb(gz)}`);
  siteRaw += bytes.length, siteGzip += gz;
}
console.log(`  ${"whole site".padEnd(20)} ${kb(siteRaw)} ${kb(siteGzip)}   (target: under 120 KB gzip)`);

// --- The servers: the README's (python3 -m http.server, a new connection
// for every file) and a small keep-alive one, as a web host would serve.
async function pythonServer() {
  const child = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const port = await new Promise((resolve) => {
    child.stdout.on("data", (d) => {
      const m = /port (\d+)/.exec(d.toString());
      if (m) resolve(Number(m[1]));
    });
  });
  return { origin: `http://127.0.0.1:${port}`, close: () => child.kill() };
}
async function keepAliveServer() {
  const types = { html: "text/html", js: "text/javascript", css: "text/css", wasm: "application/wasm",
    webmanifest: "application/manifest+json", svg: "image/svg+xml", png: "image/png" };
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, "http://x").pathname) || "index.html";
    fs.readFile(path.join(site, name), (error, bytes) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { "Content-Type": types[name.split(".").pop()] || "application/octet-stream" }).end(bytes);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// A browser of its own, every page of it watched: every putImageData, and
// when the animation frame that shows it runs, with the keys the program
// had not yet taken (tavimo's queue) when it was drawn; every key, or with
// touch every tap. A page opened with #key=K is sent the key K as soon as
// its first picture is shown: right after the frame that shows it.
async function launch(options, touch) {
  const browser = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(os.tmpdir(), "tavimo-bench-")), {
    executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
    headless: true,
    ...options,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  await browser.addInitScript((touch) => {
    window.frames_ = [];
    window.keys_ = [];
    const atSight = /^#key=(.+)$/.exec(location.hash);
    const pressAtSight = () => {
      const key = decodeURIComponent(atSight[1]);
      const upper = key.toUpperCase();
      window.keyAt_ = performance.now();
      (document.activeElement || document.body).dispatchEvent(new KeyboardEvent("keydown", {
        key, code: "Key" + upper, keyCode: upper.charCodeAt(0), which: upper.charCodeAt(0), bubbles: true,
        cancelable: true,
      }));
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      put.apply(this, args);
      const at = performance.now();
      const queued = window.tavimo && window.tavimo.status ? window.tavimo.status().queued : 0;
      requestAnimationFrame(() => {
        window.frames_.push({ at, shown: performance.now(), queued });
        if (atSight && window.frames_.length === 1) setTimeout(pressAtSight, 0);
      });
    };
    if (!touch) {
      window.addEventListener("keydown", (e) => window.keys_.push(e.timeStamp), true);
      return;
    }
    // From the moment the page has the touch: the browser hands a touch over
    // some milliseconds after it happened (its own input path, the same for
    // every page), recorded apart.
    window.lag_ = [];
    window.addEventListener("pointerdown", (e) => {
      window.keys_.push(performance.now());
      window.lag_.push(performance.now() - e.timeStamp);
    }, true);
  }, touch);
  return browser;
}
const context = await launch({ viewport: { width: 1400, height: 1100 } }, false);
let page = context.pages()[0] || (await context.newPage());
const cdp = await context.newCDPSession(page);
// Every load a first visit: no HTTP cache, no service worker.
await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
await cdp.send("Network.setBypassServiceWorker", { bypass: true });

// --- From navigation (time 0 of the page's clock), three figures, each
// up to the animation frame that shows a picture:
// - the program's own first picture: tavimo's first present (any picture
//   the page put on the canvas before it is not the program's), against a
//   blank canvas page, which fills its canvas from an inline script;
// - the first answered key: a key pressed as soon as the first picture is
//   shown (see launch), answered by the first picture drawn once the
//   program has taken it, against a minimal Emscripten program
//   (bench/web_floor.cpp);
// - the first frame, whatever it shows.
// For tavimo also where the time goes: the page arrives, its script runs,
// the first part of the program's code is inflated, compiled and
// instantiated, its first picture handed to the canvas, and shown; tavimo
// marks those times once its first picture is on the screen.
async function load(address) {
  await page.goto(address);
  await page.waitForFunction(() => {
    const frames = window.frames_;
    if (!frames.length) return false;
    if (window.tavimo && !performance.getEntriesByName("tavimo:first-present").length) return false;
    return location.hash ? window.keyAt_ !== undefined && frames.some((f) => f.at >= window.keyAt_ && !f.queued) : true;
  }, null, { timeout: 30000, polling: 5 }).catch(async (error) => {
    // Which page, and how far it came.
    const seen = await page.evaluate(() => JSON.stringify({ frames: window.frames_, key: window.keyAt_,
      tavimo: window.tavimo && window.tavimo.status(), marks: performance.getEntriesByType("mark").map((m) => m.name) }))
      .catch(() => "(the page does not answer)");
    throw new Error(`${address}: ${error.message}; ${seen}`);
  });
  return page.evaluate(() => {
    const at = (name) => (performance.getEntriesByName(name)[0] || { startTime: NaN }).startTime;
    const frames = window.frames_;
    const own = window.tavimo ? frames.find((f) => f.at >= at("tavimo:first-present")) : frames[0];
    const answer = window.keyAt_ === undefined ? null : frames.find((f) => f.at >= window.keyAt_ && !f.queued);
    return {
      first: frames[0].shown, drawn: frames[0].at, own: own.shown, key: window.keyAt_, answer: answer ? answer.shown : NaN,
      html: performance.getEntriesByType("navigation")[0].responseEnd,
      script: at("tavimo:script"), inflated: at("tavimo:inflated"), compiled: at("tavimo:compiled"),
      instantiated: at("tavimo:instantiated"), present: at("tavimo:first-present"),
    };
  });
}
const tavimoAddress = "/index.html?clock=10:30:15";
// The loads of one round, each a first visit; each round starts one
// further along, so no page always follows the same one.
// The page with a key at another address than without ("/" rather than
// "/index.html"), so going from one to the other loads it afresh rather
// than moving to the key's fragment.
const ROUND = [["blank", "/blank.html"], ["tavimo", tavimoAddress], ["floorKey", "/floor.html#key=N"],
  ["tavimoKey", "/?clock=10:30:15#key=N"], ["floor", "/floor.html"]];
async function start(origin, runs) {
  const got = Object.fromEntries(ROUND.map(([name]) => [name, []]));
  await load(origin + "/blank.html"); // warms the browser and the server up
  for (let i = 0; i < runs; i++)
    for (let j = 0; j < ROUND.length; j++) {
      const [name, address] = ROUND[(i + j) % ROUND.length];
      got[name].push(await load(origin + address));
    }
  return got;
}
const ratio = (a, b) => (median(a) / median(b)).toFixed(2);
function reportStart(got, indent) {
  const of = (name, key) => got[name].map((p) => p[key]);
  const answer = of("tavimoKey", "answer"), floorAnswer = of("floorKey", "answer");
  const own = of("tavimo", "own"), blank = of("blank", "first");
  console.log(`${indent}first answered key        tavimo ${spread(answer)}, minimal Emscripten program ${spread(floorAnswer)},` +
    ` ratio ${ratio(answer, floorAnswer)} (target: at most 1.0)`);
  console.log(`${indent}program's own first picture tavimo ${spread(own)}, blank canvas page ${spread(blank)},` +
    ` ratio ${ratio(own, blank)} (target: at most 1.2)`);
  console.log(`${indent}  beside them: tavimo's first frame ${spread(of("tavimo", "first"))}` +
    ` (${ratio(of("tavimo", "first"), blank)} x the blank page); the minimal program's first picture` +
    ` ${spread(of("floor", "first"))} (${ratio(of("floor", "first"), blank)} x); the key pressed at` +
    ` ${median(of("tavimoKey", "key")).toFixed(1)} ms (tavimo), ${median(of("floorKey", "key")).toFixed(1)} ms (the minimal program)`);
  const part = (key) => median(of("tavimo", key)).toFixed(1);
  console.log(`${indent}  where tavimo's time goes (medians, from the start of navigation): the page ${part("html")} ms,` +
    ` its script run at ${part("script")} ms, the code inflated ${part("inflated")} ms, compiled ${part("compiled")} ms,` +
    ` instantiated ${part("instantiated")} ms, first picture ${part("present")} ms, shown ${part("own")} ms;` +
    ` the blank page's picture drawn at ${median(of("blank", "drawn")).toFixed(1)} ms`);
}
console.log(`\nfrom navigation, median (middle half, min - max) of ${RUNS} alternating loads each, none from the cache`);
let origin = "";
for (const [name, serve] of [["python3 -m http.server", pythonServer], ["keep-alive server", keepAliveServer]]) {
  const server = await serve();
  origin = server.origin;
  console.log(`  ${name}`);
  reportStart(await start(origin, RUNS), "    ");
  if (name.startsWith("keep")) break; // the key test below runs on this one
  server.close();
}
const throttle = Number(throttleText || 0);
if (throttle > 1) {
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  console.log(`  keep-alive server, the CPU slowed down ${throttle} times`);
  reportStart(await start(origin, RUNS), "    ");
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
}

// --- Key to frame: from the key event to the animation frame that shows
// the program's answer, and whether that is the first frame after the key.
// Menu keys draw a new screen; digits typed into a number prompt echo one
// character; Backspace takes it back.
const settle = () =>
  page.waitForFunction(() => tavimo.status().state === "waiting" && tavimo.status().queued === 0, null, { polling: 5 });
// The answer to one key or tap, sent by press.
async function answerTo(press) {
  const seen = await page.evaluate(() => window.frames_.length);
  await press();
  await settle();
  await page.waitForFunction((n) => window.frames_.length > n, seen);
  return page.evaluate((n) => {
    const key = window.keys_[window.keys_.length - 1];
    const frame = window.frames_.slice(n).find((f) => f.at >= key);
    const frames = window.ticks_.filter((t) => t > key && t <= frame.shown).length;
    return { program: frame.at - key, shown: frame.shown - key, frames };
  }, seen);
}
// The program opened, then every animation frame of the page counted (to
// count the frames to an answer); menu keys to the input screen, then ten
// digits typed and taken back.
async function session(toFrame) {
  await page.goto(`${origin}/index.html?clock=10:30:15`);
  await settle();
  await page.evaluate(() => {
    window.ticks_ = [];
    const tick = () => {
      window.ticks_.push(performance.now());
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const screens = [], echoes = [];
  for (const key of ["N", "2", "3"]) screens.push(await toFrame(key));
  for (const key of "1234567890") echoes.push(await toFrame(key));
  for (let i = 0; i < 10; i++) echoes.push(await toFrame("Backspace"));
  return [screens, echoes];
}
const [screens, echoes] = await session((key) => answerTo(() => page.keyboard.press(key)));
const report = (what, xs) => {
  const shown = xs.map((x) => x.shown), inProgram = xs.map((x) => x.program);
  const next = xs.filter((x) => x.frames <= 1).length;
  console.log(`  ${what.padEnd(24)} ${ms(median(shown))} median, ${ms(Math.max(...shown))} max;` +
    ` in the program ${median(inProgram).toFixed(1)} ms; in the next frame: ${next} of ${xs.length}`);
};
console.log(`\nkey to frame (one frame = ${FRAME_MS.toFixed(1)} ms; target: the answer in the next frame)`);
report(`new screen (${screens.length} keys)`, screens);
report(`typed echo (${echoes.length} keys)`, echoes);

// --- Tap to frame: the same on a phone (390 x 844, touch), from the page
// receiving the touch on an on-screen key to the frame that shows the answer.
const phone = await launch({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true }, true);
const mainPage = page;
page = phone.pages()[0] || (await phone.newPage());
const [tapScreens, tapEchoes] =
  await session((key) => answerTo(() => page.locator(`#keys button[data-key="${key}"]`).first().tap()));
console.log(`\ntap to frame on a phone (target: the answer in the next frame)`);
report(`new screen (${tapScreens.length} taps)`, tapScreens);
report(`typed echo (${tapEchoes.length} taps)`, tapEchoes);
const lag = await page.evaluate(() => window.lag_);
console.log(`  (the browser handed each touch to the page ${median(lag).toFixed(1)} ms after it happened, median; at most ${Math.max(...lag).toFixed(1)} ms)`);
await phone.close();
page = mainPage;

// --- Pace: the IS curve demonstration at speed 1, every key typed ahead,
// from the first key to the exit question, against the headless runner.
if (tavimo && fs.existsSync(tavimo)) {
  const screen = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "tavimo-bench-")), "screen.txt");
  const run = (keys, speed) =>
    spawnSync(tavimo, ["--headless", "--clock", "10:30:15", "--speed", speed, "--keys", keys, "--screen", screen]);
  let keys = "N11";
  for (; keys.length < 60; keys += " ") {
    run(keys, "0");
    if (fs.readFileSync(screen, "latin1").includes("Do you exit from the program ?")) break;
  }
  const started = performance.now();
  run(keys, "1");
  const native = (performance.now() - started) / 1000;
  await page.goto(`${origin}/index.html?clock=10:30:15`);
  await settle();
  const begun = await page.evaluate(() => performance.now());
  for (const key of keys) await page.keyboard.type(key);
  await page.waitForFunction(() => tavimo.status().state === "waiting" && tavimo.status().queued === 0, null,
    { polling: 5, timeout: 120000 });
  const browser = ((await page.evaluate(() => performance.now())) - begun) / 1000;
  console.log(`\npace of the IS curve demonstration at speed 1 (${keys.length} keys typed ahead)`);
  console.log(`  headless runner ${native.toFixed(2)} s, browser ${browser.toFixed(2)} s (${((browser / native - 1) * 100).toFixed(1)} %)`);
}

await context.close();
process.exit(0);

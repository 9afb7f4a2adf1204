// Figures of the browser edition in headless Chromium (run by bench/web.sh):
// size of the program, navigation to first frame against a blank canvas
// page, key to frame.
//
// node web_bench.mjs SITE_DIR [RUNS [TAVIMO_BINARY]]
// With the native binary, also the pace of a whole demonstration at speed 1
// against the headless runner's.
import { chromium } from "playwright-core";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const [site, runsText, tavimo] = process.argv.slice(2);
const RUNS = Number(runsText || 15);
const FRAME_MS = 1000 / 60;
const kb = (n) => (n / 1024).toFixed(1).padStart(7) + " KB";
const ms = (n) => n.toFixed(1).padStart(6) + " ms";
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// --- Size.
console.log("size                raw        gzip -9");
let programGzip = 0, siteRaw = 0, siteGzip = 0;
for (const name of ["tavimo.wasm", "tavimo.js", "index.html"]) {
  const bytes = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  console.log(`  ${name.padEnd(12)} ${kb(bytes.length)} ${kb(gz)}`);
  if (name.startsWith("tavimo.")) programGzip += gz;
  siteRaw += bytes.length, siteGzip += gz;
}
console.log(`  ${"whole site".padEnd(12)} ${kb(siteRaw)} ${kb(siteGzip)}   (target: under 400 KB gzip; .wasm + .js ${kb(programGzip).trim()})`);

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
  const types = { html: "text/html", js: "text/javascript", css: "text/css", wasm: "application/wasm" };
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

const context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(os.tmpdir(), "tavimo-bench-")), {
  executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
  headless: true,
  viewport: { width: 1400, height: 1100 },
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
// Every putImageData, and when the animation frame that shows it runs;
// every key.
await context.addInitScript(() => {
  window.frames_ = [];
  window.keys_ = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    const at = performance.now();
    requestAnimationFrame(() => window.frames_.push({ at, shown: performance.now() }));
  };
  window.addEventListener("keydown", (e) => window.keys_.push(e.timeStamp), true);
});
const page = context.pages()[0] || (await context.newPage());
const cdp = await context.newCDPSession(page);
await cdp.send("Network.setCacheDisabled", { cacheDisabled: true }); // every load a first visit

// --- Navigation to first frame: from the start of navigation (time 0 of
// the page's clock) to the animation frame that shows the first picture.
async function firstFrame(address) {
  await page.goto(address);
  await page.waitForFunction(() => window.frames_.length > 0, null, { timeout: 30000 });
  return page.evaluate(() => window.frames_[0].shown);
}
console.log(`\nnavigation to first frame, median of ${RUNS} loads without cache (min - max; target: at most 1.5 times the blank page)`);
let origin = "";
for (const [name, start] of [["python3 -m http.server", pythonServer], ["keep-alive server", keepAliveServer]]) {
  const server = await start();
  origin = server.origin;
  const blank = [], program = [];
  await firstFrame(origin + "/blank.html"); // warms the browser and the server up
  for (let i = 0; i < RUNS; i++) {
    blank.push(await firstFrame(origin + "/blank.html"));
    program.push(await firstFrame(origin + "/index.html?clock=10:30:15"));
  }
  const line = (what, xs) => `${ms(median(xs))} (${Math.min(...xs).toFixed(0)} - ${Math.max(...xs).toFixed(0)})`;
  console.log(`  ${name.padEnd(24)} blank page ${line("", blank)}, tavimo ${line("", program)}, ratio ${(median(program) / median(blank)).toFixed(2)}`);
  if (name.startsWith("keep")) break; // the key test below runs on this one
  server.close();
}

// --- Key to frame: from the key event to the animation frame that shows
// the program's answer, and whether that is the first frame after the key.
// Menu keys draw a new screen; digits typed into a number prompt echo one
// character; Backspace takes it back.
const settle = () =>
  page.waitForFunction(() => tavimo.status().state === "waiting" && tavimo.status().queued === 0, null, { polling: 5 });
async function keyToFrame(key) {
  const seen = await page.evaluate(() => window.frames_.length);
  await page.keyboard.press(key);
  await settle();
  await page.waitForFunction((n) => window.frames_.length > n, seen);
  return page.evaluate((n) => {
    const key = window.keys_[window.keys_.length - 1];
    const frame = window.frames_.slice(n).find((f) => f.at >= key);
    const frames = window.ticks_.filter((t) => t > key && t <= frame.shown).length;
    return { program: frame.at - key, shown: frame.shown - key, frames };
  }, seen);
}
await page.goto(`${origin}/index.html?clock=10:30:15`);
await settle();
// Every animation frame of the page, to count the frames to the answer.
await page.evaluate(() => {
  window.ticks_ = [];
  const tick = () => {
    window.ticks_.push(performance.now());
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
const screens = [], echoes = [];
for (const key of ["N", "2", "3"]) screens.push(await keyToFrame(key)); // menus to the input screen
for (const key of "1234567890") echoes.push(await keyToFrame(key));
for (let i = 0; i < 10; i++) echoes.push(await keyToFrame("Backspace"));
const report = (what, xs) => {
  const shown = xs.map((x) => x.shown), inProgram = xs.map((x) => x.program);
  const next = xs.filter((x) => x.frames <= 1).length;
  console.log(`  ${what.padEnd(24)} ${ms(median(shown))} median, ${ms(Math.max(...shown))} max;` +
    ` in the program ${median(inProgram).toFixed(1)} ms; in the next frame: ${next} of ${xs.length}`);
};
console.log(`\nkey to frame (one frame = ${FRAME_MS.toFixed(1)} ms; target: the answer in the next frame)`);
report(`new screen (${screens.length} keys)`, screens);
report(`typed echo (${echoes.length} keys)`, echoes);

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

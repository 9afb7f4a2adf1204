// The browser edition in headless Chromium: types key scripts into the page,
// on a desktop with the keyboard and on a phone with taps on the on-screen
// keys alone, and compares the canvas pixel by pixel with the headless
// runner's screenshot of the same keys, and the page's screen text with its
// text grid; checks the page's size at any viewport, focus, keys, the
// visible beep, hardcopy, end notice and restart, an accessibility scan
// (axe-core), the address's speed, offline use beside another app's store
// and the update of the site, and that it asks nothing of any other origin
// and logs no error.
//
// node browser_test.mjs SITE_DIR TAVIMO_BINARY WORK_DIR
import { chromium } from "playwright-core";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const [siteDir, tavimo, workDir] = process.argv.slice(2);
const CLOCK = "10:30:15";
const WIDTH = 640, HEIGHT = 480;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// --- PNG: the headless screenshots (indexed) and the page's hardcopies.
function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const kind = buffer.toString("latin1", pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (kind === "IHDR") [width, height, depth, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9]];
    else if (kind === "PLTE") palette = body;
    else if (kind === "IDAT") data.push(body);
    pos += 12 + length;
  }
  if (!(depth === 8 || (type === 3 && depth === 4)) || ![2, 3, 6].includes(type))
    throw new Error(`unexpected PNG type ${type}/${depth}`);
  // A 4-bit palette image packs two pixels a byte; filters work on bytes.
  const channels = depth === 4 ? 1 : { 2: 3, 3: 1, 6: 4 }[type];
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = depth === 4 ? Math.ceil(width / 2) : width * channels;
  const lines = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? lines[y * stride + x - channels] : 0;
      const b = y > 0 ? lines[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? lines[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      lines[y * stride + x] = (value + predicted) & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const index = depth === 4 ? (lines[(i / width | 0) * stride + (i % width >> 1)] >> (i % 2 ? 0 : 4)) & 15 : lines[i];
    const px = type === 3 ? palette.subarray(index * 3, index * 3 + 3) : lines.subarray(i * channels, i * channels + 3);
    rgba[i * 4] = px[0], rgba[i * 4 + 1] = px[1], rgba[i * 4 + 2] = px[2], rgba[i * 4 + 3] = 255;
  }
  return { width, height, rgba };
}

// The first differing pixels, or "" when both pictures are the same.
function difference(expected, actual) {
  if (expected.width !== actual.width || expected.height !== actual.height)
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  let count = 0, first = "";
  for (let i = 0; i < expected.rgba.length; i += 4) {
    if (expected.rgba.compare(actual.rgba, i, i + 3, i, i + 3) === 0) continue;
    if (!count++) {
      const p = i / 4;
      first = ` first at (${p % expected.width}, ${Math.floor(p / expected.width)}): ` +
        `${[...actual.rgba.subarray(i, i + 3)]} instead of ${[...expected.rgba.subarray(i, i + 3)]}`;
    }
  }
  return count ? `${count} pixels differ;${first}` : "";
}

// --- The headless runner: the reference for a key script.
// The named keys of the explore mode stand in a key script as one
// character each: the key the page is given and the --keys escape.
const EXPLORE_KEYS_TYPED = {
  "\u2191": ["ArrowUp", "\\{Up}"], "\u2193": ["ArrowDown", "\\{Down}"],
  "\u2190": ["ArrowLeft", "\\{Left}"], "\u2192": ["ArrowRight", "\\{Right}"],
  "\u21d0": ["Shift+ArrowLeft", "\\{S-Left}"], "\u21d1": ["Shift+ArrowUp", "\\{S-Up}"],
  "\u21de": ["PageUp", "\\{PageUp}"], "\u21df": ["PageDown", "\\{PageDown}"],
  "\u21f1": ["Home", "\\{Home}"], "\u21f2": ["End", "\\{End}"], "\t": ["Tab", "\\t"],
};
function escapeKeys(keys) {
  return keys.replace(/\\/g, "\\\\").replace(/\r/g, "\\r").replace(/\x08/g, "\\b").replace(/\x1b/g, "\\e")
    .replace(/[\u2190-\u21ff\t]/g, (k) => EXPLORE_KEYS_TYPED[k][1]);
}
let headlessMode = []; // ["--explore"] while the page runs ?mode=explore, and so on
let headlessShades = []; // ["--high-contrast"] while the page shows them
let shots = 0;
function headless(keys) {
  const file = path.join(workDir, `headless-${++shots}.png`), screen = file.replace(/png$/, "txt");
  // Its hardcopies (a "P" among the keys) go to the test's own folder.
  const hardcopies = path.join(workDir, "headless-hardcopies");
  fs.mkdirSync(hardcopies, { recursive: true });
  const run = spawnSync(tavimo, ["--headless", ...headlessMode, ...headlessShades, "--clock", CLOCK, "--keys", escapeKeys(keys), "--screenshot", file,
    "--screen", screen, "--hardcopy-dir", hardcopies]);
  if (run.status !== 0 && run.status !== 3) throw new Error(`headless run failed (${run.status}): ${run.stderr}`);
  return { status: run.status, picture: decodePng(fs.readFileSync(file)), screen: fs.readFileSync(screen, "latin1") };
}

// --- The site, served as the README says.
function serve(directory) {
  const child = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", directory], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  // Ended with the test however it ends, a failed check or a throw.
  process.on("exit", () => child.kill());
  return new Promise((resolve, reject) => {
    child.stdout.on("data", (d) => {
      const m = /port (\d+)/.exec(d.toString());
      if (m) resolve({ origin: `http://127.0.0.1:${m[1]}`, close: () => child.kill() });
    });
    child.on("exit", () => reject(new Error("the static server did not start")));
  });
}
const server = await serve(siteDir);
const origin = server.origin;
const axeScript = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const foreign = [], errors = [], failed = [];
let requested = [];
// A browser of its own for each device; the page's policy lets no script
// in, so the accessibility scan needs the policy bypassed.
async function device(options) {
  const context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(workDir, "profile-")), {
    executablePath: chromiumPath,
    headless: true,
    acceptDownloads: true,
    bypassCSP: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
    ...options,
  });
  context.on("request", (r) => {
    const url = r.url();
    // The page's own requests; the service worker's fill its cache.
    if (!r.serviceWorker()) requested.push(url.replace(/^http:\/\/127\.0\.0\.1:\d+/, "").replace(/\?.*/, ""));
    if (!/^http:\/\/127\.0\.0\.1:\d+\//.test(url) && !url.startsWith("data:") && !url.startsWith("blob:http://127.0.0.1:"))
      foreign.push(url);
  });
  context.on("requestfailed", (r) => failed.push(r.url()));
  // The print dialog cannot be seen from here: the stand-in records what
  // the page prints, and opens (fires beforeprint) unless told it cannot.
  await context.addInitScript(() => {
    window.printed = [];
    window.printOpens = true;
    window.print = () => {
      if (!window.printOpens) return;
      window.dispatchEvent(new Event("beforeprint"));
      const picture = document.getElementById("hardcopy");
      const canvas = document.createElement("canvas");
      canvas.width = picture.naturalWidth, canvas.height = picture.naturalHeight;
      canvas.getContext("2d").drawImage(picture, 0, 0);
      window.printed.push({ url: canvas.toDataURL(), printing: document.body.classList.contains("hardcopy") });
      window.dispatchEvent(new Event("afterprint"));
    };
  });
  const page = context.pages()[0] || (await context.newPage());
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  return { context, page };
}

let { context, page } = await device({ viewport: { width: 1400, height: 1100 } });
let tapping = false; // keys by taps on the on-screen keys instead of the keyboard
// The walk runs at speed 0 (the pictures are the same at every speed); one
// check below holds the pace of speed 1.
const speed = process.env.TAVIMO_BROWSER_SPEED || "0";

const status = () => page.evaluate(() => tavimo.status());
// Until the program waits for a key with none left over.
async function settle() {
  await page.waitForFunction(() => {
    const s = tavimo.status();
    return (s.state === "waiting" && s.queued === 0) || s.state === "ended";
  }, null, { timeout: 240000, polling: 20 });
}
// The visible canvas, one picture pixel a block of `scale` canvas pixels:
// each block taken once, and the blocks that are not of one colour counted.
async function canvasPicture() {
  const { base64, uneven } = await page.evaluate(([width, height]) => {
    const canvas = document.getElementById("screen");
    const k = canvas.width / width, stride = canvas.width * 4;
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const out = new Uint8Array(width * height * 4);
    let uneven = 0;
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++) {
        const at = y * k * stride + x * k * 4;
        for (let dy = 0; dy < k; dy++)
          for (let dx = 0; dx < k; dx++) {
            const i = at + dy * stride + dx * 4;
            if (data[i] !== data[at] || data[i + 1] !== data[at + 1] || data[i + 2] !== data[at + 2]) uneven++;
          }
        out.set(data.subarray(at, at + 4), (y * width + x) * 4);
      }
    let text = "";
    for (let i = 0; i < out.length; i += 0x8000) text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
    return { base64: btoa(text), uneven };
  }, [WIDTH, HEIGHT]);
  return { width: WIDTH, height: HEIGHT, rgba: Buffer.from(base64, "base64"), uneven };
}
const NAMED_KEYS = { "\r": "Enter", "\x08": "Backspace", "\x1b": "Escape" };

// One key: typed, or tapped on the on-screen key that gives it, which must
// be offered (and large enough for a thumb).
let smallKeys = 0;
async function press(k) {
  if (!tapping) {
    if (EXPLORE_KEYS_TYPED[k]) await page.keyboard.press(EXPLORE_KEYS_TYPED[k][0]);
    else if (NAMED_KEYS[k]) await page.keyboard.press(NAMED_KEYS[k]);
    else await page.keyboard.type(k);
    return true;
  }
  // An explore key with Shift is its own on-screen key.
  const [shift, value] = EXPLORE_KEYS_TYPED[k] ? /^(Shift\+)?(.*)$/.exec(EXPLORE_KEYS_TYPED[k][0]).slice(1) : [false, NAMED_KEYS[k] || k];
  const button = page.locator(`#keys button[data-key="${value.replace(/"/g, '\\"')}"]` +
    (shift ? '[data-shift="1"]' : ":not([data-shift])")).first();
  if (!(await button.count()) || !(await button.isVisible())) return false;
  const box = await button.boundingBox();
  if (box.width < 44 || box.height < 44) smallKeys++;
  await button.tap();
  return true;
}

// One run of the program from a fresh page. Each step types its keys one
// by one, each once the program waits for it, and then compares the canvas
// with the headless run of every key so far, and the page's screen text
// with the headless text grid. Keys after the program ended are not typed:
// neither edition takes them.
let typed = "";
const address = (query = "") => `${origin}/index.html?clock=${CLOCK}&speed=${speed}${query}`;
async function start(query) {
  await page.goto(address(query));
  typed = "";
  await settle();
}
async function step(keys, what) {
  for (const k of keys) {
    if ((await status()).state === "ended") {
      console.log(`     (the program ended before "${what}": its keys are left out)`);
      break;
    }
    if (!(await press(k))) {
      check(false, `${what}: an on-screen key for ${JSON.stringify(k)}`);
      break;
    }
    typed += k;
    await settle();
  }
  const reference = headless(typed);
  const picture = await canvasPicture();
  const diff = difference(reference.picture, picture);
  check(!diff && !picture.uneven, `${what}: the canvas is the headless screenshot` +
    (diff ? ` (${diff})` : "") + (picture.uneven ? ` (${picture.uneven} uneven blocks)` : ""));
  if (diff) {
    const file = path.join(workDir, `browser-${shots}.png`);
    await page.locator("#screen").screenshot({ path: file });
    console.log(`     keys ${JSON.stringify(typed)}: page ${file}, headless headless-${shots}.png`);
  }
  if (reference.status === 3) {
    const text = await page.evaluate(() => tavimo.screenText());
    check(text === reference.screen, `${what}: the screen text is the headless text grid`);
  }
  return reference;
}
const ended = async () => (await status()).state === "ended";
// The page's link to the screen it shows, "" while it shows none.
const screenLink = () => page.evaluate(() => {
  const a = document.getElementById("screen-link");
  return a.hidden ? "" : a.href;
});
// Goes on with Space (Continue) through the key prompts of a
// demonstration, comparing every screen, until the screen shows `text`.
async function through(text, what) {
  let reference = headless(typed);
  for (let n = 1; !reference.screen.includes(text); n++) {
    if (reference.status !== 3 || n > 40) {
      check(false, `${what}: "${text}" never came`);
      break;
    }
    reference = await step(" ", `${what}, screen ${n}`);
  }
  return reference;
}
const EXIT_QUESTION = "Do you exit from the program ?";

// The picture fills the space beside the header, the keys and the hint:
// at least 97 % of it in one direction, 4:3, every picture pixel a block
// of whole canvas pixels; crisp at a whole factor of device pixels.
// Until the page has drawn two frames: a new size has reached the page's
// resize handlers, which fit the canvas at once.
const twoFrames = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
async function layout(what) {
  const got = await page.evaluate(() => {
    const canvas = document.getElementById("screen"), view = document.getElementById("view");
    const box = canvas.getBoundingClientRect();
    return {
      width: box.width, height: box.height, spaceW: view.clientWidth - 2, spaceH: view.clientHeight - 2,
      ratio: devicePixelRatio, scale: canvas.width / 640, whole: canvas.classList.contains("whole"),
      rendering: getComputedStyle(canvas).imageRendering, inside: box.left >= 0 && box.right <= innerWidth,
    };
  });
  const fill = Math.min(got.spaceW / got.width, got.spaceH / got.height);
  const fills = Math.max(got.width / got.spaceW, got.height / got.spaceH);
  const factor = (got.width * got.ratio) / 640;
  const whole = Math.abs(factor - Math.round(factor)) < 1e-6;
  // Between whole factors, drawn at the nearest one (at most 6) and fitted.
  const nearest = whole || got.scale === Math.min(6, Math.max(1, Math.round(factor)));
  check(fill >= 0.999 && fills >= 0.97 && Math.abs(got.width * 3 - got.height * 4) < 2 && got.inside &&
    Number.isInteger(got.scale) && nearest && (!whole || (got.whole && got.rendering === "pixelated" && got.scale === factor)),
    `${what}: the picture is ${got.width.toFixed(1)} x ${got.height.toFixed(1)} in ${got.spaceW} x ${got.spaceH}` +
    ` (${factor.toFixed(2)} device pixels a pixel, drawn at ${got.scale}${got.whole ? ", crisp" : ", fitted"})`);
  return got;
}

async function accessible(what) {
  await page.addScriptTag({ path: axeScript });
  const result = await page.evaluate(() => axe.run(document));
  const found = result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
  check(found.length === 0, `${what}: no accessibility violation${found.length ? ": " + found.join("; ") : ""}`);
}

// --- A desktop: the keyboard, no on-screen keys unless asked for.
requested = [];
await start();
const SITE_FILES = ["/index.html", "/tavimo-later.js", "/manifest.webmanifest", "/icon.svg", "/icon-256.png", "/sw.js"];
const once = (file) => requested.filter((r) => r === file).length === 1;
check(once("/index.html") && requested.every((r) => SITE_FILES.includes(r)),
  `the page, with the program's first screen inside it, loads once, and nothing but the site's files (${requested.sort().join(" ")})`);
check(await page.evaluate(() => document.activeElement === document.getElementById("screen")),
  "the canvas has the focus on load");
check((await status()).standIns === 0, "the first screen is drawn without the code of the screens after it");
await layout("1400 x 1100");
for (const [width, height] of [[900, 700], [1920, 955], [1280, 960 + 0], [500, 420]]) {
  await page.setViewportSize({ width, height });
  await twoFrames();
  await layout(`${width} x ${height}`);
}
await page.setViewportSize({ width: 1400, height: 1100 });
check(await page.evaluate(() => document.getElementById("keys").hidden), "no on-screen keys with a mouse and a keyboard");
await accessible("desktop, first screen");
// The screen's text as page text on a desktop too, when asked for.
await page.click("#rows-toggle");
await twoFrames();
const asked = await page.evaluate(() => ({ shown: getComputedStyle(document.getElementById("rows")).display !== "none",
  rows: document.getElementById("rows").textContent.replace(/\s+/g, ""), screen: tavimo.screenText().replace(/\s+/g, "") }));
check(asked.shown && asked.rows === asked.screen, "the page's button shows the screen's text as page text");
await layout("with the screen's text");
await page.click("#rows-toggle");
await twoFrames();
await page.focus("#screen");

check((await status()).beeps === 0, "no sound before the first key");
await step("", "first screen");

// The browser's own keys stay the browser's: nothing queued, nothing prevented.
await page.evaluate(() => {
  window.prevented = [];
  window.addEventListener("keydown", (e) => window.prevented.push(e.defaultPrevented));
});
for (const k of ["Control+a", "Alt+x", "Meta+c", "F1", "F5", "ArrowDown", "Shift"]) await page.keyboard.press(k);
const passed = await page.evaluate(() => window.prevented);
check(passed.length >= 7 && passed.every((p) => !p), `shortcuts and function keys left to the browser (${passed})`);
check((await status()).queued === 0, "shortcuts reach no key wait");
await page.evaluate(() => (window.prevented.length = 0));

// A demonstration: IS curve, both stages, back to the menu; then the IS-LM
// analysis with a change of the money supply, to the end.
await step("N", "explanation question answered");
check((await page.evaluate(() => document.getElementById("said").textContent)).includes("Please press a number (1, 2, 3, 4 or 0)."),
  "the live region says the menu's question");
await step("1", "main menu: demonstrations");
await step("1", "sub menu: IS curve, first stage");
check((await status()).beeps > 0, "the key prompt beeps once a key has been pressed");
const link = await screenLink();
check(link === `${origin}/index.html?clock=${CLOCK}&keys=N11`, `the link to this screen (${link})`);
// The on-screen keys, shown from the page's button, beside the keyboard.
await page.click("#keys-toggle");
check(await page.evaluate(() => !document.getElementById("keys").hidden), "the page's button shows the on-screen keys");
// The picture follows at the next frame.
await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().width <=
  document.getElementById("view").clientWidth, null, { timeout: 5000 }).catch(() => {});
await layout("with on-screen keys");
await accessible("desktop, on-screen keys");
await page.focus("#screen");
await through(EXIT_QUESTION, "IS curve");
await step("\x1b", "Escape at the exit question: back to the menu");
check((await page.evaluate(() => window.prevented)).some((p) => p), "the program's keys are kept from the browser");
await step("14", "IS-LM, money supply: equilibrium");
await through(EXIT_QUESTION, "IS-LM, money supply");
const end = await step("Y", "Y at the exit question ends the program");
check(end.status === 0 && (await ended()), "both editions ended");

// The tour, back a page with Backspace and with Left, left with Escape for
// the main menu; the explore mode from its key there, left with Escape and
// Y back to the menu; Escape at a number input back to the menu too.
await start();
await step("Y  ", "tour: the third screen");
await step("\x08", "tour: Backspace goes back a screen");
await step(" \u2190", "tour: Left goes back a screen");
await step("\x1b", "tour: Escape leaves for the main menu");
await step("3", "main menu: 3 opens the explore mode");
await step("\u2193\u2192\t", "explore from the main menu: the arrows and Tab reach it");
await step("\x1bY", "explore: Escape and Y come back to the main menu");
await step("21\x1b", "manual IS: Escape at the input of A comes back to the main menu");
check(!(await ended()) && (await page.evaluate(() => document.getElementById("text").textContent)).includes("1, 2, 3, 4 or 0"),
  "the main menu again after each way back");

// A manual demonstration of the IS-LM analysis, with typing mended by
// Backspace and a value out of range, which flashes the frame.
await start();
await step("N23", "manual IS-LM: input screen");
await step("6\x08" + "60\r", "A typed after a Backspace");
const flashes = (await status()).flashes;
await step("0\r", "B: 0 refused");
check((await status()).flashes === flashes + 1, "the refusal's beep flashes the frame around the picture");
// Its reason stands under the picture and is said, until the next key.
const REASON_B = "B must be more than 0";
const refusal = await page.evaluate(() => {
  const line = document.getElementById("status"), box = line.getBoundingClientRect();
  const picture = document.getElementById("screen").getBoundingClientRect();
  return { text: line.textContent, said: document.getElementById("said").textContent, shown: box.height > 0 && box.top >= picture.bottom - 1 && box.bottom <= innerHeight };
});
check(refusal.text === REASON_B && refusal.shown && refusal.said.startsWith(REASON_B),
  `the refusal's reason is shown under the picture and said (${JSON.stringify(refusal)})`);
// The flash shows beyond the canvas's focus ring: held at its start, the
// frame is red 9 CSS pixels out from the picture, past the ring.
await page.evaluate(() => { document.getElementById("frame").classList.remove("beep"); void document.body.offsetWidth; });
await page.evaluate(() => { const f = document.getElementById("frame"); f.classList.add("beep"); f.getAnimations().forEach((a) => { a.pause(); a.currentTime = 0; }); });
const ringed = await page.evaluate(() => document.getElementById("screen").matches(":focus-visible"));
const edge = await page.evaluate(() => { const b = document.getElementById("screen").getBoundingClientRect(); return { x: b.left - 9, y: b.top + b.height / 2 }; });
const around = decodePng(await page.screenshot({ clip: { x: edge.x, y: edge.y, width: 1, height: 1 } }));
const [red, green, blue] = around.rgba;
check(ringed && red > 180 && green < 80 && blue < 80, `the flash is seen around the focus ring (rgb ${red},${green},${blue}, ring ${ringed})`);
await page.evaluate(() => document.getElementById("frame").getAnimations().forEach((a) => a.finish()));
await step("240\r", "B: 240 taken");
check(await page.evaluate(() => document.getElementById("status").textContent === ""), "the next key clears the reason");
await step("0.8\r0.4\r550\r200\r", "MPC, C, D and M");
await through("government expenditure G", "manual IS-LM");
await step("20\r", "G typed");
await through(EXIT_QUESTION, "manual IS-LM, shift");

// Hardcopy at the key prompts: the print dialog gets the picture and the
// program goes on; where no dialog opens, the picture comes as a download.
await start();
await step("N11", "IS curve");
const before = await canvasPicture();
await step("P", "P at the key prompt goes on");
await page.waitForFunction(() => window.printed.length === 1, null, { timeout: 10000 });
const printed = await page.evaluate(() => window.printed[0]);
check(printed.printing, "the page prints the hardcopy picture only");
const printedDiff = difference(before, decodePng(Buffer.from(printed.url.split(",")[1], "base64")));
check(!printedDiff, `the printed picture is the screen at the prompt ${printedDiff}`);
check(!(await page.evaluate(() => document.body.classList.contains("hardcopy"))), "the page is itself again after printing");

await through(EXIT_QUESTION, "IS curve");
await page.evaluate(() => (window.printOpens = false));
const download = page.waitForEvent("download", { timeout: 10000 });
const beforeSecond = await canvasPicture();
await step("p", "p at the exit question: back to the menu");
const file = await download;
check(file.suggestedFilename() === "tavimo-0002.png", `the download is named ${file.suggestedFilename()}`);
const downloadDiff = difference(beforeSecond, decodePng(fs.readFileSync(await file.path())));
check(!downloadDiff, `the downloaded picture is the screen at the prompt ${downloadDiff}`);

// The explore mode: arrows with and without Shift, the navigation keys and
// Tab, typed values, a refusal and the views, each screen the headless
// runner's with --explore after the same keys.
headlessMode = ["--explore"];
await start("&mode=explore");
check((await status()).standIns === 1, "the explore mode's start calls into the code of the later screens, which joins it then");
await step("", "explore: the start");
await step("\u2193\u2193\u2192", "explore: MPC up by a step");
await step("\u21d0\t", "explore: Shift+Left, Tab");
await page.keyboard.press("Shift+Tab");
check(await page.evaluate(() => document.activeElement.id !== "screen" && tavimo.status().queued === 0),
  "explore: Shift+Tab leaves the canvas for the page's controls");
await page.focus("#screen");
await step("\u21f220\r", "explore: G = 20 typed");
await step("\u21df\u21f1\u2191\u21d1", "explore: Page Down, Home, Up, Shift+Up");
await step("v", "explore: the IS curve's four quadrants");
await step("v", "explore: the LM curve's four quadrants");
await step("0\r", "explore: A = 0 refused");
await step("v", "explore: the AD curve derived from IS-LM");
await step("\u21f220\rH", "explore: G = 20 on the AD curve, then H holds r");
await step("\x1b", "explore: Escape asks before it leaves");
check(!(await ended()), "explore: Escape alone does not leave");
await step("Y", "explore: Y leaves");
check(await ended(), "the explore mode ended");
headlessMode = [];

// Links to any screen: keys= is replayed at once whatever the pace, and
// the page's link to the screen shown carries the clock, the mode and every
// key so far, replayed and typed; opened, it shows the same screen (in the
// explore mode every parameter and the reference too) and takes typed keys
// on from there. Keys a link cannot give are said and left out.
const linkKeys = (href) => new URL(href).searchParams.get("keys");
async function open(href, keys, what) {
  await page.goto(href);
  typed = keys;
  await settle();
  return step("", what);
}
await start();
await step("N23", "manual IS-LM for a link");
await step("60\r0\r240\r0.8\r", "A, B refused and taken, MPC");
let shown = await screenLink();
check(linkKeys(shown) === escapeKeys(typed) && new URL(shown).searchParams.get("clock") === CLOCK,
  `the link carries the clock and the keys so far (${shown})`);
await open(`${shown}&speed=${speed}`, typed, "the link opened: the same screen");
await step("0.4\r550\r", "typed on after the link: C and D");
check(linkKeys(await screenLink()) === escapeKeys(typed), "the link follows the keys typed after it opened");

headlessMode = ["--explore"];
await start("&mode=explore");
await step("\u2193\u2193\u2192\u21f220\r ", "explore: MPC and G changed, kept as the reference");
await step("\u2191\u2191\u21d0+", "explore: changed again from the reference");
shown = await screenLink();
check(new URL(shown).searchParams.get("mode") === "explore" && linkKeys(shown) === escapeKeys(typed),
  `explore: the link carries the mode and the keys (${shown})`);
await open(`${shown}&speed=${speed}`, typed, "explore: the link restores every parameter and the reference");
await step("v", "explore: typed on after the link, a view");
headlessMode = [];

// By hand, at the pace of speed 1: the escapes of --keys, URL-encoded;
// the screens on the way are not animated (no frame shown before the last).
await open(`${origin}/index.html?clock=${CLOCK}&speed=1&keys=${encodeURIComponent("N1\\e23\\b60\\r")}`,
  "N1\x1b23\b60\r", "a link by hand with escapes");
check((await status()).presented <= 2, `replayed without animating (${(await status()).presented} frames shown)`);
await page.goto(`${origin}/index.html?clock=${CLOCK}&speed=${speed}&keys=${encodeURIComponent("N1\\q")}`);
typed = "";
await settle();
const note = await page.evaluate(() => ({ shown: !document.getElementById("address-note").hidden,
  text: document.getElementById("address-note").textContent }));
check(note.shown && note.text.includes("unknown escape \\q"), `keys a link cannot give are said: ${note.text}`);
await step("", "keys a link cannot give: the first screen");
await step("N", "and the program runs on");
check(linkKeys(await screenLink()) === "N", "the link leaves out the keys it could not give");
await accessible("desktop, a link's keys refused");

// The end notice, and a new start from it with the network off: the page
// needs nothing more once it is loaded.
await start();
await step("N0", "0 in the main menu ends the program");
const notice = await page.evaluate(() => ({
  state: tavimo.status().state,
  shown: !document.getElementById("notice").hidden,
  text: document.getElementById("notice-text").textContent,
  focus: document.activeElement.id,
}));
check(notice.state === "ended" && notice.shown && notice.text === "The program has ended.", `end notice: ${notice.text}`);
check(notice.focus === "again", "the start-again button has the focus");
await context.setOffline(true);
failed.length = 0;
await page.keyboard.press("Enter");
typed = "";
await settle();
await step("", "started again with the network off: the first screen");
check((await status()).queued === 0, "the Enter that started it again is not a key of the program");
await step("N11", "and it runs: IS curve");
await through(EXIT_QUESTION, "IS curve");
check(failed.length === 0, `no request once loaded (${failed.join(" ")})`);
await context.setOffline(false);

// The pace: at speed 1 the IS curve's first picture is animated, about
// 0.9 s of pauses (a loaded machine only makes it slower).
await page.goto(`${origin}/index.html?clock=${CLOCK}&speed=1`);
await settle();
for (const k of "N1") {
  await press(k);
  await settle();
}
const began = Date.now();
await press("1");
await settle();
const took = Date.now() - began;
check(took >= 600, `at speed 1 the IS curve's first picture is paced: ${took} ms`);
await context.close();

// --- A phone in portrait, touch only: a demonstration and a manual
// demonstration with taps on the on-screen keys alone.
({ context, page } = await device({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }));
tapping = true;
await start();
check(await page.evaluate(() => !document.getElementById("keys").hidden), "a phone shows the on-screen keys");
await layout("phone, portrait");
const below = await page.evaluate(() => document.getElementById("keys").getBoundingClientRect().top >=
  document.getElementById("screen").getBoundingClientRect().bottom);
check(below, "in portrait the keys are below the picture");
await step("Y", "tapped: the tour");
const pageKeys = await page.evaluate(() => [...document.querySelectorAll("#keys button")].map((b) => b.textContent));
check(["Back", "Next", "Esc Leave"].every((k) => pageKeys.includes(k)), `the tour's keys: Back, Next, Leave (${pageKeys.join(", ")})`);
await step("  \x08", "tapped: a tour page and Back");
await step("\x1b", "tapped: Esc leaves the tour");
const menuKeys = await page.evaluate(() => [...document.querySelectorAll("#keys button")].map((b) => b.textContent));
check(["3 Explore", "4 Practice"].every((k) => menuKeys.includes(k)), `the main menu's keys name both modes (${menuKeys.join(", ")})`);
await accessible("phone, main menu");
await step("3", "tapped: the explore mode from the main menu");
await step("\x1bY", "tapped: Esc and Y back to the main menu");
await step("1", "tapped: demonstrations");
await step("1", "tapped: IS curve");
await through(EXIT_QUESTION, "tapped: IS curve");
await step("N", "tapped: back to the main menu");
await step("23", "tapped: manual IS-LM");
await accessible("phone, number pad");
await step("60\r", "tapped: A");
await step("0\r", "tapped: B refused");
await step("240\r0.8\r0.4\r550\r200\r", "tapped: B, MPC, C, D and M");
await through("government expenditure G", "tapped: manual IS-LM");
await step("-5\x08\x08" + "20\r", "tapped: G after a sign and Backspaces");
await through(EXIT_QUESTION, "tapped: manual IS-LM, shift");
await step("P", "tapped: P at the exit question");
// The explore mode by taps: its keys with the arrows, Shift, Tab and the views.
headlessMode = ["--explore"];
await start("&mode=explore");
await step("\u2193\u2193\u2192", "tapped explore: MPC up by a step");
await step("\u21d0\t", "tapped explore: Shift+Left, Tab");
await step("25\r", "tapped explore: a value typed");
await step("VV", "tapped explore: both four-quadrant views");
await step("VH", "tapped explore: the AD curve, H refused with no fiscal change");
// A practice session by taps: the numbered choices, a skip, a hardcopy of
// the reveal, the next round, Escape to the summary, Enter to play on and
// Escape twice to leave;
// the tally stays in the page's local storage.
headlessMode = ["--practice"];
await start("&mode=practice");
await accessible("phone, practice question");
await step("1S121", "tapped practice: a round answered, one question skipped");
await step("P", "tapped practice: a hardcopy of the reveal");
await step("\r3", "tapped practice: the next round, its first answer");
await step("\x1b", "tapped practice: Escape shows the summary");
await step("\r1", "tapped practice: Enter plays on");
await step("\x1b\x1b", "tapped practice: Escape at the summary leaves");
check(await ended(), "the practice mode ended");
const kept = await page.evaluate(() => JSON.parse(localStorage.getItem("tavimo-practice") || "{}"));
check(kept.curve && kept.curve.asked === 3 && kept.Y && kept.Y.skipped === 1 && kept.share && kept.share.asked === 1,
  `the practice tally is kept in local storage (${JSON.stringify(kept)})`);
headlessMode = [];
check(smallKeys === 0, `every key tapped is at least 44 x 44 CSS pixels (${smallKeys} smaller)`);
// A tap on the picture goes on at "press any key".
await start();
await step("N11", "tapped: IS curve again");
await page.locator("#screen").tap();
typed += " ";
await settle();
const tappedOn = headless(typed);
check(!difference(tappedOn.picture, await canvasPicture()), "a tap on the picture at a key prompt goes on");

await page.setViewportSize({ width: 844, height: 390 });
await twoFrames();
await layout("phone, landscape");
const beside = await page.evaluate(() => document.getElementById("keys").getBoundingClientRect().left >=
  document.getElementById("screen").getBoundingClientRect().right);
check(beside, "in landscape the keys are beside the picture");

// Offline: once visited, the page loads and runs with the network off.
await page.setViewportSize({ width: 390, height: 844 });
await page.evaluate(() => navigator.serviceWorker.ready);
await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
await context.setOffline(true);
failed.length = 0;
await start();
await step("N11", "reloaded with the network off: IS curve");
check(failed.length === 0, `offline, every file comes from the page's own store (${failed.join(" ")})`);
await context.setOffline(false);
await context.close();

// --- Readable by everyone: a phone whose system asks for more contrast
// and less motion. The page starts in the high-contrast shades (the canvas
// the headless runner's with --high-contrast) and with no animation; on
// every kind of screen each character is page text of 12 CSS pixels or
// more, the screen's text among it, and the accessibility scan is clean.
({ context, page } = await device({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  contrast: "more", reducedMotion: "reduce" }));
await page.goto(`${origin}/index.html?clock=${CLOCK}`);
await settle();
const chosen = await page.evaluate(() => ({ pace: tavimo.pace(), shades: tavimo.shades(),
  shown: document.getElementById("pace").selectedOptions[0].textContent,
  pressed: document.getElementById("contrast").getAttribute("aria-pressed") }));
check(chosen.pace === 0 && chosen.shown === "No animation", `reduced motion starts at ${chosen.shown}`);
check(chosen.shades === 1 && chosen.pressed === "true", "more contrast asked for: the high-contrast shades");
// Until the student chooses, the page follows the system's setting.
const shadesBecome = (n) => page.waitForFunction((want) => tavimo.shades() === want, n, { timeout: 5000 }).then(() => true, () => false);
await page.emulateMedia({ contrast: "no-preference" });
const followed = await shadesBecome(0);
await page.emulateMedia({ contrast: "more" });
check(followed && (await shadesBecome(1)), "the shades follow the system's setting as it changes");
headlessShades = ["--high-contrast"];
// The page's text as the student sees it: the smallest size of a visible
// character, and the text shown for the screen.
const readable = () => page.evaluate(() => {
  let smallest = Infinity, where = "";
  for (const el of document.querySelectorAll("body *")) {
    if (el.closest(".sr") || !el.getClientRects().length || getComputedStyle(el).visibility !== "visible") continue;
    if (![...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) continue;
    const size = parseFloat(getComputedStyle(el).fontSize);
    if (size < smallest) [smallest, where] = [size, el.id || el.className || el.tagName];
  }
  const rows = document.getElementById("rows");
  return { smallest, where, rows: getComputedStyle(rows).display !== "none" ? rows.textContent : "",
    screen: tavimo.screenText() };
});
const words = (text) => text.replace(/\s+/g, "");
const SCREEN_KINDS = [
  ["the tour's first page", "", "Y"],
  ["the main menu", "", "N"],
  ["the IS curve", "", "N11"],
  ["the LM curve", "", "N12"],
  ["the IS-LM analysis, G", "", "N13"],
  ["the IS-LM analysis, M", "", "N14"],
  ["a manual demonstration's input", "", "N21"],
  ["the practice mode", "&mode=practice", ""],
  ["the explore mode", "&mode=explore", ""],
];
for (const [what, query, keys] of SCREEN_KINDS) {
  headlessMode = query ? ["--" + query.split("=")[1]] : [];
  await start(query);
  await step(keys, `high contrast, ${what}`);
  const got = await readable();
  check(got.smallest >= 12 && got.rows && words(got.rows) === words(got.screen),
    `390 x 844, ${what}: the screen's text is page text, the smallest ${got.smallest} CSS px (${got.where})`);
  await accessible(`high contrast, ${what}`);
}
headlessMode = [];
// One element to an id.
const ids = await page.evaluate(() => [...document.querySelectorAll("[id]")].map((e) => e.id));
check(new Set(ids).size === ids.length, `every id names one element (${ids.length} ids)`);
// Reflow: at 320 CSS pixels across nothing scrolls sideways.
await page.setViewportSize({ width: 320, height: 568 });
await twoFrames();
const across = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
check(across[0] <= across[1], `at 320 x 568 the page is ${across[0]} CSS pixels across in ${across[1]}`);
await page.setViewportSize({ width: 390, height: 844 });
await twoFrames();
// The explore mode's keys (the last screen): the digits in the order of a
// number pad.
const pad = await page.evaluate(() => [...document.querySelectorAll("#keys .block")].map((b) => b.textContent));
check(pad.length === 2 && pad[1] === "789\u232b456\u2212123+0.Enter", `explore keys in blocks: ${pad.join(" | ")}`);
// Words for the pictures: the changes and their ratios in words, and the
// new picture said in a sentence.
await start();
await step("N13", "IS-LM analysis, G");
await through("@Y/@G", "IS-LM analysis, G, shifted");
const spoken = await page.evaluate(() => ({ text: document.getElementById("text").textContent, said: document.getElementById("said").textContent }));
check(spoken.text.includes("ratio of the change in Y to the change in G") && !spoken.text.includes("@"),
  "the screen text for a screen reader says the changes and their ratio in words");
check(/The new IS curve is drawn in blue, moved right .* to Y = [\d.]+, r = [\d.]+ %\./.test(spoken.said),
  `the live region describes the new picture: ${spoken.said.split("\n")[0]}`);
// The student's choice of shades outlasts the page.
await page.click("#contrast");
await page.reload();
typed = "";
await settle();
check(await page.evaluate(() => tavimo.shades() === 0), "the specified shades, once chosen, stay chosen");
headlessShades = [];
await step("", "the specified shades again");
await context.close();

// --- A key typed before the code of the later screens has come, which
// needs it (Y, the tour): the run stops at the call into it and, once the
// code is here, goes on from where it stopped, the key replayed.
({ context, page } = await device({ viewport: { width: 1000, height: 800 }, serviceWorkers: "block" }));
tapping = false;
let release = null;
const held = new Promise((resolve) => (release = resolve));
await page.route("**/tavimo-later.js", async (route) => {
  await held;
  await route.continue();
});
await start();
await press("Y");
typed = "Y";
await page.waitForTimeout(300);
const stoppedAt = await status();
check(stoppedAt.state !== "waiting" && stoppedAt.standIns === 0, `Y before the later code has come waits for it (${stoppedAt.state})`);
release();
await settle();
await step("", "Y answered once the later code came: the tour");
await step(" ", "and the tour goes on");
await context.close();

// --- The address's speed, taken as the desktop takes --speed, with the
// page's policy in force (it allows no eval): a value that is not taken
// says so beside the picture, and the program runs at speed 1.
({ context, page } = await device({ viewport: { width: 1000, height: 800 }, bypassCSP: false }));
tapping = false;
const SPEEDS = [
  ["0", 0], ["0.0", 0], ["0.01", Math.fround(0.01)], [".5", 0.5], ["1.", 1], ["2", 2], ["1000", 1000], [null, 1],
  ["1e-7", NaN], ["0x10", NaN], ["1e2", NaN], ["-1", NaN], ["+1", NaN], ["0.001", NaN], ["1000.5", NaN],
  ["inf", NaN], ["NaN", NaN], [".", NaN], ["1.2.3", NaN], [" 1", NaN], ["", NaN],
];
for (const [text, want] of SPEEDS) {
  await page.goto(`${origin}/index.html` + (text === null ? "" : `?speed=${encodeURIComponent(text)}`));
  await settle();
  const got = await page.evaluate(() => ({
    speed: tavimo.settings.speed,
    note: document.getElementById("address-note").hidden ? "" : document.getElementById("address-note").textContent,
  }));
  const refused = Number.isNaN(want);
  check(got.speed === (refused ? 1 : want) && (got.note !== "") === refused &&
    (!refused || got.note.startsWith(`speed=${text} is not taken`)),
  `?speed=${text}: speed ${got.speed}${got.note ? ", " + got.note : ""}`);
}
const policy = await page.evaluate(() => document.querySelector("meta[http-equiv=Content-Security-Policy]").content);
check(!/'unsafe-eval'/.test(policy), `the page's policy allows no eval: ${policy}`);
await start();
await step("N11", "with the policy in force: IS curve");
await context.close();

// --- Offline stores on one origin: the site in /app/ beside another app
// in /other/ with an offline store of its own, which the site's worker
// leaves alone. A new version of the site is installed on a visit and
// shows on the next visit once the old page is closed, whole: until then
// the old page gets its own build's manifest.
const origin2 = path.join(workDir, "origin");
const app = path.join(origin2, "app");
fs.rmSync(origin2, { recursive: true, force: true });
fs.cpSync(siteDir, app, { recursive: true });
fs.mkdirSync(path.join(origin2, "other"));
fs.writeFileSync(path.join(origin2, "other", "index.html"), "<!doctype html><title>other</title><link rel=icon href=\"data:,\"><p>another app</p>");
const copyServer = await serve(origin2);
// The build's name for its files: a hash of each file's hash but the
// worker's own, in name order.
const siteVersion = () => {
  const names = SITE_FILES.filter((file) => file !== "/sw.js").map((file) => file.slice(1)).sort();
  const all = names.map((name) =>
    crypto.createHash("sha256").update(fs.readFileSync(path.join(app, name))).digest());
  return crypto.createHash("sha256").update(Buffer.concat(all)).digest("hex").slice(0, 16);
};
({ context, page } = await device({ viewport: { width: 1000, height: 800 } }));
await page.goto(`${copyServer.origin}/other/index.html`);
await page.evaluate(() => caches.open("other-app-offline").then((c) => c.put("/other/data", new Response("kept"))));
await page.goto(`${copyServer.origin}/app/index.html?speed=0`);
await page.evaluate(() => navigator.serviceWorker.ready);
await page.goto(`${copyServer.origin}/app/index.html?speed=0`);
check(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the second visit is the worker's");
const oldCaches = await page.evaluate(() => caches.keys());
// Each file replaced whole, by a rename: the open page may ask for one while
// it changes, and a file being rewritten in place is served empty.
const edit = (name, from, to) => {
  const file = path.join(app, name);
  fs.writeFileSync(`${file}.new`, fs.readFileSync(file, "latin1").replace(from, to), "latin1");
  fs.renameSync(`${file}.new`, file);
};
edit("index.html", "<h1>tavimo</h1>", "<h1>tavimo, new</h1>");
edit("manifest.webmanifest", /"name": *"[^"]*"/, '"name": "tavimo, new"');
edit("sw.js", /const VERSION = "[^"]*"/, `const VERSION = "${siteVersion()}"`);
// The server tells a change by the second: the new files are dated later.
for (const name of ["index.html", "manifest.webmanifest", "sw.js"])
  fs.utimesSync(path.join(app, name), new Date(), new Date(Date.now() + 5000));
await page.goto(`${copyServer.origin}/app/index.html?speed=0`);
// The visit brings the new version in beside the page it shows.
const waiting = () => page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)));
for (let n = 0; n < 200 && !(await waiting()); n++) await page.waitForTimeout(100);
check(await waiting(), "the visit installs the new version beside the page it shows");
const manifestName = () => page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()).then((m) => m.name));
const oldPage = { heading: await page.evaluate(() => document.querySelector("h1").textContent), manifest: await manifestName() };
check(oldPage.heading === "tavimo" && oldPage.manifest !== "tavimo, new",
  `the open page keeps its own build: ${oldPage.heading}, manifest "${oldPage.manifest}"`);
// The old page closed, the new version takes over (seen from a page out
// of the site's scope), and the next visit opens it.
const next = await context.newPage();
await page.close();
page = next;
await page.goto(`${copyServer.origin}/other/index.html`);
const tookOver = () => page.evaluate(() => navigator.serviceWorker.getRegistration("/app/").then((r) => !!(r && r.active && !r.waiting)));
for (let n = 0; n < 200 && !(await tookOver()); n++) await page.waitForTimeout(100);
await page.goto(`${copyServer.origin}/app/index.html?speed=0`);
const newPage = { heading: await page.evaluate(() => document.querySelector("h1").textContent), manifest: await manifestName() };
const newCaches = await page.evaluate(() => caches.keys());
const ours = (names) => names.filter((n) => n.startsWith("tavimo "));
check(newPage.heading === "tavimo, new" && newPage.manifest === "tavimo, new",
  `the next visit shows the new version whole (${newPage.heading}, manifest "${newPage.manifest}")`);
check(ours(oldCaches).length === 1 && ours(newCaches).length === 1 && ours(newCaches)[0].endsWith(siteVersion()),
  `one store of the site's own, the new one (${oldCaches.join(", ")} then ${newCaches.join(", ")})`);
check(newCaches.includes("other-app-offline") &&
  (await page.evaluate(() => caches.open("other-app-offline").then((c) => c.match("/other/data")).then((r) => r && r.text()))) === "kept",
  `another app's store on the same origin is kept (${newCaches.join(", ")})`);
await context.close();
copyServer.close();
server.close();

check(errors.length === 0, `no error logged${errors.length ? ": " + errors.join(" | ") : ""}`);
check(foreign.length === 0, `no request outside the site's origin${foreign.length ? ": " + foreign.join(" ") : ""}`);

console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);

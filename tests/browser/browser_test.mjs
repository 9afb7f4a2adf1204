// The browser edition in headless Chromium: types key scripts into the page
// and compares the canvas pixel by pixel with the headless runner's
// screenshot of the same keys; checks the page's scale, focus, keys, beep,
// hardcopy, end notice and restart, and that it asks nothing of any other
// origin and logs no error.
//
// node browser_test.mjs SITE_DIR TAVIMO_BINARY WORK_DIR
import { chromium } from "playwright-core";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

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
  if (depth !== 8 || ![2, 3, 6].includes(type)) throw new Error(`unexpected PNG type ${type}/${depth}`);
  const channels = { 2: 3, 3: 1, 6: 4 }[type];
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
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
    const px = type === 3 ? palette.subarray(lines[i] * 3, lines[i] * 3 + 3) : lines.subarray(i * channels, i * channels + 3);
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
function escapeKeys(keys) {
  return keys.replace(/\\/g, "\\\\").replace(/\r/g, "\\r").replace(/\x08/g, "\\b").replace(/\x1b/g, "\\e");
}
let shots = 0;
function headless(keys) {
  const file = path.join(workDir, `headless-${++shots}.png`), screen = file.replace(/png$/, "txt");
  const run = spawnSync(tavimo, ["--headless", "--clock", CLOCK, "--keys", escapeKeys(keys), "--screenshot", file,
    "--screen", screen]);
  if (run.status !== 0 && run.status !== 3) throw new Error(`headless run failed (${run.status}): ${run.stderr}`);
  return { status: run.status, picture: decodePng(fs.readFileSync(file)), screen: fs.readFileSync(screen, "latin1") };
}

// --- The page.
const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", siteDir], {
  stdio: ["ignore", "pipe", "inherit"],
});
const port = await new Promise((resolve, reject) => {
  server.stdout.on("data", (d) => {
    const m = /port (\d+)/.exec(d.toString());
    if (m) resolve(Number(m[1]));
  });
  server.on("exit", () => reject(new Error("the static server did not start")));
});
const origin = `http://127.0.0.1:${port}`;

const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(workDir, "profile-")), {
  executablePath: chromiumPath,
  headless: true,
  acceptDownloads: true,
  viewport: { width: 1400, height: 1100 },
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});

const foreign = [], errors = [], requested = [];
context.on("request", (r) => {
  const url = r.url();
  requested.push(url.replace(origin, "").replace(/\?.*/, ""));
  if (!url.startsWith(origin + "/") && !url.startsWith("data:") && !url.startsWith("blob:" + origin)) foreign.push(url);
});

// The print dialog cannot be seen from here: the stand-in records what the
// page prints, and opens (fires beforeprint) unless told it cannot.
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

const speed = process.env.TAVIMO_BROWSER_SPEED || "1";
await page.goto(`${origin}/index.html?clock=${CLOCK}&speed=${speed}`);

const status = () => page.evaluate(() => tavimo.status());
// Until the program waits for a key with none left over.
async function settle() {
  await page.waitForFunction(() => {
    const s = tavimo.status();
    return (s.state === "waiting" && s.queued === 0) || s.state === "ended";
  }, null, { timeout: 240000, polling: 20 });
}
async function canvasPicture() {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return { width: WIDTH, height: HEIGHT, rgba: Buffer.from(base64, "base64") };
}
const NAMED_KEYS = { "\r": "Enter", "\x08": "Backspace", "\x1b": "Escape" };

// One run of the program from a fresh page. Each step types its keys one
// by one, each once the program waits for it, and then compares the canvas
// with the headless run of every key so far. Keys after the program ended
// are not typed: neither edition takes them.
let typed = "";
async function start() {
  await page.goto(`${origin}/index.html?clock=${CLOCK}&speed=${speed}`);
  typed = "";
  await settle();
}
async function step(keys, what) {
  for (const k of keys) {
    if ((await status()).state === "ended") {
      console.log(`     (the program ended before "${what}": its keys are left out)`);
      break;
    }
    if (NAMED_KEYS[k]) await page.keyboard.press(NAMED_KEYS[k]);
    else await page.keyboard.type(k);
    typed += k;
    await settle();
  }
  const reference = headless(typed);
  const diff = difference(reference.picture, await canvasPicture());
  check(!diff, `${what}: the canvas is the headless screenshot${diff ? " (" + diff + ")" : ""}`);
  if (diff) {
    const file = path.join(workDir, `browser-${shots}.png`);
    await page.locator("#screen").screenshot({ path: file });
    console.log(`     keys ${JSON.stringify(typed)}: page ${file}, headless headless-${shots}.png`);
  }
  return reference;
}
const ended = async () => (await status()).state === "ended";
// Goes on with Space through the key prompts of a demonstration, comparing
// every screen, until the screen shows `text`.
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

// The page itself: focus, whole-factor scale, crisp pixels.
await start();
const layout = await page.evaluate(() => {
  const canvas = document.getElementById("screen");
  const box = canvas.getBoundingClientRect();
  return { focused: document.activeElement === canvas, width: box.width, height: box.height,
    rendering: getComputedStyle(canvas).imageRendering };
});
check(layout.focused, "the canvas has the focus on load");
check(layout.width === 1280 && layout.height === 960, `scale 2 in a 1400 x 1100 window (${layout.width} x ${layout.height})`);
check(layout.rendering === "pixelated", `no smoothing (${layout.rendering})`);
await page.setViewportSize({ width: 900, height: 700 });
const small = await page
  .waitForFunction(() => document.getElementById("screen").getBoundingClientRect().width === 640, null, { timeout: 5000 })
  .then(() => 640, () => page.evaluate(() => document.getElementById("screen").getBoundingClientRect().width));
check(small === 640, `scale 1 in a 900 x 700 window (${small})`);
await page.setViewportSize({ width: 1400, height: 1100 });

check((await status()).beeps === 0, "no sound before the first key");
await step("", "first screen");

// The browser's own keys stay the browser's: nothing queued, nothing prevented.
await page.evaluate(() => {
  window.prevented = [];
  window.addEventListener("keydown", (e) => window.prevented.push(e.defaultPrevented));
});
for (const k of ["Control+a", "Alt+x", "Meta+c", "F1", "F5", "Tab", "ArrowDown", "Shift"]) await page.keyboard.press(k);
const passed = await page.evaluate(() => window.prevented);
check(passed.length >= 8 && passed.every((p) => !p), `shortcuts and function keys left to the browser (${passed})`);
check((await status()).queued === 0, "shortcuts reach no key wait");
await page.evaluate(() => (window.prevented.length = 0));

// A demonstration: IS curve, both stages, back to the menu; then the IS-LM
// analysis with a change of the money supply, to the end.
await step("N", "explanation question answered");
await step("1", "main menu: demonstrations");
await step("1", "sub menu: IS curve, first stage");
check((await status()).beeps > 0, "the key prompt beeps once a key has been pressed");
await through(EXIT_QUESTION, "IS curve");
await step("\x1b", "Escape at the exit question: back to the menu");
check((await page.evaluate(() => window.prevented)).some((p) => p), "the program's keys are kept from the browser");
await step("14", "IS-LM, money supply: equilibrium");
await through(EXIT_QUESTION, "IS-LM, money supply");
const end = await step("Y", "Y at the exit question ends the program");
check(end.status === 0 && (await ended()), "both editions ended");

// A manual demonstration of the IS-LM analysis, with typing mended by
// Backspace and a value out of range.
await start();
await step("N23", "manual IS-LM: input screen");
await step("6\x08" + "60\r", "A typed after a Backspace");
await step("0\r" + "240\r", "B: 0 refused, 240 taken");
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

// The end notice, and a new start from it, with the server gone: the page
// needs nothing more once it is loaded.
requested.length = 0;
await start();
check(requested.sort().join(" ") === "/index.html /tavimo.js /tavimo.wasm",
  `the page loads three files, each once (${requested.join(" ")})`);
await step("N0", "0 in the main menu ends the program");
const notice = await page.evaluate(() => ({
  state: tavimo.status().state,
  shown: !document.getElementById("notice").hidden,
  text: document.getElementById("notice-text").textContent,
  focus: document.activeElement.id,
}));
check(notice.state === "ended" && notice.shown && notice.text === "The program has ended.", `end notice: ${notice.text}`);
check(notice.focus === "again", "the start-again button has the focus");
server.kill();
requested.length = 0;
await page.keyboard.press("Enter");
typed = "";
await settle();
await step("", "started again without the server: the first screen");
check((await status()).queued === 0, "the Enter that started it again is not a key of the program");
await step("N11", "and it runs: IS curve");
await through(EXIT_QUESTION, "IS curve");
check(requested.length === 0, `no request once loaded (${requested.join(" ")})`);

check(errors.length === 0, `no error logged${errors.length ? ": " + errors.join(" | ") : ""}`);
check(foreign.length === 0, `no request outside ${origin}${foreign.length ? ": " + foreign.join(" ") : ""}`);

await context.close();
console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);

// The page around the browser edition: the canvas and its scale, the keys
// (typed and on the screen), the text of the screen for screen readers, the
// beep, the hardcopy, the end notice, the link to the screen shown and the
// runs of the program; offline, a service worker serves the site. The
// build puts it in front of the program's own script (tavimo.js), whose
// module calls the functions of `tavimo`. Nothing here asks anything of any
// server but the page's own.

var tavimo = (function () {
  "use strict";

  // Where the first frame's time goes, for the benchmark: the first run's
  // code inflated, compiled, instantiated, its first picture handed over;
  // then when the code of the later screens is ready.
  // The times are taken as they come and marked once the first picture is
  // on the screen: the browser's first mark costs a fraction of a
  // millisecond the first frame would wait for.
  const marks = new Map();
  const mark = (what) => marks.has(what) || marks.set(what, performance.now());
  function putMarks() {
    for (const [what, startTime] of marks) {
      try {
        performance.mark("tavimo:" + what, { startTime });
      } catch (e) {
        // no user timing with a given time: the page goes without marks
      }
    }
  }
  mark("script");

  // The program's code, inflated and compiled once, as the page loads;
  // every run, the first and each one started again, is a fresh instance of
  // it. The build puts the code of the first screen into the page in front
  // of this script (tavimoCode: the small module that inflates it and the
  // WebAssembly, deflated, in base64, with its size), so no second file is
  // waited for before the first picture. The code of the screens after it
  // (cmake/web_split.py) is a script of its own, tavimo-later.js, deflated
  // and in base64 too: a page that carried it would take longer to arrive.
  const code = window.tavimoCode;
  window.tavimoCode = null;
  // Without it (a browser with no WebAssembly) the page still runs, and
  // says why the program cannot start.
  let inflater = null, noInflater = null;
  try {
    inflater = new WebAssembly.Instance(new WebAssembly.Module(fromBase64(code.inflater))).exports;
  } catch (error) {
    noInflater = error;
  }

  function fromBase64(text) {
    return Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  }

  // Decodes base64 `text` into `out`; returns the number of bytes.
  function decodeInto(text, out) {
    if (out.setFromBase64) return out.setFromBase64(text).written;
    const bytes = fromBase64(text);
    out.set(bytes);
    return bytes.length;
  }

  // Inflates base64 `text` of a raw DEFLATE stream into `size` bytes of the
  // inflater's memory; returns where they start, or 0 when there is no
  // memory or the stream is damaged.
  function inflated(text, size) {
    // Base64 takes 4 characters for 3 bytes: room for the stream and, after
    // it, for what it inflates to.
    const room = Math.ceil(text.length / 4) * 3;
    const at = inflater.room(room + size);
    if (!at) return 0;
    const deflated = decodeInto(text, new Uint8Array(inflater.memory.buffer, at, room));
    return inflater.inflate(at, deflated, at + room, size) === size ? at + room : 0;
  }

  // One part of the code, inflated: a view of the inflater's memory, good
  // until the next inflation.
  function codeBytes(text, size) {
    if (!inflater) throw noInflater;
    const at = inflated(text, size);
    if (!at) throw new Error("the program's code is damaged, or there is no memory for it");
    return new Uint8Array(inflater.memory.buffer, at, size);
  }

  function programModule() {
    const bytes = codeBytes(code.program, code.size);
    mark("inflated");
    return new WebAssembly.Module(bytes);
  }

  // The second part, from its script, which hands its text to laterCode:
  // asked for at the first idle moment after the first picture (or at once
  // by a run that starts beyond the first screen), compiled once in the
  // background when it has come, or at once by a call into it that comes
  // first. A call into it before its text has come stops the run (`LATER`),
  // which starts again once the code is compiled, replaying the keys it had
  // taken, so it goes on from where it stopped.
  let later = null, laterText = null, laterArrived = null, laterCompiling = null;
  // Thrown, and told apart from any other error by what it is.
  const LATER = { toString: () => "the code of the later screens is not here yet" };
  function requestLater() {
    if (laterArrived) return laterArrived;
    laterArrived = new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "tavimo-later.js";
      // An inserted script runs just before its load event.
      script.onload = () => (laterText ? resolve() : reject(new Error("tavimo-later.js holds no code")));
      script.onerror = () => reject(new Error("the code of the later screens did not load"));
      document.head.append(script);
    });
    // Asked for anew when next needed.
    laterArrived.catch(() => (laterArrived = null));
    return laterArrived;
  }
  function laterCode(text, size) {
    laterText = [text, size];
  }
  function laterModule() {
    if (!later) later = new WebAssembly.Module(codeBytes(...laterText));
    return later;
  }
  function compileLater() {
    if (!laterCompiling) {
      laterCompiling = requestLater()
        .then(() => later || WebAssembly.compile(codeBytes(...laterText)))
        .then((module) => {
          later = later || module;
          mark("later-compiled");
          return later;
        });
      // Tried anew when next needed.
      laterCompiling.catch(() => (laterCompiling = null));
    }
    return laterCompiling;
  }

  const WIDTH = 640, HEIGHT = 480;
  const byId = (id) => document.getElementById(id);
  // As the desktop takes --speed: 0, or a plain decimal number (digits and
  // one point, no sign or exponent) from 0.01 to 1000, as a float; NaN for
  // any other text. A tiny speed would stretch a pause beyond any wait.
  function pageSpeed(text) {
    if (!/^(\d+\.?\d*|\.\d+)$/.test(text)) return NaN;
    const speed = Math.fround(Number(text));
    return speed === 0 || (speed >= Math.fround(0.01) && speed <= 1000) ? speed : NaN;
  }

  const canvas = byId("screen");
  // Both made with the first picture: until then the canvas shows its own
  // white background, which nothing has to draw. The program's frames land
  // in `source` at 640 x 480 once the visible canvas shows them scaled.
  let context = null;
  let source = null, sourceContext = null;
  const view = byId("view");
  const frameBox = byId("frame");
  const notice = byId("notice");
  const noticeText = byId("notice-text");
  const again = byId("again");
  const hardcopyImage = byId("hardcopy");
  const keyPanel = byId("keys");
  const keysToggle = byId("keys-toggle");
  const textRows = byId("text");
  const said = byId("said");
  const statusLine = byId("status");
  const screenLink = byId("screen-link");
  const addressNote = byId("address-note");
  const paceControl = byId("pace");
  const contrastControl = byId("contrast");
  const rowsPanel = byId("rows");
  const hint = byId("hint");
  const modeLink = byId("mode-link");
  const practiceLink = byId("practice-link");
  const tally = byId("tally");

  // The console's --clock and --speed, taken from the address
  // (index.html?clock=10:30:15&speed=0) so scripts can replay a session;
  // mode= names a mode the program starts in (it says which it took, in
  // modeTaken); keys= (as --keys
  // takes them, URL-encoded) are replayed at once, so a link opens on any
  // screen.
  const query = new URLSearchParams(location.search);
  const clockText = query.get("clock") || "";
  const speedText = query.get("speed");
  const settings = {
    clock: /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/.test(clockText) ? clockText : "",
    speed: speedText === null ? 1 : pageSpeed(speedText),
    mode: query.get("mode") || "",
    keys: query.get("keys") || "",
  };
  if (Number.isNaN(settings.speed)) {
    settings.speed = 1;
    const note = byId("address-note");
    note.textContent = `speed=${speedText.slice(0, 40)} is not taken: speed is 0, or a decimal number from 0.01 to 1000 (digits and one point); the program runs at speed 1.`;
    note.hidden = false;
  }
  // The student's own choices, kept by the browser, else the system's
  // settings: fewer moving pictures, more contrast.
  const stored = (name) => {
    try {
      return localStorage.getItem("tavimo-" + name);
    } catch (e) {
      return null; // no storage here: the choice lasts this visit
    }
  };
  const store = (name, value) => {
    try {
      localStorage.setItem("tavimo-" + name, value);
    } catch (e) {
      // as above
    }
  };
  const prefers = (what) => !!(window.matchMedia && matchMedia("(" + what + ")").matches);
  const keptPace = stored("speed");
  if (speedText === null && keptPace !== null && Number(keptPace) >= 0) settings.speed = Number(keptPace);
  else if (speedText === null && prefers("prefers-reduced-motion: reduce")) settings.speed = 0;
  const keptShades = stored("contrast");
  let highContrast = keptShades ? keptShades === "high" : prefers("prefers-contrast: more");

  // The first part of the code is compiled and started before the page is
  // first drawn (the page waits for this script), so the first frame shows
  // the program's own first picture.
  const compiledProgram = new Promise((resolve) => resolve(programModule()));

  let state = "starting"; // running, waiting (for a key, none queued), ended
  const keys = [];
  let wake = null; // ends the program's current wait when a key comes
  let presented = 0, beeps = 0, copies = 0;
  let audio = null;
  let scale = 1; // canvas pixels per picture pixel
  let shownFirst = false;
  let runs = 0;

  // The picture fills its space. At a whole factor of device pixels it is
  // drawn as crisp squares; otherwise it is first scaled up by the nearest
  // whole factor without smoothing and then fitted smoothly, so every
  // picture pixel is a block of nearly the same size, sharp, never a blur.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = view.clientWidth - 2, height = view.clientHeight - 2; // the frame's line
    if (width <= 0 || height <= 0) return;
    let factor = Math.min((width * ratio) / WIDTH, (height * ratio) / HEIGHT);
    const whole = Math.floor(factor);
    // Within 3 % of a whole factor the whole one is the better picture.
    const isWhole = whole >= 1 && factor - whole <= 0.03 * factor;
    if (isWhole) factor = whole;
    // Until the first picture is on the screen the canvas stays at 640 x 480
    // (scaled by the page alone): a larger one costs the first frames
    // milliseconds that the program's start needs.
    const next = !shownFirst ? 1 : isWhole ? whole : Math.min(6, Math.max(1, Math.round(factor)));
    canvas.classList.toggle("whole", isWhole);
    canvas.style.width = (WIDTH * factor) / ratio + "px";
    canvas.style.height = (HEIGHT * factor) / ratio + "px";
    if (next === scale || !context) return;
    if (!source) {
      source = document.createElement("canvas");
      source.width = WIDTH;
      source.height = HEIGHT;
      sourceContext = source.getContext("2d", { alpha: false });
    }
    if (scale === 1) sourceContext.drawImage(canvas, 0, 0);
    scale = next;
    canvas.width = WIDTH * scale;
    canvas.height = HEIGHT * scale;
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, 0, canvas.width, canvas.height);
  }

  // `rgba` lies in the program's memory: drawn from there, not copied; at
  // scale 1 straight onto the visible canvas, else through `source`, each
  // pixel a square of `scale`.
  function present(rgba) {
    if (!context) context = canvas.getContext("2d", { alpha: false });
    const image = new ImageData(rgba, WIDTH, HEIGHT);
    if (!presented) mark("first-present");
    if (scale === 1) context.putImageData(image, 0, 0);
    else {
      sourceContext.putImageData(image, 0, 0);
      context.imageSmoothingEnabled = false;
      context.drawImage(source, 0, 0, canvas.width, canvas.height);
    }
    if (!presented++) {
      requestAnimationFrame(() =>
        setTimeout(() => {
          shownFirst = true;
          if (heldText) tell(...heldText);
          heldText = null;
          fit();
          watchRatio();
          putMarks();
          // Then, once the browser has nothing else to do, so a key typed
          // at first sight is answered first: the service worker and the
          // code of the later screens.
          whenIdle(() => {
            registerWorker();
            compileLater().then((module) => joinLater && joinLater(module), () => {});
          });
        }, 0),
      );
    }
  }

  // At the browser's next idle moment, or within half a second.
  function whenIdle(work) {
    if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 500 });
    else setTimeout(work, 50);
  }

  function wait(ms, untilKey) {
    return new Promise((resolve) => {
      let timer = 0;
      const done = () => {
        clearTimeout(timer);
        wake = null;
        if (state === "waiting") state = "running";
        resolve();
      };
      if (untilKey && keys.length) ms = 0;
      else if (untilKey) {
        wake = done;
        state = "waiting";
      }
      timer = setTimeout(done, ms);
    });
  }

  function pollKey() {
    if (!keys.length) return -1;
    const code = keys.shift();
    taken += escapedKey(code);
    return code;
  }

  // The keys the window takes: typed characters, Enter, Backspace, Escape.
  // Anything with Ctrl, Alt or Cmd, and the function keys, stay the browser's.
  const NAMED = { Enter: 13, Backspace: 8, Escape: 27 };
  // The explore mode (?mode=explore) takes Tab and the named keys too, as
  // numbers from 256 on in the order of console::NAMED_KEYS (the arrows,
  // the arrows with Shift, the navigation keys); elsewhere they stay the
  // browser's.
  const EXPLORE_NAMED = { Tab: 9, PageUp: 264, PageDown: 265, Home: 266, End: 267 };
  const ARROWS = { ArrowUp: 256, ArrowDown: 257, ArrowLeft: 258, ArrowRight: 259 };
  const has = (table, key) => Object.prototype.hasOwnProperty.call(table, key);
  function keyCode(event) {
    if (event.isComposing || event.metaKey) return -1;
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    if ((event.ctrlKey || event.altKey) && !altGraph) return -1;
    if (has(NAMED, event.key)) return NAMED[event.key];
    // Shift+Tab stays the browser's, so the keyboard can always leave the
    // canvas for the page's links and buttons.
    if (event.key === "Tab" && event.shiftKey) return -1;
    // The explore mode, started from the address or from the main menu.
    const exploring = settings.mode === "explore" || waitKind === "explore";
    if (exploring && has(EXPLORE_NAMED, event.key)) return EXPLORE_NAMED[event.key];
    if (exploring && has(ARROWS, event.key)) return ARROWS[event.key] + (event.shiftKey ? 4 : 0);
    // A page of the tour goes back with Left as with Backspace.
    if (waitKind === "page" && event.key === "ArrowLeft" && !event.shiftKey) return ARROWS.ArrowLeft;
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code <= 126) return code;
    }
    return -1;
  }

  // A key for the program, typed or tapped; false when it is none.
  function take(event) {
    if (state === "ended") return false; // the notice's button has the keys
    const code = keyCode(event);
    if (code < 0) return false;
    keys.push(code);
    // A refusal's reason stands until the next key.
    statusLine.textContent = reason = "";
    if (wake) wake();
    return true;
  }

  window.addEventListener("keydown", (event) => {
    startAudio();
    printed();
    // Keys reach the program while the picture (or nothing) has the focus:
    // on a link, button or menu of the page they are that control's (Enter
    // and Space press it), so no single key acts behind the student's back.
    if (event.target.closest && event.target.closest("a, button, select, input")) return;
    if (take(event)) event.preventDefault(); // no scrolling on Space, no page search on "/"
  });
  window.addEventListener("pointerdown", startAudio);

  // Browsers let a page sound only after a gesture: the first key starts
  // the sound. Opening the audio device takes tens of milliseconds, so it
  // waits until the key's answer is on the screen.
  let audioAsked = false;
  function startAudio() {
    if (audio) {
      if (audio.state === "suspended") audio.resume();
      return;
    }
    if (audioAsked) return;
    audioAsked = true;
    requestAnimationFrame(() =>
      setTimeout(() => {
        const Context = window.AudioContext || window.webkitAudioContext;
        try {
          if (Context) audio = new Context();
        } catch (e) {
          // no sound on this machine: the program goes on silent
        }
      }, 0),
    );
  }

  // Seen as well as heard: the frame around the picture flashes, so the
  // picture itself, and its hardcopies, stay as they are.
  let flashes = 0;
  function flash() {
    frameBox.classList.remove("beep");
    void frameBox.offsetWidth; // starts the flash again
    frameBox.classList.add("beep");
    flashes++;
  }
  frameBox.addEventListener("animationend", () => frameBox.classList.remove("beep"));

  // Why the program refused a value or a key: under the picture, and said.
  let refusals = 0, reason = "";
  function refused(text) {
    statusLine.textContent = text;
    said.textContent = reason = text;
    refusals++;
  }

  function beep() {
    flash();
    if (!audio || audio.state !== "running") return;
    const t = audio.currentTime;
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = "square";
    tone.frequency.value = 880;
    // About 100 ms, faded in and out so it does not click.
    gain.gain.setValueAtTime(0, t);
    gain.gain.linearRampToValueAtTime(0.12, t + 0.01);
    gain.gain.setValueAtTime(0.12, t + 0.09);
    gain.gain.linearRampToValueAtTime(0, t + 0.1);
    tone.connect(gain).connect(audio.destination);
    tone.start(t);
    tone.stop(t + 0.11);
    beeps++;
  }

  // The print dialog opens once the program has gone on; while it is open
  // the browser holds the page, and the program carries on when it closes.
  // `rgba` is the picture (a copy); its PNG comes from the browser's own
  // encoder, lossless, after the program has gone on.
  function hardcopy(rgba) {
    const name = "tavimo-" + String(++copies).padStart(4, "0") + ".png";
    const picture = document.createElement("canvas");
    picture.width = WIDTH;
    picture.height = HEIGHT;
    picture.getContext("2d", { alpha: false }).putImageData(new ImageData(rgba, WIDTH, HEIGHT), 0, 0);
    picture.toBlob((png) => {
      const url = URL.createObjectURL(png);
      hardcopyImage.onload = () => printPicture(url, name);
      hardcopyImage.src = url;
    }, "image/png");
  }

  function printPicture(url, name) {
    let opened = false;
    const mark = () => (opened = true);
    window.addEventListener("beforeprint", mark);
    window.addEventListener("afterprint", printed);
    document.body.classList.add("hardcopy");
    try {
      window.print();
    } catch (e) {
      // taken as no dialog: the picture is kept as a download
    }
    window.removeEventListener("beforeprint", mark);
    if (opened) return;
    // No dialog (a sandboxed frame, a browser that cannot print): a download.
    printed();
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  // The page prints as itself again; a browser that prints later than
  // print() returns has had its picture by the next key.
  function printed() {
    window.removeEventListener("afterprint", printed);
    document.body.classList.remove("hardcopy");
  }

  function showNotice(text, restartable) {
    state = "ended";
    keys.length = 0;
    wake = null;
    noticeText.textContent = text;
    again.hidden = !restartable;
    notice.hidden = false;
    if (restartable) again.focus();
  }

  function ended() {
    showNotice("The program has ended.", true);
  }

  function stopped(what) {
    if (state !== "ended") showNotice("The program stopped on an error: " + what, true);
  }

  // At once rather than in a later task, where the browser allows it.
  function instantiate(module, imports) {
    try {
      return Promise.resolve(new WebAssembly.Instance(module, imports));
    } catch (error) {
      return WebAssembly.instantiate(module, imports);
    }
  }

  // Joins the second part of the code to the current run; the runs whose
  // call into it came before it was joined.
  let joinLater = null, standIns = 0;

  // `resume`: the keys of a run stopped by LATER, replayed; the keys typed
  // since are kept for the new run.
  function run(resume) {
    state = "starting";
    statusLine.textContent = reason = "";
    runs++;
    // A run started again where one stopped keeps the clock that one read,
    // so its replayed keys come to the same economy (as a link to the
    // screen would); any other run reads the address's clock or the real one.
    if (resume === undefined) {
      keys.length = 0;
      replayed = runs === 1 ? settings.keys : "";
      clockShown = settings.clock;
    } else replayed = resume;
    taken = "";
    createTavimo({
      instantiateWasm(imports, receive) {
        // The second part of the code joins this run's instance: its
        // functions take their places in the instance's table, each where a
        // stand-in was, which joins it first when it is called before that,
        // or, while its text has not come, stops the run to start it again
        // once the code is compiled.
        let instance = null, joined = false;
        const join = (module) => {
          if (joined || !instance) return;
          joined = true;
          new WebAssembly.Instance(module, { primary: instance.exports });
        };
        const table = () => Object.values(instance.exports).find((value) => value instanceof WebAssembly.Table);
        imports.placeholder = new Proxy({}, {
          get: (_, index) => (...args) => {
            if (!laterText) {
              state = "starting";
              joinLater = null;
              const resume = keysSoFar();
              compileLater().then(
                () => run(resume),
                (error) => showNotice("The program stopped: " + error.message, true),
              );
              throw LATER;
            }
            if (!joined) standIns++;
            join(laterModule());
            return table().get(Number(index))(...args);
          },
        });
        joinLater = join;
        // A run that starts beyond the first screen (a mode, a link's keys)
        // starts with the code of the later screens.
        const beyond = settings.mode || replayed ? requestLater() : null;
        let instantiated = compiledProgram.then((module) => {
          mark("compiled");
          return instantiate(module, imports).then((made) => [made, module]);
        });
        if (beyond) instantiated = instantiated.then((got) => beyond.then(() => got));
        instantiated.then(
          ([made, module]) => {
            mark("instantiated");
            instance = made;
            if (later) join(later); // a run started again
            receive(made, module); // the run starts here
          },
          (error) => showNotice("The program could not start: " + error, false),
        );
        return {};
      },
      onAbort: (what) => what !== LATER && stopped(what),
    }).catch(() => {}); // reported by onAbort
  }

  // --- What the program waits for, told at every key wait: a key, a
  // number or the explore mode's keys, and the text of its screen.
  const KINDS = ["key", "number", "explore", "practice", "page"];
  let waitKind = "key";
  let rows = [];

  // The 24 rows stay in the page as text for assistive technology; the live
  // region says politely what changed: a new screen, a prompt, a question.
  // A number being typed changes one row only, which the screen reader
  // already echoes key by key.
  // `colors` has a text colour digit for each character of `text`.
  function waiting(kind, text, colors) {
    const next = KINDS[kind] || "key";
    const nextRows = text.split("\n").slice(0, 24);
    const changed = nextRows.filter((row, i) => row !== rows[i]);
    const echo = next === "number" && waitKind === "number" && changed.length <= 1;
    rows = nextRows;
    waitKind = next;
    const news = changed.map((row) => row.trim()).filter((row) => row);
    let told = [described, !echo && news.length ? spoken(news.join("\n")) : ""].filter(Boolean).join("\n");
    described = "";
    // A screen drawn again after a refusal is said after its reason.
    if (reason && told) told = reason + "\n" + told;
    reason = "";
    if (shownFirst) tell(text, colors || "", told);
    else heldText = [text, colors || "", told || (heldText ? heldText[2] : "")];
    offerKeys();
    updateLink();
    hint.textContent = HINTS[waitKind];
  }

  // The first screen's text comes into the page once its picture is on the
  // screen, as when the page was drawn before the program started: laid out
  // with the first frame it would hold the picture back.
  let heldText = null;
  let screenText = "";
  function tell(text, colors, told) {
    screenText = text;
    textRows.textContent = spoken(text);
    showRows(text, colors);
    if (told) said.textContent = told;
    if (waitKind === "number") showTypedRow();
  }

  // While a number is typed, its row of the page text stays in sight above
  // the keys at the foot of the window: the page scrolls to it only when
  // it is hidden.
  function showTypedRow() {
    if (!document.documentElement.classList.contains("reading")) return;
    const typed = [...rowsPanel.children].reverse().find((line) => line.textContent.includes("?"));
    if (!typed) return;
    const row = typed.getBoundingClientRect();
    const floor = keyPanel.hidden ? innerHeight : keyPanel.getBoundingClientRect().top;
    if (row.bottom > floor) window.scrollBy(0, row.bottom - floor + 8);
    else if (row.top < 0) window.scrollBy(0, row.top - 8);
  }

  // The sentence the program gives for a new picture, said with the next
  // screen's news; a picture drawn again as it was (the explore mode
  // redraws at every key) is not said again.
  let described = "", lastDescribed = "";
  function describe(sentence) {
    if (sentence !== lastDescribed) described = sentence;
    lastDescribed = sentence;
  }

  // The screen's symbols in words, for a screen reader: "@" stands for the
  // change in what follows it, "/" for a ratio between two changes and a
  // division in a formula; between two words it is "or" (Y/N, Up/Down).
  function spoken(text) {
    return text
      .replace(/@(\w+)\s*\/\s*@(\w+)/g, "ratio of the change in $1 to the change in $2")
      .replace(/@(\w+)/g, "change in $1")
      .replace(/([A-Za-z]{2,}|\bY|[-+])\/([A-Za-z]{2,}|N\b|[-+])/g, "$1 or $2")
      .replace(/\//g, " divided by ");
  }

  // The screen's text as page text, where the picture is too small to read
  // (a phone): each row, its runs of text apart as on the screen, wrapping
  // as the width needs, each run in its colour's role.
  function showRows(text, colors) {
    const lines = [];
    let at = 0;
    for (const row of text.split("\n").slice(0, 24)) {
      const rowColors = colors.slice(at, at + row.length);
      at += row.length + 1;
      if (!row.trim()) continue;
      const line = document.createElement("div");
      // Runs apart by two blanks or more are apart on the screen too.
      const runs = /\S+(?: \S+)*/g;
      for (let m; (m = runs.exec(row)); ) {
        const part = document.createElement("span");
        part.className = "run";
        let from = m.index;
        for (let i = m.index + 1; i <= m.index + m[0].length; i++) {
          if (i < m.index + m[0].length && rowColors[i] === rowColors[from]) continue;
          const piece = document.createElement("span");
          piece.className = "t" + (rowColors[from] || "0");
          piece.textContent = row.slice(from, i);
          part.append(piece);
          from = i;
        }
        line.append(part);
      }
      lines.push(line);
    }
    rowsPanel.replaceChildren(...lines);
  }

  const HINTS = {
    key: "Type or tap the keys the screen asks for: a number of the menu, Y or N, or any key to go on; P at a key prompt prints the screen; Esc goes back to the menu.",
    number: "Type the number the screen asks for and end it with Enter; Backspace takes back a digit; Esc goes back to the menu.",
    explore:
      "Up and Down choose a parameter, Left and Right (or minus and plus) change it, with Shift by more; digits and Enter set it; Space keeps a reference, R a new economy, V another view, H holds the rate, P prints, Esc asks to leave (Y leaves).",
    practice: "Type or tap the number of your answer, or a key the screen's last lines name; P prints the screen.",
    page: "Any key goes on to the next page, Backspace or the left arrow back to the one before, Esc leaves the tour; P prints the page.",
  };

  // --- The page's controls: the pace of the animations, the shades.
  const PACES = [
    [0, "No animation"],
    [0.25, "Slow"],
    [1, "Normal"],
    [4, "Fast"],
  ];
  function offerPaces() {
    const paces = PACES.some(([value]) => value === settings.speed) ? PACES : PACES.concat([[settings.speed, settings.speed + " \u00d7"]]);
    paceControl.replaceChildren(
      ...paces.map(([value, name]) => {
        const option = new Option(name, String(value));
        option.selected = value === settings.speed;
        return option;
      }),
    );
  }
  offerPaces();
  paceControl.addEventListener("change", () => {
    settings.speed = Number(paceControl.value);
    store("speed", paceControl.value);
  });
  // The screen's text as page text: always on a phone, elsewhere when the
  // student asks for it (larger text than the picture's, zoomed with the page).
  const phone = window.matchMedia ? matchMedia("(max-width: 500px), (max-height: 500px)") : null;
  const rowsToggle = byId("rows-toggle");
  let rowsWanted = stored("text") === "shown";
  function showReading() {
    const onPhone = !!(phone && phone.matches);
    document.documentElement.classList.toggle("reading", onPhone || rowsWanted);
    rowsToggle.hidden = onPhone;
    rowsToggle.setAttribute("aria-pressed", String(rowsWanted));
  }
  showReading();
  if (phone) phone.addEventListener("change", showReading);
  rowsToggle.addEventListener("click", () => {
    rowsWanted = !rowsWanted;
    store("text", rowsWanted ? "shown" : "hidden");
    showReading();
  });
  function showShades() {
    document.documentElement.classList.toggle("high-contrast", highContrast);
    contrastControl.setAttribute("aria-pressed", String(highContrast));
  }
  showShades();
  // Until the student chooses, the page follows the system's setting.
  const moreContrast = window.matchMedia ? matchMedia("(prefers-contrast: more)") : null;
  if (moreContrast)
    moreContrast.addEventListener("change", () => {
      if (stored("contrast")) return;
      highContrast = moreContrast.matches;
      showShades();
      if (wake) wake();
    });
  contrastControl.addEventListener("click", () => {
    highContrast = !highContrast;
    store("contrast", highContrast ? "high" : "specified");
    showShades();
    if (wake) wake(); // the program shows its picture again in the new shades
  });


  // --- The link to the screen shown: the reading of the clock that drew
  // the parameters in front of the student, the mode and every key the
  // program has taken, replayed and typed, so it opens on the same screen
  // with the same economy anywhere (in the explore mode every parameter and
  // the reference too). Made anew at every key wait.
  let clockShown = "", replayed = "", taken = "";
  const keysSoFar = () => replayed + taken;
  const ESCAPES = { 8: "\\b", 9: "\\t", 13: "\\r", 27: "\\e", 92: "\\\\" };
  const NAMED_KEYS = ["Up", "Down", "Left", "Right", "S-Up", "S-Down", "S-Left", "S-Right", "PageUp", "PageDown", "Home", "End"];
  // A key code of pollKey as --keys writes it.
  function escapedKey(code) {
    if (code >= 256) return "\\{" + NAMED_KEYS[code - 256] + "}";
    return ESCAPES[code] || String.fromCharCode(code);
  }
  function clockRead(text) {
    if (/^\d\d:\d\d:\d\d$/.test(text)) clockShown = text;
  }
  function updateLink() {
    const parts = [];
    if (clockShown) parts.push("clock=" + clockShown);
    if (settings.mode) parts.push("mode=" + settings.mode);
    const soFar = keysSoFar();
    if (soFar) parts.push("keys=" + encodeURIComponent(soFar));
    screenLink.href = parts.length ? "?" + parts.join("&") : "./";
    screenLink.hidden = false;
  }
  // The address's keys are not replayed (the program itself says why, as
  // the command line would): the page says so and starts at the first screen.
  function keysRefused(why) {
    replayed = "";
    const text = "The link's keys are not replayed (" + why + "): the program starts at its first screen.";
    // After what the page itself found wrong with the address, if anything.
    addressNote.textContent = (addressNote.hidden ? "" : addressNote.textContent + " ") + text;
    addressNote.hidden = false;
  }

  // --- On-screen keys, for a device with no keyboard. Each is the key the
  // keyboard would give (the `key` of a key event), so both take one path.
  const key = (value, label, extra) => Object.assign({ value, label }, extra);
  const NUMBER_PAD = [
    ..."789".split("").map((d) => key(d, d)), key("Backspace", "\u232b", { name: "Backspace" }),
    ..."456".split("").map((d) => key(d, d)), key("-", "\u2212", { name: "minus" }),
    ..."123".split("").map((d) => key(d, d)), key("+", "+", { name: "plus" }),
    key("0", "0"), key(".", ".", { name: "point" }), key("E", "E", { name: "exponent E" }), key("Enter", "Enter"),
    key("Escape", "Esc", { caption: "back to the menu", cls: "answer" }),
  ];
  // Two blocks: the arrows as on a keyboard, with the keys beside them,
  // and the digits in the order of a number pad, Enter far from Esc. A key
  // drawn as a symbol is named by its key; a caption shown is in its name.
  const EXPLORE_KEYS = [
    key("ArrowLeft", "\u00ab", { shift: true, name: "Shift Left: more", caption: "more", group: "arrows" }),
    key("ArrowUp", "\u2191", { name: "Up", group: "arrows" }),
    key("ArrowRight", "\u00bb", { shift: true, name: "Shift Right: more", caption: "more", group: "arrows" }),
    key("Tab", "Tab", { group: "arrows" }),
    key("ArrowLeft", "\u2190", { name: "Left", group: "arrows" }),
    key("ArrowDown", "\u2193", { name: "Down", group: "arrows" }),
    key("ArrowRight", "\u2192", { name: "Right", group: "arrows" }),
    key(" ", "Space", { caption: "keep", group: "arrows" }),
    key("R", "R", { caption: "new", group: "arrows" }), key("V", "V", { caption: "view", group: "arrows" }),
    key("H", "H", { caption: "hold r", group: "arrows" }), key("P", "P", { caption: "print", group: "arrows" }),
    key("Escape", "Esc", { caption: "end", group: "arrows" }),
    ...NUMBER_PAD.slice(0, 12).map((k) => Object.assign({ group: "digits" }, k)),
    key("0", "0", { group: "digits" }), key(".", ".", { name: "point", group: "digits" }),
    key("Enter", "Enter", { cls: "span2", group: "digits" }),
  ];
  const PRINT = key("P", "P", { caption: "Print" });
  // The practice mode's keys, read off its screen: the numbered choices
  // ("1. IS moves right") with their words, then the keys its bottom lines
  // name ("S: skip", "Enter: next round", "Esc: end").
  const PRACTICE_NAMED = { Enter: ["Enter", "Enter"], Esc: ["Escape", "Esc"] };
  function practiceKeys() {
    const screen = rows.join("\n");
    const set = [];
    for (const m of screen.matchAll(/(?:^|\s)(\d)\. (\S.*?)(?=\s{2,}|$)/gm))
      set.push(key(m[1], m[1], { caption: m[2], cls: "answer" }));
    for (const m of screen.matchAll(/(Enter|Esc|\b[A-Z]): ([a-z][a-z ]*?)(?=\s{2,}|$)/gm)) {
      const [value, label] = PRACTICE_NAMED[m[1]] || [m[1], m[1]];
      set.push(key(value, label, { caption: m[2], name: m[1] + ": " + m[2] }));
    }
    return set;
  }
  const TO_MENU = key("Escape", "Esc", { caption: "Menu" });
  const ANY_KEY = [key(" ", "Continue", { cls: "span2" }), PRINT, TO_MENU];
  const PAGE_KEYS = [key("Backspace", "Back"), key(" ", "Next"), key("Escape", "Esc", { caption: "Leave" }), PRINT];

  // The answers a key wait takes, read off its screen: a menu's numbers
  // with their items, a question's Y and N, else any key; and at every key
  // wait P, the hardcopy.
  function keySet() {
    if (waitKind === "number") return NUMBER_PAD;
    if (waitKind === "practice") return practiceKeys();
    if (waitKind === "page") return PAGE_KEYS;
    // The explore mode's question before it is left: Y leaves, any other key stays.
    if (waitKind === "explore" && rows.some((row) => row.startsWith("Leave the explore mode?")))
      return [key("Y", "Y", { caption: "Leave" }), key("N", "N", { caption: "Stay" })];
    if (waitKind === "explore" || settings.mode === "explore") return EXPLORE_KEYS;
    const screen = rows.join("\n");
    const menu = /press a number \(([^)]*)\)/i.exec(screen);
    if (menu) {
      return (menu[1].match(/\d/g) || []).map((d) => {
        // An item starts its row, or stands after a wide gap beside another.
        const item = rows.map((row) => new RegExp("(?:^\\s*|\\s{3})" + d + "\\.\\s*(.*?)(?=\\s{3}\\d\\.|$)").exec(row)).find(Boolean);
        const caption = item ? item[1].split(/\s*\.{2,}/)[0].trim() : "";
        return key(d, d, { caption, cls: "answer" });
      }).concat(PRINT, /Sub M E N U/.test(screen) ? [TO_MENU] : []);
    }
    if (/\(Y\/N\)|\(Y or N\)/.test(screen)) return [key("Y", "Y", { caption: "Yes" }), key("N", "N", { caption: "No" }), PRINT];
    return ANY_KEY;
  }

  let offered = "";
  function offerKeys() {
    const set = keySet();
    const signature = JSON.stringify(set);
    if (signature === offered) return;
    offered = signature;
    keyPanel.classList.toggle("wide", set.length > 17 && !set[0].group);
    keyPanel.classList.toggle("blocks", !!set[0].group);
    const buttons = set.map((k) => {
        const b = document.createElement("button");
        b.type = "button";
        b.dataset.key = k.value;
        if (k.shift) b.dataset.shift = "1";
        b.textContent = k.label;
        if (k.caption) {
          const caption = document.createElement("small");
          caption.textContent = " " + k.caption;
          b.append(caption);
        }
        if (k.name) b.setAttribute("aria-label", k.name);
        b.className = (k.cls || "") + (k.label.length > 2 ? " word" : "");
        return b;
      });
    if (!set[0].group) return keyPanel.replaceChildren(...buttons);
    // Each block a grid of its own, in the order a screen reader reads it.
    const blocks = new Map();
    set.forEach((k, i) => {
      if (!blocks.has(k.group)) {
        const block = document.createElement("div");
        block.className = "block";
        blocks.set(k.group, block);
      }
      blocks.get(k.group).append(buttons[i]);
    });
    keyPanel.replaceChildren(...blocks.values());
  }

  const tapped = (value, shift) => ({ key: value, shiftKey: !!shift, ctrlKey: false, altKey: false, metaKey: false });
  // A key goes to the program as the finger (or the mouse button) comes
  // down, not at the click after it comes up, which is a frame or more
  // later; a press from the keyboard or a screen reader comes as a click.
  // A tap keeps the focus where it was (the canvas), so a keyboard typed
  // into afterwards still reaches the program.
  let pressed = false;
  function press(b) {
    startAudio();
    printed();
    take(tapped(b.dataset.key, b.dataset.shift));
  }
  keyPanel.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    const b = event.button === 0 && event.target.closest("button");
    pressed = !!b;
    if (b) press(b);
  });
  keyPanel.addEventListener("click", (event) => {
    const b = event.target.closest("button");
    const byPointer = event.detail !== 0 && pressed;
    pressed = false;
    if (b && !byPointer) press(b);
  });
  // A tap on the picture at "press any key" goes on, as the finger comes
  // down: the click after it may land where the keys were before.
  canvas.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "mouse" || state === "ended") return;
    if (waitKind === "page" || (waitKind === "key" && keySet()[0] === ANY_KEY[0])) take(tapped(" "));
  });

  // Shown where there is no keyboard: a coarse pointer, or a touch; the
  // page's button shows and hides them anywhere.
  let keysShown = !!(window.matchMedia && matchMedia("(pointer: coarse)").matches);
  function showKeys(shown) {
    keysShown = shown;
    keyPanel.hidden = !shown;
    keysToggle.setAttribute("aria-pressed", String(shown));
  }
  showKeys(keysShown);
  window.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "touch" && !keysShown) showKeys(true);
  });
  keysToggle.addEventListener("click", () => showKeys(!keysShown));
  // The keys themselves come with the program's first key wait, before the
  // page is first drawn.

  // The picture follows its space: the window, the rotation, the zoom, the
  // keys shown or hidden.
  // The observer's first call comes with the first layout, before the first
  // paint: asking for the size now would lay the page out once more.
  if (window.ResizeObserver) new ResizeObserver(fit).observe(view);
  else fit();
  window.addEventListener("resize", fit);
  // A new ratio of device pixels with the same page size (the window moved
  // to another screen) resizes nothing, but changes the whole factors;
  // watched from the first frame on, which fits the picture to the ratio
  // of its time.
  function watchRatio() {
    if (!window.matchMedia) return;
    const ratio = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    const changed = () => {
      ratio.removeEventListener("change", changed);
      fit();
      watchRatio();
    };
    ratio.addEventListener("change", changed);
  }

  // Offline and installable: once the first frame is on the screen, a
  // service worker keeps the site's files (sw.js, written by the build).
  // A visit looks for a new version at once, which the next visit shows.
  function registerWorker() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    const workers = navigator.serviceWorker;
    workers
      .getRegistration()
      .then((known) => (known ? known.update() : workers.register("sw.js")))
      .catch(() => {}); // offline, or no worker allowed: the page runs as it is
  }

  // The practice mode's tally by kind of question, kept between visits
  // where the browser keeps local storage.
  const TALLY_KEY = "tavimo-practice";
  function readTally() {
    try {
      const kept = JSON.parse(localStorage.getItem(TALLY_KEY) || "{}");
      return kept && typeof kept === "object" ? kept : {};
    } catch (e) {
      return {};
    }
  }
  function showTally(kept) {
    let asked = 0, right = 0;
    const kinds = Object.keys(kept).map((k) => {
      asked += kept[k].asked || 0;
      right += kept[k].right || 0;
      return k + " " + (kept[k].right || 0) + " of " + (kept[k].asked || 0);
    });
    if (!asked) return;
    tally.textContent = "Practice so far: " + right + " of " + asked + " right";
    tally.title = kinds.join(", ");
    tally.hidden = false;
  }
  function practiceAnswered(asks, skipped, right) {
    const kept = readTally();
    const k = kept[asks] && typeof kept[asks] === "object" ? kept[asks] : { asked: 0, right: 0 };
    k.asked = (k.asked || 0) + 1;
    k.right = (k.right || 0) + (right ? 1 : 0);
    if (skipped) k.skipped = (k.skipped || 0) + 1;
    kept[asks] = k;
    try {
      localStorage.setItem(TALLY_KEY, JSON.stringify(kept));
    } catch (e) {
      // No storage here: the tally lasts as long as the page.
    }
    showTally(kept);
  }
  // The mode the program took from the address, "" for its menus.
  function modeTaken(mode) {
    settings.mode = mode;
    if (mode) {
      modeLink.textContent = "Demonstrations";
      modeLink.href = "./";
    }
    if (mode === "practice") {
      practiceLink.hidden = true;
      showTally(readTally());
    }
  }

  again.addEventListener("click", () => {
    notice.hidden = true;
    canvas.focus();
    run();
  });
  // A run stopped by LATER goes on once the code has come.
  window.addEventListener("error", (event) => (event.error === LATER ? event.preventDefault() : stopped(event.message)));
  window.addEventListener("unhandledrejection", (event) =>
    event.reason === LATER ? event.preventDefault() : stopped(String(event.reason)),
  );
  // As soon as this script has run: the module's factory is further down.
  queueMicrotask(run);
  // The canvas has the focus on load through its autofocus, which, unlike
  // focus() here, costs the page no layout of its own before the first frame.

  return {
    settings,
    present,
    wait,
    pollKey,
    beep,
    refused,
    hardcopy,
    ended,
    practiceAnswered,
    modeTaken,
    waiting,
    clockRead,
    // The run's clock, read once as it starts: until the program reads
    // the clock, the one it was started with.
    runClock: () => clockShown,
    replayText: () => replayed,
    keysRefused,
    describe,
    pace: () => settings.speed,
    shades: () => (highContrast ? 1 : 0),
    // For tavimo-later.js.
    laterCode,
    // For scripts and tests: where the program is.
    status: () => ({ state, queued: keys.length, presented, beeps, flashes, refusals, copies, scale, wait: waitKind, standIns }),
    // The screen's text as the program gave it, symbols and all.
    screenText: () => screenText,
  };
})();

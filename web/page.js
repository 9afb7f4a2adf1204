// The page around the browser edition: the canvas and its scale, the keys,
// the beep, the hardcopy, the end notice and the runs of the program. The
// build puts it in front of the program's own script (tavimo.js), whose
// module calls the functions of `tavimo`. Nothing here asks anything of any
// server but the page's own.

var tavimo = (function () {
  "use strict";

  // The program's code, fetched and compiled once (index.html starts it
  // while the page loads); every run, the first and each one started again,
  // is a fresh instance of it.
  const compiledProgram = Promise.resolve(window.earlyProgram).then(
    (module) =>
      module ||
      // Opened from a file: no fetch works, so none is tried again.
      (location.protocol === "file:" && Promise.reject(new Error("no server"))) ||
      // No streaming compile, or a server that does not send
      // application/wasm: the slower way.
      fetch("tavimo.wasm")
        .then((response) => {
          if (!response.ok) throw new Error("tavimo.wasm: " + response.status + " " + response.statusText);
          return response.arrayBuffer();
        })
        .then((bytes) => WebAssembly.compile(bytes)),
  );

  const WIDTH = 640, HEIGHT = 480;
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const again = document.getElementById("again");
  const hardcopyImage = document.getElementById("hardcopy");

  // The console's --clock and --speed, taken from the address
  // (index.html?clock=10:30:15&speed=0) so scripts can replay a session.
  const query = new URLSearchParams(location.search);
  const clockText = query.get("clock") || "";
  const speedText = query.get("speed");
  const speedValue = Number(speedText);
  const settings = {
    clock: /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/.test(clockText) ? clockText : "",
    speed: speedText !== null && speedText !== "" && speedValue >= 0 && speedValue <= 1000 ? speedValue : 1,
  };

  let state = "starting"; // running, waiting (for a key, none queued), ended
  const keys = [];
  let wake = null; // ends the program's current wait when a key comes
  let presented = 0, beeps = 0, copies = 0;
  let audio = null;

  context.fillStyle = "#fff";
  context.fillRect(0, 0, WIDTH, HEIGHT);

  // The largest whole factor that fits, counted in device pixels, so every
  // canvas pixel is the same square on screen.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const used = document.querySelector("header").offsetHeight + document.getElementById("hint").offsetHeight + 20;
    const width = document.documentElement.clientWidth - 16;
    const height = window.innerHeight - used;
    const factor = Math.max(1, Math.floor(Math.min((width * ratio) / WIDTH, (height * ratio) / HEIGHT)));
    canvas.style.width = (WIDTH * factor) / ratio + "px";
    canvas.style.height = (HEIGHT * factor) / ratio + "px";
  }
  window.addEventListener("resize", fit);
  fit();

  // `rgba` lies in the program's memory: drawn from there, not copied.
  function present(rgba) {
    context.putImageData(new ImageData(rgba, WIDTH, HEIGHT), 0, 0);
    presented++;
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
    return keys.length ? keys.shift() : -1;
  }

  // The keys the window takes: typed characters, Enter, Backspace, Escape.
  // Anything with Ctrl, Alt or Cmd, and the function keys, stay the browser's.
  const NAMED = { Enter: 13, Backspace: 8, Escape: 27 };
  function keyCode(event) {
    if (event.isComposing || event.metaKey) return -1;
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    if ((event.ctrlKey || event.altKey) && !altGraph) return -1;
    if (Object.prototype.hasOwnProperty.call(NAMED, event.key)) return NAMED[event.key];
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code <= 126) return code;
    }
    return -1;
  }

  window.addEventListener("keydown", (event) => {
    startAudio();
    printed();
    if (state === "ended") return; // the notice's button has the keys
    const code = keyCode(event);
    if (code < 0) return;
    event.preventDefault(); // no scrolling on Space, no page search on "/"
    keys.push(code);
    if (wake) wake();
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

  function beep() {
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
  function hardcopy(png) {
    const url = URL.createObjectURL(new Blob([png], { type: "image/png" }));
    const name = "tavimo-" + String(++copies).padStart(4, "0") + ".png";
    setTimeout(() => {
      hardcopyImage.onload = () => printPicture(url, name);
      hardcopyImage.src = url;
    }, 0);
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

  function run() {
    state = "starting";
    keys.length = 0;
    createTavimo({
      instantiateWasm(imports, receive) {
        compiledProgram
          .then((module) => instantiate(module, imports).then((instance) => [instance, module]))
          .then(
            ([instance, module]) => receive(instance, module), // the run starts here
            (error) =>
              showNotice(
                location.protocol === "file:"
                  ? "The program cannot start from a file: serve this folder with a web server (python3 -m http.server)."
                  : "The program could not start: " + error,
                false,
              ),
          );
        return {};
      },
      onAbort: stopped,
    }).catch(() => {}); // reported by onAbort
  }

  again.addEventListener("click", () => {
    notice.hidden = true;
    canvas.focus();
    run();
  });
  window.addEventListener("error", (event) => stopped(event.message));
  window.addEventListener("unhandledrejection", (event) => stopped(String(event.reason)));
  // As soon as this script has run: the module's factory is further down.
  queueMicrotask(run);

  canvas.focus();

  return {
    settings,
    present,
    wait,
    pollKey,
    beep,
    hardcopy,
    ended,
    // For scripts and tests: where the program is.
    status: () => ({ state, queued: keys.length, presented, beeps, copies }),
  };
})();

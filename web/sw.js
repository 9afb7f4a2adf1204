// The site for offline use: the files of one build in one cache, named
// after the build (a hash of its files, as the build computes it) under a
// prefix of this site's own, with its scope in it. Only this site's older
// caches are ever deleted: another app on the same origin keeps its own.
// A new build is kept only when the files fetched are that build's, all of
// them, and takes over once no page of the old one is open, so a page
// never meets the manifest or icons of another build.
const VERSION = "@TAVIMO_SITE_VERSION@";
const PREFIX = "tavimo " + new URL("./", self.location).href + " ";
const STORE = PREFIX + VERSION;
// Every file but this one, in the order the build hashes them: the build
// writes their names here.
const FILES = ["@TAVIMO_SITE_FILES@"];

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

async function keep() {
  const responses = await Promise.all(FILES.map((file) => fetch(new Request(file, { cache: "reload" }))));
  if (responses.some((r) => !r.ok)) throw new Error("a file of the site is missing");
  const bodies = await Promise.all(responses.map((r) => r.arrayBuffer()));
  const digests = await Promise.all(bodies.map((body) => crypto.subtle.digest("SHA-256", body)));
  const all = new Uint8Array(32 * digests.length);
  digests.forEach((d, i) => all.set(new Uint8Array(d), 32 * i));
  // A server in the middle of an update may hand out files of two builds.
  if (hex(await crypto.subtle.digest("SHA-256", all)).slice(0, VERSION.length) !== VERSION)
    throw new Error("the server's files are not this build's");
  const cache = await caches.open(STORE);
  const kept = (i) => new Response(bodies[i], { headers: { "Content-Type": responses[i].headers.get("Content-Type") || "" } });
  await Promise.all(FILES.map((file, i) => cache.put(file, kept(i))));
  await cache.put("./", kept(FILES.indexOf("index.html")));
}

self.addEventListener("install", (event) => event.waitUntil(keep()));

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== STORE).map((n) => caches.delete(n)))),
  );
});

// The address's query (clock, speed, mode) is the page's own business.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    caches
      .open(STORE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)),
  );
});

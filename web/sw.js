// The site for offline use: every file kept in one cache named after this
// build, served from it first; nothing of any other origin. A new build
// brings a new name, so the browser installs it beside the old one on a
// visit, and from the next visit on the page comes from the new cache.
const VERSION = "tavimo-@TAVIMO_SITE_VERSION@";
const FILES = ["./", "index.html", "manifest.webmanifest", "icon.svg", "icon-256.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(VERSION)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== VERSION).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The address's query (clock, speed, mode) is the page's own business.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    caches
      .open(VERSION)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)),
  );
});

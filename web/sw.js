// The page's service worker: keeps one build of the game, named by its version, and answers the
// page from it, so a second visit loads nothing and plays with no network. pack_site.mjs writes
// the version and the build's files in; a new build is a new worker, which installs beside the
// old one and waits: the page takes it at its next start (app.js), never during a run.
const kVersion = "@VERSION@";
const kFiles = "@FILES@";
const kCache = `lava-leap-${kVersion}`;

self.addEventListener("install", (event) => {
  // Checked with the server, so the files are this build's and not the last one's; on a first
  // visit the page has just loaded them, and the server's answer is then "not modified".
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) =>
        cache.addAll(kFiles.map((file) => new Request(file, { cache: "no-cache" }))),
      ),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("lava-leap-") && name !== kCache)
            .map((name) => caches.delete(name)),
        ),
      ),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-new-build") self.skipWaiting();
});

// The page's query is its command line, so every address of the page is the one index.html.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(kCache)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept ?? fetch(request)),
  );
});

// The page's side of the game as a phone app: it keeps the page a fixed frame, starts the sound
// on the first touch, silences a hidden page, asks the browser to keep the saved profile, and
// registers the service worker that lets the game start with no network.
"use strict";

(() => {
  // Each message is shown once a visit at most.
  const told = new Set();
  const notice = document.getElementById("notice");
  let hideNotice = 0;
  function tell(key, text) {
    if (told.has(key)) return;
    told.add(key);
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(hideNotice);
    hideNotice = setTimeout(() => (notice.hidden = true), 6000);
  }
  // The game calls it when the page's storage refuses a save; it plays on without it.
  window.lavaStorageRefused = () =>
    tell("not-saved", "此浏览器无法保存进度 · This browser does not keep your progress");

  // No long-press menu, no pinch or double-tap zoom (Safari's gestures ignore touch-action).
  for (const type of ["contextmenu", "gesturestart", "dblclick"])
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });

  // Browsers let sound start only from a gesture they count as one: a touch's end, a click or a
  // key, not a touch's start (all the game's own library listens for on a phone). Any of them
  // starts it, for as long as it has not started.
  const sound = () => Module.SDL2?.audioContext;
  let soundWanted = false;
  function startSound() {
    const context = sound();
    if (!context) return;
    soundWanted = true;
    if (context.state === "suspended" && !document.hidden) context.resume();
  }
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"])
    document.addEventListener(type, startSound, { capture: true, passive: true });

  // A hidden page stops drawing frames, so its run waits (and the game pauses it, seeing the
  // window hidden), but the sound card would play on: it sleeps until the page is seen again.
  document.addEventListener("visibilitychange", () => {
    const context = sound();
    if (!context) return;
    if (document.hidden) context.suspend();
    else if (soundWanted) context.resume();
  });

  // The profile lives in the page's storage, which a browser may clear when space runs low unless
  // it agreed to keep it. A refusal changes nothing in the game; the player is told once.
  const kToldKept = "lava-leap/told-storage-not-kept";
  if (navigator.storage?.persist) {
    navigator.storage
      .persisted()
      .then((kept) => kept || navigator.storage.persist())
      .then((kept) => {
        if (kept) return;
        try {
          if (localStorage.getItem(kToldKept)) return;
          localStorage.setItem(kToldKept, "1");
        } catch {
          return;
        }
        tell(
          "not-kept",
          "浏览器空间不足时可能清除进度 · The browser may clear your progress when space runs low",
        );
      })
      .catch(() => {});
  }

  // A new build found on an earlier visit waits in the service worker; it is taken now, while
  // the page is only starting, and the page starts again on it. Later builds wait for the next
  // start: a run is never broken off.
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker
      .register("sw.js")
      .then((registration) => {
        if (!registration.waiting || !navigator.serviceWorker.controller) return;
        navigator.serviceWorker.addEventListener("controllerchange", () => location.reload(), {
          once: true,
        });
        registration.waiting.postMessage("take-new-build");
      })
      .catch((error) => console.error(`the page cannot work offline: ${error.message}`));
  }
})();

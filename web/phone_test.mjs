// The phone half of the browser test: the page on a 390×844 touch screen of pixel ratio 3, as a
// player meets it. Its first visit is measured in bytes; it is hidden for a moment in a run, and
// played by touch alone in both control modes; the shop is opened; a second visit must load
// nothing; offline, the page must start from the service worker and play the seeded run as the
// desktop does; held sideways, the game stays upright with a hint; the manifest names the app and
// its icons. A failure leaves the screen it happened on in phone-failed.png.
import { join } from "node:path";
import { nextLine, pictureChange, pictureFacts } from "./page_checks.mjs";

// The goal for a first visit, in compressed bytes over the network.
const kFirstVisitBytes = 2_000_000;
const kPhone = { width: 390, height: 844 };
// The largest pixel ratio the canvas draws at (web/page_library.js).
const kPixelRatioBound = 2;
// Places on the phone's screen, in page pixels, read from its pictures.
const kStart = { x: 167, y: 509 };
const kShop = { x: 310, y: 506 };
const kJumpLeft = { x: 119, y: 742 };
const kJumpRight = { x: 270, y: 742 };
const kSlideMode = { x: 144, y: 738 };
const kResume = { x: 195, y: 355 };

const kRunTimeoutMs = 15 * 60 * 1000;
const kPageTimeoutMs = 60 * 1000;
// Touches spaced so that each jump starts from a landing; a slow machine may lose a few to
// jumps still in the air.
const kJumpGapMs = 1200;
const kJumps = 8;
const kDataDir = "/lava-leap-phone";

function fail(why) {
  throw new Error(why);
}

export async function phoneTest({ chromium, launch, site, server, out, seed, nativeLine }) {
  const context = await chromium.launchPersistentContext(launch.profileDir, {
    ...launch.options,
    viewport: kPhone,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    page.on("pageerror", (error) => console.error(`phone page error: ${error.message}`));
    const devtools = await context.newCDPSession(page);
    const tap = ({ x, y }) => page.touchscreen.tap(x, y);
    const settings = () =>
      page.evaluate(
        (key) => JSON.parse(localStorage.getItem(key) ?? "{}"),
        `${kDataDir}/settings.json`,
      );
    const shot = (name) => page.screenshot({ path: join(out, name) });

    // 1. The first visit. Until the first touch the page is read only through `quietly`: the
    // driver's own calls count as a player's gestures, and would let the sound start untouched.
    const quietly = async (expression) =>
      (await devtools.send("Runtime.evaluate", { expression, returnByValue: true })).result.value;
    const sound = () => quietly("Module.SDL2?.audioContext?.state ?? 'none'");
    server.bytesSent = 0;
    await page.goto(`${site}?data-dir=${kDataDir}`);
    const opened = Date.now() + kPageTimeoutMs;
    while ((await sound()) === "none") {
      if (Date.now() > opened) fail("the phone's page opens no sound card");
      await page.waitForTimeout(100);
    }
    await page.waitForTimeout(1500);
    const frame = await quietly(`(() => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      return {
        width: box.width,
        height: box.height,
        pixels: canvas.width,
        scrolls: document.scrollingElement.scrollHeight > innerHeight,
      };
    })()`);
    console.log(`phone: canvas ${frame.width}x${frame.height} drawn ${frame.pixels} pixels wide`);
    if (frame.width !== kPhone.width || frame.height !== kPhone.height)
      fail("the game does not fill the phone's screen");
    if (frame.pixels !== kPhone.width * kPixelRatioBound)
      fail(`the canvas does not draw at the pixel ratio ${kPixelRatioBound}`);
    if (frame.scrolls) fail("the page scrolls");
    const home = await shot("phone-home.png");

    // 2. A run in button mode: the first touch starts the sound; taps jump left and right.
    const soundBefore = await sound();
    await tap(kStart);
    await page.waitForTimeout(1000);
    const soundAfter = await sound();
    console.log(`phone: sound ${soundBefore} before the first touch, ${soundAfter} after it`);
    if (soundBefore !== "suspended" || soundAfter !== "running")
      fail("sound does not start on the first touch");
    if ((await pictureFacts(page, home)).colours < 64) fail("the phone's home screen is not drawn");

    // A mode's tutorial ends at the second of two jumps with a landing between them, wherever
    // they land: the stored step says the touches jumped.
    const jumped = async (key, jump) => {
      for (let done = 0; done < kJumps; ++done) {
        await jump(done);
        await page.waitForTimeout(kJumpGapMs);
        if ((await settings())[key] === 3) return done + 1;
      }
      fail(`${kJumps} touches did not jump twice (${key})`);
    };
    const taps = await jumped("TapCtrlintro", (done) => tap(done % 2 ? kJumpLeft : kJumpRight));
    console.log(`phone: taps on the buttons jumped (the tutorial ended after ${taps})`);
    await shot("phone-run.png");

    // A hidden page silences its sound and pauses the run; the player comes back to the pause
    // screen, where nothing moves, and resumes. Headless, the page is hidden as a phone's
    // browser hides it: its document says so and tells its listeners.
    const hide = (hidden) =>
      page.evaluate((hidden) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        Object.defineProperty(document, "visibilityState", {
          configurable: true,
          get: () => (hidden ? "hidden" : "visible"),
        });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    await hide(true);
    await page.waitForTimeout(300);
    const soundHidden = await sound();
    await hide(false);
    await page.waitForTimeout(1000);
    const soundBack = await sound();
    const paused = await shot("phone-paused.png");
    await page.waitForTimeout(1000);
    const still = await pictureChange(page, paused, await page.screenshot());
    console.log(`phone: hidden, sound ${soundHidden}; back, sound ${soundBack}, ${still} moved`);
    if (soundHidden !== "suspended" || soundBack !== "running")
      fail("a hidden page does not silence its sound until it is seen again");
    if (still !== 0) fail("a hidden page does not pause the run");

    // 3. The pause screen switches to slide mode, and swipes jump.
    await tap(kSlideMode);
    await page.waitForFunction(
      (key) => JSON.parse(JSON.parse(localStorage.getItem(key)).PlayerSaveData).CtrlMode === 0,
      `${kDataDir}/settings.json`,
      { timeout: kPageTimeoutMs },
    );
    await tap(kResume);
    await page.waitForTimeout(500);
    const swipes = await jumped("SlideCtrlintro", (done) =>
      swipe(page, devtools, { x: 195, y: 500 }, done % 2 ? -80 : 80),
    );
    console.log(`phone: swipes jumped (the tutorial ended after ${swipes})`);

    // By now the service worker has kept the build: the first visit's cost is all counted.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const firstBytes = server.bytesSent;
    console.log(`phone: first visit ${firstBytes} bytes over the network`);
    if (firstBytes > kFirstVisitBytes)
      fail(`the first visit took more than ${kFirstVisitBytes} bytes`);

    // 4. The shop opens by touch, from a home screen started afresh: the run may still be under
    // way or over by now.
    await page.goto(`${site}?data-dir=${kDataDir}`);
    await page.waitForTimeout(2500);
    const before = await page.screenshot();
    await tap(kShop);
    await page.waitForTimeout(1500);
    const shop = await shot("phone-shop.png");
    const change = await pictureChange(page, before, shop);
    console.log(`phone: the shop changed ${(change * 100).toFixed(0)}% of the screen`);
    if (change < 0.3) fail("the shop does not open by touch");

    // 5. The second visit loads nothing: the service worker answers.
    server.bytesSent = 0;
    await page.goto(`${site}?data-dir=${kDataDir}`);
    await page.waitForTimeout(2000);
    console.log(`phone: second visit ${server.bytesSent} bytes over the network`);
    if (server.bytesSent !== 0) fail("the second visit loaded bytes over the network");

    // 6. Offline, the home screen shows and the seeded run plays as on the desktop.
    await context.setOffline(true);
    await page.reload();
    await page.waitForTimeout(2000);
    const offlineHome = await page.screenshot();
    if ((await pictureFacts(page, offlineHome)).colours < 64)
      fail("the home screen does not show offline");
    const runLine = nextLine(page, /^run 1: /, kRunTimeoutMs, "offline run line");
    await page.goto(`${site}?headless&seed=${seed}&runs=1&data-dir=/lava-leap-offline`);
    const offlineLine = await runLine;
    console.log(`phone: offline ${offlineLine}`);
    if (offlineLine !== nativeLine) fail("the offline run differs from the desktop's");
    await context.setOffline(false);

    // 7. Sideways the game stays upright, with a hint to turn the phone; upright again it fills.
    await page.goto(`${site}?data-dir=${kDataDir}`);
    await page.waitForTimeout(1500);
    await page.setViewportSize({ width: kPhone.height, height: kPhone.width });
    await page.waitForTimeout(1000);
    const sideways = await canvasAndHint(page);
    await shot("phone-sideways.png");
    console.log(
      `phone: sideways canvas ${sideways.width}x${sideways.height}, hint ${sideways.hint}`,
    );
    if (sideways.height !== kPhone.width || sideways.width >= sideways.height || !sideways.hint)
      fail("held sideways the game is not upright with a hint");
    await page.setViewportSize(kPhone);
    await page.waitForTimeout(1000);
    const upright = await canvasAndHint(page);
    if (upright.width !== kPhone.width || upright.height !== kPhone.height || upright.hint)
      fail("turned upright again the game does not fill the screen");

    // 8. The manifest names the app, upright and standalone, with icons the page serves.
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=manifest]");
      const data = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of data.icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        icons.push({ sizes: icon.sizes, type: icon.type, real: `${image.width}x${image.height}` });
      }
      return { ...data, icons, start: new URL(data.start_url, link.href).href };
    });
    console.log(`phone: manifest "${manifest.name}", ${manifest.icons.length} icons`);
    if (manifest.name !== "Lava Leap" || !manifest.short_name) fail("the manifest lacks its names");
    if (manifest.display !== "standalone" || manifest.orientation !== "portrait")
      fail("the manifest does not ask for an upright standalone app");
    if (
      !/^#[0-9a-f]{6}$/.test(manifest.theme_color) ||
      !/^#[0-9a-f]{6}$/.test(manifest.background_color)
    )
      fail("the manifest lacks its colours");
    if (manifest.start !== site) fail(`the manifest starts at ${manifest.start}`);
    for (const icon of manifest.icons) {
      if (icon.type !== "image/png" || icon.sizes !== icon.real)
        fail(`the icon of ${icon.sizes} is ${icon.type} of ${icon.real}`);
    }
    if (!manifest.icons.some((icon) => parseInt(icon.sizes) >= 192))
      fail("the manifest has no icon large enough to install");
  } catch (error) {
    await context
      .pages()[0]
      ?.screenshot({ path: join(out, "phone-failed.png") })
      .catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
}

// A finger drawn sideways over the screen, in small steps, as a swipe is.
async function swipe(page, devtools, from, dx) {
  const steps = 8;
  await devtools.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [from] });
  for (let i = 1; i <= steps; ++i) {
    const at = { x: from.x + (dx * i) / steps, y: from.y };
    await devtools.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at] });
    await page.waitForTimeout(16);
  }
  await devtools.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

function canvasAndHint(page) {
  return page.evaluate(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    const hint = getComputedStyle(document.getElementById("turn")).display !== "none";
    return { width: box.width, height: box.height, hint };
  });
}

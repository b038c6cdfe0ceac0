// The browser test of ./web.sh --test: plays a seeded headless run of the built page in Debian's
// chromium and writes its run line; then opens the home screen, takes its picture, sees sound
// start on the first key and reloads the page to see that the best score of that run was kept in
// the browser's storage; last, it damages the stored settings to see them kept aside as on the
// desktop.
//
//   node browser_test.mjs --site DIR --out DIR --driver DIR --seed N --chromium PATH
//
// --driver is the folder where npm installed playwright-core. Exits non-zero on any failure.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { serve } from "./serve.mjs";

const { values: opt } = parseArgs({
  options: {
    site: { type: "string" },
    out: { type: "string" },
    driver: { type: "string" },
    seed: { type: "string" },
    chromium: { type: "string" },
  },
});
const { chromium } = createRequire(resolve(opt.driver, "package.json"))("playwright-core");

const kRunTimeoutMs = 15 * 60 * 1000;
const kPageTimeoutMs = 60 * 1000;
// Where the page keeps its profile: the same folder name on both visits, as --data-dir would be.
const kDataDir = "/lava-leap-test";

function fail(why) {
  throw new Error(why);
}

// Resolves with the first console line matching `pattern`, from now on.
function nextLine(page, pattern, timeoutMs, what) {
  return new Promise((done, reject) => {
    const timer = setTimeout(() => {
      page.off("console", onLine);
      reject(new Error(`no ${what} within ${timeoutMs / 1000} s`));
    }, timeoutMs);
    function onLine(message) {
      const text = message.text();
      if (!pattern.test(text)) return;
      clearTimeout(timer);
      page.off("console", onLine);
      done(text);
    }
    page.on("console", onLine);
  });
}

// The best score in the profile the page logged when it read it back.
async function bestScoreOnLoad(page, load) {
  const profile = nextLine(page, /"BestScore":/, kPageTimeoutMs, "stored profile");
  await load();
  const text = await profile;
  return Number(/"BestScore":(-?\d+)/.exec(text)[1]);
}

// Width, height and the number of distinct colours of a PNG, decoded by the browser itself.
async function pictureFacts(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4)
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return { width: image.width, height: image.height, colours: colours.size };
  }, png.toString("base64"));
}

const server = await serve(opt.site);
const site = `http://127.0.0.1:${server.address().port}/`;
const profileDir = mkdtempSync(join(tmpdir(), "lava-leap-chromium-"));
let context;
try {
  context = await chromium.launchPersistentContext(profileDir, {
    executablePath: opt.chromium,
    headless: true,
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.getuid() !== 0,
    viewport: { width: 540, height: 960 },
    args: [
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      // Headless Chromium draws WebGL only on its software GPU.
      "--enable-unsafe-swiftshader",
      "--use-angle=swiftshader",
    ],
  });
  const page = context.pages()[0] ?? (await context.newPage());
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  // The game's own error lines, as its log writes them, until the test damages the settings.
  let echoErrors = true;
  page.on("console", (message) => {
    if (echoErrors && message.text().startsWith("[error]")) console.error(`page: ${message.text()}`);
  });

  // 1. The seeded run, stepped with the headless fixed step.
  const runLine = nextLine(page, /^run 1: /, kRunTimeoutMs, "run line");
  const started = Date.now();
  await page.goto(`${site}?headless&seed=${opt.seed}&runs=1&data-dir=${kDataDir}`);
  // A picture of the run under way, for a person to look at.
  const midRun = new Promise((done) => setTimeout(done, 4000)).then(() =>
    page.screenshot({ path: join(opt.out, "mid-run.png") }).catch(() => {}),
  );
  const line = await runLine;
  await midRun;
  writeFileSync(join(opt.out, "browser-line.txt"), line + "\n");
  console.log(`browser: ${line} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  const score = Number(/ score (\d+) /.exec(line)?.[1] ?? fail(`no score in "${line}"`));

  // 2. Home, played normally: its picture, and the best score read back from storage.
  // --verbose puts the profile the game reads back on the console.
  const homeUrl = `${site}?data-dir=${kDataDir}&verbose`;
  const best = await bestScoreOnLoad(page, () => page.goto(homeUrl));
  await page.waitForTimeout(1500);
  const png = await page.screenshot({ path: join(opt.out, "home.png") });
  const facts = await pictureFacts(page, png);
  console.log(`home.png: ${facts.width}x${facts.height}, ${facts.colours} colours`);
  if (facts.height <= facts.width) fail("the home screen is not portrait");
  if (facts.colours < 64) fail("the home screen shows fewer than 64 colours: is it drawn?");

  // Browsers hold sound back until the player does something; the first key lets it play.
  const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
  const before = await audioState();
  await page.keyboard.press("ArrowLeft");
  await page.waitForTimeout(300);
  const after = await audioState();
  console.log(`sound: ${before} before the first key, ${after} after it`);
  if (before !== "suspended" || after !== "running") fail("sound does not start on the first key");

  // 3. A reload finds the same best score.
  const reloaded = await bestScoreOnLoad(page, () => page.reload());
  console.log(`best score: ${score} in the run, ${best} at home, ${reloaded} after a reload`);
  if (best !== score || reloaded !== score) fail("the best score did not survive in storage");

  // 4. Damaged settings are kept aside and the game starts afresh, as on the desktop: the page
  // catches the reader's exception instead of stopping.
  const damaged = "/lava-leap-damaged";
  echoErrors = false;
  await page.evaluate((key) => localStorage.setItem(key, "{not json"), `${damaged}/settings.json`);
  const keptAside = nextLine(page, /kept aside as /, kPageTimeoutMs, "damaged settings kept aside");
  await page.goto(`${site}?data-dir=${damaged}`);
  console.log(`damaged settings: ${await keptAside}`);
  await page.waitForFunction(
    (key) => JSON.parse(localStorage.getItem(key) ?? "{}").PlayerSaveData !== undefined,
    `${damaged}/settings.json`,
    { timeout: kPageTimeoutMs },
  );
} finally {
  await context?.close();
  server.close();
  rmSync(profileDir, { recursive: true, force: true });
}

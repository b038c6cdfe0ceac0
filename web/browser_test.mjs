// The browser test of ./web.sh --test: plays a seeded headless run of the built page in Debian's
// chromium and writes its run line; then opens the home screen, takes its picture, sees sound
// start on the first key and reloads the page to see that the best score of that run was kept in
// the browser's storage; then it damages the stored settings to see them kept aside as on the
// desktop. Last, a phone plays the page by touch (phone_test.mjs).
//
//   node browser_test.mjs --site DIR --out DIR --driver DIR --seed N --chromium PATH
//
// --driver is the folder where npm installed playwright-core; --out holds the desktop's run line
// for the seed, native-line.txt. Exits non-zero on any failure.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { nextLine, pictureFacts } from "./page_checks.mjs";
import { phoneTest } from "./phone_test.mjs";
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

// The best score in the profile the page logged when it read it back.
async function bestScoreOnLoad(page, load) {
  const profile = nextLine(page, /"BestScore":/, kPageTimeoutMs, "stored profile");
  await load();
  const text = await profile;
  return Number(/"BestScore":(-?\d+)/.exec(text)[1]);
}

const server = await serve(opt.site);
const site = `http://127.0.0.1:${server.address().port}/`;
const profileDir = mkdtempSync(join(tmpdir(), "lava-leap-chromium-"));
const phoneProfileDir = mkdtempSync(join(tmpdir(), "lava-leap-phone-"));
const launchOptions = {
  executablePath: opt.chromium,
  headless: true,
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  chromiumSandbox: process.getuid() !== 0,
  args: [
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    // Headless Chromium draws WebGL only on its software GPU.
    "--enable-unsafe-swiftshader",
    "--use-angle=swiftshader",
  ],
};
let context;
try {
  context = await chromium.launchPersistentContext(profileDir, {
    ...launchOptions,
    viewport: { width: 540, height: 960 },
  });
  const page = context.pages()[0] ?? (await context.newPage());
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  // The game's own error lines, as its log writes them, until the test damages the settings.
  let echoErrors = true;
  page.on("console", (message) => {
    if (echoErrors && message.text().startsWith("[error]"))
      console.error(`page: ${message.text()}`);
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
  await context.close();

  // 5. The phone, in a browser of its own that has never seen the page.
  await phoneTest({
    chromium,
    launch: { profileDir: phoneProfileDir, options: launchOptions },
    site,
    server,
    out: opt.out,
    seed: opt.seed,
    nativeLine: readFileSync(join(opt.out, "native-line.txt"), "utf8").trim(),
  });
} finally {
  await context?.close();
  server.close();
  rmSync(profileDir, { recursive: true, force: true });
  rmSync(phoneProfileDir, { recursive: true, force: true });
}

// Finishes the built page in SITE_DIR as an installable app: adds the page's script, its manifest
// and the committed icons, writes the service worker with this build's version and files, and
// stores each file beside a Brotli and a gzip copy for serve.mjs to send as they are.
//
//   node pack_site.mjs WEB_DIR ICONS_DIR SITE_DIR
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [webDir, iconsDir, siteDir] = process.argv.slice(2);
const kIconSizes = [32, 48, 64, 128, 256];
// Pictures are compressed already: a second compression would only cost the server a look-up.
const kStoredAsIs = /\.png$/;

for (const file of readdirSync(siteDir, { recursive: true })) {
  if (/\.(br|gz)$/.test(file)) rmSync(join(siteDir, file));
}
copyFileSync(join(webDir, "app.js"), join(siteDir, "app.js"));
copyFileSync(join(webDir, "manifest.webmanifest"), join(siteDir, "manifest.webmanifest"));
mkdirSync(join(siteDir, "icons"), { recursive: true });
for (const size of kIconSizes) {
  const icon = join(iconsDir, "hicolor", `${size}x${size}`, "apps", "io.lavaleap.LavaLeap.png");
  copyFileSync(icon, join(siteDir, "icons", `${size}.png`));
}

// "./" is what the home screen and a bare address load; the page's query never names a file.
const files = [
  "./",
  "index.html",
  "index.js",
  "index.wasm",
  "index.data",
  "app.js",
  "manifest.webmanifest",
  ...kIconSizes.map((size) => `icons/${size}.png`),
];
const hash = createHash("sha256");
for (const file of files.slice(1)) hash.update(file).update(readFileSync(join(siteDir, file)));
const version = hash.digest("hex").slice(0, 16);
const worker = readFileSync(join(webDir, "sw.js"), "utf8")
  .replace("@VERSION@", version)
  .replace('"@FILES@"', JSON.stringify(files));
writeFileSync(join(siteDir, "sw.js"), worker);

for (const file of [...files.slice(1), "sw.js"]) {
  if (kStoredAsIs.test(file)) continue;
  const bytes = readFileSync(join(siteDir, file));
  writeFileSync(
    join(siteDir, file + ".br"),
    brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  );
  writeFileSync(join(siteDir, file + ".gz"), gzipSync(bytes, { level: 9 }));
}
console.log(`site ${siteDir}: build ${version}`);

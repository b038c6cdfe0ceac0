// Serves the built page on 127.0.0.1. As a program: `node serve.mjs SITE_DIR [PORT]` prints the
// address and serves until stopped. The browser test imports serve() to do the same on a free port.
//
// A file is sent as the Brotli or gzip copy pack_site.mjs stored beside it when the browser takes
// that encoding. Every answer must be checked again before use (the service worker keeps the
// build; the browser's own cache must not hold a stale sw.js), and one the browser already has is
// answered "not modified" with no body. The server counts the body bytes it sends, the network's
// cost of a visit, in `server.bytesSent`.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

function fileFacts(file) {
  try {
    const facts = statSync(file);
    return facts.isFile() ? facts : null;
  } catch {
    return null;
  }
}

// The encoded copy to send, or the file itself.
function chooseEncoding(file, acceptEncoding) {
  const taken = new Set(acceptEncoding.split(",").map((part) => part.split(";")[0].trim()));
  for (const [encoding, suffix] of [
    ["br", ".br"],
    ["gzip", ".gz"],
  ]) {
    const facts = taken.has(encoding) && fileFacts(file + suffix);
    if (facts) return { path: file + suffix, facts, encoding };
  }
  return { path: file, facts: fileFacts(file), encoding: null };
}

export function serve(siteDir, port = 0) {
  const root = resolve(siteDir);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    const sent =
      file.startsWith(root) && fileFacts(file)
        ? chooseEncoding(file, request.headers["accept-encoding"] ?? "")
        : null;
    if (!sent) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const tag = `"${sent.facts.size.toString(36)}-${Math.floor(sent.facts.mtimeMs).toString(36)}"`;
    const headers = {
      "Content-Type": kTypes[extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
      Vary: "Accept-Encoding",
    };
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
    headers["Content-Length"] = sent.facts.size;
    response.writeHead(200, headers);
    server.bytesSent += sent.facts.size;
    createReadStream(sent.path).pipe(response);
  });
  server.bytesSent = 0;
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [siteDir, port = "8080"] = process.argv.slice(2);
  const server = await serve(siteDir, Number(port));
  console.log(`Lava Leap is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}

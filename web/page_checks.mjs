// What the browser tests ask of a page: console lines, and facts of its pictures.

// Resolves with the first console line matching `pattern`, from now on.
export function nextLine(page, pattern, timeoutMs, what) {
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

// Width, height and the number of distinct colours of a PNG, decoded by the browser itself.
export async function pictureFacts(page, png) {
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

// The share of pixels that differ between two PNGs of one size, from 0 to 1.
export async function pictureChange(page, before, after) {
  return page.evaluate(
    async ([a, b]) => {
      const pixels = async (base64) => {
        const image = new Image();
        image.src = "data:image/png;base64," + base64;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height).data;
      };
      const [first, second] = [await pixels(a), await pixels(b)];
      if (first.length !== second.length) return 1;
      let changed = 0;
      for (let i = 0; i < first.length; i += 4) {
        const step =
          Math.abs(first[i] - second[i]) +
          Math.abs(first[i + 1] - second[i + 1]) +
          Math.abs(first[i + 2] - second[i + 2]);
        if (step > 48) ++changed;
      }
      return changed / (first.length / 4);
    },
    [before.toString("base64"), after.toString("base64")],
  );
}

// Shared by the browser smoke test and the browser benchmarks: a static
// server on 127.0.0.1 for build-web/, the site's files, Debian's chromium
// driven by puppeteer-core, and the page's pictures as raw pixels.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

// puppeteer-core lives outside the clone (scripts/web.sh installs it).
const modules = process.env.RIVALSNAKE_NODE_MODULES;
if (!modules) {
  throw new Error('RIVALSNAKE_NODE_MODULES is not set: run through scripts/web.sh');
}
const puppeteer = createRequire(path.join(modules, 'x.js'))('puppeteer-core');

export const WIDTH = 700;
export const HEIGHT = 530;

// The name of the site's file of the game with this extension (.js, .wasm,
// .data), named by its hash.
export function siteFile(site, ext) {
  const pattern = new RegExp(`^rivalsnake\\.[0-9a-f]{12}\\${ext}$`);
  const found = fs.readdirSync(site).filter((f) => pattern.test(f));
  if (found.length !== 1) {
    throw new Error(`${site} holds ${found.length} files rivalsnake.<hash>${ext}`);
  }
  return found[0];
}

// Where the game's file `name` lies in the site's .data file, [start, end],
// by the package's index in the game's script (a minifier may write the
// index's keys without quotes).
export function packagedRange(site, name) {
  const js = fs.readFileSync(path.join(site, siteFile(site, '.js')), 'utf8');
  const file = name.replace(/\./g, '\\.');
  const at = new RegExp(`"?filename"?:\\s*"/${file}",\\s*"?start"?:\\s*(\\d+),\\s*"?end"?:\\s*(\\d+)`).exec(js);
  if (!at) {
    throw new Error(`the game's script in ${site} does not say where ${name} lies in its .data file`);
  }
  return [Number(at[1]), Number(at[2])];
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the files of one folder, nothing above it; resolves to the server
// and its base URL. `replace` gives some files other contents (a Buffer) or
// none at all (null), as a broken copy on a server would. As the README's
// server settings do, it sends a file's .br (or else .gz) copy to a browser
// that takes it, unless `compressed` is false, and lets browsers keep every
// file but the page for good. `server.sent` lists what it sent: [name,
// encoding or 'identity'].
export async function startServer(root, replace = {}, { compressed = true, port = 0 } = {}) {
  const base = path.resolve(root);
  const sent = [];
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const swapped = Object.hasOwn(replace, path.basename(file));
    const accepted = compressed && !swapped ? String(req.headers['accept-encoding'] || '') : '';
    const encoding = [['br', '.br'], ['gzip', '.gz']].find(([e, ext]) =>
      new RegExp(`\\b${e}\\b`).test(accepted) && fs.existsSync(file + ext));
    const read = swapped ? (f, done) => done(replace[path.basename(file)] ? null : new Error('gone'),
      replace[path.basename(file)]) : fs.readFile;
    read(encoding ? file + encoding[1] : file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': path.basename(file) === 'index.html' ? 'no-cache' : 'public, max-age=31536000, immutable',
        Vary: 'Accept-Encoding',
      };
      if (encoding) {
        headers['Content-Encoding'] = encoding[0];
      }
      sent.push([path.basename(file), encoding ? encoding[0] : 'identity']);
      res.writeHead(200, headers);
      res.end(data);
    });
  });
  server.sent = sent;
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// Debian's chromium, headless, in a new empty profile that is removed on close;
// `extra` are further switches.
export async function launchChromium(extra = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rivalsnake-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    ...extra,
  ];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox'); // chromium refuses its sandbox to root
  }
  const browser = await puppeteer.launch({
    executablePath: process.env.RIVALSNAKE_CHROMIUM || '/usr/bin/chromium',
    ignoreDefaultArgs: true,
    headless: false, // the flag is in args, as given
    args,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// The value of a JavaScript expression in the page. Unlike page.evaluate,
// which acts as a user gesture and so would let the page start its sound,
// this reads the page as an onlooker.
export async function peek(page, expression) {
  if (!page.rivalsnakeSession) {
    page.rivalsnakeSession = await page.createCDPSession();
  }
  const { result, exceptionDetails } = await page.rivalsnakeSession.send('Runtime.evaluate', {
    expression,
    returnByValue: true,
    userGesture: false,
  });
  if (exceptionDetails) {
    throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  }
  return result.value;
}

// Waits until the expression is true in the page (read with peek).
export async function waitFor(page, expression, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await peek(page, expression)) {
      return;
    }
    if (Date.now() > end) {
      throw new Error(`still not true after ${timeoutMs} ms: ${expression}`);
    }
    await sleep(50);
  }
}

// Pictures of the canvas until one passes the test, for at most timeoutMs:
// the first that passes, or the last one taken.
// `take` takes the picture (canvasPicture, what the page shows, by default).
export async function waitForPicture(page, test, timeoutMs, take = canvasPicture) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const picture = await take(page);
    if ((await test(picture)) || Date.now() > end) {
      return picture;
    }
    await sleep(50);
  }
}

// The page laid out so that the canvas is shown at exactly 700 x 530 CSS
// pixels: the window as wide and tall as the page's own fitting asks.
export async function showAtNaturalSize(page) {
  const below = await peek(page, "document.getElementById('below').offsetHeight");
  await page.setViewport({ width: WIDTH + 16, height: HEIGHT + below + 16 });
  await waitFor(
    page,
    `(() => { const r = document.getElementById('canvas').getBoundingClientRect();
              return r.width === ${WIDTH} && r.height === ${HEIGHT}; })()`,
    5000,
  );
}

// A key held long enough for the game to see it held on a tick of its 60 Hz
// frame timer (it reads held arrows on the ticks).
export async function holdKey(page, key, ms = 100) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}

// What the canvas shows, as { width, height, rgb } with 3 bytes a pixel.
export async function canvasPicture(page) {
  const box = await peek(
    page,
    `(() => { const r = document.getElementById('canvas').getBoundingClientRect();
              return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`,
  );
  const png = await page.screenshot({
    clip: { x: box.x, y: box.y, width: box.width, height: box.height },
  });
  return decodePng(png);
}

// Pixels the page holds, as { width, height, rgb } with 3 bytes a pixel, or
// null: `expression`, evaluated in the page, gives { width, height, rgba,
// bottomUp } (R, G, B, A bytes, the rows from the bottom up when bottomUp, as
// WebGL reads them back) or null. Made RGB in the page, so that a quarter
// fewer bytes cross to the test.
export async function pagePixels(page, expression) {
  const got = await peek(
    page,
    `(() => { const p = ${expression};
              if (!p) { return null; }
              const w = p.width, h = p.height, rgba = p.rgba;
              const rgb = new Uint8Array(3 * w * h);
              for (let y = 0; y < h; y++) {
                const row = p.bottomUp ? h - 1 - y : y;
                for (let x = 0; x < w; x++) {
                  const from = 4 * (row * w + x), to = 3 * (y * w + x);
                  rgb[to] = rgba[from]; rgb[to + 1] = rgba[from + 1]; rgb[to + 2] = rgba[from + 2];
                }
              }
              let text = '';
              for (let i = 0; i < rgb.length; i += 0x8000) {
                text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
              }
              return { width: w, height: h, rgb: btoa(text) }; })()`,
  );
  return got && { width: got.width, height: got.height, rgb: Buffer.from(got.rgb, 'base64') };
}

// The game's own 700 x 530 picture, read from the canvas (which keeps it),
// whatever size the page shows it at.
export function canvasPixels(page) {
  return pagePixels(
    page,
    `(() => { const gl = Module.ctx; const w = ${WIDTH}, h = ${HEIGHT};
              const rgba = new Uint8Array(4 * w * h);
              gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
              return { width: w, height: h, rgba, bottomUp: true }; })()`,
  );
}

// A PNG (file name or buffer) as raw RGB, through ImageMagick.
export function decodePng(png) {
  const convert = fs.existsSync('/usr/bin/convert') ? '/usr/bin/convert' : 'convert';
  const input = typeof png === 'string' ? png : 'png:-';
  const size = execFileSync(convert, [input, '-format', '%w %h', 'info:'], {
    input: typeof png === 'string' ? undefined : png,
  })
    .toString()
    .trim()
    .split(' ')
    .map(Number);
  const rgb = execFileSync(convert, [input, '-alpha', 'off', '-depth', '8', 'rgb:-'], {
    input: typeof png === 'string' ? undefined : png,
    maxBuffer: 64 * 1024 * 1024,
  });
  return { width: size[0], height: size[1], rgb };
}

export function savePng(picture, file) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const convert = fs.existsSync('/usr/bin/convert') ? '/usr/bin/convert' : 'convert';
  execFileSync(convert, ['-size', `${picture.width}x${picture.height}`, '-depth', '8', 'rgb:-', file], {
    input: picture.rgb,
  });
}

export function pixel(picture, x, y) {
  const i = 3 * (y * picture.width + x);
  return [picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]];
}

// Pixels of the rectangle [x0, x1) x [y0, y1) where any channel of the two
// pictures differs by more than the tolerance.
export function countDifferences(a, b, [x0, y0, x1, y1], tolerance) {
  let count = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const p = pixel(a, x, y);
      const q = pixel(b, x, y);
      if (p.some((v, k) => Math.abs(v - q[k]) > tolerance)) {
        count++;
      }
    }
  }
  return count;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

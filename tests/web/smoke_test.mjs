// The browser build played in headless Chromium as a player would: the page
// opens on the title, shown once, ENTER starts the game with sound, the board,
// the rest after a run into the wall and the game-over screen match the
// desktop game's, the arrows steer, ESC leaves the game-over notice, and
// WebGL reports no error on the way.
//   node tests/web/smoke_test.mjs <build-web> <native-pictures> <desktop-icons>
// The native pictures (title.png, field.png, rest.png, game-over.png) come
// from native_pictures.sh, running beside this test; the desktop icons from
// the desktop build (its icons/ folder), which the site's must equal.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  HEIGHT,
  WIDTH,
  canvasPicture,
  canvasPixels,
  countDifferences,
  decodePng,
  holdKey,
  launchChromium,
  packagedRange,
  pagePixels,
  peek,
  pixel,
  savePng,
  showAtNaturalSize,
  siteFile,
  sleep,
  startServer,
  waitFor,
  waitForPicture,
} from './browser.mjs';

const [site, nativeDir, desktopIcons] = process.argv.slice(2);
if (!site || !nativeDir || !desktopIcons) {
  console.error('usage: node smoke_test.mjs <build-web> <native-pictures> <desktop-icons>');
  process.exit(2);
}
// Pictures of failed comparisons are kept here for a look.
const failedShots = path.join(path.resolve(site), 'build', 'smoke-test');

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed++;
    console.log(`ok - ${name}${detail ? ` (${detail})` : ''}`);
  } else {
    failed++;
    console.log(`not ok - ${name}${detail ? `: ${detail}` : ''}`);
  }
  return ok;
}

// Share of pixels that differ by more than a small tolerance in each area.
function shares(web, native, areas) {
  return areas.map(([x0, y0, x1, y1]) => {
    const n = countDifferences(web, native, [x0, y0, x1, y1], 24);
    return n / ((x1 - x0) * (y1 - y0));
  });
}

// The board outside the field (head-up bar and walls) never holds a snake
// part or food at the start of play; the field holds three parts and a meal.
const FIELD = [50, 80, 650, 480];
const OUTSIDE = [
  [0, 0, WIDTH, 80],
  [0, 480, WIDTH, HEIGHT],
  [0, 80, 50, 480],
  [650, 80, WIDTH, 480],
];

const isYellow = ([r, g, b]) => r > 200 && g > 150 && g < 230 && b < 90;
const isRed = ([r, g, b]) => r > 200 && g < 60 && b < 60;

// The most yellow pixels on one row of the field: a snake lying across it
// shows three parts side by side, a snake going down or a meal one.
function widestYellowRow(picture) {
  let best = 0;
  let bestX = 0;
  for (let y = FIELD[1]; y < FIELD[3]; y++) {
    let count = 0;
    let sumX = 0;
    for (let x = FIELD[0]; x < FIELD[2]; x++) {
      if (isYellow(pixel(picture, x, y))) {
        count++;
        sumX += x;
      }
    }
    if (count > best) {
      best = count;
      bestX = sumX / count;
    }
  }
  return { count: best, meanX: bestX };
}

// Red pixels of the hearts in the head-up bar: one heart a life.
function heartPixels(picture) {
  let count = 0;
  for (let y = 0; y < 30; y++) {
    for (let x = 45; x < 170; x++) {
      if (isRed(pixel(picture, x, y))) {
        count++;
      }
    }
  }
  return count;
}

// The red head of a snake that ran down into the bottom wall.
const headInWall = (picture) => isRed(pixel(picture, 100, 490));

// Black below the head-up bar round the white "GAME OVER".
function isGameOver(picture) {
  let bright = 0;
  for (let y = 32; y < HEIGHT; y += 2) {
    for (let x = 0; x < WIDTH; x += 2) {
      const [r, g, b] = pixel(picture, x, y);
      const banner = x >= 110 && x < 600 && y >= 165 && y < 260;
      const line = x >= 265 && x < 525 && y >= 312 && y < 342;
      if (r + g + b > 384) {
        if (!banner && !line) {
          return false;
        }
        bright++;
      }
    }
  }
  return bright > 500;
}

// A picture of the desktop game's, once native_pictures.sh, running beside
// this test, has taken it.
async function nativePicture(name) {
  const file = path.join(nativeDir, `${name}.png`);
  for (let t = 0; t < 600 && !fs.existsSync(file); t++) {
    if (fs.existsSync(path.join(nativeDir, 'failed'))) {
      throw new Error(`the desktop game's ${name} picture could not be taken`);
    }
    await sleep(100);
  }
  return decodePng(file);
}

// The title picture as the browser's own decoder gave it to the game (R, G,
// B, A bytes kept by web/picture.js), as RGB; null if there is none.
function decodedTitlePicture(page) {
  return pagePixels(
    page,
    `(() => { const p = Module.rivalsnakePictures && Module.rivalsnakePictures['/intro.jpg'];
              return p ? { width: p.width, height: p.height, rgba: p.data } : null; })()`,
  );
}

const webglFault = /GL_INVALID|WebGL: |feedback loop|CONTEXT_LOST|Aborted\(/i;

const { server, url } = await startServer(site);
const { browser, close } = await launchChromium();
const servers = [server];
const messages = [];
let exitCode = 1;
// A page in a window of its own, which stays visible (and so keeps drawing)
// beside the others.
async function freshPage() {
  const context = await browser.createBrowserContext();
  return context.newPage();
}

const messageOf = (page) => peek(page, "document.getElementById('message').textContent");
const noticeShown = (page) => peek(page, "!document.getElementById('notice').hidden");

// The page's notice once it says something that passes the test; '' if none
// does within the time.
async function noticeWhen(page, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await noticeShown(page)) {
      const text = await messageOf(page);
      if (test(text)) {
        return text;
      }
    }
    await sleep(50);
  }
  return (await noticeShown(page)) ? await messageOf(page) : '';
}

// A page on the game, its title shown and its sound running after a key.
async function startedTitle(viewport) {
  const page = await freshPage();
  page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));
  if (viewport) {
    await page.setViewport(viewport);
  }
  await page.goto(url);
  await waitFor(page, 'window.Module && Module.calledRun === true && !!Module.ctx', 30000);
  await waitFor(page, "document.getElementById('notice').hidden", 10000);
  return page;
}

const [jsFile, wasmFile, dataFile] = ['.js', '.wasm', '.data'].map((ext) => siteFile(site, ext));
const quoted = (name) => name.replace(/\./g, '\\.');

// The .data file with the title picture's bytes between its first and last
// two (its start and end markers) zeroed: of the same size, so the page
// takes it, and a JPEG by its markers.
function damagedPicture() {
  const data = Buffer.from(fs.readFileSync(path.join(site, dataFile)));
  const [start, end] = packagedRange(site, 'intro.jpg');
  data.fill(0, start + 2, end - 2);
  return data;
}

// Files missing, cut short or damaged on the server, and the page opened from
// a file: one plain sentence each, what is wrong and what to do.
async function loadFaults() {
  const wasm = fs.readFileSync(path.join(site, wasmFile));
  const damaged = Buffer.from(wasm);
  damaged.fill(0x55, 8, 4096); // past the header: the module's sections
  const missing = (name) => new RegExp(`^${quoted(name)} is missing from the server: copy all the files`);
  // Sizes in bytes, with thousands separated, where megabytes would agree.
  const bytes = (n) => n.toLocaleString('en-US');
  const cases = [
    ['the .js file missing', { [jsFile]: null }, missing(jsFile)],
    ['the .wasm file missing', { [wasmFile]: null }, missing(wasmFile)],
    ['the .data file missing', { [dataFile]: null }, missing(dataFile)],
    ['the .wasm file cut in half', { [wasmFile]: wasm.subarray(0, wasm.length >> 1) },
      new RegExp(`^${quoted(wasmFile)} on the server is [\\d.]+ MB where the game’s is [\\d.]+ MB: copy it there again`)],
    ['the .wasm file 100 bytes short', { [wasmFile]: wasm.subarray(0, wasm.length - 100) },
      new RegExp(`^${quoted(wasmFile)} on the server is ${bytes(wasm.length - 100)} bytes where the game’s is ` +
        `${bytes(wasm.length)} bytes: copy it there again`)],
    ['the .wasm file damaged', { [wasmFile]: damaged }, new RegExp(`^${quoted(wasmFile)} is damaged \\(.+\\): copy it`)],
    // The browser's decoder cannot read it; its end markers are whole.
    ['the title picture\'s data damaged', { [dataFile]: damagedPicture() },
      /^The game stopped \(status -?\d+\): rivalsnake: asset "intro\.jpg" cannot be read or decoded in /],
  ];
  await Promise.all(cases.map(async ([name, replace, expected]) => {
    const broken = await startServer(site, replace);
    servers.push(broken.server);
    const page = await freshPage();
    await page.goto(broken.url);
    const text = await noticeWhen(page, (t) => expected.test(t), 10000);
    check(`${name}: the page says so`, expected.test(text), text);
    await page.close();
  }));
  const page = await freshPage();
  await page.goto(`file://${path.resolve(site, 'index.html')}`);
  const text = await noticeWhen(page, (t) => t.startsWith('Opened as a file'), 5000);
  check('opened from a file: the page says to serve it', /^Opened as a file, .* web server/.test(text), text);
  await page.close();

  // A browser with WebGL turned off.
  const plain = await launchChromium(['--disable-webgl']);
  try {
    const p = await plain.browser.newPage();
    await p.goto(url);
    const t = await noticeWhen(p, (x) => x.includes('WebGL'), 5000);
    check('without WebGL the page says the game needs it', /^This game needs WebGL/.test(t) &&
      !/reload/i.test(t), t);
  } finally {
    await plain.close();
  }
}

// The browser takes the graphics away: the page says so, the sound stops and
// a button starts the game again.
async function graphicsLost() {
  const page = await startedTitle();
  await page.keyboard.press('Enter');
  await waitFor(page, "Module.SDL2.audioContext.state === 'running'", 5000).catch(() => {});
  await peek(page, "Module.ctx.getExtension('WEBGL_lose_context').loseContext(), true");
  const text = await noticeWhen(page, (t) => t.includes('graphics'), 5000);
  const state = await peek(page, `({ audio: Module.SDL2.audioContext.state,
                                     again: !document.getElementById('again').hidden })`);
  check('when the graphics are lost the page says so and the sound stops',
    /graphics stopped/.test(text) && state.audio !== 'running' && state.again, `${text} ${JSON.stringify(state)}`);
  await sleep(500);
  check('the sound stays stopped after a key', await (async () => {
    await page.keyboard.press('ArrowLeft');
    await sleep(300);
    return (await peek(page, 'Module.SDL2.audioContext.state')) !== 'running';
  })());
  await page.click('#again');
  await page.waitForNavigation({ timeout: 10000 }).catch(() => {});
  await waitFor(page, 'window.Module && Module.calledRun === true && !!Module.ctx', 30000).catch(() => {});
  const title = await waitForPicture(page, isTitle, 10000);
  check('"Start again" brings the title back', isTitle(title));
  await page.close();
}

// The red and yellow letters of the title picture.
const isTitle = (p) => isRed(pixel(p, 135, 130)) && isYellow(pixel(p, 400, 130));

// A hidden tab is silent and sounds again when shown.
async function hiddenTab() {
  const page = await startedTitle();
  await page.keyboard.press('a'); // a key the game ignores, which lets the sound start
  await waitFor(page, "Module.SDL2.audioContext.state === 'running'", 5000).catch(() => {});
  const other = await page.browserContext().newPage(); // a tab beside it, in front
  await other.bringToFront();
  await waitFor(page, 'document.hidden', 5000).catch(() => {});
  await sleep(300);
  const hidden = await peek(page, '[document.hidden, Module.SDL2.audioContext.state]');
  await page.bringToFront();
  await waitFor(page, "!document.hidden && Module.SDL2.audioContext.state === 'running'", 5000).catch(() => {});
  const shown = await peek(page, '[document.hidden, Module.SDL2.audioContext.state]');
  check('a hidden tab suspends its sound and resumes it when shown',
    hidden[0] && hidden[1] === 'suspended' && !shown[0] && shown[1] === 'running',
    `hidden: ${hidden[1]}, shown again: ${shown[1]}`);
  await other.close();
  await page.close();
}

// A changed frame draws only what changed on the canvas, which keeps the
// frame before it. At chosen moments of play, shots flying, the window loses
// the focus and gets it back, and the game draws the frame it shows again,
// whole: that redraw must be the frame on the canvas, pixel for pixel. Each
// flip's picture is hashed just before it is shown; no flip shows an
// unchanged frame but a redraw, so a correct redraw is a flip with the same
// hash as the one before it, among the next few.
async function changedFramesMatchWholeOnes() {
  const page = await startedTitle();
  await peek(page, `(() => {
    const gl = Module.ctx;
    const rgba = new Uint8Array(4 * ${WIDTH} * ${HEIGHT});
    window.rivalsnakeShown = [];
    window.rivalsnakeRedraw = false;
    const original = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      gl.readPixels(0, 0, ${WIDTH}, ${HEIGHT}, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
      let h = 2166136261;
      for (let i = 0; i < rgba.length; i += 4) {
        h = Math.imul(h ^ (rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16)), 16777619);
      }
      window.rivalsnakeShown.push(h >>> 0);
      if (window.rivalsnakeRedraw) {
        window.rivalsnakeRedraw = false;
        setTimeout(() => {
          window.dispatchEvent(new FocusEvent('blur'));
          window.dispatchEvent(new FocusEvent('focus'));
        }, 0);
      }
      return original(callback);
    };
    return true; })()`);
  // Past the title's fade-out, whose frames are shown as drawn and are not
  // drawn again.
  await page.keyboard.press('Enter');
  await waitForPicture(page, (p) => !isTitle(p) && isGrey(pixel(p, 10, 255)), 5000, canvasPixels);
  const moments = 8;
  let redrawn = 0;
  const misses = [];
  for (let m = 0; m < moments; m++) {
    await page.keyboard.press('Space');
    await sleep(120 + 90 * m);
    const at = await peek(page, 'window.rivalsnakeShown.length');
    await peek(page, 'window.rivalsnakeRedraw = true');
    await waitFor(page, `window.rivalsnakeShown.length >= ${at + 5}`, 4000).catch(() => {});
    const shown = await peek(page, `window.rivalsnakeShown.slice(${at}, ${at + 5})`);
    let same = false;
    for (let i = 1; i < shown.length; i++) {
      same = same || shown[i] === shown[i - 1];
    }
    if (same) {
      redrawn++;
    } else {
      misses.push(`moment ${m}: ${shown.length} flips, no redraw like its frame`);
    }
  }
  check('frames drawn in part are the frames drawn whole, at chosen moments', redrawn === moments,
    misses.length > 0 ? misses.join('; ') : `${moments} moments`);
  await page.close();
}

// The canvas at the largest whole step that fits, crisp; below its own size
// shrunk smoothly; the same shape always. At 3840 x 2160 the legend beside
// the picture leaves room for 4 x.
async function scaling() {
  const page = await startedTitle({ width: 1280, height: 800 });
  const nativeTitle = await nativePicture('title');
  const size = () => peek(page, `(() => { const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { width: r.width, height: r.height, rendering: getComputedStyle(c).imageRendering }; })()`);
  // Every pixel of the picture a step x step block of the desktop's colour,
  // but for the blocks this counts.
  const blocksDiffering = (big, step) => {
    let blocks = 0;
    for (let y = 0; y < HEIGHT; y += 7) {
      for (let x = 0; x < WIDTH; x += 7) {
        const want = pixel(nativeTitle, x, y);
        let same = true;
        for (let k = 0; k < step * step && same; k++) {
          const got = pixel(big, step * x + (k % step), step * y + Math.floor(k / step));
          same = got.every((v, c) => Math.abs(v - want[c]) <= 24);
        }
        blocks += same ? 0 : 1;
      }
    }
    return blocks;
  };
  for (const [width, height, step] of [[1280, 800, 1], [3840, 2160, 4], [1600, 1200, 2], [500, 420, 0]]) {
    await page.setViewport({ width, height });
    const fits = (shown) => (step > 0
      ? shown.width === 700 * step && shown.height === 530 * step && shown.rendering === 'pixelated'
      : shown.width < 700 && shown.rendering !== 'pixelated' &&
        Math.abs(shown.width / shown.height - WIDTH / HEIGHT) < 0.01);
    // The page fits the picture to the new window, and the game draws it
    // again at the new size, each in its own time: both are waited for.
    let shown = await size();
    for (const end = Date.now() + 3000; !fits(shown) && Date.now() < end; shown = await size()) {
      await sleep(50);
    }
    check(`a ${width} x ${height} window shows the picture ${step > 0 ? `at ${step} x, crisp` : 'shrunk smoothly'}`,
      fits(shown), `${shown.width} x ${shown.height}, image-rendering ${shown.rendering}`);
    if (step === 4) {
      const big = await waitForPicture(page, (p) => blocksDiffering(p, 4) < 60, 3000);
      const blocks = blocksDiffering(big, 4);
      check('at 4 x every pixel of the title is a sharp 4 x 4 block', blocks < 60, `${blocks} blocks differ`);
    }
  }
  await page.close();
}

// Where the picture and the legend lie, in CSS pixels of the page: the
// legend's box wide and tall enough for all it holds (the sound line too,
// shown or not).
const layoutOf = (page) => peek(page, `(() => {
  const c = document.getElementById('canvas').getBoundingClientRect();
  const below = document.getElementById('below');
  const parts = [below, ...below.querySelectorAll('li, p')].map((e) => e.getBoundingClientRect())
    .filter((r) => r.width > 0);
  const x0 = Math.min(...parts.map((r) => r.left)), y0 = Math.min(...parts.map((r) => r.top));
  const l = { x: x0, y: y0, width: Math.max(...parts.map((r) => r.right)) - x0,
              height: Math.max(...parts.map((r) => r.bottom)) - y0 };
  const q = document.getElementById('quit').getBoundingClientRect();
  return { x: c.x, y: c.y, width: c.width, height: c.height,
           rendering: getComputedStyle(document.getElementById('canvas')).imageRendering,
           legend: { x: l.x, y: l.y, width: l.width, height: l.height },
           quit: { x: q.x + q.width / 2, y: q.y + q.height / 2, shown: q.width > 0 },
           ratio: window.devicePixelRatio, page: [innerWidth, innerHeight],
           scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight] }; })()`);
const inside = (box, [width, height]) => box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.01 &&
  box.y + box.height <= height + 0.01;
const apart = (a, b) => a.x + a.width <= b.x + 0.01 || b.x + b.width <= a.x + 0.01 ||
  a.y + a.height <= b.y + 0.01 || b.y + b.height <= a.y + 0.01;
const whole = (v) => Math.abs(v - Math.round(v)) < 0.05;

// At every window size the picture and the legend (with the sound line the
// page shows before any key) lie inside the window, apart; where a whole
// step of device pixels fits, the picture is the largest such step, crisp,
// on whole device pixels; full screen at 1920 x 1080 it is 2 x, the legend
// beside it.
async function fitsEveryWindow() {
  const page = await startedTitle({ width: 800, height: 600 });
  const cases = [
    [500, 420, 1, 0], [600, 480, 1, 0], [800, 500, 1, 0], [1280, 560, 1, 1],
    [1280, 800, 1.25, 1], [1280, 800, 1.5, 2], [1920, 1080, 1, 2],
  ];
  const words = await peek(page, "document.getElementById('keys').innerText + ' ' + " +
    "document.getElementById('sound').textContent.replace(/\\s+/g, ' ')");
  check('on a keyboard the legend says SPACE shoot, as the title does, and the sound line click or key',
    /SPACE\s+shoot/.test(words) && !/\bfire\b|\btap\b/i.test(words) &&
      /click the game or press a key to hear it/.test(words), JSON.stringify(words));
  for (const [width, height, ratio, step] of cases) {
    // An emulated change of the ratio alone tells the page nothing (a real
    // one does), so the window changes size with it.
    await page.setViewport({ width: width - 1, height, deviceScaleFactor: ratio });
    await sleep(50);
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
    await sleep(150);
    const box = await layoutOf(page);
    const device = box.width * ratio / WIDTH;
    const crisp = box.rendering === 'pixelated';
    const stepOk = step === 0 ? !crisp || whole(device)
      : whole(device) && Math.round(device) === step && whole(box.height * ratio / HEIGHT * step) &&
        crisp && whole(box.x * ratio) && whole(box.y * ratio);
    check(`${width} x ${height} at ratio ${ratio}: picture and legend inside the window` +
      (step > 0 ? `, ${step} device pixels a game pixel, crisp` : ''),
    inside(box, box.page) && inside(box.legend, box.page) && apart(box, box.legend) && stepOk &&
      box.scroll[0] <= width && box.scroll[1] <= height,
    `picture ${box.width} x ${box.height} at ${box.x}, ${box.y} (${device.toFixed(3)} device pixels a game ` +
      `pixel, ${box.rendering}), legend ${JSON.stringify(box.legend)}`);
  }
  // At 720 x 560 the legend below or beside leaves room for less than 1 x;
  // once the game has started it folds away for the whole step.
  await page.setViewport({ width: 720, height: 560 });
  await sleep(150);
  const title = await layoutOf(page);
  await page.keyboard.press('Enter');
  await sleep(300);
  const play = await layoutOf(page);
  const folded = await peek(page, "getComputedStyle(document.getElementById('below')).visibility === 'hidden'");
  check('at 720 x 560 the legend folds away in play for the 1 x step',
    title.width < WIDTH && play.width === WIDTH && play.height === HEIGHT && play.rendering === 'pixelated' &&
      inside(play, play.page) && folded,
    `${title.width} x ${title.height} on the title, ${play.width} x ${play.height} in play, legend ` +
      `${folded ? 'folded' : 'shown'}`);
  await page.close();
}

// A page on an emulated phone's screen of width x height, touch and all,
// once the game runs and the loading notice is gone.
async function phonePage(width, height) {
  const page = await freshPage();
  await page.emulate({
    viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: width > height },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
  });
  await page.goto(url);
  await waitFor(page, 'window.Module && Module.calledRun === true && !!Module.ctx', 30000);
  await waitFor(page, "document.getElementById('notice').hidden", 10000);
  return page;
}

// A phone in landscape: the picture has the same size and place when the
// browser's bars go (the window taller) and come back; in portrait it is as
// wide as the screen, the touch hints below it. The page's words are a touch
// screen's.
async function phoneLayout() {
  const where = (b) => `${b.width} x ${b.height} at ${b.x}, ${b.y}`;
  for (const [width, height] of [[640, 360], [844, 390], [915, 412]]) {
    const page = await phonePage(width, height);
    const first = await layoutOf(page);
    const seen = [];
    for (const h of [height + 56, height, height + 30]) {
      await page.setViewport({ width, height: h, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
        isLandscape: true });
      await sleep(150);
      seen.push(await layoutOf(page));
    }
    const same = seen.every((b) => ['x', 'y', 'width', 'height'].every((k) => Math.abs(b[k] - first[k]) < 0.01));
    check(`landscape ${width} x ${height}: the picture stays put as the bars move`,
      same && inside(first, [width, height]) && inside(first.legend, [width, height]) && apart(first, first.legend),
      `first ${where(first)}, then ${seen.map(where).join('; ')}`);
    await page.close();
  }
  const page = await phonePage(390, 844);
  const box = await layoutOf(page);
  check('portrait 390 x 844: the picture as wide as the screen, the touch hints below it',
    box.width >= 389.5 && box.width <= 390 && inside(box, [390, 844]) && box.quit.shown &&
      box.quit.y > box.y + box.height && box.quit.y < 844 && inside(box.legend, [390, 844]),
    `${where(box)}, quit at ${box.quit.x}, ${box.quit.y}`);
  // The sound line's words whether it shows or not (the sound may run).
  const words = await peek(page, "document.getElementById('touch-keys').innerText + ' ' + " +
    "document.getElementById('sound').textContent.replace(/\\s+/g, ' ')");
  check('on a touch screen the page says tap, and shoot as the title does',
    /tap the game to hear it/.test(words) && /tap: start, then shoot/.test(words) &&
      !/click|press a key|\bfire\b/i.test(words), JSON.stringify(words));
  await page.close();
}

// While the tab is hidden the game's clock stands still: the snake's head is
// on the same cell in the last frame before the tab is hidden and the first
// after it is shown again, and the steps after that come at the usual pace,
// none crowded in. Each frame's head is read at its flip: left alone, the
// snake goes down the field's third column.
async function hiddenClock() {
  const page = await freshPage();
  await page.evaluateOnNewDocument(() => {
    const heads = [];
    window.rivalsnakeHeads = heads;
    const px = new Uint8Array(4);
    const original = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      const gl = window.Module && Module.ctx;
      if (gl) {
        let row = -1;
        for (let r = 0; r < 20; r++) {
          gl.readPixels(100, 530 - 1 - (90 + 20 * r), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
          if (px[0] > 200 && px[1] > 150 && px[1] < 230 && px[2] < 90) {
            row = r;
          }
        }
        heads.push({ t: performance.now(), row, hidden: document.hidden });
      }
      return original(callback);
    };
    window.rivalsnakeShown = [];
    document.addEventListener('visibilitychange', () => {
      window.rivalsnakeShown.push({ t: performance.now(), hidden: document.hidden });
    });
  });
  await page.goto(url);
  await waitFor(page, 'window.Module && Module.calledRun === true && !!Module.ctx', 30000);
  await waitFor(page, "document.getElementById('notice').hidden", 10000);
  await sleep(1000);
  const startedAt = await peek(page, 'performance.now()');
  await page.keyboard.press('Enter');
  // Hidden once the head is a few cells down, for 3 s: time for the snake
  // to reach the wall had its clock run on.
  await waitFor(page, `window.rivalsnakeHeads.some((h) => h.t > ${startedAt + 1000} && h.row >= 3)`, 8000);
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await waitFor(page, 'document.hidden', 5000);
  await sleep(3000);
  await page.bringToFront();
  await waitFor(page, '!document.hidden', 5000);
  await sleep(1200);
  const { heads, shown } = await peek(page, '({ heads: window.rivalsnakeHeads, shown: window.rivalsnakeShown })');
  const hidAt = shown.find((e) => e.hidden);
  const backAt = shown.find((e) => !e.hidden && hidAt && e.t > hidAt.t);
  const before = heads.filter((h) => hidAt && h.t < hidAt.t).pop();
  const after = heads.filter((h) => backAt && h.t > backAt.t);
  const second = after.filter((h) => h.t < after[0]?.t + 1000);
  const steps = second.length ? second[second.length - 1].row - after[0].row : NaN;
  check('a hidden tab\'s game stands still: the head on the same cell before hiding and after showing',
    before && after.length > 0 && before.row >= 0 && after[0].row === before.row,
    `row ${before?.row} before hiding, ${after[0]?.row} after showing`);
  check('after showing the snake steps at its pace, nothing crowded in', steps >= 4 && steps <= 8,
    `${steps} rows in the second after showing`);
  await other.close();
  await page.close();
}

// Over a slow link (400 kB/s: the files come as brotli) the progress counts
// every file: most of the bytes are the .wasm file's, so a share between a
// tenth and nine tenths is seen.
async function progressCountsEveryFile() {
  const page = await freshPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 20, downloadThroughput: 4e5, uploadThroughput: 1e6 });
  await page.goto(url);
  const seen = new Set();
  for (let t = 0; t < 100; t++) {
    const text = await messageOf(page);
    const m = /Loading the game… (\d+) %/.exec(text);
    if (m) {
      seen.add(Number(m[1]));
    } else if (seen.size > 0) {
      break;
    }
    await sleep(50);
  }
  const middle = [...seen].filter((v) => v >= 10 && v <= 90);
  check('over a slow link the progress counts every file', middle.length >= 3,
    `shares seen: ${[...seen].sort((a, b) => a - b).join(', ')} %`);
  await page.close();
}

// Touch alone on a phone-sized screen, portrait or landscape: a tap starts, a
// swipe turns, a tap shoots, the wall costs a life, the quit button quits; the
// page neither scrolls nor zooms.
async function phone(width, height) {
  const name = width < height ? 'portrait' : 'landscape';
  const page = await phonePage(width, height);
  const box = await peek(page, `(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    const q = document.getElementById('quit').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, qx: q.x + q.width / 2, qy: q.y + q.height / 2,
             quit: q.width > 0, keys: document.getElementById('keys').offsetHeight,
             page: document.documentElement.scrollWidth }; })()`);
  check(`${name}: the canvas fits the screen and the touch controls show`,
    box.x >= 0 && box.x + box.width <= width && box.y >= 0 && box.y + box.height <= height &&
    box.quit && box.keys === 0 && (box.qy > box.y + box.height || box.qx > box.x + box.width) &&
    box.qy < height && box.qx < width && box.page <= width,
    JSON.stringify(box));
  const cx = box.x + box.width / 2;
  const cy = box.y + box.height / 2;
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([x, y]) => ({ x, y })) });

  await page.touchscreen.tap(cx, cy);
  const board = await waitForPicture(page, (p) => !isTitle(p) && isGrey(pixel(p, 10, 255)), 5000, canvasPixels);
  check(`${name}: a tap starts the game`, !isTitle(board) && isGrey(pixel(board, 10, 255)));
  await waitFor(page, "Module.SDL2.audioContext.state === 'running'", 3000).catch(() => {});
  check(`${name}: the sound runs after the tap`, (await peek(page, 'Module.SDL2.audioContext.state')) === 'running');

  // Once the snake lies down the field, a swipe to the right, held a while.
  await waitForPicture(page, (p) => widestYellowRow(p).count > 0 && widestYellowRow(p).count < 40, 4000,
    canvasPixels);
  await touch('touchStart', [[cx - 60, cy]]);
  for (let k = 1; k <= 6; k++) {
    await touch('touchMove', [[cx - 60 + 15 * k, cy + 2]]);
  }
  await sleep(100);
  await touch('touchEnd', []);
  const across = (row) => row.count >= 40 && row.meanX > 130;
  const turned = widestYellowRow(await waitForPicture(page, (p) => across(widestYellowRow(p)), 3000, canvasPixels));
  check(`${name}: a swipe to the right turns the snake`, across(turned),
    `widest yellow row ${turned.count} px at x ${Math.round(turned.meanX)}`);

  // A bullet near the wall may leave the field before a picture is taken,
  // and taps during the rest after a crash fire only once it ends: up to six
  // taps.
  let shot = null;
  for (let k = 0; k < 6 && !(shot && bulletDots(shot) > 0); k++) {
    await page.touchscreen.tap(cx, cy);
    shot = await waitForPicture(page, (p) => bulletDots(p) > 0, 1000, canvasPixels);
  }
  check(`${name}: a tap fires`, bulletDots(shot) > 0);

  const hearts = heartPixels(board);
  const lost = await waitForPicture(page, (p) => heartPixels(p) < 0.9 * hearts && heartPixels(p) > 0.6 * hearts,
    10000, canvasPixels);
  check(`${name}: the wall costs a life`, heartPixels(lost) < 0.9 * hearts && heartPixels(lost) > 0.6 * hearts,
    `heart pixels ${hearts} before, ${heartPixels(lost)} after`);

  const still = await peek(page, '[window.scrollX, window.scrollY, window.visualViewport.scale]');
  check(`${name}: the page neither scrolled nor zoomed`, still[0] === 0 && still[1] === 0 && still[2] === 1,
    JSON.stringify(still));

  const quit = await peek(page, `(() => { const q = document.getElementById('quit').getBoundingClientRect();
    return { x: q.x + q.width / 2, y: q.y + q.height / 2 }; })()`);
  check(`${name}: the quit button stays where it was`, Math.abs(quit.x - box.qx) < 1 && Math.abs(quit.y - box.qy) < 1,
    `at ${quit.x}, ${quit.y}, first at ${box.qx}, ${box.qy}`);
  await page.touchscreen.tap(quit.x, quit.y);
  const text = await noticeWhen(page, (t) => t.startsWith('game over'), 10000);
  check(`${name}: the quit button ends the game`, text === 'game over', text);
  await playAgainByTap(page, name);
  await page.close();
}

// Red bullet dots in the field, not the rival's red balls: small red spots.
function bulletDots(picture) {
  let count = 0;
  for (let y = FIELD[1]; y < FIELD[3]; y++) {
    for (let x = FIELD[0]; x < FIELD[2]; x++) {
      if (isRed(pixel(picture, x, y))) {
        count++;
      }
    }
  }
  return count > 0 && count < 120 ? 1 : 0;
}

const isGrey = ([r, g, b]) => Math.abs(r - 171) < 20 && Math.abs(g - 171) < 20 && Math.abs(b - 171) < 20;

// The game played through on the keyboard, compared with the desktop's.
async function playThrough() {
  const page = await freshPage();
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));

  // Every flip asks for one animation frame: counted, they tell how many
  // frames the game has shown.
  await page.evaluateOnNewDocument(() => {
    // What the canvas holds, wherever the game waits: a white pixel of the
    // title's field, read every few milliseconds through its fade-in.
    window.rivalsnakeFade = [];
    const px = new Uint8Array(4);
    const sampler = setInterval(() => {
      const gl = window.Module && Module.ctx;
      if (gl) {
        gl.readPixels(620, 530 - 1 - 200, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
        window.rivalsnakeFade.push(px[0]);
        if (window.rivalsnakeFade.length >= 400) {
          clearInterval(sampler);
        }
      }
    }, 4);
    window.rivalsnakeFlips = 0;
    const original = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.rivalsnakeFlips++;
      return original(callback);
    };
  });
  // Until the first key the page is only looked at (peek), never touched:
  // the browser must still be holding the sound back then.
  await page.goto(url);
  check('the page is titled', (await peek(page, 'document.title')) === 'Rival Snake');
  await showAtNaturalSize(page);
  check(
    'the canvas has the keyboard focus from the start',
    await peek(page, "document.activeElement === document.getElementById('canvas')"),
  );

  // The title fades in within half a second and then stays.
  await waitFor(page, 'window.Module && Module.calledRun === true', 30000);
  const nativeTitle = await nativePicture('title');
  const titleShareOf = (picture) => shares(picture, nativeTitle, [[0, 0, WIDTH, HEIGHT]])[0];
  const title = await waitForPicture(page, (p) => titleShareOf(p) < 0.002, 10000);
  const titleShare = titleShareOf(title);
  if (
    !check('the title matches the desktop game\'s', titleShare < 0.002,
      `${(100 * titleShare).toFixed(3)} % of pixels differ`)
  ) {
    savePng(title, path.join(failedShots, 'web-title.png'));
  }
  // The browser decodes the picture itself; the desktop's libjpeg and it
  // must agree exactly, as must the title on the canvas, which is only that
  // picture drawn.
  const decoded = await decodedTitlePicture(page);
  const decodedOff = decoded && decoded.width === WIDTH && decoded.height === HEIGHT
    ? countDifferences(decoded, nativeTitle, [0, 0, WIDTH, HEIGHT], 0)
    : -1;
  check('the browser decodes the title picture as the desktop does, pixel for pixel', decodedOff === 0,
    decoded ? `${decoded.width} x ${decoded.height}, ${decodedOff} pixels differ` : 'no decoded picture');
  const shownOff = countDifferences(await canvasPixels(page), nativeTitle, [0, 0, WIDTH, HEIGHT], 0);
  check('the title on the canvas is the desktop\'s, pixel for pixel', shownOff === 0,
    `${shownOff} pixels differ`);

  // Each frame of the fade stays on the canvas through the rest after it, as
  // in a desktop window: never black again once the first is shown.
  await waitFor(page, 'window.rivalsnakeFade.length >= 400', 10000).catch(() => {});
  const fade = await peek(page, 'window.rivalsnakeFade');
  const first = fade.indexOf(255);
  const dark = fade.slice(first).filter((v) => v < 128).length;
  check('the fade-in\'s frames stay on the canvas through its rests', first >= 0 && dark === 0,
    `${dark} dark samples of ${fade.length - first} after the first frame`);

  // The canvas keeps its picture, so the title, once shown, is not drawn or
  // shown again while nothing changes.
  check('the canvas keeps its picture between frames',
    await peek(page, 'Module.ctx.getContextAttributes().preserveDrawingBuffer === true'));
  const flipsBefore = await peek(page, 'window.rivalsnakeFlips');
  await sleep(1000);
  const idleFlips = (await peek(page, 'window.rivalsnakeFlips')) - flipsBefore;
  check('the idle title shows no new frame', flipsBefore > 0 && idleFlips === 0,
    `${flipsBefore} frames shown before, ${idleFlips} in the idle second after`);

  const soundState = `({ audio: Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state,
                         line: !document.getElementById('sound').hidden })`;
  const before = await peek(page, soundState);
  check('before any key the sound is held back and the page asks for a key',
    before.audio === 'suspended' && before.line, JSON.stringify(before));

  // The board, once it shows: not the title, whose walls and head-up bar
  // are the board's, and its head-up bar and walls as the desktop's.
  await page.keyboard.press('Enter');
  const nativeField = await nativePicture('field');
  const field = await waitForPicture(
    page,
    (p) => titleShareOf(p) > 0.01 && Math.max(...shares(p, nativeField, OUTSIDE)) < 0.003,
    10000,
  );
  let after = await peek(page, soundState);
  try {
    await waitFor(page, `(() => { const s = ${soundState}; return s.audio === 'running' && !s.line; })()`,
      5000);
    after = await peek(page, soundState);
  } catch {
    // reported below
  }
  check('after ENTER the audio context runs and the line is gone',
    after.audio === 'running' && !after.line, JSON.stringify(after));

  const outside = shares(field, nativeField, OUTSIDE);
  const [inside] = shares(field, nativeField, [FIELD]);
  const worstOutside = Math.max(...outside);
  if (
    !check('the board matches the desktop game\'s', worstOutside < 0.003 && inside < 0.03,
      `head-up bar and walls ${(100 * worstOutside).toFixed(3)} %, field ` +
      `${(100 * inside).toFixed(2)} % of pixels differ`)
  ) {
    savePng(field, path.join(failedShots, 'web-field.png'));
  }
  const hearts = heartPixels(field);

  // Left alone the snake runs down into the bottom wall. For the 2 s rest the
  // page shows what the desktop shows: the last frame, the red head in the
  // wall, the body above it, the five hearts.
  const rest = await waitForPicture(page, headInWall, 8000);
  const nativeRest = await nativePicture('rest');
  if (
    check('after the run into the wall the crashed snake stays on the screen', headInWall(rest) &&
      widestYellowRow(rest).count > 0, headInWall(rest) ? '' : 'no red head in the wall within 8 s')
  ) {
    // The head-up bar may differ in the score and the energy bar if either
    // snake found its meal on the way down; the walls hold the red head.
    const [bar, ...walls] = shares(rest, nativeRest, OUTSIDE);
    const worstWall = Math.max(...walls);
    if (
      !check('the rest\'s picture matches the desktop game\'s', bar < 0.02 && worstWall < 0.003,
        `head-up bar ${(100 * bar).toFixed(3)} %, walls ${(100 * worstWall).toFixed(3)} % of pixels differ`)
    ) {
      savePng(rest, path.join(failedShots, 'web-rest.png'));
    }
    await sleep(1000);
    const later = await canvasPicture(page);
    const [moved] = shares(later, rest, [[0, 0, WIDTH, HEIGHT]]);
    check('the rest\'s picture stays for the whole rest', headInWall(later) && moved < 0.001,
      `${(100 * moved).toFixed(3)} % of pixels changed a second later`);
  }

  // After the rest the snake starts again across the top and goes down; the
  // arrows count again once it lies down the field.
  const goingDown = (p) => !headInWall(p) && widestYellowRow(p).count > 0 && widestYellowRow(p).count < 40;
  const down = widestYellowRow(await waitForPicture(page, goingDown, 4000));
  await holdKey(page, 'ArrowRight');
  const across = (row) => row.count >= 40 && row.meanX > 130;
  const turned = widestYellowRow(
    await waitForPicture(page, (p) => across(widestYellowRow(p)), 5000),
  );
  check('RIGHT turns the snake across the field',
    down.count < 40 && across(turned),
    `widest yellow row ${down.count} px before, ${turned.count} px at x ${Math.round(turned.meanX)} after`);

  // The right wall is at most 28 steps (4.2 s) away; a lost life takes 2 s.
  // Three hearts of five left: a picture with no hearts at all is no lost life.
  const threeLeft = (n) => n >= 0.5 * hearts && n <= 0.7 * hearts;
  const third = await waitForPicture(page, (p) => threeLeft(heartPixels(p)), 10000);
  check('running into the walls costs a life each', hearts > 0 && threeLeft(heartPixels(third)),
    `heart pixels ${hearts} at the start, ${heartPixels(third)} after`);

  // Three more runs into the bottom wall: the game-over screen, as on the
  // desktop, with the one heart left in the head-up bar.
  const over = await waitForPicture(page, isGameOver, 22000);
  if (check('after the last life the game-over screen shows', isGameOver(over))) {
    const nativeOver = await nativePicture('game-over');
    const [below] = shares(over, nativeOver, [[0, 30, WIDTH, HEIGHT]]);
    if (
      !check('the game-over screen matches the desktop game\'s', below < 0.002 &&
        heartPixels(over) >= 0.1 * hearts && heartPixels(over) <= 0.3 * hearts,
        `${(100 * below).toFixed(3)} % of pixels below the head-up bar differ, ` +
        `heart pixels ${heartPixels(over)} of ${hearts}`)
    ) {
      savePng(over, path.join(failedShots, 'web-game-over.png'));
    }
    // Each game-over frame rests 2 s and shows the same picture again.
    await sleep(2500);
    const stays = await canvasPicture(page);
    check('the game-over screen stays', isGameOver(stays) && heartPixels(stays) === heartPixels(over));
  }

  await page.keyboard.press('Escape');
  let notice = '';
  try {
    await waitFor(page, "!document.getElementById('notice').hidden", 10000);
    notice = await peek(page, "document.getElementById('message').textContent");
  } catch {
    notice = '(no notice within 10 s)';
  }
  check('ESC ends the game and the page says so', notice === 'game over', notice);
  await playAgainByEnter(page);

  const faults = messages.filter((m) => webglFault.test(m));
  check('no WebGL error or abort in the console', faults.length === 0, faults.slice(0, 5).join(' | '));
}


// ------------------------------------------------ delivery: play again, the
// compressed copies, installing, offline play and a new build.

// The "Play again" button under the game-over notice, with the focus, and
// what it does: the title again, a fresh game.
const playAgainShown = (page) => peek(page, `(() => { const b = document.getElementById('again');
  return { shown: !b.hidden && b.offsetWidth > 0, text: b.textContent,
           focused: document.activeElement === b }; })()`);
async function titleAfterRestart(page) {
  try {
    await waitFor(page, "window.Module && Module.calledRun === true && !!Module.ctx && " +
      "document.getElementById('notice').hidden", 30000);
  } catch {
    return false;
  }
  return isTitle(await waitForPicture(page, isTitle, 10000, canvasPixels));
}
async function playAgainByEnter(page) {
  const button = await playAgainShown(page);
  check('after game over a focused "Play again" button shows', button.shown && button.text === 'Play again' &&
    button.focused, JSON.stringify(button));
  // ENTER wherever the focus is: first taken away from the button.
  await peek(page, "document.getElementById('canvas').focus(), true");
  await page.keyboard.press('Enter');
  check('ENTER on "Play again" starts a fresh game: the title shows again', await titleAfterRestart(page));
  await page.keyboard.press('Enter');
  const board = await waitForPicture(page, (p) => !isTitle(p) && isGrey(pixel(p, 10, 255)), 5000, canvasPixels);
  check('and ENTER then starts the new game', !isTitle(board) && isGrey(pixel(board, 10, 255)));
}
async function playAgainByTap(page, name) {
  const button = await playAgainShown(page);
  const box = await peek(page, `(() => { const r = document.getElementById('again').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
  if (check(`${name}: after the quit button "Play again" shows`, button.shown && button.text === 'Play again',
    JSON.stringify(button))) {
    await page.touchscreen.tap(box.x, box.y);
    check(`${name}: a tap on "Play again" brings a fresh game's title`, await titleAfterRestart(page));
  }
}

// Every file of the site has its gzip and brotli copies, which unpack to it;
// every file but the page is named by its hash; and the server sent the big
// files to the browser in brotli.
async function compressedCopies() {
  const zlib = await import('node:zlib');
  const crypto = await import('node:crypto');
  const files = fs.readdirSync(site).filter((f) => !/\.(br|gz)$/.test(f) &&
    fs.statSync(path.join(site, f)).isFile());
  const faults = [];
  for (const f of files) {
    const raw = fs.readFileSync(path.join(site, f));
    const br = path.join(site, `${f}.br`);
    const gz = path.join(site, `${f}.gz`);
    if (!fs.existsSync(br) || !zlib.brotliDecompressSync(fs.readFileSync(br)).equals(raw)) {
      faults.push(`${f}.br`);
    }
    if (!fs.existsSync(gz) || !zlib.gunzipSync(fs.readFileSync(gz)).equals(raw)) {
      faults.push(`${f}.gz`);
    }
    const m = /^[a-z-]+(?:-\d+)?\.([0-9a-f]{12})\.[a-z]+$/.exec(f);
    const hash = crypto.createHash('sha256').update(raw).digest('hex').slice(0, 12);
    if (f !== 'index.html' && (!m || m[1] !== hash)) {
      faults.push(`${f} is not named by its hash ${hash}`);
    }
  }
  check('every file has its .br and .gz copy and all but the page are named by their hash',
    files.length >= 8 && faults.length === 0, `${files.length} files; ${faults.join(', ')}`);
}
function sentCompressed() {
  const big = [jsFile, wasmFile, dataFile, 'index.html'];
  const sent = server.sent.filter(([name]) => big.includes(name));
  const plain = sent.filter(([, encoding]) => encoding !== 'br');
  check('the server sent the page and the game\'s files as brotli', sent.length >= 4 && plain.length === 0,
    plain.length ? `not brotli: ${plain.map((x) => x.join(' ')).join(', ')}` : `${sent.length} answers`);
}

// Chromium finds the page installable: a manifest with the name, icons, full
// screen; its icons are the game's at 192 and 512 pixels.
async function installable() {
  // In the browser's own profile: Chromium installs nothing from a private
  // window, as the other pages are.
  const page = await browser.newPage();
  await page.goto(url);
  await waitFor(page, 'window.Module && Module.calledRun === true && !!Module.ctx', 30000);
  const cdp = await page.createCDPSession();
  let errors = null;
  for (let t = 0; t < 20; t++) {
    ({ installabilityErrors: errors } = await cdp.send('Page.getInstallabilityErrors'));
    if (errors.length === 0) {
      break;
    }
    await sleep(250);
  }
  check('Chromium reports no installability error', errors.length === 0,
    errors.map((e) => e.errorId).join(', '));
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    if (!link) {
      return { icons: [] };
    }
    const json = await (await fetch(link.href)).json();
    const icons = await Promise.all(json.icons.map(async (icon) => {
      const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
      return `${icon.sizes} ${bitmap.width}x${bitmap.height}`;
    }));
    return { name: json.name, display: json.display, theme: json.theme_color, icons, files: json.icons.map((icon) => icon.src) };
  });
  check('the manifest names the game, full screen, with its icons at 192 and 512 pixels',
    manifest.name === 'Rival Snake' && manifest.display === 'fullscreen' && !!manifest.theme &&
    manifest.icons.join() === '192x192 192x192,512x512 512x512', JSON.stringify(manifest));
  // The site's icons are packed tighter than the desktop's: the same pixels,
  // transparency included.
  const rgba = (file) => execFileSync('convert', [file, '-depth', '8', 'rgba:-'], { maxBuffer: 16 << 20 });
  const differing = manifest.files.filter((file) => {
    const size = /-(\d+)\./.exec(file)?.[1];
    const desktop = path.join(desktopIcons, `rivalsnake-${size}.png`);
    return !fs.existsSync(desktop) || !rgba(path.join(site, file)).equals(rgba(desktop));
  });
  check('the manifest\'s icons are the desktop\'s, pixel for pixel', manifest.files.length === 2 && differing.length === 0,
    differing.join(', '));
  await page.close();
}

// The game a second build of the site would be: the same files but for the
// page and the service worker, which know it as another build.
function secondBuild(dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  let worker = '';
  for (const f of fs.readdirSync(site)) {
    const from = path.join(site, f);
    if (!fs.statSync(from).isFile()) {
      continue;
    }
    if (f.startsWith('service-worker.') || f.startsWith('index.html')) {
      worker = f.startsWith('service-worker.') && f.endsWith('.js') ? f : worker;
      continue; // changed below, sent uncompressed
    }
    fs.copyFileSync(from, path.join(dir, f));
  }
  const code = fs.readFileSync(path.join(site, worker), 'utf8').replace(/'rivalsnake-[0-9a-f]+'/,
    "'rivalsnake-second'");
  fs.writeFileSync(path.join(dir, 'service-worker.second.js'), code);
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace(worker, 'service-worker.second.js')
    .replace('<title>Rival Snake</title>', '<title>Rival Snake</title><meta name="build" content="second">');
  fs.writeFileSync(path.join(dir, 'index.html'), page);
}

// After one visit the game loads and plays with the server gone; the next
// visit to a new build takes it whole, and it too then plays offline.
async function offline() {
  const page = await freshPage();
  page.on('pageerror', (e) => messages.push(`offline pageerror: ${e.message}`));
  let online = await startServer(site);
  const port = Number(new URL(online.url).port);
  await page.goto(online.url);
  await waitFor(page, 'window.Module && Module.calledRun === true && !!Module.ctx', 30000);
  const kept = () => page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    const names = (await caches.keys()).filter((n) => n.startsWith('rivalsnake-'));
    const page = names.length === 1 ? await (await caches.open(names[0])).match('./') : null;
    return { worker: reg.active && reg.active.scriptURL.replace(/.*\//, ''), names,
             second: page ? (await page.text()).includes('content="second"') : null,
             controlled: !!navigator.serviceWorker.controller };
  });
  const waitKept = async (test) => {
    let state;
    for (let t = 0; t < 100; t++) {
      state = await kept();
      if (test(state)) {
        break;
      }
      await sleep(100);
    }
    return state;
  };
  const first = await waitKept((k) => k.controlled && k.names.length === 1 && k.second === false);
  check('after one visit a service worker keeps the game', first.controlled && first.names.length === 1,
    JSON.stringify(first));
  const plays = async (what) => {
    await page.reload().catch(() => {});
    const started = await titleAfterRestart(page);
    await page.keyboard.press('Enter');
    const board = await waitForPicture(page, (p) => !isTitle(p) && isGrey(pixel(p, 10, 255)), 8000, canvasPixels);
    const later = await waitForPicture(page, (p) => countDifferences(p, board, FIELD, 24) > 20, 3000, canvasPixels);
    check(`${what}: the page loads and the game plays`, started && isGrey(pixel(board, 10, 255)) &&
      countDifferences(later, board, FIELD, 24) > 20);
  };
  const stop = async (s) => {
    s.server.closeAllConnections();
    await new Promise((resolve) => s.server.close(resolve));
  };
  await stop(online);
  await plays('with the server gone');

  const second = path.join(path.resolve(site), 'build', 'second-build');
  secondBuild(second);
  online = await startServer(second, {}, { port });
  await page.reload();
  const marked = await peek(page, "!!document.querySelector('meta[name=build]')");
  const taken = await waitKept((k) => k.worker === 'service-worker.second.js' && k.names.length === 1 &&
    k.names[0] === 'rivalsnake-second' && k.second === true);
  check('the next visit to a new build takes its page and keeps the new build whole, the old one gone',
    marked && taken.worker === 'service-worker.second.js' && taken.names.join() === 'rivalsnake-second' &&
    taken.second === true, JSON.stringify(taken));
  await stop(online);
  await plays('the new build with the server gone');
  check('offline it is the new build\'s page', await peek(page, "!!document.querySelector('meta[name=build]')"));
  fs.rmSync(second, { recursive: true, force: true });
  await page.close();
}

try {
  await Promise.all([playThrough(), (async () => {
    await loadFaults();
    await compressedCopies();
    await installable();
    await offline();
    await graphicsLost();
    await hiddenTab();
    await changedFramesMatchWholeOnes();
    await scaling();
    await progressCountsEveryFile();
    await fitsEveryWindow();
    await phoneLayout();
    await hiddenClock();
    await phone(390, 844);
    await phone(844, 390);
  })()]);
  sentCompressed();
  exitCode = failed === 0 ? 0 : 1;
} catch (e) {
  failed++;
  console.log(`not ok - the run stopped: ${e.stack || e}`);
} finally {
  await close();
  for (const s of servers) {
    s.close();
  }
}
if (failed > 0) {
  console.log('console messages:');
  for (const m of messages) {
    console.log(`  ${m}`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? exitCode : 1);

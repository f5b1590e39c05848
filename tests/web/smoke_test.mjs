// The browser build played in headless Chromium as a player would: the page
// opens on the title, ENTER starts the game with sound, the board matches the
// desktop game's, the arrows steer, a wall costs a life, ESC leaves the
// game-over notice, and WebGL reports no error on the way.
//   node tests/web/smoke_test.mjs <build-web> <native-pictures>
// The native pictures (title.png, field.png) come from native_pictures.sh.
import path from 'node:path';
import {
  HEIGHT,
  WIDTH,
  canvasPicture,
  countDifferences,
  decodePng,
  holdKey,
  launchChromium,
  peek,
  pixel,
  savePng,
  showAtNaturalSize,
  sleep,
  startServer,
  waitFor,
  waitForPicture,
} from './browser.mjs';

const [site, nativeDir] = process.argv.slice(2);
if (!site || !nativeDir) {
  console.error('usage: node smoke_test.mjs <build-web> <native-pictures>');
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

const webglFault = /GL_INVALID|WebGL: |feedback loop|CONTEXT_LOST|Aborted\(/i;

const { server, url } = await startServer(site);
const { browser, close } = await launchChromium();
const messages = [];
let exitCode = 1;
try {
  const page = await browser.newPage();
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));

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
  const nativeTitle = decodePng(path.join(nativeDir, 'title.png'));
  const titleShareOf = (picture) => shares(picture, nativeTitle, [[0, 0, WIDTH, HEIGHT]])[0];
  const title = await waitForPicture(page, (p) => titleShareOf(p) < 0.002, 10000);
  const titleShare = titleShareOf(title);
  if (
    !check('the title matches the desktop game\'s', titleShare < 0.002,
      `${(100 * titleShare).toFixed(3)} % of pixels differ`)
  ) {
    savePng(title, path.join(failedShots, 'web-title.png'));
  }

  const soundState = `({ audio: Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state,
                         line: !document.getElementById('sound').hidden })`;
  const before = await peek(page, soundState);
  check('before any key the sound is held back and the page asks for a key',
    before.audio === 'suspended' && before.line, JSON.stringify(before));

  // The board, once it shows: not the title, whose walls and head-up bar
  // are the board's, and its head-up bar and walls as the desktop's.
  await page.keyboard.press('Enter');
  const nativeField = decodePng(path.join(nativeDir, 'field.png'));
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

  // The snake goes down the left of the field until it is steered.
  const down = widestYellowRow(field);
  await holdKey(page, 'ArrowRight');
  const across = (row) => row.count >= 40 && row.meanX > 130;
  const turned = widestYellowRow(
    await waitForPicture(page, (p) => across(widestYellowRow(p)), 5000),
  );
  check('RIGHT turns the snake across the field',
    down.count < 40 && across(turned),
    `widest yellow row ${down.count} px before, ${turned.count} px at x ${Math.round(turned.meanX)} after`);

  // The right wall is at most 28 steps (4.2 s) away; a lost life takes 2 s.
  // Four hearts of five: a picture with no hearts at all is no lost life.
  const hearts = heartPixels(field);
  const oneLost = (n) => n >= 0.65 * hearts && n <= 0.9 * hearts;
  let heartsNow = hearts;
  for (let t = 0; t < 40 && !oneLost(heartsNow); t++) {
    await sleep(250);
    heartsNow = heartPixels(await canvasPicture(page));
  }
  check('running into the wall costs a life', hearts > 0 && oneLost(heartsNow),
    `heart pixels ${hearts} before, ${heartsNow} after`);

  await page.keyboard.press('Escape');
  let notice = '';
  try {
    await waitFor(page, "!document.getElementById('notice').hidden", 10000);
    notice = await peek(page, "document.getElementById('notice').textContent");
  } catch {
    notice = '(no notice within 10 s)';
  }
  check('ESC ends the game and the page says so', notice === 'game over — reload to play again', notice);

  // Bigger windows show a bigger picture of the same shape.
  await page.setViewport({ width: 1600, height: 1000 });
  await waitFor(page, "document.getElementById('canvas').getBoundingClientRect().height > 700", 5000)
    .catch(() => {}); // reported below
  const shown = await peek(page, `(() => { const r = document.getElementById('canvas').getBoundingClientRect();
                                           return { width: r.width, height: r.height }; })()`);
  check('a bigger window scales the canvas up with its aspect kept',
    shown.height > 700 && Math.abs(shown.width / shown.height - WIDTH / HEIGHT) < 0.005,
    `${shown.width} x ${shown.height}`);

  const faults = messages.filter((m) => webglFault.test(m));
  check('no WebGL error or abort in the console', faults.length === 0, faults.slice(0, 5).join(' | '));
  exitCode = failed === 0 ? 0 : 1;
} catch (e) {
  failed++;
  console.log(`not ok - the run stopped: ${e.stack || e}`);
} finally {
  await close();
  server.close();
}
if (failed > 0) {
  console.log('console messages:');
  for (const m of messages) {
    console.log(`  ${m}`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? exitCode : 1);

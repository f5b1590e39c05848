// The browser build played in headless Chromium as a player would: the page
// opens on the title, shown once, ENTER starts the game with sound, the board,
// the rest after a run into the wall and the game-over screen match the
// desktop game's, the arrows steer, ESC leaves the game-over notice, and
// WebGL reports no error on the way.
//   node tests/web/smoke_test.mjs <build-web> <native-pictures>
// The native pictures (title.png, field.png, rest.png, game-over.png) come
// from native_pictures.sh, running beside this test.
import fs from 'node:fs';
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

const webglFault = /GL_INVALID|WebGL: |feedback loop|CONTEXT_LOST|Aborted\(/i;

const { server, url } = await startServer(site);
const { browser, close } = await launchChromium();
const messages = [];
let exitCode = 1;
try {
  const page = await browser.newPage();
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));

  // Every flip asks for one animation frame: counted, they tell how many
  // frames the game has shown.
  await page.evaluateOnNewDocument(() => {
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

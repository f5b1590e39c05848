// What a shown WebGL frame costs headless Chromium with software WebGL, by
// the canvas's context attributes and the page's settings: a bare canvas of
// the game's size shows a frame with 24 x 24 pixels of it changed on every
// animation frame, drawn from a texture, as a game frame with a moving ball
// does. Each setting is one page, measured in turn in one browser, the rounds
// interleaved so that a busy moment of the machine spreads over them all.
// Figures, not a test: nothing here passes or fails.
//   node benchmarks/web_canvas.mjs [seconds of each page] [rounds] [name...]
// Run through `scripts/web.sh --bench`, which installs puppeteer-core; the
// names pick the settings whose names contain them.
import { launchChromium, sleep } from '../tests/web/browser.mjs';
import { bareCanvasPage } from './bare_canvas.mjs';
import { cpuTicksOfTree, ticksPerSecond } from './cpu_ticks.mjs';

const [secondsArg, roundsArg, ...only] = process.argv.slice(2);
const seconds = Number(secondsArg || 8);
const rounds = Number(roundsArg || 2);

const settings = [
  ['the game\'s context', {}],
  ['depth: false', { attributes: { depth: false } }],
  ['alpha: true', { attributes: { alpha: true } }],
  ['alpha: true, premultipliedAlpha: false', { attributes: { alpha: true, premultipliedAlpha: false } }],
  ['premultipliedAlpha: false', { attributes: { premultipliedAlpha: false } }],
  ['desynchronized: true', { attributes: { desynchronized: true } }],
  ['powerPreference: low-power', { attributes: { powerPreference: 'low-power' } }],
  ['powerPreference: high-performance', { attributes: { powerPreference: 'high-performance' } }],
  ['preserveDrawingBuffer: false, the picture kept in a texture and drawn whole',
    { attributes: { preserveDrawingBuffer: false }, ownPicture: true }],
  ['CSS will-change: transform', { css: 'will-change: transform;' }],
  ['CSS transform: translateZ(0)', { css: 'transform: translateZ(0);' }],
  ['CSS 2 x, pixelated', { css: 'width: 1400px; height: 1060px;', viewport: { width: 1416, height: 1076 } }],
  ['CSS 2 x, smooth', { css: 'width: 1400px; height: 1060px; image-rendering: auto;',
    viewport: { width: 1416, height: 1076 } }],
  ['no pixel read back', { noReadBack: true }],
  ['a backing store of half the size (350 x 265)', { width: 350, height: 265 }],
  ['nothing drawn (an unchanged canvas)', { still: true }],
  ['no canvas, animation frames alone', { noCanvas: true }],
  ['two getError() a frame', { errorChecks: 2 }],
  ['three draws a frame', { draws: 3 }],
  ['three draws a frame, each with the state calls and the vertex uploads of the game\'s',
    { draws: 3, gameCalls: true }],
  ['no CSS size, not pixelated', { plain: true }],
  ['a window of 800 x 600', { viewport: { width: 800, height: 600 } }],
].filter(([name]) => only.length === 0 || only.some((o) => name.includes(o)));

const { browser, close } = await launchChromium();
const results = new Map(settings.map(([name]) => [name, []]));
try {
  const root = browser.process().pid;
  for (let round = 0; round < rounds; round++) {
    for (const [name, setting] of settings) {
      // A page of its own: nothing of the last one runs on.
      const tab = await browser.newPage();
      await tab.setViewport(setting.viewport || { width: 716, height: 546 });
      await tab.setContent(bareCanvasPage(setting));
      await sleep(1500);
      const c0 = cpuTicksOfTree(root);
      const [t0, f0] = await tab.evaluate(() => [performance.now(), window.frames]);
      await sleep(seconds * 1000);
      const [t1, f1, attributes] = await tab.evaluate(() => [performance.now(), window.frames, window.attributes]);
      const c1 = cpuTicksOfTree(root);
      const span = (t1 - t0) / 1000;
      const perMinute = (kind) => (((c1[kind] || 0) - (c0[kind] || 0)) / ticksPerSecond) * (60 / span);
      results.get(name).push({
        all: perMinute('all'),
        gpu: perMinute('gpu-process'),
        renderer: perMinute('renderer'),
        frames: (f1 - f0) / span,
        attributes,
      });
      await tab.close();
    }
  }
  await sleep(1000);
  const c0 = cpuTicksOfTree(root);
  await sleep(seconds * 1000);
  const c1 = cpuTicksOfTree(root);
  const blank = ((c1.all - c0.all) / ticksPerSecond) * (60 / seconds);
  console.log(`${await browser.version()}, headless, software WebGL; ${seconds} s a page, ${rounds} rounds`);
  console.log(`a blank page: ${blank.toFixed(1)} CPU-s/min`);
  console.log('');
  console.log('| setting | CPU-s/min | of it the GPU process | the renderer | frames a second |');
  console.log('|---|---|---|---|---|');
  const range = (list, key) => {
    const values = list.map((r) => r[key]);
    const lo = Math.min(...values).toFixed(1);
    const hi = Math.max(...values).toFixed(1);
    return lo === hi ? lo : `${lo}–${hi}`;
  };
  for (const [name, list] of results) {
    console.log(`| ${name} | ${range(list, 'all')} | ${range(list, 'gpu')} | ${range(list, 'renderer')} | ${range(list, 'frames')} |`);
  }
  console.log('');
  console.log(`the game's context as the page reads it: ${JSON.stringify(results.values().next().value[0].attributes)}`);
} finally {
  await close();
}

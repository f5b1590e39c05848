// The browser build's cost and pace in headless Chromium with software WebGL:
// CPU-seconds a minute of all of Chromium's processes and frames shown a
// second, for a blank page and then, in the same browser, for the game's
// screens: the title idle, play with the snake alone going round the field,
// the same with bullets in flight (every frame changes), and game over.
// A bare WebGL canvas changing a little on every animation frame is measured
// too: the floor under any screen whose frames all change.
// Figures, not a test: nothing here passes or fails.
//   node benchmarks/web_pace.mjs <build-web> [seconds of each screen]
// Run through `scripts/web.sh --bench`, which installs puppeteer-core.
//
// Every flip waits for the browser's next rendering update (our Allegro
// patch) and asks for an animation frame once, so the page's
// requestAnimationFrame is wrapped to count the frames shown. At a flip,
// before the frame is shown, the pixel of a cell on the snake's way is read
// back: when it turns yellow the head is there, and at the end of each leg of
// its round the page presses the next arrow on the canvas.
import {
  canvasPicture,
  launchChromium,
  pixel,
  showAtNaturalSize,
  sleep,
  startServer,
} from '../tests/web/browser.mjs';
import { bareCanvasPage } from './bare_canvas.mjs';
import { cpuTicksOfTree, ticksPerSecond } from './cpu_ticks.mjs';
import { startPulseAudio } from './private_pulse.mjs';

const [site, secondsArg] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web_pace.mjs <build-web> [seconds of each screen]');
  process.exit(2);
}
const seconds = Number(secondsArg || 20);

function instrument() {
  const pace = { flips: [], steps: 0, route: null };
  window.rivalsnakePace = pace;
  // Cell (column, row) of the field has its centre at (60 + 20 c, 90 + 20 r).
  // The head starts on (2, 0) going down; it goes down to row 6 and then
  // round a 12 x 8 rectangle for as long as the route runs.
  const legs = [['ArrowRight', 1, 0, 12], ['ArrowDown', 0, 1, 8], ['ArrowLeft', -1, 0, 12], ['ArrowUp', 0, -1, 8]];
  const isYellow = (r, g, b) => r > 200 && g > 150 && g < 230 && b < 90;
  const key = (type, name) => {
    const canvas = document.getElementById('canvas');
    canvas.dispatchEvent(new KeyboardEvent(type, { key: name, code: name, bubbles: true }));
  };
  const press = (name) => {
    key('keydown', name);
    setTimeout(() => key('keyup', name), 60);
  };
  pace.startRoute = () => {
    pace.route = { c: 2, r: 0, dc: 0, dr: 1, left: 6, leg: -1 };
  };
  const probe = new Uint8Array(4);
  // Reading a pixel back makes the GPU process finish the frame there and
  // then, about as dear as showing it; so once the route has turned, only
  // the cell a leg ends on is read, and only from half a step before the
  // head can be there: a leg of n cells takes n steps of 0.15 s (9 ticks),
  // each shown within a frame of its tick. Before the first turn the next
  // cell is read at every flip: the first frames of play can show it yellow
  // early.
  function followHead() {
    const route = pace.route;
    const gl = window.Module && Module.ctx;
    if (!route || !gl) {
      return;
    }
    const ahead = route.leg < 0 ? 1 : route.left;
    if (route.leg >= 0 && performance.now() < route.since + (route.left - 0.5) * 150) {
      return;
    }
    const c = route.c + route.dc * ahead;
    const r = route.r + route.dr * ahead;
    gl.readPixels(60 + 20 * c, 530 - 1 - (90 + 20 * r), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, probe);
    if (!isYellow(probe[0], probe[1], probe[2])) {
      return;
    }
    pace.steps += ahead;
    route.c = c;
    route.r = r;
    route.left -= ahead;
    if (route.left === 0) {
      route.leg = (route.leg + 1) % legs.length;
      const [name, dc, dr, length] = legs[route.leg];
      Object.assign(route, { dc, dr, left: length, since: performance.now() });
      press(name);
    }
  }
  // Every wait of the game (Asyncify's sleeps) wakes it through a timeout.
  pace.wakeUps = 0;
  const originalTimeout = window.setTimeout.bind(window);
  window.setTimeout = (...args) => {
    pace.wakeUps++;
    return originalTimeout(...args);
  };
  const original = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    pace.flips.push(performance.now());
    followHead();
    return original(callback);
  };
}

// The browser's sound goes to a private PulseAudio with a null sink, as to a
// sound card (left out when pulseaudio is not installed).
const pulse = startPulseAudio();
const sound = await pulse.ready();
if (sound) {
  process.env.PULSE_SERVER = `unix:${pulse.socket}`;
}
const { server, url } = await startServer(site);
const { browser, close } = await launchChromium();
const rows = [];
try {
  const root = browser.process().pid;
  const page = await browser.newPage();
  const now = () => page.evaluate(() => performance.now());
  const flipsBetween = (from, to) =>
    page.evaluate((a, b) => rivalsnakePace.flips.filter((t) => t >= a && t <= b).length, from, to);

  // One screen: CPU-seconds a minute of the whole browser and frames a second.
  async function measure(name, during) {
    const c0 = cpuTicksOfTree(root);
    const t0 = await now();
    const count = () =>
      page.evaluate(() => (window.rivalsnakePace ? [rivalsnakePace.steps, rivalsnakePace.wakeUps] : [0, 0]));
    const [steps0, wakes0] = await count();
    await (during ? during() : sleep(seconds * 1000));
    const t1 = await now();
    const c1 = cpuTicksOfTree(root);
    const flips = name === 'blank page' || name.startsWith('bare') ? NaN : await flipsBetween(t0, t1);
    const [steps, wakes] = await count();
    const span = (t1 - t0) / 1000;
    const perMinute = (kind) => (((c1[kind] || 0) - (c0[kind] || 0)) / ticksPerSecond) * (60 / span);
    rows.push({
      name,
      cpu: perMinute('all'),
      gpu: perMinute('gpu-process'),
      renderer: perMinute('renderer'),
      flips: flips / span,
      steps: (steps - steps0) / span,
      wakes: (wakes - wakes0) / span,
    });
  }

  await page.goto('about:blank');
  await sleep(1000);
  await measure('blank page');

  // The floor under any changed frame: a bare WebGL canvas of the game's
  // size and kind that keeps its picture, 24 x 24 pixels of it drawn from a
  // texture and shown on every animation frame, at its natural size; no
  // pixel is read back, as the route reads one about once a leg.
  await page.setContent(bareCanvasPage({ plain: true, noReadBack: true }));
  await sleep(1000);
  await measure('bare canvas, a small change every frame');

  await page.evaluateOnNewDocument(instrument);
  const loadStart = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun === true, { timeout: 30000 });
  const loaded = Date.now() - loadStart;
  await showAtNaturalSize(page);
  await sleep(2000); // the title's fade-in
  await measure('title, idle');

  // The start gate turns the controls on two steps down; the route's first
  // turn comes six steps down.
  await page.evaluate(() => rivalsnakePace.startRoute());
  await page.keyboard.press('Enter');
  await sleep(1500);
  const hearts = heartPixels(await canvasPicture(page));
  await measure('play, the snake alone');

  const fire = setInterval(() => page.keyboard.press('Space').catch(() => {}), 250);
  await measure('play, bullets in flight', () => sleep(Math.min(seconds, 10) * 1000));
  clearInterval(fire);

  // Off the route the snake runs into the walls: four lost lives and then
  // the game-over screen, within one rest of the last life.
  await page.evaluate(() => {
    rivalsnakePace.route = null;
  });
  const end = Date.now() + 60000;
  while (Date.now() < end && heartPixels(await canvasPicture(page)) > 0.3 * hearts) {
    await sleep(500);
  }
  await sleep(2500);
  await measure('game over');

  const version = await browser.version();
  console.log(`browser: ${version}, headless, software WebGL, sound ${sound ? 'to a private PulseAudio null sink' : 'without PulseAudio'}; page loaded and running in ${loaded} ms`);
  console.log(`${seconds} s of each screen (bullets: at most 10 s), all of Chromium's processes`);
  console.log('');
  console.log('| screen | CPU-s/min | of it the GPU process | the page\'s renderer | frames shown a second | wake-ups a second | snake steps a second |');
  console.log('|---|---|---|---|---|---|---|');
  for (const r of rows) {
    const flips = Number.isNaN(r.flips) ? '' : r.flips.toFixed(1);
    const steps = r.name.startsWith('play') ? r.steps.toFixed(2) : '';
    const wakes = Number.isNaN(r.flips) ? '' : r.wakes.toFixed(0);
    console.log(`| ${r.name} | ${r.cpu.toFixed(1)} | ${r.gpu.toFixed(1)} | ${r.renderer.toFixed(1)} | ${flips} | ${wakes} | ${steps} |`);
  }
  console.log('(the snake steps 6.67 times a second; fewer in play means it left its round)');
} finally {
  await close();
  server.close();
  pulse.stop();
}

// Red pixels of the hearts in the head-up bar, as the smoke test counts them.
function heartPixels(picture) {
  let count = 0;
  for (let y = 0; y < 30; y++) {
    for (let x = 45; x < 170; x++) {
      const [r, g, b] = pixel(picture, x, y);
      if (r > 200 && g < 60 && b < 60) {
        count++;
      }
    }
  }
  return count;
}

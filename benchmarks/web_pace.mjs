// The browser build's pace in headless Chromium: flips a second on the title
// and in play, the time between flips, the time between the snake's steps
// (the game's is 0.15 s), and how busy the page's main thread is. Figures,
// not a test: nothing here passes or fails.
//   node benchmarks/web_pace.mjs <build-web> [seconds of play]
// Run through `scripts/web.sh --bench`, which installs puppeteer-core.
//
// Every flip waits for the browser's next rendering update (our Allegro
// patch), so each flip is one frame shown. The page's requestAnimationFrame
// is wrapped to count the flips; at each flip, before the frame is shown, one
// column of the picture is read back to find the snake's head, which goes
// straight down column x = 100 until it meets the bottom wall.
import { launchChromium, sleep, startServer } from '../tests/web/browser.mjs';

const [site, secondsArg] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web_pace.mjs <build-web> [seconds of play]');
  process.exit(2);
}
const playSeconds = Number(secondsArg || 12);

function instrument() {
  const flips = [];
  const steps = [];
  let lastHead = -1;
  const column = new Uint8Array(4 * 400);
  const original = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    const now = performance.now();
    flips.push(now);
    const gl = window.Module && Module.ctx;
    if (gl && window.rivalsnakeTrackSteps) {
      // Rows 80 to 479 of the picture at x = 100; WebGL counts from the bottom.
      gl.readPixels(100, 530 - 480, 1, 400, gl.RGBA, gl.UNSIGNED_BYTE, column);
      let head = -1;
      for (let i = 0; i < 400; i++) {
        const r = column[4 * i];
        const g = column[4 * i + 1];
        const b = column[4 * i + 2];
        if (r > 200 && g > 150 && g < 230 && b < 90) {
          head = 479 - i; // the lowest yellow row: the head, going down
          break;
        }
      }
      if (head >= 0 && head !== lastHead) {
        steps.push({ t: now, y: head });
        lastHead = head;
      }
    }
    return original(callback);
  };
  window.rivalsnakePace = { flips, steps };
}

function percentile(sorted, p) {
  if (sorted.length === 0) {
    return NaN;
  }
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// Flips between two times. A lost life rests 2 s without a flip, as on the
// desktop; gaps over half a second are such rests and are left out of the
// flips a second and the percentiles.
function describeIntervals(times, from, to) {
  const inside = times.filter((t) => t >= from && t <= to);
  const gaps = [];
  let rests = 0;
  for (let i = 1; i < inside.length; i++) {
    const gap = inside[i] - inside[i - 1];
    if (gap > 500) {
      rests += gap;
    } else {
      gaps.push(gap);
    }
  }
  gaps.sort((a, b) => a - b);
  const seconds = (to - from - rests) / 1000;
  return {
    perSecond: (inside.length / seconds).toFixed(1),
    withRests: (inside.length / ((to - from) / 1000)).toFixed(1),
    rests: (rests / 1000).toFixed(1),
    median: percentile(gaps, 50).toFixed(1),
    p95: percentile(gaps, 95).toFixed(1),
    max: (gaps.length ? gaps[gaps.length - 1] : NaN).toFixed(1),
    over20: gaps.filter((g) => g > 20).length,
  };
}

async function busyShare(client, run) {
  const read = async () => {
    const { metrics } = await client.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const a = await read();
  await run();
  const b = await read();
  return (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp);
}

const { server, url } = await startServer(site);
const { browser, close } = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 700 });
  await page.evaluateOnNewDocument(instrument);
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const loadStart = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun === true, { timeout: 30000 });
  const loaded = Date.now() - loadStart;
  await sleep(1000);

  const now = () => page.evaluate(() => performance.now());
  let t0 = await now();
  const titleBusy = await busyShare(client, () => sleep(4000));
  let t1 = await now();
  const title = describeIntervals(await page.evaluate(() => rivalsnakePace.flips), t0, t1);

  await page.keyboard.press('Enter');
  await sleep(600); // the fade-out
  await page.evaluate(() => {
    window.rivalsnakeTrackSteps = true;
  });
  t0 = await now();
  const playBusy = await busyShare(client, () => sleep(playSeconds * 1000));
  t1 = await now();
  const { flips, steps } = await page.evaluate(() => rivalsnakePace);
  const play = describeIntervals(flips, t0, t1);

  // Steps of 20 pixels; longer gaps are lost lives and restarts.
  const stepGaps = [];
  for (let i = 1; i < steps.length; i++) {
    if (steps[i].t >= t0 && steps[i].y - steps[i - 1].y === 20) {
      stepGaps.push(steps[i].t - steps[i - 1].t);
    }
  }
  stepGaps.sort((a, b) => a - b);
  const mean = stepGaps.reduce((s, g) => s + g, 0) / stepGaps.length;

  const version = await browser.version();
  console.log(`browser: ${version}, software WebGL; page loaded and running in ${loaded} ms`);
  console.log('');
  console.log('| stage | flips a second | between flips: median, 95 %, worst (ms) | gaps over 20 ms | rests left out | main thread busy |');
  console.log('|---|---|---|---|---|---|');
  for (const [name, f, busy] of [['title', title, titleBusy], ['play', play, playBusy]]) {
    console.log(`| ${name} | ${f.perSecond} | ${f.median}, ${f.p95}, ${f.max} | ${f.over20} | ${f.rests} s | ${(100 * busy).toFixed(0)} % |`);
  }
  console.log(`(play with the rests counted in: ${play.withRests} flips a second)`);
  console.log('');
  console.log(`snake steps: ${stepGaps.length} measured, mean ${mean.toFixed(1)} ms, ` +
    `median ${percentile(stepGaps, 50).toFixed(1)} ms, 5 % to 95 % ${percentile(stepGaps, 5).toFixed(1)} to ` +
    `${percentile(stepGaps, 95).toFixed(1)} ms, shortest ${stepGaps[0]?.toFixed(1)} ms ` +
    `(the game's period: 150 ms)`);
} finally {
  await close();
  server.close();
}

// What a first visit to the browser build costs and how fast it plays over a
// phone's link: the site's files raw, gzip'd and brotli'd (their copies in
// build-web/), the time from the link to a running game over 1.6 Mbit/s with
// 150 ms latency (puppeteer's network emulation of Debian's chromium), sent
// raw and sent as brotli, and again on a second visit, from the service
// worker; then Lighthouse's scores (mobile preset, served as brotli), when
// scripts/web.sh --bench has installed it. Figures, not a test: nothing here
// passes or fails.
//   node benchmarks/web_delivery.mjs <build-web>
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { launchChromium, peek, sleep, startServer } from '../tests/web/browser.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web_delivery.mjs <build-web>');
  process.exit(2);
}
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const group = (n) => n.toLocaleString('en-US');

// ------------------------------------------------------------------ sizes --
const files = fs.readdirSync(site).filter((f) => !/\.(br|gz)$/.test(f) && fs.statSync(path.join(site, f)).isFile())
  .sort();
const size = (f) => (fs.existsSync(path.join(site, f)) ? fs.statSync(path.join(site, f)).size : NaN);
const total = { raw: 0, gz: 0, br: 0 };
console.log('file sizes, bytes: raw / gzip -9 / brotli -q 11');
for (const f of files) {
  const row = { raw: size(f), gz: size(`${f}.gz`), br: size(`${f}.br`) };
  for (const k of Object.keys(total)) {
    total[k] += row[k];
  }
  console.log(`  ${f.padEnd(40)} ${group(row.raw).padStart(11)} ${group(row.gz).padStart(11)} ${group(row.br).padStart(11)}`);
}
console.log(`  ${'all of them (the first visit loads all)'.padEnd(40)} ${group(total.raw).padStart(11)} ` +
  `${group(total.gz).padStart(11)} ${group(total.br).padStart(11)}  (${kb(total.br)} with brotli)`);

// -------------------------------------------------------- the slow link --
const link = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const running = "window.Module && Module.calledRun === true && !!Module.ctx && document.getElementById('notice').hidden";

async function untilRunning(page, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await peek(page, running).catch(() => false)) {
      return true;
    }
    await sleep(20);
  }
  return false;
}

async function slowLink(browser, compressed) {
  const { server, url } = await startServer(site, {}, { compressed });
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', link);
  const times = [];
  for (const visit of ['first visit', 'second visit']) {
    const start = Date.now();
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    const ok = await untilRunning(page, 120000);
    times.push(`${visit} ${ok ? `${((Date.now() - start) / 1000).toFixed(1)} s` : 'did not start in 120 s'}`);
    if (visit === 'first visit') {
      // The service worker keeps the files once the game has loaded.
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        for (let t = 0; t < 200 && !navigator.serviceWorker.controller; t++) {
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
      }).catch(() => {});
    }
  }
  const sent = server.sent.filter(([name]) => /\.(js|wasm|data)$/.test(name)).map(([, e]) => e);
  console.log(`  sent ${compressed ? 'as brotli' : 'raw'} (${[...new Set(sent)].join(', ')}): ${times.join(', ')}`);
  await context.close();
  server.close();
}

// ------------------------------------------------------------- Lighthouse --
async function lighthouseScores(browser) {
  const modules = process.env.RIVALSNAKE_LIGHTHOUSE_MODULES;
  if (!modules) {
    console.log('Lighthouse: not installed (scripts/web.sh --bench installs it)');
    return;
  }
  const require = createRequire(path.join(modules, 'x.js'));
  const { default: lighthouse } = await import(require.resolve('lighthouse'));
  const { server, url } = await startServer(site);
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(url, { port, output: 'json', logLevel: 'error' });
  const lhr = result.lhr;
  const scores = Object.values(lhr.categories).map((c) => `${c.title} ${Math.round(100 * c.score)}`);
  const audit = (id) => lhr.audits[id]?.displayValue || '-';
  console.log(`Lighthouse ${lhr.lighthouseVersion}, mobile preset, served as brotli: ${scores.join(', ')}`);
  console.log(`  first contentful paint ${audit('first-contentful-paint')}, largest contentful paint ` +
    `${audit('largest-contentful-paint')}, total blocking time ${audit('total-blocking-time')}, ` +
    `speed index ${audit('speed-index')}`);
  const tasks = lhr.audits['long-tasks']?.details?.items || [];
  console.log(`  long tasks: ${tasks.map((t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)} ms ` +
    `(${String(t.url).replace(/.*\//, '') || '-'})`).join(', ') || 'none'}`);
  const failing = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 &&
    a.scoreDisplayMode === 'binary');
  if (failing.length > 0) {
    console.log(`  audits not passed: ${failing.map((a) => a.id).join(', ')}`);
  }
  server.close();
}

const { browser, close } = await launchChromium();
try {
  console.log('time to a running game over 1.6 Mbit/s with 150 ms latency:');
  await slowLink(browser, false);
  await slowLink(browser, true);
  await lighthouseScores(browser);
} finally {
  await close();
}

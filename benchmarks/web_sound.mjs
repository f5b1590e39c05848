// How soon a shot is heard after the key (or tap) that fires it, in headless
// Chromium playing to a private PulseAudio null sink, and whether the sound
// runs dry while the page's thread is busy 50 ms of every 100 ms. Figures,
// not a test: nothing here passes or fails.
//   node benchmarks/web_sound.mjs <build-web> [<another build-web> ...]
// Run through `scripts/web.sh --bench`, which installs puppeteer-core; more
// folders (an older build, say) are measured one after the other.
//
// The page's sound is recorded where the game hands it to the browser: from
// a ScriptProcessorNode's buffers (with the time each is to play) or from
// the chunks posted to the AudioWorklet (with the worklet's reports of what
// it has played when). The browser's output timestamp turns those times into
// when the sound leaves the speakers. The shot is found as the first block
// after the key far louder than the sound before it.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, showAtNaturalSize, sleep, startServer } from '../tests/web/browser.mjs';

const sites = process.argv.slice(2);
if (sites.length === 0) {
  console.error('usage: node web_sound.mjs <build-web> [<another build-web> ...]');
  process.exit(2);
}

function instrument() {
  const rec = { blocks: [], reports: [], keys: [], starved: 0, way: 'none', stamps: [] };
  window.rivalsnakeSound = rec;
  const block = 128;
  // Peak of each block of 128 frames, with the context time it plays at.
  const keep = (data, channels, at, rate) => {
    for (let i = 0; i + block * channels <= data.length; i += block * channels) {
      let peak = 0;
      for (let k = i; k < i + block * channels; k++) {
        peak = Math.max(peak, Math.abs(data[k]));
      }
      rec.blocks.push({ time: at + i / channels / rate, peak });
    }
  };
  const Original = window.AudioContext;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      rec.context = this;
      const ctx = this;
      const stamp = () => {
        if (ctx.state === 'running') {
          const ts = ctx.getOutputTimestamp();
          rec.stamps.push({ context: ts.contextTime, performance: ts.performanceTime });
        }
      };
      setInterval(stamp, 200);
    }
    createScriptProcessor(...args) {
      const node = super.createScriptProcessor(...args);
      rec.way = `ScriptProcessorNode of ${node.bufferSize} frames`;
      let handler = null;
      Object.defineProperty(node, 'onaudioprocess', {
        set: (h) => {
          handler = h;
          node.addEventListener('audioprocess', (e) => {
            handler(e);
            const ch = e.outputBuffer.getChannelData(0);
            keep(ch, 1, e.playbackTime, this.sampleRate);
          });
        },
        get: () => handler,
      });
      return node;
    }
  };
  if (window.AudioWorkletNode) {
    const OriginalNode = window.AudioWorkletNode;
    window.AudioWorkletNode = class extends OriginalNode {
      constructor(ctx, name, options) {
        super(ctx, name, options);
        rec.way = 'AudioWorklet';
        const channels = options.outputChannelCount[0];
        let posted = 0;
        const chunks = [];
        const send = this.port.postMessage.bind(this.port);
        this.port.postMessage = (data, transfer) => {
          if (data instanceof Float32Array) {
            chunks.push({ from: posted, data: Float32Array.from(data) });
            posted += data.length / channels;
          }
          return send(data, transfer);
        };
        // A report: `consumed` frames played by the end of the quantum that
        // began at `time`; the chunks played in it get their times.
        this.port.addEventListener('message', (e) => {
          const d = e.data;
          rec.starved = d.starved;
          rec.reports.push(d);
          while (chunks.length && chunks[0].from + chunks[0].data.length / channels <= d.consumed) {
            const c = chunks.shift();
            const end = d.time + 128 / ctx.sampleRate;
            keep(c.data, channels, end - (d.consumed - c.from) / ctx.sampleRate, ctx.sampleRate);
          }
        });
      }
    };
  }
  document.addEventListener('keydown', (e) => {
    if (e.code === 'Space') {
      rec.keys.push(performance.now());
    }
  }, true);
}

// When each shot was heard, in ms after its key: the first block heard from
// the key on whose peak is four times the loudest of the 300 ms heard before
// the key (and over 0.2), within 600 ms.
function latencies(rec) {
  const stamp = rec.stamps[rec.stamps.length - 1];
  const heard = (contextTime) => stamp.performance + (contextTime - stamp.context) * 1000;
  const out = [];
  let missed = 0;
  for (const key of rec.keys) {
    const before = rec.blocks.filter((b) => heard(b.time) < key && heard(b.time) > key - 300);
    const floor = Math.max(0.05, ...before.map((b) => b.peak));
    const onset = rec.blocks.find((b) => heard(b.time) >= key && heard(b.time) < key + 600 &&
      b.peak > Math.max(0.2, 4 * floor));
    if (onset) {
      out.push(heard(onset.time) - key);
    } else {
      missed++;
    }
  }
  return { out: out.sort((a, b) => a - b), missed };
}

function startPulseAudio() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rivalsnake-pulse-'));
  const socket = path.join(dir, 'native');
  const daemon = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--disallow-exit',
    '-L', 'module-null-sink sink_name=bench', '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { env: { ...process.env, XDG_RUNTIME_DIR: dir, HOME: dir }, stdio: 'ignore' });
  daemon.on('error', () => {});
  const stop = () => {
    daemon.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  };
  return { socket, stop };
}

const pulse = startPulseAudio();
for (let t = 0; t < 50 && !fs.existsSync(pulse.socket); t++) {
  await sleep(100);
}
if (!fs.existsSync(pulse.socket)) {
  console.error('web_sound: no PulseAudio: the browser would play no sound');
  process.exit(1);
}
process.env.PULSE_SERVER = `unix:${pulse.socket}`;
const { browser, close } = await launchChromium();
const servers = [];
const median = (v) => (v.length ? v[Math.floor(v.length / 2)] : NaN);
try {
  for (const site of sites) {
    const { server, url } = await startServer(site);
    servers.push(server);
    // shots: keys pressed 20 times, 450 ms apart; busy: the same with the
    // page's thread busy 50 ms of every 100 ms from the start.
    for (const busy of [false, true]) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(instrument);
      if (busy) {
        await page.evaluateOnNewDocument(() => {
          setInterval(() => {
            const end = performance.now() + 50;
            while (performance.now() < end) {
              // busy
            }
          }, 100);
        });
      }
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.calledRun === true, { timeout: 30000 });
      await showAtNaturalSize(page);
      await sleep(1500);
      await page.keyboard.press('Enter');
      await sleep(1500);
      const starvedBefore = await page.evaluate(() => rivalsnakeSound.starved);
      for (let k = 0; k < 20; k++) {
        await page.keyboard.press('Space');
        await sleep(450);
      }
      await sleep(800);
      const rec = await page.evaluate(() => {
        const r = window.rivalsnakeSound;
        return { blocks: r.blocks, keys: r.keys, stamps: r.stamps, starved: r.starved, way: r.way,
                 reports: r.reports.length, latency: r.context && [r.context.baseLatency, r.context.outputLatency],
                 rate: r.context && r.context.sampleRate };
      });
      const { out, missed } = latencies(rec);
      const starved = rec.starved - starvedBefore;
      console.log(`${site}${busy ? ', page busy 50 ms of every 100 ms' : ''}: ${rec.way}, ` +
        `base and output latency ${rec.latency.map((v) => (1000 * v).toFixed(1)).join(' + ')} ms at ${rec.rate} Hz`);
      console.log(`  key to shot heard: median ${median(out).toFixed(0)} ms, ${out.length ? out[0].toFixed(0) : '-'}` +
        `–${out.length ? out[out.length - 1].toFixed(0) : '-'} ms over ${out.length} shots` +
        (missed ? ` (${missed} not heard within 600 ms: fired in a rest after a crash, or lost in the music)` : ''));
      if (rec.way === 'AudioWorklet') {
        console.log(`  frames the worklet lacked while the keys were pressed: ${starved} ` +
          `(${rec.starved} since the sound started)`);
      }
      await context.close();
    }
  }
} finally {
  await close();
  for (const s of servers) {
    s.close();
  }
  pulse.stop();
}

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
// when the sound leaves the speakers. The shot is found in the recording by
// its own waveform (the game's gunshot, taken from its .data file), where
// it matches best in the 600 ms after the key. A key counts from the time
// the browser took it (its event's timeStamp), not from when the page's
// thread got round to it: with the thread busy that is up to 50 ms later.
// The delay is split into the key to the mixing of the shot, the queue
// ahead of the shot in the worklet at that moment (from the audio clock at
// the post to the time the worklet plays it) and the browser's own delay
// from rendering to the output timestamp.
import fs from 'node:fs';
import path from 'node:path';
import { startPulseAudio } from './private_pulse.mjs';
import {
  launchChromium,
  packagedRange,
  showAtNaturalSize,
  siteFile,
  sleep,
  startServer,
} from '../tests/web/browser.mjs';

const sites = process.argv.slice(2);
if (sites.length === 0) {
  console.error('usage: node web_sound.mjs <build-web> [<another build-web> ...]');
  process.exit(2);
}

function instrument() {
  const rec = { pieces: [], reports: [], keys: [], handled: [], starved: 0, dropouts: 0, way: 'none', stamps: [] };
  window.rivalsnakeSound = rec;
  // The first channel of each piece of sound, with the context time it
  // plays at.
  const keep = (data, channels, at, made = performance.now(), clock = null) => {
    const left = new Float32Array(data.length / channels);
    for (let i = 0; i < left.length; i++) {
      left[i] = data[i * channels];
    }
    rec.pieces.push({ time: at, left, made, clock });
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
          rec.stamps.push({ context: ts.contextTime, performance: ts.performanceTime,
                            behind: ctx.currentTime - ts.contextTime });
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
            keep(ch, 1, e.playbackTime, performance.now(), this.currentTime);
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
            chunks.push({ from: posted, data: Float32Array.from(data), at: performance.now(),
                          clock: ctx.currentTime });
            posted += data.length / channels;
          }
          return send(data, transfer);
        };
        // A report: `consumed` frames played by the end of the quantum that
        // began at `time`; the chunks played in it get their times.
        this.port.addEventListener('message', (e) => {
          const d = e.data;
          if (d.starved > rec.starved) {
            rec.dropouts++;
          }
          rec.starved = d.starved;
          rec.reports.push(d);
          while (chunks.length && chunks[0].from + chunks[0].data.length / channels <= d.consumed) {
            const c = chunks.shift();
            const end = d.time + 128 / ctx.sampleRate;
            keep(c.data, channels, end - (d.consumed - c.from) / ctx.sampleRate, c.at, c.clock);
          }
        });
      }
    };
  }
  // The snake kept going round a 12 x 8 rectangle, as in web_pace.mjs, so
  // that no shot falls in the rest after a crash: at each flip the cell the
  // head goes to next is read, and at the end of each leg the next arrow is
  // pressed.
  const legs = [['ArrowRight', 1, 0, 12], ['ArrowDown', 0, 1, 8], ['ArrowLeft', -1, 0, 12], ['ArrowUp', 0, -1, 8]];
  const press = (name) => {
    const canvas = document.getElementById('canvas');
    canvas.dispatchEvent(new KeyboardEvent('keydown', { key: name, code: name, bubbles: true }));
    setTimeout(() => canvas.dispatchEvent(new KeyboardEvent('keyup', { key: name, code: name, bubbles: true })), 60);
  };
  rec.startRoute = () => {
    rec.route = { c: 2, r: 0, dc: 0, dr: 1, left: 6, leg: -1 };
  };
  const probe = new Uint8Array(4);
  const original = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    const route = rec.route;
    const gl = window.Module && Module.ctx;
    if (route && gl) {
      const c = route.c + route.dc;
      const r = route.r + route.dr;
      gl.readPixels(60 + 20 * c, 530 - 1 - (90 + 20 * r), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, probe);
      if (probe[0] > 200 && probe[1] > 150 && probe[1] < 230 && probe[2] < 90) {
        Object.assign(route, { c, r, left: route.left - 1 });
        if (route.left === 0) {
          route.leg = (route.leg + 1) % legs.length;
          const [name, dc, dr, length] = legs[route.leg];
          Object.assign(route, { dc, dr, left: length });
          press(name);
        }
      }
    }
    return original(callback);
  };
  document.addEventListener('keydown', (e) => {
    if (e.code === 'Space') {
      rec.keys.push(e.timeStamp);
      rec.handled.push(performance.now() - e.timeStamp);
    }
  }, true);
}

// When each shot was heard, in ms after its key: where the gunshot's first
// 1024 audible frames match the recording best (normalised correlation over 0.6) in
// the 600 ms heard after the key; with each, its parts (see above). Runs in
// the page, on its recording.
function latencies(shotBase64) {
  const rec = window.rivalsnakeSound;
  const ctx = rec.context;
  const rate = ctx.sampleRate;
  // A context time as a page time, by the output timestamp taken nearest
  // the key (one that has left the speakers: performanceTime is 0 before).
  const stamps = rec.stamps.filter((st) => st.performance > 0);
  let stamp = stamps[stamps.length - 1];
  const heard = (contextTime) => stamp.performance + (contextTime - stamp.context) * 1000;
  const bytes = Uint8Array.from(atob(shotBase64), (c) => c.charCodeAt(0));
  return new OfflineAudioContext(1, rate, rate).decodeAudioData(bytes.buffer).then((shot) => {
    // From its first audible frame: the silence before it would match
    // anything quiet.
    const whole = shot.getChannelData(0);
    const loudest = whole.reduce((a, v) => Math.max(a, Math.abs(v)), 0);
    const lead = whole.findIndex((v) => Math.abs(v) > 0.05 * loudest);
    const t = whole.subarray(lead, lead + 1024);
    const tt = Math.sqrt(t.reduce((a, v) => a + v * v, 0));
    const out = [];
    const made = [];
    const queued = [];
    const browser = [];
    let missed = 0;
    for (const key of rec.keys) {
      stamp = stamps.reduce((a, st) => (Math.abs(st.performance - key) < Math.abs(a.performance - key) ? st : a));
      // The pieces heard from the key to 600 ms after it, joined.
      const near = rec.pieces.filter((p) => heard(p.time + p.left.length / rate) > key &&
        heard(p.time) < key + 600 + 1024 / rate * 1000);
      if (near.length === 0) {
        missed++;
        continue;
      }
      const total = near.reduce((a, p) => a + p.left.length, 0);
      const s = new Float32Array(total);
      let at = 0;
      for (const p of near) {
        s.set(p.left, at);
        at += p.left.length;
      }
      // The first match: the next shot may be heard within the 600 ms too.
      let best = 0;
      let bestAt = -1;
      const from = Math.max(0, Math.ceil(((key - heard(near[0].time)) / 1000) * rate));
      for (let j = from; j + t.length <= s.length && (bestAt < 0 || j < bestAt + 256); j++) {
        let dot = 0;
        let ss = 0;
        for (let n = 0; n < t.length; n++) {
          dot += s[j + n] * t[n];
          ss += s[j + n] * s[j + n];
        }
        const c = ss > 0 ? dot / Math.sqrt(ss) / tt : 0;
        if (c > best && (c > 0.6 || bestAt >= 0)) {
          best = c;
          bestAt = j;
        }
      }
      if (best > 0.6) {
        const time = near[0].time + bestAt / rate;
        out.push(heard(time) - key);
        let k = 0;
        for (let at = near[0].left.length; at <= bestAt; at += near[k].left.length) {
          k++;
        }
        // The piece that holds the shot: when it was posted, and by the
        // audio clock then, how long before the shot is played.
        const piece = near[k];
        made.push(piece.made - key);
        queued.push(1000 * (time - piece.clock));
        browser.push(heard(time) - piece.made - 1000 * (time - piece.clock));
      } else {
        missed++;
      }
    }
    const sorted = (v) => v.sort((a, b) => a - b);
    return { out: sorted(out), missed, made: sorted(made), queued: sorted(queued), browser: sorted(browser) };
  });
}

// The gunshot's bytes, out of the .data file.
function gunshot(site) {
  const [start, end] = packagedRange(site, 'gunshotOgg.ogg');
  return fs.readFileSync(path.join(site, siteFile(site, '.data'))).subarray(start, end);
}

// Each run in a browser and a sound server of its own: a stream that ran dry
// may leave the server keeping a longer one for the rest of its life.
const median = (v) => (v.length ? v[Math.floor(v.length / 2)] : NaN);

// One run: keys pressed 20 times, 450 ms apart, in play; with `busy` the
// page's thread is busy 50 ms of every 100 ms from the start.
async function run(site, busy) {
  const pulse = startPulseAudio();
  if (!(await pulse.ready())) {
    pulse.stop();
    throw new Error('no PulseAudio: the browser would play no sound');
  }
  process.env.PULSE_SERVER = `unix:${pulse.socket}`;
  const { server, url } = await startServer(site);
  const { browser, close } = await launchChromium();
  try {
    const page = await browser.newPage();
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
    await page.evaluate(() => rivalsnakeSound.startRoute());
    await page.keyboard.press('Enter');
    await sleep(1500);
    // With the browser's own underruns (a click past the worklet), where it
    // counts them.
    const [starvedBefore, dropoutsBefore, underrunsBefore, reportsBefore, keysFrom] = await page.evaluate(() => {
      const stats = rivalsnakeSound.context && rivalsnakeSound.context.playbackStats;
      return [rivalsnakeSound.starved, rivalsnakeSound.dropouts, stats ? stats.underrunEvents : NaN,
        rivalsnakeSound.reports.length, performance.now()];
    });
    for (let k = 0; k < 20; k++) {
      await page.keyboard.press('Space');
      await sleep(450);
    }
    await sleep(800);
    const rec = await page.evaluate(() => {
      const r = window.rivalsnakeSound;
      const stats = r.context && r.context.playbackStats;
      return { starved: r.starved, dropouts: r.dropouts, way: r.way, underruns: stats ? stats.underrunEvents : NaN,
               reports: r.reports.length, keysTo: performance.now(),
               handled: r.handled.slice().sort((a, b) => a - b)[r.handled.length >> 1],
               queued: Module.SDL2.feed ? Module.SDL2.feed.target : null,
               latency: r.context && [r.context.baseLatency, r.context.outputLatency],
               behind: r.stamps.map((t) => t.behind).sort((a, b) => a - b)[r.stamps.length >> 1],
               rate: r.context && r.context.sampleRate };
    });
    const { out, missed, made, queued, browser: behind } = await page.evaluate(latencies,
      gunshot(site).toString('base64'));
    console.log(`${site}${busy ? ', page busy 50 ms of every 100 ms' : ''}: ${rec.way}, ` +
      `base and output latency ${rec.latency.map((v) => (1000 * v).toFixed(1)).join(' + ')} ms at ${rec.rate} Hz; ` +
      `what plays is heard ${(1000 * rec.behind).toFixed(0)} ms after it is rendered (median)`);
    console.log(`  key to shot heard: median ${median(out).toFixed(0)} ms, ${out.length ? out[0].toFixed(0) : '-'}` +
      `–${out.length ? out[out.length - 1].toFixed(0) : '-'} ms over ${out.length} shots` +
      (process.env.RIVALSNAKE_SOUND_ALL ? ` [${out.map((v) => v.toFixed(0)).join(' ')}]` : '') +
      (missed ? ` (${missed} not heard within 600 ms: fired in a rest after a crash, or lost in the music)` : ''));
    console.log(`  of which (medians) the key to the mixing of the shot ${median(made).toFixed(0)} ms ` +
      `(the page's thread took the key ${rec.handled.toFixed(0)} ms after the browser), the queue ahead of it ` +
      `${median(queued).toFixed(0)} ms (${queued.length ? queued[0].toFixed(0) : '-'}–` +
      `${queued.length ? queued[queued.length - 1].toFixed(0) : '-'}), the browser from rendering it to the ` +
      `output timestamp ${median(behind).toFixed(0)} ms`);
    console.log(`  the browser's own underruns while the keys were pressed: ${rec.underruns - underrunsBefore} ` +
      `(${rec.underruns} since the sound started)`);
    if (rec.way === 'AudioWorklet') {
      console.log(`  the worklet ran dry ${rec.dropouts - dropoutsBefore} times while the keys were pressed, ` +
        `lacking ${rec.starved - starvedBefore} frames (${rec.dropouts} times, ${rec.starved} frames since the ` +
        `sound started); it keeps ${rec.queued} frames queued at the end and reported ` +
        `${((1000 * (rec.reports - reportsBefore)) / (rec.keysTo - keysFrom)).toFixed(0)} times a second`);
    }
  } finally {
    await close();
    server.close();
    pulse.stop();
  }
}

for (const site of sites) {
  await run(site, false);
  await run(site, true);
}

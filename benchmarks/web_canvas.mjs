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
import { cpuTicksOfTree, ticksPerSecond } from './cpu_ticks.mjs';

const [secondsArg, roundsArg, ...only] = process.argv.slice(2);
const seconds = Number(secondsArg || 8);
const rounds = Number(roundsArg || 2);

// The game's context as Emscripten's EGL makes it for the game (what its
// getContextAttributes() reads), and the page's canvas as web/index.html
// sets it: 700 x 530, shown at that size (the benchmarks' window), crisp.
const game = { alpha: false, depth: true, stencil: false, antialias: false, premultipliedAlpha: true,
  preserveDrawingBuffer: true };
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

function page({ attributes = {}, css = '', ownPicture = false, noReadBack = false, width = 700, height = 530,
  still = false, noCanvas = false, plain = false, errorChecks = 0, draws = 1, gameCalls = false }) {
  const attrs = JSON.stringify({ ...game, ...attributes });
  if (noCanvas) {
    return `<body style="margin:0;background:#101010"><script>
      window.frames = 0;
      (function frame() { window.frames++; requestAnimationFrame(frame); })();
    </script></body>`;
  }
  const style = plain ? '' : `style="display:block;width:700px;height:530px;image-rendering:pixelated;${css}"`;
  return `<body style="margin:0;background:#101010"><canvas id="c" width="${width}" height="${height}"
    ${style}></canvas><script>
    const canvas = document.getElementById('c');
    const gl = canvas.getContext('webgl', ${attrs});
    window.attributes = gl.getContextAttributes();
    const shader = (type, text) => {
      const s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      return s;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      'attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      'precision mediump float; varying vec2 t; uniform sampler2D s; uniform bool useTexture; uniform bool useTextureMatrix;' +
      ' void main() { gl_FragColor = useTexture || useTextureMatrix ? texture2D(s, t) : texture2D(s, t); }'));
    gl.linkProgram(program);
    gl.useProgram(program);
    const vertices = new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]);
    const useTexture = gl.getUniformLocation(program, 'useTexture');
    const useTextureMatrix = gl.getUniformLocation(program, 'useTextureMatrix');
    const uploads = [];
    for (let u = 0; u < 64; u++) {
      uploads.push(gl.createBuffer());
      gl.bindBuffer(gl.ARRAY_BUFFER, uploads[u]);
      gl.bufferData(gl.ARRAY_BUFFER, 1024, gl.DYNAMIC_DRAW);
    }
    const quad = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, quad);
    gl.bufferData(gl.ARRAY_BUFFER, vertices, gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    const source = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, source);
    const texels = new Uint8Array(4 * ${width} * ${height}).map((v, i) => ((i & 3) === 3 ? 255 : (i * 7) & 255));
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, ${width}, ${height}, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    // Our own kept picture: a texture the changes go to, drawn whole to the
    // canvas on each frame.
    let kept = null;
    let keptTexture = null;
    if (${ownPicture}) {
      keptTexture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, keptTexture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, ${width}, ${height}, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      kept = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, kept);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, keptTexture, 0);
    }
    const px = new Uint8Array(4);
    let n = 0;
    window.frames = 0;
    (function frame() {
      n++;
      window.frames++;
      if (!${still}) {
        gl.bindTexture(gl.TEXTURE_2D, source);
        gl.enable(gl.SCISSOR_TEST);
        gl.scissor(50 * ${width} / 700 + (n * 7) % (600 * ${width} / 700), 100, 24, 24);
        for (let d = 0; d < ${draws}; d++) {
          if (${gameCalls}) {
            // What the game's Allegro sends with each batch: the blender,
            // two uniforms, and each of its three attributes uploaded into
            // a buffer of its own from the interleaved vertices.
            gl.enable(gl.BLEND);
            gl.blendColor(1, 1, 1, 1);
            gl.blendFuncSeparate(gl.ONE, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
            gl.blendEquationSeparate(gl.FUNC_ADD, gl.FUNC_ADD);
            gl.uniform1i(useTexture, 1);
            gl.uniform1i(useTextureMatrix, 0);
            for (let a = 0; a < 3; a++) {
              gl.bindBuffer(gl.ARRAY_BUFFER, uploads[(n * 3 + a) % uploads.length]);
              gl.bufferSubData(gl.ARRAY_BUFFER, 0, vertices);
              gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
              gl.enableVertexAttribArray(0);
            }
          }
          gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
          if (${gameCalls}) {
            gl.uniform1i(useTexture, 0);
            gl.bindBuffer(gl.ARRAY_BUFFER, quad);
            gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
          }
        }
        for (let e = 0; e < ${errorChecks}; e++) {
          gl.getError();
        }
        if (kept) {
          gl.bindFramebuffer(gl.FRAMEBUFFER, null);
          gl.disable(gl.SCISSOR_TEST);
          gl.bindTexture(gl.TEXTURE_2D, keptTexture);
          gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
          if (!${noReadBack}) {
            gl.readPixels(60, 110, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
          }
          gl.bindFramebuffer(gl.FRAMEBUFFER, kept);
        } else if (!${noReadBack}) {
          gl.readPixels(60, 110, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
        }
      }
      requestAnimationFrame(frame);
    })();
  </script></body>`;
}

const { browser, close } = await launchChromium();
const results = new Map(settings.map(([name]) => [name, []]));
try {
  const root = browser.process().pid;
  for (let round = 0; round < rounds; round++) {
    for (const [name, setting] of settings) {
      // A page of its own: nothing of the last one runs on.
      const tab = await browser.newPage();
      await tab.setViewport(setting.viewport || { width: 716, height: 546 });
      await tab.setContent(page(setting));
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

// A bare WebGL canvas of the game's size and kind, as a page of its own,
// for the browser benchmarks: it shows a frame with 24 x 24 pixels of it
// changed on every animation frame, drawn from a texture, as a game frame
// with a moving ball does. Its options change one context attribute or page
// setting at a time (benchmarks/web_canvas.mjs).

// The game's context as Emscripten's EGL makes it for the game (what its
// getContextAttributes() reads), and the page's canvas as web/index.html
// sets it: 700 x 530, shown at that size (the benchmarks' window), crisp.
export const gameContext = { alpha: false, depth: true, stencil: false, antialias: false, premultipliedAlpha: true,
  preserveDrawingBuffer: true };

export function bareCanvasPage({ attributes = {}, css = '', ownPicture = false, noReadBack = false, width = 700, height = 530,
  still = false, noCanvas = false, plain = false, errorChecks = 0, draws = 1, gameCalls = false }) {
  const attrs = JSON.stringify({ ...gameContext, ...attributes });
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

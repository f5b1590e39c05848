// Names in the loader script that the page (web/index.html), the smoke test
// and the benchmarks read from outside it: Closure Compiler renames every
// property it finds in no externs file, and leaves these as they are.
/** @externs */

/** The namespace of these names; it is in no code. */
var rivalsnakeOutside = {};
/** Module.ctx: the canvas's WebGL context. */
rivalsnakeOutside.ctx;
/** Module.SDL2.audioContext: the game's sound. */
rivalsnakeOutside.audioContext;
/** Module.SDL2.feed: the sound's queue to its audio worklet. */
rivalsnakeOutside.feed;
/** The audio worklet's reports, which web_sound.mjs reads too. */
rivalsnakeOutside.consumed;
rivalsnakeOutside.starved;
rivalsnakeOutside.time;

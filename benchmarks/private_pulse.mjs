// A private PulseAudio with a null sink, in a folder of its own, so that the
// browser the benchmarks start plays its sound as on a machine with a sound
// card. The server is ready once its socket exists (ready()); stop() ends it
// and removes its folder.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { sleep } from '../tests/web/browser.mjs';

export function startPulseAudio() {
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
  // True once the server takes clients, within 5 s; false without one (say,
  // pulseaudio not installed).
  const ready = async () => {
    for (let t = 0; t < 50 && !fs.existsSync(socket); t++) {
      await sleep(100);
    }
    return fs.existsSync(socket);
  };
  return { socket, stop, ready };
}

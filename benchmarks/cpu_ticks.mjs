// CPU ticks of a process and all its descendants, read from /proc, for the
// browser benchmarks.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

// CPU ticks of the browser's process and all its descendants, in all and
// by the kind of process (Chromium's --type= switch: gpu-process, renderer,
// utility ...; the browser's own process has none).
export const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim());
function processKind(pid) {
  try {
    // Chromium may rewrite its arguments as one line.
    const type = /--type=([\w-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
    return type ? type[1] : 'browser';
  } catch {
    return 'gone';
  }
}
export function cpuTicksOfTree(root) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) {
      continue;
    }
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      // The fields after the command's closing parenthesis.
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process ended meanwhile
    }
  }
  const sum = { all: 0 };
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p) || 0) {
      if (p === root) {
        const kind = processKind(pid);
        sum.all += t;
        sum[kind] = (sum[kind] || 0) + t;
        break;
      }
    }
  }
  return sum;
}

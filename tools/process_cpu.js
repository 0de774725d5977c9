// CPU seconds a process and every process it started have used so far, from /proc, for the
// web benches: the browser's renderer, audio and GPU processes are all children of it.
'use strict';
const fs = require('fs');

function cpuSeconds(rootPid) {
  const parents = new Map();
  const used = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      used.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / 100);
    } catch {
      // The process ended meanwhile.
    }
  }
  let total = 0;
  for (const [pid, cpu] of used) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === rootPid) {
        total += cpu;
        break;
      }
    }
  }
  return total;
}

module.exports = {cpuSeconds};

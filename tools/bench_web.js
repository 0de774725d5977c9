#!/usr/bin/env node
// The web edition in headless Chromium: how soon the side tone is rendered after a key event,
// and how much CPU the browser spends while the game listens and while it is keyed. Keys go
// down in real time here, each event stamped with the moment it is sent.
//   bench_web.js WEB_DIR [seconds of each part, default 20] [CHROMIUM]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const {Browser, Page} = require('../tests/web/cdp.js');

const [webDir, secondsArgument = '20', chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const seconds = Number(secondsArgument);
if (!webDir || !(seconds > 0)) {
  console.error('usage: bench_web.js WEB_DIR [SECONDS] [CHROMIUM]');
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function serve(dir) {
  const server = http.createServer((request, response) => {
    const file = path.join(dir, path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html');
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': file.endsWith('.wasm') ? 'application/wasm' : 'text/html'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// CPU seconds of the browser and every process it started.
function browserCpuSeconds(rootPid) {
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

async function key(page, keyName, code, text, virtualKey) {
  const base = {key: keyName, code, windowsVirtualKeyCode: virtualKey};
  await page.send('Input.dispatchKeyEvent', {type: 'keyDown', text, ...base});
  await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
}

async function measure(browser, page, what, during) {
  const cpuStart = browserCpuSeconds(browser.process.pid);
  const {metrics: before} = await page.send('Performance.getMetrics');
  const start = Date.now();
  await during();
  const wall = (Date.now() - start) / 1000;
  const {metrics: after} = await page.send('Performance.getMetrics');
  const task = (m) => m.find((x) => x.name === 'TaskDuration').value;
  const cpu = browserCpuSeconds(browser.process.pid) - cpuStart;
  console.log(`${what}: browser CPU ${(100 * cpu / wall).toFixed(1)} % of one core over ${wall.toFixed(1)} s, ` +
              `the page's main thread busy ${(100 * (task(after) - task(before)) / wall).toFixed(1)} %`);
}

(async () => {
  const server = await serve(webDir);
  const browser = new Browser(chromium);
  try {
    const page = await Page.open(browser, `http://127.0.0.1:${server.address().port}/index.html?start=2026-12-20T10:15:00`);
    await page.send('Performance.enable');
    const screenHas = (text) => `!!Module.velk && Module.velk.screenText().includes(${JSON.stringify(text)})`;
    await page.until(screenHas('(Y/N)'), 'date question', 60);
    await key(page, 'y', 'KeyY', 'y', 89);
    await page.until(screenHas('あなたのコールサインを入力してください'), 'call-sign question', 30);
    for (const c of 'W1AW') await key(page, c, /\d/.test(c) ? `Digit${c}` : `Key${c}`, c, c.charCodeAt(0));
    await key(page, 'Enter', 'Enter', '\r', 13);
    await page.until(screenHas('OP: W1AW'), 'main screen', 30);
    // F4 twice leaves the mode as it was and the frequency empty: no station sends.
    for (let i = 0; i < 2; ++i) await key(page, 'F4', 'F4', undefined, 115);
    await sleep(1000);

    await measure(browser, page, 'listening', () => sleep(seconds * 1000));

    const ctrl = {key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17, location: 1};
    const origin = await page.evaluate('performance.timeOrigin');
    const downs = [];
    await page.evaluate('Module.velk.sound.toneStarts.length = 0');
    await measure(browser, page, 'keying dits at 20 WPM', async () => {
      for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
        const at = Date.now();
        downs.push(at);
        await page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', modifiers: 2, timestamp: at / 1000, ...ctrl});
        await sleep(60);
        await page.send('Input.dispatchKeyEvent', {type: 'keyUp', timestamp: Date.now() / 1000, ...ctrl});
        await sleep(60);
      }
    });
    const starts = await page.evaluate('Module.velk.sound.toneStarts');
    const latencies = [];
    for (const down of downs.slice(-200)) {
      const start = starts.find((s) => s.renderedAt + origin + (s.frame * 1000) / 48000 >= down - 1);
      if (start) latencies.push(start.renderedAt + origin + (start.frame * 1000) / 48000 - down);
    }
    latencies.sort((a, b) => a - b);
    const context = await page.evaluate('[Module.velk.sound.context.baseLatency, Module.velk.sound.context.outputLatency]');
    if (latencies.length) {
      console.log(`side tone: key event to samples rendered median ${latencies[latencies.length >> 1].toFixed(1)} ms, ` +
                  `90 % within ${latencies[Math.floor(latencies.length * 0.9)].toFixed(1)} ms over ${latencies.length} ` +
                  `elements; the audio device adds ${(1000 * (context[0] + (context[1] || 0))).toFixed(1)} ms`);
    }
  } finally {
    await browser.close();
    server.close();
  }
})();

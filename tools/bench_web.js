#!/usr/bin/env node
// The web edition in headless Chromium, with the sound on the audio worklet (on the
// browser's buffer and on its smallest, "?low-latency") and on the main thread
// (ScriptProcessor, where a browser has no worklet): how soon the side tone is rendered after
// a key event, and how much CPU the browser spends while the game listens and while it is
// keyed; beside it, with DESKTOP_VELK, the desktop game's CPU doing the same on SDL's dummy
// drivers. Keys go down in real time, each event stamped with the moment it is sent.
//   bench_web.js WEB_DIR [seconds of each part, default 20] [DESKTOP_VELK] [CHROMIUM]
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser, Page} = require('../tests/web/cdp.js');
const {serve, listenToAnEmptyFrequency} = require('../tests/web/page_driver.js');
const {cpuSeconds} = require('./process_cpu.js');

const [webDir, secondsArgument = '20', desktopVelk, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const seconds = Number(secondsArgument);
if (!webDir || !(seconds > 0)) {
  console.error('usage: bench_web.js WEB_DIR [SECONDS] [DESKTOP_VELK] [CHROMIUM]');
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The speed keyed; its dot and the audio's rate are asked of the game's module.
const wpm = 20;
const closingRampMs = 3;  // the side tone's gate closing, counted in its sounding length

async function measure(browser, page, what, during) {
  const cpuStart = cpuSeconds(browser.process.pid);
  const {metrics: before} = await page.send('Performance.getMetrics');
  const start = Date.now();
  await during();
  const wall = (Date.now() - start) / 1000;
  const {metrics: after} = await page.send('Performance.getMetrics');
  const task = (m) => m.find((x) => x.name === 'TaskDuration').value;
  const cpu = cpuSeconds(browser.process.pid) - cpuStart;
  console.log(`  ${what}: browser CPU ${(100 * cpu / wall).toFixed(1)} % of one core over ${wall.toFixed(1)} s, ` +
              `the page's main thread busy ${(100 * (task(after) - task(before)) / wall).toFixed(1)} %`);
}

// For each key going down (epoch ms), how long until the first tone start after it.
function latencies(downs, starts, origin, rate) {
  const found = [];
  for (const down of downs) {
    const start = starts.find((s) => s.renderedAt + origin + (s.frame * 1000) / rate >= down - 1);
    if (start) found.push(start.renderedAt + origin + (start.frame * 1000) / rate - down);
  }
  return found.sort((a, b) => a - b);
}

const spread = (values) => `median ${values[values.length >> 1].toFixed(1)} ms, ` +
                           `90 % within ${values[Math.floor(values.length * 0.9)].toFixed(1)} ms over ${values.length} elements`;

// Returns the dot's length at `wpm` [ms], as the game times it.
async function benchWeb(url, label) {
  console.log(`web edition, ${label}:`);
  const browser = new Browser(chromium);
  try {
    const page = await Page.open(browser, url);
    await page.send('Performance.enable');
    await listenToAnEmptyFrequency(page);
    await sleep(1000);
    const worklet = await page.evaluate('!!Module.velk.sound.worklet');
    if (worklet !== label.includes('worklet')) console.log(`  (the sound plays on the ${worklet ? 'worklet' : 'main thread'})`);

    await measure(browser, page, 'listening', () => sleep(seconds * 1000));

    const dotMs = await page.evaluate(`Module.velk.dotMs(${wpm})`);
    const rate = await page.evaluate('Module._velk_audio_rate()');

    const ctrl = {key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17, location: 1};
    const origin = await page.evaluate('performance.timeOrigin');
    const downs = [];
    const ups = [];
    await page.evaluate('Module.velk.sound.toneStarts.length = Module.velk.sound.toneOpenings.length = ' +
                        'Module.velk.sound.toneLengths.length = Module.velk.sound.sideToneChanges.length = 0');
    await measure(browser, page, `keying dits at ${wpm} WPM`, async () => {
      for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
        const at = Date.now();
        downs.push(at);
        await page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', modifiers: 2, timestamp: at / 1000, ...ctrl});
        await sleep(dotMs);
        const up = Date.now();
        ups.push(up);
        await page.send('Input.dispatchKeyEvent', {type: 'keyUp', timestamp: up / 1000, ...ctrl});
        await sleep(dotMs);
      }
    });
    const sound = await page.evaluate(`(() => {
      const s = Module.velk.sound;
      return {starts: s.toneStarts, openings: s.toneOpenings, lengths: s.toneLengths, changes: s.sideToneChanges, starved: s.starved,
              deviceMs: 1000 * (s.context.baseLatency + (s.context.outputLatency || 0))};
    })()`);
    const loud = latencies(downs.slice(-200), sound.starts, origin, rate);
    if (loud.length) console.log(`  side tone: key event to samples rendered (at 0.2 of full scale) ${spread(loud)}`);
    const first = latencies(downs.slice(-200), sound.openings, origin, rate);
    if (first.length) {
      const arrival = sound.openings.map((o) => o.afterArrival).sort((a, b) => a - b);
      console.log(`  side tone: key event to its first sample rendered ${spread(first)}; it began ` +
                  `${arrival[0]} to ${arrival[arrival.length - 1]} frames after the change reached the audio thread`);
    }
    // Each tone against its element's length as the game read the key and as it was keyed
    // (the closing ramp taken off).
    const read = [];
    for (let i = 0; i + 1 < sound.changes.length; ++i) {
      if (sound.changes[i].open && !sound.changes[i + 1].open) read.push(sound.changes[i + 1].atMs - sound.changes[i].atMs);
    }
    if (sound.lengths.length === downs.length && read.length === downs.length) {
      const range = (values) => {
        values.sort((a, b) => a - b);
        return `median ${values[values.length >> 1].toFixed(2)} ms, ${values[0].toFixed(2)} to ` +
               `${values[values.length - 1].toFixed(2)} ms over ${values.length} elements`;
      };
      console.log(`  side tone: sounding length less the one the game read ${range(sound.lengths.map((f, i) => (f * 1000) / rate - closingRampMs - read[i]))}`);
      console.log(`  the game's reading of the key less its keyed length ${range(read.map((r, i) => r - (ups[i] - downs[i])))}`);
    }
    console.log(`  the audio device adds ${sound.deviceMs.toFixed(1)} ms` +
                (worklet ? `; the worklet ran out of the band's blocks ${sound.starved} times` : ''));
    return dotMs;
  } finally {
    await browser.close();
  }
}

// The desktop game on SDL's dummy drivers, driven by a script in real time: the same
// listening, then dits keyed at `wpm` ("5" is five of them), whose dot the page gave.
async function benchDesktop(velk, dotMs) {
  console.log('desktop game (SDL, dummy video and audio drivers, keyed by a script):');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-bench-'));
  const transcript = path.join(dir, 'transcript.txt');
  const fives = Math.ceil((seconds * 1000) / (12 * dotMs));
  fs.writeFileSync(path.join(dir, 'bench.velk'), [
    'until screen "(Y/N)"', 'press Y', 'until screen "あなたのコールサインを入力してください"', 'type "W1AW\\n"',
    'until screen "OP: W1AW"', 'press F4', 'press F4', `wait ${seconds + 2}`, `morse ${wpm} "${'5'.repeat(fives)}"`,
    'wait 2', ''].join('\n'));
  const game = spawn(velk, ['--script', 'bench.velk', '--data-dir', 'data', '--transcript', transcript],
                     {cwd: dir, stdio: 'ignore', env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}});
  const ended = new Promise((resolve) => game.on('exit', resolve));
  try {
    const started = Date.now();
    while (!(fs.existsSync(transcript) && (fs.readFileSync(transcript, 'utf8').match(/KEY F4/g) || []).length >= 2)) {
      if (Date.now() - started > 60000 || game.exitCode !== null) throw new Error('the desktop game did not reach its main screen');
      await sleep(20);
    }
    const part = async (what, ms) => {
      const cpu = cpuSeconds(game.pid);
      const start = Date.now();
      await sleep(ms);
      const wall = (Date.now() - start) / 1000;
      console.log(`  ${what}: CPU ${(100 * (cpuSeconds(game.pid) - cpu) / wall).toFixed(1)} % of one core over ${wall.toFixed(1)} s`);
    };
    await sleep(1000);
    await part('listening', seconds * 1000);
    await sleep(1200);
    await part(`keying dits at ${wpm} WPM`, fives * 12 * dotMs - 400);
    await ended;
  } finally {
    game.kill();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

(async () => {
  const server = await serve(webDir);
  try {
    const url = `http://127.0.0.1:${server.address().port}/index.html?start=2026-12-20T10:15:00`;
    const dotMs = await benchWeb(url, 'sound on the audio worklet');
    await benchWeb(`${url}&low-latency`, 'sound on the audio worklet, "?low-latency"');
    await benchWeb(`${url}&script-processor`, 'sound on the main thread (ScriptProcessor)');
    if (desktopVelk) await benchDesktop(path.resolve(desktopVelk), dotMs);
  } finally {
    server.close();
  }
})().catch((error) => {
  console.error(`bench_web: ${error.message}`);
  process.exit(1);
});

#!/usr/bin/env node
// How much CPU the web edition costs in headless Chromium beside a blank page in the same
// browser: a blank tab, a page that only plays an audio worklet of silence (what any sound
// costs the browser), then the game waiting at its call-sign question, listening to a quiet
// frequency (the band's noise on), the same with its tab hidden behind another, and after the
// game has been quit. Each part prints the browser's CPU (every process of it) in % of one
// core, the page's main thread's share, the ratio against the blank page and, for the game,
// how often it woke from its sleeps.
//   bench_web_cpu.js WEB_DIR [seconds of each part, default 20] [CHROMIUM]
'use strict';
const {Browser, Page} = require('../tests/web/cdp.js');
const {serve, reachTheCallSignQuestion, listenToAnEmptyFrequency, quitFromTheMenu} = require('../tests/web/page_driver.js');
const {cpuSeconds} = require('./process_cpu.js');

const [webDir, secondsArgument = '20', chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const seconds = Number(secondsArgument);
if (!webDir || !(seconds > 0)) {
  console.error('usage: bench_web_cpu.js WEB_DIR [SECONDS] [CHROMIUM]');
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Time for what a change of state sets going to settle: a hidden tab's sound suspends a few
// seconds after it has become only the band's noise.
const settleMs = 5000;

// The browser's CPU and the page's main thread over `seconds`, in % of one core, and how
// often the game woke from its sleeps (null on a page without the game).
async function measure(browser, page) {
  const cpuStart = cpuSeconds(browser.process.pid);
  const task = async () => (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const sleeps = () => page.evaluate('typeof Module !== "undefined" && Module.velk ? Module.velk.sound.sleeps : null');
  const taskStart = await task();
  const sleepsStart = await sleeps();
  const start = Date.now();
  await sleep(seconds * 1000);
  const wall = (Date.now() - start) / 1000;
  const sleepsEnd = await sleeps();
  return {cpu: (100 * (cpuSeconds(browser.process.pid) - cpuStart)) / wall,
          mainThread: (100 * ((await task()) - taskStart)) / wall, wall,
          wakeUps: sleepsStart === null || sleepsEnd === null ? null : (sleepsEnd - sleepsStart) / wall};
}

function report(what, figures, blank) {
  const ratio = blank ? `, ${(figures.cpu / Math.max(blank.cpu, 0.01)).toFixed(1)} times the blank page's` : '';
  const wakeUps = figures.wakeUps === null ? '' : `, ${figures.wakeUps.toFixed(0)} wake-ups a second`;
  console.log(`  ${what}: browser CPU ${figures.cpu.toFixed(2)} % of one core, the page's main thread ` +
              `${figures.mainThread.toFixed(2)} % over ${figures.wall.toFixed(1)} s${ratio}${wakeUps}`);
}

(async () => {
  const server = await serve(webDir);
  const browser = new Browser(chromium);
  try {
    console.log(`web edition in headless Chromium, ${seconds} s a part:`);
    const page = await Page.open(browser, 'about:blank');
    await page.send('Performance.enable');
    await sleep(settleMs);
    const blank = await measure(browser, page);
    report('a blank page', blank);

    // A script of the edition shown as text is a page of the server's origin, where audio
    // worklets may run.
    await page.navigate(`http://127.0.0.1:${server.address().port}/audio_worklet.js`);
    await page.evaluate(`(async () => {
      const processor = 'registerProcessor("silence", class extends AudioWorkletProcessor { process() { return true; } });';
      const context = new AudioContext({sampleRate: 48000, latencyHint: 'interactive'});
      await context.audioWorklet.addModule(URL.createObjectURL(new Blob([processor], {type: 'text/javascript'})));
      new AudioWorkletNode(context, 'silence', {numberOfInputs: 0, outputChannelCount: [1]}).connect(context.destination);
      await context.resume();
    })()`);
    await sleep(settleMs);
    report('a page playing an audio worklet of silence', await measure(browser, page), blank);

    await page.navigate(`http://127.0.0.1:${server.address().port}/index.html?start=2026-12-20T10:15:00`);
    await reachTheCallSignQuestion(page);
    await sleep(settleMs);
    report('the game asking for the call sign', await measure(browser, page), blank);
    await listenToAnEmptyFrequency(page, {atTheCallSignQuestion: true});
    await sleep(settleMs);
    report('the game listening to a quiet frequency', await measure(browser, page), blank);

    const other = await Page.open(browser, 'about:blank');
    await browser.send('Target.activateTarget', {targetId: other.targetId});
    await page.until('document.visibilityState === "hidden"', 'the game\'s tab hidden', 10);
    await sleep(settleMs);
    const hidden = await measure(browser, page);
    const sound = await page.evaluate('Module.velk.sound.context ? Module.velk.sound.context.state : "none"');
    report(`the same, its tab hidden (the sound ${sound})`, hidden, blank);
    await other.close();
    await browser.send('Target.activateTarget', {targetId: page.targetId});
    await page.until('document.visibilityState === "visible"', 'the game\'s tab shown again', 10);

    await quitFromTheMenu(page);
    await page.until('!!document.getElementById("play-again")', 'the game ended', 10);
    await sleep(settleMs);
    report('after the game was quit', await measure(browser, page), blank);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(`bench_web_cpu: ${error.message}`);
  process.exit(1);
});

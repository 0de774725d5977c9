#!/usr/bin/env node
// The web edition in headless Chromium: the page loads, the first-start questions are
// answered with key events (a key typed before the call-sign question is drawn is no part of
// its answer, and the start-up stores no file twice at once), a station's CQ is heard (its samples reach the page's audio
// worklet) and drawn, a call keyed on the Ctrl key with set time stamps is decoded, answered
// and its side tone sounded by the worklet, a reload keeps the record, and a MIDI key
// adapter's notes and a serial adapter's lines (a stand-in for Web Serial) key the game. Then
// in a keyer mode with the sound on the main thread (as where a browser has no worklet):
// keypad 0 keys straight, a MIDI paddle through the keyer, and the side tone is heard. The
// canvas at the call-sign question matches the desktop's screenshot of the same state pixel
// for pixel, and so do its glyph rows as shown in three windows' sizes; the screen's new text
// reaches a live region of its own. Then what keeps the player's files: the contact played to its end and counted,
// the counts kept over a reload and a start cut short while it reads the files in, a second
// tab refused until it takes the game over, Load a record refusing a shopping list and a
// 200 MB file and taking "W1AW (1).qso" with the old kept as ".bak", a hidden tab on an empty
// frequency suspending its sound and resuming it when shown, the quit ending the game and its
// sound; and the start-up in English from "?language=en" and an English browser. Last, sites
// with a damaged index.wasm or no index.data say that the game stopped.
//   browser_test.js WEB_DIR DESKTOP_VELK [CHROMIUM]
// Every wait is bounded and says what it waited for; prints the side tone's latency.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser, Page} = require('./cdp.js');
const {serve, key, type, quitFromTheMenu} = require('./page_driver.js');
const {readPng} = require('./png.js');

const [webDir, velkArgument, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const desktopVelk = velkArgument && path.resolve(velkArgument);
if (!webDir || !velkArgument) {
  console.error('usage: browser_test.js WEB_DIR DESKTOP_VELK [CHROMIUM]');
  process.exit(2);
}

const call = 'W1AW';
const wpm = 20;

// Keys text on the left Ctrl key: every event is sent at once with the time stamp it stands
// for, from `startMs` (epoch milliseconds) on. Returns the time stamps of the key going down.
async function keyMorse(page, text, startMs, wordGapDots) {
  const dot = await dotMs(page);
  const morse = await morseOf(page, text);
  const ctrl = {key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17, location: 1};
  const downs = [];
  let t = startMs;
  for (const word of text.split(' ')) {
    for (const letter of word) {
      for (const element of morse[letter]) {
        downs.push(t);
        await page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', modifiers: 2, timestamp: t / 1000, ...ctrl});
        t += element === '.' ? dot : 3 * dot;
        await page.send('Input.dispatchKeyEvent', {type: 'keyUp', timestamp: t / 1000, ...ctrl});
        t += dot;
      }
      t += 2 * dot;
    }
    t += (wordGapDots - 3) * dot;
  }
  return downs;
}

// [ms] a dot at the test's speed, as the game times it.
function dotMs(page) { return page.evaluate(`Module.velk.dotMs(${wpm})`); }

// The Morse code of each character of text, by the character, from the game's table.
function morseOf(page, text) {
  return page.evaluate(`Object.fromEntries([...${JSON.stringify(text)}].map((c) => [c, Module.velk.morseCode(c)]))`);
}

// A MIDI key adapter's note held for `ms`, from 300 ms on, stamped as the adapter's events
// are and fed to the page's MIDI handler.
function midiNote(page, note, ms) {
  return page.evaluate(`(() => {
    const adapter = {};
    Module.velk.followMidiInput(adapter);
    const at = performance.now() + 300;
    adapter.onmidimessage({data: [0x90, ${note}, 100], timeStamp: at});
    adapter.onmidimessage({data: [0x80, ${note}, 0], timeStamp: at + ${ms}});
  })()`);
}

// Keys an over at the operator's next turn: when the game has come to wait for it.
async function keyOver(page, text) {
  const turns = await page.evaluate('Module.velk.operatorTurns()');
  await page.until(`Module.velk.operatorTurns() > ${turns}`, `the operator's turn for "${text}"`, 90);
  await keyMorse(page, text, (await page.evaluate('performance.timeOrigin + performance.now()')) + 500, 12);
}

const screenHas = (text) =>
  `typeof Module !== 'undefined' && !!Module.calledRun && Module.velk.screenText().includes(${JSON.stringify(text)})`;
const transcript = (page) => page.evaluate('Module.velk.transcript()');
// What the live region that mirrors the screen's text has said, line by line.
const mirrored = async (page) =>
  page.evaluate('[...document.getElementById("screen-text").childNodes].map((line) => line.textContent)');

async function startPage(page) {
  await page.until('typeof Module !== "undefined" && !!Module.velk && !!Module.calledRun', 'game started', 60);
  await page.until(screenHas('現在の月日時間で設定しますか (Y/N)'), 'date question', 30);
  await type(page, 'Y');
}

// The canvas's pixels as RGB and the screen's text, read at one moment.
async function canvasState(page) {
  const state = await page.evaluate(`(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
    let bytes = '';
    for (let i = 0; i < rgba.length; i += 4) bytes += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return {rgb: btoa(bytes), text: Module.velk.screenText()};
  })()`);
  return {rgb: Buffer.from(state.rgb, 'base64'), text: state.text};
}

// The desktop's screenshot of the call-sign question on the date and time the page shows.
function desktopCallSignScreen(text) {
  const shown = text.match(/(\d{4})年\s*(\d+)月\s*(\d+)日.*?(\d+)時\s*(\d+)分/);
  if (!shown) throw new Error(`no date and time on the screen:\n${text}`);
  const [, year, month, day, hour, minute] = shown.map(Number);
  const two = (n) => String(n).padStart(2, '0');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-desktop-'));
  try {
    fs.writeFileSync(path.join(dir, 'screen.velk'), [
      'until screen "現在の月日時間で設定しますか (Y/N)"', 'press Y',
      'until screen "あなたのコールサインを入力してください"', 'screenshot call.png', ''].join('\n'));
    execFileSync(desktopVelk, ['--headless', '--start', `${year}-${two(month)}-${two(day)} ${two(hour)}:${two(minute)}:00`,
                               '--data-dir', path.join(dir, 'data'), '--script', 'screen.velk'],
                 {cwd: dir, stdio: ['ignore', 'inherit', 'inherit'], timeout: 120000});
    return readPng(fs.readFileSync(path.join(dir, 'call.png')));
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// What differs, or "" when nothing does.
function comparePixels(canvas, desktop) {
  if (desktop.width !== 640 || desktop.height !== 480) throw new Error('the desktop screenshot is not 640x480');
  let differing = 0;
  let first = -1;
  for (let i = 0; i < canvas.length; i += 3) {
    if (canvas[i] !== desktop.rgb[i] || canvas[i + 1] !== desktop.rgb[i + 1] || canvas[i + 2] !== desktop.rgb[i + 2]) {
      if (first < 0) first = i / 3;
      ++differing;
    }
  }
  return differing ? `the canvas differs from the desktop's screenshot in ${differing} pixels, ` +
                     `the first at x=${first % 640} y=${Math.floor(first / 640)}` : '';
}

// The screen as the browser shows it, in device pixels (the window's scale factor is 1).
async function shownScreen(page) {
  const box = await page.evaluate(`(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return {x: b.x, y: b.y, width: b.width, height: b.height};
  })()`);
  const shot = await page.send('Page.captureScreenshot', {format: 'png', clip: {...box, scale: 1}});
  return readPng(Buffer.from(shot.data, 'base64'));
}

const luminance = (image, x, y) => {
  const o = (y * image.width + x) * 3;
  return image.rgb[o] + image.rgb[o + 1] + image.rgb[o + 2];
};

// The shown screen's luminance at a point between its pixels, bilinearly.
function shownLuminance(shown, fx, fy) {
  const x0 = Math.max(0, Math.min(shown.width - 1, Math.floor(fx)));
  const y0 = Math.max(0, Math.min(shown.height - 1, Math.floor(fy)));
  const x1 = Math.min(shown.width - 1, x0 + 1);
  const y1 = Math.min(shown.height - 1, y0 + 1);
  const ax = Math.max(0, Math.min(1, fx - x0));
  const ay = Math.max(0, Math.min(1, fy - y0));
  return (luminance(shown, x0, y0) * (1 - ax) + luminance(shown, x1, y0) * ax) * (1 - ay) +
         (luminance(shown, x0, y1) * (1 - ax) + luminance(shown, x1, y1) * ax) * ay;
}

// What differs between text rows (16 pixels high) of the shown screen and of the desktop's
// screenshot, or "". At a whole step each device pixel has its screen pixel's colour. Scaled
// smoothly, each glyph cell (8x16) read back at its pixels' centres has its ink where the
// desktop's has, but for a pixel or two of blur at the edges: a glyph broken or missing
// differs in many more.
function compareGlyphRows(shown, desktop, rows) {
  const sx = shown.width / 640;
  const sy = shown.height / 480;
  const whole = Number.isInteger(sx) && sx === sy;
  const found = [];
  for (const row of rows) {
    for (let cell = 0; cell < 80; ++cell) {
      const left = cell * 8;
      // Half the brightest ink around the cell tells ink from the ground.
      let top = 0;
      for (let y = row * 16; y < row * 16 + 16; ++y) {
        for (let x = Math.max(0, left - 8); x < Math.min(640, left + 16); ++x) top = Math.max(top, luminance(desktop, x, y));
      }
      let wrong = 0;
      for (let y = row * 16; y < row * 16 + 16; ++y) {
        for (let x = left; x < left + 8; ++x) {
          if (whole) {
            const o = (y * 640 + x) * 3;
            for (let dy = 0; dy < sy; ++dy) {
              for (let dx = 0; dx < sx; ++dx) {
                const p = ((y * sy + dy) * shown.width + x * sx + dx) * 3;
                if (!shown.rgb.subarray(p, p + 3).equals(desktop.rgb.subarray(o, o + 3))) ++wrong;
              }
            }
          } else {
            const ink = luminance(desktop, x, y) > top / 2;
            wrong += ink !== shownLuminance(shown, (x + 0.5) * sx - 0.5, (y + 0.5) * sy - 0.5) > top / 2;
          }
        }
      }
      if (wrong > (whole ? 0 : 4)) found.push(`row ${row + 1} column ${cell + 1}: ${wrong} pixels`);
    }
  }
  return found.length ? `the glyphs at ${sx.toFixed(2)}x differ from the desktop's: ${found.slice(0, 5).join(', ')}` : '';
}

const began = Date.now();
const step = (text) => console.log(`web: ${((Date.now() - began) / 1000).toFixed(0)} s: ${text}`);

async function run(browser, url) {
  const page = await Page.open(browser, url);
  try {
    await play(page, url);
    await keepFiles(browser, page, url);
  } catch (error) {
    const kept = await page.evaluate('Module.velk.transcript()').catch(() => '');
    error.message += `\n  transcript, the end:\n    ${kept.trim().split('\n').slice(-15).join('\n    ')}`;
    throw error;
  }
}

async function play(page, url) {
  await page.until('typeof Module !== "undefined" && !!Module.velk && !!Module.calledRun', 'game started', 60);
  const dot = await dotMs(page);
  await page.until(screenHas('現在の月日時間で設定しますか (Y/N)'), 'date question', 30);
  // A Q typed after the Y, before the call-sign question is drawn, is no part of its answer:
  // both keys come in one task, before the game takes either in.
  await page.evaluate(`['y', 'q'].forEach((key) => {
    const code = 'Key' + key.toUpperCase();
    window.dispatchEvent(new KeyboardEvent('keydown', {key, code, bubbles: true}));
    window.dispatchEvent(new KeyboardEvent('keyup', {key, code, bubbles: true}));
  })`);
  await page.until(screenHas('あなたのコールサインを入力してください'), 'call-sign question', 30);
  // The canvas shows a frame at most 60 times a second: it may lag behind the text for a moment.
  const desktop = desktopCallSignScreen((await canvasState(page)).text);
  let differs = '';
  await page.until(async () => !(differs = comparePixels((await canvasState(page)).rgb, desktop)),
                   'canvas like the desktop\'s screenshot', 10).catch((error) => {
    throw new Error(`${differs}\n${error.message}`);
  });
  step('the canvas at the call-sign question matches the desktop screenshot pixel for pixel');

  // Windows of laptops and desktops: two whole steps where 960 pixels are high, one sharp step
  // at 800x490 rather than a fraction that breaks the glyphs, and the whole height smoothly
  // where no whole step comes near it. The glyphs of the question's row and of the key bar's
  // labels ("f.1") are the desktop's at each scale.
  const lines = (await canvasState(page)).text.split('\n');
  const glyphRows = ['あなたのコールサインを入力してください', 'f.10'].map((t) => lines.findIndex((line) => line.includes(t)));
  if (glyphRows.includes(-1)) throw new Error(`the question or the key bar's labels are not on the screen:\n${lines.join('\n')}`);
  for (const [windowWidth, windowHeight, expected] of [[1920, 960, 1280], [800, 490, 640], [1366, 657, 876]]) {
    await page.send('Emulation.setDeviceMetricsOverride', {width: windowWidth, height: windowHeight, deviceScaleFactor: 1, mobile: false});
    await page.until(`Math.round(document.getElementById('screen').getBoundingClientRect().width) === ${expected}`,
                     `the screen ${expected} pixels wide in a ${windowWidth}x${windowHeight} window`, 10);
    let glyphsDiffer = '';
    await page.until(async () => !(glyphsDiffer = compareGlyphRows(await shownScreen(page), desktop, glyphRows)),
                     `the glyphs shown in a ${windowWidth}x${windowHeight} window like the desktop's`, 10).catch((error) => {
      throw new Error(`${glyphsDiffer}\n${error.message}`);
    });
  }
  await page.send('Emulation.clearDeviceMetricsOverride');
  step('the screen fills windows of 1920x960 (2x), 800x490 (1x) and 1366x657 (1.37x, smooth), its glyphs the desktop\'s');

  await type(page, `${call}\n`);
  await page.until(screenHas(`OP: ${call}`), 'main screen', 30).catch((error) => {
    throw new Error(`the call sign is not ${call} (a key typed before its question?)\n${error.message}`);
  });
  step('a key typed before the call-sign question was drawn is not in its answer');
  const syncfs = page.console.filter((line) => line.includes('syncfs'));
  if (syncfs.length) throw new Error(`the start-up warned of its stores:\n  ${syncfs.join('\n  ')}`);
  const before = (await canvasState(page)).rgb;
  if (!(await page.evaluate('!!Module.velk.sound.worklet'))) {
    throw new Error(`the sound does not play on the audio worklet\n  console: ${page.console.slice(-10).join('\n  ')}`);
  }
  await page.evaluate('Module.velk.sound.audioPeak = 0');
  const cq = await page.until(async () => (await transcript(page)).match(/SEND \d+Hz "(\S+) !"/), 'station\'s CQ', 120);
  const dx = cq[1];
  const peak = await page.evaluate('Module.velk.sound.audioPeak');
  if (!(peak > 0.01)) throw new Error(`the CQ did not reach the audio graph (peak ${peak})`);
  if (before.equals((await canvasState(page)).rgb)) throw new Error('the screen did not change while the CQ came');
  step(`${dx} called CQ: heard (peak ${peak.toFixed(2)}) and drawn`);

  // The station's over has ended once the game waits for the operator's keying.
  const turns = await page.evaluate('Module.velk.operatorTurns()');
  await page.until(`Module.velk.operatorTurns() > ${turns}`, 'the operator\'s turn after the CQ', 60);
  await page.evaluate('Module.velk.sound.toneStarts.length = 0');
  const nowMs = await page.evaluate('performance.timeOrigin + performance.now()');
  const origin = await page.evaluate('performance.timeOrigin');
  const downs = await keyMorse(page, `${dx} DE ${call} K`, nowMs + 500, 12);
  await page.until(async () => (await transcript(page)).includes(`"${call} DE ${dx}`), 'the station\'s answer', 90);
  const decoded = (await transcript(page)).match(/DECODE "(.)"/g).map((d) => d.slice(8, 9)).join('');
  if (!decoded.replace(/\s+/g, ' ').includes(`${dx} DE ${call} K`)) throw new Error(`decoded "${decoded}"`);
  await page.until(screenHas('と交信中'), 'the contact on the screen', 10);
  step(`keyed "${dx} DE ${call} K": decoded and answered`);

  // The screen's text reaches its live region as it changes: the call-sign question, then the
  // keying the game read; a row that stays, such as the title's, is said once however often
  // the screen is drawn.
  const keyed = `${dx}DE${call}K`;
  const said = await page.until(async () => {
    const lines = await mirrored(page);
    return lines.join('').normalize('NFKC').replace(/\s/g, '').includes(keyed) && lines;
  }, 'the keyed over in the screen\'s live region', 10).catch(async (error) => {
    throw new Error(`${error.message}\n  the live region said:\n    ${(await mirrored(page)).join('\n    ')}`);
  });
  const titles = said.filter((line) => line.includes(`OP: ${call}`)).length;
  if (titles !== 1) throw new Error(`the title's row said ${titles} times:\n    ${said.join('\n    ')}`);
  if (!said.some((line) => line.includes('あなたのコールサインを入力してください'))) {
    throw new Error(`the call-sign question not said:\n    ${said.join('\n    ')}`);
  }
  step(`the screen's live region said ${said.length} lines: the question, the title once, the keyed over`);

  const openings = await page.evaluate('Module.velk.sound.toneOpenings');
  if (!openings.some((o) => o.renderedAt + origin >= downs[0] - 1)) throw new Error('the worklet sounded no side tone');
  step(`the worklet sounded the side tone, each ${Math.max(...openings.map((o) => o.afterArrival))} frames at most ` +
       'after its key change reached it');
  const starts = await page.evaluate('Module.velk.sound.toneStarts');
  const sampleRate = await page.evaluate('Module.velk.sound.context.sampleRate');
  const latencies = downs.map((down) => {
    const start = starts.find((s) => s.renderedAt + origin >= down - 1);
    return start ? start.renderedAt + origin + (start.frame * 1000) / sampleRate - down : NaN;
  }).filter((l) => l >= 0 && l < 200);
  const outputMs = await page.evaluate('(Module.velk.sound.context.baseLatency + (Module.velk.sound.context.outputLatency || 0)) * 1000');
  if (latencies.length) {
    latencies.sort((a, b) => a - b);
    // The events came ahead of their time stamps: the game saw each key when its ticks came
    // to it, not when it arrived (tools/bench_web.js keys in real time).
    step(`side tone: key to samples rendered median ${latencies[latencies.length >> 1].toFixed(1)} ms, ` +
         `most ${latencies[latencies.length - 1].toFixed(1)} ms over ${latencies.length} elements; ` +
         `the device adds ${outputMs.toFixed(1)} ms`);
  }

  // The rest of the contact: it is counted, and the record saved with it is stored at once.
  for (const over of ['R R UR 599 K', 'TNX 73 E E', '73 E E']) await keyOver(page, over);
  await page.until(screenHas('DXCC   1'), 'the contact counted', 90);
  await page.until(`!Module.velk.saving() && Module.velk.stored('/data/velk/op.dat').includes('${call}')`,
                   'the operator\'s call stored', 30);
  await page.until(async () => (await page.evaluate('Module.velk.storedPaths()')).includes(`/data/velk/${call}.QSO`),
                   'the record stored after the contact', 30);
  await page.reload();
  await startPage(page);
  await page.until(screenHas(`OP: ${call}`), 'main screen after the reload, without the call-sign question', 30);
  await page.until(screenHas('DXCC   1'), 'the counted contact after the reload', 10);
  step('after a reload the record is there, the counted contact with it');

  // A MIDI key adapter's straight key (note C): a dah, stamped as the adapter's events are.
  const turnsAfterReload = await page.evaluate('Module.velk.operatorTurns()');
  await page.until(`Module.velk.operatorTurns() > ${turnsAfterReload}`, 'the operator\'s turn after the reload', 30);
  await midiNote(page, 60, 3 * dot);
  await page.until(async () => /DECODE "T"/.test(await transcript(page)), 'the MIDI key\'s dah decoded', 15);
  step('a MIDI key\'s note keys the game');

  // A serial adapter's straight key on DSR, as Web Serial reports its lines when polled: an N.
  await page.evaluate(`(() => {
    const start = performance.now() + 300;
    const down = [[0, ${3 * dot}], [${4 * dot}, ${5 * dot}]];
    const port = {
      open: () => Promise.resolve(),
      setSignals: () => Promise.resolve(),
      getSignals: () => {
        const t = performance.now() - start;
        const active = down.some(([from, to]) => t >= from && t < to);
        return Promise.resolve({dataSetReady: active, clearToSend: false, dataCarrierDetect: false, ringIndicator: false});
      },
    };
    Object.defineProperty(navigator, 'serial', {value: {requestPort: () => Promise.resolve(port)}, configurable: true});
    document.getElementById('serial').click();
  })()`);
  await page.until(async () => /DECODE "N"/.test(await transcript(page)), 'the serial key\'s N decoded', 15);
  step('a serial key\'s lines key the game');

  // A phone: the screen fits its width, and the on-screen key's press, timed by its events'
  // own time stamps, keys a T.
  await page.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 3, mobile: true});
  const width = await page.until(`(() => {
    const w = document.getElementById('screen').getBoundingClientRect().width;
    return w <= 390 && w > 300 && w;
  })()`, 'the screen fitting the phone\'s width', 10);
  const at = await page.evaluate(`(() => {
    const key = document.getElementById('touch-key');
    key.scrollIntoView({block: 'center'});
    const box = key.getBoundingClientRect();
    return {x: box.x + box.width / 2, y: box.y + box.height / 2, now: performance.timeOrigin + performance.now()};
  })()`);
  const tees = async () => ((await transcript(page)).match(/DECODE "T"/g) || []).length;
  const teesBefore = await tees();
  const press = {x: at.x, y: at.y, button: 'left', clickCount: 1};
  await page.send('Input.dispatchMouseEvent', {type: 'mousePressed', timestamp: (at.now + 300) / 1000, ...press});
  await page.send('Input.dispatchMouseEvent', {type: 'mouseReleased', timestamp: (at.now + 300 + 3 * dot) / 1000, ...press});
  await page.until(async () => (await tees()) > teesBefore, 'the on-screen key\'s dah decoded', 15);
  await page.send('Emulation.clearDeviceMetricsOverride');
  step(`on a phone the screen is ${width.toFixed(0)} pixels wide and the on-screen key keys a T`);

  // The keyer's mode, with the sound on the main thread.
  await page.evaluate('Module.velk.store("/data/velk/keyer.conf", "key-mode iambic-a\\n")');
  await page.until('!Module.velk.saving()', 'the keyer\'s mode stored', 30);
  await page.navigate(`${url}&script-processor`);
  await startPage(page);
  await page.until(screenHas(`OP: ${call}`), 'main screen in the keyer\'s mode', 30);
  const turnsInKeyerMode = await page.evaluate('Module.velk.operatorTurns()');
  await page.until(`Module.velk.operatorTurns() > ${turnsInKeyerMode}`, 'the operator\'s turn in the keyer\'s mode', 30);
  if (await page.evaluate('!!Module.velk.sound.worklet')) throw new Error('"?script-processor" left the sound on the worklet');
  // The dit paddle held for three dots: the keyer makes two dits of it, the straight key a dah.
  await midiNote(page, 61, 3 * dot);
  await page.until(async () => /DECODE "I"/.test(await transcript(page)), 'the keyer\'s dits decoded', 15);
  step('a MIDI key\'s dit paddle held for three dots keys two dits through the keyer');
  const numpad0 = {key: '0', code: 'Numpad0', windowsVirtualKeyCode: 96, location: 3};
  await page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...numpad0});
  await new Promise((resolve) => setTimeout(resolve, 4 * dot));
  await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...numpad0});
  await page.until(async () => /DECODE "I"[^]*DECODE "T"/.test(await transcript(page)), 'keypad 0\'s dah decoded in the keyer\'s mode', 15);
  step('keypad 0 keys straight in the keyer\'s mode');
  const heard = await page.evaluate('[Module.velk.sound.toneStarts.length, Module.velk.sound.audioPeak]');
  if (!(heard[0] > 0 && heard[1] > 0.2)) throw new Error(`no side tone on the main thread (${heard})`);
  step('the side tone heard from the main thread');

  // The read-outs: the start-up's question and the main screen's status in the live region
  // beside the labelled canvas, and the links below it reached by Tab.
  await page.navigate(`${url}&read-out=speech`);
  await startPage(page);
  await page.until(screenHas(`OP: ${call}`), 'main screen with the read-outs', 30);
  const liveRegion = 'document.getElementById("read-out").textContent';
  await page.until(`${liveRegion}.includes("現在の月日時間で設定しますか (Y/N)") && ${liveRegion}.includes("14 MHz バンド、14.035 MHz")`,
                   'the date question and the status in the live region', 30);
  const region = await page.evaluate(`(() => {
    const r = document.getElementById("read-out");
    return [r.getAttribute("aria-live"), document.getElementById("screen").getAttribute("aria-label")];
  })()`);
  if (region[0] !== 'polite' || !region[1]) throw new Error(`live region ${region[0]}, canvas label ${region[1]}`);
  // Keyboard alone: Tab from the canvas reaches every control, and Enter opens the settings.
  await page.evaluate('document.getElementById("screen").focus()');
  const reached = [];
  for (let i = 0; i < 30; ++i) {
    await key(page, 'Tab', 'Tab', '', 9);
    const focused = await page.evaluate('(() => { const f = document.activeElement; return f.id || f.tagName; })()');
    if (focused === 'screen' || reached.includes(focused)) break;
    reached.push(focused);
  }
  for (const control of ['load-record', 'midi', 'serial', 'full-screen', 'settings-toggle']) {
    if (!reached.includes(control)) throw new Error(`Tab did not reach ${control}: it reached ${reached.join(' ')}`);
  }
  await page.evaluate('document.getElementById("settings-toggle").focus()');
  await key(page, 'Enter', 'Enter', '\r', 13);
  await page.until('document.getElementById("settings").open', 'Enter opening the settings', 5);
  step(`the read-outs reach the live region; Tab reaches ${reached.join(', ')} and Enter presses them`);
}

// What the page does to keep the player's files whole: a start cut short while it reads them
// in, a second tab, Load a record, and the game's end; then the start-up's language.
async function keepFiles(browser, page, url) {
  const files = await page.evaluate('Module.velk.storedPaths()');
  const record = `/data/velk/${call}.QSO`;
  if (!files.includes(record)) throw new Error(`no record among the stored files: ${files.join(' ')}`);
  const origin = await page.evaluate('performance.timeOrigin');
  await page.send('Page.navigate', {url});
  await page.until(`performance.timeOrigin !== ${origin} && typeof Module !== "undefined" && !!Module.velk`,
                   'the start-up reading the files in', 30);
  await page.navigate(url);
  await startPage(page);
  await page.until(screenHas(`OP: ${call}`), 'main screen after a start cut short', 30);
  const after = await page.evaluate('Module.velk.storedPaths()');
  if (after.join(' ') !== files.join(' ')) throw new Error(`stored before: ${files.join(' ')}\n  after: ${after.join(' ')}`);
  step(`a start left while it read the files in kept all ${files.length} stored files`);

  // A second tab of the game waits, and may take it over once the first has stored its files.
  const second = await Page.open(browser, url);
  await second.until('!!document.getElementById("take-over")', 'the second tab refused', 30);
  if (await second.evaluate('!!Module.calledRun')) throw new Error('the second tab started a game beside the first');
  await second.evaluate('document.getElementById("take-over").click()');
  await second.until(screenHas('現在の月日時間で設定しますか (Y/N)'), 'the second tab taking the game over', 30);
  await page.until('!!document.getElementById("play-again")', 'the first tab stopping', 10);
  await second.close();
  await page.navigate(url);
  await startPage(page);
  await page.until(screenHas(`OP: ${call}`), 'main screen after the other tab closed', 30);
  step('a second tab is refused and may take the game over');

  // Load a record: a shopping list and a file too large for a record are refused, the old
  // record kept whole; a record downloaded twice ("W1AW (1).qso") loads, the old kept as ".bak".
  const kept = await page.evaluate(`Module.velk.stored('${record}')`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-load-'));
  try {
    const said = [];
    const load = async (name, write) => {
      const file = path.join(dir, name);
      write(file);
      await page.evaluate(`window.alert = (m) => { window.said = m; }; window.confirm = () => true; window.said = ''`);
      const {result} = await page.send('Runtime.evaluate', {expression: 'document.getElementById("load")'});
      await page.send('DOM.setFileInputFiles', {files: [file], objectId: result.objectId});
      return file;
    };
    await load(`${call}.QSO`, (file) => fs.writeFileSync(file, 'milk\neggs\nbread\n'));
    said.push(await page.until('window.said', 'the shopping list refused', 10));
    await load(`${call}.QSO`, (file) => fs.truncateSync((fs.writeFileSync(file, ''), file), 200 * 1024 * 1024));
    said.push(await page.until('window.said', 'the 200 MB file refused', 10));
    if ((await page.evaluate(`Module.velk.stored('${record}')`)) !== kept) throw new Error('a refused file changed the record');
    const loads = page.loads;
    await load(`${call} (1).qso`, (file) => fs.writeFileSync(file, kept));
    await page.until(() => page.loads > loads, 'the page starting again with the loaded record', 30);
    await startPage(page);
    await page.until(screenHas(`OP: ${call}`), 'main screen with the loaded record', 30);
    if ((await page.evaluate(`Module.velk.stored('${record}.bak')`)) !== kept) throw new Error('the old record was not kept as .bak');
    step(`Load a record refused ${said.map((m) => `"${m.slice(0, 40)}..."`).join(' and ')}, and took "${call} (1).qso"`);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }

  // Hidden behind another tab with nothing but the band's noise to hear, the page suspends
  // its sound; shown again, it plays on. F4 twice leaves the frequency empty.
  for (let i = 0; i < 2; ++i) await key(page, 'F4', 'F4', undefined, 115);
  const soundState = 'Module.velk.sound.context && Module.velk.sound.context.state';
  await page.until(`${soundState} === 'running'`, 'the sound playing', 10);
  const other = await Page.open(browser, 'about:blank');
  await browser.send('Target.activateTarget', {targetId: other.targetId});
  await page.until(`document.visibilityState === 'hidden' && ${soundState} === 'suspended'`,
                   'the sound suspended in a hidden tab', 30);
  await other.close();
  await browser.send('Target.activateTarget', {targetId: page.targetId});
  await page.until(`document.visibilityState === 'visible' && ${soundState} === 'running'`,
                   'the sound playing again in the tab shown', 10);
  step('a hidden tab on an empty frequency suspends its sound, and resumes it when shown');

  // Quit: the page says the game has ended, and the sound is closed.
  await quitFromTheMenu(page);
  await page.until('!!document.getElementById("play-again") && !Module.velk.sound.context', 'the game ended, its sound closed', 10);
  step('quit ends the game with a button to play again');

  // The start-up's language: from the address, and from an English browser.
  await page.navigate(`${url}&language=en`);
  await page.until(screenHas('Play on this date and hour? (Y/N)'), 'the English start-up from ?language=en', 60);
  await page.setLanguage('en-US');
  await page.navigate(url);
  await page.until(screenHas('Play on this date and hour? (Y/N)'), 'the English start-up in an English browser', 60);
  step('the start-up is English from ?language=en and in an English browser');

  // The settings panel writes the settings file, keeping its other lines; the game takes it
  // at its next start.
  await page.setLanguage('ja-JP');
  await page.navigate(url);
  await startPage(page);
  await page.until('!!document.querySelector("#settings-form select[name=language]")', 'the settings panel', 30);
  await page.evaluate(`(() => {
    document.getElementById('settings').open = true;
    const form = document.getElementById('settings-form');
    form.elements['language'].value = 'en';
    form.elements['keyer-wpm'].value = '25';
    form.querySelector('button[type=submit]').focus();
  })()`);
  await key(page, 'Enter', 'Enter', '\r', 13);
  await page.until(`!Module.velk.saving() && Module.velk.stored('/data/velk/keyer.conf').includes('language en')`,
                   'the settings stored', 10);
  const settings = await page.evaluate(`Module.velk.stored('/data/velk/keyer.conf')`);
  if (settings !== 'key-mode iambic-a\nlanguage en\nkeyer-wpm 25\n') throw new Error(`keyer.conf:\n${settings}`);
  await page.reload();
  await page.until(screenHas('Play on this date and hour? (Y/N)'), 'the English start-up from the settings', 60);
  step('the settings panel writes keyer.conf, which the next start follows');
}

// A site with a damaged index.wasm, and one without its index.data: the page says that the
// game stopped instead of "Downloading" for ever.
async function damagedSites(browser) {
  const files = fs.readdirSync(webDir);
  for (const [damaged, damage] of [['index.wasm', (file) => fs.writeFileSync(file, 'not a module')],
                                   ['index.data', (file) => fs.rmSync(file)]]) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-damaged-'));
    const server = await serve(dir);
    try {
      for (const name of files) fs.copyFileSync(path.join(webDir, name), path.join(dir, name));
      damage(path.join(dir, damaged));
      const page = await Page.open(browser, `http://127.0.0.1:${server.address().port}/index.html`);
      await page.until('document.getElementById("status").textContent.startsWith("VELK stopped: ")',
                       `the page saying the game stopped, its ${damaged} damaged`, 30);
      await page.close();
    } finally {
      server.close();
      fs.rmSync(dir, {recursive: true, force: true});
    }
  }
  step('a damaged index.wasm or a missing index.data: the page says that VELK stopped');
}

(async () => {
  if (!fs.existsSync(path.join(webDir, 'index.html'))) {
    console.error(`web: no web edition in ${webDir}: "bash scripts/web.sh --build" makes it`);
    process.exit(1);
  }
  const server = await serve(webDir);
  const browser = new Browser(chromium);
  let failed = false;
  try {
    // The band's stations at the hour the desktop's sessions play.
    await run(browser, `http://127.0.0.1:${server.address().port}/index.html?transcript&start=2026-12-20T10:15:00`);
    await damagedSites(browser);
  } catch (error) {
    failed = true;
    console.error(`web: FAILED: ${error.message}`);
    const said = browser.stderr.split('\n').filter((line) => line && !line.includes('dbus')).join('\n');
    if (said) console.error(`browser said:\n${said}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
  process.exit(failed ? 1 : 0);
})();

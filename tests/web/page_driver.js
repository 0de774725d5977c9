// What the browser test and the web benches share to drive the page: a plain static server of
// the build's files, key presses sent as the keyboard's own events, and the game brought to
// an empty frequency or quit.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

// A plain static server of the build's files on a free port of this machine.
function serve(dir) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream'};
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function key(page, keyName, code, text, virtualKey) {
  const base = {key: keyName, code, windowsVirtualKeyCode: virtualKey};
  await page.send('Input.dispatchKeyEvent', {type: 'keyDown', text, ...base});
  await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
}

// Letters, digits and "\n" as Enter.
async function type(page, text) {
  for (const c of text) {
    if (c === '\n') await key(page, 'Enter', 'Enter', '\r', 13);
    else await key(page, c, /[0-9]/.test(c) ? `Digit${c}` : `Key${c.toUpperCase()}`, c, c.toUpperCase().charCodeAt(0));
  }
}

// An expression the page evaluates: true once the game's screen shows the text.
const screenHas = (text) =>
  `typeof Module !== 'undefined' && !!Module.velk && Module.velk.screenText().includes(${JSON.stringify(text)})`;

// A first start's date question answered with the clock's date: the call-sign question waits.
async function reachTheCallSignQuestion(page) {
  await page.until(screenHas('(Y/N)'), 'date question', 60);
  await key(page, 'y', 'KeyY', 'y', 89);
  await page.until(screenHas('あなたのコールサインを入力してください'), 'call-sign question', 30);
}

// A first start answered (the clock's date taken, the call sign W1AW) and the frequency left
// empty, F4 twice keeping the mode as it was: the game listens to the band's noise alone.
async function listenToAnEmptyFrequency(page, {atTheCallSignQuestion = false} = {}) {
  if (!atTheCallSignQuestion) await reachTheCallSignQuestion(page);
  await type(page, 'W1AW\n');
  await page.until(screenHas('OP: W1AW'), 'main screen', 30);
  for (let i = 0; i < 2; ++i) await key(page, 'F4', 'F4', undefined, 115);
}

// The game quit from its menu: F9, 1, Y.
async function quitFromTheMenu(page) {
  await key(page, 'F9', 'F9', '', 120);
  await page.until(screenHas('番号を選んでキーを押してください'), 'the menu', 10);
  await type(page, '1');
  await page.until(screenHas('終了しますか'), 'the quit question', 10);
  await type(page, 'Y\n');
}

module.exports = {serve, key, type, screenHas, reachTheCallSignQuestion, listenToAnEmptyFrequency, quitFromTheMenu};

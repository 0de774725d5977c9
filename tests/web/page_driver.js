// What the browser test and the web bench share to drive the page: a plain static server of
// the build's files, and key presses sent as the keyboard's own events.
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

module.exports = {serve, key, type};

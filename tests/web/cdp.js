// A small client of Chromium's DevTools protocol over the pipe of --remote-debugging-pipe:
// the Debian Chromium installed on the machine, headless, with a profile of its own.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const browserFlags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // The page's sound starts without a user's gesture, and timers of a page in the
  // background keep their pace.
  '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding', '--mute-audio', '--window-size=1280,1024'];

class Browser {
  constructor(executable) {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-chromium-'));
    const flags = [...browserFlags, `--user-data-dir=${this.profile}`, '--remote-debugging-pipe'];
    // The sandbox needs a user without root's rights.
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    this.process = spawn(executable, [...flags, 'about:blank'],
                         {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    this.stderr = '';
    this.process.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    this.nextId = 0;
    this.pending = new Map();
    this.listeners = [];
    this.exited = new Promise((resolve) => this.process.on('exit', (code) => {
      for (const {reject} of this.pending.values()) reject(new Error(`the browser ended (${code})`));
      this.pending.clear();
      resolve(code);
    }));
    let buffer = '';
    this.process.stdio[4].on('data', (data) => {
      buffer += data;
      for (let end; (end = buffer.indexOf('\0')) >= 0; buffer = buffer.slice(end + 1)) {
        this.receive(JSON.parse(buffer.slice(0, end)));
      }
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      if (!call) return;
      this.pending.delete(message.id);
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    return new Promise((resolve, reject) => {
      const id = ++this.nextId;
      this.pending.set(id, {resolve, reject, method});
      this.process.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    });
  }

  // Asks the browser to end, then ends it when it has not within 10 s.
  async close() {
    if (this.process.exitCode === null) {
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.process.kill('SIGKILL'), 10000);
      await this.exited;
      clearTimeout(timer);
    }
    fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
  }
}

// One tab, its session and what its page said on its console.
class Page {
  // `language` is the browser's own ("ja-JP"), as navigator.language gives it.
  static async open(browser, url, language = 'ja-JP') {
    const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(browser, sessionId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.setLanguage(language);
    if (url) await page.navigate(url);
    return page;
  }

  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    this.loads = 0;
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + message.params.exceptionDetails.exception?.description);
      } else if (message.method === 'Page.loadEventFired') {
        ++this.loads;
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async setLanguage(language) {
    const {userAgent} = await this.browser.send('Browser.getVersion');
    await this.send('Network.setUserAgentOverride', {userAgent, acceptLanguage: language});
  }

  close() { return this.browser.send('Target.closeTarget', {targetId: this.targetId}); }

  async navigate(url) {
    const loads = this.loads;
    await this.send('Page.navigate', {url});
    await this.until(() => this.loads > loads, 'the page to load', 30);
  }

  async reload() {
    const loads = this.loads;
    await this.send('Page.reload');
    await this.until(() => this.loads > loads, 'the page to load again', 30);
  }

  async evaluate(expression) {
    const {result, exceptionDetails} =
        await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  // Waits for condition (a function, or an expression the page evaluates) to hold, looking
  // every 50 ms, at most `seconds`; the failure says what was awaited.
  async until(condition, what, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const held = typeof condition === 'function' ? await condition() : await this.evaluate(condition);
      if (held) return held;
      if (Date.now() > deadline) {
        throw new Error(`no ${what} within ${seconds} s\n  console: ${this.console.slice(-10).join('\n  ')}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

module.exports = {Browser, Page};

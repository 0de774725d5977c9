// The page's side of the web backend: waits the game can sleep in (through Asyncify), the
// canvas, and the sound device that pulls the synthesiser.
mergeInto(LibraryManager.library, {
  $VELK: {
    waiter: null,
    image: null,
    context: null,
    // The node that plays the sound, and the audio worklet's when that is the one.
    audio: null,
    worklet: null,
    audioBuffer: 0,
    // The synthesiser renders blocks of 256 frames, about 5 ms; the worklet keeps this many
    // waiting, enough to ride out a busy main thread.
    blockFrames: 256,
    workletBlocks: 8,
    // The largest sample the audio graph was given since the page last asked (the tests).
    audioPeak: 0,
    // Times the worklet ran out of the band's blocks.
    starved: 0,
    // The game's sleeps, each a wake-up of the page (the benches).
    sleeps: 0,
    // When a tone began, by the page's clock, and where it lies in its buffer: the last few,
    // for measuring how soon the side tone follows the key.
    toneStarts: [],
    // With the worklet, also where the side tone's first sample lies, and how many frames
    // after its key change reached the audio thread.
    toneOpenings: [],
    // The key changes handed to the worklet, by the page's clock.
    sideToneChanges: [],
    toneLengths: [],  // [frames] how long each side tone sounded, its closing ramp included
    toneOn: false,
    toneLevel: 0.2,
    // Set when the game has stopped for good: it sleeps on, and the sound is closed.
    halted: false,
    // The sound is only the band's noise (the game says so as it changes); while it is and
    // the tab is hidden, the audio is suspended after a while, and resumed by a tone or by
    // the tab shown again.
    onlyNoise: false,
    suspendedUnheard: false,
    suspendTimer: 0,
    unheardAfterMs: 3000,

    followHearing: function() {
      var context = VELK.context;
      if (!context || VELK.halted) return;
      var unheard = document.visibilityState === 'hidden' && VELK.onlyNoise;
      if (!unheard) {
        clearTimeout(VELK.suspendTimer);
        VELK.suspendTimer = 0;
        if (VELK.suspendedUnheard) {
          VELK.suspendedUnheard = false;
          context.resume();
        }
      } else if (!VELK.suspendTimer && !VELK.suspendedUnheard && context.state === 'running') {
        VELK.suspendTimer = setTimeout(function() {
          VELK.suspendTimer = 0;
          if (VELK.context !== context || context.state !== 'running') return;
          VELK.suspendedUnheard = true;
          context.suspend();
        }, VELK.unheardAfterMs);
      }
    },

    halt: function() {
      VELK.halted = true;
      VELK.waiter = null;
      clearTimeout(VELK.suspendTimer);
      if (VELK.context) VELK.context.close().catch(function() {});
      VELK.context = VELK.audio = VELK.worklet = null;
    },

    // Browsers start sound only from a user's key or click: the first one starts it. The
    // audio worklet plays it where the browser has one, else the main thread does.
    startAudio: function() {
      if (VELK.halted) return;
      if (VELK.context) {
        VELK.suspendedUnheard = false;
        if (VELK.context.state === 'suspended') VELK.context.resume();
        return;
      }
      var AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      // The browser's own choice of a buffer that plays without gaps, or with "?low-latency"
      // the smallest it has, for a side tone nearer the key at some CPU's cost.
      var lowLatency = /[?&]low-latency\b/.test(location.search);
      var context = new AudioContext({sampleRate: _velk_audio_rate(), latencyHint: lowLatency ? 0 : 'interactive'});
      VELK.context = context;
      VELK.audioBuffer = _malloc(VELK.blockFrames * 4);
      // "?script-processor" plays it on the main thread, as a browser without worklets does.
      var mainThread = /[?&]script-processor\b/.test(location.search);
      if (!mainThread && context.audioWorklet && typeof AudioWorkletNode === 'function') {
        VELK.startWorklet(context).catch(function(error) {
          console.warn('velk: no audio worklet (' + error + '): the sound plays on the main thread');
          VELK.startScriptProcessor(context);
        });
      } else {
        VELK.startScriptProcessor(context);
      }
      context.resume();
    },

    renderBlock: function() {
      _velk_render_audio(VELK.audioBuffer, VELK.blockFrames);
      return HEAPF32.subarray(VELK.audioBuffer >> 2, (VELK.audioBuffer >> 2) + VELK.blockFrames);
    },

    // The main thread renders each buffer as the browser asks for it, side tone included.
    startScriptProcessor: function(context) {
      var node = context.createScriptProcessor(VELK.blockFrames, 0, 1);
      node.onaudioprocess = function(event) {
        var out = event.outputBuffer.getChannelData(0);
        var samples = VELK.renderBlock();
        out.set(samples);
        var peak = 0;
        for (var i = 0; i < samples.length; ++i) {
          var level = Math.abs(samples[i]);
          // The band's hiss stays below a tone's level: a tone begins where it is reached in
          // a buffer after one without it.
          if (level > VELK.toneLevel && peak <= VELK.toneLevel && !VELK.toneOn) {
            VELK.toneStarts.push({renderedAt: performance.now(), frame: i});
            if (VELK.toneStarts.length > 256) VELK.toneStarts.shift();
          }
          peak = Math.max(peak, level);
        }
        VELK.toneOn = peak > VELK.toneLevel;
        VELK.audioPeak = Math.max(VELK.audioPeak, peak);
      };
      node.connect(context.destination);
      VELK.audio = node;
    },

    // The worklet gets the band's blocks posted, one more for each it has played, and the
    // side tone's key changes (velk_side_tone).
    startWorklet: function(context) {
      var voice = fetch('side_tone.wasm').then(function(response) {
        if (!response.ok) throw new Error('side_tone.wasm: ' + response.status);
        return response.arrayBuffer();
      }).then(function(bytes) { return WebAssembly.compile(bytes); });
      return Promise.all([voice, context.audioWorklet.addModule('audio_worklet.js')]).then(function(loaded) {
        var node = new AudioWorkletNode(context, 'velk-sound', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1], processorOptions: {voice: loaded[0]}});
        node.port.onmessage = function(event) { VELK.heardFromWorklet(node, event.data); };
        node.onprocessorerror = function() {
          console.warn('velk: the audio worklet failed: the sound plays on the main thread');
          node.disconnect();
          VELK.worklet = VELK.audio = null;
          VELK.startScriptProcessor(context);
        };
        for (var i = 0; i < VELK.workletBlocks; ++i) VELK.postBlock(node);
        node.connect(context.destination);
        VELK.worklet = VELK.audio = node;
      });
    },

    postBlock: function(node) {
      var samples = new Float32Array(VELK.renderBlock());
      node.port.postMessage({block: samples}, [samples.buffer]);
    },

    heardFromWorklet: function(node, message) {
      if (message.used) {
        VELK.audioPeak = Math.max(VELK.audioPeak, message.peak);
        if (VELK.worklet === node) VELK.postBlock(node);
      } else if (message.tone) {
        // Date's clock on the audio thread, the page's here: both read now tie them.
        var start = {renderedAt: message.renderedAtDate - (Date.now() - performance.now()), frame: message.frame};
        var starts = message.loud ? VELK.toneStarts : VELK.toneOpenings;
        if (!message.loud) start.afterArrival = message.afterArrival;
        starts.push(start);
        if (starts.length > 256) starts.shift();
      } else if (message.toneFrames) {
        VELK.toneLengths.push(message.toneFrames);
        if (VELK.toneLengths.length > 256) VELK.toneLengths.shift();
      } else if (message.starved) {
        ++VELK.starved;
      }
    },
  },

  velk_wait__deps: ['$VELK'],
  velk_wait: function(deadlineMs) {
    ++VELK.sleeps;
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = 0;
      var finish = function(woken) {
        if (done || VELK.halted) return;
        done = true;
        clearTimeout(timer);
        if (VELK.waiter === finishByInput) VELK.waiter = null;
        wakeUp(woken);
      };
      var finishByInput = function() { finish(1); };
      VELK.waiter = finishByInput;
      // setTimeout fires at once for a delay beyond its 32-bit range: a wait for input alone
      // (an infinite deadline) sleeps the longest it can instead.
      var delayMs = Math.min(Math.max(0, deadlineMs - performance.now()), 0x7fffffff);
      timer = setTimeout(function() { finish(0); }, delayMs);
    });
  },
  velk_wait__sig: 'id',

  velk_sound_only_noise__deps: ['$VELK'],
  velk_sound_only_noise: function(onlyNoise) {
    VELK.onlyNoise = onlyNoise !== 0;
    VELK.followHearing();
  },

  // The game's program has ended: the page says so and offers to start it again.
  velk_game_ended__deps: ['$VELK'],
  velk_game_ended: function() {
    VELK.halt();
    if (Module['velkGameEnded']) Module['velkGameEnded']();
  },

  // The port status bits of the key's lines, which the page's keys report on: handed over as
  // the game's backend starts.
  velk_key_lines: function(dsr, cts, dcd, ri) {
    Module['velkKeyLines'] = {'dsr': dsr, 'cts': cts, 'dcd': dcd, 'ri': ri};
  },

  // The browser's language in the form of a locale ("ja_JP"), as the desktop takes it from the
  // environment; written to out, of size bytes.
  velk_browser_locale: function(out, size) {
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    stringToUTF8(language.replace(/-/g, '_'), out, size);
  },

  velk_wake__deps: ['$VELK'],
  velk_wake: function() {
    var waiter = VELK.waiter;
    VELK.waiter = null;
    // Called from an event handler inside the game's code: the game resumes after it returns.
    if (waiter) Promise.resolve().then(waiter);
  },

  velk_present__deps: ['$VELK'],
  velk_present: function(pixels, palette) {
    var canvas = document.getElementById('screen');
    var context = canvas.getContext('2d');
    if (!VELK.image) VELK.image = context.createImageData(640, 480);
    var rgba = new Uint32Array(VELK.image.data.buffer);
    var colours = [];
    for (var i = 0; i < 16; ++i) {
      var rgb = HEAPU32[(palette >> 2) + i];
      // ImageData is R, G, B, A in memory: little-endian 0xAABBGGRR.
      colours.push((0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff)) >>> 0);
    }
    for (var p = 0; p < 640 * 480; ++p) rgba[p] = colours[HEAPU8[pixels + p] & 15];
    context.putImageData(VELK.image, 0, 0);
    if (Module['velkScreenDrawn']) Module['velkScreenDrawn']();
  },

  velk_side_tone_in_worklet__deps: ['$VELK'],
  velk_side_tone_in_worklet: function() {
    return VELK.worklet && VELK.context.state === 'running' ? 1 : 0;
  },

  velk_side_tone__deps: ['$VELK'],
  velk_side_tone: function(open, atMs, pitchHz) {
    if (!VELK.worklet) return;
    VELK.worklet.port.postMessage({key: true, open: open !== 0, atMs: atMs, pitchHz: pitchHz});
    VELK.sideToneChanges.push({open: open !== 0, atMs: atMs});
    if (VELK.sideToneChanges.length > 512) VELK.sideToneChanges.shift();
  },

  velk_audio_running__deps: ['$VELK'],
  velk_audio_running: function() {
    return VELK.context && VELK.context.state === 'running' ? 1 : 0;
  },

  velk_start_time: function() {
    var asked = /[?&]start=(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)/.exec(location.search);
    if (!asked) return NaN;
    var n = asked.slice(1).map(Number);
    return Date.UTC(n[0], n[1] - 1, n[2], n[3], n[4], n[5]) / 1000;
  },

  // A read-out for a player who cannot see the canvas: added to the live region beside it,
  // which screen readers read, the last few kept; with "?web-speech" also said by the
  // browser's own speech, for a player without a screen reader.
  velk_read_out: function(text, language) {
    var region = document.getElementById('read-out');
    var line = document.createElement('p');
    line.textContent = UTF8ToString(text);
    line.lang = UTF8ToString(language);
    region.appendChild(line);
    while (region.childNodes.length > 5) region.removeChild(region.firstChild);
    if (Module['velkReadOutSaid']) Module['velkReadOutSaid'](line.textContent);
    if (/[?&]web-speech\b/.test(location.search) && window.speechSynthesis) {
      var utterance = new SpeechSynthesisUtterance(line.textContent);
      utterance.lang = UTF8ToString(language);
      window.speechSynthesis.speak(utterance);
    }
  },

  velk_read_out_stop: function() {
    if (window.speechSynthesis) window.speechSynthesis.cancel();
  },

  // 1 while the keyboard's focus is on one of the page's buttons, whose Enter and Space are
  // theirs, not the game's; 2 on a field, whose keys are all its own.
  velk_focus_on_control: function() {
    var focused = document.activeElement;
    if (!focused) return 0;
    if (/^(INPUT|SELECT|TEXTAREA)$/.test(focused.tagName)) return 2;
    return /^(A|BUTTON|LABEL|SUMMARY)$/.test(focused.tagName) ? 1 : 0;
  },

  velk_toggle_fullscreen: function() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.getElementById('screen').requestFullscreen().catch(function() {});
  },
});

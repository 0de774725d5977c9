// The page's side of the web backend: waits the game can sleep in (through Asyncify), the
// canvas, and the sound device that pulls the synthesiser.
mergeInto(LibraryManager.library, {
  $VELK: {
    waiter: null,
    image: null,
    context: null,
    audio: null,
    audioBuffer: 0,
    // The largest sample the audio graph was given since the page last asked (the tests).
    audioPeak: 0,
    // When a tone began, by the page's clock, and where it lies in its buffer: the last few,
    // for measuring how soon the side tone follows the key.
    toneStarts: [],
    toneOn: false,
    toneLevel: 0.2,

    // Browsers start sound only from a user's key or click: the first one starts it.
    startAudio: function() {
      if (VELK.context) {
        if (VELK.context.state === 'suspended') VELK.context.resume();
        return;
      }
      var AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      var context = new AudioContext({sampleRate: 48000, latencyHint: 'interactive'});
      // 256 frames, about 5 ms: the side tone starts within one buffer of the key going down.
      var node = context.createScriptProcessor(256, 0, 1);
      VELK.audioBuffer = _malloc(256 * 4);
      node.onaudioprocess = function(event) {
        var out = event.outputBuffer.getChannelData(0);
        var count = Math.min(out.length, 256);
        _velk_render_audio(VELK.audioBuffer, count);
        var samples = HEAPF32.subarray(VELK.audioBuffer >> 2, (VELK.audioBuffer >> 2) + count);
        out.set(samples);
        var peak = 0;
        for (var i = 0; i < count; ++i) {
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
      VELK.context = context;
      VELK.audio = node;
      context.resume();
    },
  },

  velk_wait__deps: ['$VELK'],
  velk_wait: function(deadlineMs, wakeOnInput) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = 0;
      var finish = function(woken) {
        if (done) return;
        done = true;
        clearTimeout(timer);
        if (VELK.waiter === finishByInput) VELK.waiter = null;
        wakeUp(woken);
      };
      var finishByInput = function() { finish(1); };
      if (wakeOnInput) VELK.waiter = finishByInput;
      timer = setTimeout(function() { finish(0); }, Math.max(0, deadlineMs - performance.now()));
    });
  },
  velk_wait__sig: 'idi',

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

  velk_toggle_fullscreen: function() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.getElementById('screen').requestFullscreen().catch(function() {});
  },
});

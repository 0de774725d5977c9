// The page's start: the data directory kept in the browser's storage (IndexedDB), filled
// from it before the game starts and written back whenever the game has saved a file.
Module['arguments'] = ['--data-dir', '/data/velk'];
// "?transcript" keeps the session's transcript in the page's memory (the browser tests).
if (/[?&]transcript\b/.test(location.search)) Module['arguments'].push('--transcript', '/transcript.txt');
// The keyer's settings for this visit from the address, as options on the desktop:
// "?key-dit=[&key-dah=]&key-mode=iambic-b", the read-outs ("?read-out=speech") and the
// language ("?language=en", else the browser's). The game checks them as it checks its
// options.
['language', 'key-mode', 'keyer-wpm', 'paddle-swap', 'key-straight', 'key-dit', 'key-dah', 'read-out', 'read-out-wpm'].forEach(function(name) {
  var given = new RegExp('[?&]' + name + '=([^&]*)').exec(location.search);
  if (given) Module['arguments'].push('--' + name + '=' + decodeURIComponent(given[1]));
});
Module['canvas'] = document.getElementById('screen');
Module['preRun'] = Module['preRun'] || [];
// The game has filled a new data directory by its first wait: the panel shows its settings.
Module['postRun'] = [function() { fillSettingsPanel(); }];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('velk-data');
  var store = makeStore('/data');
  // Until the stored files are all read in, what the file system does is that reading in.
  var readIn = false;
  holdTheGame(store, function() {
    FS.syncfs(true, function(error) {
      if (error) console.error('velk: the stored data directory could not be read: ' + error);
      readIn = true;
      removeRunDependency('velk-data');
    });
  });
  var inData = function(path) { return readIn && typeof path === 'string' && path.indexOf('/data/') === 0; };
  // A save ends with a rename onto its file, a log record with a write and a close.
  var written = {};
  var write = FS.write;
  FS.write = function(stream) {
    if (inData(stream.path)) written[stream.path] = true;
    return write.apply(FS, arguments);
  };
  var close = FS.close;
  FS.close = function(stream) {
    var result = close.apply(FS, arguments);
    if (written[stream.path]) {
      delete written[stream.path];
      store.changed(stream.path);
    }
    return result;
  };
  var rename = FS.rename;
  FS.rename = function(from, to) {
    var result = rename.apply(FS, arguments);
    if (inData(from)) store.changed(from);
    if (inData(to)) store.changed(to);
    return result;
  };
  ['unlink', 'mkdir', 'rmdir'].forEach(function(name) {
    var original = FS[name];
    FS[name] = function(path) {
      var result = original.apply(FS, arguments);
      if (inData(path)) store.changed(path);
      return result;
    };
  });
  // Leaving the page stores what is left at once; closing it while a store is due warns.
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') store.now();
    VELK.followHearing();
  });
  window.addEventListener('pagehide', function() { store.now(); });
  window.addEventListener('beforeunload', function(event) {
    store.now();
    if (!store.pending()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  showDownloads();
  // What the page's tests look at.
  Module['velk'] = {
    saving: function() { return store.pending(); },
    storedPaths: storedPaths,
    whenStored: store.whenStored,
    operatorTurns: function() { return _velk_operator_turns(); },
    dotMs: function(wpm) { return _velk_dot_ms(wpm); },
    morseCode: function(character) { return UTF8ToString(_velk_morse_code(character.charCodeAt(0))); },
    followMidiInput: followMidiInput,
    screenText: function() { return UTF8ToString(_velk_screen_text()); },
    stored: function(path) { return FS.analyzePath(path).exists ? FS.readFile(path, {encoding: 'utf8'}) : ''; },
    store: function(path, text) { FS.writeFile(path, text); },
    transcript: function() { return FS.readFile('/transcript.txt', {encoding: 'utf8'}); },
    sound: VELK,
  };
});
// Browsers start sound only from a user's key, click or tap: the first one starts it.
['keydown', 'mousedown', 'touchstart', 'pointerdown'].forEach(function(type) {
  window.addEventListener(type, function() { VELK.startAudio(); }, true);
});

// The data directory's changed files stored in IndexedDB one by one, each as it is now, or
// taken out of it when gone; a file's folders are stored with it, so they are there when the
// page reads the files in again.
function makeStore(mountPoint) {
  var changed = {};
  var storing = false;
  var timer = 0;
  var stored = [];  // what waits for everything to be stored
  var pending = function() { return storing || Object.keys(changed).length > 0; };
  var run = function() {
    clearTimeout(timer);
    timer = 0;
    var paths = Object.keys(changed);
    if (storing || !paths.length) return;
    storing = true;
    changed = {};
    var done = function(error) {
      storing = false;
      if (error) {
        console.error('velk: the data directory could not be stored: ' + error);
        paths.forEach(function(path) { changed[path] = true; });
      } else {
        showDownloads();
        if (Object.keys(changed).length) return run();
      }
      stored.splice(0).forEach(function(callback) { callback(error); });
    };
    IDBFS.getDB(mountPoint, function(error, db) {
      if (error) return done(error);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return done(e);
      }
      var failed = null;
      var fail = function(error) { if (error && !failed) failed = error; };
      transaction.oncomplete = function() { done(failed); };
      transaction.onerror = function(event) {
        event.preventDefault();
        fail(transaction.error || 'the transaction failed');
      };
      transaction.onabort = function() { done(failed || transaction.error || 'the transaction was aborted'); };
      var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      // Folders before their files; what is gone, deepest first.
      paths.sort().forEach(function(path) {
        if (FS.analyzePath(path).exists) {
          IDBFS.loadLocalEntry(path, function(error, entry) {
            if (error) return fail(error);
            IDBFS.storeRemoteEntry(files, path, entry, fail);
          });
        }
      });
      paths.slice().reverse().forEach(function(path) {
        if (!FS.analyzePath(path).exists) IDBFS.removeRemoteEntry(files, path, fail);
      });
    });
  };
  return {
    changed: function(path) {
      for (var p = PATH.normalize(path); p.length > mountPoint.length; p = p.slice(0, p.lastIndexOf('/'))) changed[p] = true;
      if (!timer) timer = setTimeout(run, 0);
    },
    now: run,
    pending: pending,
    whenStored: function(callback) {
      run();
      if (!pending()) return callback();
      stored.push(callback);
    },
  };
}

// One game per browser: two tabs would each save over the other's files. The tab that holds
// the lock plays; another says so and may take the game over, once the first has stored its
// files and stopped.
var gameLock = 'velk-game';
var handOver = typeof BroadcastChannel === 'function' ? new BroadcastChannel('velk-game') : null;
function holdTheGame(store, start) {
  if (!navigator.locks) return start();  // no locks (an old browser or a plain-http address)
  var held = function(lock) {
    if (!lock) return offerTakeOver(store, start);
    start();
    return new Promise(function() {});  // held while the page lives
  };
  var lost = function(error) {
    if (!error || error.name !== 'AbortError') return;
    endGame('VELK went on in another tab of this browser.', 'Play here again');
    store.whenStored(function() { if (handOver) handOver.postMessage('stored'); });
  };
  var ask = function(options) { navigator.locks.request(gameLock, options, held).catch(lost); };
  window.velkTakeOver = function() {
    // The other tab stores its files before this one reads them in, or gives up within 3 s.
    var waited = false;
    var go = function() {
      if (waited) return;
      waited = true;
      if (handOver) handOver.onmessage = null;
      document.getElementById('notice').textContent = '';
      start();
    };
    if (handOver) handOver.onmessage = function(event) { if (event.data === 'stored') go(); };
    setTimeout(go, 3000);
    navigator.locks.request(gameLock, {steal: true}, function() {
      document.getElementById('notice').textContent = 'Taking the game over...';
      return new Promise(function() {});
    }).catch(lost);
  };
  ask({ifAvailable: true});
}

function offerTakeOver() {
  var status = document.getElementById('notice');
  status.textContent = 'VELK is open in another tab of this browser: one game at a time keeps the files whole. ';
  var button = document.createElement('button');
  button.id = 'take-over';
  button.textContent = 'Play here instead';
  button.onclick = function() {
    status.textContent = 'Waiting for the other tab to store the game...';
    window.velkTakeOver();
  };
  status.appendChild(button);
}

// The game stops here for good: the page says why and offers to start it again.
function endGame(why, again) {
  VELK.halt();
  var status = document.getElementById('notice');
  status.textContent = why + ' ';
  var button = document.createElement('button');
  button.id = 'play-again';
  button.textContent = again;
  button.onclick = function() { location.reload(); };
  status.appendChild(button);
  button.focus();
}
Module['velkGameEnded'] = function() { endGame('The game has ended.', 'Play again'); };

// The keys of the files stored in IndexedDB, for the page's tests.
function storedPaths() {
  return new Promise(function(resolve, reject) {
    IDBFS.getDB('/data', function(error, db) {
      if (error) return reject(error);
      var request = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).getAllKeys();
      request.onsuccess = function() { resolve(request.result.sort()); };
      request.onerror = function() { reject(request.error); };
    });
  });
}

// Links to download the records, practice logs and sending histories in the data directory
// and its drive folders.
var downloadKinds = [[/\.QSO$/, 'record'], [/\.adi$/, 'practice log'], [/\.fist\.csv$/, 'sending history']];
function dataFiles() {
  var found = [];
  var look = function(dir) {
    if (!FS.analyzePath(dir).exists) return;
    FS.readdir(dir).forEach(function(name) {
      if (name === '.' || name === '..') return;
      var kind = downloadKinds.find(function(k) { return k[0].test(name); });
      if (kind && FS.isFile(FS.stat(dir + '/' + name).mode)) found.push({path: dir + '/' + name, name: name, kind: kind[1]});
    });
  };
  look('/data/velk');
  if (FS.analyzePath('/data/velk/drives').exists) {
    FS.readdir('/data/velk/drives').forEach(function(drive) {
      if (drive !== '.' && drive !== '..') look('/data/velk/drives/' + drive);
    });
  }
  return found;
}

function showDownloads() {
  var place = document.getElementById('downloads');
  if (!place) return;
  place.textContent = '';
  dataFiles().forEach(function(file) {
    var link = document.createElement('button');
    link.type = 'button';
    link.textContent = file.kind + ' ' + file.name;
    link.onclick = function(event) {
      event.preventDefault();
      var blob = new Blob([FS.readFile(file.path)], {type: 'application/octet-stream'});
      var save = document.createElement('a');
      save.href = URL.createObjectURL(blob);
      save.download = file.name;
      save.click();
      setTimeout(function() { URL.revokeObjectURL(save.href); }, 10000);
    };
    place.appendChild(link);
  });
}

// A record from a file: its name must be a record's name (a call sign, "/" as "-", ".QSO"),
// which is all of the path it gets; the browser's own " (1)" of a second download and a
// ".qso" in small letters are taken too. It must read as a record, shaped as the shipped
// template is, before it replaces the one in the data directory, which is kept beside it as
// ".bak"; the page then starts again with it, as the game reads its record when it starts.
var largestRecord = 1 << 20;  // bytes: a record is a few thousand
function recordName(fileName) {
  var named = /^([A-Za-z0-9-]{1,16})(?: \(\d+\))?\.qso$/i.exec(fileName);
  if (!named || /^temp$/i.test(named[1])) return null;
  return named[1].toUpperCase() + '.QSO';
}

// The lines of a record: its first three settings whole numbers, its fourth a word, then count
// lines of whole numbers, as many on each as the template's.
function readsAsRecord(text) {
  var lines = function(t) { return t.replace(/\r/g, '').split('\n').filter(function(line) { return line.trim() !== ''; }); };
  var values = function(line) { return line.trim().split(/[\s,]+/); };
  var whole = function(value) { return /^-?\d+$/.test(value) && Math.abs(Number(value)) <= 32767; };
  var template = lines(FS.readFile('/shipped/temp.qso', {encoding: 'utf8'}));
  var record = lines(text);
  if (record.length < 5 || record.length > template.length) return false;
  for (var i = 0; i < 3; ++i) if (!whole(record[i].trim())) return false;
  if (!/^\S+$/.test(record[3].trim())) return false;
  for (var j = 4; j < record.length; ++j) {
    var numbers = values(record[j]);
    if (!numbers.every(function(value) { return /^-?[\d.]+(E[-+]?\d+)?$/i.test(value); })) return false;
    // The count line may end without the speed constant.
    var expected = values(template[j]).length;
    if (j < template.length - 1 && numbers.length !== expected && numbers.length !== expected - 1) return false;
  }
  return true;
}

function operatorCall() {
  var file = FS.analyzePath('/data/velk/op.dat').exists ? FS.readFile('/data/velk/op.dat', {encoding: 'utf8'}) : '';
  return file.split('\n')[0].replace(/["\s]/g, '');
}

// op.dat names the operator on its first line: the loaded call takes its place there.
function playAs(call) {
  var path = '/data/velk/op.dat';
  var lines = FS.readFile(path, {encoding: 'utf8'}).split('\n');
  lines[0] = lines[0].replace(operatorCall(), call);
  FS.writeFile(path, lines.join('\n'));
}

document.getElementById('load').addEventListener('change', function(event) {
  var file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  var name = recordName(file.name);
  if (!name) {
    alert('"' + file.name + '" is no record: a record is named after its call sign, as JA1ABC.QSO');
    return;
  }
  if (file.size > largestRecord) {
    alert('"' + file.name + '" is no record: it holds ' + file.size + ' bytes, a record a few thousand');
    return;
  }
  file.text().then(function(text) {
    if (!readsAsRecord(text)) {
      alert('"' + file.name + '" is no record: its lines are not a record\'s settings and counts. Nothing was changed.');
      return;
    }
    var target = '/data/velk/' + name;
    var call = name.slice(0, -4).replace(/-/g, '/');
    var replaces = FS.analyzePath(target).exists;
    if (replaces && !confirm(name + ' replaces the record of that name (the old one is kept as ' + name +
                             '.bak), and the game starts again: go on?')) return;
    if (replaces) FS.writeFile(target + '.bak', FS.readFile(target));
    FS.writeFile(target, text);
    var current = operatorCall();
    if (current.toUpperCase() !== call && FS.analyzePath('/data/velk/op.dat').exists &&
        confirm('Play as ' + call + ' from now on' + (current && !/^temp$/i.test(current) ? ' instead of ' + current : '') + '?')) {
      playAs(call);
    }
    Module['velk'].whenStored(function(error) {
      if (error) alert('The record could not be stored: ' + error);
      else location.reload();
    });
  });
});

// The other keys report on the serial port's lines, as the desktop's serial key does: the
// straight key or dit paddle on DSR, the dah paddle on CTS, a straight key also on DCD and RI.
// The game hands over each line's status bit as it starts; a key before that keys nothing.
function keyLine(line, down, pageMs) {
  var bits = Module['velkKeyLines'];
  if (bits) _velk_key_line(bits[line], down ? 1 : 0, pageMs);
}
function sayKeys(text) { document.getElementById('keys').textContent = text; }

// The on-screen key and paddles for touch (or a mouse): each held down from its pointer's
// down to its up, timed by the events' own time stamps, on the lines the serial key uses
// (the straight key and dit paddle on DSR, the dah paddle on CTS).
[['touch-key', 'dsr'], ['touch-dit', 'dsr'], ['touch-dah', 'cts']].forEach(function(pad) {
  var button = document.getElementById(pad[0]);
  var held = null;
  button.addEventListener('pointerdown', function(event) {
    event.preventDefault();
    if (held !== null) return;
    held = event.pointerId;
    if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
    keyLine(pad[1], true, event.timeStamp);
  });
  var release = function(event) {
    if (held !== event.pointerId) return;
    held = null;
    keyLine(pad[1], false, event.timeStamp);
  };
  button.addEventListener('pointerup', release);
  button.addEventListener('pointercancel', release);
  button.addEventListener('contextmenu', function(event) { event.preventDefault(); });
});

// The text field for the typed questions, for a phone's on-screen keyboard: what is typed in
// it goes to the game as typed keys, Enter as Enter, and the field is emptied.
var typed = document.getElementById('typed');
typed.addEventListener('input', function() {
  for (var i = 0; i < typed.value.length; ++i) _velk_type_character(typed.value.charCodeAt(i));
  typed.value = '';
});
typed.addEventListener('keydown', function(event) {
  if (event.key === 'Enter') _velk_type_character(13);
  else if (event.key === 'Backspace') _velk_type_character(8);
  else return;
  event.preventDefault();
});

// USB key adapters that speak MIDI send note C for a straight key, C sharp for the dit and D
// for the dah paddle, in any octave: the game reads each message as the desktop does.
function followMidiInput(input) {
  input.onmidimessage = function(event) {
    var data = event.data;
    if (data.length >= 3) _velk_midi_message(data[0], data[1], data[2], event.timeStamp);
  };
}
document.getElementById('midi').addEventListener('click', function(event) {
  event.preventDefault();
  if (!navigator.requestMIDIAccess) {
    sayKeys('This browser has no Web MIDI.');
    return;
  }
  navigator.requestMIDIAccess().then(function(access) {
    var follow = function() {
      var names = [];
      access.inputs.forEach(function(input) {
        followMidiInput(input);
        names.push(input.name);
      });
      sayKeys(names.length ? 'MIDI key: ' + names.join(', ') : 'No MIDI input yet: plug the adapter in.');
    };
    access.onstatechange = follow;
    follow();
  }, function(error) { sayKeys('No MIDI: ' + error); });
});

// A serial adapter's modem status lines, read every few milliseconds: Web Serial tells of no
// change by itself. As on the desktop DTR and RTS are switched on to feed the key, and the
// lines active when the port opens are taken as key up.
document.getElementById('serial').addEventListener('click', function(event) {
  event.preventDefault();
  if (!navigator.serial) {
    sayKeys('This browser has no Web Serial.');
    return;
  }
  navigator.serial.requestPort().then(function(port) {
    return port.open({baudRate: 9600}).then(function() {
      return port.setSignals({dataTerminalReady: true, requestToSend: true});
    }).then(function() {
      var lines = [['dataSetReady', 'dsr'], ['clearToSend', 'cts'], ['dataCarrierDetect', 'dcd'],
                   ['ringIndicator', 'ri']];
      var idle = null;
      var down = {};
      // The game's end stops the reading too.
      var poll = function() {
        if (VELK.halted) return;
        port.getSignals().then(function(signals) {
          var at = performance.now();
          if (idle === null) idle = signals;
          lines.forEach(function(line) {
            var active = signals[line[0]] && !idle[line[0]];
            if (active !== !!down[line[0]]) {
              down[line[0]] = active;
              keyLine(line[1], active, at);
            }
          });
          setTimeout(poll, 2);
        }, function(error) {
          lines.forEach(function(line) { if (down[line[0]]) keyLine(line[1], false, performance.now()); });
          sayKeys('The serial key is gone: ' + error);
        });
      };
      sayKeys('Serial key connected: keep it up while it starts.');
      poll();
    });
  }).catch(function(error) { sayKeys('No serial key: ' + error); });
});

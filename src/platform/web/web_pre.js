// The page's start: the data directory kept in the browser's storage (IndexedDB), filled
// from it before the game starts and written back whenever the game has saved a file.
Module['arguments'] = ['--data-dir', '/data/velk'];
// "?transcript" keeps the session's transcript in the page's memory (the browser tests).
if (/[?&]transcript\b/.test(location.search)) Module['arguments'].push('--transcript', '/transcript.txt');
// The keyer's settings for this visit from the address, as options on the desktop:
// "?key-dit=[&key-dah=]&key-mode=iambic-b", and the read-outs ("?read-out=speech"). The game
// checks them as it checks its options.
['key-mode', 'keyer-wpm', 'paddle-swap', 'key-straight', 'key-dit', 'key-dah', 'read-out', 'read-out-wpm'].forEach(function(name) {
  var given = new RegExp('[?&]' + name + '=([^&]*)').exec(location.search);
  if (given) Module['arguments'].push('--' + name + '=' + decodeURIComponent(given[1]));
});
Module['canvas'] = document.getElementById('screen');
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('velk-data');
  FS.syncfs(true, function(error) {
    if (error) console.error('velk: the stored data directory could not be read: ' + error);
    removeRunDependency('velk-data');
  });
  var saving = false;
  var again = false;
  var save = function() {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function(error) {
      if (error) console.error('velk: the data directory could not be stored: ' + error);
      saving = false;
      showDownloads();
      if (again) {
        again = false;
        save();
      }
    });
  };
  var inData = function(path) { return typeof path === 'string' && path.indexOf('/data/') === 0; };
  // A save ends with a rename onto its file, a log record with a write and a close.
  var written = false;
  var write = FS.write;
  FS.write = function(stream) {
    if (inData(stream.path)) written = true;
    return write.apply(FS, arguments);
  };
  var close = FS.close;
  FS.close = function(stream) {
    var result = close.apply(FS, arguments);
    if (written) {
      written = false;
      save();
    }
    return result;
  };
  var rename = FS.rename;
  FS.rename = function(from, to) {
    var result = rename.apply(FS, arguments);
    if (inData(to)) save();
    return result;
  };
  var unlink = FS.unlink;
  FS.unlink = function(path) {
    var result = unlink.apply(FS, arguments);
    if (inData(path)) save();
    return result;
  };
  showDownloads();
  // What the page's tests look at.
  Module['velk'] = {
    saving: function() { return saving || again; },
    operatorTurns: function() { return _velk_operator_turns(); },
    followMidiInput: followMidiInput,
    screenText: function() { return UTF8ToString(_velk_screen_text()); },
    stored: function(path) { return FS.analyzePath(path).exists ? FS.readFile(path, {encoding: 'utf8'}) : ''; },
    store: function(path, text) {
      FS.writeFile(path, text);
      save();
    },
    transcript: function() { return FS.readFile('/transcript.txt', {encoding: 'utf8'}); },
    sound: VELK,
  };
});
// Browsers start sound only from a user's key or click: the first one starts it.
['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
  window.addEventListener(type, function() { VELK.startAudio(); }, true);
});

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
    var link = document.createElement('a');
    link.textContent = file.kind + ' ' + file.name;
    link.href = '#';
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
// which is all of the path it gets. It replaces the one in the data directory and the page
// starts again with it, as the game reads its record when it starts.
document.getElementById('load').addEventListener('change', function(event) {
  var file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  if (!/^[A-Za-z0-9-]{1,16}\.QSO$/.test(file.name) || /^temp\.qso$/i.test(file.name)) {
    alert('"' + file.name + '" is no record: a record is named after its call sign, as JA1ABC.QSO');
    return;
  }
  var target = '/data/velk/' + file.name;
  if (FS.analyzePath(target).exists &&
      !confirm(file.name + ' replaces the record of that name, and the game starts again: go on?')) return;
  file.arrayBuffer().then(function(bytes) {
    FS.writeFile(target, new Uint8Array(bytes));
    FS.syncfs(false, function(error) {
      if (error) alert('The record could not be stored: ' + error);
      else location.reload();
    });
  });
});

// The port status bits the other keys' lines clear, as the desktop's serial key does: the
// straight key or dit paddle on DSR, the dah paddle on CTS, a straight key also on DCD.
var dsrBit = 0x20, ctsBit = 0x10, dcdBit = 0x08, riBit = 0x04;
function keyLine(bit, down, pageMs) { _velk_key_line(bit, down ? 1 : 0, pageMs); }
function sayKeys(text) { document.getElementById('keys').textContent = text; }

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
      var lines = [['dataSetReady', dsrBit], ['clearToSend', ctsBit], ['dataCarrierDetect', dcdBit],
                   ['ringIndicator', riBit]];
      var idle = null;
      var down = {};
      var poll = function() {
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

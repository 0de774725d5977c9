// The page's start: the data directory kept in the browser's storage (IndexedDB), filled
// from it before the game starts and written back whenever the game has saved a file.
Module['arguments'] = ['--data-dir', '/data/velk'];
// "?transcript" keeps the session's transcript in the page's memory (the browser tests).
if (/[?&]transcript\b/.test(location.search)) Module['arguments'].push('--transcript', '/transcript.txt');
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
  // What the page's tests look at.
  Module['velk'] = {
    saving: function() { return saving || again; },
    operatorTurns: function() { return _velk_operator_turns(); },
    screenText: function() { return UTF8ToString(_velk_screen_text()); },
    stored: function(path) { return FS.analyzePath(path).exists ? FS.readFile(path, {encoding: 'utf8'}) : ''; },
    transcript: function() { return FS.readFile('/transcript.txt', {encoding: 'utf8'}); },
    sound: VELK,
  };
});
// Browsers start sound only from a user's key or click: the first one starts it.
['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
  window.addEventListener(type, function() { VELK.startAudio(); }, true);
});

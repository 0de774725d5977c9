// The screen's text for screen readers: what is new on the text screen goes into a polite live
// region beside the canvas a moment after it is drawn, so a player who cannot see the screen
// hears the questions, the pages and the keying the game read as they appear. A row that
// stays as it was or only moves to another row is not said again, nor a change of its digits
// alone (the clock), nor what a read-out has just said.
(function() {
  var settleMs = 400;      // drawing comes in bursts: the text is read once one has passed
  var kept = 40;           // the region's last lines; older ones are dropped
  var readOutMs = 5000;    // a read-out this recent is not said again
  var before = [];
  var timer = 0;
  var readOuts = [];       // [{text, at}]

  var normal = function(row) { return row.replace(/[\s\u3000]+/g, ' ').trim(); };
  var withoutDigits = function(row) { return row.replace(/[\d\s\u3000]+/g, ''); };

  // What of a row is new against the row that stood there: what was added to its end, or
  // what follows the end it kept (text that runs on to the left), else the whole row.
  function newPart(row, was) {
    if (row.indexOf(was) === 0) return row.slice(was.length).trim();
    for (var k = Math.min(row.length, was.length) - 1; k >= 3; --k) {
      if (was.slice(was.length - k) === row.slice(0, k)) return row.slice(k).trim();
    }
    return row;
  }

  // The lines to say of the screen's rows, given the rows said before.
  function newLines(rows, said) {
    var old = {};
    said.forEach(function(row) { if (row) old[row] = true; });
    var lines = [];
    rows.forEach(function(row, i) {
      var was = said[i] || '';
      if (!row || old[row] || (was && withoutDigits(row) === withoutDigits(was))) return;
      var part = was ? newPart(row, was) : row;
      if (part) lines.push(part);
    });
    return lines;
  }

  function justReadOut(line) {
    var now = performance.now();
    readOuts = readOuts.filter(function(r) { return now - r.at < readOutMs; });
    return readOuts.some(function(r) { return r.text.indexOf(line) >= 0; });
  }

  function mirror() {
    timer = 0;
    var region = document.getElementById('screen-text');
    if (!region) return;
    var rows = UTF8ToString(_velk_screen_text()).split('\n').map(normal);
    newLines(rows, before).forEach(function(line) {
      if (justReadOut(line)) return;
      var p = document.createElement('p');
      p.textContent = line;
      p.lang = /[^\x00-\x7f]/.test(line) ? 'ja' : 'en';
      region.appendChild(p);
    });
    while (region.childNodes.length > kept) region.removeChild(region.firstChild);
    before = rows;
  }

  // The picture has changed: its text is read once the drawing has settled.
  Module['velkScreenDrawn'] = function() {
    if (!timer) timer = setTimeout(mirror, settleMs);
  };
  Module['velkReadOutSaid'] = function(text) { readOuts.push({text: normal(text), at: performance.now()}); };
})();

// The settings panel below the screen: the settings file (keyer.conf in the data directory)
// shown as choices and written back line by line, which the game reads at its next start.
// Lines it has no choice for (paddle-swap, key-dit, comments, ...) stay as they are.
// The choices come from the game's option list, the one that --help is made from.
var settingChoices = [];
var settingsFile = '/data/velk/keyer.conf';

// The name a line sets, "" for none; what follows '#' is a comment.
function settingNameOf(line) {
  var words = line.replace(/#.*/, '').trim().split(/\s+/);
  return words[0] || '';
}

function settingsLines() {
  return FS.analyzePath(settingsFile).exists ? FS.readFile(settingsFile, {encoding: 'utf8'}).split('\n') : [];
}

function fillSettingsPanel() {
  var form = document.getElementById('settings-form');
  if (!form) return;
  settingChoices = JSON.parse(UTF8ToString(_velk_settings_choices()));
  var set = {};
  settingsLines().forEach(function(line) {
    var words = line.replace(/#.*/, '').trim().split(/\s+/);
    if (words[0]) set[words[0]] = words[1] || '';
  });
  form.textContent = '';
  settingChoices.forEach(function(choice) {
    var label = document.createElement('label');
    label.textContent = choice.label + ' ';
    var field;
    if (choice.number) {
      field = document.createElement('input');
      field.type = 'number';
      field.min = choice.number[0];
      field.max = choice.number[1];
      field.placeholder = 'as the game has it';
    } else {
      field = document.createElement('select');
      choice.values.forEach(function(value, i) {
        var option = document.createElement('option');
        option.value = value;
        option.textContent = choice.shown ? choice.shown[i] : value || 'as the game has it';
        field.appendChild(option);
      });
    }
    field.name = choice.name;
    field.value = set[choice.name] || '';
    label.appendChild(field);
    form.appendChild(label);
  });
  var store = document.createElement('button');
  store.type = 'submit';
  store.textContent = 'Store the settings';
  form.appendChild(store);
  var said = document.createElement('span');
  said.id = 'settings-said';
  said.setAttribute('role', 'status');
  form.appendChild(said);
  form.onsubmit = function(event) {
    event.preventDefault();
    storeSettings(form);
    said.textContent = ' Stored: they apply when the game starts again. ';
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Start again now';
    again.onclick = function() { Module['velk'].whenStored(function() { location.reload(); }); };
    said.appendChild(again);
  };
}

// Each choice's line replaces the file's lines of that name, where it had one; one left to
// the game leaves none.
function storeSettings(form) {
  var chosen = {};
  settingChoices.forEach(function(choice) {
    var value = form.elements[choice.name].value.trim();
    if (choice.number && value !== '') {
      var n = Math.round(Number(value));
      value = String(Math.min(choice.number[1], Math.max(choice.number[0], isNaN(n) ? choice.number[0] : n)));
    }
    chosen[choice.name] = value;
  });
  var lines = [];
  var placed = {};
  settingsLines().forEach(function(line) {
    var name = settingNameOf(line);
    if (!(name in chosen)) {
      lines.push(line);
    } else if (!placed[name] && chosen[name] !== '') {
      placed[name] = true;
      lines.push(name + ' ' + chosen[name]);
    }
  });
  while (lines.length && lines[lines.length - 1] === '') lines.pop();
  settingChoices.forEach(function(choice) {
    if (!placed[choice.name] && chosen[choice.name] !== '') lines.push(choice.name + ' ' + chosen[choice.name]);
  });
  FS.writeFile(settingsFile, lines.length ? lines.join('\n') + '\n' : '');
}

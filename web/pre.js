// Runs before the game: the player's data folder lives on IndexedDB in the browser (read before
// the game starts, saved after each write of the settings store), and the site's configuration is
// the config.toml beside the page, if there is one (the revenue endpoint, the ad network). Under
// Node.js (verify-levels) the folder is in memory only and no configuration is read.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  ENV['XDG_CONFIG_HOME'] = '/config';
  FS.mkdir('/data');
  FS.mkdir('/config');
  FS.mkdir('/config/tumblestar');
  if (ENVIRONMENT_IS_NODE) return;
  addRunDependency('tumblestar-config');
  fetch('config.toml', { cache: 'no-cache' })
    .then(function (r) { return r.ok ? r.arrayBuffer() : null; })
    .then(function (body) {
      if (body) FS.writeFile('/config/tumblestar/config.toml', new Uint8Array(body));
    })
    .catch(function (err) { console.warn('tumblestar: the configuration could not be read: ' + err); })
    .finally(function () { removeRunDependency('tumblestar-config'); });
  if (typeof indexedDB === 'undefined') return;
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tumblestar-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('tumblestar: the saved progress could not be read: ' + err);
    removeRunDependency('tumblestar-data');
  });
  // One save at a time; writes made during a save are taken by the one that follows it.
  var saving = false;
  var again = false;
  Module['tsPersist'] = function () {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('tumblestar: the progress could not be saved: ' + err);
      if (again) {
        again = false;
        Module['tsPersist']();
      }
    });
  };
});

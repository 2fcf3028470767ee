// Runs before the game: the player's data folder lives on IndexedDB in the browser (read before
// the game starts, saved after each write of the settings store), and the page hears of the
// first drawn frame. Under Node.js (verify-levels) the folder is in memory only.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  if (ENVIRONMENT_IS_NODE || typeof indexedDB === 'undefined') return;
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

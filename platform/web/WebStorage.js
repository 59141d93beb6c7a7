// The lasting files of the browser build: one folder of Emscripten's file
// system on IndexedDB (IDBFS), loaded once and synced back on request.
mergeInto(LibraryManager.library, {
  $CubeflyStorage: {
    mounted: false,
    running: false,  // a sync is in flight
    queued: false,   // another was asked for meanwhile
    failedCallback: 0,
    completed: 0,
    failed: 0,
  },

  cubefly_storage_mount__deps: ['$CubeflyStorage', '$FS', '$IDBFS'],
  cubefly_storage_mount: function(folderPtr, loaded) {
    var folder = UTF8ToString(folderPtr);
    var report = function(error) {
      var text = error ? String(error && error.message || error) : '';
      var ptr = text ? allocateUTF8(text) : 0;
      try {
        {{{ makeDynCall('vi', 'loaded') }}}(ptr);
      } finally {
        if (ptr) _free(ptr);
      }
    };
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
      CubeflyStorage.mounted = true;
    } catch (e) {
      report(e);
      return;
    }
    FS.syncfs(true, function(error) { report(error); });
  },

  cubefly_storage_sync__deps: ['$CubeflyStorage', '$FS'],
  cubefly_storage_sync: function(failed) {
    var state = CubeflyStorage;
    if (!state.mounted) return;
    state.failedCallback = failed;
    if (state.running) {
      state.queued = true;
      return;
    }
    var run = function() {
      state.running = true;
      state.queued = false;
      FS.syncfs(false, function(error) {
        state.running = false;
        if (error) {
          state.failed++;
          var text = String(error && error.message || error);
          var ptr = allocateUTF8(text);
          try {
            {{{ makeDynCall('vi', 'state.failedCallback') }}}(ptr);
          } finally {
            _free(ptr);
          }
        } else {
          state.completed++;
        }
        if (state.queued) run();
      });
    };
    run();
  },

  cubefly_storage_completed__deps: ['$CubeflyStorage'],
  cubefly_storage_completed: function() { return CubeflyStorage.completed; },
  cubefly_storage_failed__deps: ['$CubeflyStorage'],
  cubefly_storage_failed: function() { return CubeflyStorage.failed; },
});

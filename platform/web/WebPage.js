// The page around the game's canvas: its size (the window's, at the device's
// pixel ratio up to a budget of pixels, a wide window letterboxed to the
// portrait layout), the finger (the first touch; further fingers are ignored)
// or the mouse, the page going to the background and back, the WebGL context
// lost and restored, the screen kept awake, and addresses opened in a new
// tab. Events reach C++ through one callback: (kind, x, y) with positions in
// canvas pixels from the bottom left.
mergeInto(LibraryManager.library, {
  $CubeflyPage: {
    canvas: null,
    callback: 0,
    touch: null,       // the identifier of the finger that counts
    mouseDown: false,
    last: [0, 0],
    hidden: false,
    keepAwake: false,
    wakeLock: null,
    wakeLockLogged: false,
    cssWidth: 0,
    cssHeight: 0,
    // Kinds, as WebPage::Event.
    DOWN: 1, MOVE: 2, UP: 3, CANCEL: 4, HIDDEN: 5, SHOWN: 6, LOST: 7, RESTORED: 8,
    // The widest shape the portrait layout is made for (3:4); a wider window
    // gets bars at the sides.
    maxAspect: 3 / 4,
    // The most pixels the canvas draws: those of a 390 x 844 phone at pixel
    // ratio 2. A screen at 3 would cost 2.25 times the fill of every frame;
    // the browser scales the picture up to it, and the text stays sharp.
    maxPixels: 390 * 844 * 4,

    send: function(kind, x, y) {
      {{{ makeDynCall('vidd', 'CubeflyPage.callback') }}}(kind, x || 0, y || 0);
    },

    toCanvas: function(clientX, clientY) {
      var canvas = CubeflyPage.canvas;
      var rect = canvas.getBoundingClientRect();
      if (rect.width <= 0 || rect.height <= 0) return [0, 0];
      return [(clientX - rect.left) * canvas.width / rect.width,
              (rect.bottom - clientY) * canvas.height / rect.height];
    },

    setHidden: function(hidden) {
      var page = CubeflyPage;
      if (page.hidden === hidden) return;
      page.hidden = hidden;
      page.send(hidden ? page.HIDDEN : page.SHOWN);
      page.updateWakeLock();
    },

    updateWakeLock: function() {
      var page = CubeflyPage;
      var want = page.keepAwake && !page.hidden;
      if (!want) {
        if (page.wakeLock) {
          var lock = page.wakeLock;
          page.wakeLock = null;
          lock.release().catch(function() {});
        }
        return;
      }
      if (page.wakeLock || !navigator.wakeLock || !navigator.wakeLock.request) return;
      page.wakeLock = 'pending';
      navigator.wakeLock.request('screen').then(function(lock) {
        if (page.wakeLock !== 'pending' || !page.keepAwake || page.hidden) {
          lock.release().catch(function() {});
          if (page.wakeLock === 'pending') page.wakeLock = null;
          return;
        }
        page.wakeLock = lock;
        // The browser lets go of it when the page is hidden.
        lock.addEventListener('release', function() {
          if (page.wakeLock === lock) page.wakeLock = null;
        });
      }, function(error) {
        page.wakeLock = null;
        if (!page.wakeLockLogged) {
          page.wakeLockLogged = true;
          console.info('The screen may dim while playing: ' + (error && error.message || error));
        }
      });
    },
  },

  cubefly_page_install__deps: ['$CubeflyPage'],
  cubefly_page_install: function(selectorPtr, callback) {
    var page = CubeflyPage;
    var canvas = document.querySelector(UTF8ToString(selectorPtr));
    if (!canvas) return 0;
    page.canvas = canvas;
    page.callback = callback;
    page.hidden = document.visibilityState === 'hidden';

    var touchOf = function(list, id) {
      for (var i = 0; i < list.length; i++) {
        if (list[i].identifier === id) return list[i];
      }
      return null;
    };
    canvas.addEventListener('touchstart', function(event) {
      event.preventDefault();
      if (page.touch !== null) return;  // a second finger
      var touch = event.changedTouches[0];
      page.touch = touch.identifier;
      page.last = page.toCanvas(touch.clientX, touch.clientY);
      page.send(page.DOWN, page.last[0], page.last[1]);
    }, {passive: false});
    canvas.addEventListener('touchmove', function(event) {
      event.preventDefault();
      var touch = touchOf(event.changedTouches, page.touch);
      if (!touch) return;
      page.last = page.toCanvas(touch.clientX, touch.clientY);
      page.send(page.MOVE, page.last[0], page.last[1]);
    }, {passive: false});
    var touchEnd = function(cancelled) {
      return function(event) {
        event.preventDefault();
        var touch = touchOf(event.changedTouches, page.touch);
        if (!touch) return;
        page.touch = null;
        if (cancelled) {
          page.send(page.CANCEL, page.last[0], page.last[1]);
          return;
        }
        page.last = page.toCanvas(touch.clientX, touch.clientY);
        page.send(page.UP, page.last[0], page.last[1]);
      };
    };
    canvas.addEventListener('touchend', touchEnd(false), {passive: false});
    canvas.addEventListener('touchcancel', touchEnd(true), {passive: false});

    canvas.addEventListener('mousedown', function(event) {
      if (event.button !== 0 || page.touch !== null) return;
      event.preventDefault();
      page.mouseDown = true;
      page.last = page.toCanvas(event.clientX, event.clientY);
      page.send(page.DOWN, page.last[0], page.last[1]);
    });
    window.addEventListener('mousemove', function(event) {
      if (!page.mouseDown) return;
      page.last = page.toCanvas(event.clientX, event.clientY);
      page.send(page.MOVE, page.last[0], page.last[1]);
    });
    window.addEventListener('mouseup', function(event) {
      if (!page.mouseDown || event.button !== 0) return;
      page.mouseDown = false;
      page.last = page.toCanvas(event.clientX, event.clientY);
      page.send(page.UP, page.last[0], page.last[1]);
    });
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

    document.addEventListener('visibilitychange', function() {
      page.setHidden(document.visibilityState === 'hidden');
    });
    // A page put away or unloaded without being hidden first (some browsers).
    window.addEventListener('pagehide', function() { page.setHidden(true); });
    window.addEventListener('pageshow', function() {
      page.setHidden(document.visibilityState === 'hidden');
    });

    canvas.addEventListener('webglcontextlost', function(event) {
      event.preventDefault();  // asks the browser to restore it
      page.send(page.LOST);
    });
    canvas.addEventListener('webglcontextrestored', function() { page.send(page.RESTORED); });
    return 1;
  },

  // Sizes the canvas to the window; 1 when its pixel size changed.
  cubefly_page_fit__deps: ['$CubeflyPage'],
  cubefly_page_fit: function() {
    var page = CubeflyPage;
    var canvas = page.canvas;
    if (!canvas) return 0;
    var windowWidth = Math.max(1, window.innerWidth);
    var windowHeight = Math.max(1, window.innerHeight);
    var cssWidth = Math.min(windowWidth, windowHeight * page.maxAspect);
    var cssHeight = windowHeight;
    var ratio = Math.min(window.devicePixelRatio || 1,
                         Math.sqrt(page.maxPixels / (cssWidth * cssHeight)));
    var width = Math.max(1, Math.round(cssWidth * ratio));
    var height = Math.max(1, Math.round(cssHeight * ratio));
    if (cssWidth !== page.cssWidth || cssHeight !== page.cssHeight) {
      page.cssWidth = cssWidth;
      page.cssHeight = cssHeight;
      canvas.style.width = cssWidth + 'px';
      canvas.style.height = cssHeight + 'px';
    }
    if (canvas.width === width && canvas.height === height) return 0;
    canvas.width = width;
    canvas.height = height;
    return 1;
  },

  cubefly_page_width__deps: ['$CubeflyPage'],
  cubefly_page_width: function() { return CubeflyPage.canvas ? CubeflyPage.canvas.width : 1; },
  cubefly_page_height__deps: ['$CubeflyPage'],
  cubefly_page_height: function() { return CubeflyPage.canvas ? CubeflyPage.canvas.height : 1; },
  cubefly_page_hidden__deps: ['$CubeflyPage'],
  cubefly_page_hidden: function() { return CubeflyPage.hidden ? 1 : 0; },

  cubefly_page_keep_awake__deps: ['$CubeflyPage'],
  cubefly_page_keep_awake: function(keep) {
    CubeflyPage.keepAwake = !!keep;
    CubeflyPage.updateWakeLock();
  },

  // A log line of the game on the browser's console.
  cubefly_console_log: function(error, textPtr) {
    var text = UTF8ToString(textPtr);
    if (error) console.warn(text); else console.info(text);
  },

  // The game could not start: the page says why instead of staying blank.
  cubefly_page_failed: function(textPtr) {
    var text = UTF8ToString(textPtr);
    if (typeof Module !== 'undefined' && Module['onGameFailed']) Module['onGameFailed'](text);
  },

  // A point of the page's timeline (User Timing), for measurements.
  cubefly_page_mark: function(namePtr) {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark(UTF8ToString(namePtr));
  },

  // The page address's query ("?seed=7"), malloc'ed.
  cubefly_page_query__deps: [],
  cubefly_page_query: function() { return allocateUTF8(location.search || ''); },

  // 1 when the browser opened a tab (or window) for the address.
  cubefly_page_open_url: function(urlPtr) {
    var url = UTF8ToString(urlPtr);
    var opened = null;
    try {
      opened = window.open(url, '_blank');
    } catch (e) {
      return 0;
    }
    if (!opened) return 0;
    try { opened.opener = null; } catch (e) {}
    return 1;
  },
});

// The phone's vibration motor through the page: navigator.vibrate where the
// browser has it and the page is used by touch (a phone; a desktop browser
// may have the call, but nothing there vibrates).
mergeInto(LibraryManager.library, {
  cubefly_haptics_available: function() {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    var coarse = typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;
    return coarse ? 1 : 0;
  },

  cubefly_haptics_vibrate: function(milliseconds) {
    try {
      // False (nothing done) before the page's first touch; nothing to tell.
      navigator.vibrate(milliseconds);
    } catch (e) {
      // A browser that refuses the call leaves the game as it was.
    }
  },
});

// The Web Audio side of WebAudioBackend: one AudioContext, AudioBuffers for
// the clips and, per source, a gain node and the buffer node of its current
// play. The context starts suspended in most browsers and is resumed at every
// gesture until it runs. A one-shot sound asked for while it is suspended is
// skipped; a looping one waits and starts when the context runs.
mergeInto(LibraryManager.library, {
  $CubeflyAudio: {
    context: null,
    buffers: {},
    sources: {},
    next: 1,
    background: false,
    listeners: [],
    skipped: 0,

    startNode: function(source, offset) {
      var audio = CubeflyAudio;
      var buffer = audio.buffers[source.buffer];
      if (!buffer) {
        source.state = 'stopped';
        return;
      }
      var node = audio.context.createBufferSource();
      node.buffer = buffer;
      node.loop = source.loop;
      node.connect(source.gain);
      node.onended = function() {
        if (source.node === node) {
          source.node = null;
          source.state = 'stopped';
        }
      };
      offset = Math.max(0, Math.min(offset || 0, buffer.duration));
      node.start(0, offset);
      source.node = node;
      source.state = 'playing';
      source.startedAt = audio.context.currentTime - offset;
    },

    stopNode: function(source) {
      if (source.node) {
        var node = source.node;
        source.node = null;
        node.onended = null;
        try { node.stop(); } catch (e) {}
        node.disconnect();
      }
    },

    // The loops that waited for the context to run.
    startWaiting: function() {
      var audio = CubeflyAudio;
      if (!audio.context || audio.context.state !== 'running') return;
      Object.keys(audio.sources).forEach(function(id) {
        var source = audio.sources[id];
        if (source.state === 'waiting') audio.startNode(source, source.offset);
      });
    },

    unlock: function() {
      var audio = CubeflyAudio;
      if (!audio.context || audio.background || audio.context.state === 'running') return;
      audio.context.resume().then(function() {
        if (audio.context && audio.context.state === 'running' && !audio.announced) {
          audio.announced = true;
          console.info('[info] Audio is on after the first touch; ' + audio.skipped +
                       ' sound(s) asked for before it were skipped');
        }
        audio.startWaiting();
      }, function() {});
    },
  },

  cubefly_audio_open__deps: ['$CubeflyAudio'],
  cubefly_audio_open: function() {
    var audio = CubeflyAudio;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      audio.context = new Context();
    } catch (e) {
      return 0;
    }
    // Gestures that browsers accept as letting sound through (a touch counts
    // when it ends).
    ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function(type) {
      var listener = function() { audio.unlock(); };
      window.addEventListener(type, listener, true);
      audio.listeners.push([type, listener]);
    });
    audio.context.onstatechange = function() { audio.startWaiting(); };
    return 1;
  },

  cubefly_audio_close__deps: ['$CubeflyAudio'],
  cubefly_audio_close: function() {
    var audio = CubeflyAudio;
    audio.listeners.forEach(function(entry) {
      window.removeEventListener(entry[0], entry[1], true);
    });
    audio.listeners = [];
    Object.keys(audio.sources).forEach(function(id) { audio.stopNode(audio.sources[id]); });
    audio.sources = {};
    audio.buffers = {};
    if (audio.context) audio.context.close();
    audio.context = null;
  },

  cubefly_audio_running__deps: ['$CubeflyAudio'],
  cubefly_audio_running: function() {
    var context = CubeflyAudio.context;
    return context && context.state === 'running' ? 1 : 0;
  },

  // The page went to the background (1) or came back (0): the context rests meanwhile.
  cubefly_audio_set_background__deps: ['$CubeflyAudio'],
  cubefly_audio_set_background: function(background) {
    var audio = CubeflyAudio;
    audio.background = !!background;
    if (!audio.context) return;
    if (background) {
      if (audio.context.state === 'running') {
        audio.wasRunning = true;
        audio.context.suspend();
      }
    } else if (audio.wasRunning) {
      audio.wasRunning = false;
      audio.context.resume().then(audio.startWaiting, function() {});
    }
  },

  cubefly_audio_skipped__deps: ['$CubeflyAudio'],
  cubefly_audio_skipped: function() { return CubeflyAudio.skipped; },

  cubefly_audio_create_buffer__deps: ['$CubeflyAudio'],
  cubefly_audio_create_buffer: function(samples, frames, channels, rate) {
    var audio = CubeflyAudio;
    if (!audio.context || frames <= 0) return 0;
    var buffer;
    try {
      buffer = audio.context.createBuffer(channels, frames, rate);
    } catch (e) {
      return 0;
    }
    var base = samples >> 1;
    for (var c = 0; c < channels; c++) {
      var data = buffer.getChannelData(c);
      for (var i = 0; i < frames; i++) {
        data[i] = HEAP16[base + i * channels + c] / 32768;
      }
    }
    var id = audio.next++;
    audio.buffers[id] = buffer;
    return id;
  },

  cubefly_audio_destroy_buffer__deps: ['$CubeflyAudio'],
  cubefly_audio_destroy_buffer: function(id) { delete CubeflyAudio.buffers[id]; },

  cubefly_audio_create_source__deps: ['$CubeflyAudio'],
  cubefly_audio_create_source: function() {
    var audio = CubeflyAudio;
    if (!audio.context) return 0;
    var gain = audio.context.createGain();
    gain.connect(audio.context.destination);
    var id = audio.next++;
    audio.sources[id] = {buffer: 0, gain: gain, loop: false, node: null, state: 'stopped',
                         startedAt: 0, offset: 0};
    return id;
  },

  cubefly_audio_destroy_source__deps: ['$CubeflyAudio'],
  cubefly_audio_destroy_source: function(id) {
    var audio = CubeflyAudio;
    var source = audio.sources[id];
    if (!source) return;
    audio.stopNode(source);
    source.gain.disconnect();
    delete audio.sources[id];
  },

  cubefly_audio_set_buffer__deps: ['$CubeflyAudio'],
  cubefly_audio_set_buffer: function(id, buffer) {
    var source = CubeflyAudio.sources[id];
    if (!source) return;
    CubeflyAudio.stopNode(source);
    source.state = 'stopped';
    source.buffer = buffer;
  },

  cubefly_audio_set_gain__deps: ['$CubeflyAudio'],
  cubefly_audio_set_gain: function(id, gain) {
    var source = CubeflyAudio.sources[id];
    if (source) source.gain.gain.value = gain;
  },

  cubefly_audio_set_looping__deps: ['$CubeflyAudio'],
  cubefly_audio_set_looping: function(id, looping) {
    var source = CubeflyAudio.sources[id];
    if (!source) return;
    source.loop = !!looping;
    if (source.node) source.node.loop = source.loop;
  },

  cubefly_audio_play__deps: ['$CubeflyAudio'],
  cubefly_audio_play: function(id) {
    var audio = CubeflyAudio;
    var source = audio.sources[id];
    if (!source) return;
    audio.stopNode(source);
    source.offset = 0;
    if (audio.context.state === 'running') {
      audio.startNode(source, 0);
    } else if (source.loop) {
      source.state = 'waiting';
    } else {
      source.state = 'stopped';
      audio.skipped++;
    }
  },

  cubefly_audio_pause__deps: ['$CubeflyAudio'],
  cubefly_audio_pause: function(id) {
    var audio = CubeflyAudio;
    var source = audio.sources[id];
    if (!source) return;
    if (source.state === 'playing') {
      var played = audio.context.currentTime - source.startedAt;
      var buffer = audio.buffers[source.buffer];
      if (buffer && source.loop && buffer.duration > 0) played %= buffer.duration;
      source.offset = played;
      audio.stopNode(source);
      source.state = 'paused';
    } else if (source.state === 'waiting') {
      source.state = 'paused';
    }
  },

  cubefly_audio_resume__deps: ['$CubeflyAudio'],
  cubefly_audio_resume: function(id) {
    var audio = CubeflyAudio;
    var source = audio.sources[id];
    if (!source || source.state !== 'paused') return;
    if (audio.context.state === 'running') {
      audio.startNode(source, source.offset);
    } else if (source.loop) {
      source.state = 'waiting';
    } else {
      source.state = 'stopped';
      audio.skipped++;
    }
  },

  cubefly_audio_stop__deps: ['$CubeflyAudio'],
  cubefly_audio_stop: function(id) {
    var source = CubeflyAudio.sources[id];
    if (!source) return;
    CubeflyAudio.stopNode(source);
    source.state = 'stopped';
    source.offset = 0;
  },

  cubefly_audio_is_playing__deps: ['$CubeflyAudio'],
  cubefly_audio_is_playing: function(id) {
    var source = CubeflyAudio.sources[id];
    return source && (source.state === 'playing' || source.state === 'waiting') ? 1 : 0;
  },
});

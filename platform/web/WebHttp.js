// The fetch side of WebHttpClient. Each request lives in a table until the
// C++ side has taken its result (or given it up, which aborts it). Result
// numbers are HttpResult's: 1 success, 2 connection error, 3 protocol error,
// 4 data-processing error; 0 while in progress.
mergeInto(LibraryManager.library, {
  $CubeflyHttp: {
    next: 1,
    requests: {},
  },

  cubefly_http_start__deps: ['$CubeflyHttp'],
  cubefly_http_start: function(urlPtr, connectMs, totalMs, maxBytes) {
    var SUCCESS = 1, CONNECTION = 2, PROTOCOL = 3, DATA = 4;
    var url = UTF8ToString(urlPtr);
    var id = CubeflyHttp.next++;
    var entry = {state: 0, status: 0, body: null, error: '', controller: null, timers: []};
    CubeflyHttp.requests[id] = entry;
    var timedOut = '';
    var finish = function(state, status, body, error) {
      if (entry.state !== 0) return;
      entry.timers.forEach(clearTimeout);
      entry.state = state;
      entry.status = status;
      entry.body = body;
      entry.error = error;
    };
    var tooLarge = function() {
      return 'Response body exceeds the limit of ' + maxBytes + ' bytes';
    };
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    entry.controller = controller;
    var abort = function(why) {
      timedOut = why;
      if (controller) controller.abort();
    };
    var headersIn = false;
    entry.timers.push(setTimeout(function() {
      if (!headersIn) abort('No answer within ' + connectMs + ' ms');
    }, connectMs));
    entry.timers.push(setTimeout(function() {
      abort('The request took longer than ' + totalMs + ' ms');
    }, totalMs));

    (async function() {
      var response;
      try {
        // No cookies or other credentials go with the game's requests.
        response = await fetch(url, {
          method: 'GET',
          credentials: 'omit',
          redirect: 'follow',
          signal: controller ? controller.signal : undefined,
        });
      } catch (e) {
        finish(CONNECTION, 0, null, timedOut || ('Network error: ' + (e && e.message || e)));
        return;
      }
      headersIn = true;
      if (entry.state !== 0) return;
      var declared = Number(response.headers.get('Content-Length'));
      if (declared > maxBytes) {
        if (controller) controller.abort();
        finish(DATA, response.status, null, tooLarge());
        return;
      }
      var chunks = [];
      var total = 0;
      try {
        if (response.body && response.body.getReader) {
          var reader = response.body.getReader();
          for (;;) {
            var part = await reader.read();
            if (part.done) break;
            total += part.value.length;
            if (total > maxBytes) {
              if (controller) controller.abort();
              finish(DATA, response.status, null, tooLarge());
              return;
            }
            chunks.push(part.value);
          }
        } else {
          var whole = new Uint8Array(await response.arrayBuffer());
          if (whole.length > maxBytes) {
            finish(DATA, response.status, null, tooLarge());
            return;
          }
          chunks.push(whole);
          total = whole.length;
        }
      } catch (e) {
        finish(CONNECTION, response.status, null,
               timedOut || ('The answer broke off: ' + (e && e.message || e)));
        return;
      }
      var body = new Uint8Array(total);
      var at = 0;
      chunks.forEach(function(chunk) { body.set(chunk, at); at += chunk.length; });
      if (response.status >= 400) {
        finish(PROTOCOL, response.status, body,
               ('HTTP ' + response.status + ' ' + (response.statusText || '')).trim());
      } else {
        finish(SUCCESS, response.status, body, '');
      }
    })();
    return id;
  },

  cubefly_http_state__deps: ['$CubeflyHttp'],
  cubefly_http_state: function(id) {
    var entry = CubeflyHttp.requests[id];
    return entry ? entry.state : 2;
  },

  cubefly_http_status__deps: ['$CubeflyHttp'],
  cubefly_http_status: function(id) {
    var entry = CubeflyHttp.requests[id];
    return entry ? entry.status : 0;
  },

  cubefly_http_body_size__deps: ['$CubeflyHttp'],
  cubefly_http_body_size: function(id) {
    var entry = CubeflyHttp.requests[id];
    return entry && entry.body ? entry.body.length : 0;
  },

  cubefly_http_copy_body__deps: ['$CubeflyHttp'],
  cubefly_http_copy_body: function(id, target) {
    var entry = CubeflyHttp.requests[id];
    if (entry && entry.body) HEAPU8.set(entry.body, target);
  },

  cubefly_http_error__deps: ['$CubeflyHttp'],
  cubefly_http_error: function(id) {
    var entry = CubeflyHttp.requests[id];
    return entry && entry.error ? allocateUTF8(entry.error) : 0;
  },

  cubefly_http_release__deps: ['$CubeflyHttp'],
  cubefly_http_release: function(id) {
    var entry = CubeflyHttp.requests[id];
    if (!entry) return;
    if (entry.state === 0) {
      entry.timers.forEach(clearTimeout);
      if (entry.controller) entry.controller.abort();
      entry.state = 2;
    }
    delete CubeflyHttp.requests[id];
  },
});

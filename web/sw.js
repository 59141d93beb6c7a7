// The service worker of the browser build: it keeps the build's files in a
// cache named after the build, so that the game starts without the network
// after its first visit. The build's files have content-hashed names and are
// served from the cache first; the page itself is asked of the network first
// (a new build is seen at once) and taken from the cache when offline. A new
// build installs its own cache and removes the old ones.
'use strict';

var CACHE = '%CACHE%';
var FILES = %FILES%;
var PREFIX = 'cubefly-';

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // From the server itself, never from the browser's HTTP cache.
    return cache.addAll(FILES.map(function(file) {
      return new Request(file, {cache: 'reload'});
    }));
  }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function(name) {
      return caches.delete(name);
    }));
  }).then(function() {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  // Only the build's own files; the game's other requests (configuration,
  // catalogue) go to the network as they are.
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).then(function(response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(CACHE).then(function(cache) { cache.put('./', copy); });
      }
      return response;
    }).catch(function() {
      return caches.open(CACHE).then(function(cache) {
        return cache.match('./').then(function(page) {
          return page || Response.error();
        });
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request).then(function(found) {
      return found || fetch(request);
    });
  }));
});

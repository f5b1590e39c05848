// Keeps the game's files so that it starts and plays without a network. Each
// build's files go into a cache of their own, filled whole at install time
// and never changed after: a page is always served from one build's cache.
// The page itself is asked of the server first, so that a new build is taken
// as soon as there is one; its hashed files are then all new names, fetched
// from the server, and its own worker replaces this one, dropping the old
// cache once its own is full.
'use strict';
var CACHE = 'rivalsnake-@RIVALSNAKE_BUILD@';
var FILES = ['./', @RIVALSNAKE_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The page past any HTTP cache: it must be the one that names these
    // files. The others, named by their content, come from the HTTP cache
    // when the visit has just put them there.
    return cache.addAll(FILES.map(function (name) {
      return new Request(name, { cache: name === './' ? 'reload' : 'default' });
    }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('rivalsnake-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') {
    return;
  }
  if (request.mode === 'navigate') {
    // The server's page when it answers, else this build's.
    event.respondWith(fetch(request).catch(function () {
      return caches.open(CACHE).then(function (cache) {
        return cache.match('./');
      }).then(function (page) {
        return page || Response.error();
      });
    }));
    return;
  }
  event.respondWith(caches.match(request).then(function (kept) {
    return kept || fetch(request);
  }));
});

// The service worker: keeps this version of the site in the browser's cache
// so that the game starts and plays offline after the first visit. The
// build writes the version and the list of files (scripts/web.sh).
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'hollowkey-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
});

// A new version takes over once no page of the old one is open; the old
// caches go then.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('hollowkey-') === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }));
});

// The site's own files from the cache (the page itself for any address of
// the site, query included), everything else from the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  var lookup = request.mode === 'navigate' ? caches.match('./index.html', { cacheName: CACHE })
                                            : caches.match(request, { cacheName: CACHE, ignoreSearch: true });
  event.respondWith(lookup.then(function (hit) { return hit || fetch(request); }));
});

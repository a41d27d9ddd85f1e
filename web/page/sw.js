// The service worker: keeps this version of the site in the browser's cache
// so that the game starts and plays offline after the first visit. The
// build writes the version and the list of files (web/make_site.sh).
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'hollowkey-' + VERSION;

// The files that keep their names (index.html, the manifest, the icons)
// from the server itself, past the browser's HTTP cache: a site served with
// long caching would otherwise hand a new version old bytes. Those named
// after their contents (hollowkey.0123456789ab.wasm) cannot be old under
// their name: they come through the HTTP cache, so that the first visit,
// whose page has just fetched them, does not fetch them twice.
var NAMED_BY_CONTENT = /\.[0-9a-f]{12}\.[a-z]+$/;
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) {
      return new Request(f, { cache: NAMED_BY_CONTENT.test(f) ? 'default' : 'reload' });
    }));
  }));
});

// A new version waits until no page of the old one is open, or until the
// player taps the title's notice, which sends this.
self.addEventListener('message', function (event) {
  if (event.data === 'hollowkey-update') self.skipWaiting();
});

// Once it takes over, the old versions' caches go.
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

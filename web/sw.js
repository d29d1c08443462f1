// The service worker: keeps every file of the game so it starts offline after the first visit.
// The build fills in the version (a hash of the files) and the list. The first copy takes over
// at once; a new version fetches its files and then waits, while the page offers the player a
// reload, which tells it to take over (and drop the old copy) at once.
'use strict';

const VERSION = '@SLOTWISE_SITE_VERSION@';
const FILES = @SLOTWISE_SITE_FILES@;
const CACHE = 'slotwise-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => {
        if (!self.registration.active) return self.skipWaiting();
        return undefined;
      }));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'skip-waiting') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith('slotwise-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});

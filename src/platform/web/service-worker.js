// The game without a network (written into the page's folder as sw.js by the build, which
// fills in the cache's name and the game's files with their SHA-256 hashes). A new build is a
// new worker: it fills its own cache beside the old one, waits while a page of the old build is
// open, and takes over on the next start, deleting the old cache. It answers the game's own
// files from the cache and leaves every other request alone, so it never fetches anything else.
'use strict';

const kCacheName = '@BW_CACHE_NAME@';
const kFiles = @BW_CACHE_FILES@;  // name (relative to the page) → SHA-256, hex
const kCachePrefix = 'busworkshop-';
const kTypes = {
  html: 'text/html; charset=utf-8', js: 'text/javascript', wasm: 'application/wasm',
  data: 'application/octet-stream', png: 'image/png', webmanifest: 'application/manifest+json',
};

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file as built, or null when what came is something else (a half-copied deployment, or
// a stale copy from the browser's own cache).
async function fetchChecked(name, mode) {
  const response = await fetch(new Request(name, {cache: mode, credentials: 'same-origin',
                                                  redirect: 'error'}));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const bytes = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== kFiles[name]) return null;
  const type = kTypes[name.slice(name.lastIndexOf('.') + 1)] || 'application/octet-stream';
  return new Response(bytes, {headers: {'Content-Type': type}});
}

// The first visit has just downloaded every file, so the browser's cache is asked first; a
// copy that is not this build's is fetched again past it.
async function fill() {
  const cache = await caches.open(kCacheName);
  try {
    await Promise.all(Object.keys(kFiles).map(async (name) => {
      const built = (await fetchChecked(name, 'default')) || (await fetchChecked(name, 'reload'));
      if (!built) throw new Error(`${name}: not the file this worker was built with`);
      await cache.put(name, built);
    }));
  } catch (e) {
    await caches.delete(kCacheName);  // no half-filled cache is left behind
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(fill()));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((n) => n.startsWith(kCachePrefix) && n !== kCacheName)
          .map((n) => caches.delete(n)))));
});

// The game's file a request asks for (whatever its query: `?trace` is the game's command
// line), or null.
function fileOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(kFiles, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (name === null) return;  // not the game's: the browser's own way
  event.respondWith(caches.open(kCacheName).then((cache) => cache.match(name)).then(
      (hit) => hit || fetch(event.request)));  // the cache cleared by hand: as without a worker
});

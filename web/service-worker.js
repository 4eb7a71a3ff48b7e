'use strict';
// Keeps the page playable offline. Each build of the page is cached whole, under a cache named by
// the build's hash (stamped into this file and into index.html when the page is built), and the
// page asks for minigames.js and .wasm by that hash: a page is served from one build only, never
// a mix of two.
//
// - The page itself comes from the network while there is one, so that the next load after a
//   deploy is the new build; without a network it comes from this build's cache.
// - Everything else (the .js and .wasm by build, the manifest, the icons) comes from the cache and,
//   when it is not there (a page of a newer build, before its worker has taken over), from the
//   network.
// - A new build's worker takes over as soon as it has cached its build whole, and removes the
//   caches of the others.
const build = '@MINIGAMES_BUILD@';
const cacheName = `minigames-${build}`;
const scope = new URL('./', self.location).href;
// The build's files, with the hashes of those the build makes (the .js and .wasm), so that a file
// of another build is never cached under this one's name.
const buildFiles = [
  { file: './' },
  { file: `minigames.js?build=${build}`, integrity: '@MINIGAMES_JS_INTEGRITY@' },
  { file: `minigames.wasm?build=${build}`, integrity: '@MINIGAMES_WASM_INTEGRITY@' },
  { file: 'manifest.webmanifest' },
  { file: 'icons/minigames-192.png' },
  { file: 'icons/minigames-512.png' },
  { file: 'icons/minigames.svg' },
];

// Fetches a file for the cache, checked with the server (the browser's HTTP cache may answer only
// what the server confirms is current); fails on anything but a 200 or a wrong hash.
async function fetchCurrent({ file, integrity }) {
  const response = await fetch(file, { cache: 'no-cache', ...(integrity ? { integrity } : {}) });
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  return response;
}

async function cacheBuild() {
  const responses = await Promise.all(buildFiles.map(fetchCurrent));
  // A page from another build (the server caught in the middle of a deploy) is not kept: the
  // install fails, and the browser tries again on a later load.
  const page = await responses[0].clone().text();
  if (!page.includes(build)) throw new Error(`the page served is not build ${build}`);
  const cache = await caches.open(cacheName);
  await Promise.all(buildFiles.map(({ file }, i) => cache.put(file, responses[i])));
}

async function removeOtherBuilds() {
  for (const name of await caches.keys()) {
    if (name.startsWith('minigames-') && name !== cacheName) await caches.delete(name);
  }
  await self.clients.claim();
}

async function pageFromNetworkOrCache(request) {
  try {
    return await fetch(request, { cache: 'no-store' });
  } catch (error) {
    const cached = await (await caches.open(cacheName)).match(scope);
    if (cached) return cached;
    throw error;
  }
}

async function fromCacheOrNetwork(request) {
  return (await caches.match(request)) ?? fetch(request);
}

self.addEventListener('install', (event) => {
  event.waitUntil(cacheBuild().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(removeOtherBuilds());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  if (request.mode === 'navigate') {
    event.respondWith(pageFromNetworkOrCache(request));
  } else {
    event.respondWith(fromCacheOrNetwork(request));
  }
});

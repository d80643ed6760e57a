// Keeps the site for a visit without the network: the compiler's and
// binaryen's files (large, the same for a build) from the cache first;
// everything else from the network first, its copy kept for when there is none.
const CACHE = 'console-course';
const FIXED = /\/compiler\/(gen|binaryen)\//;

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// The page names what it loaded before this worker controlled it.
self.addEventListener('message', (event) => {
  const addresses = event.data?.cache ?? [];
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(addresses.map((address) =>
    cache.match(address).then((found) => found ?? cache.add(address)).catch(() => {})))));
});

async function fromCacheFirst(request) {
  const cache = await caches.open(CACHE);
  const found = await cache.match(request);
  if (found) return found;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

async function fromNetworkFirst(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const found = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (found) return found;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(FIXED.test(request.url) ? fromCacheFirst(request) : fromNetworkFirst(request));
});

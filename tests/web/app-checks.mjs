// The page as an installed app, on a tablet's touch screen and an origin of its own (so its
// service worker and cache are its own): installable, its icons load, its worker is active
// after the first visit; with the network off and the server gone the game starts from the
// cache and plays as online; a second build replaces the cached one at the next start and its
// old cache is gone; and after a round nothing but that cache is stored.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const kTablet = {width: 1024, height: 768, deviceScaleFactor: 1, hasTouch: true, isMobile: true};
// The built-in player through the menu until the scrapyard loads: the same trace wherever it runs.
const kRound = 'index.html?trace&autoplay&seed=20261222';
const kRoundEnd = / load 1$/;
const kWeightBudget = 3 * 1024 * 1024;

// The worker's cache name and files, as the build wrote them into sw.js.
export function workerFiles(dir) {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const name = text.match(/const kCacheName = '([^']+)'/)[1];
  const files = [...text.matchAll(/^ {2}'([^']+)': '([0-9a-f]{64})',$/gm)].map((m) => m[1]);
  return {name, files};
}

// The page and everything its cache holds, gzipped as a server would send them.
export function cachedWeight(dir) {
  let gz = 0;
  for (const name of [...workerFiles(dir).files, 'sw.js']) {
    gz += zlib.gzipSync(fs.readFileSync(path.join(dir, name)), {level: 9}).length;
  }
  return gz;
}

// The menu sky's colour: the top stop of the menu background's sky gradient.
function skyColour(root) {
  const svg = fs.readFileSync(path.join(root, 'assets/sprites/backgrounds/menu.svg'), 'utf8');
  return svg.match(/id="sky"[^>]*><stop offset="0" stop-color="(#[0-9A-Fa-f]+)"/)[1];
}

const workerActive = (page) => page.waitForFunction(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return r && r.active && r.active.state === 'activated';
}, {timeout: 30000, polling: 100});

// The game's trace lines of a round, from the load of the menu to the scrapyard's.
async function round(page, h) {
  await h.traceLine(page, kRoundEnd, 60000);
  return page.evaluate((end) => {
    const lines = window.bwLines.map((l) => l.text).filter((t) => /^\d+\.\d{3} \d+ /.test(t));
    const last = lines.findIndex((t) => new RegExp(end).test(t));
    return lines.slice(0, last + 1);
  }, kRoundEnd.source);
}

async function installable(page, h, dir) {
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  h.check(installabilityErrors.length === 0, 'the page is installable',
          JSON.stringify(installabilityErrors));
  const {errors, data} = await cdp.send('Page.getAppManifest');
  const manifest = JSON.parse(data || '{}');
  const sky = skyColour(h.root);
  h.check(errors.length === 0 && manifest.display === 'fullscreen' &&
              manifest.orientation === 'landscape' && manifest.theme_color === sky &&
              manifest.background_color === sky && manifest.name && manifest.short_name,
          'the manifest: full screen, landscape, in the menu sky\'s colour',
          JSON.stringify({errors, display: manifest.display, orientation: manifest.orientation,
                          theme: manifest.theme_color, background: manifest.background_color, sky}));
  // Each icon loads and is the size it says.
  const icons = await page.evaluate((list) => Promise.all(list.map((icon) => new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve({...icon, got: `${img.naturalWidth}x${img.naturalHeight}`});
    img.onerror = () => resolve({...icon, got: 'no picture'});
    img.src = icon.src;
  }))), manifest.icons || []);
  const sizes = icons.map((i) => i.sizes);
  h.check(icons.length > 0 && icons.every((i) => i.got === i.sizes) && sizes.includes('192x192') &&
              sizes.includes('512x512') && icons.some((i) => i.purpose === 'maskable'),
          'the manifest\'s icons load at their sizes, a maskable one among them',
          icons.map((i) => `${i.src} ${i.got}${i.purpose === 'maskable' ? ' maskable' : ''}`).join(', '));
  // The cache holds exactly the game's files, each as built.
  const {name, files} = workerFiles(dir);
  const cached = await page.evaluate(async (cacheName) => {
    const keys = await caches.keys();
    const cache = await caches.open(cacheName);
    const entries = await cache.keys();
    return {keys, entries: entries.map((r) => new URL(r.url).pathname.slice(1)).sort()};
  }, name);
  h.check(cached.keys.length === 1 && cached.keys[0] === name &&
              JSON.stringify(cached.entries) === JSON.stringify([...files].sort()),
          'after the first visit the worker is active and its one cache holds the game\'s files',
          `${JSON.stringify(cached.keys)}: ${cached.entries.join(' ')}`);
}

// A page that sees no network at all; counts what did not come through the worker.
async function offlinePage(context, h, errors) {
  const page = await h.openPage(context, errors);
  await page.setViewport(kTablet);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  const outside = [];
  page.on('requestfailed', (r) => outside.push(`${r.url()} failed`));
  page.on('response', (r) => { if (!r.fromServiceWorker()) outside.push(`${r.url()} not from the cache`); });
  return {page, outside};
}

async function nothingStored(page, h, cacheName) {
  const cdp = await page.createCDPSession();
  const origin = await page.evaluate(() => location.origin);
  const seen = await page.evaluate(async () => ({
    local: localStorage.length, session: sessionStorage.length, cookie: document.cookie,
    databases: (await indexedDB.databases()).map((d) => d.name), caches: await caches.keys()}));
  const {cookies} = await cdp.send('Storage.getCookies', {});
  const {usageBreakdown} = await cdp.send('Storage.getUsageAndQuota', {origin});
  const used = usageBreakdown.filter((u) => u.usage > 0).map((u) => u.storageType);
  h.check(seen.local === 0 && seen.session === 0 && seen.cookie === '' && cookies.length === 0 &&
              seen.databases.length === 0 && seen.caches.length === 1 && seen.caches[0] === cacheName &&
              used.every((t) => t === 'cache_storage' || t === 'service_workers'),
          'after a round nothing is stored but the app\'s cache',
          JSON.stringify({...seen, cookies: cookies.length, used}));
}

// A second build of the same page: one file changed, its worker written again by the build's
// own step.
function secondBuild(h, from, to) {
  fs.rmSync(to, {recursive: true, force: true});
  fs.cpSync(from, to, {recursive: true});
  const html = path.join(to, 'index.html');
  fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('</body>', '<div id="second-build"></div>\n</body>'));
  execFileSync('cmake', [`-DPAGE_DIR=${to}`, '-P', path.join(h.root, 'cmake/WebOffline.cmake')]);
  return workerFiles(to).name;
}

export async function appChecks(browser, h) {
  const errors = [];
  const context = browser.defaultBrowserContext();  // an installable page is no incognito one
  const weight = cachedWeight(h.page_dir);
  h.check(weight < kWeightBudget, 'page and cache under 3 MB gzipped',
          `${(weight / 1048576).toFixed(2)} MB`);
  let server = await h.serve(h.page_dir);
  const port = server.port;
  const first = workerFiles(h.page_dir).name;
  const firstFrames = [];
  try {
    const page = await h.openPage(context, errors);
    await page.setViewport(kTablet);
    await page.goto(server.url + kRound);
    const online = await round(page, h);
    await workerActive(page);
    await installable(page, h, h.page_dir);
    await page.close();

    // Offline: the server stopped and the network off. Two starts from the cache (their first
    // frames are printed: a figure to read, not a check), the second played into the scrapyard.
    await server.stop();
    let played = [], outside = [];
    for (let i = 0; i < 2; ++i) {
      const off = await offlinePage(context, h, errors);
      await off.page.goto(server.url + kRound);
      firstFrames.push(await (await off.page.waitForFunction(() => window.bwFirstFrameMs,
                                                              {timeout: 30000})).jsonValue());
      outside = outside.concat(off.outside);
      if (i === 1) {
        played = await round(off.page, h);
        await nothingStored(off.page, h, first);
      }
      await off.page.close();
    }
    h.check(played.length > 0 && outside.length === 0, 'offline, with the server stopped, the game starts from the cache',
            outside.slice(0, 3).join('; ') || `first frames ${firstFrames.map((t) => t.toFixed(0)).join(', ')} ms`);
    const differs = online.findIndex((l, i) => l !== played[i]);
    h.check(played.length === online.length && differs < 0 && played.some((l) => / load 1$/.test(l)),
            'offline, play reaches load 1 with the trace as online',
            differs < 0 ? `${played.length} lines` : `line ${differs + 1}: online '${online[differs]}', offline '${played[differs]}'`);

    // The next build: the first start after it still runs the cached one and fetches the new
    // one beside it; the start after that runs the new one, with the old cache gone.
    const second = secondBuild(h, h.page_dir, path.join(h.out, 'web-second'));
    server = await h.serve(path.join(h.out, 'web-second'), port);
    const start = async () => {
      const p = await h.openPage(context, errors);
      await p.setViewport(kTablet);
      await p.goto(server.url + 'index.html?trace');
      await p.waitForFunction(() => window.bwFirstFrameMs, {timeout: 30000});
      return p;
    };
    const during = await start();
    const wasOld = await during.evaluate(() => !document.getElementById('second-build'));
    await during.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.waiting && r.waiting.state === 'installed';
    }, {timeout: 30000, polling: 100}).catch(() => null);
    await during.close();
    await new Promise((r) => setTimeout(r, 300));  // the last page of the old build gone: it activates
    const after = await start();
    const seen = await after.evaluate(async () => ({
      newPage: !!document.getElementById('second-build'), caches: await caches.keys()}));
    await after.close();
    h.check(first !== second && wasOld && seen.newPage && seen.caches.length === 1 &&
                seen.caches[0] === second,
            'a second build replaces the cached one at the next start, the old cache gone',
            JSON.stringify({first, second, wasOld, ...seen}));
  } finally {
    await server.stop();
  }
  h.check(errors.length === 0, 'the app\'s pages raise no page errors', errors.join('; '));
  return {weight, firstFrames};
}

// Plays the browser build (build/web) in the system's headless chromium through the DevTools
// protocol: the menu's first frame, a touch on play at the button's place, the trace reaching
// the scrapyard's load, and screenshots of both scenes compared with the headless renderer's
// pictures of the same moments; the road run's trace with the page's frames at 30 and 120 a
// second. Prints the page's weight, the first frame's time and the game's step rate it saw.
// Exit 0 when every check passed.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

import {appChecks} from './app-checks.mjs';
import {twoHands} from './two-hands.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const page_dir = path.join(root, 'build/web');
const game = process.env.BW_BINARY || path.join(root, 'build/release/busworkshop');
const out = path.join(root, 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const kWindow = {width: 1280, height: 720};  // the menu's window shape (no ad strip by default)
const kWeightBudget = 12 * 1024 * 1024;

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

function pageWeight() {
  let raw = 0, gz = 0;
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const bytes = fs.readFileSync(path.join(page_dir, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    console.log(`  ${name}: ${bytes.length} bytes, ${packed} gzipped`);
    raw += bytes.length;
    gz += packed;
  }
  return {raw, gz};
}

async function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Serves `dir` on 127.0.0.1 (a secure origin to the browser, as a service worker needs), on
// `port` if given (a second build on the same origin), else on a free one.
async function serve(dir = page_dir, port = 0) {
  port = port || await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
                                   '--directory', dir], {stdio: 'ignore'});
  const exited = new Promise((resolve) => server.once('exit', resolve));
  const stop = () => { server.kill(); return exited; };
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(url + 'index.html')).ok) return {url, port, stop};
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  await stop();
  throw new Error('the page server did not start');
}

// The headless game: its stdout (trace, dump), failing the test on a non-zero exit.
function headless(args) {
  return execFileSync(game, ['--headless', ...args], {encoding: 'utf8', cwd: root});
}

// Where an object stands on the page at the end of a headless run of `script` (input-script
// lines): the dump gives its world position and the camera's, the scene file the camera's
// half-height; the picture is the window's width by 16:9 above (or below) the banner strip.
function pagePoint(objectName, script, sceneFile, bannerOnTop) {
  const file = path.join(out, 'where.txt');
  fs.writeFileSync(file, script.join('\n') + '\nwait 0.1\n');
  const dump = headless(['--input', file, '--dump']);
  const posOf = (name) => {
    const m = dump.match(new RegExp(`^object ${name} .*? pos=([-\\d.e]+),([-\\d.e]+)`, 'm'));
    if (!m) throw new Error(`no '${name}' in the dump`);
    return {x: Number(m[1]), y: Number(m[2])};
  };
  const scene = fs.readFileSync(path.join(root, 'assets/scenes', sceneFile), 'utf8');
  const halfHeight = Number(scene.match(/halfHeight:\s*([\d.]+)/)[1]);
  const sceneH = kWindow.width * 9 / 16;
  const top = bannerOnTop ? kWindow.height - sceneH : 0;
  const ppu = sceneH / (2 * halfHeight);
  const at = posOf(objectName), cam = posOf('Main Camera');
  return {x: kWindow.width / 2 + (at.x - cam.x) * ppu, y: top + sceneH / 2 - (at.y - cam.y) * ppu};
}

// Mean difference (0..255) of two pictures brought down to a coarse grid, and the share of
// grid cells that differ by more than a clear step: anti-aliasing and a frame's motion stay
// small, another layout or scene does not. `part` (fractions of the picture) compares a part only.
async function compare(browser, fileA, fileB, part = {x: 0, y: 0, w: 1, h: 1}) {
  const page = await browser.newPage();
  const dataUrl = (f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64');
  const result = await page.evaluate(async (a, b, part) => {
    const load = (src) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = src;
    });
    const w = 128, h = 80;
    const pixels = async (src) => {
      const img = await load(src);
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, part.x * img.width, part.y * img.height, part.w * img.width,
                  part.h * img.height, 0, 0, w, h);
      return {data: g.getImageData(0, 0, w, h).data, w: img.width, h: img.height};
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    let sum = 0, big = 0;
    for (let i = 0; i < w * h; ++i) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(pa.data[4 * i + k] - pb.data[4 * i + k]));
      sum += d;
      if (d > 48) ++big;
    }
    return {mean: sum / (w * h), big: big / (w * h), sizeA: [pa.w, pa.h], sizeB: [pb.w, pb.h]};
  }, dataUrl(fileA), dataUrl(fileB), part);
  await page.close();
  return result;
}
const kMeanLimit = 10, kBigLimit = 0.05;
const alike = (r) => r.mean < kMeanLimit && r.big < kBigLimit;
const describe = (r) => `mean ${r.mean.toFixed(2)}, ${(100 * r.big).toFixed(1)}% cells off`;

// A touch-screen page of the window's size (in a browser or one of its contexts) that keeps
// every console line, with when it came (in the page, so no protocol delay is in the times),
// and every window.open call.
async function openPage(browser, errors) {
  const page = await browser.newPage();
  await page.setViewport({...kWindow, deviceScaleFactor: 1, hasTouch: true});
  page.on('pageerror', (e) => errors.push(e.message));
  await page.evaluateOnNewDocument(() => {
    window.bwLines = [];
    const log = console.log.bind(console);
    console.log = (text) => {
      window.bwLines.push({text: String(text), at: performance.now()});
      log(text);
    };
    // The game's own problem lines (no sound device, a clip that cannot be played).
    window.bwProblems = [];
    const error = console.error.bind(console);
    console.error = (text) => {
      window.bwProblems.push(String(text));
      error(text);
    };
    window.bwOpened = [];
    window.open = (...args) => { window.bwOpened.push(args); return null; };
  });
  return page;
}

// The first trace line matching `pattern`, with its game time and frame.
async function traceLine(page, pattern, timeout = 30000) {
  const handle = await page.waitForFunction(
      (source) => window.bwLines.find((l) => new RegExp(source).test(l.text)),
      {timeout, polling: 20}, pattern.source);
  const l = await handle.jsonValue();
  return {...l, time: Number(l.text.split(' ')[0]), frame: Number(l.text.split(' ')[1])};
}

// Without the parents' gate, the rate button's store link opens at once: in a new tab that
// gets no handle on the game's page.
async function storeLink(browser, url, errors) {
  const page = await openPage(browser, errors);
  await page.goto(url + 'index.html?trace&parental-gate=off');
  const banner = await traceLine(page, / ad banner-create /);
  await traceLine(page, / step mainmenu\.step4$/);
  const rate = pagePoint('rate', ['wait-step mainmenu.step4'], '00-mainmenu.yaml',
                         / position=Top/.test(banner.text));
  await page.touchscreen.tap(rate.x, rate.y);
  const traced = await traceLine(page, / url /, 10000).catch(() => null);
  const opened = await page.evaluate(() => window.bwOpened);
  await page.close();
  const link = traced ? traced.text.replace(/^.*? url /, '') : '';
  check(traced !== null && opened.length === 1 && opened[0][0] === link &&
            opened[0][1] === '_blank' && /noopener/.test(opened[0][2] || ''),
        'a store link opens in a new tab, without a handle on the page',
        JSON.stringify(opened));
}

// The turn picture: on a touch screen held the other way from the scene (the menu is
// landscape, the road run portrait) it shows over the game, and turning the device takes it
// away; a desktop browser never shows it.
async function turnPicture(browser, url, errors) {
  const upright = {width: 390, height: 844}, sideways = {width: 844, height: 390};
  const cases = [
    {what: 'a phone held upright in the landscape menu', size: upright, touch: true, query: '',
     shown: true, turnTo: sideways},
    {what: 'a phone held sideways in the menu', size: sideways, touch: true, query: '', shown: false},
    {what: 'a desktop browser as narrow', size: upright, touch: false, query: '', shown: false},
    {what: 'a phone held sideways in the upright road run', size: sideways, touch: true,
     query: '&scene=10', shown: true, turnTo: upright},
    {what: 'a phone held upright in the road run', size: upright, touch: true, query: '&scene=10',
     shown: false},
  ];
  const state = (page) => page.evaluate(() => new Promise((resolve) => {
    // Two frames, so a turn has reached the page.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const turn = document.getElementById('turn');
      const box = turn.querySelector('svg').getBoundingClientRect();
      const inView = box.left >= 0 && box.top >= 0 && box.right <= innerWidth &&
                     box.bottom <= innerHeight;
      const big = box.width >= 0.5 * Math.min(innerWidth, innerHeight);
      resolve({shown: !turn.hidden && getComputedStyle(turn).display !== 'none' && inView && big,
               way: turn.className});
    }));
  }));
  for (const c of cases) {
    const page = await openPage(browser, errors);
    await page.setViewport({...c.size, deviceScaleFactor: 1, hasTouch: c.touch, isMobile: c.touch});
    await page.goto(url + 'index.html?trace' + c.query);
    await page.waitForFunction(() => window.bwFirstFrameMs, {timeout: 30000});
    // The game says which way its scene is played when its window starts following the world,
    // and again when the scene sets it.
    await traceLine(page, c.query ? / step race\.pop$/ : / step mainmenu\.step4$/);
    const seen = await state(page);
    const wanted = c.query ? 'to-portrait' : 'to-landscape';
    const name = `turn-${c.size.width}x${c.size.height}${c.query ? '-road' : ''}${c.touch ? '' : '-desktop'}`;
    await page.screenshot({path: path.join(out, name + '.png')});
    check(seen.shown === c.shown && seen.way === wanted,
          `${c.what} (${c.size.width}×${c.size.height}): the turn picture ${c.shown ? 'shows' : 'does not show'}`,
          JSON.stringify(seen));
    if (c.turnTo) {
      await page.setViewport({...c.turnTo, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
      const turned = await state(page);
      check(!turned.shown, `turning it to ${c.turnTo.width}×${c.turnTo.height} takes the picture away`,
            JSON.stringify(turned));
    }
    await page.close();
  }
}

// In full screen the page asks the browser to hold the scene's orientation, and ignores a
// refusal (which a desktop browser gives).
async function orientationLock(browser, url, errors) {
  const page = await openPage(browser, errors);
  await page.evaluateOnNewDocument(() => {
    window.bwLocks = [];
    const lock = screen.orientation.lock.bind(screen.orientation);
    screen.orientation.lock = (way) => {
      window.bwLocks.push(way);
      return lock(way);
    };
  });
  await page.goto(url + 'index.html?trace&scene=10');
  await traceLine(page, / step race\.pop$/);
  const windowed = await page.evaluate(() => window.bwLocks.length);
  await page.evaluate(() => document.documentElement.requestFullscreen());
  await page.waitForFunction(() => window.bwLocks.length > 0, {timeout: 5000}).catch(() => null);
  await new Promise((r) => setTimeout(r, 200));  // time for a refusal to surface as an error
  const locks = await page.evaluate(() => window.bwLocks);
  await page.close();
  check(windowed === 0 && locks.length === 1 && locks[0] === 'portrait-primary',
        'full screen asks the browser to hold the road run upright, and only then',
        JSON.stringify({windowed, locks}));
}

// The loading bar over a slow network: it never goes back, moves all through the program's
// download and on after its last byte, and is full at the first frame. Prints its value over
// time and its longest still spell.
const kSlowNetwork = 1.6e6 / 8;  // bytes a second: 1.6 Mbit/s
async function loadingBar(browser, url, errors) {
  const page = await openPage(browser, errors);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  await cdp.send('Network.setBypassServiceWorker', {bypass: true});  // not the offline copy
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 40,
      downloadThroughput: kSlowNetwork, uploadThroughput: kSlowNetwork});
  await page.evaluateOnNewDocument(() => {
    window.bwBar = [];
    new MutationObserver((changes) => {
      for (const m of changes) {
        if (m.target.id !== 'loading') continue;
        window.bwBar.push([performance.now(), Number(m.target.getAttribute('aria-valuenow'))]);
      }
    }).observe(document, {subtree: true, attributes: true, attributeFilter: ['aria-valuenow']});
  });
  await page.goto(url + 'index.html');
  await page.waitForFunction(() => window.bwFirstFrameMs, {timeout: 120000, polling: 100});
  const seen = await page.evaluate(() => {
    const file = (name) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(name));
    const wasm = file('/index.wasm'), data = file('/index.data');
    return {bar: window.bwBar, firstFrame: window.bwFirstFrameMs, wasm: [wasm.responseStart, wasm.responseEnd],
            lastByte: Math.max(wasm.responseEnd, data.responseEnd)};
  });
  await page.close();
  const bar = seen.bar;
  const valueAt = (t) => {
    let v = 0;
    for (const [at, value] of bar) if (at <= t) v = value;
    return v;
  };
  check(bar.every(([, v], i) => i === 0 || v >= bar[i - 1][1]), 'the loading bar never goes back');
  // Each tenth of the program's download moves the bar.
  const [from, to] = seen.wasm;
  const tenths = [...Array(10).keys()].map((k) => valueAt(from + (to - from) * (k + 1) / 10));
  check(tenths.every((v, k) => v > (k === 0 ? valueAt(from) : tenths[k - 1])),
        'the loading bar moves all through the program\'s download', tenths.join(' '));
  const atLastByte = valueAt(seen.lastByte);
  check(bar.some(([at, v]) => at > seen.lastByte && at < seen.firstFrame && v > atLastByte),
        'the loading bar moves on after the last byte, before the first frame',
        `${atLastByte} at the last byte`);
  // (Each value's time is when the page's observer heard of it, a little after it was set.)
  const full = bar.filter(([, v]) => v === 100);
  check(bar.length > 0 && bar[bar.length - 1][1] === 100 && full.every(([at]) => at >= seen.firstFrame),
        'the loading bar is full at the first frame, not before',
        bar.length ? `${bar[bar.length - 1][1]}% last` : 'no values');
  let still = 0, stillFrom = 0;
  for (let i = 1; i < bar.length; ++i) {
    if (bar[i][0] - bar[i - 1][0] > still) [still, stillFrom] = [bar[i][0] - bar[i - 1][0], bar[i - 1][0]];
  }
  const timeline = [];
  for (let t = 0; t < seen.firstFrame + 2000; t += 2000) timeline.push(`${(t / 1000).toFixed(0)} s ${valueAt(t)}%`);
  console.log(`  loading bar at 1.6 Mbit/s: ${timeline.join(', ')}; first frame ` +
              `${(seen.firstFrame / 1000).toFixed(1)} s; ${bar.length} steps; longest still ` +
              `${still.toFixed(0)} ms from ${(stillFrom / 1000).toFixed(1)} s at ` +
              `${valueAt(stillFrom)}% (the game's start holds the page: the bar slides on in ` +
              'the compositor)');
}

// The game steps 1/60 s whatever the page's frame rate: with the page's animation frames made
// to come 30 and 120 times a second (requestAnimationFrame replaced before the game's script
// runs), the road run with the built-in player, to its end, writes the headless run's trace, line
// for line.
// Prints the rate each page saw and how long its run took.
const kRoadRun = ['--scene', '10', '--autoplay', '--trace'];
async function displayRates(browser, url, errors) {
  const want = headless(kRoadRun).split('\n').filter((l) => l !== '');
  for (const perSecond of [30, 120]) {
    const page = await openPage(browser, errors);
    await page.evaluateOnNewDocument((rate) => {
      window.bwAnimationFrames = 0;
      let due = 0;
      window.requestAnimationFrame = (callback) => {
        const now = performance.now();
        due = Math.max(due + 1000 / rate, now);
        return setTimeout(() => {
          ++window.bwAnimationFrames;
          callback(performance.now());
        }, due - now);
      };
    }, perSecond);
    const started = Date.now();
    await page.goto(url + 'index.html?trace&scene=10&autoplay');
    const first = await traceLine(page, / load 10$/);
    const last = await traceLine(page, / load 0$/, 240000).catch(() => null);
    await new Promise((r) => setTimeout(r, 300));  // the last frame's lines
    const seen = await page.evaluate(() => ({
      // SDL reports the canvas hidden and shown once as it opens, before the first step (traced
      // at frame 0); nothing of the game's own happens then.
      lines: window.bwLines.map((l) => l.text).filter((t) => /^\d+\.\d{3} \d+ /.test(t) &&
                                                          !/^0\.000 0 (pause \S+|resume)$/.test(t)),
      frames: window.bwAnimationFrames, now: performance.now()}));
    await page.close();
    const rate = last ? seen.frames / ((last.at - first.at) / 1000) : 0;
    let differs = -1;
    for (let i = 0; i < Math.max(want.length, seen.lines.length); ++i) {
      if (want[i] !== seen.lines[i]) { differs = i; break; }
    }
    check(last !== null && differs < 0,
          `animation frames at ${perSecond}/s: the road run's trace is the headless one`,
          differs < 0 ? `${seen.lines.length} lines, ${rate.toFixed(1)} frames/s seen, ` +
                            `${((Date.now() - started) / 1000).toFixed(1)} s`
                      : `line ${differs + 1}: headless '${want[differs]}', page '${seen.lines[differs]}'`);
  }
}

// One round by the built-in player, menu to menu. The wasm heap never gives memory back, so its
// size at the round's end is the most the round needed at once.
async function roundHeap(browser, url, errors) {
  const page = await openPage(browser, errors);
  const started = Date.now();
  await page.goto(url + 'index.html?trace&autoplay');
  const home = await page.waitForFunction(() => {
    const road = window.bwLines.findIndex((l) => / load 10$/.test(l.text));
    return road >= 0 && window.bwLines.slice(road).some((l) => / load 0$/.test(l.text));
  }, {timeout: 900000, polling: 500}).then(() => true, () => false);
  const heapMb = await page.evaluate(() => Module.HEAP8.length / 1048576);
  await page.close();
  const seconds = ((Date.now() - started) / 1000).toFixed(0);
  check(home, 'the built-in player plays a round in the page', `${seconds} s`);
  console.log(`web-test: wasm heap ${heapMb.toFixed(0)} MB at the end of a round (its peak)`);
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const weight = pageWeight();
  check(weight.gz < kWeightBudget, 'page weight under 12 MB gzipped',
        `${(weight.gz / 1048576).toFixed(2)} MB gzipped (${(weight.raw / 1048576).toFixed(2)} MB raw)`);

  const server = await serve();
  const url = server.url;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=user-gesture-required'],
  });
  try {
    const errors = [];
    const page = await openPage(browser, errors);
    const line = (pattern, timeout) => traceLine(page, pattern, timeout);
    // Pauses the page's frame loop; the game time of the frame left on the canvas, from the
    // time of a traced line and the real time since.
    const freeze = async (from) => {
      const now = await page.evaluate(() => { Module.pauseMainLoop(); return performance.now(); });
      return from.time + (now - from.at) / 1000;
    };

    await page.goto(url + 'index.html?trace');
    const firstFrame = await page.waitForFunction(() => window.bwFirstFrameMs, {timeout: 30000});
    const firstFrameMs = await firstFrame.jsonValue();
    check(true, 'menu drawn', `first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
    const banner = await line(/ ad banner-create /);
    const step4 = await line(/ step mainmenu\.step4$/);

    const menuTime = await freeze(step4);
    await page.screenshot({path: path.join(out, 'menu-browser.png')});
    await page.evaluate(() => Module.resumeMainLoop());

    const onTop = / position=Top/.test(banner.text);
    const toMenu = ['wait-step mainmenu.step4'];
    const play = pagePoint('play', toMenu, '00-mainmenu.yaml', onTop);
    await page.touchscreen.tap(play.x, play.y);
    const tapped = await line(/ step mainmenu\.play$/, 10000).catch(() => null);
    check(tapped !== null, 'a touch on play runs its step',
          `at ${play.x.toFixed(0)},${play.y.toFixed(0)}`);
    const loaded = await line(/ load 1$/, 20000).catch(() => null);
    check(loaded !== null, 'the trace reaches load 1', loaded ? loaded.text : 'not seen');
    if (!tapped || !loaded) throw new Error('the scrapyard never loaded');

    // The scrapyard asks for its interstitial as it loads; no ad network, so no card covers it.
    const asked = await line(/ ad interstitial-show$/, 10000).catch(() => null);
    check(asked !== null, 'the scrapyard asks for its interstitial', asked ? asked.text : 'not seen');
    const settled = await line(/ step scene1\.buttonsNormal$/);
    await new Promise((r) => setTimeout(r, 500));
    const scrapTime = await freeze(settled);
    await page.screenshot({path: path.join(out, 'scrapyard-browser.png')});
    // Game steps per real second: 60 while the page keeps up with the game's step.
    const fps = (settled.frame - step4.frame) / ((settled.at - step4.at) / 1000);
    // The wasm heap grows to what the game has needed at once and never gives any back.
    const heapMb = await page.evaluate(() => Module.HEAP8.length / 1048576);
    await page.evaluate(() => Module.resumeMainLoop());
    // The menu started its music in its first frame, through the mixer's stream: the mixer
    // opened and named no clip it could not play.
    const problems = await page.evaluate(() => window.bwProblems);
    check(!problems.some((l) => /^busworkshop: (sound|no audio device)/.test(l)),
          'the sound opened and the music plays', problems.join('; '));
    // The debug view with its frame time, for a person to look at.
    await page.keyboard.press('F1');
    await new Promise((r) => setTimeout(r, 1000));
    await page.screenshot({path: path.join(out, 'debug-view-browser.png')});
    await storeLink(browser, url, errors);
    await turnPicture(browser, url, errors);
    await orientationLock(browser, url, errors);
    await loadingBar(browser, url, errors);
    await displayRates(browser, url, errors);
    // A whole round takes minutes: a benchmark, asked for with BW_WEB_ROUND=1 (make web-bench).
    if (process.env.BW_WEB_ROUND === '1') await roundHeap(browser, url, errors);
    check(errors.length === 0, 'no page errors', errors.join('; '));

    const helpers = {check, openPage, traceLine, headless, serve, root, out, page_dir, url,
                     compare: (a, b, part) => compare(browser, a, b, part), alike, describe};
    const appFrom = Date.now();
    const app = await appChecks(browser, helpers);
    await twoHands(browser.defaultBrowserContext(), helpers);
    const appSeconds = (Date.now() - appFrom) / 1000;

    // The same run headless: the same wait before the tap, pictures at the same game times.
    const script = path.join(out, 'same-run.txt');
    const before = (step, from) => Math.max(0, step.time - from.time - 1 / 60).toFixed(3);
    fs.writeFileSync(script, `wait-step mainmenu.step4\nwait ${before(tapped, step4)}\ntap play\n` +
                                 'wait-load 1\nwait-step scene1.buttonsNormal\nwait 3\n');
    const menuRef = path.join(out, 'menu-headless.png');
    const scrapRef = path.join(out, 'scrapyard-headless.png');
    headless(['--input', script, '--window', `${kWindow.width}x${kWindow.height}`,
              '--screenshot', `${menuTime.toFixed(3)}:${menuRef}`,
              '--screenshot', `${scrapTime.toFixed(3)}:${scrapRef}`]);

    const menu = await compare(browser, path.join(out, 'menu-browser.png'), menuRef);
    check(alike(menu), 'the menu looks as headless', describe(menu));
    const scrap = await compare(browser, path.join(out, 'scrapyard-browser.png'), scrapRef);
    check(alike(scrap), 'the scrapyard looks as headless', describe(scrap));
    // The comparison tells scenes apart (so a blank or wrong page could not pass it).
    const cross = await compare(browser, path.join(out, 'menu-browser.png'), scrapRef);
    check(!alike(cross), 'the comparison tells the menu from the scrapyard', describe(cross));

    console.log(`web-test: page ${(weight.gz / 1048576).toFixed(2)} MB gzipped, first frame ` +
                `${firstFrameMs.toFixed(0)} ms, ${fps.toFixed(1)} game steps/s in headless chromium, ` +
                `wasm heap ${heapMb.toFixed(0)} MB in the scrapyard; page and cache ` +
                `${(app.weight / 1048576).toFixed(2)} MB gzipped, first frame from the cache ` +
                `${app.firstFrames.map((t) => t.toFixed(0)).join(', ')} ms (offline, tablet); the app's and ` +
                `two hands' checks took ${appSeconds.toFixed(0)} s`);
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => check(false, 'browser run', e.message)).finally(() => {
  console.log(`web-test: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
});

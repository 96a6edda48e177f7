// Two hands on a tablet's glass, through the DevTools protocol's touch events (a start or a move
// lists every finger down, a new one among them pressed; an end lists the fingers it lifts, or
// none for all): in the scrapyard one finger holds the crane's drive while a second holds
// the hook's arrow, and the game does what the same two hands do headless (the trace line for
// line, the picture); in the cutting a second finger that comes, moves and lifts during a
// drag leaves the drag whole, so the piece still goes into the bowl.
import fs from 'node:fs';
import path from 'node:path';

import {kTablet} from './app-checks.mjs';

const kSeed = 'seed=20261222';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Page points of world points, for the scene as a headless run of `script` leaves it: the
// picture is 16:9, letterboxed in the middle of the page (no banner strip without ads), the
// camera at its centre.
function placesOnPage(h, sceneIndex, script, sceneFile, viewport) {
  const file = path.join(h.out, 'two-hands-where.txt');
  fs.writeFileSync(file, script.join('\n') + '\n');
  const dump = h.headless(['--scene', String(sceneIndex), '--input', file, '--dump']);
  const posOf = (name) => {
    const m = dump.match(new RegExp(`^object ${name} .*? pos=([-\\d.e]+),([-\\d.e]+)`, 'm'));
    if (!m) throw new Error(`no '${name}' in the dump`);
    return {x: Number(m[1]), y: Number(m[2])};
  };
  const scene = fs.readFileSync(path.join(h.root, 'assets/scenes', sceneFile), 'utf8');
  const halfHeight = Number(scene.match(/halfHeight:\s*([\d.]+)/)[1]);
  const pictureH = Math.min(viewport.width * 9 / 16, viewport.height);
  const ppu = pictureH / (2 * halfHeight);
  const cam = posOf('Main Camera');
  const toPage = (at) => ({x: viewport.width / 2 + (at.x - cam.x) * ppu,
                           y: viewport.height / 2 - (at.y - cam.y) * ppu});
  return {object: (name) => toPage(posOf(name)), world: toPage};
}

async function touchPage(context, h, errors, query) {
  const page = await h.openPage(context, errors);
  await page.setViewport(kTablet);
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([id, at]) => ({x: at.x, y: at.y, id, radiusX: 4, radiusY: 4}))});
  await page.goto(h.url + 'index.html?trace&' + kSeed + query);
  return {page, touch};
}

const gameLines = (page) => page.evaluate(
    () => window.bwLines.map((l) => l.text).filter((t) => /^\d+\.\d{3} \d+ /.test(t)));
const timeOf = (line) => Number(line.split(' ')[0]);

async function craneAndHook(context, h, errors) {
  const where = placesOnPage(h, 1, ['wait-step scene1.buttonsNormal', 'wait 0.1'], '01-scrapyard.yaml', kTablet);
  const right = where.object('right'), down = where.object('down');
  const {page, touch} = await touchPage(context, h, errors, '&scene=1');
  const normal = await h.traceLine(page, / step scene1\.buttonsNormal$/);
  await sleep(500);
  await touch('touchStart', [[1, right]]);
  await sleep(400);
  await touch('touchStart', [[1, right], [2, down]]);  // the second finger, the first still down
  await sleep(1000);
  await touch('touchEnd', [[2, down]]);  // the second lifts, the first stays down
  await sleep(300);
  await touch('touchEnd', []);
  const lifted = await h.traceLine(page, / step scene1\.stopright$/, 5000).catch(() => null);
  await sleep(500);
  const now = await page.evaluate(() => { Module.pauseMainLoop(); return performance.now(); });
  const frozenAt = lifted ? lifted.time + (now - lifted.at) / 1000 : 0;
  const shot = path.join(h.out, 'two-hands-browser.png');
  await page.screenshot({path: shot});
  const lines = (await gameLines(page)).filter((l) => timeOf(l) >= normal.time && timeOf(l) <= frozenAt);
  await page.close();

  const stepAt = (name) => lines.find((l) => l.endsWith(` step scene1.${name}`));
  const steps = ['right', 'down', 'stopdown', 'stopright'].map(stepAt);
  const held = steps.every(Boolean) && steps.every((l, i) => i === 0 || timeOf(l) > timeOf(steps[i - 1]));
  h.check(held, 'two fingers hold the crane\'s drive and the hook\'s arrow at once',
          steps.map((l) => l || 'missing').join(', '));
  if (!held) return;

  // The same two hands headless, each at the game time of the step it ran in the page.
  const [tr, td, tsd, tsr] = steps.map(timeOf);
  const fmt = (s) => Math.max(0, s).toFixed(3);
  const script = path.join(h.out, 'two-hands.txt');
  fs.writeFileSync(script, ['wait-step scene1.buttonsNormal', `wait ${fmt(tr - normal.time)}`,
                            'press right', `wait ${fmt(td - tr)}`, 'finger-press 1 down',
                            `wait ${fmt(tsd - td)}`, 'finger-release 1', `wait ${fmt(tsr - tsd)}`,
                            'release right', 'wait 1.5', ''].join('\n'));
  const ref = path.join(h.out, 'two-hands-headless.png');
  const run = (input, picture) => h.headless(['--scene', '1', '--input', input, '--trace', '--window',
                                              `${kTablet.width}x${kTablet.height}`, '--screenshot',
                                              `${frozenAt.toFixed(3)}:${picture}`]);
  const headless = run(script, ref).split('\n').filter((l) => timeOf(l) >= normal.time && timeOf(l) <= frozenAt);
  const differs = lines.findIndex((l, i) => l !== headless[i]);
  h.check(differs < 0 && lines.length === headless.length,
          'the crane and the hook move as two hands move them headless: the same trace',
          differs < 0 ? `${lines.length} lines` : `line ${differs + 1}: headless '${headless[differs]}', page '${lines[differs]}'`);
  // The crane's part of the picture, which the same hook without the drive leaves elsewhere.
  const crane = {x: 0, y: 0.4, w: 0.6, h: 0.4};
  const picture = await h.compare(shot, ref, crane);
  const hookOnly = path.join(h.out, 'two-hands-hook-only.png');
  fs.writeFileSync(path.join(h.out, 'hook-only.txt'), fs.readFileSync(script, 'utf8')
      .replace('press right', 'wait 0').replace('release right', 'wait 0'));
  run(path.join(h.out, 'hook-only.txt'), hookOnly);
  const without = await h.compare(shot, hookOnly, crane);
  h.check(h.alike(picture) && !h.alike(without), '... and the same picture, not the hook\'s alone',
          `${h.describe(picture)}; the hook alone ${h.describe(without)}`);
}

async function dragWithSecondFinger(context, h, errors) {
  const ready = ['wait-step scene2.addDrag1', 'wait 0.6'];
  const where = placesOnPage(h, 2, ready, '02-cutting.yaml', kTablet);
  const piece = where.object('scrap1'), bowl = where.world({x: -3.3, y: 0.3});
  const aside = where.world({x: 5, y: 2.5});  // open sky, nothing to press
  const {page, touch} = await touchPage(context, h, errors, '&scene=2');
  const started = await h.traceLine(page, / step scene2\.addDrag1$/, 20000);
  await sleep(900);
  const between = (a, b, f) => ({x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f});
  await touch('touchStart', [[1, piece]]);
  for (let i = 1; i <= 8; ++i) {
    await touch('touchMove', [[1, between(piece, bowl, 0.05 * i)]]);
    await sleep(30);
  }
  let first = between(piece, bowl, 0.4);
  await touch('touchStart', [[1, first], [2, aside]]);
  for (let i = 1; i <= 6; ++i) {
    await touch('touchMove', [[1, first], [2, {x: aside.x - 12 * i, y: aside.y + 8 * i}]]);
    await sleep(30);
  }
  await touch('touchEnd', [[2, {x: aside.x - 72, y: aside.y + 48}]]);  // the second lifts
  for (let i = 1; i <= 8; ++i) {
    first = between(piece, bowl, 0.4 + 0.075 * i);
    await touch('touchMove', [[1, first]]);
    await sleep(30);
  }
  await sleep(100);
  await touch('touchEnd', []);
  const placed = await h.traceLine(page, / step scene2\.MakeChild$/, 5000).catch(() => null);
  const lines = (await gameLines(page)).filter((l) => timeOf(l) > started.time);
  await page.close();
  h.check(placed !== null && lines.filter((l) => / step scene2\.MoveDown$/.test(l)).length === 1,
          'a second finger during a cutting drag leaves the drag whole: the piece goes in',
          placed ? placed.text : lines.slice(0, 6).join('; '));
}

export async function twoHands(context, h) {
  const errors = [];
  await craneAndHook(context, h, errors);
  await dragWithSecondFinger(context, h, errors);
  h.check(errors.length === 0, 'the two-hand pages raise no page errors', errors.join('; '));
}

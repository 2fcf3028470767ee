// The browser game in Debian's Chromium, headless, driven by playwright-core: the first three
// levels played from the menu by clicks (buttons) and taps (blocks) on the canvas, a screenshot of
// each screen on the way, a reload that finds the progress kept; then level 30's frame rate on
// software WebGL2 and the time to the first frame.
//
//   node tests/web/play.mjs BUILD_DIR SHOTS_DIR
//
// Serves BUILD_DIR (scripts/web's build/web) on loopback itself. Prints the figures as
// "web: NAME VALUE" lines and ends with "N passed, N failed"; exit 1 on any failure.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, mkdir } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const [buildDir, shotsDir] = process.argv.slice(2);
if (!buildDir || !shotsDir) {
  console.error('usage: node tests/web/play.mjs BUILD_DIR SHOTS_DIR');
  process.exit(2);
}
await mkdir(shotsDir, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
// The revenue endpoint is this server too (the page's own origin); the site's configuration can
// be replaced for a part of the test.
const reports = [];
let siteConfig = null;
const server = createServer(async (req, res) => {
  const url = new URL(req.url, 'http://x');
  const name = url.pathname.replace(/^\/$/, '/index.html');
  if (name.includes('..')) return res.writeHead(400).end();
  if (name === '/rt-revenue-api/') {
    reports.push(url.searchParams);
    return res.writeHead(200, { 'Content-Type': 'text/plain' }).end('ok');
  }
  if (name === '/config.toml' && siteConfig !== null) return res.writeHead(200, { 'Content-Type': 'text/plain' }).end(siteConfig);
  try {
    const body = await readFile(path.join(buildDir, name));
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' }).end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/`;

// Debian's Chromium, found on PATH (TS_CHROMIUM names another); no browser download.
const executablePath = process.env.TS_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
}

const context = await browser.newContext({ viewport: { width: 450, height: 800 }, hasTouch: true });
let page = await context.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push(String(e)));
page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });

async function started(url) {
  await page.goto(url);
  await page.waitForFunction(() => window.tsFirstFrameMs !== undefined, null, { timeout: 60000 });
  return page.evaluate(() => window.tsFirstFrameMs);
}
const state = () => page.evaluate(() => JSON.parse(Module.ccall('ts_state', 'string', [], [])));
// Where the game shows `name`, in the page's pixels.
async function where(name) {
  const found = await page.evaluate((n) => {
    const r = JSON.parse(Module.ccall('ts_locate', 'string', ['string'], [n]));
    if (r.missing) return null;
    const c = Module.canvas.getBoundingClientRect();
    return { x: c.left + (r.x * c.width) / r.width, y: c.top + ((r.height - r.y) * c.height) / r.height };
  }, name);
  if (!found) throw new Error(`${name} is not on the screen`);
  return found;
}
async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state();
    if (test(s)) return s;
    if (Date.now() > end) throw new Error(`${what} within ${seconds} s (screens: ${s.screens})`);
    await page.waitForTimeout(100);
  }
}
// Polls `probe` until `test` takes its value, for at most `seconds`; returns the last value.
async function settle(probe, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await probe();
    if (test(v) || Date.now() > end) return v;
    await page.waitForTimeout(100);
  }
}
const showing = (screen, seconds = 10) => until(`screen ${screen}`, (s) => s.screens.split(' ').includes(screen), seconds);
async function click(name) {
  const p = await where(name);
  await page.mouse.click(p.x, p.y);
}
// From the menu through the map into level 1, then `settleMs` for it to come in.
async function intoLevelOne(settleMs) {
  await click('Play');
  await showing('map');
  await page.waitForTimeout(1500);  // the map's items come in one by one
  await click('Level 1');
  await showing('level');
  await page.waitForTimeout(settleMs);
}

async function tap(name) {
  const p = await where(name);
  await page.touchscreen.tap(p.x, p.y);
}
const shot = (name) => page.screenshot({ path: path.join(shotsDir, name) });
// The state of the sound's audio context.
const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
// The game's screen size in its own pixels.
const screenSize = async () => {
  const r = await page.evaluate(() => JSON.parse(Module.ccall('ts_locate', 'string', ['string'], ['Play'])));
  return r.missing ? null : `${r.width}x${r.height}`;
};

try {
  const firstFrame = await started(base);
  console.log(`web: first-frame-ms ${firstFrame.toFixed(0)}`);
  await showing('menu', 20);
  await page.waitForTimeout(1000);
  await shot('menu.png');
  // Headless Chromium lets a page play unasked; a browser that does not holds the context until
  // the first input, as this does.
  await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
  const soundBefore = await sound();
  await click('Play');
  const soundAfter = await settle(sound, (v) => v === 'running', 5);
  check(soundBefore !== 'running' && soundAfter === 'running', `the sound starts with the first tap (${soundBefore}, then ${soundAfter})`);
  await showing('map');
  await page.waitForTimeout(1500);  // the map's items come in one by one
  await shot('map.png');
  await click('Level 1');
  const blocks = { 1: 'Block1', 2: 'Block1', 3: 'Tnt1' };
  for (const level of [1, 2, 3]) {
    await showing('level');
    await page.waitForTimeout(800);
    if (level === 1) await shot('level1.png');
    await tap(blocks[level]);
    await showing('win', 20);
    await page.waitForTimeout(800);
    await shot(`win${level}.png`);
    await click('Next');
  }
  await showing('level');
  const s = await state();
  check(s.maxOpenedLevel === 4, `three levels won by clicks and taps (level ${s.maxOpenedLevel} open)`);
  await page.waitForTimeout(1000);  // the last write's save to IndexedDB

  await started(base);
  const after = await state();
  check(after.maxOpenedLevel === 4, `the progress is kept across a reload (level ${after.maxOpenedLevel} open)`);
  await shot('reloaded.png');

  // Turned sideways: the canvas and the game's screen follow the page.
  const upright = await screenSize();
  await page.setViewportSize({ width: 800, height: 450 });
  const sideways = await settle(screenSize, (v) => v === '800x450', 5);
  await shot('sideways.png');
  check(upright === '450x800' && sideways === '800x450', `the game follows the page's size (${upright}, then ${sideways})`);
  await page.setViewportSize({ width: 450, height: 800 });

  // F11 asks the page for fullscreen (granted at the next input event: the browser's rule).
  await page.keyboard.press('F11');
  const full = await settle(async () => {
    await page.keyboard.press('Shift');
    return page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
  }, (v) => v === 'canvas', 5);
  check(full === 'canvas', `F11 puts the game's canvas in fullscreen (${full})`);
  await page.evaluate(() => document.exitFullscreen && document.fullscreenElement && document.exitFullscreen());
  await page.setViewportSize({ width: 450, height: 800 });

  // Level 30 through the developer panel; frames counted by the page's animation frames, which
  // drive the game's own.
  await started(base + '?developer');
  await showing('menu', 20);
  await intoLevelOne(500);
  await click('CheatLevel');
  await page.waitForTimeout(300);  // the field takes typing from the next frame on
  await page.keyboard.type('30', { delay: 50 });
  await page.waitForTimeout(300);
  await click('CheatGo');
  await until('level 30', (s) => s.currentLevel === 30 && s.screens.split(' ').includes('level'), 10);
  await page.waitForTimeout(1500);
  const fps = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const tick = (t) => {
      frames++;
      if (t - start < 5000) requestAnimationFrame(tick);
      else done((frames * 1000) / (t - start));
    };
    requestAnimationFrame(tick);
  }));
  await shot('level30.png');
  console.log(`web: level30-fps ${fps.toFixed(1)}`);
  check(fps > 0, 'level 30 runs');
} catch (e) {
  check(false, String(e));
  await shot('failure.png').catch(() => {});
}

// A rewarded video watched: its revenue report goes to the site's endpoint through the
// browser's fetch.
try {
  siteConfig = `[ads]\nrevenue_url = "${base.replace(/\/$/, '')}"\n[ads.local]\nfill_rate = 1.0\nlatency = 0.5\ncountdown = 2.0\nauto_close = 1.0\n`;
  const fresh = await browser.newContext({ viewport: { width: 450, height: 800 }, hasTouch: true });
  const p = await fresh.newPage();
  p.on('pageerror', (e) => problems.push(String(e)));
  p.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  const old = page;
  page = p;
  await started(base);
  await showing('menu', 20);
  await intoLevelOne(1500);  // the video is loaded
  await click('Skip');
  const end = Date.now() + 20000;
  while (reports.length === 0 && Date.now() < end) await page.waitForTimeout(200);
  await shot('after-video.png');
  const r = reports[0];
  check(reports.length === 1 && r.get('bundle') && Number(r.get('revenue')) > 0,
        `one revenue report through fetch after a rewarded video (${reports.length}: ${r ? r.toString() : 'none'})`);
  page = old;
  await fresh.close();
  siteConfig = null;
} catch (e) {
  check(false, `revenue report: ${e}`);
  await shot('failure-revenue.png').catch(() => {});
}

// A browser without WebGL2 gets a sentence saying so, and the game is not loaded.
{
  const bare = await browser.newContext({ viewport: { width: 450, height: 800 } });
  await bare.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
    };
  });
  const p = await bare.newPage();
  await p.goto(base);
  const text = await p.textContent('#message');
  await p.screenshot({ path: path.join(shotsDir, 'no-webgl2.png') });
  check(/WebGL 2/.test(text) && !(await p.evaluate(() => typeof Module.ccall === 'function')), `without WebGL2: "${text}"`);
  await bare.close();
}
check(problems.length === 0, `no errors on the page${problems.length ? ': ' + problems.join(' | ') : ''}`);
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

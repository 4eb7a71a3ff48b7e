// What the browser tests share: a static server for the built page on 127.0.0.1, headless
// Chromium (Debian's, or the one MINIGAMES_CHROMIUM names), and the ways a player meets the game:
// the objects the game shows (its dump), clicks and taps on them, and the pixels on the screen.
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const here = path.dirname(new URL(import.meta.url).pathname);
export const pageDir = process.env.MINIGAMES_PAGE ?? path.resolve(here, '../../build-web/page');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Serves a built page's folder (by default the build's own); resolves to { url, dir, close() }.
// Setting `dir` serves another folder at the same address from the next request on, as a deploy
// does; close() cuts every connection at once, as a lost network does.
export async function servePage(dir = pageDir) {
  if (!existsSync(path.join(dir, 'minigames.wasm'))) {
    throw new Error(`no built page in ${dir}: run tools/setup.sh web`);
  }
  const served = { url: null, dir, close: null };
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/^\/$/, '/index.html');
    const file = path.join(served.dir, path.normalize(name));
    try {
      if (!file.startsWith(served.dir)) throw new Error('outside the page');
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  served.url = `http://127.0.0.1:${server.address().port}/`;
  served.close = () => {
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    return closed;
  };
  return served;
}

function chromiumPath() {
  if (process.env.MINIGAMES_CHROMIUM) return process.env.MINIGAMES_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  throw new Error('no Chromium found on PATH (install Debian\'s chromium, or set MINIGAMES_CHROMIUM)');
}

const asRoot = process.getuid?.() === 0;
const browserOptions = () => ({
  executablePath: chromiumPath(),
  headless: true,
  // Chromium's sandbox cannot run as root; for everyone else it stays on.
  chromiumSandbox: !asRoot,
  args: [
    // WebGL 2 in software, as on a machine without a graphics card.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    // Nothing but the page on 127.0.0.1 is reached.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
  ],
});

export const desktop = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A browser with a temporary profile of its own, removed by close(). Reopening the same profile
// (`reopen`) is a browser restart: what the page stored is still there.
export async function openBrowser(device = desktop) {
  const profile = await mkdtemp(path.join(tmpdir(), 'minigames-chromium-'));
  const browser = {
    context: null,
    async reopen() {
      if (this.context) await this.context.close();
      this.context = await chromium.launchPersistentContext(profile, { ...browserOptions(), ...device });
      return this.context;
    },
    async close() {
      if (this.context) await this.context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
  await browser.reopen();
  return browser;
}

// Opens the page (with query parameters) and waits for its first frame. Errors the page prints
// are collected on page.consoleErrors.
export async function openGame(context, url, query = '') {
  const page = context.pages()[0] ?? (await context.newPage());
  page.consoleErrors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => page.consoleErrors.push(String(error)));
  await page.goto(url + query);
  await waitForFirstFrame(page);
  return page;
}

// Waits for the first frame (or the page's failure), asking the page as one of its own scripts
// would: page.evaluate lends the page a user activation, and a browser lets sound start by itself
// in a page that has been activated, which would hide a page that starts its sound too early.
export async function waitForFirstFrame(page, timeout = 60_000) {
  const devtools = await page.context().newCDPSession(page);
  const expression = `window.minigames ? { started: window.minigames.firstFrameAt !== null,
    failed: window.minigames.failed } : { started: false, failed: null }`;
  const end = Date.now() + timeout;
  try {
    for (;;) {
      // (A page still being replaced by the one it navigates to answers nothing: asked again.)
      const answer = await devtools
        .send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false })
        .catch(() => null);
      const { started, failed } = answer?.result?.value ?? {};
      if (failed) throw new Error(`the page failed: ${failed}`);
      if (started) return;
      if (Date.now() > end) throw new Error('the page drew no first frame');
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  } finally {
    await devtools.detach();
  }
}

// The game's state: { scene, index, prefs, objects: [{ path, active, widget, rect, text, ... }] }.
export async function dump(page) {
  const line = await page.evaluate(() => window.minigames.dump());
  return line && line.dump;
}

export function find(state, objectPath) {
  return state.objects.find((object) => object.path === objectPath);
}

// Waits until the game's state passes `test`, and returns it.
export async function waitForState(page, test, what, timeout = 20_000) {
  const end = Date.now() + timeout;
  let state = null;
  while (Date.now() < end) {
    state = await dump(page);
    if (state && test(state)) return state;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last scene: ${state && state.scene}`);
}

// Waits until the scene is on the screen: loaded, and drawn at least once, since a player acts on
// what the screen shows.
export async function inScene(page, scene) {
  await waitForState(page, (state) => state.scene === scene, `the ${scene} scene`);
  await waitFrames(page, 2);
  return dump(page);
}

// Waits for `frames` more frames of the game.
export async function waitFrames(page, frames) {
  const start = (await page.evaluate(() => window.minigames.dump())).frame;
  await page.waitForFunction((until) => window.minigames.dump().frame >= until, start + frames, { timeout: 30_000 });
}

// Where an interface object's centre is on the page, in CSS pixels from the top-left corner:
// the game's rectangles are in the canvas's pixels from its bottom-left corner.
export async function centreOf(page, object) {
  const { width, height, cssWidth, cssHeight } = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
  });
  const [x, y, w, h] = object.rect;
  return { x: ((x + w / 2) * cssWidth) / width, y: ((height - (y + h / 2)) * cssHeight) / height };
}

async function objectNamed(page, objectPath) {
  const object = find(await dump(page), objectPath);
  if (!object) throw new Error(`no object ${objectPath} in the scene`);
  if (!object.active) throw new Error(`${objectPath} is not shown`);
  return object;
}

export async function click(page, objectPath) {
  const { x, y } = await centreOf(page, await objectNamed(page, objectPath));
  await page.mouse.click(x, y);
}

export async function tap(page, objectPath) {
  const { x, y } = await centreOf(page, await objectNamed(page, objectPath));
  await page.touchscreen.tap(x, y);
}

// The page as the player sees it, decoded: { width, height, pixel(x, y) -> [r, g, b] } in the
// screenshot's pixels (device pixels).
export async function screen(page) {
  const png = PNG.sync.read(await page.screenshot());
  const pixel = (x, y) => {
    const at = (Math.round(y) * png.width + Math.round(x)) * 4;
    return [png.data[at], png.data[at + 1], png.data[at + 2]];
  };
  return { width: png.width, height: png.height, pixel, png };
}

// How many distinct colours a grid of samples over the screen holds: a blank or one-colour
// canvas has one or two, a drawn scene many.
export function distinctColours(shot, step = 8) {
  const seen = new Set();
  for (let y = 0; y < shot.height; y += step) {
    for (let x = 0; x < shot.width; x += step) seen.add(shot.pixel(x, y).join(','));
  }
  return seen.size;
}

// The share of sampled pixels that differ between two screenshots of the same size.
export function changedShare(a, b, step = 8) {
  let changed = 0;
  let all = 0;
  for (let y = 0; y < Math.min(a.height, b.height); y += step) {
    for (let x = 0; x < Math.min(a.width, b.width); x += step) {
      const p = a.pixel(x, y);
      const q = b.pixel(x, y);
      if (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 24) changed += 1;
      all += 1;
    }
  }
  return changed / all;
}

// A colour of the game (components 0..1) as the screen shows it (0..255).
export const onScreen = (colour) => colour.slice(0, 3).map((c) => Math.round(c * 255));

export function near(actual, expected, tolerance = 12) {
  return actual.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}

// The mini-games the launcher offers, as the player sees them: its buttons, but for those it
// labels as not available.
const launcherSettings = ['menuCanvas/soundButton', 'menuCanvas/fullScreenButton', 'menuCanvas/vibrationButton'];
export function offeredMiniGames(launcher) {
  return launcher.objects.filter((object) => {
    if (object.widget !== 'button' || !object.active || !object.path.startsWith('menuCanvas/')) return false;
    if (launcherSettings.includes(object.path)) return false;
    const label = launcher.objects.find((o) => o.path.startsWith(object.path + '/') && o.text !== undefined);
    return label && !label.text.includes('(not available)');
  });
}

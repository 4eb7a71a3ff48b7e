// The page as an installed app: its manifest lets a browser install it, full screen and in either
// orientation; its service worker keeps the build for playing offline after one visit, and a new
// build served at the same address replaces the kept one on the next load, whole.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { servePage, openBrowser, openGame, pageDir, find, inScene, waitForState, waitFrames, click } from './harness.mjs';

const sourceDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const mostPageBytes = 8_000_000;

let server;

before(async () => {
  server = await servePage();
});

after(async () => {
  await server?.close();
});

const buildOf = (page) => page.evaluate(() => document.querySelector('meta[name="minigames-build"]').content);

// Waits until the page is controlled by the worker and the worker keeps exactly one build: the
// page's own.
// (Polled from here: the page's waitForFunction takes a promise for a true value.)
async function keptForOffline(page) {
  const build = await buildOf(page);
  const kept = () =>
    page.evaluate(async () => ({
      controlled: navigator.serviceWorker.controller !== null,
      caches: await caches.keys(),
    }));
  const end = Date.now() + 60_000;
  let state = await kept();
  while (!(state.controlled && state.caches.length === 1 && state.caches[0] === `minigames-${build}`)) {
    if (Date.now() > end) throw new Error(`build ${build} is not kept for offline: ${JSON.stringify(state)}`);
    await page.waitForTimeout(200);
    state = await kept();
  }
  return build;
}

// A mini-game plays: the quiz takes an answer typed and checked, and goes on to its next level.
async function playQuiz(page) {
  await click(page, 'menuCanvas/quiz');
  await inScene(page, 'quiz');
  await waitFrames(page, 5);
  await click(page, 'menuCanvas/playButton');
  const question = await waitForState(page, (s) => find(s, 'gameCanvas/questionText')?.active, 'the quiz question');
  const [a, b] = find(question, 'gameCanvas/questionText').text.match(/\d+/g).map(Number);
  await page.keyboard.type(String(a + b));
  await waitFrames(page, 3);
  await click(page, 'gameCanvas/checkButton');
  await waitForState(page, (s) => find(s, 'rightCanvas/nextButton')?.active, 'the right-answer panel');
}

// The .js and .wasm the page has loaded, by the build they name.
async function buildsLoaded(page) {
  const names = await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
  return names
    .filter((name) => /minigames\.(js|wasm)\?/.test(name))
    .map((name) => `${new URL(name).pathname}:${new URL(name).searchParams.get('build')}`);
}

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(file) : [file];
  });
}

test('the page, with its worker, manifest and icons, stays within 8 MB', () => {
  const files = filesUnder(pageDir);
  const bytes = files.reduce((sum, file) => sum + statSync(file).size, 0);
  for (const needed of ['index.html', 'service-worker.js', 'manifest.webmanifest', 'minigames.js', 'minigames.wasm']) {
    assert.ok(files.includes(path.join(pageDir, needed)), `${needed} is in the page`);
  }
  assert.ok(bytes <= mostPageBytes, `the page holds ${bytes} bytes`);
});

test('the manifest lets the browser install the page, and the worker is registered', async () => {
  const browser = await openBrowser();
  try {
    const page = await openGame(browser.context, server.url);
    const devtools = await browser.context.newCDPSession(page);
    const { errors, data } = await devtools.send('Page.getAppManifest');
    assert.deepEqual(errors, [], 'the manifest parses without errors');
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Mini Games');
    assert.equal(manifest.display, 'fullscreen');
    assert.ok(manifest.orientation === undefined || manifest.orientation === 'any', 'the orientation is left free');

    for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
      const response = await page.request.get(new URL(icon.src, server.url).href);
      assert.equal(response.status(), 200, icon.src);
      const png = PNG.sync.read(await response.body());
      assert.equal(`${png.width}x${png.height}`, icon.sizes, `${icon.src} is as large as the manifest says`);
    }

    const build = await keptForOffline(page);
    const registration = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      return { script: r.active.scriptURL, scope: r.scope };
    });
    assert.equal(registration.script, `${server.url}service-worker.js`);
    assert.equal(registration.scope, server.url);
    const kept = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).map((r) => r.url), `minigames-${build}`);
    for (const file of ['', `minigames.js?build=${build}`, `minigames.wasm?build=${build}`]) {
      assert.ok(kept.includes(server.url + file), `the worker keeps ${file || 'the page'}`);
    }

    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'the browser would offer to install the page');
    assert.deepEqual(page.consoleErrors, []);
  } finally {
    await browser.close();
  }
});

test('with the network cut after one visit, a reload starts the launcher and a mini-game plays', async () => {
  const own = await servePage();
  const browser = await openBrowser();
  try {
    const page = await openGame(browser.context, own.url);
    const build = await keptForOffline(page);
    await own.close();

    await page.reload();
    await openGame(browser.context, own.url);
    assert.equal(await buildOf(page), build);
    await inScene(page, 'launcher');
    await playQuiz(page);
  } finally {
    await own.close();
    await browser.close();
  }
});

// The next build, in a folder of its own: another program (its .js marked so that the page shows
// which one it runs, its .wasm with a section more), stamped as the web build stamps its page.
function makeNextBuild() {
  const nextBuild = mkdtempSync(path.join(tmpdir(), 'minigames-next-build-'));
  cpSync(pageDir, nextBuild, { recursive: true });
  appendFileSync(path.join(nextBuild, 'minigames.js'), '\nself.minigamesNextBuild = true;\n');
  // A custom section (id 0) named "next", which the browser skips.
  appendFileSync(path.join(nextBuild, 'minigames.wasm'), Buffer.from([0, 5, 4, ...Buffer.from('next')]));
  execFileSync(process.execPath, [path.join(sourceDir, 'tools/stamp-build.mjs'), sourceDir, nextBuild]);
  return nextBuild;
}

test('a new build served at the same address replaces the kept one on the next load, whole', async () => {
  const nextBuild = makeNextBuild();
  const own = await servePage();
  const browser = await openBrowser();
  try {
    const page = await openGame(browser.context, own.url);
    const first = await keptForOffline(page);

    own.dir = nextBuild;
    await page.reload();
    await openGame(browser.context, own.url);
    const next = await buildOf(page);
    assert.notEqual(next, first, 'the next load is the new build');
    assert.equal(await page.evaluate(() => self.minigamesNextBuild), true, 'it runs the new program');
    assert.deepEqual(await buildsLoaded(page), [`/minigames.js:${next}`, `/minigames.wasm:${next}`]);
    await inScene(page, 'launcher');
    assert.equal(await keptForOffline(page), next, 'the worker keeps the new build only');

    await own.close();
    await page.reload();
    await openGame(browser.context, own.url);
    assert.equal(await buildOf(page), next, 'offline, the new build starts');
    assert.equal(await page.evaluate(() => self.minigamesNextBuild), true);
    await playQuiz(page);
  } finally {
    await own.close();
    await browser.close();
    rmSync(nextBuild, { recursive: true, force: true });
  }
});

// A server caught in the middle of a deploy serves the new page with one of the old build's files:
// the page fails to start rather than run a mix of two builds.
const halfDeployed = [
  { old: 'minigames.js', failure: /minigames\.js did not load/ },
  { old: 'minigames.wasm', failure: /minigames\.wasm did not load/ },
];
for (const { old, failure } of halfDeployed) {
  test(`the new page with the old ${old} does not start`, async () => {
    const mixed = makeNextBuild();
    cpSync(path.join(pageDir, old), path.join(mixed, old));
    const own = await servePage(mixed);
    const browser = await openBrowser();
    try {
      await assert.rejects(openGame(browser.context, own.url), failure);
    } finally {
      await own.close();
      await browser.close();
      rmSync(mixed, { recursive: true, force: true });
    }
  });
}

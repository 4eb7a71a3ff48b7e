// Progress in the browser: a quiz level reached is kept in the browser's storage, across page
// reloads and browser restarts; a damaged or missing store gives the defaults, never a broken page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { servePage, openBrowser, openGame, find, inScene, waitForState, waitFrames, click, screen, distinctColours } from './harness.mjs';

const storeKey = 'minigames-file:/home/web_user/.local/share/minigames/prefs';

let server;

before(async () => {
  server = await servePage();
});

after(async () => {
  await server?.close();
});

async function openQuiz(page) {
  await click(page, 'menuCanvas/quiz');
  await inScene(page, 'quiz');
  await waitFrames(page, 5);
  await click(page, 'menuCanvas/playButton');
  return waitForState(page, (s) => find(s, 'gameCanvas/levelText')?.active, 'the quiz question');
}

const levelShown = (state) => find(state, 'gameCanvas/levelText').text;

test('a quiz level reached is resumed after a reload and after a browser restart', async () => {
  const browser = await openBrowser();
  try {
    let page = await openGame(browser.context, server.url);
    let state = await openQuiz(page);
    assert.equal(levelShown(state), 'Level 1');
    assert.equal(find(state, 'gameCanvas/questionText').text, '2 + 3 = ?');

    // Answer with the keyboard, check with a click, go on to the next level.
    await page.keyboard.type('5');
    await waitFrames(page, 3);
    await click(page, 'gameCanvas/checkButton');
    await waitForState(page, (s) => find(s, 'rightCanvas/nextButton')?.active, 'the right-answer panel');
    await click(page, 'rightCanvas/nextButton');
    state = await waitForState(page, (s) => levelShown(s) === 'Level 2', 'level 2');
    assert.equal(state.prefs.Level, 1);

    await page.reload();
    await openGame(browser.context, server.url);
    state = await openQuiz(page);
    assert.equal(levelShown(state), 'Level 2', 'the reloaded page resumes the level');

    await browser.reopen();
    page = await openGame(browser.context, server.url);
    state = await openQuiz(page);
    assert.equal(levelShown(state), 'Level 2', 'the restarted browser resumes the level');
    assert.deepEqual(page.consoleErrors, []);
  } finally {
    await browser.close();
  }
});

test('a damaged store gives the first level, and the next save mends it', async () => {
  const browser = await openBrowser();
  try {
    const page = await openGame(browser.context, server.url);
    await page.evaluate((key) => localStorage.setItem(key, 'not a store \u0000\u00ff\nLevel=zz\n'), storeKey);
    await page.reload();
    await openGame(browser.context, server.url);
    const shot = await screen(page);
    assert.ok(distinctColours(shot) > 20, 'the launcher draws');
    const state = await openQuiz(page);
    assert.equal(levelShown(state), 'Level 1');

    await page.keyboard.type('5');
    await waitFrames(page, 3);
    await click(page, 'gameCanvas/checkButton');
    await waitForState(page, (s) => find(s, 'rightCanvas/nextButton')?.active, 'the right-answer panel');
    await click(page, 'rightCanvas/nextButton');
    await waitForState(page, (s) => levelShown(s) === 'Level 2', 'level 2');
    const stored = await page.evaluate((key) => localStorage.getItem(key), storeKey);
    assert.match(stored, /^minigames-prefs 1\n(.*\n)*Level=1\n/);
  } finally {
    await browser.close();
  }
});

test('a browser that refuses storage still plays, from the first level', async () => {
  const browser = await openBrowser();
  try {
    await browser.context.addInitScript(() => {
      const refuse = () => { throw new DOMException('storage is turned off', 'SecurityError'); };
      Object.defineProperty(window, 'localStorage', { get: refuse });
    });
    const page = await openGame(browser.context, server.url);
    const state = await openQuiz(page);
    assert.equal(levelShown(state), 'Level 1');
  } finally {
    await browser.close();
  }
});

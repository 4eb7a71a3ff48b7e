// Progress in the browser: a quiz level reached is kept in the browser's storage, across page
// reloads and browser restarts; a damaged or missing store gives the defaults, never a broken page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  servePage, openBrowser, openGame, waitForFirstFrame, find, inScene, waitForState, waitFrames, click, screen, distinctColours,
} from './harness.mjs';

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

// Answers the quiz's open question (2 + 3 on the first level) and goes on to the next level.
async function answerAndGoOn(page, answer, nextLevel) {
  await page.keyboard.type(answer);
  await waitFrames(page, 3);
  await click(page, 'gameCanvas/checkButton');
  await waitForState(page, (s) => find(s, 'rightCanvas/nextButton')?.active, 'the right-answer panel');
  await click(page, 'rightCanvas/nextButton');
  return waitForState(page, (s) => levelShown(s) === nextLevel, nextLevel);
}

const noticeShown = (page) => page.evaluate(() => {
  const notice = document.getElementById('notice');
  return notice.hidden ? null : notice.textContent;
});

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

test('two tabs at once lose nothing: each keeps what the other saved', async () => {
  const browser = await openBrowser();
  try {
    const first = await openGame(browser.context, server.url);
    const second = await browser.context.newPage();
    second.consoleErrors = [];
    second.on('pageerror', (error) => second.consoleErrors.push(String(error)));
    await second.goto(server.url);
    await waitForFirstFrame(second);

    await openQuiz(first);
    let state = await answerAndGoOn(first, '5', 'Level 2');
    assert.equal(state.prefs.Level, 1);
    await waitForState(second, (s) => s.prefs.Level === 1, 'the second tab noticing the level');

    await click(second, 'menuCanvas/soundButton');
    await waitForState(second, (s) => s.prefs.Sound === 0 && s.prefs.Level === 1, 'the sound turned off');
    state = await waitForState(first, (s) => s.prefs.Sound === 0, 'the first tab noticing the sound');
    assert.equal(state.prefs.Level, 1, 'the first tab keeps its level');
    const stored = await first.evaluate((key) => localStorage.getItem(key), storeKey);
    assert.match(stored, /\nLevel=1\n/);
    assert.match(stored, /\nSound=0\n/);

    await second.close();
    await first.reload();
    await openGame(browser.context, server.url);
    assert.equal(levelShown(await openQuiz(first)), 'Level 2', 'the level outlives the other tab\'s save');
    assert.deepEqual([...first.consoleErrors, ...second.consoleErrors], []);
  } finally {
    await browser.close();
  }
});

test('a browser whose storage is full plays on, and says once that progress cannot be saved', async () => {
  const browser = await openBrowser();
  try {
    await browser.context.addInitScript(() => {
      Storage.prototype.setItem = () => { throw new DOMException('the storage is full', 'QuotaExceededError'); };
    });
    const page = await openGame(browser.context, server.url);
    assert.equal(await noticeShown(page), null, 'nothing to say before a save');
    await openQuiz(page);
    const state = await answerAndGoOn(page, '5', 'Level 2');
    assert.equal(state.prefs.Level, 1, 'the game keeps the level while the page lasts');
    assert.equal(await noticeShown(page), 'Progress cannot be saved in this browser.');
    await page.waitForFunction(() => document.getElementById('notice').hidden, null, { timeout: 15_000 });
    await page.keyboard.type('1');
    await waitFrames(page, 3);
    await click(page, 'gameCanvas/checkButton');
    await waitFrames(page, 10);
    assert.equal(await noticeShown(page), null, 'the notice is shown once');
  } finally {
    await browser.close();
  }
});

test('hiding the page pauses the game, which stays paused when the page shows again until the player resumes', async () => {
  const browser = await openBrowser();
  try {
    const page = await openGame(browser.context, server.url, '?scene=runner');
    await inScene(page, 'runner');
    const setHidden = (hidden) => page.evaluate((hide) => {
      Object.defineProperty(document, 'hidden', { value: hide, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: hide ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const paused = (s) => find(s, 'pauseCanvas/pausedScreen')?.active;

    await setHidden(true);
    const pausedAt = (await waitForState(page, paused, 'the paused screen')).time;
    await setHidden(false);
    await waitFrames(page, 20);
    let state = await waitForState(page, paused, 'still paused');
    assert.equal(state.time, pausedAt, 'no game time passes while paused');

    await click(page, 'pauseCanvas/pausedScreen/resumeButton');
    state = await waitForState(page, (s) => !paused(s) && s.time > pausedAt, 'the game going on');
    assert.equal(state.scene, 'runner');
  } finally {
    await browser.close();
  }
});

// The launcher in a desktop browser: it draws, and a click opens every mini-game it offers, whose
// first screen draws; the back button and the launcher's exit lead back to the launcher.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  servePage, openBrowser, openGame, dump, find, inScene, waitFrames, click, screen, distinctColours,
  changedShare, onScreen, near, offeredMiniGames, centreOf,
} from './harness.mjs';

let server;
let browser;
let page;

before(async () => {
  server = await servePage();
  browser = await openBrowser();
  page = await openGame(browser.context, server.url);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('sound starts with the first click, as browsers ask, and the launcher\'s button makes the page full screen and back', async () => {
  const soundState = () => page.evaluate(() => Module.SDL2?.audioContext?.state);
  assert.equal(await soundState(), 'suspended', 'no sound before the player touches the page');
  await page.mouse.click(20, 700);  // an empty spot of the launcher
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5_000 });

  await click(page, 'menuCanvas/fullScreenButton');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5_000 });
  await click(page, 'menuCanvas/fullScreenButton');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5_000 });
  await inScene(page, 'launcher');
});

test('the launcher fills the page at the screen\'s pixel density and draws its buttons', async () => {
  const state = await inScene(page, 'launcher');
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height, cssWidth: innerWidth, cssHeight: innerHeight };
  });
  assert.deepEqual([size.width, size.height], [size.cssWidth, size.cssHeight]);

  const shot = await screen(page);
  assert.ok(distinctColours(shot) > 20, 'the launcher shows more than a blank canvas');
  const offered = offeredMiniGames(state);
  assert.ok(offered.length >= 3, `the launcher offers the built mini-games (${offered.map((o) => o.path)})`);
  for (const button of offered) {
    // Beside its label, a button shows its own colour.
    const { y } = await centreOf(page, button);
    const x = ((button.rect[0] + button.rect[2] * 0.06) * shot.width) / size.width;
    assert.ok(near(shot.pixel(x, y), onScreen(button.color)),
      `${button.path} is drawn in its colour ${onScreen(button.color)}, not ${shot.pixel(x, y)}`);
  }
  assert.deepEqual(page.consoleErrors, []);
});

test('a click opens each mini-game the launcher offers, its first screen draws, and back leads to the launcher', async () => {
  const launcher = await inScene(page, 'launcher');
  const launcherShot = await screen(page);
  const offered = offeredMiniGames(launcher).map((button) => button.path);
  for (const button of offered) {
    const scene = button.slice('menuCanvas/'.length);
    await click(page, button);
    await inScene(page, scene);
    await waitFrames(page, 30);
    const shot = await screen(page);
    assert.ok(distinctColours(shot) > 20, `${scene} draws more than a blank canvas`);
    assert.ok(changedShare(shot, launcherShot) > 0.1, `${scene} shows its own screen, not the launcher's`);
    assert.ok(find(await dump(page), 'backCanvas/backButton')?.active, `${scene} shows the back button`);

    await click(page, 'backCanvas/backButton');
    await inScene(page, 'launcher');
  }
  assert.deepEqual(page.consoleErrors, []);
});

test('the browser\'s Back (a phone\'s back button) leads from a mini-game to the launcher, and stays on the page', async () => {
  await inScene(page, 'launcher');
  const address = page.url();
  await click(page, 'menuCanvas/quiz');
  await inScene(page, 'quiz');
  // A player does something in the mini-game first: browsers skip steps that a page added to its
  // history without the player touching it since.
  await page.mouse.click(640, 700);
  await page.goBack();
  await inScene(page, 'launcher');
  assert.equal(page.url(), address);
  // Leaving by the round back button takes the mini-game's step out of the history as well.
  await click(page, 'menuCanvas/quiz');
  await inScene(page, 'quiz');
  await click(page, 'backCanvas/backButton');
  await inScene(page, 'launcher');
  assert.equal(await page.evaluate(() => history.state), null);
});

test('the launcher\'s exit shows the launcher again: a page has nothing to close', async () => {
  await inScene(page, 'launcher');
  await page.keyboard.press('Escape');
  await waitFrames(page, 5);
  const asking = await dump(page);
  const yes = asking.objects.find((o) => o.path.startsWith('exitCanvas/') && o.path.endsWith('/yesButton'));
  assert.ok(yes?.active, 'Escape asks whether to leave');
  await click(page, yes.path);
  await waitFrames(page, 5);
  const after = await inScene(page, 'launcher');
  assert.ok(!find(after, yes.path)?.active, 'the question is gone');
  assert.ok(offeredMiniGames(after).length >= 3, 'the launcher offers its mini-games again');
  assert.equal(await page.evaluate(() => window.minigames.failed), null);
});

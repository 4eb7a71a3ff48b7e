// The page on a phone: a touch screen gives the mini-games their on-screen controls, at the
// phone's pixel density, and taps work them; with a mouse the same mini-game shows its keys.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  servePage, openBrowser, openGame, dump, find, inScene, waitFrames, tap, click, screen, centreOf,
  distinctColours, onScreen, near, phone, desktop,
} from './harness.mjs';

let server;

before(async () => {
  server = await servePage();
});

after(async () => {
  await server?.close();
});

test('a tap on a phone opens the archer duel with its on-screen controls, and a tap on back leaves', async () => {
  const browser = await openBrowser(phone);
  try {
    const page = await openGame(browser.context, server.url);
    const size = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { width: canvas.width, height: canvas.height, css: [innerWidth, innerHeight], ratio: devicePixelRatio };
    });
    assert.equal(size.ratio, 2);
    assert.deepEqual([size.width, size.height], size.css.map((c) => c * size.ratio), 'drawn at the phone\'s density');

    await inScene(page, 'launcher');
    await tap(page, 'menuCanvas/archer');
    const state = await inScene(page, 'archer');
    await waitFrames(page, 20);
    assert.ok(find(state, 'inGameCanvas_Mobile')?.active, 'the touch controls are shown');
    assert.ok(!find(state, 'inGameCanvas_PC')?.active, 'the keyboard hints are not');

    const shot = await screen(page);
    assert.ok(distinctColours(shot) > 20);
    for (const control of ['inGameCanvas_Mobile/leftButton', 'inGameCanvas_Mobile/rightButton', 'inGameCanvas_Mobile/jumpButton']) {
      const button = find(state, control);
      const { x, y } = await centreOf(page, button);
      // Off the label, towards the button's lower-left corner: the button's own colour.
      const [bx, , bw, bh] = button.rect;
      const sx = ((bx + bw * 0.12) * shot.width) / size.width;
      const sy = y * size.ratio + (bh * 0.3 * shot.height) / size.height;
      assert.ok(near(shot.pixel(sx, sy), onScreen(button.color), 40),
        `${control} is drawn (${shot.pixel(sx, sy)} against ${onScreen(button.color)}) at ${x},${y}`);
    }

    // Holding the right-hand control runs the archer to the right.
    const archerAt = (s) => find(s, 'player').position[0];
    const before = archerAt(await dump(page));
    const right = await centreOf(page, find(state, 'inGameCanvas_Mobile/rightButton'));
    const client = await page.context().newCDPSession(page);
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: right.x, y: right.y }] });
    await waitFrames(page, 40);
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const after = archerAt(await dump(page));
    assert.ok(after > before + 0.5, `the archer ran right (${before} -> ${after})`);

    await tap(page, 'backCanvas/backButton');
    await inScene(page, 'launcher');
    assert.deepEqual(page.consoleErrors, []);
  } finally {
    await browser.close();
  }
});

test('with a mouse the archer duel shows its keys, not the touch controls', async () => {
  const browser = await openBrowser(desktop);
  try {
    const page = await openGame(browser.context, server.url);
    await click(page, 'menuCanvas/archer');
    const state = await inScene(page, 'archer');
    assert.ok(find(state, 'inGameCanvas_PC')?.active);
    assert.ok(!find(state, 'inGameCanvas_Mobile')?.active);
  } finally {
    await browser.close();
  }
});

// Takes the README's screenshots of the web build in headless Chromium, as a player reaches each
// screen: the launcher, every mini-game it offers a moment after a click (and its Play button, if
// it has one), and the archer duel on
// a phone held sideways, with its touch controls. Writes docs/screenshots/web-*.png.
//
// Usage (from web/): npm run screenshots
import path from 'node:path';
import { servePage, openBrowser, openGame, inScene, waitFrames, click, tap, dump, offeredMiniGames, desktop, phone } from '../tests/harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const out = (name) => path.resolve(here, '../../docs/screenshots', `web-${name}.png`);
const playSeconds = 2.5;  // after the click: the first delivery, arrow or question is under way

const server = await servePage();
try {
  const browser = await openBrowser(desktop);
  try {
    const page = await openGame(browser.context, server.url);
    const launcher = await inScene(page, 'launcher');
    await page.screenshot({ path: out('launcher') });
    for (const button of offeredMiniGames(launcher)) {
      const scene = button.path.slice('menuCanvas/'.length);
      await click(page, button.path);
      await inScene(page, scene);
      // Past a start screen's Play button, into the game.
      const play = (await dump(page)).objects.find((o) => o.active && o.widget === 'button' && o.path.endsWith('/playButton'));
      if (play) await click(page, play.path);
      await page.waitForTimeout(playSeconds * 1000);
      await page.screenshot({ path: out(scene) });
      await click(page, 'backCanvas/backButton');
      await inScene(page, 'launcher');
    }
  } finally {
    await browser.close();
  }

  const handset = await openBrowser({ ...phone, viewport: { width: phone.viewport.height, height: phone.viewport.width } });
  try {
    const page = await openGame(handset.context, server.url);
    await tap(page, 'menuCanvas/archer');
    await inScene(page, 'archer');
    await waitFrames(page, 60);
    await page.screenshot({ path: out('phone-archer') });
  } finally {
    await handset.close();
  }
} finally {
  await server.close();
}

// A mini-game drawn with meshes: its world is multisampled, so that the meshes' edges are smooth,
// and its interface is drawn over it on the canvas.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { servePage, openBrowser, openGame, inScene, screen, onScreen, near, centreOf, dump } from './harness.mjs';

let server;
let browser;
let page;

before(async () => {
  server = await servePage();
  browser = await openBrowser();
  page = await openGame(browser.context, server.url, '?scene=cricket&seed=1&mute');
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const apart = (p, q) => Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);

test('a frame with meshes shows their slanted edges smoothed, and its interface over them', async () => {
  const state = await inScene(page, 'cricket');
  const shot = await screen(page);
  // Left of the start panel, between the top-left buttons and the panel, the field's far edge
  // slants across the sky: each column goes from sky to grass, and where the edge crosses a pixel
  // in part, the pixel is a blend of the two.
  let columns = 0;
  let blended = 0;
  for (let x = 170; x <= 320; x += 5) {
    const sky = shot.pixel(x, 70);
    const grass = shot.pixel(x, 200);
    if (apart(sky, grass) < 60) continue;
    let y = 70;
    while (y < 200 && apart(shot.pixel(x, y), sky) < 12) y += 1;
    columns += 1;
    const edge = shot.pixel(x, y);
    if (apart(edge, sky) >= 12 && apart(edge, grass) >= 12) blended += 1;
  }
  assert.ok(columns >= 20, `the sky meets the grass in ${columns} columns`);
  assert.ok(blended >= columns / 2, `${blended} of ${columns} columns show a blended edge`);

  const play = state.objects.find((o) => o.active && o.widget === 'button' && o.path.endsWith('/playButton'));
  assert.ok(play, 'the start panel shows its Play button');
  const { y } = await centreOf(page, play);
  const x = ((play.rect[0] + play.rect[2] * 0.06) * shot.width) / (await page.evaluate(() => document.getElementById('canvas').width));
  assert.ok(near(shot.pixel(x, y), onScreen(play.color), 40),
    `the Play button is drawn in its colour ${onScreen(play.color)}, not ${shot.pixel(x, y)}`);
  assert.deepEqual(page.consoleErrors, []);
});

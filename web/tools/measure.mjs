// Measures the web build beside the desktop build and prints a table: the page's load time to
// the launcher's first frame, the frame time of the cricket and the archer duel (frames at the
// fixed frame time, as fast as each build goes, at 1280x720 with 4x multisampling: in headless
// Chromium, and in the desktop build's bench/page_frame_bench), and the size of the page's files.
//
// Usage (from web/): npm run measure [-- DESKTOP_BENCH]   (default
// ../build-release/bench/page_frame_bench, built by the release preset). Both draw in software:
// Chromium with SwiftShader, the desktop build with Mesa's llvmpipe.
import { execFileSync } from 'node:child_process';
import { statSync, existsSync } from 'node:fs';
import path from 'node:path';
import { servePage, openBrowser, pageDir, desktop } from '../tests/harness.mjs';

const scenes = ['cricket', 'archer'];
const [shortRun, longRun] = [60, 660];
const loads = 5;
const [width, height] = [desktop.viewport.width, desktop.viewport.height];
const desktopBench = path.resolve(process.argv[2] ?? path.join(pageDir, '../../build-release/bench/page_frame_bench'));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function pageLoadMs(url) {
  const times = [];
  for (let i = 0; i < loads; i += 1) {
    const browser = await openBrowser();
    try {
      const page = browser.context.pages()[0] ?? (await browser.context.newPage());
      await page.goto(url);
      await page.waitForFunction(() => window.minigames.firstFrameAt !== null, null, { timeout: 60_000 });
      times.push(await page.evaluate(() => window.minigames.firstFrameAt));
    } finally {
      await browser.close();
    }
  }
  return median(times);
}

async function webSecondsFor(url, scene, frames) {
  const browser = await openBrowser();
  try {
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    await page.goto(`${url}?scene=${scene}&frames=${frames}&seed=1&mute`);
    await page.waitForFunction(() => window.minigames.framesDone !== null, null, { timeout: 300_000 });
    return (await page.evaluate(() => window.minigames.framesDone)).seconds;
  } finally {
    await browser.close();
  }
}

// Milliseconds per frame of each scene in the desktop build's benchmark.
function desktopFrameMs() {
  const output = execFileSync(desktopBench, ['--benchmark_format=json'], {
    env: { ...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER ?? 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const times = {};
  for (const run of JSON.parse(output).benchmarks) times[run.name.split('/')[1]] = run.real_time;
  return times;
}

// The time of one frame, start-up left out: the difference between a long and a short run.
async function frameMs(secondsFor, scene) {
  const long = median([await secondsFor(scene, longRun), await secondsFor(scene, longRun), await secondsFor(scene, longRun)]);
  const short = median([await secondsFor(scene, shortRun), await secondsFor(scene, shortRun), await secondsFor(scene, shortRun)]);
  return ((long - short) / (longRun - shortRun)) * 1000;
}

const server = await servePage();
try {
  const rows = [['page load to the launcher\'s first frame', `${(await pageLoadMs(server.url)).toFixed(0)} ms`]];
  const native = existsSync(desktopBench) ? desktopFrameMs() : null;
  for (const scene of scenes) {
    const web = await frameMs((s, n) => webSecondsFor(server.url, s, n), scene);
    if (native) {
      rows.push([`${scene} frame at ${width}x${height}: web / desktop`,
        `${web.toFixed(2)} ms / ${native[scene].toFixed(2)} ms = ${(web / native[scene]).toFixed(2)}`]);
    } else {
      rows.push([`${scene} frame at ${width}x${height}: web (no desktop benchmark at ${desktopBench})`, `${web.toFixed(2)} ms`]);
    }
  }
  const size = (name) => statSync(path.join(pageDir, name)).size;
  const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  rows.push(['minigames.wasm + minigames.js', `${mb(size('minigames.wasm'))} + ${mb(size('minigames.js'))} = ${mb(size('minigames.wasm') + size('minigames.js'))}`]);
  for (const [what, value] of rows) console.log(`${what.padEnd(52)} ${value}`);
} finally {
  await server.close();
}

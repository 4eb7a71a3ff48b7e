// Measures the web build beside the desktop build and prints a table: the page's load time to
// the launcher's first frame, the frame time of every scene of the pack (frames at the
// fixed frame time, as fast as each build goes, at 1280x720: in headless Chromium, where a frame
// with meshes has its world drawn with 4x multisampling, and in the desktop build's
// bench/page_frame_bench, which draws the whole frame with 4x multisampling as the window does),
// and the size of the page's files.
//
// Usage (from web/): npm run measure [-- DESKTOP_BENCH]   (default
// ../build-release/bench/page_frame_bench, built by the release preset). Both draw in software:
// Chromium with SwiftShader, the desktop build with Mesa's llvmpipe. The two sides take turns
// (MINIGAMES_MEASURE_ROUNDS rounds, 5 unless set); MINIGAMES_MEASURE_SCENES names the scenes
// (comma-separated; else the desktop benchmark's, or the cricket and the archer duel without it);
// MINIGAMES_PAGE names another built page.
import { execFileSync } from 'node:child_process';
import { statSync, existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { servePage, openBrowser, pageDir, desktop } from '../tests/harness.mjs';

const [shortRun, longRun] = [60, 660];
const loads = 5;
const rounds = Number(process.env.MINIGAMES_MEASURE_ROUNDS ?? 5);
const [width, height] = [desktop.viewport.width, desktop.viewport.height];
const desktopBench = path.resolve(process.argv[2] ?? path.join(pageDir, '../../build-release/bench/page_frame_bench'));
const native = existsSync(desktopBench);

// The scenes the desktop benchmark has a frame of: PageFrame/<scene>/...
function benchScenes() {
  const list = execFileSync(desktopBench, ['--benchmark_list_tests'], { encoding: 'utf8' });
  return list.split('\n').filter((line) => line.startsWith('PageFrame/')).map((line) => line.split('/')[1]);
}
const scenes = process.env.MINIGAMES_MEASURE_SCENES?.split(',') ?? (native ? benchScenes() : ['cricket', 'archer']);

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

// Milliseconds per frame of one scene in the desktop build's benchmark.
function desktopFrameMs(scene) {
  const output = execFileSync(desktopBench, ['--benchmark_format=json', `--benchmark_filter=^PageFrame/${scene}/`], {
    env: { ...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER ?? 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const [run] = JSON.parse(output).benchmarks;
  if (!run || run.error_occurred) throw new Error(`the desktop benchmark did not run ${scene}: ${run?.error_message}`);
  return run.real_time;
}

// The time of one frame in the page, start-up left out: the difference between a long and a
// short run.
async function pageFrameMs(url, scene) {
  const long = await webSecondsFor(url, scene, longRun);
  const short = await webSecondsFor(url, scene, shortRun);
  return ((long - short) / (longRun - shortRun)) * 1000;
}

// Both sides in turns, desktop then page, round after round, so that a machine busier at one
// moment than another weighs on both alike; each side's figure is the median of its rounds.
async function frameTimes(url, scene) {
  const desktopMs = [];
  const pageMs = [];
  for (let round = 0; round < rounds; round += 1) {
    if (native) desktopMs.push(desktopFrameMs(scene));
    pageMs.push(await pageFrameMs(url, scene));
  }
  const ratios = native ? pageMs.map((ms, round) => ms / desktopMs[round]) : [];
  return { page: median(pageMs), desktop: native ? median(desktopMs) : null, ratios };
}

const server = await servePage();
try {
  const rows = [['page load to the launcher\'s first frame', `${(await pageLoadMs(server.url)).toFixed(0)} ms`]];
  const worst = { scene: '-', ratio: 0 };
  for (const scene of scenes) {
    const { page, desktop: desk, ratios } = await frameTimes(server.url, scene);
    if (native && page / desk > worst.ratio) Object.assign(worst, { scene, ratio: page / desk });
    if (native) {
      const range = `${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)}`;
      rows.push([`${scene} frame at ${width}x${height}: page / desktop`,
        `${page.toFixed(2)} ms / ${desk.toFixed(2)} ms = ${(page / desk).toFixed(2)} (rounds ${range})`]);
    } else {
      rows.push([`${scene} frame at ${width}x${height}: page (no desktop benchmark at ${desktopBench})`, `${page.toFixed(2)} ms`]);
    }
  }
  const size = (name) => statSync(path.join(pageDir, name)).size;
  const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  if (native) rows.push(['worst page / desktop', `${worst.scene}: ${worst.ratio.toFixed(2)}`]);
  rows.push(['minigames.wasm + minigames.js', `${mb(size('minigames.wasm'))} + ${mb(size('minigames.js'))} = ${mb(size('minigames.wasm') + size('minigames.js'))}`]);
  const pageBytes = readdirSync(pageDir, { recursive: true })
    .map((name) => statSync(path.join(pageDir, name)))
    .filter((file) => file.isFile())
    .reduce((sum, file) => sum + file.size, 0);
  rows.push(['the whole page, with its worker, manifest and icons', mb(pageBytes)]);
  for (const [what, value] of rows) console.log(`${what.padEnd(52)} ${value}`);
} finally {
  await server.close();
}

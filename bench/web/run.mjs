#!/usr/bin/env node
// The browser build's speed, from one run of Debian's Chromium with its
// software WebGL (SwiftShader), against the site served on 127.0.0.1:
//   - time from navigation to the first drawn frame, on a first visit (all
//     from the server) and a second (from the service worker's cache), as a
//     phone (390 x 844 at pixel ratio 3); target: at most 1 s;
//   - frame times (median, 95th percentile) on the largest level, at the
//     desktop benchmark's 540 x 960 pixels, with the browser drawing as fast
//     as it can (no vsync, no frame-rate limit); target: a median at most
//     twice the desktop's;
//   - beside them the desktop build's frame of the same level from
//     cubefly_render_bench (FrameOfTheLargestLevel, shown, no multisampling),
//     when a desktop build is given.
//     bench/web/run.mjs [--desktop-bench PATH] [--seconds N]
// Build first: scripts/build-web, and for the desktop figure
// cmake --build build/release --target cubefly_render_bench.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {
  ConsoleWatch, ROOT, STARTED_LOG, launchPhone, serveSite, sleep, storeFile,
} from '../../tests/web/support.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const seconds = Number(option('--seconds', '5'));
const desktopBench = option('--desktop-bench', join(ROOT, 'build', 'release', 'bin', 'cubefly_render_bench'));
const FIRST_FRAME = 'cubefly-first-frame';

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

// The level with the most cubes (the first of them), as the desktop benchmark picks it.
function largestLevel() {
  let best = 0, cubes = 0;
  for (const name of readdirSync(join(ROOT, 'Levels'))) {
    if (!/^\d+$/.test(name)) continue;
    const count = readFileSync(join(ROOT, 'Levels', name), 'utf8').split('\n').filter(Boolean).length - 1;
    if (count > cubes || (count === cubes && Number(name) < best)) {
      best = Number(name);
      cubes = count;
    }
  }
  return {number: best, cubes};
}

async function firstFrame(context, url) {
  const page = await context.newPage();
  const watch = new ConsoleWatch(page);
  await page.goto(url);
  await watch.waitFor(STARTED_LOG);
  const at = await page.evaluate(async (name) => {
    for (let i = 0; i < 200 && !performance.getEntriesByName(name).length; i++) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return performance.getEntriesByName(name)[0].startTime;
  }, FIRST_FRAME);
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  await sleep(1500);  // the worker fills its cache
  await page.close();
  return at;
}

async function frameTimes(url, level) {
  const phone = await launchPhone({
    args: ['--disable-gpu-vsync', '--disable-frame-rate-limit'],
    options: {viewport: {width: 540, height: 960}, deviceScaleFactor: 1, isMobile: false},
  });
  try {
    const page = await phone.context.newPage();
    await page.goto(url + 'licenses/LICENSE-DejaVu.txt');
    await storeFile(page, '/cubefly-data/preferences.json', JSON.stringify(
        {format: 1, values: {highest_completed_level: level - 1, is_tutorial_completed: 1}}));
    const watch = new ConsoleWatch(page);
    await page.goto(url + '?seed=1');
    await watch.waitFor(STARTED_LOG);
    await sleep(3000);
    await page.mouse.click(270, 960 * 0.767);  // PLAY on the start panel
    await sleep(3000);
    const times = await page.evaluate((ms) => new Promise((resolve) => {
      const stamps = [];
      const tick = (now) => {
        stamps.push(now);
        if (now - stamps[0] < ms) requestAnimationFrame(tick);
        else resolve(stamps.slice(1).map((t, i) => t - stamps[i]));
      };
      requestAnimationFrame(tick);
    }), seconds * 1000);
    const renderer = watch.texts().find((text) => text.startsWith(STARTED_LOG)) || '';
    return {times, renderer: renderer.slice(STARTED_LOG.length), errors: watch.errors};
  } finally {
    await phone.close();
  }
}

function desktopFrame() {
  if (!existsSync(desktopBench)) return null;
  const output = execFileSync('xvfb-run', [
    '-a', '-s', '-screen 0 1280x1024x24', desktopBench,
    '--benchmark_filter=FrameOfTheLargestLevel/samples:0/present:1',
    '--benchmark_repetitions=5', '--benchmark_format=json',
  ], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  const runs = JSON.parse(output).benchmarks.filter((run) => run.run_type === 'iteration');
  return quantile(runs.map((run) => run.real_time), 0.5);  // ms
}

const {server, url} = await serveSite();
try {
  const level = largestLevel();
  const phone = await launchPhone();
  let cold, warm;
  try {
    cold = await firstFrame(phone.context, url + '?seed=1');
    warm = await firstFrame(phone.context, url + '?seed=1');
  } finally {
    await phone.close();
  }
  const {times, renderer, errors} = await frameTimes(url, level.number);
  const desktop = desktopFrame();
  const median = quantile(times, 0.5);
  const p95 = quantile(times, 0.95);
  const ms = (value) => (value === null ? '—' : value.toFixed(2) + ' ms').padStart(10);
  console.log(`Browser build, Chromium's ${renderer || 'WebGL'}`);
  console.log(`  first frame after navigation, first visit        ${ms(cold)}   (target ≤ 1000 ms)`);
  console.log(`  first frame after navigation, second visit       ${ms(warm)}`);
  console.log(`  level ${level.number} (${level.cubes} cubes) at 540 x 960, ${times.length} frames:`);
  console.log(`    median frame                                   ${ms(median)}`);
  console.log(`    95th percentile frame                          ${ms(p95)}`);
  console.log(`  desktop build, same level, shown frame (median)  ${ms(desktop)}` +
              (desktop === null ? `   (no ${desktopBench})` : ''));
  if (desktop !== null) {
    console.log(`  browser / desktop median                         ${(median / desktop).toFixed(2).padStart(7)} ×   (target ≤ 2 ×)`);
  }
  if (errors.length) console.log('  page errors: ' + errors.join('; '));
} finally {
  server.close();
}

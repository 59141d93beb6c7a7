#!/usr/bin/env node
// The browser build's speed, from one run of Debian's Chromium with its
// software WebGL (SwiftShader), against the site served on 127.0.0.1:
//   - time from navigation to the first drawn frame, on a first visit (all
//     from the server) and a second (from the service worker's cache), as a
//     phone (390 x 844 at pixel ratio 3); target: at most 1 s;
//   - frame times (median, 95th percentile) on the largest level (the most
//     cubes), with the browser drawing as fast as it can (no vsync, no
//     frame-rate limit), at the desktop benchmark's 540 x 960 pixels (the
//     same pixels on both sides); target: a median at most twice the
//     desktop's; and as the phone, whose canvas draws the page's budget of
//     pixels (780 x 1688), for what a player's phone asks of the browser;
//   - beside them the desktop build's frame of the same level from
//     cubefly_render_bench (FrameOfTheLargestLevel, shown, no multisampling),
//     when a desktop build is given.
// The three are measured in turn, round after round, each idle while another
// runs, so that a shared machine whose load drifts slows them alike.
//     bench/web/run.mjs [--desktop-bench PATH] [--seconds N] [--rounds N]
// Build first: scripts/build-web, and for the desktop figure
// cmake --build build/release --target cubefly_render_bench.
import {execFileSync} from 'node:child_process';
import {existsSync, readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';

import {
  ConsoleWatch, DATA_FOLDER, PHONE, ROOT, STARTED_LOG, launchPhone, openGameWith, serveSite, sleep,
} from '../../tests/web/support.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const seconds = Number(option('--seconds', '2'));
const rounds = Number(option('--rounds', '5'));
const desktopBench = option('--desktop-bench', join(ROOT, 'build', 'release', 'bin', 'cubefly_render_bench'));
const FIRST_FRAME = 'cubefly-first-frame';
const DESKTOP_SIZE = {width: 540, height: 960};

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

// The level with the most cubes (the first of them), as the desktop benchmark
// picks it: its cells after the header, less the empty ones ("E").
function largestLevel(folder = join(ROOT, 'Levels')) {
  let best = 0, cubes = 0;
  for (const name of readdirSync(folder)) {
    if (!/^\d+$/.test(name)) continue;
    const cells = readFileSync(join(folder, name), 'utf8').split('\n').slice(1)
        .map((line) => line.trim()).filter(Boolean);
    const count = cells.filter((cell) => cell !== 'E').length;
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

// A browser playing the level, its game paused between measurements (as
// when the page is hidden) so that it draws nothing while another runs.
async function openLevel(url, level, options) {
  const phone = await launchPhone({args: ['--disable-gpu-vsync', '--disable-frame-rate-limit'], options});
  const record = JSON.stringify(
      {format: 1, values: {highest_completed_level: level - 1, is_tutorial_completed: 1}});
  // Drawn every frame: a still level otherwise draws nothing after its first frame.
  const {page, watch} = await openGameWith(phone.context, url,
      {[`${DATA_FOLDER}/preferences.json`]: record}, {query: '?seed=1&draw=every-frame'});
  await sleep(3000);
  const viewport = page.viewportSize();
  await page.mouse.click(viewport.width / 2, viewport.height * 0.767);  // PLAY on the start panel
  await sleep(3000);
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    return {width: element.width, height: element.height};
  });
  const renderer = watch.texts().find((text) => text.startsWith(STARTED_LOG)) || '';
  const pause = (paused) => page.evaluate((paused) => {
    if (paused) Browser.mainLoop.pause(); else Browser.mainLoop.resume();
  }, paused);
  await pause(true);
  return {
    canvas,
    renderer: renderer.slice(STARTED_LOG.length),
    watch,
    times: [],
    // Frame times (ms) over `ms` of drawing as fast as the browser can.
    async measure(ms) {
      await pause(false);
      await sleep(300);
      const times = await page.evaluate((ms) => new Promise((resolve) => {
        const stamps = [];
        const tick = (now) => {
          stamps.push(now);
          if (now - stamps[0] < ms) requestAnimationFrame(tick);
          else resolve(stamps.slice(1).map((t, i) => t - stamps[i]));
        };
        requestAnimationFrame(tick);
      }), ms);
      await pause(true);
      this.times.push(...times);
      return times;
    },
    close: () => phone.close(),
  };
}

// The desktop build's shown frame of the level (ms), one repetition.
function desktopFrame() {
  const output = execFileSync('xvfb-run', [
    '-a', '-s', '-screen 0 1280x1024x24', desktopBench,
    '--benchmark_filter=FrameOfTheLargestLevel/samples:0/present:1',
    `--benchmark_min_time=${seconds}`, '--benchmark_format=json',
  ], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  const run = JSON.parse(output).benchmarks.find((entry) => entry.run_type === 'iteration');
  return {ms: run.real_time, level: run.level, cubes: run.cubes};
}

{
  const {server, url} = await serveSite();
  try {
    const level = largestLevel();
    const first = await launchPhone();
    let cold, warm;
    try {
      cold = await firstFrame(first.context, url + '?seed=1');
      warm = await firstFrame(first.context, url + '?seed=1');
    } finally {
      await first.close();
    }
    const sized = await openLevel(url, level.number, {viewport: {...DESKTOP_SIZE}, deviceScaleFactor: 1, isMobile: false});
    const phone = await openLevel(url, level.number, {});
    const hasDesktop = existsSync(desktopBench);
    const desktop = [];
    const ratios = [];
    let desktopLevel = null;
    try {
      for (let round = 0; round < rounds; round++) {
        const times = await sized.measure(seconds * 1000);
        await phone.measure(seconds * 1000);
        if (hasDesktop) {
          const frame = desktopFrame();
          desktop.push(frame.ms);
          desktopLevel = frame;
          ratios.push(quantile(times, 0.5) / frame.ms);
        }
      }
    } finally {
      await sized.close();
      await phone.close();
    }
    const ms = (value) => (value === null ? '—' : value.toFixed(2) + ' ms').padStart(10);
    const pixels = ({width, height}) => `${width} x ${height} (${(width * height / 1e6).toFixed(2)} Mpx)`;
    const median = quantile(sized.times, 0.5);
    const desktopMedian = hasDesktop ? quantile(desktop, 0.5) : null;
    console.log(`Browser build, Chromium's ${sized.renderer || 'WebGL'}`);
    console.log(`  first frame after navigation, first visit        ${ms(cold)}   (target ≤ 1000 ms)`);
    console.log(`  first frame after navigation, second visit       ${ms(warm)}`);
    console.log(`  level ${level.number} (${level.cubes} cubes), ${rounds} rounds of ${seconds} s each, in turn:`);
    console.log(`  at the desktop's ${pixels(sized.canvas)}, ${sized.times.length} frames:`);
    console.log(`    median frame                                   ${ms(median)}`);
    console.log(`    95th percentile frame                          ${ms(quantile(sized.times, 0.95))}`);
    console.log(`  as the phone (${PHONE.viewport.width} x ${PHONE.viewport.height} at ${PHONE.deviceScaleFactor}), ` +
                `canvas ${pixels(phone.canvas)}, ${phone.times.length} frames:`);
    console.log(`    median frame                                   ${ms(quantile(phone.times, 0.5))}`);
    console.log(`    95th percentile frame                          ${ms(quantile(phone.times, 0.95))}`);
    if (hasDesktop) {
      console.log(`  desktop build, level ${desktopLevel.level} (${desktopLevel.cubes} cubes) at ` +
                  `${pixels(DESKTOP_SIZE)}, shown frame (median)  ${ms(desktopMedian)}`);
      console.log(`  browser / desktop median, same pixels            ${(median / desktopMedian).toFixed(2).padStart(7)} ×   ` +
                  `(target ≤ 2 ×; rounds ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)})`);
      if (desktopLevel.level !== level.number) {
        console.log(`  the desktop benchmark drew level ${desktopLevel.level}, not ${level.number}: the figures do not compare`);
      }
    } else {
      console.log(`  desktop build                                         —   (no ${desktopBench})`);
    }
    const errors = [...sized.watch.errors, ...phone.watch.errors];
    if (errors.length) console.log('  page errors: ' + errors.join('; '));
  } finally {
    server.close();
  }
}

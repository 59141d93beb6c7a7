// The browser build played in Debian's Chromium as on a phone: the first
// screen, the tutorial won by touch, progress kept across a reload, a closed
// tab and a killed browser, damaged files got over, the cache saved when the
// page is hidden, an idle screen that draws nothing, an offline second visit,
// a new build's cache, the store address of the sibling-app icon, a lost
// WebGL context, the audio let through by the first touch, and a bump's
// vibration on a phone. No page may throw or log a console error.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  DATA_FOLDER, SITE, STARTED_LOG, cubeBox, launchPhone, openGame, openGameWith, pixelAt,
  decodePng, screenshotPixels, serveSite, sleep, storedFiles,
} from './support.mjs';
import {startServer} from '../../scripts/web/serve.mjs';

const PREFERENCES = `${DATA_FOLDER}/preferences.json`;
const CACHE = `${DATA_FOLDER}/cache-holder.json`;
const DAMAGED_PREFERENCES_LOG = `Preferences file ${PREFERENCES} is damaged`;
const DAMAGED_CACHE_LOG = '[error] Load cache error: ';
// The player's record after the tutorial, as a returning player has it.
const AFTER_TUTORIAL = JSON.stringify(
    {format: 1, values: {highest_completed_level: 1, is_tutorial_completed: 1}});

// Seed 1's first theme (Mint) colours its cubes red-pink; the backdrop is green.
const isCube = ([r, g, b]) => r > g + 60 && r > b + 40;
// The calls to action (the start panel's PLAY) are amber.
const isAccent = ([r, g, b]) => r > 230 && g > 170 && g < 225 && b < 110;

let server;
let url;
before(async () => {
  assert.ok(existsSync(join(SITE, 'index.html')), `no site in ${SITE}: run scripts/build-web`);
  ({server, url} = await serveSite());
});
after(() => server && server.close());

function assertNoErrors(watch) {
  assert.deepEqual(watch.errors, [], 'the page logged errors or threw');
}

// Taps the four cubes of the tutorial's block in the one order that clears
// it: the lower left flies left, then the lower right, the upper right
// (down), the upper left (right). Positions from the block's picture.
async function winTutorial(page) {
  const image = await screenshotPixels(page);
  const box = cubeBox(image, isCube);
  assert.ok(box, 'the tutorial\'s cubes are on the screen');
  const ratio = image.width / page.viewportSize().width;
  const at = (fx, fy) => [(box.x0 + (box.x1 - box.x0) * fx) / ratio,
                          (box.y0 + (box.y1 - box.y0) * fy) / ratio];
  for (const [fx, fy] of [[0.25, 0.75], [0.62, 0.78], [0.62, 0.45], [0.25, 0.4]]) {
    await page.touchscreen.tap(...at(fx, fy));
    await sleep(900);
  }
  await sleep(2500);
}

function assertTutorialWon(files) {
  assert.ok(files[PREFERENCES], `the preferences are stored; files: ${Object.keys(files)}`);
  const values = JSON.parse(files[PREFERENCES]).values;
  assert.equal(values.is_tutorial_completed, 1);
  assert.equal(values.highest_completed_level, 1);
}

// The start panel shows no cubes; the tutorial does.
async function showsCubes(page) {
  return cubeBox(await screenshotPixels(page), isCube) !== null;
}

// The band of the play panel's error label, below the buttons along the top
// and left of the buttons at the right edge: nothing else there moves.
function errorBand(image) {
  const pixels = [];
  for (let y = Math.floor(image.height * 0.17); y < image.height * 0.24; y += 2) {
    for (let x = 0; x < image.width * 0.8; x += 2) pixels.push(pixelAt(image, x, y).join());
  }
  return pixels.join(' ');
}

// Starts level 2 from a returning player's start panel and taps the cube at
// the back of its top row, which points left at the cube beside it: a bump,
// which costs an error. Positions from the block's picture; `tap` taps at CSS
// pixels. Answers whether the error label changed.
async function bumpOnLevelTwo(page, tap) {
  let image = await screenshotPixels(page);
  const ratio = image.width / page.viewportSize().width;
  const play = {x0: Infinity, y0: Infinity, x1: -1, y1: -1};
  for (let y = Math.floor(image.height * 0.7); y < image.height * 0.9; y++) {
    for (let x = 0; x < image.width; x++) {
      if (isAccent(pixelAt(image, x, y))) {
        play.x0 = Math.min(play.x0, x); play.x1 = Math.max(play.x1, x);
        play.y0 = Math.min(play.y0, y); play.y1 = Math.max(play.y1, y);
      }
    }
  }
  assert.ok(play.x1 > 0, 'the start panel shows its PLAY button');
  await tap((play.x0 + play.x1) / 2 / ratio, (play.y0 + play.y1) / 2 / ratio);
  await sleep(3000);  // the intro turns the block
  image = await screenshotPixels(page);
  const box = cubeBox(image, isCube);
  assert.ok(box, 'level 2\'s cubes are on the screen');
  await tap((box.x0 + (box.x1 - box.x0) * 0.71) / ratio, (box.y0 + (box.y1 - box.y0) * 0.15) / ratio);
  await sleep(1500);  // the bump and the label's pop are over
  return errorBand(await screenshotPixels(page)) !== errorBand(image);
}

// The browser's own process for a profile (the one without --type=).
function browserProcess(profile) {
  const lines = execFileSync('ps', ['-eo', 'pid=,args='], {encoding: 'utf8'}).split('\n');
  const found = lines.map((line) => line.trim())
      .filter((line) => line.includes(`--user-data-dir=${profile}`) && !line.includes('--type='));
  assert.equal(found.length, 1, `one browser process for the profile: ${found}`);
  return Number(found[0].split(/\s+/)[0]);
}

describe('browser build', {concurrency: false}, () => {
  test('first screen: the desktop\'s theme for the same seed, canvas at the pixel ratio up to its budget, letterboxed when wide', async () => {
    const phone = await launchPhone();
    try {
      const {page, watch} = await openGame(phone.context, url, {seed: 1, wait: 3000});
      const size = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const rect = canvas.getBoundingClientRect();
        return {width: canvas.width, height: canvas.height, left: rect.left, cssWidth: rect.width};
      });
      // The phone's pixel ratio of 3 is brought down to the budget: 2 here.
      assert.deepEqual(size, {width: 780, height: 1688, left: 0, cssWidth: 390});
      const image = await screenshotPixels(page);
      writeFileSync(join(tmpdir(), 'cubefly-web-first-screen.png'), await page.screenshot());
      assert.ok(cubeBox(image, isCube), 'the tutorial\'s block is drawn');

      const reference = process.env.CUBEFLY_DESKTOP_FIRST_SCREEN;
      if (reference) {
        // The backdrop (above the block, and between it and the bottom buttons)
        // has the colours of the desktop's first screen for the same seed.
        const desktop = decodePng(readFileSync(reference));
        for (const [fx, fy] of [[0.5, 0.25], [0.15, 0.7], [0.85, 0.45]]) {
          const web = pixelAt(image, fx * image.width, fy * image.height);
          const there = pixelAt(desktop, fx * desktop.width, fy * desktop.height);
          const distance = Math.max(...web.map((value, i) => Math.abs(value - there[i])));
          assert.ok(distance <= 12, `backdrop at ${fx},${fy}: web ${web}, desktop ${there}`);
        }
      }

      // A desktop browser's landscape window: the portrait layout between bars.
      await page.setViewportSize({width: 1280, height: 720});
      await sleep(500);
      const wide = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const rect = canvas.getBoundingClientRect();
        return {width: canvas.width, height: canvas.height, left: rect.left, cssWidth: rect.width};
      });
      // 540 x 720 CSS pixels in the same budget (1.32 million): a ratio of 1.84.
      assert.deepEqual(wide, {width: 994, height: 1325, left: 370, cssWidth: 540});
      assertNoErrors(watch);
    } finally {
      await phone.close();
    }
  });

  test('the tutorial won by touch is kept across a reload, a closed tab and a killed browser', async () => {
    const profile = mkdtempSync(join(tmpdir(), 'cubefly-profile-'));
    try {
      let phone = await launchPhone({profile});
      let {page, watch} = await openGame(phone.context, url);
      assert.ok(await showsCubes(page), 'a first visit opens the tutorial');
      await winTutorial(page);
      assertTutorialWon(await storedFiles(page));
      assertNoErrors(watch);

      await page.reload();
      await watch.waitFor(STARTED_LOG);
      await sleep(2000);
      assert.equal(await showsCubes(page), false, 'after a reload: the start panel');
      assertTutorialWon(await storedFiles(page));

      await page.close();
      ({page, watch} = await openGame(phone.context, url));
      assert.equal(await showsCubes(page), false, 'after the tab was closed: the start panel');
      assertNoErrors(watch);

      // The browser killed outright: no page hide, no clean shutdown.
      process.kill(browserProcess(profile), 'SIGKILL');
      await phone.context.close().catch(() => {});
      phone = await launchPhone({profile});
      ({page, watch} = await openGame(phone.context, url));
      assert.equal(await showsCubes(page), false, 'after the browser was killed: the start panel');
      assertTutorialWon(await storedFiles(page));
      assertNoErrors(watch);
      await phone.close();
    } finally {
      rmSync(profile, {recursive: true, force: true});
    }
  });

  test('a damaged preferences file and a damaged cache file are logged, and the game plays on', async () => {
    const phone = await launchPhone();
    try {
      const {page, watch} = await openGameWith(phone.context, url, {
        [PREFERENCES]: '{"format": 1, "values": {"is_tutorial_co',
        [CACHE]: '\u0000\u0001 not a cache',
      });
      await watch.waitFor(DAMAGED_PREFERENCES_LOG);
      await watch.waitFor(DAMAGED_CACHE_LOG);
      await sleep(2500);
      // Defaults: a fresh player's tutorial, which can be won.
      await winTutorial(page);
      const files = await storedFiles(page);
      assertTutorialWon(files);
      assert.ok(files[`${PREFERENCES}.corrupt`].startsWith('{"format": 1'),
                'the damaged record is set aside, not lost');
      assertNoErrors(watch);
    } finally {
      await phone.close();
    }
  });

  test('a hidden page saves the cache and rests; shown again, the game goes on', async () => {
    const phone = await launchPhone();
    try {
      const {page, watch} = await openGame(phone.context, url);
      assert.equal((await storedFiles(page))[CACHE], undefined, 'no cache file before the page hides');
      const setVisibility = (state) => page.evaluate((hidden) => {
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => hidden ? 'hidden' : 'visible'});
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
        document.dispatchEvent(new Event('visibilitychange'));
      }, state);
      await setVisibility(true);
      await watch.waitFor('[info] Page hidden');
      let cache;
      for (let i = 0; i < 30 && !cache; i++) {
        await sleep(100);
        cache = (await storedFiles(page))[CACHE];
      }
      assert.ok(cache, 'the cache file reached IndexedDB');
      assert.doesNotThrow(() => JSON.parse(cache));
      await setVisibility(false);
      await watch.waitFor('[info] Page shown');
      await winTutorial(page);
      assertTutorialWon(await storedFiles(page));
      assertNoErrors(watch);
    } finally {
      await phone.close();
    }
  });

  test('an idle start panel draws nothing; a touch that changes it draws again', async () => {
    const phone = await launchPhone();
    try {
      // Every call that draws into the canvas, counted.
      await phone.context.addInitScript(() => {
        window.cubeflyDraws = 0;
        for (const name of ['clear', 'drawArrays', 'drawElements', 'drawElementsInstanced']) {
          const original = WebGL2RenderingContext.prototype[name];
          WebGL2RenderingContext.prototype[name] = function(...args) {
            window.cubeflyDraws++;
            return original.apply(this, args);
          };
        }
      });
      const {page, watch} = await openGameWith(phone.context, url, {[PREFERENCES]: AFTER_TUTORIAL});
      // The intro has turned the block and the calls to action have beaten.
      await sleep(8000);
      const draws = () => page.evaluate(() => window.cubeflyDraws);
      const rested = await draws();
      assert.ok(rested > 0, 'the start panel was drawn');
      await sleep(2000);
      assert.equal(await draws(), rested, 'an idle start panel draws nothing');
      const viewport = page.viewportSize();
      await page.touchscreen.tap(viewport.width / 2, viewport.height * 0.767);  // PLAY
      await sleep(500);
      assert.ok(await draws() > rested, 'the play panel is drawn');
      assertNoErrors(watch);
    } finally {
      await phone.close();
    }
  });

  test('a second visit starts offline; a new build replaces the old cache', async () => {
    const phone = await launchPhone();
    const port = Number(new URL(url).port) + 1;
    let own = await startServer(SITE, {port});
    const next = mkdtempSync(join(tmpdir(), 'cubefly-next-site-'));
    try {
      const origin = own.url;
      let {page, watch} = await openGame(phone.context, origin);
      const cached = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return caches.keys();
      });
      assert.equal(cached.length, 1);
      assert.match(cached[0], /^cubefly-[0-9a-f]{12}$/);
      await page.close();

      // No server and no network at all.
      own.server.close();
      own.server.closeAllConnections();
      await phone.context.setOffline(true);
      ({page, watch} = await openGame(phone.context, origin));
      assert.ok(await showsCubes(page), 'the game runs offline');
      assertNoErrors(watch);
      await page.close();
      await phone.context.setOffline(false);

      // The next build at the same address: its page and worker, a new cache.
      cpSync(SITE, next, {recursive: true});
      const worker = join(next, 'sw.js');
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(cached[0], 'cubefly-0123456789ab'));
      rmSync(worker + '.br');
      own = await startServer(next, {port});
      ({page, watch} = await openGame(phone.context, origin));
      // The browser looks for the new worker when it likes; here, at once.
      // Under the test driver the new worker starts about a minute late
      // (the first one does not), hence the long wait.
      const replaced = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        registration.update().catch(() => {});
        for (let i = 0; i < 900; i++) {
          const names = await caches.keys();
          if (names.length === 1 && names[0] === 'cubefly-0123456789ab') return names;
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return caches.keys();
      });
      assert.deepEqual(replaced, ['cubefly-0123456789ab']);
      assertNoErrors(watch);
    } finally {
      own.server.close();
      await phone.close();
      rmSync(next, {recursive: true, force: true});
    }
  });

  test('the sibling-app icon asks to open the store\'s https address', async () => {
    const phone = await launchPhone();
    try {
      await phone.context.addInitScript(() => {
        window.openedAddresses = [];
        window.open = (address) => {
          window.openedAddresses.push(String(address));
          return {opener: null};
        };
      });
      const {page, watch} = await openGameWith(phone.context, url, {[PREFERENCES]: AFTER_TUTORIAL});
      await sleep(3000);
      // The icon, top right of the start panel: whatever differs from the backdrop there.
      const image = await screenshotPixels(page);
      const backdrop = pixelAt(image, image.width * 0.5, image.height * 0.5);
      const box = {x0: Infinity, y0: Infinity, x1: -1, y1: -1};
      for (let y = 0; y < image.height * 0.08; y++) {
        for (let x = Math.floor(image.width * 0.7); x < image.width; x++) {
          const pixel = pixelAt(image, x, y);
          if (Math.max(...pixel.map((value, i) => Math.abs(value - backdrop[i]))) > 60) {
            box.x0 = Math.min(box.x0, x); box.x1 = Math.max(box.x1, x);
            box.y0 = Math.min(box.y0, y); box.y1 = Math.max(box.y1, y);
          }
        }
      }
      assert.ok(box.x1 > 0, 'the icon is shown');
      const ratio = image.width / 390;
      await page.touchscreen.tap((box.x0 + box.x1) / 2 / ratio, (box.y0 + box.y1) / 2 / ratio);
      await sleep(500);
      const opened = await page.evaluate(() => window.openedAddresses);
      assert.equal(opened.length, 1, `one address opened: ${opened}`);
      assert.match(opened[0], /^https:\/\/play\.google\.com\/store\/apps\/details\?id=com\.cubefly\.[a-z]+$/);
      assertNoErrors(watch);
    } finally {
      await phone.close();
    }
  });

  test('a bump asks a phone to vibrate, a desktop browser not', async () => {
    const record = () => {
      window.vibrations = [];
      const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : null;
      navigator.vibrate = (pattern) => {
        window.vibrations.push(pattern);
        return vibrate ? vibrate(pattern) : false;
      };
    };
    const cases = [
      {name: 'phone', options: {}, tap: (page) => (x, y) => page.touchscreen.tap(x, y), want: [40]},
      {name: 'desktop', options: {hasTouch: false, isMobile: false, deviceScaleFactor: 1},
       tap: (page) => (x, y) => page.mouse.click(x, y), want: []},
    ];
    for (const {name, options, tap, want} of cases) {
      const phone = await launchPhone({options});
      try {
        await phone.context.addInitScript(record);
        const {page, watch} = await openGameWith(phone.context, url, {[PREFERENCES]: AFTER_TUTORIAL});
        await sleep(3000);
        assert.ok(await bumpOnLevelTwo(page, tap(page)), `${name}: the bump cost an error`);
        assert.deepEqual(await page.evaluate(() => window.vibrations), want, name);
        assertNoErrors(watch);
      } finally {
        await phone.close();
      }
    }
  });

  test('a lost WebGL context is drawn on again once restored; audio waits for the first touch', async () => {
    const phone = await launchPhone();
    try {
      const {page, watch} = await openGame(phone.context, url);
      assert.ok(watch.has('[info] Audio waits for the first touch'));
      await page.touchscreen.tap(20, 420);  // on the backdrop: no cube
      await watch.waitFor('[info] Audio is on after the first touch');

      await page.evaluate(() => {
        const gl = document.getElementById('canvas').getContext('webgl2');
        window.loseContext = gl.getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      await watch.waitFor('[info] The WebGL context was lost');
      await page.evaluate(() => window.loseContext.restoreContext());
      await watch.waitFor('[info] The WebGL context is back');
      await sleep(500);
      assert.ok(await showsCubes(page), 'the block is drawn again');
      await winTutorial(page);
      assertTutorialWon(await storedFiles(page));
      assertNoErrors(watch);
    } finally {
      await phone.close();
    }
  });
});

// The level map in the browser build, on the phone: opened by a tap on the
// start panel's LEVELS button, its grid dragged by a finger (a touch that
// starts on a level's cell), which moves with the finger, glides on after
// the release, comes to rest, and starts no level.
import assert from 'node:assert/strict';
import {existsSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  DATA_FOLDER, SITE, launchPhone, openGameWith, pixelAt, screenshotPixels, serveSite, sleep,
} from './support.mjs';

const PREFERENCES = `${DATA_FOLDER}/preferences.json`;
// Forty levels done, none with a best: the next level, 41, is the map's one
// accent-filled cell (a done level shows only a small accent check).
const FORTY_DONE = JSON.stringify(
    {format: 1, values: {highest_completed_level: 40, is_tutorial_completed: 1}});
// The canvas is 1080 units wide; the LEVELS button's centre from the PLAY button's.
const UNITS = 1080;
const LEVELS_FROM_PLAY = {x: -167.5, y: 192};

const isAccent = ([r, g, b]) => r > 225 && g > 165 && g < 230 && b < 120;

let server;
let url;
before(async () => {
  assert.ok(existsSync(join(SITE, 'index.html')), `no site in ${SITE}: run scripts/build-web`);
  ({server, url} = await serveSite());
});
after(() => server && server.close());

// How many accent pixels each row has.
function accentRows(image) {
  const rows = [];
  for (let y = 0; y < image.height; y++) {
    let count = 0;
    for (let x = 0; x < image.width; x++) {
      if (isAccent(pixelAt(image, x, y))) count++;
    }
    rows.push(count);
  }
  return rows;
}

// The rows of the start panel's PLAY button: the one accent pill wider
// than 40 % of the screen (the title's accent edge lies above the middle).
function playRows(image) {
  const rows = accentRows(image);
  let first = -1, last = -1;
  for (let y = Math.floor(image.height / 2); y < image.height; y++) {
    if (rows[y] > image.width * 0.4) {
      if (first < 0) first = y;
      last = y;
    }
  }
  return first < 0 ? null : {first, last};
}

// The top row of the next level's cell, in device pixels: the first row
// mostly accent (wider than four checks side by side), or null.
function nextCellTop(image) {
  const rows = accentRows(image);
  const y = rows.findIndex((count) => count > image.width * 0.155);
  return y < 0 ? null : y;
}

describe('level map in the browser', {concurrency: false}, () => {
  test('the map opens from the start panel and scrolls by touch, with inertia', async () => {
    const phone = await launchPhone();
    try {
      const {page, watch} = await openGameWith(phone.context, url, {[PREFERENCES]: FORTY_DONE});
      await sleep(3000);

      // The start panel: the PLAY button is the wide accent pill in its lower half.
      let image = await screenshotPixels(page);
      const ratio = image.width / page.viewportSize().width;
      const perUnit = image.width / UNITS;
      const play = playRows(image);
      assert.ok(play, 'the PLAY button is on the start panel');
      const levels = {x: image.width / 2 + LEVELS_FROM_PLAY.x * perUnit,
                      y: (play.first + play.last) / 2 + LEVELS_FROM_PLAY.y * perUnit};
      await page.touchscreen.tap(levels.x / ratio, levels.y / ratio);
      await sleep(800);

      image = await screenshotPixels(page);
      assert.equal(playRows(image), null, 'the start panel made way for the map');
      const opened = nextCellTop(image);
      assert.ok(opened !== null, 'the map shows the next level, in view as it opens');
      assert.ok(opened > image.height * 0.2 && opened < image.height * 0.8,
                `the next level is near the middle: row ${opened} of ${image.height}`);

      // A finger on the next level's cell, up by 60 px over a third of a
      // second, released while still moving.
      const cdp = await page.context().newCDPSession(page);
      const x = image.width / 2 / ratio;
      const from = opened / ratio + 40;
      const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{x, y, id: 1}],
      });
      await touch('touchStart', from);
      for (let i = 1; i <= 20; i++) {
        await sleep(16);
        await touch('touchMove', from - 3 * i);
      }
      await touch('touchEnd', from - 60);
      const released = nextCellTop(await screenshotPixels(page));
      // Looked at every half second until two looks agree: a glide slows
      // for about two seconds, longer where the finger was faster.
      let glided = released;
      let rested = null;
      for (let look = 0; look < 12 && glided !== null && rested === null; look++) {
        await sleep(500);
        const now = nextCellTop(await screenshotPixels(page));
        if (now === glided) rested = now;
        glided = now;
      }

      assert.ok(released !== null && glided !== null,
                'the next level stays on the map: no level started');
      assert.ok(opened - released >= 0.8 * 60 * ratio,
                `the grid followed the finger up: row ${opened} to ${released}`);
      assert.ok(rested !== null, `the glide came to rest within 6 s: last at row ${glided}`);
      assert.ok(released - rested >= 5 * ratio,
                `the grid glided on after the release: row ${released} to ${rested}`);
      assert.deepEqual(watch.errors, [], 'the page logged errors or threw');
    } finally {
      await phone.close();
    }
  });
});

#!/usr/bin/env node
// Remakes the README's two browser pictures from the browser build in
// build/web/web-site (scripts/build-web first), in Debian's Chromium,
// headless: the first screen of a fresh install as a phone (390 x 844 CSS
// pixels, pixel ratio 3, written at CSS size) and in a wide desktop window
// (960 x 540), where the portrait layout stands between bars.
//     node scripts/web/readme-pictures.mjs [OUTPUT_FOLDER]   (default: docs/screenshots)
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import {ROOT, launchPhone, openGame, serveSite} from '../../tests/web/support.mjs';

const folder = process.argv[2] || join(ROOT, 'docs', 'screenshots');
mkdirSync(folder, {recursive: true});

const {server, url} = await serveSite();
const shots = [
  {file: 'web-phone.png', options: {}},
  {
    file: 'web-wide.png',
    options: {viewport: {width: 960, height: 540}, deviceScaleFactor: 1, hasTouch: false,
              isMobile: false},
  },
];
try {
  for (const {file, options} of shots) {
    const browser = await launchPhone({options});
    try {
      // Past the tutorial's first hand movement, so that the finger shows.
      const {page, watch} = await openGame(browser.context, url, {wait: 3000});
      if (watch.errors.length) throw new Error(watch.errors.join('\n'));
      await page.screenshot({path: join(folder, file), scale: 'css'});
      console.log(`wrote ${join(folder, file)}`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}

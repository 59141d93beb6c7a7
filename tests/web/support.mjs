// What the browser tests and the benchmark share: Debian's Chromium started
// headless through playwright-core (never a downloaded browser), a phone
// (touch, 390 x 844 CSS pixels at pixel ratio 3), the site served on
// 127.0.0.1, the page's console watched, screenshots read back as pixels and
// the game's files read straight from IndexedDB.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {inflateSync} from 'node:zlib';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {startServer} from '../../scripts/web/serve.mjs';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.CUBEFLY_WEB_SITE || join(ROOT, 'build', 'web', 'web-site');
export const PHONE = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};
// Quiet and offline: nothing but 127.0.0.1 is reached.
const CHROMIUM_ARGS = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-features=Translate,MediaRouter,OptimizationHints',
];
// The game's data folder in the page's file system, which is IDBFS's database name.
export const DATA_FOLDER = '/cubefly-data';
export const STARTED_LOG = '[info] The game runs in the browser: ';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch (e) {
    throw new Error('Debian\'s chromium is not installed (apt-get install chromium)');
  }
}

export async function serveSite(site = SITE) {
  return startServer(site);
}

// A browser with a profile of its own (kept across launches when given), and
// a phone in it.
export async function launchPhone({profile, args = [], options = {}} = {}) {
  const own = !profile;
  const folder = profile || mkdtempSync(join(tmpdir(), 'cubefly-chromium-'));
  const context = await chromium.launchPersistentContext(folder, {
    executablePath: chromiumPath(),
    headless: true,
    args: [...CHROMIUM_ARGS, ...args],
    ...PHONE,
    ...options,
  });
  return {
    context,
    profile: folder,
    async close() {
      await context.close().catch(() => {});
      if (own) rmSync(folder, {recursive: true, force: true});
    },
  };
}

// Every console line and uncaught error of a page, and waits for lines.
export class ConsoleWatch {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push({type: message.type(), text});
      if (message.type() === 'error') this.errors.push(`console error: ${text}`);
      this.waiters = this.waiters.filter((waiter) => !waiter(text));
    });
    page.on('pageerror', (error) => this.errors.push(`uncaught: ${error.message}`));
    page.on('crash', () => this.errors.push('the page crashed'));
  }

  has(part) {
    return this.lines.some((line) => line.text.includes(part));
  }

  texts() {
    return this.lines.map((line) => line.text);
  }

  // Resolves when a line containing `part` has appeared (or already had).
  waitFor(part, timeout = 20000) {
    if (this.has(part)) return Promise.resolve();
    return new Promise((resolvePromise, reject) => {
      const timer = setTimeout(() => {
        reject(new Error(`no console line with "${part}" within ${timeout} ms; seen:\n` +
                         this.texts().join('\n')));
      }, timeout);
      this.waiters.push((text) => {
        if (!text.includes(part)) return false;
        clearTimeout(timer);
        resolvePromise();
        return true;
      });
    });
  }
}

// A page of the phone with the game loaded and started.
export async function openGame(context, url, {seed = 1, wait = 2500} = {}) {
  const page = await context.newPage();
  const watch = new ConsoleWatch(page);
  await page.goto(url + (seed === null ? '' : `?seed=${seed}`));
  await watch.waitFor(STARTED_LOG);
  if (wait) await page.waitForTimeout(wait);
  return {page, watch};
}

// A page of the phone whose data folder holds these files first (path: text,
// written from a page of the game's origin that does not run the game), then
// the game loaded and started on it.
export async function openGameWith(context, url, files, {query = '?seed=1'} = {}) {
  const page = await context.newPage();
  await page.goto(url + 'licenses/LICENSE-DejaVu.txt');
  for (const [path, text] of Object.entries(files)) await storeFile(page, path, text);
  const watch = new ConsoleWatch(page);
  await page.goto(url + query);
  await watch.waitFor(STARTED_LOG);
  return {page, watch};
}

// A PNG's pixels: {width, height, channels, data}. Reads the 8-bit,
// non-interlaced greyscale, RGB and RGBA files that Chromium and the desktop
// build write.
export function decodePng(png) {
  if (png.subarray(0, 8).toString('hex') !== '89504e470d0a1a0a') throw new Error('not a PNG');
  let width = 0, height = 0, colorType = 0;
  const parts = [];
  for (let at = 8; at + 8 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colorType = body[9];
      if (body[8] !== 8 || body[12] !== 0 || ![0, 2, 6].includes(colorType)) {
        throw new Error(`PNG not read here: depth ${body[8]}, colour type ${colorType}`);
      }
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    at += 12 + length;
  }
  const channels = {0: 1, 2: 3, 6: 4}[colorType];
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const data = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const from = y * (stride + 1) + 1;
    const row = y * stride;
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? data[row + x - channels] : 0;
      const up = y > 0 ? data[row - stride + x] : 0;
      const corner = x >= channels && y > 0 ? data[row - stride + x - channels] : 0;
      let value = raw[from + x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const guess = left + up - corner;
        const dl = Math.abs(guess - left), du = Math.abs(guess - up), dc = Math.abs(guess - corner);
        value += dl <= du && dl <= dc ? left : du <= dc ? up : corner;
      }
      data[row + x] = value & 255;
    }
  }
  return {width, height, channels, data};
}

// A page's screenshot as pixels.
export async function screenshotPixels(page) {
  return decodePng(await page.screenshot());
}

export function pixelAt(image, x, y) {
  const i = (Math.floor(y) * image.width + Math.floor(x)) * image.channels;
  if (image.channels === 1) return [image.data[i], image.data[i], image.data[i]];
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

// The box around the cubes' pixels (their faces are red-tinted in every
// theme of seed 1's first screen) in the middle of the screen, or null.
export function cubeBox(image, isCube) {
  let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let y = Math.floor(image.height * 0.2); y < image.height * 0.8; y++) {
    for (let x = 0; x < image.width; x++) {
      if (isCube(pixelAt(image, x, y))) {
        x0 = Math.min(x0, x);
        x1 = Math.max(x1, x);
        y0 = Math.min(y0, y);
        y1 = Math.max(y1, y);
      }
    }
  }
  return x1 < 0 ? null : {x0, y0, x1, y1};
}

// The game's files as IndexedDB holds them: path -> text (folders left out).
export async function storedFiles(page) {
  return page.evaluate((name) => new Promise((resolvePromise, reject) => {
    const open = indexedDB.open(name);
    open.onerror = () => reject(new Error(String(open.error)));
    open.onsuccess = () => {
      const database = open.result;
      if (!database.objectStoreNames.contains('FILE_DATA')) {
        resolvePromise({});
        return;
      }
      const files = {};
      const cursor = database.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(new Error(String(cursor.error)));
      cursor.onsuccess = (event) => {
        const entry = event.target.result;
        if (!entry) {
          database.close();
          resolvePromise(files);
          return;
        }
        if (entry.value && entry.value.contents) {
          files[entry.key] = new TextDecoder().decode(entry.value.contents);
        }
        entry.continue();
      };
    };
  }), DATA_FOLDER);
}

// Replaces (or adds) a file in IndexedDB as the game's storage keeps it, for a
// page of the site's origin that is not running the game.
export async function storeFile(page, path, text) {
  return page.evaluate(({name, path, text}) => new Promise((resolvePromise, reject) => {
    const open = indexedDB.open(name, 21);
    open.onupgradeneeded = () => {
      const database = open.result;
      if (!database.objectStoreNames.contains('FILE_DATA')) {
        database.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    open.onerror = () => reject(new Error(String(open.error)));
    open.onsuccess = () => {
      const database = open.result;
      const transaction = database.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      const now = new Date();
      store.put({timestamp: now, mode: 0o40777}, name);
      store.put({timestamp: now, mode: 0o100666, contents: new TextEncoder().encode(text)}, path);
      transaction.oncomplete = () => {
        database.close();
        resolvePromise();
      };
      transaction.onerror = () => reject(new Error(String(transaction.error)));
    };
  }), {name: DATA_FOLDER, path, text});
}

export const sleep = (ms) => new Promise((resolvePromise) => setTimeout(resolvePromise, ms));

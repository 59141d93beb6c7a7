#!/usr/bin/env node
// The browser build's download: every file a first visit fetches (the page,
// the program, the resources, the manifest and icons, the service worker,
// which caches them all), compressed with brotli as a server sends them.
// Prints the sizes by file and fails above the budget.
//     size-check.mjs [SITE] [--budget BYTES]
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join, relative} from 'node:path';
import {brotliCompressSync, constants} from 'node:zlib';

import {SITE} from './support.mjs';

const args = process.argv.slice(2);
const budgetAt = args.indexOf('--budget');
const budget = budgetAt >= 0 ? Number(args[budgetAt + 1]) : 1000 * 1000;
const site = args.find((arg, i) => !arg.startsWith('--') && i !== budgetAt + 1) || SITE;

// The licences are served for reading, not fetched by the game; FILE.br is
// FILE as the server sends it.
const files = [];
const walk = (folder) => {
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) {
      if (name !== 'licenses') walk(path);
    } else if (!name.endsWith('.br')) {
      files.push(path);
    }
  }
};
walk(site);
if (!files.some((path) => path.endsWith('.wasm'))) {
  console.error(`size check: no build in ${site}`);
  process.exit(1);
}

let total = 0;
let raw = 0;
const rows = files.map((path) => {
  const bytes = readFileSync(path);
  // Images are sent as they are; everything else compressed.
  const sent = /\.(png|jpg)$/.test(path) ? bytes.length : brotliCompressSync(bytes, {
    params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
  }).length;
  total += sent;
  raw += bytes.length;
  return [relative(site, path), bytes.length, sent];
}).sort((a, b) => b[2] - a[2]);

const kb = (n) => (n / 1000).toFixed(1).padStart(8) + ' kB';
console.log('Browser build download (brotli, quality 11):');
console.log('  ' + 'file'.padEnd(40) + '     as built' + '      as sent');
for (const [name, size, sent] of rows) console.log('  ' + name.padEnd(40) + kb(size) + ' ' + kb(sent));
console.log('  ' + 'total'.padEnd(40) + kb(raw) + ' ' + kb(total) + `   (budget ${kb(budget).trim()})`);
if (total > budget) {
  console.error(`size check failed: ${total} bytes sent, over the budget of ${budget}`);
  process.exit(1);
}
console.log('size check passed');

#!/usr/bin/env node
// Packages the browser build's site: the build's files (cubefly.js, .wasm,
// .data) and the page's own (manifest, icons) under content-hashed names, the
// page and service worker with those names filled in, and the fonts' licences.
// Every file but the images also as FILE.br (brotli, for the server). The
// page (index.html) and the service worker (sw.js) keep their names; the
// worker's cache is named after the hash of everything, so a new build
// replaces it whole.
//     package-site.mjs BUILD_BIN WEB_SOURCE OUT
import {createHash} from 'node:crypto';
import {brotliCompressSync, constants} from 'node:zlib';
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {basename, dirname, extname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const [bin, web, out] = process.argv.slice(2);
if (!bin || !web || !out) {
  console.error('usage: package-site.mjs BUILD_BIN WEB_SOURCE OUT');
  process.exit(2);
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const hashedName = (name, bytes) => {
  const extension = extname(name);
  return `${basename(name, extension)}.${hashOf(bytes)}${extension}`;
};

rmSync(out, {recursive: true, force: true});
mkdirSync(out, {recursive: true});
const names = {};  // original name -> hashed name
const put = (name, bytes) => {
  const hashed = hashedName(name, bytes);
  writeFileSync(join(out, hashed), bytes);
  names[name] = hashed;
  return hashed;
};

for (const name of ['cubefly.js', 'cubefly.wasm', 'cubefly.data']) {
  put(name, readFileSync(join(bin, name)));
}
for (const name of readdirSync(join(web, 'icons'))) {
  put(`icons/${name}`, readFileSync(join(web, 'icons', name)));
}
const fill = (text, values) =>
  text.replace(/%([A-Z0-9_]+)%/g, (whole, key) => (key in values ? values[key] : whole));
const icons = {ICON_192: names['icons/icon-192.png'], ICON_512: names['icons/icon-512.png']};
put('manifest.webmanifest', Buffer.from(
    fill(readFileSync(join(web, 'manifest.webmanifest'), 'utf8'), icons)));

const buildFiles = {
  'cubefly.js': names['cubefly.js'],
  'cubefly.wasm': names['cubefly.wasm'],
  'cubefly.data': names['cubefly.data'],
};
const page = fill(readFileSync(join(web, 'index.html'), 'utf8'), {
  ...icons,
  MANIFEST: names['manifest.webmanifest'],
  FILES: JSON.stringify(buildFiles),
});
writeFileSync(join(out, 'index.html'), page);

const cached = ['./', ...Object.values(names).sort()];
const cacheName = 'cubefly-' + hashOf(Buffer.from(page + JSON.stringify(cached)));
writeFileSync(join(out, 'sw.js'), fill(readFileSync(join(web, 'sw.js'), 'utf8'), {
  CACHE: cacheName,
  FILES: JSON.stringify(cached, null, 2),
}));

mkdirSync(join(out, 'licenses'), {recursive: true});
for (const name of readdirSync(join(root, 'assets', 'fonts'))) {
  if (name.startsWith('LICENSE')) {
    copyFileSync(join(root, 'assets', 'fonts', name), join(out, 'licenses', name));
  }
}
// Compressed once here, as a static server serves them (FILE.br beside FILE),
// rather than at every first request.
const compress = (folder) => {
  for (const name of readdirSync(folder, {withFileTypes: true})) {
    const path = join(folder, name.name);
    if (name.isDirectory()) {
      compress(path);
    } else if (!/\.(png|br)$/.test(name.name)) {
      const bytes = readFileSync(path);
      writeFileSync(path + '.br', brotliCompressSync(bytes, {params: {
        [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}));
    }
  }
};
compress(out);
console.log(`Site in ${out} (cache ${cacheName})`);

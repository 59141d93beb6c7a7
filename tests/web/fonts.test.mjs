// The browser build's fonts are cut to the characters the game shows: every
// character of every label a scripted player sees on its way through the
// screens (the desktop build's headless driver, the same game) is in the cut
// text font, and every icon the sources name anywhere is in the cut icon font.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {ROOT} from './support.mjs';

const FONTS = join(ROOT, 'build', 'web', 'web-resources', 'assets', 'fonts');
const DESKTOP = process.env.CUBEFLY_DESKTOP || join(ROOT, 'build', 'test', 'bin', 'cubefly');

// The code points a font maps, read with fontTools (Debian's python3-fonttools).
function codepoints(font) {
  const script = 'import json, sys\nfrom fontTools.ttLib import TTFont\n' +
      'print(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap().keys())))';
  return new Set(JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, font], {encoding: 'utf8'})));
}

test('every character of the labels shown on the way through the screens is in the cut text font', {
  skip: existsSync(DESKTOP) ? false : `no desktop build at ${DESKTOP} (CUBEFLY_DESKTOP)`,
}, () => {
  const folder = mkdtempSync(join(tmpdir(), 'cubefly-fonts-'));
  try {
    const trace = join(folder, 'trace.jsonl');
    execFileSync(DESKTOP, ['--headless', '--seed', '5', '--data-dir', join(folder, 'data'),
                           '--trace', trace, join(ROOT, 'tests', 'web', 'fonts', 'screens.txt')],
                 {stdio: ['ignore', 'ignore', 'pipe']});
    const labels = new Set();
    for (const line of readFileSync(trace, 'utf8').split('\n').filter(Boolean)) {
      const record = JSON.parse(line);
      for (const label of record.labels || []) labels.add(label);
      const shown = Array.isArray(record.shown) ? record.shown : [];
      for (const entry of shown) for (const label of entry.labels || []) labels.add(label);
    }
    assert.ok(labels.size > 30, `the script saw the screens (${labels.size} labels)`);
    const text = codepoints(join(FONTS, 'DejaVuSans.ttf'));
    const missing = [...labels].flatMap((label) => [...label]
        .filter((char) => !text.has(char.codePointAt(0)))
        .map((char) => `'${char}' (U+${char.codePointAt(0).toString(16).toUpperCase()}) in "${label}"`));
    assert.deepEqual(missing, []);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
});

test('every icon named in the sources is in the cut icon font', () => {
  const icons = codepoints(join(FONTS, 'fontawesome-webfont.ttf'));
  const named = new Map();
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) {
        if (!['build', 'tests', 'node_modules', '.git'].includes(name)) walk(path);
      } else if (/\.(cpp|h)$/.test(name)) {
        for (const match of readFileSync(path, 'utf8').matchAll(/\\u([eEfF][0-9A-Fa-f]{3})/g)) {
          named.set(parseInt(match[1], 16), path.slice(ROOT.length + 1));
        }
      }
    }
  };
  walk(ROOT);
  assert.ok(named.size >= 14, `the icons were found (${named.size})`);
  const missing = [...named].filter(([code]) => !icons.has(code))
      .map(([code, path]) => `U+${code.toString(16).toUpperCase()} of ${path}`);
  assert.deepEqual(missing, []);
});

#!/usr/bin/env node
// A small static server for the browser build's site: GET and HEAD only,
// nothing outside the site's folder, the right types (WebAssembly must come
// as application/wasm to compile while it downloads), brotli or gzip when the
// browser takes it (a FILE.br made with the site is sent as it is), and caching as a production server would do it: the
// content-hashed files for a year, the page and the service worker never
// without asking.
//     serve.mjs SITE_FOLDER [--host 127.0.0.1] [--port 8080]
// Prints "Serving SITE at http://HOST:PORT/" once it listens. Also imported by
// the browser tests and the benchmark (startServer).
import {createServer} from 'node:http';
import {readFileSync, statSync} from 'node:fs';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.txt': 'text/plain; charset=utf-8',
};
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

export function startServer(site, {host = '127.0.0.1', port = 0, log = false} = {}) {
  const root = resolve(site);
  const compressed = new Map();  // path + encoding -> bytes
  const server = createServer((request, response) => {
    const send = (status, text) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.setHeader('Allow', 'GET, HEAD');
      send(405, 'Method not allowed');
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (e) {
      send(400, 'Bad address');
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      send(404, 'Not found');
      return;
    }
    let bytes;
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      bytes = readFileSync(file);
    } catch (e) {
      send(404, 'Not found');
      return;
    }
    const type = TYPES[extname(file)] || 'application/octet-stream';
    const headers = {
      'Content-Type': type,
      'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    const accepted = String(request.headers['accept-encoding'] || '');
    const encoding = type.startsWith('image/') ? '' :
        /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : '';
    if (encoding) {
      const key = file + ':' + encoding;
      if (!compressed.has(key)) {
        let packed = null;
        if (encoding === 'br') {
          // Compressed when the site was packaged; else now, once.
          try {
            packed = readFileSync(file + '.br');
          } catch (e) {
            packed = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}});
          }
        } else {
          packed = gzipSync(bytes, {level: 9});
        }
        compressed.set(key, packed);
      }
      bytes = compressed.get(key);
      headers['Content-Encoding'] = encoding;
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = bytes.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bytes);
    if (log) console.log(`${request.method} ${path} ${bytes.length} bytes${encoding ? ' ' + encoding : ''}`);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolvePromise({server, url: `http://${host.includes(':') ? `[${host}]` : host}:${address.port}/`});
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const site = args.find((arg, i) => !arg.startsWith('--') && !(args[i - 1] || '').startsWith('--'));
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && args[at + 1] ? args[at + 1] : fallback;
  };
  if (!site) {
    console.error('usage: serve.mjs SITE_FOLDER [--host 127.0.0.1] [--port 8080]');
    process.exit(2);
  }
  const port = Number(option('--port', '8080'));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve.mjs: --port wants a number from 0 to 65535, not '${option('--port')}'`);
    process.exit(2);
  }
  startServer(site, {host: option('--host', '127.0.0.1'), port, log: args.includes('--log')})
      .then(({url}) => console.log(`Serving ${resolve(site)} at ${url}`))
      .catch((error) => {
        console.error(`serve.mjs: cannot listen: ${error.message}`);
        process.exit(1);
      });
}

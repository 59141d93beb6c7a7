// The browser build's HTTP client (fetch behind the game's HTTP interface)
// against servers on 127.0.0.1: every outcome kind, the limits (answer and
// whole-request time-outs, the body limit while the body streams in),
// cross-origin answers with and without CORS, file:// addresses of the
// page's file system, and schemes that are not fetched.
import assert from 'node:assert/strict';
import {existsSync, readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {ConsoleWatch, ROOT, launchPhone} from './support.mjs';

const BIN = process.env.CUBEFLY_WEB_BIN || join(ROOT, 'build', 'web', 'bin');
const PAGE = '<!doctype html><meta charset="utf-8"><body><script>' +
    'var Module = {print: function(t) { console.info(t); }};</script>' +
    '<script src="http-probe.js"></script></body>';

// What the body-limit case's server managed to send before the client let go.
let streamed = {chunks: 0, finished: false, closedEarly: false};

function listen(handler) {
  const server = createServer(handler);
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({server, url: `http://127.0.0.1:${server.address().port}/`});
  }));
}

function page(request, response) {
  const path = new URL(request.url, 'http://x').pathname;
  const send = (status, body, headers = {}) => {
    response.writeHead(status, {'Content-Type': 'text/plain', ...headers});
    response.end(body);
  };
  switch (path) {
    case '/': return send(200, PAGE, {'Content-Type': 'text/html'});
    case '/http-probe.js': return send(200, readFileSync(join(BIN, 'http-probe.js')), {'Content-Type': 'text/javascript'});
    case '/http-probe.wasm': return send(200, readFileSync(join(BIN, 'http-probe.wasm')), {'Content-Type': 'application/wasm'});
    case '/ok': return send(200, 'hello');
    case '/missing': return send(404, 'no such thing');
    case '/redirect': return send(302, '', {Location: '/ok'});
    case '/declared-big': return send(200, 'x'.repeat(2000));
    case '/streamed-big': {
      streamed = {chunks: 0, finished: false, closedEarly: false};
      response.writeHead(200, {'Content-Type': 'application/octet-stream'});
      response.flushHeaders();
      const timer = setInterval(() => {
        if (streamed.chunks === 40) {
          clearInterval(timer);
          streamed.finished = true;
          response.end();
          return;
        }
        streamed.chunks++;
        response.write(Buffer.alloc(500, 65));
      }, 25);
      response.on('close', () => {
        clearInterval(timer);
        if (!streamed.finished) streamed.closedEarly = true;
      });
      return;
    }
    case '/silent': return;  // never answers
    case '/trickle': {
      response.writeHead(200, {'Content-Type': 'text/plain'});
      response.flushHeaders();
      const timer = setInterval(() => response.write('.'), 100);
      response.on('close', () => clearInterval(timer));
      return;
    }
    default: return send(404, 'unknown');
  }
}

// Another origin: one answer with the CORS header and one without.
function other(request, response) {
  const path = new URL(request.url, 'http://x').pathname;
  if (path === '/open') {
    response.writeHead(200, {'Content-Type': 'text/plain', 'Access-Control-Allow-Origin': '*'});
    response.end('shared');
  } else {
    response.writeHead(200, {'Content-Type': 'text/plain'});
    response.end('private');
  }
}

let main;
let second;
let phone;
let probePage;
let watch;
before(async () => {
  assert.ok(existsSync(join(BIN, 'http-probe.js')), `no probe in ${BIN}: run scripts/build-web`);
  main = await listen(page);
  second = await listen(other);
  phone = await launchPhone();
  probePage = await phone.context.newPage();
  watch = new ConsoleWatch(probePage);
  await probePage.goto(main.url);
  await watch.waitFor('probe ready');
});
after(async () => {
  await phone.close();
  main.server.closeAllConnections();
  main.server.close();
  second.server.close();
});

// One request through the client; its outcome as the game gets it.
async function get(url, {connect = 2000, total = 4000, max = 1000} = {}) {
  const id = await probePage.evaluate(
      ([url, connect, total, max]) =>
          Module.ccall('probe_get', 'number', ['string', 'number', 'number', 'number'],
                       [url, connect, total, max]),
      [url, connect, total, max]);
  const mark = `"id":${id},`;
  const started = Date.now();
  await watch.waitFor(mark, 15000);
  const line = watch.texts().find((text) => text.startsWith('probe {') && text.includes(mark));
  return {...JSON.parse(line.slice('probe '.length)), seconds: (Date.now() - started) / 1000};
}

describe('browser HTTP client', {concurrency: false}, () => {
  test('outcome kinds: success, protocol error with its body, redirects followed, refused connections', async () => {
    const cases = [
      ['ok', {result: 'success', status: 200, body: 'hello', error: ''}],
      ['missing', {result: 'protocol error', status: 404, body: 'no such thing', error: 'HTTP 404 Not Found'}],
      ['redirect', {result: 'success', status: 200, body: 'hello', error: ''}],
    ];
    for (const [path, expected] of cases) {
      const outcome = await get(main.url + path);
      for (const [key, value] of Object.entries(expected)) {
        assert.equal(outcome[key], value, `${path}: ${key} of ${JSON.stringify(outcome)}`);
      }
      assert.equal(outcome.pending, 0);
    }
    const refused = await get('http://127.0.0.1:9/');
    assert.equal(refused.result, 'connection error');
    assert.match(refused.error, /^Network error: /);
  });

  test('the body limit: a declared length over it, and a streamed body cut off while it arrives', async () => {
    const declared = await get(main.url + 'declared-big', {max: 1000});
    assert.equal(declared.result, 'data processing error');
    assert.equal(declared.error, 'Response body exceeds the limit of 1000 bytes');
    assert.equal(declared.bodyBytes, 0);

    const cut = await get(main.url + 'streamed-big', {max: 1000});
    assert.equal(cut.result, 'data processing error');
    assert.equal(cut.bodyBytes, 0);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.ok(streamed.closedEarly, 'the client let go of the stream');
    assert.ok(streamed.chunks < 40, `only part of the body was sent (${streamed.chunks} of 40 chunks)`);

    const within = await get(main.url + 'ok', {max: 5});
    assert.equal(within.result, 'success', 'a body of exactly the limit is taken');
  });

  test('time-outs: no answer within the connect time, a body slower than the total time', async () => {
    const silent = await get(main.url + 'silent', {connect: 300, total: 5000});
    assert.equal(silent.result, 'connection error');
    assert.equal(silent.error, 'No answer within 300 ms');
    assert.ok(silent.seconds < 3, `ended after ${silent.seconds} s`);

    const trickle = await get(main.url + 'trickle', {connect: 2000, total: 700});
    assert.equal(trickle.result, 'connection error');
    assert.equal(trickle.error, 'The request took longer than 700 ms');
  });

  test('cross-origin answers need the CORS header; file:// reads the page\'s files; other schemes are refused', async () => {
    const shared = await get(second.url + 'open');
    assert.equal(shared.result, 'success');
    assert.equal(shared.body, 'shared');
    const hidden = await get(second.url + 'closed');
    assert.equal(hidden.result, 'connection error');

    const file = await get('file:///probe.txt');
    assert.deepEqual([file.result, file.body], ['success', 'from the file system']);
    for (const path of ['file:///nothing-here.txt', 'file:///dev/urandom', 'file:///tmp']) {
      const refused = await get(path);
      assert.equal(refused.result, 'connection error', path);
      assert.match(refused.error, /^Couldn't open file /, path);
    }
    const large = await get('file:///probe.txt', {max: 4});
    assert.equal(large.result, 'data processing error');

    for (const url of ['ftp://127.0.0.1/file', 'data:text/plain,hi', 'javascript:alert(1)']) {
      const refused = await get(url);
      assert.equal(refused.result, 'connection error', url);
      assert.match(refused.error, /^Only http, https and file addresses can be fetched/);
    }
    assert.deepEqual(watch.errors.filter((text) => !text.includes('CORS') && !text.includes('Failed to load resource') && !text.includes('net::ERR')), []);
  });
});

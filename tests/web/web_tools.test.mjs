// The web build's own tools: the file server keeps to its folder, the PNG
// reader refuses what it cannot read, the WebSocket client survives long and
// split frames, the fonts keep every character the game can draw.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { createHash } from 'node:crypto';
import { glyphText } from '../../web/font_text.mjs';
import { resolveRequest } from '../../web/serve.mjs';
import { comparePngs, decodePng } from './png_compare.mjs';
import { connectWebSocket } from './websocket.mjs';

test('the server answers only files inside its folder', () => {
  const root = mkdtempSync(join(tmpdir(), 'korvo-serve-'));
  try {
    mkdirSync(join(root, 'sub'));
    writeFileSync(join(root, 'index.html'), 'x');
    writeFileSync(join(root, 'sub', 'a.js'), 'x');
    writeFileSync(join(tmpdir(), 'korvo-outside.txt'), 'secret');
    const cases = [
      ['/', join(root, 'index.html')],
      ['/index.html?seed=3#x', join(root, 'index.html')],
      ['/sub/a.js', join(root, 'sub', 'a.js')],
      ['/sub/', null],                    // no index there
      ['/missing.wasm', null],
      ['/../korvo-outside.txt', null],
      ['/%2e%2e/korvo-outside.txt', null],
      ['/sub/..%2f..%2fkorvo-outside.txt', null],
      ['/%00index.html', null],
      ['/%E0%A4%A', null],                // malformed escape
      ['/sub', null],                     // a folder is not a file
    ];
    for (const [path, expected] of cases) assert.equal(resolveRequest(root, path), expected, path);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});

function png(width, height, colour, rows) {
  const chunk = (type, body) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    return Buffer.concat([length, Buffer.from(type, 'latin1'), body, Buffer.alloc(4)]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = colour;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(Buffer.from(rows))), chunk('IEND', Buffer.alloc(0))]);
}

test('PNG rows are unfiltered and RGBA compares with RGB', () => {
  // 2x2 RGB: row 0 with the Sub filter, row 1 with Up; the same picture as RGBA with no filter.
  const rgb = png(2, 2, 2, [1, 10, 20, 30, 5, 5, 5, 2, 1, 1, 1, 1, 1, 1]);
  assert.deepEqual([...decodePng(rgb).rgb], [10, 20, 30, 15, 25, 35, 11, 21, 31, 16, 26, 36]);
  const rgba = png(2, 2, 6, [0, 10, 20, 30, 255, 15, 25, 35, 255, 0, 11, 21, 31, 255, 16, 26, 36, 255]);
  assert.equal(comparePngs(rgb, rgba).meanDifference, 0);
  const other = png(2, 2, 6, [0, 13, 20, 30, 255, 15, 25, 35, 255, 0, 11, 21, 31, 255, 16, 26, 36, 255]);
  assert.equal(comparePngs(rgb, other).meanDifference, 3 / 12);
  assert.equal(comparePngs(rgb, png(1, 1, 2, [0, 1, 2, 3])).meanDifference, Infinity);
});

test('PNGs the reader cannot read are refused by name', () => {
  assert.throws(() => decodePng(Buffer.from('GIF89a')), /not a PNG/);
  assert.throws(() => decodePng(png(1, 1, 0, [0, 7])), /colour type 0/);
  assert.throws(() => decodePng(png(1, 1, 2, [9, 1, 2, 3])), /unknown filter 9/);
  assert.throws(() => decodePng(png(2, 2, 2, [0, 1, 2, 3])), /too short/);
});

test('the WebSocket client reads long messages split across packets', async () => {
  const long = 'x'.repeat(70000);
  const server = createServer();
  const sockets = [];
  server.on('upgrade', (request, socket) => {
    sockets.push(socket);
    const accept = createHash('sha1').update(request.headers['sec-websocket-key'] + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
    socket.write(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${accept}\r\n\r\n`);
    const header = Buffer.alloc(10);
    header[0] = 0x81;
    header[1] = 127;
    header.writeBigUInt64BE(BigInt(long.length), 2);
    const frame = Buffer.concat([header, Buffer.from(long), Buffer.from([0x01, 0x02, 0x61, 0x62, 0x80, 0x01, 0x63])]);
    // Sent in small pieces: a frame must be put together from several reads.
    let at = 0;
    const step = () => {
      if (at >= frame.length) return;
      socket.write(frame.subarray(at, at + 1000));
      at += 1000;
      setImmediate(step);
    };
    step();
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  try {
    const connection = await connectWebSocket(`ws://127.0.0.1:${server.address().port}/`);
    const messages = [];
    await new Promise((done) => {
      connection.onMessage = (text) => {
        messages.push(text);
        if (messages.length === 2) done();
      };
    });
    assert.equal(messages[0].length, long.length);
    assert.equal(messages[1], 'abc');  // a fragmented text message, joined
    connection.close();
  } finally {
    for (const socket of sockets) socket.destroy();
    server.close();
  }
});

test('the font subset keeps printable ASCII and every other character of the sources, once', () => {
  const ascii = glyphText([]);
  assert.equal(ascii.length, 95);
  assert.ok(ascii.startsWith(' !"') && ascii.endsWith('}~'));
  const cases = [
    // what, texts, the characters after ASCII
    ['plain ASCII adds nothing', ['Level 12: 3 stars', '{"id": 4}'], ''],
    ['one of each, in code point order', ['Loading…', '→ next', 'a—b…'], '—…→'],
    ['a character beyond the 16-bit plane stays whole', ['win \u{1F3C6}!'], '\u{1F3C6}'],
    ['a byte-order mark and control characters are no glyphs', ['\uFEFFtext\n\t\u007F\u0085'], ''],
    ['Latin-1 letters count', ['Café Müller'], 'éü'],
  ];
  for (const [what, texts, extra] of cases) assert.equal(glyphText(texts), ascii + extra, what);
});

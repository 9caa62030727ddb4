// A small static file server for the web build: node only, no packages.
//
//   node web/serve.mjs [--host ADDRESS] [--port N] [DIR]
//
// Serves DIR (default build/web) on 127.0.0.1:8080 unless told otherwise and
// prints the address. Also imported by the browser test, which asks for any
// free port.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.css': 'text/css; charset=utf-8', '.ico': 'image/x-icon',
};

/// The file under `root` that the request path names, or null when it would
/// leave the root or names nothing.
export function resolveRequest(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const full = normalize(join(root, path));
  if (full !== root && !full.startsWith(root + sep)) return null;
  try {
    return statSync(full).isFile() ? full : null;
  } catch {
    return null;
  }
}

/// Starts serving `dir`; resolves to { server, url } once listening.
export function serve(dir, { host = '127.0.0.1', port = 8080, quiet = true } = {}) {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    const file = request.method === 'GET' || request.method === 'HEAD' ? resolveRequest(root, request.url) : null;
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      if (!quiet) console.log(`404 ${request.url}`);
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': statSync(file).size,
      // Each build replaces the files; a phone must not keep a stale .wasm beside a new .js.
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      const shownHost = address.family === 'IPv6' ? `[${address.address}]` : address.address;
      resolvePromise({ server, url: `http://${shownHost}:${address.port}/` });
    });
  });
}

function parseArguments(argv) {
  const options = { host: '127.0.0.1', port: 8080, dir: 'build/web' };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--host' || arg === '--port') {
      const value = argv[++i];
      if (value === undefined) throw new Error(`${arg} needs a value`);
      if (arg === '--host') options.host = value;
      else {
        options.port = Number(value);
        if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
          throw new Error(`--port: '${value}' is not a port number`);
      }
    } else if (arg.startsWith('-')) {
      throw new Error(`unknown option '${arg}'`);
    } else {
      options.dir = arg;
    }
  }
  return options;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(`serve: ${error.message}\nusage: node web/serve.mjs [--host ADDRESS] [--port N] [DIR]`);
    process.exit(2);
  }
  serve(options.dir, { host: options.host, port: options.port, quiet: false }).then(
      ({ url }) => {
        console.log(`Korvo is served at ${url} (Ctrl-C stops)`);
        if (options.host === '0.0.0.0') console.log('On a phone on the same network, open this machine\'s address with that port.');
      },
      (error) => {
        console.error(`serve: cannot listen on ${options.host}:${options.port}: ${error.message}`);
        process.exit(1);
      });
}

// Headless Chromium driven over the DevTools protocol: Debian's chromium with
// SwiftShader for WebGL2, a fresh profile per run, one page with a session.
// Needs node's WebSocket (node 20: --experimental-websocket).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { connectWebSocket } from './websocket.mjs';

export function chromiumArguments(profile, extraArguments = []) {
  const args = [...extraArguments,
    '--headless=new', '--use-angle=swiftshader', '--use-gl=angle', '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist', '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--mute-audio',
    // A page in a test is never in the background; its timers must not be throttled.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank',
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  return args;
}

class Session {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.listeners = new Map();
  }
  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }
  on(method, handler) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(handler);
  }
  emit(method, params) {
    for (const handler of this.listeners.get(method) || []) handler(params);
  }
  /// The value of a page expression (awaited when it is a promise).
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails)
      throw new Error(`page: ${result.exceptionDetails.exception?.description || result.exceptionDetails.text}`);
    return result.result.value;
  }
}

export class Chromium {
  static async launch({ binary = process.env.KORVO_CHROMIUM || 'chromium', timeoutMs = 30000, extraArguments = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'korvo-chromium-'));
    const child = spawn(binary, chromiumArguments(profile, extraArguments), { stdio: ['ignore', 'ignore', 'pipe'] });
    const endpoint = await new Promise((resolve, reject) => {
      let stderr = '';
      const timer = setTimeout(() => reject(new Error(`chromium did not start in ${timeoutMs} ms:\n${stderr}`)), timeoutMs);
      child.on('error', (error) => { clearTimeout(timer); reject(new Error(`chromium cannot be started: ${error.message}`)); });
      child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium exited with ${code}:\n${stderr}`)); });
      child.stderr.on('data', (chunk) => {
        stderr += chunk;
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(stderr);
        if (found) { clearTimeout(timer); resolve(found[1]); }
      });
    });
    child.removeAllListeners('exit');
    child.stderr.resume();
    return new Chromium(child, profile, await connectWebSocket(endpoint));
  }

  constructor(child, profile, socket) {
    this.child = child;
    this.profile = profile;
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.sessions = new Map();
    socket.onMessage = (text) => this.receive(JSON.parse(text));
    socket.onClose = () => {
      for (const { reject } of this.pending.values()) reject(new Error('chromium closed the connection'));
      this.pending.clear();
    };
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
    } else if (message.sessionId && this.sessions.has(message.sessionId)) {
      this.sessions.get(message.sessionId).emit(message.method, message.params);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify(message));
    });
  }

  /// A new page with an attached session.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const session = new Session(this, sessionId);
    this.sessions.set(sessionId, session);
    return session;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((resolve) => setTimeout(resolve, 3000))]);
    } catch {
      // Already gone.
    }
    this.socket.close();
    if (this.child.exitCode === null) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      this.child.kill('SIGTERM');
      await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 3000))]);
      if (this.child.exitCode === null) this.child.kill('SIGKILL');
    }
    // Chromium's helpers may still be writing the profile for a moment.
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.warn(`chromium: the profile ${this.profile} stays: ${error.message}`);
    }
  }
}

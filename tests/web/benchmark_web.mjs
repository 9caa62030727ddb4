// The web build's figures: download sizes, boot to the first frame in
// headless Chromium against the native player, and frames per second of the
// last level in both at the same size (both draw in software here).
//
//   node tests/web/benchmark_web.mjs BUILD_DIR [NATIVE_KORVO] [--json FILE]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Chromium } from './chromium.mjs';
import { serve } from '../../web/serve.mjs';

const kLastLevel = 29;
const kFpsSeconds = 10;
// The first boot of each side warms its caches (the browser's compiled code,
// the system's file cache) and is reported on its own; the median of the
// boots after it is the figure compared. The two sides boot in turn, one
// browser boot and then one native, so that a machine whose speed drifts
// over the minute of the run slows both sides alike.
const kBoots = 7;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function browserFigures(buildDir, afterEachBoot) {
  const { server, url } = await serve(buildDir, { port: 0 });
  const browser = await Chromium.launch();
  try {
    const boots = [];
    const phases = [];
    let firstVisitMs = 0;
    for (let i = 0; i <= kBoots; ++i) {
      const page = await browser.newPage();
      await page.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
      await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
      await page.send('Page.enable');
      await page.send('Page.navigate', { url: `${url}index.html?seed=1` });
      for (let waited = 0; !(await page.evaluate('!!window.korvoReady')); waited += 20) {
        if (waited > 120000) throw new Error('the page did not become ready');
        await sleep(20);
      }
      // From the start of navigation to the first frame on the screen.
      const bootMs = await page.evaluate('performance.now()');
      afterEachBoot(i);
      if (i === 0) {
        firstVisitMs = bootMs;
        await page.send('Page.close');
        continue;
      }
      boots.push(bootMs);
      // Where the time went: the page's marks and when each download ended.
      phases.push(await page.evaluate(`Object.fromEntries([
        ...performance.getEntriesByType('mark').filter((m) => m.name.startsWith('korvo-')).map((m) => [m.name.slice(6), m.startTime]),
        ...performance.getEntriesByType('resource').filter((r) => /korvo\\.(js|wasm|data)$/.test(r.name))
          .map((r) => [r.name.split('.').pop() + ' downloaded', r.responseEnd])])`));
      await page.send('Page.close');
    }
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.send('Page.navigate', { url: `${url}index.html?level=${kLastLevel}&autoplay=win&dev=1` });
    for (let waited = 0; !(await page.evaluate('!!window.korvoReady')); waited += 50) await sleep(50);
    await sleep(2000);  // past the level's entrance
    const frames = await page.evaluate(`new Promise((done) => {
      let count = 0;
      const start = performance.now();
      const tick = (now) => { ++count; if (now - start < ${kFpsSeconds * 1000}) requestAnimationFrame(tick); else done(count / ((now - start) / 1000)); };
      requestAnimationFrame(tick);
    })`);
    // The phases of the boot whose total is the median.
    const medianPhases = phases[boots.indexOf(median(boots))];
    return { bootMs: median(boots), boots, firstVisitMs, phases: medianPhases, fps: frames };
  } finally {
    await browser.close();
    server.close();
  }
}

/// One native boot up to its first frame, in ms.
function nativeBoot(korvo, work, index, env) {
  const start = process.hrtime.bigint();
  const run = spawnSync(korvo, ['--headless', '--frames', '1', '--fixed-dt', '0', '--seed', '1',
    '--data-dir', join(work, `boot${index}`), '--width', '540', '--height', '960'], { env, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`native boot failed: ${run.stderr}`);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

/// The native side: boots taken in turn with the browser's, then the frame rate.
function nativeSide(korvo) {
  const work = mkdtempSync(join(tmpdir(), 'korvo-web-bench-'));
  const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' };
  const boots = [];
  let firstRunMs = 0;
  return {
    boot(index) {
      const ms = nativeBoot(korvo, work, index, env);
      if (index === 0) firstRunMs = ms;
      else boots.push(ms);
    },
    figures() {
      try {
        const summary = join(work, 'summary.json');
        const run = spawnSync(korvo, ['--headless', '--fixed-dt', '0', '--start-level', String(kLastLevel), '--autoplay', 'win',
          '--dev', '--seconds', String(kFpsSeconds + 2), '--data-dir', join(work, 'fps'), '--width', '540', '--height', '960',
          '--summary', summary], { env, encoding: 'utf8' });
        if (run.status !== 0) throw new Error(`native run failed: ${run.stderr}`);
        const frames = JSON.parse(readFileSync(summary, 'utf8')).frames;
        return { bootMs: median(boots), boots, firstRunMs, fps: frames ? frames / (kFpsSeconds + 2) : null };
      } finally {
        rmSync(work, { recursive: true, force: true });
      }
    },
  };
}

async function main() {
  const args = process.argv.slice(2);
  const jsonAt = args.indexOf('--json');
  const jsonFile = jsonAt >= 0 ? args.splice(jsonAt, 2)[1] : null;
  const [buildDir, korvo] = args;
  if (!buildDir) {
    console.error('usage: benchmark_web.mjs BUILD_DIR [NATIVE_KORVO] [--json FILE]');
    process.exit(2);
  }
  const sizes = {};
  for (const file of ['korvo.wasm', 'korvo.js', 'korvo.data']) {
    const bytes = readFileSync(join(buildDir, file));
    sizes[file] = { bytes: statSync(join(buildDir, file)).size, gzipped: gzipSync(bytes, { level: 9 }).length };
  }
  const nativeBoots = korvo ? nativeSide(korvo) : null;
  const web = await browserFigures(buildDir, (index) => nativeBoots?.boot(index));
  const native = nativeBoots ? nativeBoots.figures() : null;
  const report = { sizes, web, native };
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`korvo.wasm  ${mb(sizes['korvo.wasm'].bytes)} MB, ${mb(sizes['korvo.wasm'].gzipped)} MB gzipped (goal <= 1.2)`);
  console.log(`korvo.js    ${mb(sizes['korvo.js'].bytes)} MB, ${mb(sizes['korvo.js'].gzipped)} MB gzipped`);
  console.log(`korvo.data  ${mb(sizes['korvo.data'].bytes)} MB, ${mb(sizes['korvo.data'].gzipped)} MB gzipped`);
  const list = (values) => values.map((v) => v.toFixed(0)).join(', ');
  console.log(`boot to first frame: browser ${web.bootMs.toFixed(0)} ms (median of ${list(web.boots)}; ` +
              `a first visit ${web.firstVisitMs.toFixed(0)} ms)`);
  console.log(`  its phases, ms from navigation: ${Object.entries(web.phases).sort((a, b) => a[1] - b[1])
    .map(([name, ms]) => `${name} ${ms.toFixed(0)}`).join(', ')}`);
  if (native) {
    console.log(`boot to first frame: native ${native.bootMs.toFixed(0)} ms (median of ${list(native.boots)}; ` +
                `a first run ${native.firstRunMs.toFixed(0)} ms; process start to exit after frame 1)`);
    const paired = median(web.boots.map((ms, i) => ms / native.boots[i]));
    console.log(`boot ratio browser/native: ${(web.bootMs / native.bootMs).toFixed(2)} (goal <= 2; ` +
                `the median of the boots' pairs ${paired.toFixed(2)})`);
  }
  console.log(`last level, 540x960: browser ${web.fps.toFixed(1)} fps` +
              (native && native.fps ? `, native ${native.fps.toFixed(1)} fps (both capped at 60)` : ''));
  if (jsonFile) writeFileSync(jsonFile, JSON.stringify(report, null, 2) + '\n');
}

main().catch((error) => {
  console.error(`benchmark_web: ${error.message}`);
  process.exit(1);
});

// The game in a real browser: headless Chromium loads the web build from a
// local server and is played by real touch events; the bus records come back
// through the console (the page's trace option) and are checked in order.
//
//   node tests/web/browser_test.mjs BUILD_DIR [NATIVE_KORVO] [--shots DIR]
//
// With NATIVE_KORVO the first screen is compared with the native player's
// screenshot of the same frame. --shots DIR keeps the page's screenshots.
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Chromium } from './chromium.mjs';
import { comparePngs } from './png_compare.mjs';
import { serve } from '../../web/serve.mjs';

const kWidth = 540;
const kHeight = 960;
// The frame both players stop at for the picture comparison, in fixed 1/60 s steps.
const kCompareFrames = 90;
// The tutorial card's button, as a fraction of the screen (the layout scales with it).
const kCardButton = [0.5, 650 / 960];

const checks = { passed: 0, failed: 0 };
function check(ok, what, detail = '') {
  if (ok) ++checks.passed;
  else ++checks.failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(what, predicate, timeoutMs, intervalMs = 100) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await predicate();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(intervalMs);
  }
}

/// The page with the console collected: trace records apart from other lines.
async function openPage(browser, deviceScaleFactor = 1, width = kWidth, height = kHeight) {
  const page = await browser.newPage();
  page.records = [];
  page.lines = [];
  page.on('Runtime.consoleAPICalled', ({ type, args }) => {
    const text = args.map((arg) => (arg.value !== undefined ? String(arg.value) : arg.description || '')).join(' ');
    if (text.startsWith('{"event"')) {
      try {
        page.records.push(JSON.parse(text));
        return;
      } catch {
        // Not a record after all.
      }
    }
    page.lines.push(`${type}: ${text}`);
  });
  page.on('Runtime.exceptionThrown', ({ exceptionDetails }) =>
    page.lines.push(`exception: ${exceptionDetails.exception?.description || exceptionDetails.text}`));
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  // A headless page has no window focus of its own; blur would pause the game.
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  return page;
}

async function load(page, url) {
  page.records.length = 0;
  page.lines.length = 0;
  await page.send('Page.navigate', { url });
  const startedAt = Date.now();
  await waitFor('the game to be ready', async () => {
    const state = await page.evaluate('({ ready: !!window.korvoReady, unsupported: window.korvoUnsupported || "" })');
    if (state.unsupported) throw new Error(`the page says: ${state.unsupported}`);
    return state.ready;
  }, 90000).catch((error) => {
    throw new Error(`${error.message}\n${page.lines.slice(-15).join('\n')}`);
  });
  return Date.now() - startedAt;
}

const events = (page, name) => page.records.filter((record) => record.event === name);

async function touch(page, type, points) {
  await page.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y, id]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(page, x, y, holdMs = 60) {
  await touch(page, 'touchStart', [[x, y, 0]]);
  await sleep(holdMs);
  await touch(page, 'touchEnd', []);
}

async function screenshot(page, file) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(data, 'base64');
  if (file) writeFileSync(file, bytes);
  return bytes;
}

function nativeScreenshot(korvo, work) {
  const shot = join(work, 'native.png');
  const run = spawnSync(korvo, ['--headless', '--frames', String(kCompareFrames), '--fixed-dt', String(1 / 60),
    '--seed', '1', '--data-dir', join(work, 'native-data'), '--width', String(kWidth), '--height', String(kHeight),
    '--screenshot', shot], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    encoding: 'utf8', timeout: 600000 });
  if (run.status !== 0)
    throw new Error(`the native player failed (${run.status ?? run.signal}): ${run.error?.message || run.stderr}`);
  return readFileSync(shot);
}

async function firstScreen(browser, base, nativeKorvo, work, shots) {
  const page = await openPage(browser);
  const readyMs = await load(page, `${base}?seed=1&fixed-dt=${1 / 60}&frames=${kCompareFrames}&screenshot=1`);
  console.log(`     boot to ready: ${readyMs} ms`);
  const size = await page.evaluate('[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]');
  check(size[0] === kWidth && size[1] === kHeight, 'the canvas fills the portrait screen', size.join(' '));
  await waitFor('the frame limit', async () => page.evaluate('!!window.korvoStopped'), 60000);
  check(await page.evaluate('window.korvoExitCode') === 0, 'the run stops at its frame limit with exit code 0');
  // The player's own read-back of that frame (WebGL 2 pixels), as the native player writes it.
  const shot = Buffer.from(await page.evaluate(
      `btoa(Array.from(FS.readFile('/screenshot.png'), (b) => String.fromCharCode(b)).join(''))`), 'base64');
  if (shots) writeFileSync(join(shots, `frame${kCompareFrames}-web.png`), shot);
  if (nativeKorvo) {
    let native;
    try {
      native = nativeScreenshot(nativeKorvo, work);
    } catch (error) {
      check(false, `the native player draws frame ${kCompareFrames}`, error.message);
      await page.send('Page.close');
      return readyMs;
    }
    if (shots) writeFileSync(join(shots, 'native.png'), native);
    const { width, height, meanDifference } = comparePngs(shot, native);
    check(width === kWidth && height === kHeight && meanDifference < 4,
          `frame ${kCompareFrames} matches the native player's`, `mean difference ${meanDifference.toFixed(3)}/255`);
  }
  await page.send('Page.close');
  return readyMs;
}

async function playByTouch(browser, base, shots) {
  const page = await openPage(browser);
  await load(page, `${base}?trace=1&seed=1`);
  await waitFor('the tutorial card', async () => events(page, 'TutorialAppearingCompletedEvent').length > 0, 30000);
  await sleep(700);  // the card's own entrance
  await tap(page, kWidth * kCardButton[0], kHeight * kCardButton[1]);
  console.log(`     touch: tutorial card button at ${kWidth * kCardButton[0]},${Math.round(kHeight * kCardButton[1])}`);
  await sleep(800);

  // Objects lie in the middle of the screen; taps walk a grid over the pile
  // until three of them have gone to the tray.
  const grid = [];
  for (let row = 0; row < 5; ++row)
    for (let column = 0; column < 5; ++column) grid.push([150 + column * 60, 360 + row * 60]);
  let taps = 0;
  for (const [x, y] of grid) {
    if (events(page, 'MatchObjectSelectEvent').length >= 3) break;
    await tap(page, x, y);
    ++taps;
    await sleep(350);
  }
  // The last taps' picks come in with the frames after them; on a loaded machine those are slow.
  await waitFor('the picks of the last taps', async () => events(page, 'MatchObjectSelectEvent').length >= 3, 10000)
    .catch(() => false);
  const selected = events(page, 'MatchObjectSelectEvent');
  console.log(`     touch: ${taps} taps on the pile, ${selected.length} objects sent to the tray`);
  check(selected.length >= 3, 'real touches send objects to the tray', `${selected.length} after ${taps} taps`);

  const order = page.records.map((record) => record.event)
      .filter((name) => ['FirstInputEvent', 'GamePlayingEvent', 'PointerDownEvent', 'MatchObjectSelectEvent'].includes(name));
  const firstDown = order.indexOf('PointerDownEvent');
  const firstPick = order.indexOf('MatchObjectSelectEvent');
  check(order.indexOf('GamePlayingEvent') >= 0 && firstDown >= 0 && firstPick > firstDown,
        'events arrive in order: play starts, a finger goes down, an object is picked', order.slice(0, 6).join(' '));
  const down = events(page, 'PointerDownEvent')[0];
  const position = down && JSON.stringify(down.fields.finger);
  check(!!down && /"(screenPosition|position|x)"/.test(position || ''), 'a finger record carries its position', position);

  // Two fingers at once: each is its own finger.
  const before = events(page, 'PointerDownEvent').length;
  await touch(page, 'touchStart', [[60, 300, 1]]);
  await touch(page, 'touchStart', [[60, 300, 1], [480, 300, 2]]);
  await sleep(120);
  await touch(page, 'touchEnd', []);
  await waitFor('both fingers', async () => events(page, 'PointerDownEvent').length - before >= 2, 10000)
    .catch(() => false);
  const downs = events(page, 'PointerDownEvent').slice(before);
  const ids = new Set(downs.map((record) => JSON.stringify(record.fields.finger?.index ?? record.fields.finger?.id)));
  check(downs.length === 2 && ids.size === 2, 'two fingers down at once are two fingers', `${downs.length} downs`);

  // Hiding the page pauses the game, which saves; IndexedDB is written.
  const syncBefore = await page.evaluate('window.korvoLastSync || 0');
  await page.evaluate(`(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  const synced = await waitFor('a sync to IndexedDB', async () => (await page.evaluate('window.korvoLastSync || 0')) > syncBefore, 10000)
      .catch(() => false);
  check(!!synced, 'a hidden page saves to IndexedDB');
  // The page syncs at once; the game pauses at its next frame.
  const paused = await waitFor('the pause', async () => page.evaluate('!!(window.Module && Module.korvoPaused)'), 10000)
    .catch(() => false);
  check(!!paused, 'a hidden page pauses the application');
  await page.evaluate(`(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  const resumed = await waitFor('the resume', async () => !(await page.evaluate('!!Module.korvoPaused')), 10000)
    .catch(() => false);
  check(!!resumed, 'a shown page resumes');
  if (shots) await screenshot(page, join(shots, 'after-touches.png'));
  await page.send('Page.close');
}

async function botWinsAndProgressStays(browser, base) {
  const page = await openPage(browser);
  await load(page, `${base}?trace=1&autoplay=win&levels=1`);
  await waitFor('a level', async () => events(page, 'LevelLoadedEvent').length > 0, 30000);
  const firstLevel = events(page, 'LevelLoadedEvent')[0].fields.LevelData.id;
  await waitFor('the bot to win a level', async () => events(page, 'GameWonEvent').length > 0, 240000, 500);
  check(true, 'the bot wins a level', `level ${firstLevel}`);
  await waitFor('the run to stop', async () => page.evaluate('!!window.korvoStopped'), 60000);
  await waitFor('the last sync', async () => page.evaluate('!!window.korvoLastSync'), 10000);

  await load(page, `${base}?trace=1`);
  await waitFor('a level', async () => events(page, 'LevelLoadedEvent').length > 0, 30000);
  const nextLevel = events(page, 'LevelLoadedEvent')[0].fields.LevelData.id;
  console.log(`     progress: won level ${firstLevel}, after the reload level ${nextLevel} is loaded`);
  check(nextLevel !== firstLevel, 'the progress comes back from IndexedDB after a reload', `${firstLevel} -> ${nextLevel}`);
  await page.send('Page.close');
}

async function phoneScreen(browser, base, shots) {
  // A phone: 1080 x 2400 pixels at a device pixel ratio of 3.
  const page = await openPage(browser, 3, 360, 800);
  await load(page, `${base}?seed=1`);
  await sleep(1500);
  const size = await page.evaluate('[canvas.width, canvas.height]');
  check(size[0] === 1080 && size[1] === 2400, 'the canvas is sharp at a device pixel ratio of 3', size.join(' x '));
  if (shots) await screenshot(page, join(shots, 'phone-1080x2400.png'));
  await page.send('Page.close');
}

// The page's safe-area insets reach the engine in drawable pixels, and only
// where they lie over the canvas. The insets are faked with the page's
// `safe-area` query (top,right,bottom,left CSS pixels): headless Chromium
// has no notch of its own.
const kSafeAreaCases = [
  // what, CSS width, height, pixel ratio, query, engine's left bottom right top
  ['a phone with a notch and a home bar', 360, 800, 3, '47,0,34,0', '0 102 0 141'],
  ['a phone held sideways in a portrait column', 800, 360, 2, '0,44,21,44', '0 42 0 0'],
  ['a phone without insets', 360, 800, 2, '0,0,0,0', '0 0 0 0'],
];

async function safeAreaReachesTheEngine(browser, base, shots) {
  for (const [what, width, height, ratio, insets, expected] of kSafeAreaCases) {
    const page = await openPage(browser, ratio, width, height);
    await load(page, `${base}?seed=1&safe-area=${insets}`);
    const line = await waitFor('the safe-area insets', async () => page.lines.find((text) => text.includes('Safe-area insets')), 10000)
        .catch(() => '');
    const seen = (/: ([\d.]+ [\d.]+ [\d.]+ [\d.]+) px/.exec(line) || [])[1] || 'none';
    check(seen === expected, `the safe area of ${what} reaches the engine`, `${seen} (expected ${expected})`);
    if (shots && ratio === 3) {
      await sleep(1500);
      await screenshot(page, join(shots, `phone-${width * ratio}x${height * ratio}-safe-area.png`));
    }
    await page.send('Page.close');
  }
}

/// A browser that has the WebGL 2 API but gives no context (a blocklisted
/// GPU): the page says so instead of loading for ever.
async function refusedContextIsTold(base) {
  const browser = await Chromium.launch({ extraArguments: ['--disable-3d-apis'] });
  try {
    const page = await openPage(browser);
    await page.send('Page.navigate', { url: base });
    let shown = '';
    await waitFor('the page to explain the refused context', async () => {
      shown = await page.evaluate('window.korvoUnsupported || ""');
      return shown !== '';
    }, 60000).catch(() => {});
    check(/no WebGL 2/.test(shown) && !(await page.evaluate('!!window.korvoRunning')),
          'a browser that refuses the WebGL 2 context is told so', shown || 'nothing shown');
  } finally {
    await browser.close();
  }
}

async function main() {
  const args = process.argv.slice(2);
  let shots = null;
  const shotsAt = args.indexOf('--shots');
  if (shotsAt >= 0) {
    shots = resolve(args[shotsAt + 1]);
    args.splice(shotsAt, 2);
    mkdirSync(shots, { recursive: true });
  }
  const [buildDir, nativeKorvo] = args;
  if (!buildDir) {
    console.error('usage: browser_test.mjs BUILD_DIR [NATIVE_KORVO] [--shots DIR]');
    process.exit(2);
  }
  const work = mkdtempSync(join(tmpdir(), 'korvo-web-test-'));
  const { server, url } = await serve(buildDir, { port: 0 });
  const base = `${url}index.html`;
  const browser = await Chromium.launch();
  try {
    await firstScreen(browser, base, nativeKorvo, work, shots);
    await playByTouch(browser, base, shots);
    await botWinsAndProgressStays(browser, base);
    await phoneScreen(browser, base, shots);
    await safeAreaReachesTheEngine(browser, base, shots);
    await refusedContextIsTold(base);
  } catch (error) {
    check(false, 'the browser run', error.message);
  } finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed === 0 ? 0 : 1);
}

main();

// The page around the game: checks what the browser can do, turns the
// address's query into player options, shows the download's progress, keeps
// the data directory on IndexedDB and starts audio on the first gesture.
'use strict';

(function () {
  // Boot phases on the page's clock, read by tests/web/benchmark_web.mjs.
  performance.mark('korvo-page');
  const overlay = document.getElementById('overlay');
  const message = document.getElementById('message');
  const bar = document.querySelector('#bar > div');
  const canvas = document.getElementById('canvas');

  function showMessage(text, keepBar) {
    overlay.classList.remove('hidden');
    message.textContent = text;
    bar.parentElement.style.display = keepBar ? '' : 'none';
  }

  const kNoWebGl2 = 'This browser or device has no WebGL 2, which Korvo needs to draw. ' +
                    'Please update the browser, or turn hardware acceleration on.';

  // A probe context would cost a second WebGL context (tens of milliseconds
  // in a software one): the API is checked here, and a device that refuses
  // the context is told when the game's own fails (afterMain).
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run WebAssembly, which Korvo needs. Please open the page in a current browser.';
    if (typeof WebGL2RenderingContext === 'undefined') return kNoWebGl2;
    return '';
  }

  // The last error the game logged before its first frame: why it could not start.
  let startError = '';
  function noteStartError(text) {
    if (!window.korvoReady && text.startsWith('[Error]')) startError = text.slice('[Error]'.length).trim();
  }

  // main() has returned: the game runs on the browser's frames, unless it could not start.
  function afterMain() {
    if (window.korvoRunning) return;
    window.korvoUnsupported = / context/.test(startError) ? kNoWebGl2 : 'Korvo could not start: ' + (startError || 'no reason given');
    showMessage(window.korvoUnsupported, false);
  }

  // Query parameters the page passes on as player options; anything else is ignored.
  const options = {
    seed: '--seed', level: '--start-level', autoplay: '--autoplay', levels: '--levels',
    frames: '--frames', 'fixed-dt': '--fixed-dt', 'log-level': '--log-level', scene: '--scene',
  };
  const flags = { dev: '--dev', 'finger-cursor': '--finger-cursor' };

  function playerArguments(query) {
    const args = ['--data-dir', '/data'];
    for (const [key, value] of query) {
      if (options[key] && value !== '') args.push(options[key], value);
      else if (flags[key] && value !== '0') args.push(flags[key]);
      // The bus records go to the console, one JSON object per line.
      else if (key === 'trace' && value !== '0') args.push('--trace', '/dev/stdout');
      // The last frame as PNG in the page's memory (FS.readFile('/screenshot.png')), for tests.
      else if (key === 'screenshot' && value !== '0') args.push('--screenshot', '/screenshot.png');
    }
    return args;
  }

  const missing = missingFeature();
  if (missing) {
    showMessage(missing, false);
    window.korvoUnsupported = missing;
    return;
  }

  let syncing = false;
  let syncAgain = false;
  // Writes the data directory to IndexedDB; a request during a sync runs after it.
  function syncData() {
    if (!window.FS || !Module.korvoDataMounted) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('korvo: saving to IndexedDB failed: ' + error);
      else window.korvoLastSync = Date.now();
      if (syncAgain) { syncAgain = false; syncData(); }
    });
  }

  function resumeAudio() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }

  // The safe area: the browser's env(safe-area-inset-*) read as a hidden
  // probe's padding, or the `safe-area` query's top,right,bottom,left CSS
  // pixels (a notch for tests on a flat screen). Insets count only where they
  // reach over the canvas: the column on a wide screen may clear them.
  const query = new URLSearchParams(window.location.search);
  const probe = document.createElement('div');
  probe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; ' +
      'padding: env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  const fakeInsets = /^\d+(\.\d+)?(,\d+(\.\d+)?){3}$/.test(query.get('safe-area') || '');
  if (fakeInsets) probe.style.padding = query.get('safe-area').split(',').map((value) => value + 'px').join(' ');
  document.body.appendChild(probe);

  function measureSafeArea() {
    const style = getComputedStyle(probe);
    const box = canvas.getBoundingClientRect();
    const over = (inset, gap) => Math.max(0, (parseFloat(inset) || 0) - gap);
    // Left, bottom, right, top, as the engine counts them.
    Module.korvoSafeArea = [over(style.paddingLeft, box.left),
                            over(style.paddingBottom, window.innerHeight - box.bottom),
                            over(style.paddingRight, window.innerWidth - box.right),
                            over(style.paddingTop, box.top)];
  }

  const Module = window.Module = {
    canvas: canvas,
    arguments: playerArguments(query),
    print: function (text) { noteStartError(text); console.log(text); },
    printErr: function (text) { noteStartError(text); console.warn(text); },
    setStatus: function (text) {
      // emscripten reports "Downloading data... (done/total)" while the .data file loads.
      const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (progress) bar.style.width = (100 * Number(progress[1]) / Math.max(1, Number(progress[2]))) + '%';
    },
    preRun: [function () {
      // The player looks for the shipped levels beside itself, which in the
      // page is the root; the package holds them under /content.
      FS.symlink('/content/levels', '/levels');
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      Module.addRunDependency('korvo-data');
      FS.syncfs(true, function (error) {
        // Without IndexedDB (some private modes) the game still runs; its progress lasts this visit only.
        if (error) console.warn('korvo: saved data could not be read from IndexedDB: ' + error);
        Module.korvoDataMounted = true;
        Module.removeRunDependency('korvo-data');
      });
    }],
    postRun: [afterMain],
    // Called by the game after each completed write into the data directory.
    korvoSyncData: syncData,
    // The code is compiled and the data package and saved data are in: main() comes next.
    onRuntimeInitialized: function () { performance.mark('korvo-runtime'); },
    // Called by the game once its first frame is on the screen.
    korvoReady: function () {
      performance.mark('korvo-ready');
      overlay.classList.add('hidden');
      window.korvoReady = true;
    },
    onAbort: function (what) {
      showMessage('Korvo stopped: ' + what + '. Reloading the page starts it again.', false);
    },
  };

  measureSafeArea();
  window.addEventListener('resize', measureSafeArea);
  window.addEventListener('orientationchange', measureSafeArea);

  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    showMessage('The graphics context was lost. Reloading the page starts Korvo again.', false);
  });
  // Browsers keep audio silent until a gesture; the first one starts it.
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  // The game saves when it pauses on hide; this is the last chance to keep it.
  window.addEventListener('pagehide', syncData);
  document.addEventListener('visibilitychange', function () { if (document.hidden) syncData(); });

  window.addEventListener('error', function (event) {
    if (!window.korvoReady) showMessage('Korvo could not start: ' + event.message, false);
  });

  const script = document.createElement('script');
  script.src = 'korvo.js';
  script.async = true;
  script.onload = function () { performance.mark('korvo-script'); };
  script.onerror = function () { showMessage('The game could not be downloaded. Check the connection and reload.', false); };
  document.body.appendChild(script);
})();

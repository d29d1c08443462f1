// The page's half of the game: the canvas's size, the stored progress in the browser's lasting
// storage, audio after the first tap, the service worker, and window.slotwise for tests and the
// console. Loaded before slotwise.js, which reads the Module object made here.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const canvasSize = document.getElementById('canvas-size');
  const PREFS = '/prefs';
  // A viewport wider than this (width / height) gets a portrait column of 9:16 in its middle.
  const WIDEST_PORTRAIT = 0.75;

  // The game's screen is fixed when it starts: the viewport then, in device pixels. Later
  // changes of the viewport (a bar that hides, a turned phone) scale the canvas to fit.
  let screen = null;

  function viewportCss() {
    const width = Math.max(1, document.documentElement.clientWidth || window.innerWidth);
    const height = Math.max(1, window.innerHeight || document.documentElement.clientHeight);
    return { width, height };
  }

  function fitCanvas() {
    if (!screen) return;
    const view = viewportCss();
    const scale = Math.min(view.width / screen.cssWidth, view.height / screen.cssHeight);
    const width = screen.cssWidth * scale;
    const height = screen.cssHeight * scale;
    // Above the size the engine's window sets on the element, which would be device pixels.
    canvasSize.textContent =
      `#canvas { width: ${width}px !important; height: ${height}px !important; }`;
  }

  function layout() {
    if (!screen) {
      const view = viewportCss();
      let cssWidth = view.width;
      const cssHeight = view.height;
      if (cssWidth > cssHeight * WIDEST_PORTRAIT) cssWidth = Math.round(cssHeight * 9 / 16);
      const pixelRatio = window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
      screen = {
        cssWidth, cssHeight, pixelRatio,
        deviceWidth: Math.round(cssWidth * pixelRatio),
        deviceHeight: Math.round(cssHeight * pixelRatio),
      };
      fitCanvas();
    }
    return screen;
  }
  window.addEventListener('resize', fitCanvas);

  // ---- Stored progress: the preferences folder lives in IndexedDB between visits.
  let storageReady = false;
  let syncing = false;
  let syncAgain = false;
  let idleWaiters = [];

  function syncPrefs() {
    if (!storageReady) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('Slotwise: the progress could not be copied to browser storage: ' + err);
      if (syncAgain) {
        syncAgain = false;
        syncPrefs();
        return;
      }
      const waiters = idleWaiters;
      idleWaiters = [];
      waiters.forEach((resolve) => resolve());
    });
  }

  function loadPrefs() {
    const FS = Module.FS;
    FS.mkdir(PREFS);
    FS.mount(FS.filesystems.IDBFS, {}, PREFS);
    Module.addRunDependency('slotwise-prefs');
    FS.syncfs(true, (err) => {
      if (err) {
        console.warn('Slotwise: no stored progress could be read from browser storage (' + err +
                     '); this visit keeps it in memory');
      } else {
        storageReady = true;
      }
      Module.removeRunDependency('slotwise-prefs');
    });
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') syncPrefs();
  });
  window.addEventListener('pagehide', syncPrefs);

  // ---- Audio: browsers keep it silent until a tap; the first tap (or key) starts it.
  function resumeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['touchend', 'mousedown', 'keydown']) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  // ---- The game's module.
  const started = {};
  started.promise = new Promise((resolve) => { started.resolve = resolve; });

  window.Module = {
    canvas,
    arguments: [],
    preRun: [loadPrefs],
    onRuntimeInitialized: () => { window.slotwise.runtimeReadyMs = performance.now(); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      document.getElementById('status').textContent = 'The game stopped: ' + what;
    },
    slotwiseLayout: layout,
    slotwiseSyncPrefs: syncPrefs,
    slotwiseFirstFrame: () => {
      window.slotwise.firstFrameMs = performance.now();
      document.body.classList.add('running');
      started.resolve();
    },
  };

  // The running game, for tests and for a developer at the console.
  window.slotwise = {
    // Milliseconds after navigation: the runtime is ready (code compiled, assets and progress
    // loaded), then the first frame is drawn.
    runtimeReadyMs: null,
    firstFrameMs: null,
    // Resolves once the first frame is drawn.
    started: started.promise,
    // The state dump (the same as a headless run's `dump`).
    stateDump: () => JSON.parse(Module.ccall('slotwise_state_dump', 'string', [], [])),
    // Runs script text (the commands of a headless run's --script); 0 when every expect held.
    runScript: (text) => Module.ccall('slotwise_run_script', 'number', ['string'], [text]),
    // The box of the first shown object of this name, in game screen pixels from the top-left,
    // or null.
    objectRect: (name) =>
      JSON.parse(Module.ccall('slotwise_object_rect', 'string', ['string'], [name])),
    // The box of the first shown label with this text, in game screen pixels from the
    // top-left, or null.
    textRect: (text) => JSON.parse(Module.ccall('slotwise_text_rect', 'string', ['string'], [text])),
    // Resolves once every save so far is in browser storage.
    prefsStored: () => new Promise((resolve) => {
      if (!syncing) resolve();
      else idleWaiters.push(resolve);
    }),
  };

  // Offline after the first visit.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((err) => {
        console.warn('Slotwise: no offline copy: ' + err);
      });
    });
  }
})();

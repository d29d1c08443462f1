// The page's half of the game: the canvas's size, the stored progress in the browser's lasting
// storage, audio after the first tap, the service worker, and window.slotwise for tests and the
// console. Loaded before slotwise.js, which reads the Module object made here.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const canvasSize = document.getElementById('canvas-size');
  const PREFS = '/prefs';

  // ---- The canvas: the viewport inside its safe area (clear of a notch, rounded corners and
  // a gesture bar), in device pixels so that text is sharp. The game keeps its portrait play
  // area in it (a wide viewport gets a 3:4 column in its middle, the rest the game's margin
  // colour), and lays the open screen out again whenever the size changes.
  //
  // The game is made for a phone held upright. A phone turned on its side (a touch screen whose
  // short side is under 500 CSS pixels, held wide) gets a notice over the play area asking to
  // turn it upright: the game keeps its portrait layout, shown scaled into the middle under the
  // notice, and stands still (no frames, no sound) until the phone is upright again, when it
  // goes on from where it stood. A wide window on a desktop, a tablet or a split screen keeps
  // the column without a notice.
  let screen = null;
  let resizeQueued = false;
  let turned = false;  // a phone held sideways: the notice is up and the game stands still
  const PHONE_SHORT_SIDE = 500;
  const coarsePointer = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;

  function phoneSideways() {
    const width = window.innerWidth || document.documentElement.clientWidth;
    const height = window.innerHeight || document.documentElement.clientHeight;
    return width > height && Math.min(width, height) < PHONE_SHORT_SIDE &&
      coarsePointer !== null && coarsePointer.matches;
  }

  // The safe area's insets in CSS pixels, read through a probe element whose padding is
  // env(safe-area-inset-*).
  function safeInsets() {
    const probe = document.getElementById('safe-area');
    if (!probe) return { top: 0, right: 0, bottom: 0, left: 0 };
    const style = getComputedStyle(probe);
    const px = (v) => Math.max(0, parseFloat(v) || 0);
    return {
      top: px(style.paddingTop), right: px(style.paddingRight),
      bottom: px(style.paddingBottom), left: px(style.paddingLeft),
    };
  }

  function measureScreen() {
    const viewWidth = Math.max(1, document.documentElement.clientWidth || window.innerWidth);
    const viewHeight = Math.max(1, window.innerHeight || document.documentElement.clientHeight);
    const insets = safeInsets();
    const cssWidth = Math.max(1, viewWidth - insets.left - insets.right);
    const cssHeight = Math.max(1, viewHeight - insets.top - insets.bottom);
    const pixelRatio = window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
    return {
      cssWidth, cssHeight, pixelRatio, insets,
      deviceWidth: Math.max(1, Math.round(cssWidth * pixelRatio)),
      deviceHeight: Math.max(1, Math.round(cssHeight * pixelRatio)),
    };
  }

  // A game started on a phone held sideways is laid out for the phone upright: the sideways
  // viewport turned (its safe area's sides are then the upright phone's top and bottom, which
  // the first measure after the turn finds).
  function uprightScreen() {
    const s = measureScreen();
    const cssWidth = Math.max(1, s.cssHeight + s.insets.top + s.insets.bottom);
    const cssHeight = Math.max(1, s.cssWidth + s.insets.left + s.insets.right);
    return {
      cssWidth, cssHeight, pixelRatio: s.pixelRatio, insets: { top: 0, right: 0, bottom: 0, left: 0 },
      deviceWidth: Math.max(1, Math.round(cssWidth * s.pixelRatio)),
      deviceHeight: Math.max(1, Math.round(cssHeight * s.pixelRatio)),
    };
  }

  function placeCanvas() {
    const s = screen;
    let box = { left: s.insets.left, top: s.insets.top, width: s.cssWidth, height: s.cssHeight };
    if (turned) {
      // The upright picture, scaled to the sideways viewport's height, in its middle.
      const height = Math.max(1, window.innerHeight || s.cssWidth);
      const width = height * s.cssWidth / s.cssHeight;
      box = { left: ((window.innerWidth || width) - width) / 2, top: 0, width, height };
    }
    // Above the size the engine's window sets on the element, which would be device pixels.
    canvasSize.textContent =
      `#canvas { position: fixed; left: ${box.left}px; top: ${box.top}px; ` +
      `width: ${box.width}px !important; height: ${box.height}px !important; }`;
  }

  function showTurnNotice() {
    const notice = document.getElementById('turn');
    if (notice) notice.hidden = !turned;
    document.body.classList.toggle('turned', turned);
  }

  function layout() {
    if (!screen) {
      turned = phoneSideways();
      screen = turned ? uprightScreen() : measureScreen();
      placeCanvas();
      showTurnNotice();
      pausedChanged();
    }
    return screen;
  }

  // A turned phone, a resized page, a split window, a browser zoom: once per frame at most.
  // While the phone is held sideways the game is not told of the size; once it is upright, the
  // game gets the size it then has and goes on.
  function viewportChanged() {
    if (resizeQueued) return;
    resizeQueued = true;
    requestAnimationFrame(() => {
      resizeQueued = false;
      if (!screen) return;
      const sideways = phoneSideways();
      if (sideways !== turned) {
        turned = sideways;
        showTurnNotice();
      }
      if (turned) {
        placeCanvas();
        pausedChanged();
        return;
      }
      const next = measureScreen();
      const same = next.deviceWidth === screen.deviceWidth &&
        next.deviceHeight === screen.deviceHeight && next.cssWidth === screen.cssWidth &&
        next.cssHeight === screen.cssHeight && next.insets.left === screen.insets.left &&
        next.insets.top === screen.insets.top;
      if (!same) {
        screen = next;
        if (Module._slotwise_page_resized) {
          Module._slotwise_page_resized(screen.deviceWidth, screen.deviceHeight);
        }
      }
      placeCanvas();
      pausedChanged();
    });
  }
  window.addEventListener('resize', viewportChanged);
  window.addEventListener('orientationchange', viewportChanged);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', viewportChanged);
  if (coarsePointer && coarsePointer.addEventListener) {
    coarsePointer.addEventListener('change', viewportChanged);
  }

  // ---- Stored progress: the preferences folder lives in IndexedDB between visits. One tab
  // plays at a time (a Web Lock held for the page's life), so that two tabs never save their
  // own views of the progress over each other: a second tab says so and writes nothing, and
  // starts once the first one has gone.
  const SAVE_LOCK = 'slotwise-save';
  const FILE_MODE = 0o100644;
  let storageReady = false;
  let copyDue = false;  // the folder holds a save that is not in storage yet
  let syncing = false;
  let syncAgain = false;
  let idleWaiters = [];
  // What the page knows of its storage, for tests and the console.
  const storage = {
    persisted: null,     // the browser's answer to keeping the site's storage
    openElsewhere: false,  // another tab holds the game
    copyFailures: 0,
    lastCopyError: null,
  };

  // A moment of the start on the page's timeline, for the browser's profiler and the bench.
  function mark(name) {
    if (window.performance && performance.mark) performance.mark(name);
  }

  function describe(err) {
    if (!err) return 'unknown error';
    return err.name ? err.name + ': ' + err.message : String(err);
  }

  // Copies the folder to IndexedDB in one transaction, as IDBFS keeps it (a record per path:
  // timestamp, mode and, for a file, its bytes), and calls back with the error when the browser
  // refuses any part of it (a full quota aborts the whole transaction, so nothing is half
  // copied).
  function copyToStorage(callback) {
    const IDBFS = Module.FS.filesystems.IDBFS;
    const mount = { mountpoint: PREFS };
    IDBFS.getLocalSet(mount, (err, local) => {
      if (err) return callback(err);
      IDBFS.getRemoteSet(mount, (err2, remote) => {
        if (err2) return callback(err2);
        let failure = null;
        let tx;
        try {
          tx = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
          return callback(e);
        }
        tx.oncomplete = () => callback(failure);
        tx.onabort = () => callback(failure || tx.error || new Error('the copy was abandoned'));
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        try {
          for (const path of Object.keys(local.entries).sort()) {
            const there = remote.entries[path];
            if (there && there.timestamp.getTime() === local.entries[path].timestamp.getTime()) {
              continue;
            }
            IDBFS.loadLocalEntry(path, (e, entry) => {
              if (e) throw e;
              const put = store.put(entry, path);
              put.onerror = () => { failure = failure || put.error; };
            });
          }
          for (const path of Object.keys(remote.entries).sort().reverse()) {
            if (!local.entries[path]) store.delete(path);
          }
        } catch (e) {
          failure = e;
          try { tx.abort(); } catch (ignored) { /* already ending */ }
        }
      });
    });
  }

  function tellGameStorageRefused() {
    try {
      Module.ccall('slotwise_storage_refused', null, [], []);
    } catch (e) {
      console.warn('Slotwise: the game could not be told: ' + e);
    }
  }

  // After every save and when the page is hidden. A copy that fails leaves the progress in the
  // page's memory; the next save or hiding copies it again.
  function syncPrefs() {
    if (!storageReady || !copyDue) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    copyDue = false;
    copyToStorage((err) => {
      syncing = false;
      if (err) {
        copyDue = true;
        storage.copyFailures += 1;
        storage.lastCopyError = describe(err);
        console.error('Slotwise: the progress could not be copied to browser storage (' +
                      storage.lastCopyError + '); the game keeps it and copies it again at the ' +
                      'next save and when the page is hidden');
        tellGameStorageRefused();
      } else {
        storage.lastCopyError = null;
      }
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

  // The browser's storage is opened while the code and the assets download, not after
  // (index.html opens it first thing): the file system's own opening of it then finds the
  // connection ready. Only a database of the version and store the file system uses is handed
  // over; otherwise (or where index.html could not open it) it opens its own.
  function whenStorageOpen(next) {
    const early = window.slotwiseEarly || {};
    (early.storage || Promise.resolve(null)).then((db) => {
      const IDBFS = Module.FS.filesystems.IDBFS;
      if (db && IDBFS && IDBFS.dbs && !IDBFS.dbs[PREFS] && db.version === IDBFS.DB_VERSION &&
          db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
        IDBFS.dbs[PREFS] = db;
      } else if (db) {
        db.close();
      }
      next();
    });
  }

  // A stored record that is not a folder or a file's bytes would stop the load of every other
  // one: it is set aside under a free name (settings.txt.bad, .bad.1, ... as the game sets aside
  // a settings file it cannot read), with its content kept as bytes, before the load.
  function isRecord(FS, value) {
    return value !== null && typeof value === 'object' && value.timestamp instanceof Date &&
      (FS.isDir(value.mode) || (FS.isFile(value.mode) && ArrayBuffer.isView(value.contents)));
  }

  function bytesOf(value) {
    const contents = value !== null && typeof value === 'object' && 'contents' in value
      ? value.contents : value;
    if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
    if (ArrayBuffer.isView(contents)) {
      return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
    }
    let text;
    try {
      text = typeof contents === 'string' ? contents : JSON.stringify(contents);
    } catch (e) {
      text = undefined;
    }
    return new TextEncoder().encode(text === undefined ? String(contents) : text);
  }

  function setAsideStrayRecords(done) {
    const FS = Module.FS;
    const IDBFS = FS.filesystems.IDBFS;
    IDBFS.getDB(PREFS, (err, db) => {
      if (err) return done();
      let tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return done();
      }
      let finished = false;
      let stored = null;  // how many records there are, once read
      const finish = (count) => { if (!finished) { finished = true; done(count); } };
      tx.oncomplete = () => finish(stored);
      tx.onabort = () => {
        console.warn('Slotwise: the stored progress could not be checked: ' + describe(tx.error));
        finish(null);
      };
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      const all = store.getAllKeys();
      all.onsuccess = () => {
        stored = all.result.length;
        const keys = new Set(all.result.map(String));
        for (const key of Array.from(keys)) {
          const get = store.get(key);
          get.onsuccess = () => {
            const value = get.result;
            if (isRecord(FS, value)) return;
            let name = key + '.bad';
            for (let n = 1; keys.has(name); n += 1) name = key + '.bad.' + n;
            keys.add(name);
            store.put({ timestamp: new Date(), mode: FILE_MODE, contents: bytesOf(value) }, name);
            store.delete(key);
            console.warn('Slotwise: the stored ' + key + ' was not a file\'s bytes; set aside as ' +
                         name);
          };
        }
      };
    });
  }

  // The file system takes files once the code's memory is there (its instance made); the
  // storage is opened and checked before, while the code compiles.
  let memoryIsThere;
  const memoryThere = new Promise((resolve) => { memoryIsThere = resolve; });

  function loadPrefs() {
    const FS = Module.FS;
    whenStorageOpen(() => setAsideStrayRecords((stored) => {
      if (stored === 0) {
        // A first visit: nothing to load, and the storage answers.
        storageReady = true;
        mark('slotwise-prefs');
        Module.removeRunDependency('slotwise-prefs');
        return;
      }
      memoryThere.then(() => loadStoredFolder(FS));
    }));
  }

  function loadStoredFolder(FS) {
    FS.syncfs(true, (err) => {
      if (err) {
        console.warn('Slotwise: no stored progress could be read from browser storage (' +
                     describe(err) + '); this visit keeps it in memory');
      } else {
        storageReady = true;
      }
      mark('slotwise-prefs');
      Module.removeRunDependency('slotwise-prefs');
    });
  }

  function takePrefs() {
    const FS = Module.FS;
    FS.mkdir(PREFS);
    FS.mount(FS.filesystems.IDBFS, {}, PREFS);
    Module.addRunDependency('slotwise-prefs');
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((granted) => {
        storage.persisted = granted;
        if (!granted) console.info('Slotwise: the browser may clear the stored progress when short of space');
      }, () => { storage.persisted = false; });
    }
    if (!navigator.locks) {
      loadPrefs();
      return;
    }
    navigator.locks.request(SAVE_LOCK, { ifAvailable: true }, (lock) => {
      if (lock) {
        loadPrefs();
        return holdUntilHidden();
      }
      storage.openElsewhere = true;
      const status = document.getElementById('status-text');
      const progress = document.getElementById('progress');
      status.textContent = 'Slotwise is open in another tab. Close it there to play here.';
      if (progress) progress.hidden = true;
      navigator.locks.request(SAVE_LOCK, () => {
        storage.openElsewhere = false;
        status.textContent = 'Loading…';
        if (progress) progress.hidden = false;
        loadPrefs();
        return holdUntilHidden();
      });
      return undefined;
    });
  }

  // The lock is held while the page lives. A page the browser keeps for going back (hidden, not
  // unloaded) lets it go once its last copy has ended, so that another tab may play; shown
  // again, it starts afresh from storage, through the lock.
  let releaseLock = null;
  function holdUntilHidden() {
    return new Promise((resolve) => { releaseLock = resolve; });
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') syncPrefs();
  });
  window.addEventListener('pagehide', () => {
    syncPrefs();
    whenCopied().then(() => {
      if (releaseLock) {
        releaseLock();
        releaseLock = null;
      }
    });
  });

  function gameSaved() {
    copyDue = true;
    syncPrefs();
  }
  window.addEventListener('pageshow', (event) => {
    if (event.persisted) location.reload();
  });

  function whenCopied() {
    return new Promise((resolve) => {
      if (!syncing) resolve();
      else idleWaiters.push(resolve);
    });
  }

  // ---- Audio: browsers keep it silent until a tap; the first tap (or key) starts it.
  function resumeAudio() {
    if (pagePaused()) return;  // it goes on when the page does
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['touchend', 'mousedown', 'keydown']) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  // ---- The build: its version (which every file's address carries, so that a server may keep
  // them long) and the bytes of the two large files, for the loading screen.
  const build = (() => {
    const meta = document.querySelector('meta[name="slotwise-build"]');
    try {
      const parsed = JSON.parse(meta ? meta.content : '{}');
      return { version: String(parsed.version || ''), bytes: parsed.bytes || {} };
    } catch (err) {
      return { version: '', bytes: {} };
    }
  })();
  const versioned = (path) => (build.version ? path + '?v=' + build.version : path);

  // ---- The loading screen: the share of the code and the first pack downloaded so far.
  const CODE = 'slotwise.wasm';
  const FIRST_PACK = 'slotwise.data';
  const LEVELS_PACK = 'levels.data';
  const loaded = { [CODE]: 0, [FIRST_PACK]: 0 };
  function showProgress() {
    if (storage.openElsewhere) return;  // the page says why it waits instead
    const total = (build.bytes[CODE] || 0) + (build.bytes[FIRST_PACK] || 0);
    if (total <= 0) return;
    const done = Math.min(total, loaded[CODE] + loaded[FIRST_PACK]);
    const percent = Math.floor(done * 100 / total);
    const bar = document.getElementById('progress-bar');
    const text = document.getElementById('status-text');
    if (bar) bar.style.width = percent + '%';
    if (text) text.textContent = 'Loading… ' + percent + '%';
    const progress = document.getElementById('progress');
    if (progress) progress.setAttribute('aria-valuenow', String(percent));
  }

  function cannotStart(err) {
    document.getElementById('status-text').textContent = 'The game could not start: ' + err;
  }

  // Counts a download's bytes for the loading screen as they arrive.
  function countBytes(response, name) {
    if (!response.body) return;
    const reader = response.body.getReader();
    const next = () => reader.read().then(({ done, value }) => {
      if (done) return undefined;
      loaded[name] += value.byteLength;
      showProgress();
      return next();
    });
    next().catch(() => {});
  }

  // ---- The assets, in two packs that make_site.py writes ("SWPK", the index's length, the
  // index [[path, bytes], ...] and the contents), unpacked into /assets. The first pack holds
  // what the game needs to start and downloads beside the code. The level files, which only a
  // level's screen reads, are fetched once the first frame is drawn; until they are in, the
  // taps and keys meant for the game wait, and then reach it in their order.
  const ASSETS = '/assets';

  // The pack's download: the one index.html started, or a new one.
  function fetchPack(name, started) {
    const url = versioned(name);
    const download = started ? started.catch(() => fetch(url, { credentials: 'same-origin' }))
      : fetch(url, { credentials: 'same-origin' });
    return download.then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + url);
      if (name in loaded) countBytes(response.clone(), name);
      return response.arrayBuffer();
    }).then((buffer) => readPack(buffer, name));
  }

  function readPack(buffer, name) {
    const bytes = new Uint8Array(buffer);
    if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'SWPK') {
      throw new Error(name + ' is not a pack of the game\'s files');
    }
    const headEnd = 8 + new DataView(buffer).getUint32(4, true);
    const index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, headEnd)));
    let offset = headEnd;
    const files = index.map(([path, size]) => {
      const file = { path, data: bytes.subarray(offset, offset + size) };
      offset += size;
      return file;
    });
    if (offset !== bytes.length) throw new Error(name + ' is cut short or too long');
    return files;
  }

  // A file is made straight in its folder's node, its contents the pack's bytes (no copy):
  // through the file system's path calls, the level files took a fiftyfold longer. The first
  // file is read back, and where that fails every file goes through those calls instead.
  const folders = new Map();
  let direct = null;  // whether files can be made straight in their folders
  function folderNode(path) {
    let node = folders.get(path);
    if (node === undefined) {
      Module.FS.mkdirTree(path);
      node = Module.FS.lookupPath(path).node;
      folders.set(path, node);
    }
    return node;
  }

  function writeAsset(file) {
    const FS = Module.FS;
    const slash = file.path.lastIndexOf('/');
    const path = slash < 0 ? ASSETS : ASSETS + '/' + file.path.slice(0, slash);
    const name = file.path.slice(slash + 1);
    const folder = folderNode(path);
    if (direct !== false && folder.node_ops && folder.node_ops.mknod) {
      const node = folder.node_ops.mknod(folder, name, FILE_MODE, 0);
      node.contents = file.data;
      node.usedBytes = file.data.length;
      if (direct === null) {
        const back = FS.readFile(path + '/' + name);
        direct = back.length === file.data.length && back.every((b, i) => b === file.data[i]);
        if (!direct) {
          console.warn('Slotwise: assets are made through the file system\'s calls');
          FS.unlink(path + '/' + name);
        }
      }
      if (direct) return;
    }
    FS.createDataFile(path, name, file.data, true, true, true);
  }

  // The first pack downloads from the start (index.html asks for it); it is unpacked once it is
  // in and the code's memory is there, and the game starts after that.
  const early = window.slotwiseEarly || {};
  const firstPack = fetchPack(FIRST_PACK, early.firstPack);
  firstPack.catch(() => {});
  function takeFirstPack() {
    Module.addRunDependency('slotwise-assets');
    Promise.all([firstPack, memoryThere]).then(([files]) => {
      files.forEach(writeAsset);
      mark('slotwise-first-pack');
      Module.removeRunDependency('slotwise-assets');
    }, cannotStart);
  }

  const rest = { held: [], holding: true };
  rest.ready = new Promise((resolve) => { rest.resolve = resolve; });

  // The level files download in a worker, so that the busy frames of the title do not hold up
  // the pieces of the body: the pack comes back whole in one message. Where a worker cannot
  // fetch it (no workers, or one the offline copy does not serve), the page fetches it itself.
  const FETCH_WORKER = 'onmessage = (e) => fetch(e.data, { credentials: "same-origin" })' +
    '.then((r) => { if (!r.ok) throw new Error("HTTP " + r.status + " for " + e.data);' +
    ' return r.arrayBuffer(); }).then((b) => postMessage(b, [b]), (err) => postMessage(String(err)));';
  function fetchPackInWorker(name) {
    return new Promise((resolve, reject) => {
      const source = URL.createObjectURL(new Blob([FETCH_WORKER], { type: 'text/javascript' }));
      const worker = new Worker(source);
      const end = () => { worker.terminate(); URL.revokeObjectURL(source); };
      worker.onmessage = (event) => {
        end();
        if (event.data instanceof ArrayBuffer) resolve(readPack(event.data, name));
        else reject(new Error(event.data));
      };
      worker.onerror = (event) => {
        end();
        reject(new Error(event.message || 'the worker stopped'));
      };
      worker.postMessage(new URL(versioned(name), location.href).href);
    });
  }

  // Tried again after a failed download (a dropped connection), a few times.
  function takeLevels(attempt = 1) {
    if (window.slotwise.levelsAskedMs === null) window.slotwise.levelsAskedMs = performance.now();
    const inWorker = typeof Worker === 'undefined' ? Promise.reject(new Error('no workers'))
      : new Promise((resolve) => resolve(fetchPackInWorker(LEVELS_PACK)));
    inWorker.catch((err) => {
      console.info('Slotwise: the page fetches the levels itself (' + err + ')');
      return fetchPack(LEVELS_PACK);
    }).then((files) => files.forEach(writeAsset)).then(restIn, (err) => {
      if (attempt < 4) {
        console.warn('Slotwise: the levels could not be fetched (' + err + '); trying again');
        setTimeout(() => takeLevels(attempt + 1), 500 * attempt);
        return;
      }
      console.error('Slotwise: the levels could not be fetched (' + err + ')');
      restIn();
    });
  }

  function restIn() {
    window.slotwise.assetsReadyMs = performance.now();
    rest.holding = false;
    const held = rest.held;
    rest.held = [];
    held.forEach(replay);
    rest.resolve();
  }

  // The input the game reads, held (in the capture phase at the window, before the game's own
  // listeners) while the levels are on their way. Starting the audio needs the real tap, so it
  // is started here; a held touch is kept from turning into mouse events, as the game's own
  // listener does.
  const HELD_INPUT = ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown',
    'mousemove', 'mouseup', 'wheel', 'keydown', 'keypress', 'keyup'];
  function holdInput(event) {
    if (!rest.holding || !event.isTrusted || turned) return;
    const target = event.target;
    if (target !== canvas && target !== window && target !== document &&
        target !== document.body && target !== document.documentElement) {
      return;  // the page's own buttons and notices
    }
    if (event.type === 'touchend' || event.type === 'mousedown' || event.type === 'keydown') {
      resumeAudio();
    }
    event.stopImmediatePropagation();
    if (event.type.startsWith('touch') && event.cancelable) event.preventDefault();
    rest.held.push({ event, target });
  }
  for (const type of HELD_INPUT) {
    window.addEventListener(type, holdInput, { capture: true, passive: false });
  }

  // While the phone is held sideways nothing reaches the game: the notice covers the canvas, and
  // keys (a keyboard joined to the phone) are kept from it too.
  function holdWhileTurned(event) {
    if (turned && event.isTrusted) event.stopImmediatePropagation();
  }
  for (const type of HELD_INPUT) {
    window.addEventListener(type, holdWhileTurned, { capture: true, passive: true });
  }

  const LEGACY_KEYS = ['keyCode', 'charCode', 'which'];
  function replay({ event, target }) {
    let copy;
    if (event.type.startsWith('touch')) {
      copy = new TouchEvent(event.type, {
        bubbles: event.bubbles, cancelable: event.cancelable, composed: event.composed,
        touches: Array.from(event.touches), targetTouches: Array.from(event.targetTouches),
        changedTouches: Array.from(event.changedTouches), ctrlKey: event.ctrlKey,
        shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
      });
    } else if (event.type === 'wheel') {
      copy = new WheelEvent(event.type, event);
    } else if (event.type.startsWith('key')) {
      copy = new KeyboardEvent(event.type, event);
      for (const key of LEGACY_KEYS) {
        Object.defineProperty(copy, key, { value: event[key] });
      }
    } else {
      copy = new MouseEvent(event.type, event);
    }
    target.dispatchEvent(copy);
  }

  // ---- The code is compiled while it downloads (the compiling index.html started, else one
  // started here; the response straight from the network or the offline copy, so that the
  // browser can keep the compiled code for the next visit), its bytes counted on the way.
  function compileCode(url) {
    if (early.code) {
      if (early.codeCopy) early.codeCopy.then((copy) => countBytes(copy, CODE), () => {});
      return early.code;
    }
    return fetch(url, { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + url);
      countBytes(response.clone(), CODE);
      return WebAssembly.compileStreaming(response);
    });
  }
  const compiled = compileCode(versioned(CODE));
  compiled.catch(() => {});

  function instantiateWasm(imports, receive) {
    const url = versioned(CODE);
    compiled.then((module) => WebAssembly.instantiate(module, imports)
      .then((instance) => ({ instance, module })))
      .catch((err) => {
        console.warn('Slotwise: compiling while downloading failed (' + err + '); once more whole');
        return fetch(url, { credentials: 'same-origin' }).then((r) => r.arrayBuffer())
          .then((bytes) => WebAssembly.instantiate(bytes, imports));
      })
      .then((result) => {
        mark('slotwise-compiled');
        receive(result.instance, result.module);
        memoryIsThere();
      }, cannotStart);
    return {};
  }

  // ---- Audio. A browser's first audio context holds the page until the browser has started
  // its audio output (a fifth of a second here), and the game's audio is opened before its
  // first frame. So the game opens its audio on a stand-in, which takes the sample rate, the
  // sound's processing node and the page's suspend and resume; once the first frame is drawn
  // and the browser's audio is ready (index.html asked it early), the real context is made
  // at that rate and takes the node's callback, and plays from then on. The title screen
  // sounds nothing before a tap, and a tap before then is kept until the real one plays.
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  const AUDIO_RATE = 44100;  // the game's mixer's rate
  function makeStandInContext() {
    const standIn = {
      sampleRate: AUDIO_RATE,
      state: 'suspended',
      destination: {},
      nodes: [],
      standIn: true,
      resume() { standIn.state = 'running'; return Promise.resolve(); },
      suspend() { standIn.state = 'suspended'; return Promise.resolve(); },
      close() { standIn.state = 'closed'; return Promise.resolve(); },
      createScriptProcessor(bufferSize, inputs, outputs) {
        const node = {
          bufferSize, inputs, outputs, onaudioprocess: null, connected: false,
          connect() { node.connected = true; },
          disconnect() { node.connected = false; },
        };
        standIn.nodes.push(node);
        return node;
      },
    };
    return standIn;
  }

  // The real context in place of the stand-in, with the game's node moved over.
  function openRealAudio() {
    const SDL2 = Module.SDL2;
    const standIn = SDL2 && SDL2.audioContext;
    if (!standIn || !standIn.standIn || standIn.state === 'closed') return;
    let context;
    try {
      context = new AudioContextClass({ sampleRate: standIn.sampleRate });
    } catch (err) {
      console.warn('Slotwise: no audio (' + err + '); the game runs silent');
      return;
    }
    if (context.sampleRate !== standIn.sampleRate) {
      console.warn('Slotwise: the audio runs at ' + context.sampleRate + ' Hz, not ' +
                   standIn.sampleRate + ' Hz');
    }
    for (const fake of standIn.nodes) {
      const node = context.createScriptProcessor(fake.bufferSize, fake.inputs, fake.outputs);
      node.onaudioprocess = fake.onaudioprocess;
      if (fake.connected) node.connect(context.destination);
      if (SDL2.audio && SDL2.audio.scriptProcessorNode === fake) SDL2.audio.scriptProcessorNode = node;
    }
    SDL2.audioContext = context;
    const wanted = standIn.state === 'running' && !pagePaused();
    if (standIn.state === 'running' && pagePaused()) audioSuspendedByPage = true;
    if (wanted) context.resume();
    window.slotwise.audioOpenMs = performance.now();
  }

  // At most a couple of seconds after the first frame, even where the browser never answers.
  const AUDIO_WAIT_MS = 2000;
  function audioAfterFirstFrame() {
    const ready = early.audioReady || Promise.resolve();
    const late = new Promise((resolve) => setTimeout(resolve, AUDIO_WAIT_MS));
    Promise.race([ready.catch(() => {}), late]).then(() => setTimeout(openRealAudio, 0));
  }
  // ---- A hidden page, or a phone held sideways: the frames stop and the audio is suspended;
  // shown again, or upright again, both go on.
  let pageHidden = document.visibilityState === 'hidden';
  let framesPaused = false;
  let audioSuspendedByPage = false;
  const pagePaused = () => pageHidden || turned;
  function pausedChanged() {
    const paused = pagePaused();
    if (paused === framesPaused) return;
    framesPaused = paused;
    if (window.slotwise.firstFrameMs !== null && Module._slotwise_page_visible) {
      Module._slotwise_page_visible(paused ? 0 : 1);
    }
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && paused && context.state === 'running') {
      audioSuspendedByPage = true;
      context.suspend();
    } else if (context && !paused && audioSuspendedByPage) {
      audioSuspendedByPage = false;
      context.resume();
    }
  }
  function pageVisibilityChanged() {
    const hidden = document.visibilityState === 'hidden';
    if (hidden === pageHidden) return;
    pageHidden = hidden;
    pausedChanged();
    if (!hidden && updates.registration) updates.registration.update().catch(() => {});
  }
  document.addEventListener('visibilitychange', pageVisibilityChanged);

  // ---- Back: the system's back gesture (or the browser's back button) is the game's back. An
  // entry of the page's own history stands guard: going back from it asks the game, which
  // closes a dialog or goes back a screen, and the guard is put back. On the title screen the
  // game has nothing to go back to: a notice says that one more back leaves, and it does.
  const GUARD = { slotwise: 'back' };
  function armBack() {
    if (!history.state || history.state.slotwise !== GUARD.slotwise) history.pushState(GUARD, '');
  }
  function onBack() {
    if (!Module._slotwise_back || window.slotwise.firstFrameMs === null) return;
    if (Module._slotwise_back() === 1) {
      armBack();
      showNotice('leave', false);
    } else {
      showNotice('leave', true);
    }
  }
  window.addEventListener('popstate', onBack);

  function showNotice(id, shown) {
    const notice = document.getElementById(id);
    if (notice) notice.hidden = !shown;
  }

  // ---- Updates: a new build waits in its service worker until the player takes it; a small
  // notice offers the reload, which takes it at once.
  const updates = { registration: null, reloading: false };
  function offerUpdate(worker) {
    showNotice('update', true);
    document.getElementById('update-reload').onclick = () => {
      updates.reloading = true;
      window.slotwise.prefsStored().then(() => worker.postMessage({ type: 'skip-waiting' }));
    };
  }
  function watchForUpdates(registration) {
    updates.registration = registration;
    if (registration.waiting && navigator.serviceWorker.controller) {
      offerUpdate(registration.waiting);
    }
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(worker);
      });
    });
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (updates.reloading) window.location.reload();
    });
  }

  // ---- Install: where the browser offers to install the game, a button on the title screen.
  const install = { prompt: null, scene: '' };
  function showInstall() {
    showNotice('install', install.prompt !== null && install.scene === 'StartScene');
  }
  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    install.prompt = event;
    showInstall();
  });
  window.addEventListener('appinstalled', () => {
    install.prompt = null;
    showInstall();
  });
  document.getElementById('install').addEventListener('click', () => {
    const offer = install.prompt;
    install.prompt = null;
    showInstall();
    if (offer) {
      offer.prompt();
      Promise.resolve(offer.userChoice).catch(() => {});
    }
  });

  function sceneShown(name) {
    install.scene = name;
    showInstall();
    showNotice('leave', false);
    armBack();
  }

  function firstFrameShown() {
    // The game is told now of a page that stood still before it ran.
    framesPaused = false;
    pausedChanged();
    armBack();
  }

  // ---- The game's module.
  const started = {};
  started.promise = new Promise((resolve) => { started.resolve = resolve; });

  window.Module = {
    canvas,
    arguments: [],
    // While the code compiles (preRun would wait for it); run in reverse order.
    preInit: [takeFirstPack, takePrefs],
    SDL2: AudioContextClass ? { audioContext: makeStandInContext() } : undefined,
    locateFile: (path) => versioned(path),
    instantiateWasm,
    slotwiseScene: sceneShown,
    onRuntimeInitialized: () => { window.slotwise.runtimeReadyMs = performance.now(); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      document.getElementById('status-text').textContent = 'The game stopped: ' + what;
    },
    slotwiseLayout: layout,
    slotwiseSyncPrefs: gameSaved,
    slotwiseFirstFrame: () => {
      window.slotwise.firstFrameMs = performance.now();
      document.body.classList.add('running');
      firstFrameShown();
      started.resolve();
      takeLevels();
      audioAfterFirstFrame();
    },
  };

  // The running game, for tests and for a developer at the console.
  window.slotwise = {
    // Milliseconds after navigation: the runtime is ready (code compiled, the first pack and
    // the progress loaded), the first frame is drawn, the levels are asked for, then they are
    // in (and the input held until then has reached the game).
    runtimeReadyMs: null,
    firstFrameMs: null,
    levelsAskedMs: null,
    assetsReadyMs: null,
    audioOpenMs: null,
    // Resolve once the first frame is drawn, and once the levels are in.
    started: started.promise,
    assetsReady: rest.ready,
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
    // The page's storage: whether the browser keeps it, another tab holding the game, failed
    // copies and the last one's error.
    storage,
    // Resolves once every copy of a save asked for so far has ended (see storage for failures).
    prefsStored: whenCopied,
  };

  // Offline after the first visit. The service worker, which fetches every file again to keep
  // it, is taken on once the game has all it needs, so that it does not slow the start.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    rest.ready.then(() => {
      navigator.serviceWorker.register('sw.js').then(watchForUpdates).catch((err) => {
        console.warn('Slotwise: no offline copy: ' + err);
      });
    });
  }
})();

// The saves in the browser's storage (IndexedDB), one record a key of the
// game's store, and this tab's claim on them.
//
// Each commit of the store comes here with just the rows it wrote and goes
// into one transaction at once, from inside the handler of the tap that
// made it, with strict durability where the browser offers it. At start
// the rows are read back and handed to the game before it runs.
//
// One tab at a time owns the game: a Web Lock held while the page lives. A
// tab that finds it taken says so and offers to take it over; the tab it is
// taken from stops saving and says so. Every write also reads the owner
// record inside its own transaction, so a write that lands after another
// tab took over (in the moment before the older tab hears of it) is found:
// the older tab then stops, and the owner writes all it holds again, so
// nothing of the older tab's stays mixed in.
(function () {
  'use strict';

  var DB_NAME = 'hollowkey', DB_VERSION = 1, LOCK = 'hollowkey-game';
  // An earlier version kept the whole save folder, under its mount point.
  var FOLDER = '/save';
  var STRICT = { durability: 'strict' };
  var tab = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  var forever = new Promise(function () {});

  var ui = null;                 // the page's notices (hollowkey-page.js)
  var db = null;                 // open, or null: the storage cannot be used
  var read = null;               // what start found: { kv, files, imported }, once read
  var whenRead = [];
  var rows = new Map();          // the game's store as it is now: key -> value
  var files = new Map();         // the save folder's files: path -> text
  var lost = false;              // another tab took the game over
  var rewriteAll = false;        // the next write puts everything (after a failure or a late write)
  var failing = false;
  var importing = false;
  var rowsText = '{}';
  var inFlight = 0, settledWaiters = [];
  var writes = [];               // each write: bytes, tap (the input's time), start, durable (ms)
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('hollowkey-saves') : null;

  function byteLength(text) { return new TextEncoder().encode(text).length; }

  // The time of the input being handled now (the tap that made a commit).
  function inputTime() {
    var e = window.event;
    return e && /^(touch|mouse|pointer|key|click)/.test(e.type) ? e.timeStamp : null;
  }

  // Claims the game for this tab, then opens the storage and reads it.
  function start(notices) {
    ui = notices;
    claim(function () { open(readAll); });
  }

  function claim(then) {
    if (!navigator.locks) { then(); return; }  // the owner record alone keeps the tabs apart
    var took = false, waiting = new AbortController();
    var told = setTimeout(function () { if (!took) ui.busy(takeOver); }, 800);
    function owned() {
      took = true;
      clearTimeout(told);
      ui.unbusy();
      then();
    }
    function request(options) {
      var mine = false;
      navigator.locks.request(LOCK, options, function () {
        if (took) return undefined;
        mine = true;
        owned();
        return forever;  // held while the page lives
      }).then(null, function () {
        if (mine) lose();  // taken over by another tab
        else if (!took && !(options.signal && options.signal.aborted)) owned();  // no lock to be had: play on
      });
    }
    function takeOver() {
      waiting.abort();
      request({ steal: true });
    }
    // Waits while another tab plays; if it closes, this one plays.
    request({ signal: waiting.signal });
  }

  function open(then) {
    var request;
    try {
      request = indexedDB.open(DB_NAME, DB_VERSION);
    } catch (e) {
      unavailable(e);
      then();
      return;
    }
    request.onupgradeneeded = function () {
      ['kv', 'files', 'meta'].forEach(function (name) {
        if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name);
      });
    };
    request.onsuccess = function () {
      db = request.result;
      db.onversionchange = function () { db.close(); };  // a later version upgrades it
      then();
    };
    request.onerror = function () { unavailable(request.error); then(); };
  }

  // Every record of an object store, key to value.
  function collect(store, into) {
    store.openCursor().onsuccess = function (e) {
      var cursor = e.target.result;
      if (!cursor) return;
      into.set(cursor.key, cursor.value);
      cursor.continue();
    };
  }

  // Marks this tab the owner and reads everything, in one transaction: the
  // writes of a tab that owned it before are all in, or all fenced out.
  function readAll() {
    var found = { kv: new Map(), files: new Map(), imported: false };
    if (!db) { finishRead(found); return; }
    var tx;
    try {
      tx = db.transaction(['kv', 'files', 'meta'], 'readwrite', STRICT);
    } catch (e) {
      unavailable(e);
      finishRead(found);
      return;
    }
    var meta = tx.objectStore('meta');
    meta.put(tab, 'owner');
    meta.get('imported').onsuccess = function (e) { found.imported = e.target.result === true; };
    collect(tx.objectStore('kv'), found.kv);
    collect(tx.objectStore('files'), found.files);
    tx.oncomplete = function () { finishRead(found); };
    tx.onabort = function () { unavailable(tx.error); finishRead({ kv: new Map(), files: new Map(), imported: true }); };
  }

  function finishRead(found) {
    read = found;
    rows = found.kv;
    files = found.files;
    var object = {};
    rows.forEach(function (value, key) { object[key] = value; });
    rowsText = JSON.stringify(object);
    whenRead.splice(0).forEach(function (f) { f(); });
  }

  // Before the game runs (the runtime's file system is there): the save
  // folder filled, the earlier version's folder brought back first if it
  // was never imported.
  function fill(done) {
    function withRead() {
      function restoreFiles() {
        files.forEach(function (text, path) {
          try { FS.writeFile(path, text); } catch (e) { console.error('The saved file ' + path + ' could not be restored: ' + e); }
        });
        done();
      }
      if (read.imported || !db) restoreFiles();
      else bringBackFolder(restoreFiles);
    }
    if (read) withRead(); else whenRead.push(withRead);
  }

  function bringBackFolder(done) {
    var there = indexedDB.databases
      ? indexedDB.databases().then(function (list) { return list.some(function (d) { return d.name === FOLDER; }); },
                                   function () { return true; })
      : Promise.resolve(true);
    there.then(function (yes) {
      importing = true;
      if (!yes) { done(); return; }
      FS.mount(IDBFS, {}, FOLDER);
      FS.syncfs(true, function (err) {
        if (err) {
          importing = false;  // tried again at the next start
          console.error('The saves of the earlier version could not be read: ' + err);
        }
        done();
      });
    });
  }

  function unavailable(err) {
    db = null;
    console.error('The browser storage could not be opened: ' + err);
    failed();
  }

  function failed(err) {
    if (err) console.error('The saves could not be written to the browser storage: ' + err);
    if (failing) return;
    failing = true;
    ui.failed();
  }

  function settle() {
    if (--inFlight === 0) settledWaiters.splice(0).forEach(function (f) { f(); });
  }

  // One transaction, started now and committed at once; `put` puts what
  // changed. After a failure, or a late write of another tab, it puts all.
  function write(bytes, put) {
    if (lost) return;
    if (!db) { failed(); return; }
    var all = rewriteAll, tx;
    try {
      tx = db.transaction(['kv', 'files', 'meta'], 'readwrite', STRICT);
    } catch (e) {
      rewriteAll = true;
      failed(e);
      return;
    }
    rewriteAll = false;
    var entry = { bytes: bytes, tap: inputTime(), start: performance.now(), durable: null };
    var owner = tx.objectStore('meta').get('owner');
    if (all) {
      var kv = tx.objectStore('kv'), fs = tx.objectStore('files'), object = {};
      kv.clear();
      fs.clear();
      rows.forEach(function (value, key) { kv.put(value, key); object[key] = value; });
      files.forEach(function (text, path) { fs.put(text, path); object[path] = text; });
      entry.bytes = byteLength(JSON.stringify(object));
    } else {
      put(tx);
    }
    if (tx.commit) tx.commit();
    inFlight++;
    owner.onsuccess = function () { if (owner.result !== tab) lateWrite(); };
    tx.oncomplete = function () {
      entry.durable = performance.now();
      writes.push(entry);
      if (writes.length > 1000) writes.shift();
      if (failing && !lost) { failing = false; ui.saving(); }
      settle();
    };
    tx.onabort = function () {
      rewriteAll = true;
      failed(tx.error);
      settle();
    };
  }

  // This tab wrote after another took over: it stops, and the owner puts
  // all it holds again.
  function lateWrite() {
    lose();
    if (channel) channel.postMessage({ late: tab });
  }
  if (channel) channel.onmessage = function (e) {
    if (!e.data || !e.data.late || lost || !read) return;
    rewriteAll = true;
    write(0, null);
  };

  function lose() {
    if (lost) return;
    lost = true;
    ui.lost(playHere);
  }

  // Takes the game back into this tab: the lock first, then a fresh start
  // from what the other tab saved.
  function playHere() {
    if (!navigator.locks) { location.reload(); return; }
    navigator.locks.request(LOCK, { steal: true }, function () {
      location.reload();
      return forever;
    }).catch(function () { location.reload(); });
  }

  window.hkSaves = {
    start: start,
    fill: fill,
    // What the game reads at start: every row, as one JSON object.
    rows: function () { return rowsText; },
    importing: function () { return importing; },
    // One commit of the game's store: {"erase": bool, "values": {key: value}}.
    keepCommit: function (json) {
      var change = JSON.parse(json);
      if (change.erase) rows.clear();
      Object.keys(change.values).forEach(function (key) { rows.set(key, change.values[key]); });
      write(byteLength(json), function (tx) {
        var kv = tx.objectStore('kv');
        if (change.erase) kv.clear();
        Object.keys(change.values).forEach(function (key) { kv.put(change.values[key], key); });
      });
    },
    // A file of the save folder, as the game has just written it.
    keepFile: function (path) {
      var text;
      try { text = FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return; }
      files.set(path, text);
      write(byteLength(path + text), function (tx) { tx.objectStore('files').put(text, path); });
    },
    // The earlier version's folder is in the rows now: never again. Its
    // other files (the player's settings) are kept as files.
    imported: function () {
      importing = false;
      var names = [];
      try { names = FS.readdir(FOLDER); } catch (e) {}
      names.forEach(function (name) {
        if (name !== 'config.yaml') return;
        try { files.set(FOLDER + '/' + name, FS.readFile(FOLDER + '/' + name, { encoding: 'utf8' })); } catch (e) {}
      });
      write(0, function (tx) {
        tx.objectStore('meta').put(true, 'imported');
        files.forEach(function (text, path) { tx.objectStore('files').put(text, path); });
      });
    },
    // The page is going away or into the background: whatever could not be
    // written yet goes now.
    flush: function () { if (rewriteAll && read) write(0, null); },
    // Resolves once every write so far has ended.
    settled: function () {
      return new Promise(function (resolve) { if (inFlight === 0) resolve(); else settledWaiters.push(resolve); });
    },
    lost: function () { return lost; },
    writes: writes
  };
})();

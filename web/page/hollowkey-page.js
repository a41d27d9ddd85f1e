// The page around HOLLOWKEY: what the game asks of the browser (the saves in
// its storage, links, sharing, the console) and what the browser tells the
// game (language, platform, background, the back button, the mute button).
// Loaded before the game's script, which finds `Module` and `hkPage` here.
(function () {
  'use strict';

  var params = new URLSearchParams(location.search);
  var language = (params.get('lang') || navigator.language || 'en').toLowerCase();
  var lang = language.indexOf('ja') === 0 ? 'ja' : 'en';
  var ua = navigator.userAgent;
  var isIos = /iPhone|iPad|iPod/.test(ua) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  var platform = /Android/i.test(ua) ? 'android' : isIos ? 'ios' : 'linux';
  if (['android', 'ios', 'linux'].indexOf(params.get('platform')) >= 0) platform = params.get('platform');
  document.documentElement.lang = lang;

  var text = {
    copied: lang === 'ja' ? 'クリップボードにコピーしました' : 'Copied to the clipboard',
    notCopied: lang === 'ja' ? 'コピーできませんでした: ' : 'Could not copy: ',
    closed: lang === 'ja' ? 'ゲームを終了しました。再読み込みで再開できます。'
                          : 'The game has closed. Reload the page to play again.'
  };

  var canvas = document.getElementById('canvas');
  var muteButton = document.getElementById('mute');
  var toastBox = document.getElementById('toast');
  var logLines = [];

  // The saves: the folder /save lives in IndexedDB. It is read once before
  // the game starts, and written after every commit of the store; a write
  // asked for while one runs follows it, so the last commit always lands.
  var syncing = false, syncAgain = false, idleWaiters = [];
  function saveStore() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('The saves could not be written to the browser storage: ' + err);
      if (syncAgain) { syncAgain = false; saveStore(); return; }
      var waiters = idleWaiters; idleWaiters = [];
      waiters.forEach(function (w) { w(); });
    });
  }

  function toast(message) {
    toastBox.textContent = message;
    toastBox.classList.add('shown');
    clearTimeout(toast.timer);
    toast.timer = setTimeout(function () { toastBox.classList.remove('shown'); }, 2500);
  }

  function copyToClipboard(all) {
    var copying = navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(all)
                                                                        : Promise.reject(new Error('no clipboard'));
    copying.then(function () { toast(text.copied); }, function () { toast(text.notCopied + all); });
  }

  var quitting = false;
  window.hkPage = {
    saveStore: saveStore,
    openLink: function (url) {
      if (!/^https?:\/\//i.test(url)) { console.error('Not opened, not a web link: ' + url); return; }
      window.open(url, '_blank', 'noopener,noreferrer');
    },
    share: function (message, url) {
      if (navigator.share) {
        navigator.share({ text: message, url: url }).catch(function (e) {
          if (e && e.name !== 'AbortError') copyToClipboard(message + ' ' + url);
        });
      } else {
        copyToClipboard(message + ' ' + url);
      }
    },
    quit: function () {
      quitting = true;
      saveStore();
      var closed = document.getElementById('closed');
      closed.textContent = text.closed;
      closed.style.display = 'flex';
      // Leave as the back key on a phone leaves an app: past our own entry.
      if (platform === 'android') history.go(-2);
    },
    log: function (level, line) {
      logLines.push({ level: level, text: line });
      if (logLines.length > 2000) logLines.shift();
      (level === 2 ? console.error : level === 1 ? console.warn : console.log).call(console, line);
    }
  };

  var ready = false;  // the game's functions answer once its runtime runs
  function call(name) {
    var f = ready && Module['_' + name];
    return f ? f.apply(null, Array.prototype.slice.call(arguments, 1)) : undefined;
  }

  // The app in the background: a hidden tab, a page put away.
  function background(hidden) {
    call('hk_web_background', hidden ? 1 : 0);
    if (hidden) saveStore();
  }
  document.addEventListener('visibilitychange', function () { background(document.hidden); });
  window.addEventListener('pagehide', function () { background(true); });
  window.addEventListener('pageshow', function () { if (!document.hidden) background(false); });

  // Android's back button and gesture: the game's back key, never leaving
  // the page by accident. An entry of our own stays on top of the history.
  if (platform === 'android') {
    history.replaceState({ hollowkey: 'base' }, '');
    history.pushState({ hollowkey: 'game' }, '');
    window.addEventListener('popstate', function () {
      if (quitting) return;
      call('hk_web_back');
      history.pushState({ hollowkey: 'game' }, '');
    });
  }

  function showMute() { muteButton.classList.toggle('muted', call('hk_web_muted') === 1); }
  muteButton.addEventListener('click', function () { call('hk_web_toggle_mute'); showMute(); canvas.focus(); });
  window.addEventListener('keyup', function (e) { if (e.key === 'm' || e.key === 'M') showMute(); });

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('Offline play unavailable: ' + e); });

  // The first picture drawn takes the page's spinner away.
  function watchFirstPicture() {
    var s = window.hollowkey.status();
    if (s && s.pictures > 0) {
      // Faded out, then gone: its turning spinner would keep the page drawing.
      var boot = document.getElementById('boot');
      boot.addEventListener('transitionend', function () { boot.style.display = 'none'; }, { once: true });
      boot.classList.add('gone');
      muteButton.style.display = 'block';
      showMute();
      window.hollowkey.firstFrameMs = performance.now();
      return;
    }
    requestAnimationFrame(watchFirstPicture);
  }

  window.Module = {
    arguments: ['--lang', lang, '--platform', platform],
    canvas: canvas,
    preRun: [function () {
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('saves');
      FS.syncfs(true, function (err) {
        if (err) console.error('The saves could not be read from the browser storage: ' + err);
        removeRunDependency('saves');
      });
    }],
    onRuntimeInitialized: function () {
      ready = true;
      requestAnimationFrame(watchFirstPicture);
    },
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); }
  };

  // What tests and tools may ask of the running game.
  window.hollowkey = {
    lang: lang,
    platform: platform,
    log: logLines,
    status: function () {
      return ready ? JSON.parse(Module.ccall('hk_web_status', 'string', [], [])) : null;
    },
    // An object's tap area on the page, in CSS pixels, or null.
    locate: function (path) {
      var at = ready ? JSON.parse(Module.ccall('hk_web_locate', 'string', ['string'], [path])) : null;
      if (at && at.x !== undefined) {
        var ratio = canvas.width / canvas.getBoundingClientRect().width;
        at.x /= ratio; at.y /= ratio; at.w /= ratio; at.h /= ratio;
      }
      return at;
    },
    // Resolves once every save so far is in the browser's storage.
    saved: function () {
      return new Promise(function (resolve) {
        if (!syncing) resolve(); else idleWaiters.push(resolve);
      });
    }
  };
})();

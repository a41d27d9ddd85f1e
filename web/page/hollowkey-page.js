// The page around HOLLOWKEY: what the game asks of the browser (the saves,
// links, sharing, the console) and what the browser tells the game
// (language, platform, background, the back gesture, the mute button). The
// saves themselves are hollowkey-saves.js. Loaded before the game's script,
// which finds `Module` and `hkPage` here.
(function () {
  'use strict';

  var params = new URLSearchParams(location.search);
  var language = (params.get('lang') || navigator.language || 'en').toLowerCase();
  var lang = language.indexOf('ja') === 0 ? 'ja' : 'en';
  var ua = navigator.userAgent;
  var isIos = /iPhone|iPad|iPod/.test(ua) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  var platform = /Android/i.test(ua) ? 'android' : isIos ? 'ios' : 'linux';
  if (['android', 'ios', 'linux'].indexOf(params.get('platform')) >= 0) platform = params.get('platform');
  // An installed app, opened from the home screen, not a page in a tab.
  var standalone = (window.matchMedia && matchMedia('(display-mode: standalone)').matches) || navigator.standalone === true;
  document.documentElement.lang = lang;

  var ja = lang === 'ja';
  var text = {
    copied: ja ? 'クリップボードにコピーしました' : 'Copied to the clipboard',
    notCopied: ja ? 'コピーできませんでした: ' : 'Could not copy: ',
    closed: ja ? 'ゲームを終了しました。再読み込みで再開できます。' : 'The game has closed. Reload the page to play again.',
    busy: ja ? 'HOLLOWKEYは別のタブで開かれています。' : 'HOLLOWKEY is open in another tab.',
    busyMore: ja ? 'ここで遊ぶと、もう一方のタブは保存をやめます。' : 'Playing here stops the other tab from saving.',
    lost: ja ? 'HOLLOWKEYは別のタブで遊ばれています。' : 'HOLLOWKEY is being played in another tab.',
    lostMore: ja ? 'このタブではもう保存されません。' : 'This tab no longer saves.',
    playHere: ja ? 'このタブで遊ぶ' : 'Play here',
    notSaved: ja ? 'このブラウザに進行を保存できません。ページを開いている間は保持し、保存を続けて試みます。'
                 : 'Progress cannot be saved in this browser. It is kept while the page is open, and saving is tried again.',
    savingAgain: ja ? '進行をまた保存できるようになりました' : 'Progress is being saved again',
    update: ja ? '新しいバージョン: タップして更新' : 'New version: tap to update'
  };

  var canvas = document.getElementById('canvas');
  var muteButton = document.getElementById('mute');
  var toastBox = document.getElementById('toast');
  var notice = document.getElementById('notice');
  var updateButton = document.getElementById('update');
  var logLines = [];

  function toast(message) {
    toastBox.textContent = message;
    toastBox.classList.add('shown');
    clearTimeout(toast.timer);
    toast.timer = setTimeout(function () { toastBox.classList.remove('shown'); }, 2500);
  }

  // A notice over the whole page, with one button; null hides it.
  function showNotice(lines, button, action) {
    if (!lines) { notice.style.display = 'none'; return; }
    notice.textContent = '';
    lines.forEach(function (line) {
      var p = document.createElement('p');
      p.textContent = line;
      notice.appendChild(p);
    });
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = button;
    b.addEventListener('click', function () { b.disabled = true; action(); });
    notice.appendChild(b);
    notice.style.display = 'flex';
  }

  function copyToClipboard(all) {
    var copying = navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(all)
                                                                        : Promise.reject(new Error('no clipboard'));
    copying.then(function () { toast(text.copied); }, function () { toast(text.notCopied + all); });
  }

  var ready = false;  // the game's functions answer once its runtime runs
  function call(name) {
    var f = ready && Module['_' + name];
    return f ? f.apply(null, Array.prototype.slice.call(arguments, 1)) : undefined;
  }

  // The saves: this tab's claim first, the rows read while the game loads.
  hkSaves.start({
    busy: function (takeOver) { showNotice([text.busy, text.busyMore], text.playHere, takeOver); },
    unbusy: function () { showNotice(null); },
    lost: function (playHere) {
      showNotice([text.lost, text.lostMore], text.playHere, playHere);
      background(true);
    },
    failed: function () { toast(text.notSaved); },
    saving: function () { toast(text.savingAgain); }
  });

  var closing = false;
  window.hkPage = {
    saves: hkSaves.rows,
    keepCommit: hkSaves.keepCommit,
    keepFile: hkSaves.keepFile,
    importing: hkSaves.importing,
    imported: hkSaves.imported,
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
    // The back key on the title: an installed app closes, as an app does;
    // a page in a browser tab stays on the title.
    quit: function () {
      if (!standalone) return false;
      closing = true;
      hkSaves.flush();
      var closed = document.getElementById('closed');
      closed.textContent = text.closed;
      closed.style.display = 'flex';
      window.close();
      history.back();  // past the guard: the next back leaves the app
      return true;
    },
    log: function (level, line) {
      logLines.push({ level: level, text: line });
      if (logLines.length > 2000) logLines.shift();
      (level === 2 ? console.error : level === 1 ? console.warn : console.log).call(console, line);
    }
  };

  // The app in the background: a hidden tab, a page put away. Whatever the
  // saves hold back goes then. A tab that another took over stays paused.
  function background(hidden) {
    call('hk_web_background', hidden || hkSaves.lost() ? 1 : 0);
    if (hidden) hkSaves.flush();
  }
  document.addEventListener('visibilitychange', function () { background(document.hidden); });
  window.addEventListener('pagehide', function () { background(true); });
  window.addEventListener('pageshow', function () { if (!document.hidden) background(false); });

  // The back button and gesture, on every platform: an entry of our own
  // stays on top of the history and catches it. The game takes it as its
  // back key, which acts where the platform has one (Android); elsewhere
  // the page just stays.
  if (!history.state || history.state.hollowkey !== 'game') {  // a reload keeps its entries
    history.replaceState({ hollowkey: 'base' }, '');
    history.pushState({ hollowkey: 'game' }, '');
  }
  window.addEventListener('popstate', function () {
    if (closing) return;
    call('hk_web_back');
    history.pushState({ hollowkey: 'game' }, '');
  });

  // Sound: browsers start an audio context only from an event that carries
  // the player's activation (a touch's end, a click, a key), not from a
  // touch's start. The game's context is resumed, or made, there.
  function wakeSound() {
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    hkSound.wake();
  }
  ['touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wakeSound, { capture: true, passive: true });
  });

  function showMute() { muteButton.classList.toggle('muted', call('hk_web_muted') === 1); }
  muteButton.addEventListener('click', function () { call('hk_web_toggle_mute'); showMute(); canvas.focus(); });
  window.addEventListener('keyup', function (e) { if (e.key === 'm' || e.key === 'M') showMute(); });

  // A new version: its service worker waits until this page lets it take
  // over. The title says so (never the room); a tap there updates.
  var waitingWorker = null, updateTimer = 0, updating = false;
  function offerUpdate(worker) {
    waitingWorker = worker;
    if (!updateTimer) updateTimer = setInterval(placeUpdate, 500);
    placeUpdate();
  }
  function placeUpdate() {
    var s = ready && window.hollowkey.status();
    updateButton.style.display = waitingWorker && s && s.scene === 'title' && !hkSaves.lost() ? 'block' : 'none';
  }
  updateButton.textContent = text.update;
  updateButton.addEventListener('click', function () {
    if (!waitingWorker || updating) return;
    updating = true;
    updateButton.disabled = true;
    hkSaves.settled().then(function () { waitingWorker.postMessage('hollowkey-update'); });
  });
  function watchUpdates(registration) {
    function check() {
      if (registration.waiting && navigator.serviceWorker.controller) offerUpdate(registration.waiting);
    }
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      if (worker) worker.addEventListener('statechange', function () { if (worker.state === 'installed') check(); });
    });
    check();
    // A page kept open for days looks again whenever it comes back.
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden) registration.update().catch(function () {});
    });
  }

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').then(watchUpdates, function (e) { console.warn('Offline play unavailable: ' + e); });
    navigator.serviceWorker.addEventListener('controllerchange', function () { if (updating) location.reload(); });
  }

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

  // The build names its files after their contents (web/make_site.sh).
  var builtNames = window.hkFiles || {};
  window.Module = {
    arguments: ['--lang', lang, '--platform', platform],
    canvas: canvas,
    locateFile: function (path, prefix) { return (prefix || '') + (builtNames[path] || path); },
    preRun: [function () {
      FS.mkdir('/save');
      addRunDependency('saves');
      hkSaves.fill(function () { removeRunDependency('saves'); });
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
    standalone: standalone,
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
    // A text of the save store, read and written as the game does.
    storeText: function (key) { return Module.ccall('hk_web_store_text', 'string', ['string'], [key]); },
    setStoreText: function (key, value) { Module.ccall('hk_web_set_store_text', null, ['string', 'string'], [key, value]); },
    // Each write to the browser's storage: its bytes, the time of the input
    // that made it, when it started and when it was durable (ms).
    writes: hkSaves.writes,
    // Resolves once every save so far is in the browser's storage.
    saved: hkSaves.settled
  };
})();

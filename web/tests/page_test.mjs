// The page around the game in a real browser, as an Android phone and an
// iPhone show it: the back gesture at the title, in the room and at a
// panel never leaves the page (on Android it is the game's back key; an
// installed app's title may close); the sound starts from the first touch
// under the activation rules of real phones, and is played by the browser
// (the room's music looping while the page rests, muted, held while
// hidden, decoded by the game where the browser cannot); and a new build
// deployed over
// an old one under long caching arrives, offered on the title only.
//
//   node page_test.mjs SITE_DIR WORK_DIR SOURCE_ROOT GAME_BUILD_DIR
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { check, failed, Game, launch, phones, serveSite } from './phone.mjs';

const [siteDir, work, sourceRoot, gameBuild] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const started = Date.now();

// Real phones start an audio context only from a call made while the
// player's activation is live; headless Chromium starts any. This makes the
// page's contexts start suspended and resume only under that rule, and
// notes each call.
function strictAudio() {
  const Real = window.AudioContext;
  window.resumeCalls = [];
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      Real.prototype.suspend.call(this);
    }
    resume() {
      const active = navigator.userActivation.isActive;
      window.resumeCalls.push({ active, event: window.event ? window.event.type : null });
      return active ? Real.prototype.resume.call(this) : Promise.resolve();
    }
  };
}

async function stays(g, url, what) {
  await g.page.goBack();
  await g.frames(30);
  const page = await g.evaluate(() => ({
    guard: history.state && history.state.hollowkey,
    closed: document.getElementById('closed').style.display === 'flex',
  }));
  check(g.page.url().startsWith(url) && page.guard === 'game' && !page.closed,
        `${what}: the page stays, its guard on top (${g.page.url()}, ${JSON.stringify(page)})`);
}

const shownNow = async (g, p) => (await g.locate(p))?.active === true;

async function phone(browser, url, name) {
  const context = await browser.newContext({ ...phones[name] });
  await context.addInitScript(strictAudio);
  const g = new Game(await context.newPage(), { gestureless: true });
  await g.page.goto(url);
  await g.toTitle();
  const android = name === 'android';

  // The first touch starts the sound, from inside the touch's end.
  const before = await g.evaluate(() => hkSound.context().state);
  await g.tap('/Screen/GUITitle/NewGame');
  await g.until('the sound to run', () => g.evaluate(() => hkSound.context().state === 'running'), 10)
    .catch(() => {});
  const sound = await g.evaluate(() => ({ state: hkSound.context().state, calls: window.resumeCalls }));
  check(before === 'suspended' && sound.state === 'running' && sound.calls.length > 0 && sound.calls.every((c) => c.active),
        `${name}: the first touch starts the sound, each resume while the activation is live (${before} -> ${JSON.stringify(sound)})`);
  await g.tap('/Screen/GUIHowTo/Back');

  // The title: the page stays, the game goes on.
  await stays(g, url, `${name}, the title`);
  check(await shownNow(g, '/Screen/GUITitle/NewGame'), `${name}: still the title screen`);

  // The room: Android's back key leaves it for the title; an iPhone stays.
  await g.newGame();
  await stays(g, url, `${name}, the room`);
  if (android) await g.scene('title');
  else check((await g.status()).scene === 'main' && await shownNow(g, '/Frames/walls/N'), 'iphone: still in the room, at the same wall');

  // A panel: the same.
  if (android) {
    await g.closeInterstitial();
    await g.tap('/Screen/GUITitle/Continue');
    await g.scene('main');
  }
  await g.tap('/Frames/walls/N/hsDarts');
  await g.shown('/Frames/north/Darts/Darts/k7');
  await stays(g, url, `${name}, a panel`);
  if (android) await g.scene('title');
  else check(await shownNow(g, '/Frames/north/Darts/Darts/k7'), 'iphone: still at the panel');
  check(g.errors.length === 0, `${name}: no error in the page's console${g.errors.length ? ': ' + g.errors.join(' | ') : ''}`);
  await context.close();
}

// An installed app (display-mode standalone): the title's back closes it,
// as an Android app's does.
async function installed(browser, url) {
  const context = await browser.newContext({ ...phones.android });
  await context.addInitScript(() => {
    const real = window.matchMedia.bind(window);
    window.matchMedia = (q) => (/display-mode:\s*standalone/.test(q) ? { matches: true, media: q } : real(q));
  });
  const g = new Game(await context.newPage());
  await g.page.goto(url);
  await g.toTitle();
  await g.page.goBack();
  const closed = await g.until('the game to close', () => g.page.evaluate(() =>
    document.getElementById('closed').style.display === 'flex' && history.state?.hollowkey === 'base'), 30).catch(() => false);
  check(closed, 'an installed app: back on the title closes the game, past the guard');
  await context.close();
}

// The sound, played by the browser: the room's music loops while the page
// rests; the mute silences it and the game says it still plays; a hidden
// page holds it and its return goes on; a browser that cannot decode Ogg
// Vorbis (older Safari) gets the game's own decode, the same clip.
async function sound(browser, url) {
  const music = 'bgm_room.ogg';
  const clipOf = (g) => g.evaluate(async (clip) => {
    const b = await hkSound.decoded(clip);
    let peak = 0;
    for (const x of b.getChannelData(0)) peak = Math.max(peak, Math.abs(x));
    return { frames: b.length, channels: b.numberOfChannels, rate: b.sampleRate, peak };
  }, music);
  const room = async (refuse) => {
    const context = await browser.newContext({ ...phones.android, locale: 'en-US' });
    if (refuse) await context.addInitScript(() => {
      AudioContext.prototype.decodeAudioData = function (bytes, ok, fail) {
        const e = new DOMException('Unable to decode audio data', 'EncodingError');
        if (fail) setTimeout(() => fail(e));
        return Promise.reject(e);
      };
    });
    const g = new Game(await context.newPage());
    await g.page.goto(url);
    await g.toTitle();
    await g.newGame();
    await g.until('the page to rest', async () => (await g.status()).resting, 30);
    return { context, g };
  };
  const playing = (g) => g.evaluate(() => ({ state: hkSound.context().state, voices: hkSound.voices(), gain: hkSound.gain() }));

  const { context, g } = await room(false);
  const still = await playing(g);
  check(still.state === 'running' && still.voices === 1 && still.gain > 0 && (await g.status()).resting,
        `the still room rests with its music playing (${JSON.stringify(still)})`);
  await g.page.keyboard.press('m');
  const muted = await playing(g);
  await g.page.keyboard.press('m');
  check(muted.gain === 0 && muted.voices === 1 && (await playing(g)).gain === still.gain,
        `the mute silences the music, which plays on, and unmuting brings it back (${JSON.stringify(muted)})`);
  const shown = (hidden) => g.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await shown(true);
  const away = await g.until('the sound to hold', async () => ((await playing(g)).state === 'suspended' ? playing(g) : null), 10)
    .catch(() => playing(g));
  await shown(false);
  const back = await g.until('the sound to go on', async () => ((await playing(g)).state === 'running' ? playing(g) : null), 10)
    .catch(() => playing(g));
  check(away.state === 'suspended' && back.state === 'running' && back.voices === 1,
        `a hidden page holds the sound, and it goes on when shown (${JSON.stringify(away)} -> ${JSON.stringify(back)})`);
  const browserDecode = await clipOf(g);
  await context.close();

  const refused = await room(true);
  const own = await playing(refused.g);
  const ownClip = await clipOf(refused.g);
  check(own.voices === 1 && refused.g.errors.length === 0 && ownClip.channels === browserDecode.channels &&
        Math.abs(ownClip.frames / ownClip.rate - browserDecode.frames / browserDecode.rate) < 0.05 &&
        Math.abs(ownClip.peak - browserDecode.peak) < 0.05,
        `a browser without Ogg Vorbis plays the music from the game's own decode, the same clip ` +
        `(${JSON.stringify(ownClip)} against ${JSON.stringify(browserDecode)}${refused.g.errors.length ? '; ' + refused.g.errors.join(' | ') : ''})`);
  await refused.context.close();
}

const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Long caching (a year) on every file but the service worker: a new build
// arrives whole, is offered on the title and never in the room, and after
// the tap the page and the cache hold only the new bytes.
async function update(browser) {
  const v1 = path.join(work, 'v1'), v2 = path.join(work, 'v2');
  fs.cpSync(siteDir, v1, { recursive: true });
  const site = await serveSite(v1, (name) => ({ 'Cache-Control': name === '/sw.js' ? 'no-cache' : 'max-age=31536000' }));
  const context = await browser.newContext({ ...phones.android });
  const g = new Game(await context.newPage());
  await g.page.goto(site.url);
  await g.page.evaluate(() => navigator.serviceWorker.ready);
  await g.page.reload();
  await g.toTitle();

  // The next build: the page's script changed, the rest as it was.
  const root2 = path.join(work, 'root2');
  fs.mkdirSync(path.join(root2, 'web'), { recursive: true });
  fs.cpSync(path.join(sourceRoot, 'web', 'page'), path.join(root2, 'web', 'page'), { recursive: true });
  fs.appendFileSync(path.join(root2, 'web', 'page', 'hollowkey-page.js'), '\nwindow.hkBuild = 2;\n');
  fs.symlinkSync(path.join(sourceRoot, 'assets'), path.join(root2, 'assets'));
  fs.cpSync(v1, v2, { recursive: true });
  execFileSync(path.join(sourceRoot, 'web', 'make_site.sh'), [root2, gameBuild, v2]);
  site.root = v2;
  await g.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));

  const notice = () => g.page.evaluate(() => {
    const b = document.getElementById('update');
    return b.style.display === 'block' ? b.textContent : '';
  });
  const offered = await g.until('the update offered', notice, 60).catch(() => '');
  check(offered === 'New version: tap to update', `the title offers the new version ("${offered}")`);
  await g.newGame();
  await g.frames(60);
  check(await notice() === '', 'not in the room');
  await g.page.goBack();
  await g.scene('title');
  await g.closeInterstitial();
  check(await g.until('the offer again', notice, 10).catch(() => '') !== '', 'back on the title, offered again');

  await g.page.click('#update');
  await g.until('the new version', () => g.page.evaluate(() => window.hkBuild === 2), 60).catch(() => {});
  check(await g.page.evaluate(() => window.hkBuild) === 2, 'the tap brings the new version');
  await g.toTitle();
  const cached = await g.page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('hollowkey-'));
    const cache = await caches.open(names[0]);
    const out = { names, files: {} };
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const hash = await crypto.subtle.digest('SHA-256', bytes);
      out.files[new URL(request.url).pathname] = [...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, '0')).join('');
    }
    return out;
  });
  const stale = Object.entries(cached.files).filter(([name, hash]) =>
    hash !== sha(fs.readFileSync(path.join(v2, name === '/' ? 'index.html' : name))));
  check(cached.names.length === 1 && Object.keys(cached.files).length >= 10 && stale.length === 0,
        `one cache, every file the new build's bytes (${cached.names.length} cache(s), ${Object.keys(cached.files).length} files, stale: ${stale.map(([n]) => n).join(' ') || 'none'})`);
  check(g.errors.length === 0, `update: no error in the page's console${g.errors.length ? ': ' + g.errors.join(' | ') : ''}`);
  await context.close();
  await site.close();
}

const browser = await launch();
const site = await serveSite(siteDir);
try {
  await phone(browser, site.url, 'android');
  await phone(browser, site.url, 'iphone');
  await installed(browser, site.url);
  await sound(browser, site.url);
  await update(browser);
} catch (e) {
  check(false, String(e.stack || e));
} finally {
  await browser.close();
  await site.close();
}
console.log(`page: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${failed() === 0 ? 'page test passed' : `page test: ${failed()} check(s) failed`}`);
process.exit(failed() === 0 ? 0 : 1);

// What the browser tests share: the site served from this machine, Debian's
// Chromium (driven by playwright-core, or started as a process of our own
// when a test kills it), the phones it plays, and a driver that touches the
// game where a player would.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));

// The driver from the build's own node_modules (HK_NODE_MODULES).
export const { chromium } = createRequire(path.join(process.env.HK_NODE_MODULES || '', 'x'))('playwright-core');

const ua = {
  android: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
  iphone: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1',
};
export const phones = {
  android: { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, userAgent: ua.android },
  iphone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, userAgent: ua.iphone },
};

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  throw new Error('no chromium on PATH (or set CHROMIUM)');
}

const root = process.getuid?.() === 0;
export const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                             '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];

export function launch() {
  // Chromium refuses to run as root with its sandbox.
  return chromium.launch({ executablePath: findChromium(), chromiumSandbox: !root, args: chromiumArgs });
}

// Chromium as a process of our own over a profile folder, so that a test
// can kill it as a phone kills an app: `kill()` ends its whole process
// group at once (SIGKILL), `close()` ends it as a player would.
export async function ownChromium(profile) {
  const args = [...chromiumArgs, '--headless', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
                '--window-size=412,915', ...(root ? ['--no-sandbox'] : []), 'about:blank'];
  const child = spawn(findChromium(), args, { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const ws = await new Promise((resolve, reject) => {
    let seen = '';
    child.stderr.on('data', (d) => {
      seen += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (m) resolve(m[1]);
    });
    child.once('exit', (code) => reject(new Error(`chromium stopped (${code}): ${seen.slice(-500)}`)));
  });
  const browser = await chromium.connectOverCDP(ws);
  return {
    browser,
    context: browser.contexts()[0],
    kill() {
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone already */ }
      return exited;
    },
    async close() {
      // Closing a browser one is connected to only disconnects: ask it to quit.
      await browser.newBrowserCDPSession().then((s) => s.send('Browser.close')).catch(() => {});
      const late = setTimeout(() => { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ } }, 10000);
      await exited;
      clearTimeout(late);
    },
  };
}

// The built site served on a free port of this machine by ./play --web's
// own server (web/serve.py): its compressed forms, as a deployment sends
// them.
export function serveBuilt(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(here, '..', 'serve.py'), dir, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (d) => resolve({ server, url: d.toString().trim().split('\n')[0] }));
    server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// A static server of the site on a free port of this machine. `headers`
// gives each answer's extra headers from its path; `root` may change
// between requests (a new build deployed over the old).
export function serveSite(dir, headers = () => ({ 'Cache-Control': 'no-cache' })) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
                  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream' };
  const site = { root: dir, requests: [] };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(site.root, path.normalize(name));
    site.requests.push(name);
    if (!file.startsWith(site.root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', ...headers(name) });
    res.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    site.url = `http://127.0.0.1:${server.address().port}/`;
    site.close = () => new Promise((r) => server.close(r));
    resolve(site);
  }));
}

let failures = 0;
export function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
  return ok;
}
export function failed() { return failures; }

// The game in one page: its state by the page's hooks, and taps where a
// player's finger would land. Waits count the game's frames, not wall time,
// with generous deadlines: a loaded machine draws few frames.
//
// `gestureless`: the driver's own questions to the page carry no user
// activation (the driver's usual evaluation grants it, as if the player
// had touched the page), so that only the taps do.
export class Game {
  constructor(page, { touch = true, gestureless = false } = {}) {
    this.page = page;
    this.touchscreen = touch;
    this.gestureless = gestureless;
    this.errors = [];
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  async evaluate(fn, arg) {
    if (!this.gestureless) return this.page.evaluate(fn, arg);
    this.cdp ||= await this.page.context().newCDPSession(this.page);
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', {
      expression: `(${fn})(${JSON.stringify(arg ?? null)})`, returnByValue: true, awaitPromise: true, userGesture: false });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    return result.value;
  }

  status() { return this.evaluate(() => window.hollowkey && window.hollowkey.status()); }
  locate(p) { return this.evaluate((p) => window.hollowkey.locate(p), p); }

  async until(what, test, seconds = 120) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const v = await test().catch(() => undefined);
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.page.waitForTimeout(50);
    }
  }

  async frames(n) {
    const start = (await this.status()).frames;
    await this.until(`${n} frames`, async () => (await this.status()).frames >= start + n);
  }

  scene(name) { return this.until(`the scene ${name}`, async () => (await this.status())?.scene === name); }

  shown(p) {
    return this.until(`${p} shown`, async () => {
      const at = await this.locate(p);
      return at?.active ? at : null;
    });
  }

  // A tap on the object, then two frames; `settle: false` returns as soon
  // as the tap is in (for what must happen right after it).
  async tap(p, { settle = true } = {}) {
    const at = await this.shown(p);
    if (this.touchscreen) await this.page.touchscreen.tap(at.x, at.y);
    else await this.page.mouse.click(at.x, at.y);
    if (settle) await this.frames(2);
  }

  // From a fresh page to the title, past the spinner.
  async toTitle() {
    await this.until('the first picture', async () => (await this.status())?.pictures > 0);
    await this.scene('title');
  }

  // A new game, into the room's first view (past CONTINUE, when a game is saved).
  async newGame() {
    if (!(await this.locate('/Screen/GUITitle/NewGame'))?.active) await this.tap('/Screen/GUITitle/ArrowL');
    await this.tap('/Screen/GUITitle/NewGame');
    await this.tap('/Screen/GUIHowTo/Start');
    await this.scene('main');
    await this.shown('/Frames/walls/N');
  }

  // The darts cabinet opened (7 2 9 4 OK, any key): its red gem lies there.
  async openDarts() {
    await this.tap('/Frames/walls/N/hsDarts');
    for (const k of ['k7', 'k2', 'k9', 'k4', 'kok']) {
      await this.tap(`/Frames/north/Darts/Darts/${k}`);
      await this.frames(30);
    }
    await this.tap('/Frames/north/Darts/Darts/k0');
    await this.shown('/Frames/north/DartsOpen/hsGemRed');
  }

  // The interstitial that leaving the room asks for, closed once it shows
  // (its load takes 1.5 s of game time; it may not come at all offline).
  async closeInterstitial() {
    const close = '/HouseAds/Interstitial/Close';
    const start = (await this.status()).frames;
    await this.until('the interstitial', async () =>
      (await this.locate(close))?.active || (await this.status()).frames > start + 240);
    if ((await this.locate(close))?.active) await this.tap(close);
  }

  saved() { return this.evaluate(() => window.hollowkey.saved()); }
}

// The saved rows as they lie in the browser's storage, read by the page of
// the site itself (any page of its origin), without the game.
export function storedRows(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('hollowkey');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const rows = {};
      const tx = open.result.transaction('kv');
      tx.objectStore('kv').openCursor().onsuccess = (e) => {
        const c = e.target.result;
        if (!c) return;
        rows[c.key] = c.value;
        c.continue();
      };
      tx.oncomplete = () => { open.result.close(); resolve(rows); };
    };
  }));
}

// Kill trials: a browser whose profile holds a game with the darts cabinet
// open, its red gem still inside (made once, then copied for each trial).
const gem = '/Frames/north/DartsOpen/hsGemRed';
export async function killTemplate(site, profile) {
  const c = await ownChromium(profile);
  const g = new Game(await c.context.newPage(), { touch: false });
  await g.page.goto(site.url);
  await g.toTitle();
  await g.newGame();
  await g.openDarts();
  await g.saved();
  await c.close();
  return profile;
}

// The gem picked up, the whole browser killed `delay` ms after the tap,
// then started again over the same profile: what did it keep? `kept`: the
// pickup; `whole`: the progress before it is all there, and the pickup all
// there or not at all.
export async function killTrial(site, template, profile, delay) {
  fs.rmSync(profile, { recursive: true, force: true });
  fs.cpSync(template, profile, { recursive: true, verbatimSymlinks: true });
  const c = await ownChromium(profile);
  const g = new Game(await c.context.newPage(), { touch: false });
  await g.page.goto(site.url);
  await g.toTitle();
  await g.tap('/Screen/GUITitle/Continue');
  await g.shown(gem);
  await g.frames(10);
  await g.tap(gem, { settle: false });
  const tapped = Date.now();
  await new Promise((resolve) => setTimeout(resolve, delay));
  const after = Date.now() - tapped;
  await c.kill();
  const again = await ownChromium(profile);
  const page = await again.context.newPage();
  await page.goto(site.url);
  const rows = await storedRows(page);
  await again.close();
  const picked = rows.isvGemRed === 0;
  const inBar = /(^|,)GemRed(,|$)/.test(rows.Items || '');
  return { kept: picked && inBar, whole: rows.Darts_isCleared === 1 && picked === inBar, after,
           state: `isvGemRed=${rows.isvGemRed} Items=${JSON.stringify(rows.Items)} Darts_isCleared=${rows.Darts_isCleared}` };
}

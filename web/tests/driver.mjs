// What the browser test and the web measures share: the site served on
// this machine by the same server as ./play --web, Debian's Chromium as a
// phone, and the game's own hooks in the page (window.hollowkey).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.join(here, '..');
// The driver from the build's own node_modules (HK_NODE_MODULES).
export const { chromium } = createRequire(path.join(process.env.HK_NODE_MODULES || '', 'x'))('playwright-core');

// The site on a free port of this machine.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(webDir, 'serve.py'), site, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (d) => resolve({ server, url: d.toString().trim().split('\n')[0] }));
    server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  throw new Error('no chromium on PATH (or set CHROMIUM)');
}

// Headless, with sound only after a gesture, as on a phone.
export function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    chromiumSandbox: process.getuid?.() !== 0,  // Chromium refuses to run as root with its sandbox
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
}

// An Android phone (412 x 915 at 2.625) and an iPhone (390 x 844 at 3).
export const phones = {
  android: {
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
  },
  iphone: {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Mobile/15E148 Safari/604.1',
  },
};

// The game's hooks in a page, polled until what is awaited comes (the
// deadlines are generous: a loaded machine draws few frames).
export function gameIn(page) {
  const status = () => page.evaluate(() => window.hollowkey && window.hollowkey.status());
  const locate = (p) => page.evaluate((p) => window.hollowkey.locate(p), p);
  async function until(what, test, seconds = 120) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const v = await test().catch(() => undefined);
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await page.waitForTimeout(50);
    }
  }
  const scene = (name) => until(`the scene ${name}`, async () => (await status())?.scene === name);
  const shown = (p) => until(`${p} shown`, async () => {
    const at = await locate(p);
    return at?.active ? at : null;
  });
  // A tap where a player's finger would land on it.
  async function tap(p) {
    const at = await shown(p);
    await page.touchscreen.tap(at.x, at.y);
  }
  return { status, locate, until, scene, shown, tap };
}


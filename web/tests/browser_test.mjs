// The game in a real browser, as a phone shows it: Debian's Chromium
// headless with a phone's screen (390 x 844 at device scale 3, touch).
// Loading spinner, title, NEW GAME, START, the room, two other views, an
// item picked from the darts cabinet, the volume down and the sound muted,
// a text with control bytes and non-ASCII text put in the store; a second
// tab taking the game over, starting from all of it; a reload, the sound as
// it was, CONTINUE, the item still in the bar; the browser's back button as
// the back key; the same in Japanese. Pictures of the same moments must match the native game's
// headless ones; the page's console must show no error.
//
//   node browser_test.mjs SITE_DIR NATIVE_SHOTS_DIR IMGDIFF WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { launch, serveBuilt } from './phone.mjs';

const [site, nativeShots, imgdiff, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
  return ok;
}

const { server, url } = await serveBuilt(site);
const browser = await launch();

const phone = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
};

async function run(lang) {
  const context = await browser.newContext({ ...phone, locale: lang === 'ja' ? 'ja-JP' : 'en-US' });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  const tag = (name) => (lang === 'ja' ? `${name}-ja` : name);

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
  // Game frames, not wall time: the game has run this many more frames.
  // (The deadlines above are generous: a loaded machine draws few frames.)
  async function frames(n) {
    const start = (await status()).frames;
    await until(`${n} frames`, async () => (await status()).frames >= start + n);
  }
  const scene = (name) => until(`the scene ${name}`, async () => (await status())?.scene === name);
  const shown = (p) => until(`${p} shown`, async () => {
    const at = await locate(p);
    return at?.active ? at : null;
  });
  async function touch(p) {
    const at = await shown(p);
    await page.touchscreen.tap(at.x, at.y);
    await frames(2);
  }
  async function picture(name) {
    const file = path.join(work, `${tag(name)}.png`);
    // The game's picture, without the page's own mute button over it.
    await page.evaluate(() => { document.getElementById('mute').style.visibility = 'hidden'; });
    await page.locator('#canvas').screenshot({ path: file });
    await page.evaluate(() => { document.getElementById('mute').style.visibility = ''; });
    const native = path.join(nativeShots, lang, `${name}.png`);
    let out = '';
    let ok = true;
    try {
      out = execFileSync(imgdiff, [native, file, path.join(work, `${tag(name)}-diff.png`)]).toString();
    } catch (e) {
      ok = false;
      out = String(e.stdout || e);
    }
    check(ok, `the picture of ${tag(name)} matches the native one (${out.trim().split(': ').slice(-2).join(': ')})`);
  }

  const started = Date.now();
  await page.goto(url);
  await until('the first picture', async () => (await status())?.pictures > 0);
  check((await status()).scene === 'loading', `${lang}: the loading scene shows first`);
  const firstFrame = await page.evaluate(() => window.hollowkey.firstFrameMs);
  check(await page.evaluate(() => window.hollowkey.lang) === lang, `${lang}: the page takes the browser's language`);

  await scene('title');
  await frames(60);
  await picture('title');
  await touch('/Screen/GUITitle/NewGame');
  await touch('/Screen/GUIHowTo/Start');
  await scene('main');
  await shown('/Frames/walls/N');
  await frames(60);
  await picture('room-N');
  await touch('/Frames/walls/N/arrowR');
  await shown('/Frames/walls/E');
  await frames(30);
  await picture('room-E');
  await touch('/Frames/walls/E/arrowR');
  check(Boolean(await shown('/Frames/walls/S')), `${lang}: the arrows turn to the south wall`);
  await touch('/Frames/walls/S/arrowL');
  await touch('/Frames/walls/E/arrowL');
  await shown('/Frames/walls/N');

  if (lang === 'en') {
    // The darts cabinet: 7 2 9 4 OK, any key; the red gem into the bar.
    await touch('/Frames/walls/N/hsDarts');
    for (const k of ['k7', 'k2', 'k9', 'k4', 'kok']) {
      await touch(`/Frames/north/Darts/Darts/${k}`);
      await frames(30);
    }
    await touch('/Frames/north/Darts/Darts/k0');
    await touch('/Frames/north/DartsOpen/hsGemRed');
    await touch('/GUICommon/ItemManager/ItemDetail/close');
    const slot = '/GUICommon/ItemManager/slots/slot0/item_img';
    const before = await locate(slot);
    check(before?.active && /GemRed/.test(before.picture || ''), `the red gem is in the first slot (${before?.picture})`);

    // The sound as the player sets it, by the - key and the page's mute
    // button: kept in the user's settings, in the same storage.
    await page.keyboard.press('Minus');
    await until('the volume one step down', async () => (await status()).volume === 0.7);
    await page.click('#mute');
    check((await status()).muted, 'the mute button mutes');

    // A text with control bytes, quotes and non-ASCII text, through the
    // bridge both ways: into the store, to the browser's storage as the
    // commit's JSON, and back into another tab's store at its start.
    const awkward = 'tab\t esc\x1b del\x7f "quote" back\\slash </script> \u2028 日本語 🗝';
    await page.evaluate((v) => window.hollowkey.setStoreText('bridge-test', v), awkward);

    // Every save, the sound settings too, is in the browser's storage once
    // its write has ended: a second tab opened now starts from it, once it
    // takes the game over (a reload alone would not tell, since leaving
    // the page writes too).
    await page.evaluate(() => window.hollowkey.saved());
    const soundIn = async (p) => {
      const end = Date.now() + 120000;
      let s = null;
      while (!(s && s.pictures > 0) && Date.now() < end) {
        await p.waitForTimeout(50);
        s = await p.evaluate(() => window.hollowkey && window.hollowkey.status()).catch(() => null);
      }
      const button = await p.evaluate(() => document.getElementById('mute').classList.contains('muted'));
      return { muted: s?.muted, volume: s?.volume, button };
    };
    const second = await context.newPage();
    second.on('pageerror', (e) => errors.push(String(e)));
    await second.goto(url);
    await second.locator('#notice button').click({ timeout: 60000 });
    const kept = await soundIn(second);
    check(kept.muted === true && kept.volume === 0.7 && kept.button,
          `a second tab, taking the game over, starts muted at 0.7, the button muted (${JSON.stringify(kept)})`);
    const through = await second.evaluate(() => window.hollowkey.storeText('bridge-test'));
    check(through === awkward, `the awkward text came back through the bridge whole (${JSON.stringify(through)})`);
    await second.close();
    await page.reload();
    await scene('title');
    const reloaded = await soundIn(page);
    check(reloaded.muted === true && reloaded.volume === 0.7 && reloaded.button,
          `after a reload the sound is still muted and at 0.7 (${JSON.stringify(reloaded)})`);
    await touch('/Screen/GUITitle/Continue');
    await scene('main');
    await shown('/Frames/north/DartsOpen');  // where the player was
    const after = await locate(slot);
    check(after?.active && after.picture === before.picture, `after a reload, CONTINUE: the red gem is still in the bar`);

    // Android's back: the game's back key, the page stays. The house
    // interstitial comes up over the room as it goes and stays over the title.
    const heap = () => page.evaluate(() => Module.HEAP8.length / 1048576);
    const inRoom = await heap();
    await page.goBack();
    await scene('title');
    check(page.url().startsWith(url), 'the back button brought the title, and the page stayed');
    check(Boolean(await shown('/HouseAds/Interstitial')), 'the house interstitial shows over the title');
    await frames(30);
    const atAd = await heap();
    console.log(`measure: first frame ${Math.round(firstFrame)} ms after navigation; wasm heap ${inRoom.toFixed(1)} MiB in the room, ` +
                `${atAd.toFixed(1)} MiB with the interstitial over the title (${(atAd / inRoom).toFixed(2)} x)`);
  }
  check(errors.length === 0, `${lang}: no error in the page's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  console.log(`${lang}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  await context.close();
}

try {
  await run('en');
  await run('ja');
} catch (e) {
  check(false, String(e.stack || e));
} finally {
  await browser.close();
  server.kill();
}
console.log(`${failures === 0 ? 'browser test passed' : `browser test: ${failures} check(s) failed`}`);
process.exit(failures === 0 ? 0 : 1);

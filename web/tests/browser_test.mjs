// The game in a real browser, as a phone shows it: Debian's Chromium
// headless with a phone's screen (390 x 844 at device scale 3, touch).
// Loading spinner, title, NEW GAME, START, the room, two other views, an
// item picked from the darts cabinet, the volume down and the sound muted;
// a reload, the sound as it was, CONTINUE, the item still in the bar; the
// browser's back button as the back key; the same in
// Japanese. Pictures of the same moments must match the native game's
// headless ones; the page's console must show no error. Then the files as
// the server sends them (brotli, gzip or as they are, with Vary), and a
// page that rests: no frames while nothing moves, woken by input and by a
// routine's time, the rested frames all run, the canvas sent only what
// changed.
//
//   node browser_test.mjs SITE_DIR NATIVE_SHOTS_DIR IMGDIFF WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, launch, gameIn } from './driver.mjs';

const [site, nativeShots, imgdiff, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
  return ok;
}

const { server, url } = await serve(site);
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

  const { status, locate, until, scene, shown, tap } = gameIn(page);
  // Game frames, not wall time: this many more frames of game time (a
  // resting page's among them, which run when it wakes).
  async function frames(n) {
    const start = (await status()).frames;
    await until(`${n} frames`, async () => (await status()).frames >= start + n);
  }
  async function touch(p) {
    await tap(p);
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

    // Every save, the sound settings too, is in the browser's storage once
    // its copy has run: a second tab opened now starts from it (a reload
    // alone would not tell, since leaving the page copies too).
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
    const kept = await soundIn(second);
    check(kept.muted === true && kept.volume === 0.7 && kept.button,
          `a second tab starts muted at 0.7, the button muted (${JSON.stringify(kept)})`);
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

    // Android's back: the game's back key, the page stays.
    await page.goBack();
    await scene('title');
    check(page.url().startsWith(url), 'the back button brought the title, and the page stayed');

    const heap = await page.evaluate(() => Module.HEAP8.length);
    console.log(`measure: first frame ${Math.round(firstFrame)} ms after navigation; wasm heap ${(heap / 1048576).toFixed(1)} MiB after the walk`);
  }
  check(errors.length === 0, `${lang}: no error in the page's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  console.log(`${lang}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  await context.close();
}

// What the server sends for each Accept-Encoding: the build's brotli or
// gzip form (which decodes to the file) or the file itself, always with
// Vary, so that no cache hands one browser's form to another.
async function servedEncodings() {
  const get = (file, accept) => new Promise((resolve, reject) => {
    http.get(new URL(file, url), { headers: accept === undefined ? {} : { 'Accept-Encoding': accept } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };
  const cases = [
    ['hollowkey.wasm', 'gzip, deflate, br', 'br'],
    ['hollowkey.wasm', 'gzip', 'gzip'],
    ['hollowkey.data', 'br;q=0, gzip;q=0.5', 'gzip'],
    ['hollowkey.js', undefined, 'identity'],
    ['index.html', 'identity', 'identity'],
    ['./', 'br', 'br'],
  ];
  for (const [file, accept, expected] of cases) {
    const { headers, body } = await get(file, accept);
    const coding = headers['content-encoding'] || 'identity';
    const original = fs.readFileSync(path.join(site, file === './' ? 'index.html' : file));
    let same = false;
    try {
      same = decode[coding](body).equals(original);
    } catch {}
    check(coding === expected && same && headers.vary === 'Accept-Encoding' &&
          Number(headers['content-length']) === body.length,
          `${file} asked for with ${accept === undefined ? 'no Accept-Encoding' : `"${accept}"`}: sent as ${coding} ` +
          `(${body.length} of ${original.length} bytes, Vary ${headers.vary}), decoding to the file`);
  }
  // The browser takes them so too: the game's big files come compressed.
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.hollowkey && window.hollowkey.status());
  const sizes = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /hollowkey(\.wasm|\.data|\.js)$/.test(e.name))
    .map((e) => ({ name: e.name.split('/').pop(), encoded: e.encodedBodySize, decoded: e.decodedBodySize })));
  check(sizes.length === 3 && sizes.every((s) => s.encoded > 0 && s.encoded < 0.8 * s.decoded),
        `the page's wasm, data and script arrive compressed (${sizes.map((s) => `${s.name} ${s.encoded} of ${s.decoded}`).join(', ')})`);
  await context.close();
}

// A page that rests: while nothing moves no frames run; input wakes it,
// and so does the time of the next routine; every frame a rest passed
// over runs when it wakes; a small change sends only its part of the
// canvas. (Counts of frames and pictures, never durations.)
async function restingPage() {
  const context = await browser.newContext({ ...phone, locale: 'en-US' });
  // Each putImageData, counted: what the game sends to the canvas.
  await context.addInitScript(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    window.hkPut = { calls: 0, pixels: 0 };
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
      window.hkPut.calls++;
      window.hkPut.pixels += image.width * image.height;
      return put.call(this, image, ...rest);
    };
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const { status, until, scene, shown, tap } = gameIn(page);
  const resting = () => until('the page to rest', async () => {
    const s = await status();
    return s?.resting ? s : null;
  });
  // A second of game time while resting: no frame runs and nothing is
  // drawn. (The banner's turn may wake it meanwhile: then once more.)
  async function still(where) {
    let before, after;
    for (let round = 0; round < 3; round++) {
      before = await resting();
      await until('a second of game time', async () => (await status()).frames >= before.frames + 60);
      after = await status();
      if (after.rests === before.rests) break;
    }
    check(after.resting && after.framesRun === before.framesRun && after.pictures === before.pictures,
          `${where}: no frames run while nothing moves (${after.frames - before.frames} frames of game time, ` +
          `${after.framesRun - before.framesRun} run, ${after.pictures - before.pictures} pictures)`);
    return after;
  }

  await page.goto(url);
  await scene('title');
  await still('the title');
  await tap('/Screen/GUITitle/NewGame');
  const howTo = await resting();
  // START shows the loading overlay and loads the room 0.2 s later, by a
  // routine: only its time can wake the resting page.
  await tap('/Screen/GUIHowTo/Start');
  await scene('main');
  check((await status()).rests > howTo.rests, 'a routine\'s time woke the resting page: START led into the room');
  await shown('/Frames/walls/N');
  const north = await still('the north wall');
  // Input wakes it; the frames the rest passed over all run first.
  await tap('/Frames/walls/N/arrowR');
  await shown('/Frames/walls/E');
  const east = await status();
  check(east.framesRun >= north.frames, `the rest's frames all ran when a tap woke it (${north.frames} of game time ` +
        `before the tap, ${east.framesRun} run after)`);
  // The clock's pendulum: a small part of the canvas, twelve poses a second,
  // the page resting between them.
  await tap('/Frames/walls/E/arrowL');
  await tap('/Frames/walls/N/hsClock');
  await shown('/Frames/north/Clock');
  await resting();
  const from = await status();
  const put = await page.evaluate(() => ({ ...window.hkPut }));
  const to = await until('a dozen poses', async () => {
    const s = await status();
    return s.pictures >= from.pictures + 12 ? s : null;
  });
  const sent = await page.evaluate(() => ({ ...window.hkPut }));
  const canvas = await page.evaluate(() => document.getElementById('canvas').width * document.getElementById('canvas').height);
  const share = (sent.pixels - put.pixels) / (to.pictures - from.pictures) / canvas;
  check(share < 0.1 && to.rests > from.rests + 6,
        `the pendulum: ${(100 * share).toFixed(1)} % of the canvas sent a picture, ${to.rests - from.rests} rests ` +
        `in ${to.pictures - from.pictures} pictures`);
  check(errors.length === 0, `no error in the resting page${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await context.close();
}

try {
  await servedEncodings();
  await run('en');
  await run('ja');
  await restingPage();
} catch (e) {
  check(false, String(e.stack || e));
} finally {
  await browser.close();
  server.kill();
}
console.log(`${failures === 0 ? 'browser test passed' : `browser test: ${failures} check(s) failed`}`);
process.exit(failures === 0 ? 0 : 1);

// The site as ./play --web's server sends it, and the page at rest, in
// Debian's Chromium as an Android phone:
//  - each file in the best form the browser accepts (the build's brotli or
//    gzip, or as it is), always with Vary; the page's big files arriving
//    compressed;
//  - no frames while nothing moves (at the title, in the room); a
//    routine's time wakes the resting page, and so does a tap, after which
//    every frame the rest passed over has run; the pendulum's small change
//    sends only its part of the canvas, the page resting between poses.
// Counts of frames, rests and pictures, never durations.
//
//   node site_test.mjs SITE_DIR
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { check, failed, Game, launch, phones, serveBuilt } from './phone.mjs';

const [site] = process.argv.slice(2);
const { server, url } = await serveBuilt(site);
const browser = await launch();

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
  // The content-named files by the names index.html gives them.
  const wasm = fs.readdirSync(site).find((f) => /^hollowkey\.[0-9a-f]{12}\.wasm$/.test(f));
  const data = fs.readdirSync(site).find((f) => /^hollowkey\.[0-9a-f]{12}\.data$/.test(f));
  const js = fs.readdirSync(site).find((f) => /^hollowkey\.[0-9a-f]{12}\.js$/.test(f));
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };
  const cases = [
    [wasm, 'gzip, deflate, br', 'br'],
    [wasm, 'gzip', 'gzip'],
    [data, 'br;q=0, gzip;q=0.5', 'gzip'],
    [js, undefined, 'identity'],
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
    } catch { /* not in that form */ }
    check(coding === expected && same && headers.vary === 'Accept-Encoding' &&
          Number(headers['content-length']) === body.length,
          `${file} asked for with ${accept === undefined ? 'no Accept-Encoding' : `"${accept}"`}: sent as ${coding} ` +
          `(${body.length} of ${original.length} bytes, Vary ${headers.vary}), decoding to the file`);
  }
  // A server reading the site as another user reads the forms as it reads the files.
  const forms = fs.readdirSync(site).filter((f) => /\.(br|gz)$/.test(f));
  const odd = forms.filter((f) => fs.statSync(path.join(site, f)).mode !== fs.statSync(path.join(site, f.slice(0, -3))).mode);
  check(forms.length >= 14 && odd.length === 0,
        `each of the ${forms.length} compressed forms has its file's permissions${odd.length ? ` (not: ${odd.join(', ')})` : ''}`);
  // The browser takes them so too: the game's big files come compressed.
  const context = await browser.newContext(phones.android);
  const g = new Game(await context.newPage());
  await g.page.goto(url);
  await g.toTitle();
  const sizes = await g.page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /hollowkey\.[0-9a-f]{12}\.(wasm|data|js)$/.test(e.name))
    .map((e) => ({ name: e.name.split('/').pop(), encoded: e.encodedBodySize, decoded: e.decodedBodySize })));
  check(sizes.length === 3 && sizes.every((s) => s.encoded > 0 && s.encoded < 0.8 * s.decoded),
        `the page's wasm, data and script arrive compressed (${sizes.map((s) => `${s.name} ${s.encoded} of ${s.decoded}`).join(', ')})`);
  await context.close();
}

// A page that rests: while nothing moves no frames run; input wakes it,
// and so does the time of the next routine; every frame a rest passed
// over runs when it wakes; a small change sends only its part of the
// canvas.
async function restingPage() {
  const context = await browser.newContext({ ...phones.android, locale: 'en-US' });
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
  const g = new Game(await context.newPage());
  const resting = () => g.until('the page to rest', async () => {
    const s = await g.status();
    return s?.resting ? s : null;
  });
  // A second of game time while resting: no frame runs and nothing is
  // drawn. (The banner's turn may wake it meanwhile: then once more.)
  async function still(where) {
    let before, after;
    for (let round = 0; round < 3; round++) {
      before = await resting();
      await g.until('a second of game time', async () => (await g.status()).frames >= before.frames + 60);
      after = await g.status();
      if (after.rests === before.rests) break;
    }
    check(after.resting && after.framesRun === before.framesRun && after.pictures === before.pictures,
          `${where}: no frames run while nothing moves (${after.frames - before.frames} frames of game time, ` +
          `${after.framesRun - before.framesRun} run, ${after.pictures - before.pictures} pictures)`);
    return after;
  }

  await g.page.goto(url);
  await g.toTitle();
  await still('the title');
  await g.tap('/Screen/GUITitle/NewGame');
  const howTo = await resting();
  // START shows the loading overlay and loads the room 0.2 s later, by a
  // routine: only its time can wake the resting page.
  await g.tap('/Screen/GUIHowTo/Start', { settle: false });
  await g.scene('main');
  check((await g.status()).rests > howTo.rests, 'a routine\'s time woke the resting page: START led into the room');
  await g.shown('/Frames/walls/N');
  const north = await still('the north wall');
  // Input wakes it; the frames the rest passed over all run first.
  await g.tap('/Frames/walls/N/arrowR', { settle: false });
  await g.shown('/Frames/walls/E');
  const east = await g.status();
  check(east.framesRun >= north.frames, `the rest's frames all ran when a tap woke it (${north.frames} of game time ` +
        `before the tap, ${east.framesRun} run after)`);
  // The clock's pendulum: a small part of the canvas, twelve poses a second,
  // the page resting between them.
  await g.tap('/Frames/walls/E/arrowL');
  await g.tap('/Frames/walls/N/hsClock');
  await g.shown('/Frames/north/Clock');
  await resting();
  const from = await g.status();
  const put = await g.page.evaluate(() => ({ ...window.hkPut }));
  const to = await g.until('a dozen poses', async () => {
    const s = await g.status();
    return s.pictures >= from.pictures + 12 ? s : null;
  });
  const sent = await g.page.evaluate(() => ({ ...window.hkPut }));
  const canvas = await g.page.evaluate(() => document.getElementById('canvas').width * document.getElementById('canvas').height);
  const share = (sent.pixels - put.pixels) / (to.pictures - from.pictures) / canvas;
  check(share < 0.1 && to.rests > from.rests + 6,
        `the pendulum: ${(100 * share).toFixed(1)} % of the canvas sent a picture, ${to.rests - from.rests} rests ` +
        `in ${to.pictures - from.pictures} pictures`);
  check(g.errors.length === 0, `no error in the resting page${g.errors.length ? ': ' + g.errors.join(' | ') : ''}`);
  await context.close();
}

try {
  await servedEncodings();
  await restingPage();
} catch (e) {
  check(false, String(e.stack || e));
} finally {
  await browser.close();
  server.kill();
}
console.log(failed() === 0 ? 'site test passed' : `site test: ${failed()} check(s) failed`);
process.exit(failed() === 0 ? 0 : 1);

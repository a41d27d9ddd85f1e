// The saves' measures in the browser (web/measure_saves.sh runs this):
//  - kill trials: the whole browser killed 50 ms after a pickup TRIALS
//    times, 20 ms after it and at once half as often: how many kept it;
//  - in the page, over a short game: from each tap to the end of its write
//    (the browser's "complete", which the page hears only between frames)
//    beside a bare IndexedDB transaction started in the same tap's handler,
//    and the bytes each write carried.
//   node web/measure_saves.mjs SITE_DIR WORK_DIR TRIALS
import fs from 'node:fs';
import { Game, killTemplate, killTrial, launch, phones, serveSite } from './tests/phone.mjs';

const [siteDir, work, trialsText] = process.argv.slice(2);
const trials = Number(trialsText || 20);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const site = await serveSite(siteDir);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const max = (xs) => Math.max(...xs);
const ms = (x) => `${x.toFixed(1)} ms`;

// In the page: a short game, each tap also starting a bare transaction of
// the same size, in the same handler, just before the game's.
{
  const browser = await launch();
  const context = await browser.newContext({ ...phones.android });
  const g = new Game(await context.newPage());
  await g.page.goto(site.url);
  await g.toTitle();
  await g.newGame();
  await g.page.evaluate(() => {
    window.bareWrites = [];
    const open = indexedDB.open('hollowkey-measure', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('kv');
    open.onsuccess = () => {
      const db = open.result;
      window.addEventListener('touchend', (e) => {
        const entry = { tap: e.timeStamp, durable: null };
        const tx = db.transaction('kv', 'readwrite', { durability: 'strict' });
        tx.objectStore('kv').put('x'.repeat(60), 'k');
        tx.commit();
        tx.oncomplete = () => { entry.durable = performance.now(); window.bareWrites.push(entry); };
      }, { capture: true });
    };
  });
  for (let turn = 0; turn < 4; ++turn) {
    await g.tap('/Frames/walls/N/arrowR');
    await g.tap('/Frames/walls/E/arrowR');
    await g.tap('/Frames/walls/S/arrowL');
    await g.tap('/Frames/walls/E/arrowL');
  }
  await g.openDarts();
  for (const gem of ['GemRed', 'GemBlue', 'GemGreen']) {
    await g.tap(`/Frames/north/DartsOpen/hs${gem}`);
    await g.tap('/GUICommon/ItemManager/ItemDetail/close');
  }
  await g.saved();
  await g.frames(30);
  const writes = await g.page.evaluate(() => window.hollowkey.writes);
  const bareByTap = new Map((await g.page.evaluate(() => window.bareWrites)).map((w) => [w.tap, w.durable - w.tap]));
  const tapped = writes.filter((w) => w.tap !== null && bareByTap.has(w.tap));
  const toEnd = tapped.map((w) => w.durable - w.tap);
  const bare = tapped.map((w) => bareByTap.get(w.tap));
  console.log(`in the page, ${tapped.length} moves written inside their tap's handler: tap to the write's end as the ` +
              `page hears it (between frames), median ${ms(median(toEnd))}, largest ${ms(max(toEnd))}; a bare ` +
              `transaction of 60 bytes started in the same handlers: median ${ms(median(bare))}, largest ` +
              `${ms(max(bare))}; ratio of medians ${(median(toEnd) / median(bare)).toFixed(2)}`);
  const bytes = writes.map((w) => w.bytes);
  console.log(`in the page, ${writes.length} writes: bytes median ${median(bytes)}, largest ${max(bytes)}, ` +
              `all together ${bytes.reduce((a, b) => a + b, 0)}`);
  await browser.close();
}

// Kill trials.
const template = await killTemplate(site, `${work}/template`);
for (const delay of [50, 20, 0]) {
  let kept = 0, whole = 0;
  const n = delay === 50 ? trials : Math.ceil(trials / 2);
  for (let i = 0; i < n; ++i) {
    const r = await killTrial(site, template, `${work}/trial`, delay);
    kept += r.kept ? 1 : 0;
    whole += r.whole ? 1 : 0;
  }
  console.log(`browser killed ${delay} ms after the pickup: kept ${kept}/${n}, the progress whole ${whole}/${n}`);
}
await site.close();

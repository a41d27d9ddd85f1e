// The saves in a real browser, under what phones do to pages: the whole
// browser killed 0, 20, 50 and 100 ms after a pickup; the page reloaded and
// the tab closed right after a move; a second tab, which says so and takes
// the game over only when asked, with nothing of either tab lost; and a
// tab that never hears it was taken over (no Web Locks), whose late write
// is undone; and the saves an earlier version of the page kept (the
// store's whole file in the browser's storage) taken over once.
//
//   node saves_test.mjs SITE_DIR WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { check, failed, Game, killTemplate, killTrial, launch, phones, serveSite, storedRows } from './phone.mjs';

const [siteDir, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const site = await serveSite(siteDir);
const started = Date.now();
const noticeText = (g) => g.page.evaluate(() => {
  const n = document.getElementById('notice');
  return n.style.display === 'flex' ? n.textContent : '';
});

// Killed after the tap: from 20 ms on, the pickup is kept; killed at once,
// it may not be in yet (the browser may not have the write), but what is
// kept is whole: everything before it, and the pickup all or nothing.
async function kills() {
  const template = await killTemplate(site, `${work}/template`);
  for (const delay of [0, 20, 50, 100]) {
    const r = await killTrial(site, template, `${work}/trial`, delay);
    check(r.whole, `killed ${delay} ms after the pickup (at ${r.after} ms): the progress is whole (${r.state})`);
    if (delay >= 20) check(r.kept, `killed ${delay} ms after the pickup: the pickup is kept`);
    else console.log(`killed at once after the pickup: ${r.kept ? 'kept' : 'not kept'}`);
  }
}

// A reload and a closed tab right after a move: the write started in the
// tap's own handler, so leaving the page at once loses nothing.
async function leaving(browser) {
  const context = await browser.newContext({ ...phones.android });
  const g = new Game(await context.newPage());
  await g.page.goto(site.url);
  await g.toTitle();
  await g.newGame();
  await g.openDarts();
  await g.tap('/Frames/north/DartsOpen/hsGemRed', { settle: false });
  await g.page.reload();
  const rows = await storedRows(g.page);
  check(rows.isvGemRed === 0 && /GemRed/.test(rows.Items), `reloaded right after the pickup: it is kept (${rows.Items})`);

  await g.toTitle();
  await g.tap('/Screen/GUITitle/Continue');
  await g.shown('/Frames/north/DartsOpen/hsGemBlue');
  await g.frames(10);
  await g.tap('/Frames/north/DartsOpen/hsGemBlue', { settle: false });
  await g.page.close();
  const next = await context.newPage();
  await next.goto(site.url);
  const after = await storedRows(next);
  check(/GemBlue/.test(after.Items) && after.isvGemBlue === 0, `the tab closed right after the pickup: it is kept (${after.Items})`);
  check(g.errors.length === 0, `no error in the page's console${g.errors.length ? ': ' + g.errors.join(' | ') : ''}`);
  await context.close();
}

// Two tabs: the second says the game is open elsewhere and plays only when
// asked to, then from everything the first saved; the first says it no
// longer saves, and does not.
async function twoTabs(browser) {
  const context = await browser.newContext({ ...phones.android });
  const a = new Game(await context.newPage());
  await a.page.goto(site.url);
  await a.toTitle();
  await a.newGame();
  await a.openDarts();
  const closeDetail = '/GUICommon/ItemManager/ItemDetail/close';
  await a.tap('/Frames/north/DartsOpen/hsGemRed');
  await a.tap(closeDetail);

  const b = new Game(await context.newPage());
  await b.page.goto(site.url);
  const busy = await b.until('the second tab says so', () => noticeText(b), 30);
  check(/open in another tab/.test(busy), `the second tab says the game is open in another tab ("${busy}")`);
  check(await b.status() === null, 'the second tab runs no game meanwhile');
  // The first plays on and saves, the second waiting.
  await a.tap('/Frames/north/DartsOpen/hsGemBlue');
  await a.tap(closeDetail);
  await a.saved();

  await b.page.locator('#notice button').click();
  const lost = await a.until('the first tab says so', () => noticeText(a), 30);
  check(/another tab/.test(lost) && /no longer saves/.test(lost), `the first tab says it no longer saves ("${lost}")`);
  await b.toTitle();
  check(/GemRed/.test(await b.page.evaluate(() => window.hollowkey.storeText('Items'))) &&
        /GemBlue/.test(await b.page.evaluate(() => window.hollowkey.storeText('Items'))),
        'the second tab starts from all the first saved: both gems');

  // The first tab, taken over, saves nothing more; the second does.
  await a.page.evaluate(() => window.hollowkey.setStoreText('from-first', 'x'));
  await b.tap('/Screen/GUITitle/Continue');
  await b.shown('/Frames/north/DartsOpen/hsGemGreen');
  await b.frames(10);
  await b.tap('/Frames/north/DartsOpen/hsGemGreen');
  await b.saved();
  const rows = await storedRows(b.page);
  check(['GemRed', 'GemBlue', 'GemGreen'].every((gem) => rows.Items.includes(gem)), `all three gems kept (${rows.Items})`);
  check(!('from-first' in rows), 'nothing the first tab wrote after it was taken over');
  const errors = [...a.errors, ...b.errors];
  check(errors.length === 0, `no error in the pages' consoles${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await context.close();
}

// Without Web Locks (a browser that lacks them), tabs are kept apart by
// the owner record alone: the newer tab plays at once, and the older one's
// next write, found late, is undone by the newer one.
async function noLocks(browser) {
  const context = await browser.newContext({ ...phones.android });
  await context.addInitScript(() => { delete Navigator.prototype.locks; });
  const a = new Game(await context.newPage());
  await a.page.goto(site.url);
  await a.toTitle();
  await a.page.evaluate(() => window.hollowkey.setStoreText('tab', 'first'));
  await a.saved();
  const b = new Game(await context.newPage());
  await b.page.goto(site.url);
  await b.toTitle();
  check(await b.page.evaluate(() => window.hollowkey.storeText('tab')) === 'first', 'the newer tab starts from the older one\'s saves');
  await b.page.evaluate(() => window.hollowkey.setStoreText('tab', 'second'));
  await b.saved();
  await a.page.evaluate(() => window.hollowkey.setStoreText('tab', 'first again'));
  const lost = await a.until('the older tab says so', () => noticeText(a), 30);
  check(/no longer saves/.test(lost), `the older tab, writing late, says it no longer saves ("${lost}")`);
  const rows = await b.until('the newer tab writes again', async () => {
    const r = await storedRows(b.page);
    return r.tab === 'second' ? r : null;
  }, 30).catch(() => storedRows(b.page));
  check(rows.tab === 'second', `the late write is undone (${JSON.stringify(rows.tab)})`);
  await context.close();
}

// The earlier version kept the save folder whole in IndexedDB (IDBFS, under
// its mount point "/save"): the store's SQLite file and the player's
// settings. Its progress comes back once; after a new game it never does.
async function earlierVersion(browser) {
  const file = path.join(work, 'earlier-save.db');
  execFileSync('python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('PRAGMA application_id=1212897585')
db.execute('CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID')
db.executemany('INSERT INTO kv VALUES (?, ?)', [('isSaved', 1), ('Items', 'GemRed,,,,,'), ('isvGemRed', 0),
               ('Darts_isCleared', 1), ('CurrentFrame', 'DartsOpen')])
db.commit()`, file]);
  const context = await browser.newContext({ ...phones.android });
  await context.route(`${site.url}seed.html`, (r) => r.fulfill({ contentType: 'text/html', body: '<!doctype html><title>seed</title>' }));
  const seed = await context.newPage();
  await seed.goto(`${site.url}seed.html`);
  await seed.evaluate(({ bytes, settings }) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/save', 21);
    open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('FILE_DATA', 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      const now = new Date();
      files.put({ timestamp: now, mode: 0o40755 }, '/save');
      files.put({ timestamp: now, mode: 0o100644, contents: new Uint8Array(bytes) }, '/save/save.db');
      files.put({ timestamp: now, mode: 0o100644, contents: new TextEncoder().encode(settings) }, '/save/config.yaml');
      tx.oncomplete = () => { open.result.close(); resolve(); };
    };
  }), { bytes: [...fs.readFileSync(file)], settings: 'sound:\n  volume: 0.4\n' });
  await seed.close();

  const g = new Game(await context.newPage());
  await g.page.goto(site.url);
  await g.toTitle();
  check((await g.status()).volume === 0.4, 'the earlier version\'s sound settings are taken over');
  await g.tap('/Screen/GUITitle/Continue');
  await g.shown('/Frames/north/DartsOpen/hsGemBlue');
  const slot = await g.locate('/GUICommon/ItemManager/slots/slot0/item_img');
  check(slot?.active && /GemRed/.test(slot.picture || ''), 'CONTINUE resumes the earlier version\'s game: at the open cabinet, the red gem in the bar');
  await g.saved();
  const rows = await storedRows(g.page);
  check(rows.Items === 'GemRed,,,,,' && rows.Darts_isCleared === 1, `its values are rows now (${rows.Items})`);

  // A new game, then a reload: the earlier folder is not read again.
  await g.page.goBack();
  await g.scene('title');
  await g.closeInterstitial();
  await g.newGame();
  await g.saved();
  await g.page.reload();
  await g.toTitle();
  const after = await storedRows(g.page);
  check(!/GemRed/.test(after.Items) && after.isvGemRed !== 0, `after a new game the earlier saves stay gone (${after.Items})`);
  check(g.errors.length === 0, `no error in the page's console${g.errors.length ? ': ' + g.errors.join(' | ') : ''}`);
  await context.close();
}

const browser = await launch();
try {
  await earlierVersion(browser);
  await leaving(browser);
  await twoTabs(browser);
  await noLocks(browser);
  await kills();
} catch (e) {
  check(false, String(e.stack || e));
} finally {
  await browser.close();
  await site.close();
}
console.log(`saves: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${failed() === 0 ? 'saves test passed' : `saves test: ${failed()} check(s) failed`}`);
process.exit(failed() === 0 ? 0 : 1);

// What a first visit transfers: every byte the server sends (status lines,
// headers and bodies, the service worker's own fetches included), counted
// by a proxy in front of it, from a fresh phone browser's navigation until
// the title shows and the service worker holds the site for offline play;
// and the wasm as sent.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { Game, launch, phones } from '../tests/phone.mjs';

export const name = 'transfer';

// A proxy to the server that counts what it answers, by path.
function countingProxy(upstream) {
  const sent = new Map();
  const server = http.createServer((req, res) => {
    const forward = http.request({ host: upstream.hostname, port: upstream.port, path: req.url, method: req.method,
                                   headers: req.headers }, (up) => {
      let bytes = `HTTP/1.1 ${up.statusCode} ${up.statusMessage}\r\n`.length + 2;
      for (let i = 0; i < up.rawHeaders.length; i += 2) bytes += up.rawHeaders[i].length + up.rawHeaders[i + 1].length + 4;
      res.writeHead(up.statusCode, up.statusMessage, up.rawHeaders);
      up.on('data', (chunk) => {
        bytes += chunk.length;
        res.write(chunk);
      });
      up.on('end', () => {
        res.end();
        const file = req.url.split('?')[0];
        const was = sent.get(file) || { requests: 0, bytes: 0, encoding: '' };
        sent.set(file, { requests: was.requests + 1, bytes: was.bytes + bytes,
                         encoding: up.headers['content-encoding'] || was.encoding || '-' });
      });
    });
    forward.on('error', () => res.destroy());
    req.pipe(forward);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, sent })));
}

// Each file of the site as built, and its compressed forms beside it.
function built(site) {
  const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : 0);
  const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
  for (const f of walk(site).filter((f) => !/\.(br|gz)$/.test(f) && !path.basename(f).startsWith('.')).sort())
    console.log(`${path.relative(site, f).padEnd(32)} ${String(size(f)).padStart(9)} bytes, gzip ` +
                `${String(size(`${f}.gz`) || '-').padStart(9)}, brotli ${String(size(`${f}.br`) || '-').padStart(9)}`);
}

export async function run({ site, url }) {
  built(site);
  const { server, sent } = await countingProxy(new URL(url));
  const proxied = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const context = await browser.newContext({ ...phones.android, locale: 'en-US' });
    const page = await context.newPage();
    const game = new Game(page);
    await page.goto(proxied);
    await game.scene('title');
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    // Whatever is still on its way lands meanwhile.
    let last = -1;
    for (let total = 0; total !== last; await page.waitForTimeout(1000)) {
      last = total;
      total = [...sent.values()].reduce((a, s) => a + s.bytes, 0);
    }
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  let total = 0;
  console.log('sent on a first visit:');
  for (const [file, s] of [...sent.entries()].sort((a, b) => b[1].bytes - a[1].bytes)) {
    total += s.bytes;
    console.log(`${file.padEnd(32)} ${String(s.bytes).padStart(9)} bytes in ${s.requests} request(s), ${s.encoding}`);
  }
  const wasm = [...sent.entries()].find(([file]) => /^\/hollowkey\.[0-9a-f]{12}\.wasm$/.test(file))?.[1].bytes || 0;
  console.log(`first visit: ${(total / 1e6).toFixed(2)} MB transferred (goal 2.5); ` +
              `wasm: ${(wasm / 1e6).toFixed(2)} MB as sent (goal 1.2)`);
  return { total, wasm };
}

// Runs the web measures named on the command line (all of them without):
// each is a module beside this one that exports `name` and `run(site)`.
//   node run.mjs SITE_DIR [NAME...]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveBuilt } from '../tests/phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [site, ...wanted] = process.argv.slice(2);
const all = fs.readdirSync(here).filter((f) => f.endsWith('.mjs') && f !== 'run.mjs').sort();
const modules = await Promise.all(all.map((file) => import(path.join(here, file))));
const unknown = wanted.filter((w) => !modules.some((m) => m.name === w));
if (unknown.length) {
  console.error(`web/measures: no measure ${unknown.join(', ')} (there are ${modules.map((m) => m.name).join(', ')})`);
  process.exit(2);
}
const { server, url } = await serveBuilt(site);
let failed = false;
try {
  for (const m of modules) {
    if (wanted.length && !wanted.includes(m.name)) continue;
    console.log(`== ${m.name}`);
    try {
      await m.run({ site, url, serverPid: server.pid });
    } catch (e) {
      failed = true;
      console.log(`${m.name}: ${e.stack || e}`);
    }
  }
} finally {
  server.kill();
}
process.exit(failed ? 1 : 0);

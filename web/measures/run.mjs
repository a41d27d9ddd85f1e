// Runs the web measures named on the command line (all of them without):
// each is a module beside this one that exports `name` and `run(site)`.
//   node run.mjs SITE_DIR [NAME...]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../tests/driver.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [site, ...wanted] = process.argv.slice(2);
const all = fs.readdirSync(here).filter((f) => f.endsWith('.mjs') && f !== 'run.mjs').sort();
const { server, url } = await serve(site);
let failed = false;
try {
  for (const file of all) {
    const m = await import(path.join(here, file));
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

// The CPU the browser spends on the game standing still, against anchors
// measured in the same run: the still room against a page drawn once and
// then idle, the clock's pendulum and the loading spinner against a bare
// canvas loop at 60 frames a second. All on the same phone screen; each
// figure is the CPU time of every browser process over the same span.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Game, launch, phones } from '../tests/phone.mjs';

const sounds = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../assets/sounds');

export const name = 'cpu';
const seconds = Number(process.env.HK_MEASURE_SECONDS || 20);

// A canvas of the game's pixel size: drawn once, or a small square redrawn
// each display frame (what the least animation in a canvas costs); the
// first also with a clip looping in the browser's Web Audio from a click
// on, at the room's volume (what playing music at all costs the browser).
const anchorPage = (loop, music = '') => `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="c" style="width:100vw;height:100vh;display:block"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const g = c.getContext('2d');
const grad = g.createLinearGradient(0, 0, c.width, c.height);
grad.addColorStop(0, '#3a3228'); grad.addColorStop(1, '#f2e8cf');
g.fillStyle = grad; g.fillRect(0, 0, c.width, c.height);
let n = 0;
function frame() { g.fillStyle = 'hsl(' + (n++ % 360) + ',60%,50%)'; g.fillRect(100, 100, 64, 64); requestAnimationFrame(frame); }
if (${loop}) requestAnimationFrame(frame);
const music = '${music}';
if (music) addEventListener('click', async () => {
  const ctx = new AudioContext(), gain = ctx.createGain(), source = ctx.createBufferSource();
  source.buffer = await ctx.decodeAudioData(await (await fetch('data:audio/ogg;base64,' + music)).arrayBuffer());
  source.loop = true;
  gain.gain.value = 0.6;
  source.connect(gain).connect(ctx.destination);
  source.start();
  window.playing = true;
}, { once: true });
</script></body></html>`;

// The CPU time (seconds) that this process's children (the browser and its
// helpers) have spent so far, by process kind (Chromium's --type, or the
// command's name).
function childrenCpu(exclude = []) {
  const tick = 100;  // USER_HZ on Linux
  const parents = new Map();
  const info = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch {
      continue;
    }
    const close = stat.lastIndexOf(')');
    const f = stat.slice(close + 2).split(' ');
    parents.set(Number(pid), Number(f[1]));
    let kind = stat.slice(stat.indexOf('(') + 1, close);
    try {
      // Chromium rewrites its command line into one string of its arguments.
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
      const type = cmd.find((a) => a.startsWith('--type='));
      const service = cmd.find((a) => a.startsWith('--utility-sub-type='));
      kind = service ? service.slice(19).split('.')[0] : type ? type.slice(7) : 'browser';
    } catch {}
    info.set(Number(pid), { kind, cpu: (Number(f[11]) + Number(f[12])) / tick });
  }
  const mine = (pid) => {
    for (let p = parents.get(pid); p; p = parents.get(p)) if (p === process.pid) return true;
    return false;
  };
  const byKind = {};
  let total = 0;
  for (const [pid, { kind, cpu }] of info) {
    if (!mine(pid) || exclude.includes(pid)) continue;
    byKind[kind] = (byKind[kind] || 0) + cpu;
    total += cpu;
  }
  return { total, byKind };
}

// The CPU of the browser's processes over `span` seconds from now,
// per second (percent of a core), in all and by process kind.
async function cpuOver(page, span, exclude) {
  const a = childrenCpu(exclude);
  await page.waitForTimeout(span * 1000);
  const b = childrenCpu(exclude);
  const byKind = {};
  for (const k of Object.keys(b.byKind)) byKind[k] = (100 * (b.byKind[k] - (a.byKind[k] || 0))) / span;
  return { percent: (100 * (b.total - a.total)) / span, byKind };
}

function show(label, r) {
  const parts = Object.entries(r.byKind).filter(([, v]) => v >= 0.05).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ');
  console.log(`${label.padEnd(34)} ${r.percent.toFixed(2).padStart(6)} % of a core (${parts})`);
}

async function intoRoom(page, url) {
  const game = new Game(page);
  await page.goto(url);
  await game.toTitle();
  await game.newGame();
  return game;
}

export async function run({ url, serverPid }) {
  const exclude = [serverPid];
  const results = {};
  // Each in a fresh page: prepared, settled for two seconds, then measured.
  async function scenario(browser, label, prepare, span = seconds) {
    const context = await browser.newContext({ ...phones.android, locale: 'en-US' });
    const page = await context.newPage();
    await prepare(page);
    results[label] = await cpuOver(page, span, exclude);
    show(label, results[label]);
    await context.close();
  }
  const settle = (page) => page.waitForTimeout(2000);
  const browser = await launch();
  try {
    await scenario(browser, 'anchor: a page drawn once, idle', async (p) => {
      await p.setContent(anchorPage(false));
      await settle(p);
    });
    await scenario(browser, 'anchor: drawn once, music looping', async (p) => {
      await p.setContent(anchorPage(false, fs.readFileSync(path.join(sounds, 'bgm_room.ogg')).toString('base64')));
      await p.click('canvas');
      await p.waitForFunction(() => window.playing === true);
      await settle(p);
    });
    await scenario(browser, 'anchor: a bare 60 fps canvas loop', async (p) => {
      await p.setContent(anchorPage(true));
      await settle(p);
    });
    // The loading spinner turns for five seconds after the first picture:
    // measured over four of them.
    await scenario(browser, 'spinner (loading)', async (p) => {
      const game = new Game(p);
      await p.goto(url);
      await game.until('the first picture', async () => (await game.status())?.pictures > 0);
      await p.waitForTimeout(300);
    }, 4);
    await scenario(browser, 'still room (north wall)', async (p) => {
      await intoRoom(p, url);
      await settle(p);
      // Measured only as the player hears it: the music playing, the page at rest.
      const now = await p.evaluate(() => ({ audio: hkSound.context().state, voices: hkSound.voices(),
                                              resting: window.hollowkey.status().resting }));
      if (now.audio !== 'running' || now.voices < 1 || !now.resting)
        throw new Error(`the still room is not resting with its music playing: ${JSON.stringify(now)}`);
    });
    await scenario(browser, 'clock (the pendulum swings)', async (p) => {
      const game = await intoRoom(p, url);
      await game.tap('/Frames/walls/N/hsClock');
      await game.shown('/Frames/north/Clock');
      await settle(p);
    });
    // The music is most of what the still room costs (the mixer runs in
    // the page, the browser's audio service beside it): the same with the
    // page's audio stopped, for the game's own part.
    await scenario(browser, 'still room, its audio stopped', async (p) => {
      await intoRoom(p, url);
      await p.evaluate(() => hkSound.context().suspend());
      await settle(p);
    });
  } finally {
    await browser.close();
  }
  const ratio = (a, b) => results[a].percent / results[b].percent;
  const still = ratio('still room (north wall)', 'anchor: a page drawn once, idle');
  const quiet = ratio('still room, its audio stopped', 'anchor: a page drawn once, idle');
  const withMusic = ratio('still room (north wall)', 'anchor: drawn once, music looping');
  const clock = ratio('clock (the pendulum swings)', 'anchor: a bare 60 fps canvas loop');
  const spin = ratio('spinner (loading)', 'anchor: a bare 60 fps canvas loop');
  console.log(`still room / drawn once: ${still.toFixed(2)} (goal 1.5), its audio stopped ${quiet.toFixed(2)}; ` +
              `still room / drawn once with music looping: ${withMusic.toFixed(2)}; ` +
              `clock / 60 fps loop: ${clock.toFixed(2)} (goal 1.5); spinner / 60 fps loop: ${spin.toFixed(2)} (goal 2)`);
  return { still, quiet, withMusic, clock, spin };
}

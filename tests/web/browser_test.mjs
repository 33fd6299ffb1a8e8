// The browser edition in headless Chromium: plays scenario.txt in the page served from
// 127.0.0.1 and requires the canvas to show, at every shot, exactly the screen the headless
// host shows for the same steps (web_reference_screen), and the sound handed to Web Audio to
// follow the headless host's tones; then measures how busy an idle page keeps the browser's
// main thread.
//   node browser_test.mjs --site SITE --reference WEB_REFERENCE_SCREEN --data BUILD_DATA
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const option = (name) => {
  const at = process.argv.indexOf('--' + name);
  if (at < 0) throw new Error('missing --' + name);
  return path.resolve(process.argv[at + 1]);
};
const site = option('site');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glossomat-browser-'));
const TickerTop = 336;  // the ticker's line moves with the real clock: not compared
const IdleBusyLimit = 0.05;

let failures = 0, passes = 0;
function check(ok, what, detail = '') {
  if (ok) {
    ++passes;
    console.log('ok     ' + what);
  } else {
    ++failures;
    console.log('FAILED ' + what + (detail ? ': ' + detail : ''));
  }
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The reference screens.
const shots = path.join(scratch, 'shots');
const scenarioFile = path.join(here, 'scenario.txt');
execFileSync(option('reference'), [scenarioFile, option('data'), shots], { stdio: 'inherit' });
const steps = fs.readFileSync(scenarioFile, 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const blank = line.indexOf(' ');
      return blank < 0 ? [line, ''] : [line.slice(0, blank), line.slice(blank + 1)];
    });

// The site, served as any static web server would.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const name = path.join(site, path.normalize(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html');
  fs.readFile(name.endsWith(path.sep) ? name + 'index.html' : name, (error, bytes) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' }).end(bytes);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const siteUrl = `http://127.0.0.1:${server.address().port}/`;
const url = siteUrl + '?edition=english';

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: path.join(scratch, 'profile'),
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
});

// Text typed on a German keyboard, as tests/web/german_keyboard.h describes it.
function germanKeys(text) {
  const specials = { 'ä': 'Quote', 'Ä': 'Quote', 'ö': 'Semicolon', 'Ö': 'Semicolon', 'ü': 'BracketLeft',
                     'Ü': 'BracketLeft', 'ß': 'Minus', ' ': 'Space' };
  return [...text].map((c) => {
    if (specials[c]) return { code: specials[c], key: c, shift: 'ÄÖÜ'.includes(c) };
    if (/[0-9]/.test(c)) return { code: 'Digit' + c, key: c, shift: false };
    let place = c.toUpperCase();
    if (place === 'Y') place = 'Z';
    else if (place === 'Z') place = 'Y';
    return { code: 'Key' + place, key: c, shift: c !== c.toLowerCase() };
  });
}

// The last sound of a tone log (the headless host's) and of the page's Web Audio buffers:
// tones that follow each other without a gap.
function lastSound(tones) {
  let first = tones.length - 1;
  while (first > 0 && Math.abs(tones[first - 1].start + tones[first - 1].seconds - tones[first].start) < 1e-6) --first;
  return tones.slice(first).map((t) => ({ ...t, start: t.start - tones[first].start }));
}
// The buffers the page started, as one stream from the first of the last run of buffers that
// follow each other (each stopped where the next starts, the last one playing out).
function lastStream(buffers) {
  const gap = 0.001;
  let first = buffers.length - 1;
  while (first > 0 && buffers[first].when <= buffers[first - 1].when + buffers[first - 1].samples.length / buffers[first - 1].rate + gap) --first;
  const run = buffers.slice(first), rate = run[0].rate, origin = run[0].when;
  const stream = [];
  for (const b of run) {
    const from = Math.round((b.when - origin) * rate);
    const length = Math.min(b.samples.length, Math.round((b.stop - b.when) * rate));
    stream.length = Math.max(stream.length, from);
    for (let i = 0; i < length; ++i) stream[from + i] = b.samples[i];
  }
  return { rate, samples: Float32Array.from(stream, (x) => x || 0) };
}
// The pitch of a square wave: rising edges counted between the first and the last one.
function pitch(samples) {
  const rises = [];
  for (let i = 1; i < samples.length; ++i) if (samples[i - 1] <= 0 && samples[i] > 0) rises.push(i);
  return rises.length < 2 ? 0 : (rises.length - 1) / (rises[rises.length - 1] - rises[0]);
}

// The page's last sound against the headless host's last sound before the shot `name`: every
// tone and rest at its place, of its pitch, and nothing after the end.
function expectSound(buffers, name) {
  const tones = lastSound(fs.readFileSync(path.join(shots, name + '.tones'), 'utf8').trim().split('\n')
      .map((line) => line.split(' ').map(Number)).map(([start, frequency, seconds]) => ({ start, frequency, seconds })));
  const { rate, samples } = lastStream(buffers);
  const problems = [];
  for (const t of tones) {
    // The middle of the tone: its edges are softened.
    const window = samples.subarray(Math.round((t.start + t.seconds * 0.1) * rate), Math.round((t.start + t.seconds * 0.9) * rate));
    const loudest = window.reduce((m, x) => Math.max(m, Math.abs(x)), 0);
    const heard = loudest < 0.01 ? 0 : pitch(window) * rate;
    if (t.frequency === 0 ? heard !== 0 : Math.abs(heard - t.frequency) > t.frequency * 0.01)
      problems.push(`${t.frequency} Hz at ${(t.start * 1000).toFixed(1)} ms sounds as ${heard.toFixed(0)} Hz`);
  }
  const end = tones[tones.length - 1].start + tones[tones.length - 1].seconds;
  let last = samples.length - 1;
  while (last > 0 && Math.abs(samples[last]) < 0.01) --last;
  // A tone that nothing follows fades out over 2 ms.
  if (Math.abs(last / rate - end) > 0.003)
    problems.push(`the sound ends at ${(last / rate * 1000).toFixed(1)} ms instead of ${(end * 1000).toFixed(1)} ms`);
  check(problems.length === 0,
        `the page plays the sound "${name}" (${tones.map((t) => t.frequency + ' Hz').join(', ')}) through Web Audio as the headless host does`,
        problems.join('; '));
}

// A key by its DOM code, with modifiers: "Enter", "Alt+KeyL".
async function pressKey(page, combination) {
  const parts = combination.split('+');
  const key = parts.pop();
  for (const modifier of parts) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
  await sleep(100);
}

async function loaded(page) {
  await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 30000 });
}

// The worker that runs the program and keeps its working folder (web/program.js).
async function programWorker(page) {
  for (const until = Date.now() + 10000; Date.now() < until; await sleep(100)) {
    const worker = page.workers().find((w) => w.url().endsWith('/program.js'));
    if (worker) return worker;
  }
  throw new Error('the program\'s worker is not there');
}

// Waits until the canvas equals the reference screen (the ticker's line aside).
async function expectShot(page, name) {
  const reference = fs.readFileSync(path.join(shots, name + '.rgba')).toString('base64');
  let result = null;
  for (const until = Date.now() + 10000; Date.now() < until;) {
    result = await page.evaluate(async (data, tickerTop) => {
      const expected = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const actual = await Module.page.pixels();
      let differ = 0, first = null;
      for (let i = 0; i < 640 * tickerTop * 4; ++i) {
        if (actual[i] !== expected[i]) {
          ++differ;
          if (!first) first = `x ${(i >> 2) % 640}, y ${Math.floor((i >> 2) / 640)}`;
        }
      }
      return { differ, first };
    }, reference, TickerTop);
    if (result.differ === 0) break;
    await sleep(200);
  }
  check(result.differ === 0, `the canvas shows the headless screen "${name}"`,
        `${result.differ} bytes differ, the first at ${result.first}`);
  if (result.differ !== 0) await page.screenshot({ path: path.join(scratch, name + '-browser.png') });
}

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  page.on('pageerror', (error) => check(false, 'no error in the page', error.message));
  const session = await page.createCDPSession();
  // Every buffer the page hands to Web Audio: its samples, and when it starts and stops.
  await page.evaluateOnNewDocument(() => {
    window.audioBuffers = [];
    const start = AudioBufferSourceNode.prototype.start, stop = AudioBufferSourceNode.prototype.stop;
    AudioBufferSourceNode.prototype.start = function (when = 0, ...rest) {
      this.logged = { when, stop: 1e9, rate: this.buffer.sampleRate, samples: Array.from(this.buffer.getChannelData(0)) };
      window.audioBuffers.push(this.logged);
      return start.call(this, when, ...rest);
    };
    AudioBufferSourceNode.prototype.stop = function (when = 0) {
      if (this.logged) this.logged.stop = when;
      return stop.call(this, when);
    };
  });
  await page.goto(url);
  await loaded(page);

  for (const [verb, argument] of steps) {
    if (verb === 'import') {
      const input = await page.$('#import');
      await input.uploadFile(path.join(here, argument));
      const name = path.basename(argument).replace(/\.[^.]*$/, '').toUpperCase() + '.VOC';
      await page.waitForFunction((n) => document.getElementById('message').textContent.includes(n), {}, name);
      check(true, `${argument} imported as ${name}`);
    } else if (verb === 'key') {
      await pressKey(page, argument);
    } else if (verb === 'type') {
      for (const k of germanKeys(argument)) {
        const event = { code: k.code, key: k.key, modifiers: k.shift ? 8 : 0 };
        await session.send('Input.dispatchKeyEvent', { type: 'keyDown', text: k.key, ...event });
        await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
        await sleep(50);
      }
    } else if (verb === 'click') {
      // The middle of that screen pixel, through the canvas's scaling.
      const [x, y] = argument.split(' ').map(Number);
      const box = await (await page.$('#screen')).boundingBox();
      await page.mouse.click(box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 350);
      await sleep(100);
    } else if (verb === 'wait') {
      await sleep(Number(argument) * 1000);
    } else if (verb === 'shot') {
      await expectShot(page, argument);
    } else if (verb === 'sound') {
      const buffers = await page.evaluate(() => window.audioBuffers.splice(0));
      if (buffers.length === 0) check(false, `the page plays the sound "${argument}"`, 'nothing was handed to Web Audio');
      else expectSound(buffers, argument);
    } else if (verb === 'ended') {
      const ended = await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 10000 })
          .then(() => true, () => false);
      check(ended, 'Esc ends the program and the page says so');
    } else if (verb === 'restart') {
      await page.reload();
      await loaded(page);
    } else {
      throw new Error('unknown step ' + verb);
    }
  }

  // A held key: the browser's auto-repeat (keydown's `repeat`) reaches the program marked as
  // such, for a key that types nothing and for a typed character, and a fresh press unmarked.
  // What the program reads is taken where it reads it (the event values it is handed).
  const program = await programWorker(page);
  await program.evaluate(() => {
    const next = Module.page.nextEvent;
    self.handedEvents = [];
    Module.page.nextEvent = (out) => {
      const kind = next(out);
      if (kind) self.handedEvents.push([kind, ...Module.HEAP32.subarray(out >> 2, (out >> 2) + 4)].join(' '));
      return kind;
    };
  });
  for (const [code, key, text, autoRepeat] of [['ArrowUp', 'ArrowUp', '', false], ['ArrowUp', 'ArrowUp', '', true],
                                               ['KeyX', 'x', 'x', true]]) {
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', code, key, text, autoRepeat });
    await sleep(100);
  }
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', code: 'KeyX', key: 'x' });
  await sleep(300);
  const handed = await program.evaluate(() => self.handedEvents);
  const expectedHanded = ['1 2 0 72 0', '1 2 0 72 1', '5 120 0 0 1'];
  check(JSON.stringify(handed) === JSON.stringify(expectedHanded),
        'a held key\'s auto-repeat reaches the program marked as repeated, a fresh press unmarked',
        `the program was handed ${JSON.stringify(handed)} instead of ${JSON.stringify(expectedHanded)}`);
  await expectShot(page, 'main-again');

  // An idle page: the main screen with its ticker, nothing typed. The program runs in a worker,
  // so the main thread has next to nothing to do; other work on the computer stretches the
  // browser's tasks, so a window spoilt by it is measured once more (twice at most). The
  // ticker must have moved meanwhile: a program that stood still would cost nothing either.
  await sleep(1000);
  const tickerLine = () => page.evaluate(async (top) =>
    Array.from((await Module.page.pixels()).subarray(640 * 4 * top)).join(), TickerTop);
  const figures = [];
  let tickerMoved = true;
  for (let attempt = 0; attempt < 3 && !(figures.length && Math.min(...figures) <= IdleBusyLimit); ++attempt) {
    const ticker = await tickerLine();
    const before = await page.metrics();
    await sleep(10000);
    const after = await page.metrics();
    figures.push((after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp));
    tickerMoved &&= (await tickerLine()) !== ticker;
  }
  const busy = Math.min(...figures);
  console.log('idle page: main thread busy ' + figures.map((f) => (f * 100).toFixed(1) + ' %').join(', ') +
              ' of 10 s (DevTools TaskDuration)');
  check(busy <= IdleBusyLimit && tickerMoved,
        `an idle page keeps the main thread busy at most ${IdleBusyLimit * 100} % while the ticker runs`,
        tickerMoved ? `${(busy * 100).toFixed(1)} %` : 'the ticker stood still');
  await page.close();

  // The Russian edition on a Russian keyboard layout: the keys of д, о and м (L, J, V) type
  // those letters, which answer a German-to-Russian quiz right ("дом" for "das Haus").
  const russian = await browser.newPage();
  russian.on('pageerror', (error) => check(false, 'no error in the Russian page', error.message));
  const keys = await russian.createCDPSession();
  await russian.goto(siteUrl + '?edition=russian&lesson=WOHNUNG.VOC');
  await loaded(russian);
  await sleep(1500);
  // "Deutsch-Russisch" (the Russian word is typed), "Der Reihe nach" ("das Haus" first), and
  // "Vokabeln prüfen".
  for (const k of ['Alt+KeyS', 'Enter', 'Escape', 'Alt+KeyA', 'Enter', 'Escape', 'Alt+KeyM', 'Enter']) await pressKey(russian, k);
  await sleep(1500);
  for (const [code, letter] of [['KeyL', 'д'], ['KeyJ', 'о'], ['KeyV', 'м']]) {
    await keys.send('Input.dispatchKeyEvent', { type: 'keyDown', code, key: letter, text: letter });
    await keys.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key: letter });
    await sleep(100);
  }
  await pressKey(russian, 'Enter');
  await sleep(2000);
  await pressKey(russian, 'Escape');  // ends the run at the second question
  await sleep(1000);
  await pressKey(russian, 'Escape');  // ends the program, which writes the counts
  const ended = await russian.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 10000 })
      .then(() => true, () => false);
  const counts = ended && await (await programWorker(russian)).evaluate(() =>
    new TextDecoder().decode(FS.readFile('/work/russian/RUSSISCH.hsc')).split('\r\n').map((n) => n.trim()).join(' ').trim());
  check(counts === '0 1 1 0 0', 'Cyrillic letters typed on a Russian layout answer the Russian quiz right',
        `the statistics file counts "${counts}" instead of "0 1 1 0 0" (one question, one right answer)`);
} finally {
  await browser.close();
  server.close();
}

console.log(`${passes} passed, ${failures} failed`);
if (failures === 0) fs.rmSync(scratch, { recursive: true, force: true });
else console.log('pictures of the failed screens are in ' + scratch);
process.exit(failures === 0 ? 0 : 1);

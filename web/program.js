// The program in a worker of its own (started by page.js): glossomat.js with the web host, its
// working folder in the browser's storage (IndexedDB), and the picture, put straight from the
// program's memory onto the canvas the page hands over. The program is woken for its passes
// about 23 times a second while the ticker runs; here none of that touches the page's main
// thread, which only passes input events and plays the tones. The program calls in through
// Module.page.
'use strict';

let query = null, edition = 'english', workDir = '';
const post = (message, transfer = []) => postMessage(message, transfer);

// --- input events, queued for the program ---

// [kind, a, b, c, d] as src/host/web/page_events.h reads them.
const events = [];
let eventCount = 0;  // where the program reads how many events are queued
let wake = null;     // ends the program's current wait
function push(event) {
  events.push(event);
  if (eventCount) Module.HEAP32[eventCount >> 2] = events.length;
  if (wake) wake();
}

// --- the picture ---

// The changed rows go to the canvas when the program waits, at most every FrameGap
// milliseconds (the screen is not shown more often than that anyway), the rows of several
// passes together.
const FrameGap = 25;
let context = null, image = null, band = null, lastPaint = -FrameGap, paintTimer = 0;
function paint() {
  clearTimeout(paintTimer);
  paintTimer = 0;
  lastPaint = performance.now();
  const [address, first, last] = band;
  band = null;
  if (context) {
    // The picture's bytes in the program's memory, seen as an image: nothing is copied but
    // the changed rows, by the canvas itself.
    if (!image || image.data.buffer !== Module.HEAPU8.buffer || image.data.byteOffset !== address)
      image = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, address, 640 * 350 * 4), 640, 350);
    context.putImageData(image, 0, 0, 0, first, 640, last - first + 1);
  } else {
    // A browser that cannot hand the canvas over: the page paints the rows.
    const rows = Module.HEAPU8.slice(address + first * 640 * 4, address + (last + 1) * 640 * 4);
    post({ rows, first }, [rows.buffer]);
  }
}
function pixels() {
  if (band) paint();
  return context ? context.getImageData(0, 0, 640, 350).data : null;
}

// --- the audio clock, as the page last told it ---

let audioClock = null;  // { time: audio clock in seconds, at: the same moment in ms since the epoch, latency }
const epochNow = () => performance.timeOrigin + performance.now();

// --- files ---

// Writes the working folder back to the browser's storage, one write at a time.
let syncing = false, syncAgain = false;
const synced = [];
function saveFiles() {
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, (error) => {
    syncing = false;
    if (error) post({ message: 'Die Dateien ließen sich nicht im Browser speichern.', error: true });
    if (syncAgain) {
      syncAgain = false;
      saveFiles();
    } else {
      synced.splice(0).forEach((done) => done());
      post({ saved: true });
    }
  });
}

function lessonNames() {
  return FS.readdir(workDir).filter((name) => /\.voc$/i.test(name)).sort();
}

// On the first visit the sample lessons (and the keyboard map) come into the working folder.
function prepareWorkDir() {
  if (FS.analyzePath(workDir).exists) return;
  FS.mkdir(workDir);
  const samples = '/data/samples/' + edition;
  for (const name of FS.readdir(samples)) {
    if (name === '.' || name === '..') continue;
    FS.writeFile(workDir + '/' + name, FS.readFile(samples + '/' + name));
  }
  saveFiles();
}

// What the page asks for; each answer goes back with the question's id.
const answers = {
  pixels,
  lessons: lessonNames,
  readLesson: (name) => FS.readFile(workDir + '/' + name),
  // Replaces the lesson `existing` (another spelling of the name, or none).
  writeLesson({ name, existing, bytes }) {
    if (existing) FS.unlink(workDir + '/' + existing);
    FS.writeFile(workDir + '/' + name, bytes);
    saveFiles();
  },
  saved: () => new Promise((done) => (syncing ? synced.push(done) : done())),
};

// --- what the program calls ---

const page = {
  parameter: (name) => query.get(name) || '',
  showScreen: (visible) => post({ showScreen: visible }),
  frame(address, first, last) {
    band = band ? [address, Math.min(band[1], first), Math.max(band[2], last)] : [address, first, last];
  },
  eventCount(address) {
    eventCount = address;
    Module.HEAP32[address >> 2] = events.length;
  },
  nextEvent(out) {
    const event = events.shift();
    Module.HEAP32[eventCount >> 2] = events.length;
    if (!event) return 0;
    Module.HEAP32.set(event.slice(1), out >> 2);
    return event[0];
  },
  // Wakes the program at the deadline or as soon as input arrives; never spins.
  wait(milliseconds, wakeUp) {
    // The rows go to the canvas now, or by a timer of their own when this wait is longer.
    if (band && !paintTimer) {
      const due = lastPaint + FrameGap - performance.now();
      if (due <= 0) paint();
      else if (due < milliseconds) paintTimer = setTimeout(paint, due);
    }
    if (events.length) {
      wakeUp();
      return;
    }
    const timer = setTimeout(done, milliseconds);
    function done() {
      clearTimeout(timer);
      wake = null;
      wakeUp();
    }
    wake = done;
  },
  audioOffset(now) {
    if (!audioClock) return NaN;
    return audioClock.time + (epochNow() - audioClock.at) / 1000 - now;
  },
  audioLatency: () => audioClock.latency,
  play(address, count, timed, rate, at) {
    const samples = Module.HEAP16.slice(address >> 1, (address >> 1) + count);
    post({ play: { samples, timed, rate, at } }, [samples.buffer]);
  },
  terminal: (text) => post({ terminal: text }),
  saveFiles,
  ended: () => post({ ended: true }),
};

onmessage = async (e) => {
  const m = e.data;
  if (m.event) {
    push(m.event);
  } else if ('audioClock' in m) {
    audioClock = m.audioClock;
  } else if (m.ask) {
    const [what, argument] = m.ask;
    post({ answer: m.id, value: await answers[what](argument) });
  } else if (m.start) {
    query = new URLSearchParams(m.start);
    edition = query.get('edition') === 'russian' ? 'russian' : 'english';
    workDir = '/work/' + edition;
    if (m.canvas) context = m.canvas.getContext('2d', { alpha: false });
    self.Module = {
      page,
      preRun: [() => {
        // The working folder lives in IndexedDB: loaded before the program starts.
        FS.mkdir('/work');
        FS.mount(IDBFS, {}, '/work');
        Module.addRunDependency('work');
        FS.syncfs(true, (error) => {
          if (error) post({ message: 'Der Speicher des Browsers ist nicht verfügbar; nichts wird behalten.', error: true });
          Module.removeRunDependency('work');
        });
      }],
      onRuntimeInitialized() {
        prepareWorkDir();
        post({ started: true });
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    };
    importScripts('data.js', 'glossomat.js');
  }
};

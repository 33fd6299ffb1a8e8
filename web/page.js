// The page around the browser edition: the canvas and its scaling, keyboard and mouse events
// queued for the program, Web Audio, the working folder in the browser's storage (IndexedDB),
// importing and downloading lessons. The program (glossomat.js) calls in through Module.page.
'use strict';

(function () {
  const query = new URLSearchParams(location.search);
  const edition = query.get('edition') === 'russian' ? 'russian' : 'english';
  const workDir = '/work/' + edition;
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const stage = $('stage');

  let running = false;
  // [kind, a, b, c, d] as src/host/web/page_events.h reads them: 1 key (length, bytes, repeated),
  // 2 move (x, y), 3 buttons, 4 quit, 5 typed character (Unicode, -, -, repeated)
  const events = [];
  let wake = null;    // ends the program's current wait

  let eventCount = 0;  // where the program reads how many events are queued
  function push(event) {
    events.push(event);
    if (eventCount) Module.HEAP32[eventCount >> 2] = events.length;
    if (wake) wake();
  }

  // --- the picture ---

  // The canvas fills the window in the 4:3 shape of the original monitor; black bars around.
  function layout() {
    const width = stage.clientWidth, height = stage.clientHeight;
    const w = Math.min(width, Math.floor(height * 4 / 3));
    canvas.style.width = w + 'px';
    canvas.style.height = Math.floor(w * 3 / 4) + 'px';
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

  // The picture: painted by a worker that owns the canvas (painter.js), or here where a
  // browser cannot hand a canvas over.
  const FrameGap = 25;
  let painter = null, worker = null;
  let band = null, lastHandOver = -FrameGap, handOverTimer = 0;  // rows not yet handed over
  function handOver() {
    clearTimeout(handOverTimer);
    handOverTimer = 0;
    lastHandOver = performance.now();
    const [address, first, last] = band;
    band = null;
    const rows = Module.HEAPU8.slice(address + first * 640 * 4, address + (last + 1) * 640 * 4);
    if (worker) worker.postMessage({ first, rows }, [rows.buffer]);
    else if (painter) painter.frame(first, rows);
  }
  const pixelRequests = new Map();
  if (canvas.transferControlToOffscreen && window.Worker) {
    const offscreen = canvas.transferControlToOffscreen();
    worker = new Worker('painter.js');
    worker.postMessage({ canvas: offscreen }, [offscreen]);
    worker.onmessage = (e) => {
      pixelRequests.get(e.data.id)(e.data.pixels);
      pixelRequests.delete(e.data.id);
    };
  } else {
    const script = document.createElement('script');
    script.src = 'painter.js';
    script.onload = () => { painter = createPainter(canvas); };
    document.head.append(script);
  }

  // --- keyboard and mouse ---

  let keyBuffer = 0;
  function keyDown(e) {
    if (!running || e.target.closest('input, button, label, a')) return;
    startAudio();
    if (!keyBuffer) keyBuffer = Module._glossomat_key_buffer();
    const code = stringToUTF8(e.code, keyBuffer, 120) + 1;
    stringToUTF8(e.key, keyBuffer + code, 120);
    const flags = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
        (e.getModifierState('AltGraph') ? 8 : 0) | (e.getModifierState('NumLock') ? 16 : 0);
    const result = Module._glossomat_key(flags);
    // A key held down types again by the browser's auto-repeat: the program tells it from a
    // fresh press.
    const repeated = e.repeat ? 1 : 0;
    if (result & 256) e.preventDefault();
    let at = keyBuffer + 1;
    for (let i = 0; i < (result & 255); ++i) {
      const length = Module.HEAPU8[at];
      if (length === 255) {  // a typed character, in Unicode: the program gives it its code
        const u8 = Module.HEAPU8;
        push([5, u8[at + 1] | (u8[at + 2] << 8) | (u8[at + 3] << 16), 0, 0, repeated]);
        at += 4;
        continue;
      }
      push([1, length, Module.HEAPU8[at + 1], length > 1 ? Module.HEAPU8[at + 2] : 0, repeated]);
      at += 1 + length;
    }
  }
  window.addEventListener('keydown', keyDown);

  // A position on the canvas, through its CSS scaling, in screen pixels.
  function position(e) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - box.left) * 640 / box.width);
    const y = Math.floor((e.clientY - box.top) * 350 / box.height);
    return [Math.min(639, Math.max(0, x)), Math.min(349, Math.max(0, y))];
  }
  function pointer(e) {
    if (!running) return;
    const [x, y] = position(e);
    push([2, x, y, 0, 0]);
    if (e.type !== 'pointermove') {
      startAudio();
      push([3, e.buttons & 7, 0, 0, 0]);
    }
  }
  for (const type of ['pointermove', 'pointerdown', 'pointerup']) canvas.addEventListener(type, pointer);
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // Leaving the page ends the program as closing the window does: the statistics are
  // written (the program goes on at once, in this very task, and starts writing them back).
  window.addEventListener('pagehide', () => {
    if (running) push([4, 0, 0, 0, 0]);
  });

  // --- sound ---

  // Browsers let a page play sound only after the user did something on it.
  const volume = query.get('volume');
  let audio = null, lastSource = null, lastEnd = 0;
  function startAudio() {
    if (volume === '0') return;
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
    }
    if (audio.state === 'suspended') audio.resume();
  }

  // --- files ---

  // Writes the working folder back to the browser's storage, one write at a time.
  let syncing = false, syncAgain = false, synced = [];
  function saveFiles() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) showMessage('Die Dateien ließen sich nicht im Browser speichern.', true);
      if (syncAgain) {
        syncAgain = false;
        saveFiles();
      } else {
        synced.splice(0).forEach((done) => done());
      }
      if (!$('lesson-list').hidden) listLessons();
    });
  }
  function whenSaved(done) {
    if (syncing) synced.push(done);
    else done();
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

  // --- lessons in and out of the browser ---

  function showMessage(text, error) {
    const message = $('message');
    message.textContent = text;
    message.className = error ? 'error' : '';
  }

  function withBytes(bytes, use) {
    const address = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, address);
    try {
      return use(address);
    } finally {
      Module._free(address);
    }
  }
  function withText(text, use) {
    return withBytes(new TextEncoder().encode(text + '\0'), use);
  }
  function result() {
    const address = Module._glossomat_result();
    return Module.HEAPU8.slice(address, address + Module._glossomat_result_length());
  }
  const russian = edition === 'russian' ? 1 : 0;

  async function importFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const isLesson = /\.voc$/i.test(file.name);
    // The program's file names: up to eight letters, digits or underscores.
    const stem = file.name.replace(/\.[^.]*$/, '').toUpperCase().replace(/[^A-Z0-9_]/g, '').slice(0, 8);
    if (!stem) return showMessage(file.name + ': der Name enthält keinen Buchstaben.', true);
    const vocName = stem + '.VOC';
    let lesson = bytes;
    if (!isLesson) {
      const ok = withBytes(bytes, (text) => withText(file.name, (fileName) => withText(vocName,
          (name) => Module._glossomat_lesson_from_text(text, bytes.length, fileName, name, russian))));
      if (!ok) return showMessage(new TextDecoder().decode(result()), true);
      lesson = result();
    }
    const existing = lessonNames().find((name) => name.toUpperCase() === vocName);
    if (existing && !confirm(vocName + ' gibt es schon. Ersetzen?')) return;
    if (existing) FS.unlink(workDir + '/' + existing);
    FS.writeFile(workDir + '/' + vocName, lesson);
    saveFiles();
    showMessage(vocName + ' ist jetzt im Arbeitsordner („Lektion wählen“).', false);
  }
  async function importFiles(files) {
    for (const file of files) await importFile(file);
  }
  $('import').addEventListener('change', (e) => {
    importFiles([...e.target.files]);
    e.target.value = '';
  });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    importFiles([...e.dataTransfer.files]);
  });

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  function listLessons() {
    const list = $('lesson-list').querySelector('ul');
    list.replaceChildren();
    for (const name of lessonNames()) {
      const item = document.createElement('li');
      item.textContent = name;
      const asLesson = document.createElement('a');
      asLesson.href = '#';
      asLesson.textContent = '.VOC';
      asLesson.onclick = (e) => {
        e.preventDefault();
        download(name, FS.readFile(workDir + '/' + name), 'application/octet-stream');
      };
      const asText = document.createElement('a');
      asText.href = '#';
      asText.textContent = 'als Text';
      asText.onclick = (e) => {
        e.preventDefault();
        const bytes = FS.readFile(workDir + '/' + name);
        const ok = withBytes(bytes, (voc) => withText(name,
            (vocName) => Module._glossomat_lesson_to_text(voc, bytes.length, vocName, russian)));
        if (!ok) return showMessage(new TextDecoder().decode(result()), true);
        download(name.replace(/\.voc$/i, '.txt'), result(), 'text/plain;charset=utf-8');
      };
      item.append(asLesson, asText);
      list.append(item);
    }
  }
  $('lessons').addEventListener('click', () => {
    listLessons();
    $('lesson-list').hidden = false;
  });
  $('close-list').addEventListener('click', () => {
    $('lesson-list').hidden = true;
    canvas.focus();
  });

  $('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen();
    canvas.focus();
  });
  $('restart').addEventListener('click', () => whenSaved(() => location.reload()));

  // --- what the program calls ---

  const page = {
    parameter: (name) => query.get(name) || '',
    showScreen(visible) {
      canvas.hidden = !visible;
      if (visible) {
        $('terminal').hidden = true;
        layout();
        canvas.focus();
      }
    },
    // Changed rows are handed to the painter when the program waits, at most every FrameGap
    // milliseconds (it shows no more than that anyway), the rows of several passes together.
    frame(address, first, last) {
      band = band ? [address, Math.min(band[1], first), Math.max(band[2], last)] : [address, first, last];
    },
    // The canvas's pixels (RGBA) as they are shown, for the tests.
    pixels() {
      if (!worker) return Promise.resolve(painter.pixels());
      return new Promise((resolve) => {
        const id = pixelRequests.size + Math.random();
        pixelRequests.set(id, resolve);
        worker.postMessage({ pixels: true, id });
      });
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
      // The rows are handed over now, or by a timer of their own when this wait is longer.
      if (band && !handOverTimer) {
        const due = lastHandOver + FrameGap - performance.now();
        if (due <= 0) handOver();
        else if (due < milliseconds) handOverTimer = setTimeout(handOver, due);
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
      if (!audio || audio.state !== 'running') return NaN;
      const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : {};
      if (!stamp.contextTime) return audio.currentTime - now;
      return stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000 - now;
    },
    audioLatency: () => (audio.outputLatency || 0) + (audio.baseLatency || 0) + 0.03,
    play(address, count, timed, rate, at) {
      const buffer = audio.createBuffer(1, count, rate);
      const samples = buffer.getChannelData(0);
      const source16 = Module.HEAP16.subarray(address >> 1, (address >> 1) + count);
      for (let i = 0; i < count; ++i) samples[i] = source16[i] / 32768;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      // The tone before fades out past its end only when nothing follows it directly.
      if (lastSource && at <= lastEnd + 0.001) lastSource.stop(at);
      source.start(at);
      lastSource = source;
      lastEnd = at + timed / rate;
    },
    terminal(text) {
      const terminal = $('terminal');
      terminal.textContent += text;
      terminal.hidden = false;
    },
    saveFiles,
    ended() {
      running = false;
      canvas.hidden = true;
      $('ended').hidden = false;
      $('restart').focus();
    },
  };

  window.Module = {
    page,
    preRun: [() => {
      // The working folder lives in IndexedDB: loaded before the program starts.
      FS.mkdir('/work');
      FS.mount(IDBFS, {}, '/work');
      Module.addRunDependency('work');
      FS.syncfs(true, (error) => {
        if (error) showMessage('Der Speicher des Browsers ist nicht verfügbar; nichts wird behalten.', true);
        Module.removeRunDependency('work');
      });
    }],
    onRuntimeInitialized() {
      prepareWorkDir();
      $('loading').hidden = true;
      running = true;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();

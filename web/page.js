// The page around the browser edition: the canvas and its scaling, keyboard and mouse events
// sent to the program, Web Audio, importing and downloading lessons. The program runs in a
// worker (program.js), which also keeps the working folder and paints the canvas; the page
// keeps an instance of glossomat.js of its own that runs no program, for what it must know at
// once (the key translation) and for the lesson converter.
'use strict';

(function () {
  const query = new URLSearchParams(location.search);
  const edition = query.get('edition') === 'russian' ? 'russian' : 'english';
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const stage = $('stage');

  const program = new Worker('program.js');
  let running = false, keysReady = false;
  // [kind, a, b, c, d] as src/host/web/page_events.h reads them: 1 key (length, bytes, repeated),
  // 2 move (x, y), 3 buttons, 4 quit, 5 typed character (Unicode, -, -, repeated)
  const push = (event) => program.postMessage({ event });

  // Questions to the program's worker, answered by a message with the question's id.
  let questions = 0;
  const answers = new Map();
  function ask(what, argument) {
    return new Promise((resolve) => {
      answers.set(++questions, resolve);
      program.postMessage({ ask: [what, argument], id: questions });
    });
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

  // The program's worker paints the canvas; where a browser cannot hand a canvas over, the
  // worker sends the changed rows and the page paints them (painter.js).
  let painter = null;
  if (canvas.transferControlToOffscreen) {
    const offscreen = canvas.transferControlToOffscreen();
    program.postMessage({ start: location.search, canvas: offscreen }, [offscreen]);
  } else {
    program.postMessage({ start: location.search });
    const script = document.createElement('script');
    script.src = 'painter.js';
    script.onload = () => { painter = createPainter(canvas); };
    document.head.append(script);
  }

  // --- keyboard and mouse ---

  let keyBuffer = 0;
  function keyDown(e) {
    if (!running || !keysReady || e.target.closest('input, button, label, a')) return;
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
  // Leaving the page ends the program as closing the window does. Whether its last writes
  // reach the browser's storage before the page is gone is up to the browser; the counts of
  // every finished quiz run were written back when the run ended.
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
      audio.onstatechange = () => {
        sendAudioClock();
        // The clock only runs once the first samples are played: taken again a little later.
        if (audio.state === 'running') setTimeout(sendAudioClock, 500);
      };
    }
    if (audio.state === 'suspended') audio.resume();
  }
  // The program's worker reads the audio clock from the last one sent: when the sound starts
  // or stops, and after each tone (the two clocks drift apart slowly).
  function sendAudioClock() {
    let audioClock = null;
    if (audio && audio.state === 'running') {
      const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : {};
      const time = stamp.contextTime ? stamp.contextTime : audio.currentTime;
      const at = performance.timeOrigin + (stamp.contextTime ? stamp.performanceTime : performance.now());
      const latency = (audio.outputLatency || 0) + (audio.baseLatency || 0) + 0.03;
      audioClock = { time, at, latency };
    }
    program.postMessage({ audioClock });
  }
  function play({ samples: source16, timed, rate, at }) {
    const count = source16.length;
    const buffer = audio.createBuffer(1, count, rate);
    const samples = buffer.getChannelData(0);
    for (let i = 0; i < count; ++i) samples[i] = source16[i] / 32768;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    // The tone before fades out past its end only when nothing follows it directly.
    if (lastSource && at <= lastEnd + 0.001) lastSource.stop(at);
    source.start(at);
    lastSource = source;
    lastEnd = at + timed / rate;
    sendAudioClock();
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
    const existing = (await ask('lessons')).find((name) => name.toUpperCase() === vocName);
    if (existing && !confirm(vocName + ' gibt es schon. Ersetzen?')) return;
    await ask('writeLesson', { name: vocName, existing, bytes: lesson });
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
  async function listLessons() {
    const names = await ask('lessons');
    const list = $('lesson-list').querySelector('ul');
    list.replaceChildren();
    for (const name of names) {
      const item = document.createElement('li');
      item.textContent = name;
      const asLesson = document.createElement('a');
      asLesson.href = '#';
      asLesson.textContent = '.VOC';
      asLesson.onclick = async (e) => {
        e.preventDefault();
        download(name, await ask('readLesson', name), 'application/octet-stream');
      };
      const asText = document.createElement('a');
      asText.href = '#';
      asText.textContent = 'als Text';
      asText.onclick = async (e) => {
        e.preventDefault();
        const bytes = await ask('readLesson', name);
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
  $('restart').addEventListener('click', () => ask('saved').then(() => location.reload()));

  // --- what the program's worker sends ---

  function ready() {
    if (!running || !keysReady) return;
    $('loading').hidden = true;
  }
  // A failure in the worker would otherwise go unseen: the page says so (and the tests see it).
  program.onerror = (e) => {
    showMessage('Glossomat: ' + e.message, true);
    setTimeout(() => { throw new Error('program.js: ' + e.message); });
  };
  program.onmessage = (e) => {
    const m = e.data;
    if ('answer' in m) {
      answers.get(m.answer)(m.value);
      answers.delete(m.answer);
    } else if (m.rows) {
      painter.frame(m.first, m.rows);
    } else if ('showScreen' in m) {
      canvas.hidden = !m.showScreen;
      if (m.showScreen) {
        $('terminal').hidden = true;
        layout();
        canvas.focus();
      }
    } else if (m.play) {
      play(m.play);
    } else if ('terminal' in m) {
      const terminal = $('terminal');
      terminal.textContent += m.terminal;
      terminal.hidden = false;
    } else if (m.saved) {
      if (!$('lesson-list').hidden) listLessons();
    } else if ('message' in m) {
      showMessage(m.message, m.error);
    } else if (m.started) {
      running = true;
      sendAudioClock();
      ready();
    } else if (m.ended) {
      running = false;
      canvas.hidden = true;
      $('ended').hidden = false;
      $('restart').focus();
    }
  };

  // This page's own instance of the program's code runs no program.
  window.Module = {
    noInitialRun: true,
    page: {
      // The canvas's pixels (RGBA) as they are shown, for the tests.
      pixels: () => (painter ? Promise.resolve(painter.pixels()) : ask('pixels')),
    },
    onRuntimeInitialized() {
      keysReady = true;
      ready();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();

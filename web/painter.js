// Puts the program's frames on the canvas. It runs in a worker that owns the canvas
// (OffscreenCanvas), so that showing the ticker's steps does not keep the page's main thread
// busy; where a browser cannot hand a canvas to a worker, page.js uses it directly.
'use strict';

// Frames go to the canvas at most once per animation frame and no closer together than this.
const FrameGap = 25;

function createPainter(canvas) {
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(640, 350);
  let first = 350, last = -1;  // the rows changed since the last frame
  let lastDraw = -FrameGap, scheduled = false;

  function draw(time) {
    if (time - lastDraw < FrameGap) {
      requestAnimationFrame(draw);
      return;
    }
    scheduled = false;
    lastDraw = time;
    context.putImageData(image, 0, 0, 0, first, 640, last - first + 1);
    first = 350;
    last = -1;
  }

  return {
    // rows: RGBA bytes of the rows from `from` on.
    frame(from, rows) {
      image.data.set(rows, from * 640 * 4);
      first = Math.min(first, from);
      last = Math.max(last, from + rows.length / (640 * 4) - 1);
      if (!scheduled) {
        scheduled = true;
        requestAnimationFrame(draw);
      }
    },
    // The canvas's pixels as they are shown.
    pixels: () => context.getImageData(0, 0, 640, 350).data,
  };
}

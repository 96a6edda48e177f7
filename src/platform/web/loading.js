// The page's start (written into the page ahead of the loader): the game's Module, and the
// loading bar. The bar's range covers, in order:
// - the bytes of the packed data and of the program as they arrive, together, each weighed by its
//   size (the build writes both sizes into the page; without them, what the server says);
// - the program's compile, which goes on after its last byte: no browser reports how far it
//   is, so the bar eases towards the end of its share, at a pace guessed from the size;
// - the game's start, from its first run to its first frame, which fills the bar. That start
//   holds the page, so no script can move the bar meanwhile: the stretch is handed to the
//   browser's compositor as one long slide, set going a frame before the game is started.
// So it keeps moving while there is work going on, and never goes back.
var Module = (function () {
  var bar = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var sizes = {data: Number(bar.dataset.dataBytes) || 0, wasm: Number(bar.dataset.wasmBytes) || 0};
  var kDownloadShare = 0.85, kCompileShare = 0.05;  // the rest is the game's start
  var kStartSlide = 'transform 4s cubic-bezier(0.2, 0.7, 0.4, 1)';  // a slow phone's start too
  var data = {loaded: 0, total: 0}, wasm = {loaded: 0, total: 0};
  var compileFrom = 0, compiled = false;
  var shown = 0, timer = 0;

  function show(f) {
    f = Math.min(1, Math.max(shown, f));
    if (f === shown) return;
    shown = f;
    fill.style.transform = 'translateX(' + (100 * (f - 1)).toFixed(2) + '%)';
    bar.setAttribute('aria-valuenow', (100 * f).toFixed(1));
  }
  function part(p) { return p.total > 0 ? Math.min(1, p.loaded / p.total) : 0; }
  // 0 → 1 over a stage of unknown length: about two thirds through after `pace` seconds, and
  // never quite there until the stage is over.
  function ease(since, pace) { return 1 - Math.exp((since - performance.now()) / (1000 * pace)); }

  function update() {
    var dataWeight = sizes.data || data.total, wasmWeight = sizes.wasm || wasm.total;
    var weights = dataWeight + wasmWeight;
    var downloads = weights > 0 ? (dataWeight * part(data) + wasmWeight * part(wasm)) / weights : 0;
    var compile = compiled ? 1 : compileFrom ? 0.9 * ease(compileFrom, wasmWeight / 20e6 + 0.3) : 0;
    show(kDownloadShare * downloads + kCompileShare * compile);
  }
  function tick() {
    update();
    timer = requestAnimationFrame(tick);
  }
  timer = requestAnimationFrame(tick);

  // The program's bytes, counted on their way to the browser's compiler (which starts on them
  // as they come). Asked for at once, beside the loader rather than after it.
  function counting(response) {
    var length = Number(response.headers.get('Content-Length'));
    var encoded = (response.headers.get('Content-Encoding') || 'identity') !== 'identity';
    wasm.total = sizes.wasm || (!encoded && length > 0 ? length : 0);
    var reader = response.body.getReader();
    // Read as they come, whether or not the compiler has asked yet (the loader may still be
    // on its way), so the count is the network's.
    return new Response(new ReadableStream({
      start: function (controller) {
        function next() {
          return reader.read().then(function (chunk) {
            if (chunk.done) {
              wasm.loaded = wasm.total = Math.max(wasm.loaded, 1);
              compileFrom = performance.now();
              controller.close();
              return;
            }
            wasm.loaded += chunk.value.length;
            controller.enqueue(chunk.value);
            return next();
          });
        }
        next().catch(function (e) { controller.error(e); });
      }
    }), {headers: {'Content-Type': 'application/wasm'}});
  }
  var program = fetch('index.wasm', {credentials: 'same-origin'}).then(function (response) {
    if (!response.ok) throw new Error('index.wasm: ' + response.status);
    return counting(response);
  });

  return {
    canvas: document.getElementById('canvas'),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    // The packed data's progress comes through the loader's status line, "... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) {
        data.loaded = Number(m[1]);
        data.total = Number(m[2]);
      }
    },
    instantiateWasm: function (imports, done) {
      program.then(function (body) {
        if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(body, imports);
        return body.arrayBuffer().then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        });
      }).then(function (result) {
        compiled = true;
        update();
        done(result.instance, result.module);  // which may run the game at once
      }).catch(function (e) {
        Module['printErr']('the program did not load: ' + e);
        Module['onAbort'](e);
      });
      return {};  // the exports come later, through done
    },
    noInitialRun: true,  // started below, once the bar's last slide is going
    onRuntimeInitialized: function () {
      data.loaded = data.total = data.total || 1;  // the data is in by the time the game runs
      cancelAnimationFrame(timer);
      update();
      requestAnimationFrame(function () {
        fill.style.transition = kStartSlide;
        show(kDownloadShare + kCompileShare + 0.95 * (1 - kDownloadShare - kCompileShare));
        requestAnimationFrame(function () { Module['callMain'](); });
      });
    },
    onFirstFrame: function () {
      window.bwFirstFrameMs = performance.now();
      fill.style.transition = '';
      show(1);
      // Long enough to be seen full, then out of the game's way.
      setTimeout(function () { bar.style.display = 'none'; }, 200);
    },
    onAbort: function () {
      cancelAnimationFrame(timer);
      bar.className = 'failed-load';
    }
  };
})();

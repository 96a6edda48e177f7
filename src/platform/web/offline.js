// Keeps the game for use without a network (put ahead of the loader): once the game has drawn
// its first frame, so that nothing competes with its own download, the page registers the
// build's service worker (sw.js), which copies the game's files into its cache. A browser that
// has none, or a page not served from a secure origin, simply plays online.
(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  var shown = Module['onFirstFrame'];
  Module['onFirstFrame'] = function () {
    if (shown) shown();
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      Module['printErr']('busworkshop: no offline copy: ' + e);
    });
  };
})();

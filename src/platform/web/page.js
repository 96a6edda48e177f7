// Page glue around the game (put ahead of the loader). Sound needs none: SDL's audio starts
// suspended, as browsers want, and resumes itself inside the first touch, click or key.
(function () {
  function audioContext() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }
  // A hidden page stops: no frames (the game's clock waits too) and no sound, until it shows.
  var soundWasOn = false;
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (document.hidden) {
      if (Module['pauseMainLoop']) Module['pauseMainLoop']();
      soundWasOn = !!ctx && ctx.state === 'running';
      if (soundWasOn) ctx.suspend();
    } else {
      if (Module['resumeMainLoop']) Module['resumeMainLoop']();
      if (ctx && soundWasOn) ctx.resume();
    }
  });
})();

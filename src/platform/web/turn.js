// The turn picture (put ahead of the loader). The game says which way its scene is played
// (Module.onSceneOrientation, from the window whenever that changes); on a touch device held
// the other way, the turning phone shows over the dimmed game until the device is turned. The
// game goes on underneath: whatever the child must do waits for a touch, so nothing is missed
// while the device turns. A desktop browser (a fine pointer) never shows it. In full screen (the
// page's, or the installed app's, which opens without the browser's bars) the page also asks
// the browser to hold the scene's orientation, where it allows that.
(function () {
  var turn = document.getElementById('turn');
  var touch = window.matchMedia('(pointer: coarse)');
  var wanted = '';  // 'portrait' or 'landscape' once the game has said

  function held() {
    if (window.innerWidth > window.innerHeight) return 'landscape';
    if (window.innerHeight > window.innerWidth) return 'portrait';
    return '';  // square: either way will do
  }
  function update() {
    var h = held();
    turn.className = wanted ? 'to-' + wanted : '';
    turn.hidden = !(wanted && touch.matches && h && h !== wanted);
  }
  // The installed app is full screen from its start, with no fullscreenElement.
  var installed = window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)');
  function lock() {
    if (!wanted || !(document.fullscreenElement || installed.matches)) return;
    if (!screen.orientation || !screen.orientation.lock) return;
    screen.orientation.lock(wanted + '-primary').catch(function () {
      // Refused (not in full screen any more, or not on this device): the picture still says.
    });
  }

  Module['onSceneOrientation'] = function (portrait) {
    wanted = portrait ? 'portrait' : 'landscape';
    update();
    lock();
  };
  window.addEventListener('resize', update);
  window.addEventListener('orientationchange', update);
  if (touch.addEventListener) touch.addEventListener('change', update);
  document.addEventListener('fullscreenchange', lock);
  // (The page's own full screen is a display mode too; its change has asked already.)
  if (installed.addEventListener) {
    installed.addEventListener('change', function () { if (!document.fullscreenElement) lock(); });
  }
})();

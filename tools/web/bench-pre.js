// The bare page the game's start is weighed against (bench/skeleton.cpp built
// for the browser): its arguments come from the address (?arg=...&arg=...),
// and the page notes when the skeleton's one frame is drawn (its main is through).
Module.arguments = new URLSearchParams(location.search).getAll("arg");
Module.postRun = [function () {
  Module.firstFrameDrawn = performance.now();
  performance.mark("playroom-first-frame");
}];

// The web page's figures beside their goals, measured in headless Chromium on
// 127.0.0.1 (a 1280x800 tablet screen at pixel ratio 2):
//   - the download: html + js + wasm + data as sent gzip-compressed;
//   - page load to the first drawn menu frame, against the bare page
//     (bench/skeleton.cpp built for the browser, the menu's textures uploaded,
//     one frame drawn), median of RUNS fresh loads each;
//   - each scene's frames: the mean time from one drawn frame to the next
//     (the display's pace, the browser's drawing included) and the time in
//     the game's frame function (events, engine, drawing calls, the work
//     beside the frame), mean, 95th percentile and longest of FRAMES;
//   - the switch from the menu to Level_1: the longest frame function.
//   node tools/web/bench-web.mjs BUILD_WEB_FOLDER [RUNS] [FRAMES]
// Prints JSON lines: {"figure": ..., ...}.
import { readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import * as page from "./page-driver.mjs";

const folder = resolve(process.argv[2] || "build-web");
const runs = Number(process.argv[3] || 7);
const frameCount = Number(process.argv[4] || 300);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const sent = {};
for (const f of readdirSync(join(folder, "page")))
  if (/^playroom\.(html|js|wasm|data)$/.test(f)) sent[f] = gzipSync(readFileSync(join(folder, "page", f)), { level: 9 }).length;
const total = Object.values(sent).reduce((a, b) => a + b, 0);
console.log(JSON.stringify({ figure: "download", gzipBytes: sent, totalBytes: total, goalBytes: 5 * 1000 * 1000 }));

const { server, url } = await page.serve(folder);
const browser = await page.startBrowser();
try {
  // Fresh loads, the game's files not kept (no service worker, no HTTP cache).
  const firstFrame = async (address) => {
    const tab = await page.openTab(browser.port);
    await tab.client.Network.setCacheDisabled({ cacheDisabled: true });
    await page.load(tab, address);
    await page.waitFor(tab, "window.Module && Module.firstFrameDrawn > 0", "the first frame", 60000);
    const ms = await page.evaluate(tab, "Module.firstFrameDrawn");
    await tab.client.close();
    return ms;
  };
  const game = [], bare = [];
  for (let i = 0; i < runs; ++i) {
    game.push(await firstFrame(`${url}page/playroom.html?nocache=1&seed=1`));
    bare.push(await firstFrame(`${url}bench-page/playroom_skeleton.html?arg=/assets&arg=2560x1600&arg=scenes/MainMenu.json`));
  }
  console.log(JSON.stringify({ figure: "first menu frame", gameMs: median(game), bareMs: median(bare),
                               ratio: +(median(game) / median(bare)).toFixed(2), goalRatio: 1.2, runs }));

  // Each scene opened by the page's address, answered as a returning player.
  const tab = await page.openTab(browser.port);
  await page.load(tab, `${url}page/playroom.html?nocache=1`);
  await page.gameRunning(tab);
  await page.evaluate(tab, "FS.writeFile('/prefs/prefs.json', '{\"ConsentSet\": 1, \"Privacy\": 1}'), true");
  await page.waitFor(tab, "playroomStored()", "the preferences to be stored");
  for (let scene = 0; scene < 6; ++scene) {
    await page.load(tab, `${url}page/playroom.html?nocache=1&seed=1&scene=${scene}`);
    await page.gameRunning(tab);
    await page.frames(tab, 120);  // the scene's pictures in, the next one read ahead
    await page.evaluate(tab, "Module.frameTimes = [], Module.frameStamps = [], true");
    await page.frames(tab, frameCount);
    const times = await page.evaluate(tab, "Module.frameTimes");
    const stamps = await page.evaluate(tab, "Module.frameStamps");
    const interval = (stamps[stamps.length - 1] - stamps[0]) / (stamps.length - 1);
    const d = await page.dump(tab);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    const sorted = [...times].sort((a, b) => a - b);
    const p95 = sorted[Math.floor(times.length * 0.95)];
    console.log(JSON.stringify({ figure: "frame", scene: d.scene, frames: times.length, intervalMs: +interval.toFixed(2),
                                 meanMs: +mean.toFixed(3),
                                 p95Ms: +p95.toFixed(3), maxMs: +sorted[sorted.length - 1].toFixed(3) }));
  }

  // The switch from the menu to Level_1 by a tap on Play, the menu shown long
  // enough for the next scene to be read and its pictures decoded ahead in
  // the frames' spare time: the longest frame of the switch.
  for (let i = 0; i < runs; ++i) {
    await page.load(tab, `${url}page/playroom.html?nocache=1&seed=1`);
    await page.gameRunning(tab);
    await page.frames(tab, 180);
    await page.evaluate(tab, "Module.frameTimes = [], true");
    await page.tap(tab, page.centre(tab, await page.dump(tab), "Canvas/Play"));
    await page.frames(tab, 60);
    const times = await page.evaluate(tab, "Module.frameTimes");
    const d = await page.dump(tab);
    console.log(JSON.stringify({ figure: "switch", to: d.scene, longestMs: +Math.max(...times).toFixed(3),
                                 frames: times.length }));
  }
} finally {
  await browser.close();
  server.close();
}

// The web page played in headless Chromium with real touch events, as a
// child and a parent would on a tablet: the consent question answered, the
// first play scene played to its open door, the answer still kept after a
// reload, scenes switched through the menu, the settings panel opened and
// closed, then the network cut and the page reloaded: it still starts, from
// the copy its service worker keeps. Each step leaves a screenshot in OUT.
//
//   node tools/web/test-web.mjs PAGE_FOLDER OUT_FOLDER
// Prints one line a step and "N passed, N failed" at the end; exits 1 on a failure.
import { mkdirSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";
import * as page from "./page-driver.mjs";

const [folder, out] = process.argv.slice(2).map((p) => resolve(p));
if (!folder || !out) {
  console.error("usage: node test-web.mjs PAGE_FOLDER OUT_FOLDER");
  process.exit(2);
}
rmSync(out, { recursive: true, force: true });  // this run's screenshots alone
mkdirSync(out, { recursive: true });

let passed = 0, failed = 0, shot = 0;
function check(ok, what) {
  if (!ok) throw new Error(what);
}
async function step(tab, name, body) {
  try {
    await body();
    ++passed;
    console.log(`ok   ${name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}: ${e.message}\n  page: ${tab.log.slice(-8).join("\n  page: ")}`);
  }
  await page.screenshot(tab, join(out, `${String(++shot).padStart(2, "0")}-${name.replace(/\W+/g, "-")}.png`)).catch(() => {});
}

const active = (d, path) => page.objects(d).get(path)?.activeInHierarchy === true;
// A play scene opens under its loading curtain, which takes every press until it lifts.
const uncovered = (d) => d.buildIndex > 0 && !active(d, "Canvas/Loading");
const component = (d, path, type) => page.objects(d).get(path)?.components.find((c) => c.type === type);
async function tapOn(tab, path) {
  await page.tap(tab, page.centre(tab, await page.dump(tab), path));
}
async function dragOnto(tab, from, to) {
  const d = await page.dump(tab);
  await page.drag(tab, page.centre(tab, d, from), page.centre(tab, d, to));
}
async function until(tab, test, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const d = await page.dump(tab);
    if (test(d)) return d;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (scene ${d.scene})`);
    await page.frames(tab, 5);
  }
}
const stored = (tab) => page.waitFor(tab, "playroomStored()", "the preferences to be stored", 10000);

const { server, url } = await page.serve(folder);
const browser = await page.startBrowser();
const tab = await page.openTab(browser.port);
const start = url + "playroom.html?seed=1";

try {
  await step(tab, "first start asks the consent question", async () => {
    await page.load(tab, start);
    await page.gameRunning(tab);
    const d = await page.dump(tab);
    check(d.scene === "MainMenu", `the page opened ${d.scene}`);
    check(active(d, "Canvas/Consent/Question/Accept"), "no consent question on a fresh start");
    check(d.audio.listenerPaused === false, "the listener starts paused");
    check(d.audio.outputHeld === true, "the sound was let out before any touch");
  });

  await step(tab, "the consent answer is taken and stored", async () => {
    await tapOn(tab, "Canvas/Consent/Question/Accept");
    const d = await until(tab, (d) => !active(d, "Canvas/Consent/Question/Accept"), "the question to go");
    check(d.prefs.ConsentSet === 1, `prefs after the answer: ${JSON.stringify(d.prefs)}`);
    // The privacy text may follow the answer on a first run: it has its own Ok.
    if (active(d, "Canvas/Shell/SettingsPrivacy/Ok")) await tapOn(tab, "Canvas/Shell/SettingsPrivacy/Ok");
    await stored(tab);
    check(await page.evaluate(tab, "Module.SDL2.audioContext.state") === "running", "the browser's audio did not start at the first touch");
    check((await page.dump(tab)).audio.outputHeld === false, "the game's sound stayed held after the first touch");
  });

  await step(tab, "Level_1 played to the open door", async () => {
    await until(tab, (d) => !active(d, "Canvas/Shell/SettingsPrivacy/Ok"), "the privacy text to go");
    await tapOn(tab, "Canvas/Play");
    await until(tab, (d) => d.scene === "Level_1" && active(d, "Canvas/Gems/Gem1") && uncovered(d), "Level_1 under no curtain");
    await dragOnto(tab, "Canvas/Gems/Gem1", "Canvas/Door/Slot1");
    await dragOnto(tab, "Canvas/Gems/Gem2", "Canvas/Door/Slot2");
    await until(tab, (d) => component(d, "Canvas/Door", "Button")?.interactable === true, "the door to open");
  });

  await step(tab, "the page in the background holds the game and its sound", async () => {
    // What the browser does as the page is hidden: its animation frames stop, the page is told.
    await page.evaluate(tab, "Module._playroom_page_shown(0), true");
    const frame = (await page.dump(tab)).frame;
    check((await page.dump(tab)).audio.outputHeld === true, "the sound went on in the background");
    await page.evaluate(tab, "Module._playroom_page_shown(1), true");
    await page.frames(tab, 3);
    const d = await page.dump(tab);
    check(d.audio.outputHeld === false && d.frame > frame, "the game did not come back");
  });

  await step(tab, "a reload keeps the consent answer", async () => {
    await page.reload(tab);
    await page.gameRunning(tab);
    const d = await page.dump(tab);
    check(d.prefs.ConsentSet === 1, `prefs after the reload: ${JSON.stringify(d.prefs)}`);
    check(!active(d, "Canvas/Consent/Question/Accept"), "the consent question came back");
  });

  await step(tab, "the menu switches scenes", async () => {
    await tapOn(tab, "Canvas/Levels/Level2");
    const d = await until(tab, (d) => d.scene !== "MainMenu" && d.objects.length > 0 && uncovered(d), "a level under no curtain", 20000);
    check(d.buildIndex > 0, `scene ${d.scene}`);
    await page.frames(tab, 30);
    await page.screenshot(tab, join(out, `${String(shot + 1).padStart(2, "0")}-a-level-from-the-menu.png`));
    await tapOn(tab, "Canvas/Home");
    await until(tab, (d) => d.scene === "MainMenu" && active(d, "Canvas/Play"), "the way home", 20000);
  });

  await step(tab, "the settings panel opens and closes", async () => {
    await tapOn(tab, "Canvas/Shell/SettingsButton");
    let d = await until(tab, (d) => active(d, "Canvas/Shell/Panel/Close"), "the panel to open");
    check(d.timeScale === 0, "the game was not frozen under the panel");
    check(d.audio.listenerPaused === true, "the sound went on under the panel");
    await tapOn(tab, "Canvas/Shell/Panel/Close");
    d = await until(tab, (d) => !active(d, "Canvas/Shell/Panel"), "the panel to close");
    check(d.timeScale === 1, "the game stayed frozen");
  });

  await step(tab, "a mouse works as a finger does", async () => {
    await page.click(tab, page.centre(tab, await page.dump(tab), "Canvas/Shell/SettingsButton"));
    await until(tab, (d) => active(d, "Canvas/Shell/Panel/Close"), "the panel to open");
    await page.click(tab, page.centre(tab, await page.dump(tab), "Canvas/Shell/Panel/Close"));
    await until(tab, (d) => !active(d, "Canvas/Shell/Panel"), "the panel to close");
  });

  await step(tab, "the canvas follows the screen turned and back", async () => {
    const pixels = "[Module.canvas.width, Module.canvas.height]";
    await page.resize(tab, 800, 1280);
    await page.waitFor(tab, `${pixels}.join() === "1600,2560"`, "the canvas to turn");
    let d = await page.dump(tab);
    const [x, y, w, h] = page.objects(d).get("Canvas/Play").screenRect;
    check(x >= 0 && y >= 0 && x + w <= 1600 && y + h <= 2560, `Play outside the turned screen: ${[x, y, w, h]}`);
    await page.screenshot(tab, join(out, `${String(shot + 1).padStart(2, "0")}-turned.png`));
    await page.resize(tab, 1280, 800);
    await page.waitFor(tab, `${pixels}.join() === "2560,1600"`, "the canvas to turn back");
    d = await page.dump(tab);
    check(page.centre(tab, d, "Canvas/Play").x > 500, "the menu was not laid out again");
  });

  await step(tab, "with the network cut the page still starts", async () => {
    await page.waitFor(tab, "navigator.serviceWorker.controller !== null", "the service worker to take the page", 20000);
    await tab.client.Network.emulateNetworkConditions({ offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server.close();
    await page.reload(tab);
    await page.gameRunning(tab);
    const d = await page.dump(tab);
    check(d.scene === "MainMenu", `offline the page opened ${d.scene}`);
    check(d.prefs.ConsentSet === 1, "offline the answer was lost");
  });
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots in ${out}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

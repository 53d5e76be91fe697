// The browser side of the web page's tests and benchmarks: serves a folder on
// 127.0.0.1, starts headless Chromium (Debian's, found on PATH or in
// CHROMIUM) on a tablet's screen, and drives the page through the DevTools
// protocol with real touch events.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { createRequire } from "node:module";

// The DevTools client is installed by the build into its own folder (PLAYROOM_NODE).
const CDP = createRequire(join(process.env.PLAYROOM_NODE || process.cwd(), "package.json"))("chrome-remote-interface");

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".txt": "text/plain",
};

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// A static server of `folder` on 127.0.0.1 (an ephemeral port): what any web server does.
export async function serve(folder) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = join(folder, path === "/" ? "playroom.html" : path);
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" });
    res.end(readFileSync(file));
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) if (existsSync(join(dir, name))) return join(dir, name);
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

/// Headless Chromium with a profile of its own, kept across reloads of the page.
export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "playroom-chromium-"));
  const args = [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
    "--autoplay-policy=user-gesture-required", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
  ];
  // Chromium refuses to start as root without its sandbox off; users are not root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  // A process group of its own, so that closing ends its helper processes too.
  const proc = spawn(chromiumPath(), [...args, "about:blank"], { stdio: ["ignore", "ignore", "pipe"], detached: true });
  const port = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("chromium did not start:\n" + text)), 30000);
    proc.stderr.on("data", (d) => {
      text += d;
      const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    });
    proc.on("exit", () => reject(new Error("chromium ended:\n" + text)));
  });
  const close = async () => {
    const ended = new Promise((r) => (proc.exitCode !== null ? r() : proc.once("exit", r)));
    try {
      process.kill(-proc.pid, "SIGTERM");
    } catch { /* already gone */ }
    await ended;
    for (let i = 0; i < 20; ++i) {
      try {
        rmSync(profile, { recursive: true, force: true });
        break;
      } catch {
        await sleep(100);  // a helper process still writing its last file
      }
    }
  };
  return { port, close };
}

/// One tab on a tablet's screen: `width` x `height` CSS pixels at `ratio`, touch.
export async function openTab(port, { width = 1280, height = 800, ratio = 2, mobile = true } = {}) {
  const target = await CDP.New({ port });
  const client = await CDP({ port, target });
  const { Page, Runtime, Network, Emulation } = client;
  const log = [];
  Runtime.consoleAPICalled((e) => log.push(`${e.type}: ${e.args.map((a) => a.value ?? a.description).join(" ")}`));
  Runtime.exceptionThrown((e) => log.push(`exception: ${e.exceptionDetails.exception?.description || e.exceptionDetails.text}`));
  await Promise.all([Page.enable(), Runtime.enable(), Network.enable()]);
  await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: ratio, mobile });
  if (mobile) await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  return { client, log, ratio };
}

export async function evaluate(tab, expression) {
  const r = await tab.client.Runtime.evaluate({ expression, awaitPromise: true, returnByValue: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
  return r.result.value;
}

/// Waits (polling, bounded) until `expression` is true in the page.
export async function waitFor(tab, expression, what, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try {
      if (await evaluate(tab, expression)) return;
    } catch { /* the page is between documents */ }
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}\n` + tab.log.slice(-20).join("\n"));
}

export async function load(tab, url) {
  const loaded = tab.client.Page.loadEventFired();
  await tab.client.Page.navigate({ url });
  await loaded;
}

export async function reload(tab) {
  const loaded = tab.client.Page.loadEventFired();
  await tab.client.Page.reload({ ignoreCache: false });
  await loaded;
}

/// Waits for the game's first frames (the page's dump answers).
export async function gameRunning(tab) {
  await waitFor(tab, "typeof playroomDump === 'function' && Module.calledRun && playroomDump() !== null", "the game to start");
  await frames(tab, 3);
}

/// Waits for `n` display frames of the page.
export async function frames(tab, n) {
  await evaluate(tab, `new Promise((r) => { let k = ${n}; const f = () => (--k <= 0 ? r(true) : requestAnimationFrame(f)); requestAnimationFrame(f); })`);
}

export async function dump(tab) {
  return await evaluate(tab, "playroomDump()");
}

/// Every object of a dump, by path.
export function objects(d) {
  return new Map(d.objects.map((o) => [o.path, o]));
}

/// The centre of an object, in the page's CSS pixels.
export function centre(tab, d, path) {
  const o = objects(d).get(path);
  if (!o) throw new Error(`no ${path} in the dump (scene ${d.scene})`);
  const [x, y, w, h] = o.screenRect;
  return { x: (x + w / 2) / tab.ratio, y: (y + h / 2) / tab.ratio };
}

async function touch(tab, type, at) {
  await tab.client.Input.dispatchTouchEvent({
    type, touchPoints: at ? [{ x: at.x, y: at.y, radiusX: 8, radiusY: 8, force: 1, id: 1 }] : [],
  });
}

/// A finger's tap: down, a frame or two, up.
export async function tap(tab, at) {
  await touch(tab, "touchStart", at);
  await frames(tab, 2);
  await touch(tab, "touchEnd", null);
  await frames(tab, 3);
}

/// A finger's drag from `from` to `to` in `steps` moves, a frame apart.
export async function drag(tab, from, to, steps = 12) {
  await touch(tab, "touchStart", from);
  await frames(tab, 2);
  for (let i = 1; i <= steps; ++i) {
    await touch(tab, "touchMove", { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await frames(tab, 1);
  }
  await touch(tab, "touchEnd", null);
  await frames(tab, 10);
}

/// A mouse click: press, a frame or two, release.
export async function click(tab, at) {
  const e = { x: at.x, y: at.y, button: "left", clickCount: 1 };
  await tab.client.Input.dispatchMouseEvent({ type: "mouseMoved", x: at.x, y: at.y });
  await tab.client.Input.dispatchMouseEvent({ type: "mousePressed", ...e });
  await frames(tab, 2);
  await tab.client.Input.dispatchMouseEvent({ type: "mouseReleased", ...e });
  await frames(tab, 3);
}

/// The screen turned or resized: `width` x `height` CSS pixels.
export async function resize(tab, width, height) {
  await tab.client.Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: tab.ratio, mobile: true });
  await frames(tab, 5);
}

export async function screenshot(tab, file) {
  const { data } = await tab.client.Page.captureScreenshot({ format: "png" });
  writeFileSync(file, Buffer.from(data, "base64"));
}

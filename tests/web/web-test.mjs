// The web build in Debian's headless Chromium (SwiftShader's WebGL 2), as a
// phone would show it: the page loads, its loading bar gives way to the main
// HUD (checked by pixels), the guide leads into the first cut and a drag of
// the finger cuts cubes, the road demo plays a whole gift, and a reload finds the money and the
// gift on its booth again; a browser without WebGL 2 gets the error line, one
// without storage a notice.
// Run by scripts/web-test.sh against the served build:
//   node web-test.mjs URL OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [baseUrl, outDir] = process.argv.slice(2);
if (!baseUrl || !outDir) {
  console.error('usage: node web-test.mjs URL OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

// A portrait phone: 390 x 844 CSS pixels.
const phone = {width: 390, height: 844, isMobile: true, hasTouch: true};
const hudLimitSeconds = 60;  // what the test waits for at most; the goal (5 s) is reported
const demoLimitSeconds = 400;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function launch(profile) {
  fs.rmSync(profile, {recursive: true, force: true});
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=user-gesture-required'],
  });
}

async function openPage(browser, scale, lines) {
  const page = await browser.newPage();
  await page.setViewport({...phone, deviceScaleFactor: scale});
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
  return page;
}

// "frames 120, money 1.35M, …, gifts on booths 1", or the page's state before the game runs.
async function summary(page) {
  return page.evaluate(() => document.body.dataset.state === 'playing'
      ? Module.ccall('giftcarver_summary', 'string')
      : 'page ' + (document.body.dataset.state || 'loading'));
}

async function waitFor(page, test, limitSeconds) {
  const start = Date.now();
  for (;;) {
    const line = await summary(page);
    if (test(line)) return line;
    if (line.startsWith('page failed') || Date.now() - start > limitSeconds * 1000) return null;
    await sleep(100);
  }
}

function field(line, name) {
  const match = new RegExp(`${name} ([^,]+)`).exec(line || '');
  return match ? match[1] : null;
}

// Money texts: "0", "375", "1.35K", "7.50M", …
const unitPowers = {K: 3, M: 6, B: 9, T: 12};
function moneyValue(text) {
  const match = /^([0-9.]+)([A-Za-z]*)/.exec(text || '');
  if (!match) return NaN;
  const power = match[2] ? unitPowers[match[2]] : 0;
  return power === undefined ? NaN : Number(match[1]) * 10 ** power;
}

// The colour of the page at a point given as shares of the canvas (0..1 across, 0..1 down), averaged over a small square.
// The game keeps its 1080 x 1920 frame whole: on a screen taller than that it
// stands between two bars. A height within the frame, as a share of the screen's.
function inFrame(y) {
  const frameShare = Math.min(1, (phone.width * 1920 / 1080) / phone.height);
  return (1 - frameShare) / 2 + y * frameShare;
}

async function colourAt(page, picture, x, y) {
  return page.evaluate(async (data, x, y) => {
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const scale = image.width / window.innerWidth;
    const surface = document.createElement('canvas');
    surface.width = image.width;
    surface.height = image.height;
    const context = surface.getContext('2d');
    context.drawImage(image, 0, 0);
    const px = Math.round((canvas.left + x * canvas.width) * scale);
    const py = Math.round((canvas.top + y * canvas.height) * scale);
    const pixels = context.getImageData(px - 2, py - 2, 5, 5).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; c++) sum[c] += pixels[i + c];
    return sum.map((value) => Math.round(value / (pixels.length / 4)));
  }, picture, x, y);
}

// Shares of the canvas where, in the picture, the pixels differ from the other picture.
async function changedShare(page, before, after, box) {
  return page.evaluate(async (one, two, box) => {
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const read = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const surface = document.createElement('canvas');
      surface.width = image.width;
      surface.height = image.height;
      surface.getContext('2d').drawImage(image, 0, 0);
      const scale = image.width / window.innerWidth;
      const x = Math.round((canvas.left + box[0] * canvas.width) * scale);
      const y = Math.round((canvas.top + box[1] * canvas.height) * scale);
      const w = Math.round((box[2] - box[0]) * canvas.width * scale);
      const h = Math.round((box[3] - box[1]) * canvas.height * scale);
      return surface.getContext('2d').getImageData(x, y, w, h).data;
    };
    const a = await read(one), b = await read(two);
    let changed = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 60) changed++;
    }
    return changed / (a.length / 4);
  }, before, after, box);
}

const near = (colour, target, tolerance = 60) => colour.every((value, i) => Math.abs(value - target[i]) <= tolerance);

async function picture(page, name) {
  const data = await page.screenshot({encoding: 'base64'});
  fs.writeFileSync(path.join(outDir, name), Buffer.from(data, 'base64'));
  return data;
}

// Where on the page a share of the canvas lies, in CSS pixels.
async function pagePoint(page, x, y) {
  return page.evaluate((x, y) => {
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return {x: canvas.left + x * canvas.width, y: canvas.top + y * canvas.height};
  }, x, y);
}

// The page's picture once `test` holds for it (at most 20 s), else the last one taken.
async function waitForPicture(page, name, test) {
  let data = null;
  for (let tries = 0; tries < 40; tries++) {
    data = await picture(page, name);
    if (await test(data)) break;
    await sleep(500);
  }
  return data;
}

// 1. Load, the HUD by pixels, devicePixelRatio, the guide's first cut; then one finger's drag through the model.
async function hudAndTouch(browser) {
  const lines = [];
  const page = await openPage(browser, 2, lines);
  const start = Date.now();
  await page.goto(baseUrl);
  const started = await waitFor(page, (line) => !line.startsWith('page'), hudLimitSeconds);
  const downloaded = (Date.now() - start) / 1000;
  check(started !== null, `the files download and the game starts (${downloaded.toFixed(2)} s)`);
  const hud = await waitFor(page, (line) => line.includes('panel UIMainPanel'), hudLimitSeconds);
  const seconds = (Date.now() - start) / 1000;
  check(hud !== null, `the loading bar reaches the main HUD (${seconds.toFixed(2)} s from page load)`);
  if (hud === null) {
    console.log(lines.slice(-20).join('\n'));
    return;
  }
  console.log(`time to HUD: ${seconds.toFixed(2)} s (downloaded and started after ${downloaded.toFixed(2)} s, ` +
              `then the loading scene)`);
  await sleep(1500);  // the HUD's opening animation settles
  const canvasPixels = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return {width: canvas.width, cssWidth: canvas.clientWidth, height: canvas.height, cssHeight: canvas.clientHeight};
  });
  check(canvasPixels.width === 2 * canvasPixels.cssWidth && canvasPixels.height === 2 * canvasPixels.cssHeight,
        `the canvas has two pixels per CSS pixel on a phone of ratio 2 (${JSON.stringify(canvasPixels)})`);
  check(canvasPixels.cssHeight === phone.height && canvasPixels.cssWidth === phone.width,
        'the canvas fills the portrait phone screen');

  // A new player's first start goes on from the HUD straight into the first cut, as the guide leads.
  const shot = await picture(page, 'hud.png');
  const moneyBar = await colourAt(page, shot, 0.75, inFrame(0.06));
  check(near(moneyBar, [105, 65, 30]), `the brown money bar of the HUD at the top (${moneyBar})`);
  const cutting = await waitForPicture(page, 'cutting.png', async (data) => near(await colourAt(page, data, 0.5, 0.62), [235, 70, 80], 70));
  const model = await colourAt(page, cutting, 0.5, 0.62);
  check(near(model, [235, 70, 80], 70), `the guide leads into the first cut: the model to cut is shown (${model})`);
  const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
  const soundBefore = await sound();

  // The finger goes down anywhere, then the knife follows its moves: down into the model, then across.
  const from = await pagePoint(page, 0.5, 0.45);
  await page.touchscreen.touchStart(from.x, from.y);
  const depth = 240;  // down across the model's rows, a few pixels a frame
  for (let step = 1; step <= depth / 6; step++) {
    await page.touchscreen.touchMove(from.x, from.y + step * 6);
    await sleep(60);
  }
  let x = from.x;
  for (const [dx, steps] of [[-8, 18], [8, 36], [-8, 18]]) {
    for (let step = 0; step < steps; step++) {
      x += dx;
      await page.touchscreen.touchMove(x, from.y + depth);
      await sleep(60);
    }
  }
  await page.touchscreen.touchEnd();
  const soundAfter = await sound();
  check(soundAfter === 'running', `the sound runs after the first touch (${soundBefore} before it, ${soundAfter} after)`);
  await sleep(1500);
  const afterDrag = await picture(page, 'cut.png');
  const changed = await changedShare(page, cutting, afterDrag, [0.15, 0.45, 0.85, 0.75]);
  check(changed > 0.02, `a drag of the finger knocks cubes off the model (${(changed * 100).toFixed(1)} % of it changed)`);
  await page.close();
}

// 2. The road demo plays one gift, the game saves into IndexedDB, a reload finds the money and the gift again.
async function giftAndReload(browser) {
  const lines = [];
  const page = await openPage(browser, 1, lines);
  await page.goto(baseUrl + '?demo=road');
  const start = Date.now();
  while (!lines.includes('demo done') && Date.now() - start < demoLimitSeconds * 1000) {
    if ((await summary(page)).startsWith('page failed')) break;
    await sleep(250);
  }
  const giftLine = lines.find((line) => line.startsWith('model '));
  check(lines.includes('demo done') && giftLine !== undefined,
        `the road demo plays a whole gift (${giftLine || lines.slice(-5).join(' | ')})`);
  if (giftLine === undefined) return;
  const demoFailure = lines.find((line) => line.startsWith('giftcarver: demo:'));
  check(demoFailure === undefined, `the demo did not give up${demoFailure ? ': ' + demoFailure : ''}`);
  // The pause's save is copied out to IndexedDB asynchronously.
  const saved = await page.waitForFunction(
      () => Module.giftcarverSaves && Module.giftcarverSaves.copiesOut > 0 && !Module.giftcarverSaves.syncing,
      {timeout: 20000}).then(() => true, () => false);
  check(saved, 'the progress was stored in the browser');
  const before = await summary(page);
  const frameTimes = await page.evaluate(() => Module.ccall('giftcarver_frame_times', 'string'));
  console.log(`frame times (main scene, drawn with SwiftShader): ${frameTimes}`);
  console.log(`before the reload: ${before}`);

  const reloadStart = Date.now();
  await page.goto(baseUrl);
  const after = await waitFor(page, (line) => line.includes('panel U') && !line.includes('frames 0,'), hudLimitSeconds);
  console.log(`after the reload:  ${after} (the HUD ${((Date.now() - reloadStart) / 1000).toFixed(2)} s after ` +
              'the reload, at one pixel per CSS pixel)');
  const demoMoney = moneyValue(field(giftLine, 'money'));
  const reloadedMoney = moneyValue(field(after, 'money'));
  // Nothing is lost, and nothing comes from nowhere: the reloaded game may only have earned its
  // income in the frames it has run since (a quarter-second tick at a time), on top of the saved money.
  const earnedSince = moneyValue(field(after, 'income')) * (Number(field(after, 'frames')) / 60 + 0.25);
  check(reloadedMoney >= demoMoney && reloadedMoney <= moneyValue(field(before, 'money')) * 1.01 + earnedSince,
        `the money is kept across the reload (${field(giftLine, 'money')} at the gift, ${field(after, 'money')} after)`);
  check(field(after, 'gifts on booths') === field(before, 'gifts on booths') && field(after, 'gifts on booths') === '1',
        'the gift is on its booth again');
  check(field(after, 'income') === field(before, 'income') && field(after, 'booths') === field(before, 'booths'),
        `the income and the booths are kept (${field(after, 'income')}, ${field(after, 'booths')} booths)`);
  await page.close();
}

// 3. A browser without WebGL 2 gets the page's error line, and no game is loaded.
async function withoutWebGl2() {
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                          args: ['--no-sandbox', '--disable-webgl2']});
  try {
    const page = await browser.newPage();
    await page.goto(baseUrl);
    const line = await page.waitForFunction(() => !document.getElementById('error').hidden, {timeout: 10000})
                     .then(() => page.evaluate(() => document.getElementById('error').textContent), () => null);
    const gameLoaded = await page.evaluate(() => typeof window.Module !== 'undefined');
    check(line !== null && line.includes('WebGL 2') && !gameLoaded,
          `a browser without WebGL 2 shows the error line (${line})`);
  } finally {
    await browser.close();
  }
}

// 4. A browser that cannot store anything (no IndexedDB) still plays, and the player is told the progress will be lost.
async function withoutStorage() {
  const browser = await launch(path.join(outDir, 'profile-no-storage'));
  try {
    const lines = [];
    const page = await openPage(browser, 1, lines);
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {value: undefined}));
    await page.goto(baseUrl);
    const notice = await page.waitForFunction(() => !document.getElementById('notice').hidden, {timeout: 30000})
                       .then(() => page.evaluate(() => document.getElementById('notice').textContent), () => null);
    const hud = await waitFor(page, (line) => line.includes('panel UIMainPanel'), hudLimitSeconds);
    check(notice !== null && notice.includes('无法保存') && hud !== null,
          `without IndexedDB the game plays and says the progress cannot be kept (${notice})`);
  } finally {
    await browser.close();
  }
}

await withoutWebGl2();
await withoutStorage();
const browser = await launch(path.join(outDir, 'profile-touch'));
try {
  await hudAndTouch(browser);
} finally {
  await browser.close();
}
const demoBrowser = await launch(path.join(outDir, 'profile-demo'));
try {
  await giftAndReload(demoBrowser);
} finally {
  await demoBrowser.close();
}
console.log(failures === 0 ? 'web test: all checks passed' : `web test: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);

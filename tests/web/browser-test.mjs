// The web page in the system's headless Chromium: replays tests/data/scripts/first-level.txt with
// its seed, checks the log lines the desktop's replay test checks, compares the start screen and
// the results with the desktop program's offscreen pictures of the same frames, reloads the page
// and checks that the save is still there (and the same as the desktop's), then that a damaged
// save is set aside. Writes the page's figures (time to the first frame and to the start screen,
// frame times) to --figures.
//
//   node tests/web/browser-test.mjs --site build/web/site --desktop build/release/host/desktop/lumivane
//       [--out DIR] [--figures FILE] [--browser PATH]
import {execFileSync} from 'node:child_process';
import {mkdtempSync, mkdirSync, readFileSync, writeFileSync, existsSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, extname, join, resolve} from 'node:path';
import {parseArgs} from 'node:util';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {comparePictures, readPng} from './png.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const {values: options} = parseArgs({options: {
  site: {type: 'string', default: join(repository, 'build/web/site')},
  desktop: {type: 'string', default: join(repository, 'build/release/host/desktop/lumivane')},
  out: {type: 'string', default: join(repository, 'out/web')},
  figures: {type: 'string'},
  browser: {type: 'string', default: process.env.LUMIVANE_CHROMIUM || ''},
}});
const seed = 5;
// A pixel differs when a channel is more than this far off; the pictures match when at most
// kMostDifferingShare of the pixels differ. The page draws through the browser's WebGL on a
// software rasteriser, the desktop through Mesa's: edges of scaled pictures round apart by a few
// levels.
const kChannelTolerance = 24;
const kMostDifferingShare = 0.01;
// The whole script is 23 s of game time; the page plays it at the clock's pace.
const kReplayTimeoutMs = 240000;

const results = [];
function check(name, ok, detail = '') {
  results.push({name, ok});
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

function findBrowser() {
  if (options.browser) return options.browser;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* not on PATH */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium) and LUMIVANE_CHROMIUM not set');
}

// The script as both replays run it, with a screenshot once the start screen shows (after the
// first wait) and one of the results at its end.
function scriptWithScreenshots(startShot, resultsShot) {
  const lines = readFileSync(join(repository, 'tests/data/scripts/first-level.txt'), 'utf8')
      .split('\n');
  const firstWait = lines.findIndex(line => line.startsWith('wait '));
  lines.splice(firstWait + 1, 0, `screenshot ${startShot}`);
  return lines.join('\n') + `\nscreenshot ${resultsShot}\n`;
}

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8'};
// The site, and the test's own files under /test/.
function serve(site, testFiles) {
  const server = createServer((request, answer) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.startsWith('/test/') ? join(testFiles, path.slice(6))
                                           : join(site, path === '/' ? 'index.html' : path);
    if (!existsSync(file) || file.includes('..')) {
      answer.writeHead(404).end();
      return;
    }
    answer.writeHead(200, {'Content-Type': kTypes[extname(file)] || 'application/octet-stream'});
    answer.end(readFileSync(file));
  });
  return new Promise(done => server.listen(0, '127.0.0.1', () => done(server)));
}

// The rows of a save, once SQLite found it sound.
function saveRows(file) {
  const program = 'import json, sqlite3, sys\n' +
      'db = sqlite3.connect(sys.argv[1])\n' +
      'assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"\n' +
      'rows = db.execute("SELECT name, value FROM MyTable_1")\n' +
      'print(json.dumps(dict(rows.fetchall()), sort_keys=True))';
  return JSON.parse(execFileSync('python3', ['-c', program, file]).toString());
}

// What happens to the page's audio: its creation and changes of state, and the player's
// gestures, in order; each is also reported to the test (which must not look into the page
// before the audio starts: every look is taken for a gesture of the player).
function recordAudio() {
  window.audioEvents = [];
  const push = audioEvents.push.bind(audioEvents);
  audioEvents.push = event => {
    window.reportAudio(event);
    return push(event);
  };
  const Original = window.AudioContext;
  window.AudioContext = window.webkitAudioContext = function (...args) {
    const context = new Original(...args);
    audioEvents.push('created ' + context.state);
    context.addEventListener('statechange', () => audioEvents.push(context.state));
    return context;
  };
  for (const type of ['keydown', 'mousedown', 'touchstart']) {
    addEventListener(type, () => audioEvents.push('gesture'), {capture: true, once: true});
  }
}

async function openPage(browser, url, log, onAudio = () => {}) {
  const page = await browser.newPage();
  await page.exposeFunction('reportAudio', onAudio);
  await page.evaluateOnNewDocument(recordAudio);
  page.on('console', message => log.push(message.text()));
  page.on('pageerror', error => log.push('page error: ' + error.message));
  page.on('dialog', dialog => { log.push('dialog: ' + dialog.message()); dialog.dismiss(); });
  await page.goto(url);
  return page;
}

async function waitForEnd(page, timeout) {
  await page.waitForFunction(() => Module.exitStatus !== undefined, {timeout, polling: 500});
  return page.evaluate(() => Module.exitStatus);
}

async function waitForStorage(page) {
  await page.waitForFunction(() => !Module.storageBusy(), {polling: 100});
}

async function main() {
  mkdirSync(options.out, {recursive: true});
  const work = mkdtempSync(join(tmpdir(), 'lumivane-web-test-'));
  writeFileSync(join(work, 'first-level.txt'), scriptWithScreenshots('/start.png', '/results.png'));
  writeFileSync(join(work, 'desktop.txt'),
                scriptWithScreenshots(join(options.out, 'desktop-start.png'),
                                      join(options.out, 'desktop-results.png')));

  // The desktop's pictures and save of the same replay.
  mkdirSync(join(work, 'desktop-save'));
  execFileSync(options.desktop, ['--offscreen', '--seed', String(seed), '--resources',
                                 join(repository, 'Resources'), '--writable',
                                 join(work, 'desktop-save') + '/', '--script',
                                 join(work, 'desktop.txt')], {stdio: ['ignore', 'ignore', 'ignore']});

  const server = await serve(options.site, work);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--enable-unsafe-swiftshader', `--user-data-dir=${join(work, 'profile')}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findBrowser(), headless: true, args,
                                          defaultViewport: {width: 800, height: 480}});
  try {
    const log = [];
    let audioCreated;
    const created = new Promise(done => { audioCreated = done; });
    const page = await openPage(browser, `${base}?seed=${seed}&script=test/first-level.txt&frames=1`,
                                log, event => event.startsWith('created') && audioCreated());
    // The first key is the player's first gesture, which lets the page's audio start.
    await created;
    await page.keyboard.press('F2');
    const status = await waitForEnd(page, kReplayTimeoutMs);
    await waitForStorage(page);
    writeFileSync(join(options.out, 'page.log'), log.join('\n') + '\n');
    check('the replay ends with status 0', status === 0, `status ${status}`);
    const audioEvents = await page.evaluate(() => window.audioEvents);
    check('audio waits for the first gesture, then plays',
          audioEvents.join(' ').startsWith('created suspended gesture running'), audioEvents.join(' '));

    const text = log.join('\n') + '\n';
    const started = text.indexOf('game start: mode 1, boss 0, chapter 1, level 1\n');
    const ended = started < 0 ? -1 : text.indexOf('game ', text.indexOf('\n', started));
    check('chapter 1, level 1 is started', started >= 0);
    check('and passed', ended >= 0 && text.startsWith('game pass: mode 1', ended));
    check('without a wrong tap', ended >= 0 &&
          text.indexOf('wrong taps 0,', ended) === text.indexOf('wrong taps', ended) &&
          text.indexOf('wrong taps', ended) >= 0);

    for (const shot of ['start', 'results']) {
      const bytes = await page.evaluate(file => Array.from(FS.readFile(file)), `/${shot}.png`);
      writeFileSync(join(options.out, `web-${shot}.png`), Buffer.from(bytes));
      const difference = comparePictures(readPng(bytes),
                                         readPng(readFileSync(join(options.out, `desktop-${shot}.png`))),
                                         kChannelTolerance);
      check(`the ${shot} picture matches the desktop's`,
            !difference.sizesDiffer && difference.differingShare <= kMostDifferingShare,
            `${(difference.differingShare * 100).toFixed(3)}% of the pixels differ by more than ` +
            `${kChannelTolerance}, mean difference ${difference.meanDifference.toFixed(2)}`);
    }
    const frames = await page.evaluate(() => [performance.timeOrigin, FS.readFile('/frame-times.txt', {encoding: 'utf8'})]);
    writeFileSync(join(options.out, 'frame-times.txt'), frames[1]);
    // Ended hard, as a closed browser or a crashed tab ends it: no page event writes anything
    // back now, the saves must already be in the storage.
    await (await page.createCDPSession()).send('Page.crash').catch(() => {});

    // The save is in the browser's storage: a reload starts from it, in the rows the desktop left.
    const reloadLog = [];
    const reloaded = await openPage(browser, base, reloadLog);
    await reloaded.waitForFunction(() => typeof Module._lumivane_back === 'function' && Module.calledRun,
                                   {polling: 100});
    await reloaded.waitForFunction(() => FS.analyzePath('/lumivane/save.db').exists, {polling: 100});
    // The save with its write-ahead log, as the page's storage gave them back.
    const copy = join(work, 'web-save');
    mkdirSync(copy);
    for (const name of await reloaded.evaluate(() => FS.readdir('/lumivane'))) {
      if (!name.startsWith('save.db')) continue;
      const bytes = await reloaded.evaluate(file => Array.from(FS.readFile(file)), `/lumivane/${name}`);
      writeFileSync(join(copy, name), Buffer.from(bytes));
    }
    const webRows = saveRows(join(copy, 'save.db'));
    const desktopRows = saveRows(join(work, 'desktop-save', 'save.db'));
    check('after a reload the save holds level 2 of chapter 1',
          webRows.bigLevel === '1' && webRows.smallLevel === '2', JSON.stringify(webRows));
    check('and the rows the desktop replay leaves',
          JSON.stringify(webRows) === JSON.stringify(desktopRows));
    check('the reloaded game keeps the save it found', !reloadLog.some(line => line.startsWith('damaged save')));

    // A damaged save is set aside and a fresh one started, as on the desktop. (Its log goes:
    // SQLite would mend the file from the pages the log holds.)
    await reloaded.evaluate(() => {
      for (const log of ['save.db-wal', 'save.db-shm']) FS.unlink('/lumivane/' + log);
      FS.writeFile('/lumivane/save.db', 'this is not a database\n'.repeat(1000));
      Module.persistStorage();
    });
    await waitForStorage(reloaded);
    await reloaded.close();
    const damagedLog = [];
    const third = await openPage(browser, base, damagedLog);
    await third.waitForFunction(
        () => Module.calledRun && FS.readdir('/lumivane').some(name => name.includes('.damaged-')),
        {polling: 200, timeout: 30000}).catch(() => {});
    const names = await third.evaluate(() => FS.readdir('/lumivane'));
    writeFileSync(join(options.out, 'damaged-save.log'), damagedLog.join('\n') + '\n');
    check('a damaged save is set aside', names.some(name => name.startsWith('save.db.damaged-')) &&
          damagedLog.some(line => line.startsWith('damaged save')), names.join(' '));
    // The back key, from the keyboard and from the browser's own back, asks through the page's
    // dialog; declined, the game goes on. (Escape is pressed until the start screen, which
    // comes in a fade after the save is read, hears it.)
    const dialogsShown = () => damagedLog.filter(line => line.startsWith('dialog: '));
    const waitForDialogs = async (count, press = async () => {}) => {
      for (let waited = 0; dialogsShown().length < count && waited < 10000; waited += 500) {
        await press();
        await new Promise(done => setTimeout(done, 500));
      }
    };
    await waitForDialogs(1, () => third.keyboard.press('Escape'));
    await third.goBack();
    await waitForDialogs(2);
    const dialogs = dialogsShown();
    check('Escape and the browser\'s back each ask to leave in a page dialog',
          dialogs.length === 2 && dialogs.every(line => line.includes('提示')),
          dialogs.join(' | '));
    check('and the game goes on when the player stays',
          await third.evaluate(() => Module.exitStatus === undefined && location.pathname === '/'));
    await third.close();

    if (options.figures) writeFileSync(options.figures, JSON.stringify(figuresOf(...frames), null, 1));
  } finally {
    await browser.close();
    server.close();
  }
  const failed = results.filter(result => !result.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

// The page's figures from its frame-time file: when the first frame and the start screen's
// first frame ended (ms after the page began to load), the work of every frame, and the time
// from one frame's end to the next's (the frame time the player sees).
function figuresOf(timeOrigin, text) {
  const frames = text.split('\n').filter(line => line && !line.startsWith('#')).map(line => {
    const [end, work, , , , screen] = line.split(' ');
    return {end: Number(end) - timeOrigin, work: Number(work), screen};
  });
  const spread = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = share => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
    return {median: at(0.5), p95: at(0.95), p99: at(0.99), max: sorted[sorted.length - 1]};
  };
  const gaps = frames.slice(1).map((frame, i) => frame.end - frames[i].end);
  return {
    firstFrameMs: frames[0].end,
    startScreenMs: frames.find(frame => frame.screen === 'QXLGameStartScene').end,
    frames: frames.length,
    workMs: spread(frames.map(frame => frame.work)),
    frameToFrameMs: spread(gaps),
    gapsOver50Ms: gaps.filter(gap => gap > 50).length,
    wallMs: frames[frames.length - 1].end - frames[0].end,
  };
}

main().catch(error => {
  console.error(error);
  console.log(`${results.filter(r => r.ok).length} passed, ${results.filter(r => !r.ok).length + 1} failed`);
  process.exitCode = 1;
});

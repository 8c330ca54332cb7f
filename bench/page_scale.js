// How the survey page behaves on a large survey, in headless Chromium: time to interactive
// (from the start of the navigation to the first frame after the page's script is done),
// the median and 95th-percentile frame time while the wheel scrolls the files table from
// top to bottom, the time to sort by effort and to apply and clear a filter (each until
// the next frame, and until the charts that follow are drawn too), and the tab's memory
// (the renderer's resident size and its own memory, and the JS heap: as they stand, after
// the page has been left alone for twenty seconds, and after a garbage collection).
//
//   node bench/page_scale.js PAGE.html [FILTER]
//
// Needs Chromium and puppeteer-core ("npm ci" in tests/survey_page).
'use strict';
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('../tests/survey_page/browser');

const percentile = (list, p) => {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length - 1) * p))];
};

// The memory of the renderer of the browser whose profile is PROFILE, in bytes, the largest
// if there are several: its resident size (VmRSS: the browser's shared code and fonts too)
// and its own memory, as Chromium's task manager counts a tab's footprint (RssAnon + VmSwap:
// the pages no other process shares).
function rendererMemory(profile) {
  let largest = { resident: 0, own: 0 };
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let command;
    try {
      command = fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8');
    } catch (error) {
      continue;
    }
    if (!command.includes('--type=renderer') || !command.includes(profile)) continue;
    const status = fs.readFileSync('/proc/' + pid + '/status', 'utf8');
    const kb = (field) => {
      const match = new RegExp(field + ':\\s+(\\d+) kB').exec(status);
      return match ? Number(match[1]) * 1024 : 0;
    };
    const resident = kb('VmRSS');
    if (resident > largest.resident) largest = { resident, own: kb('RssAnon') + kb('VmSwap') };
  }
  return largest;
}

// The time ACTION (run in the page) takes until the next frame is drawn.
// With CHARTS, until the charts (drawn the frame after the rows) are drawn too.
async function untilFrame(page, action, charts) {
  return page.evaluate(`new Promise((resolve) => {
    const start = performance.now();
    (${action})();
    const done = () => requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
    const wait = () => (document.querySelector('.charts[aria-busy]') ? requestAnimationFrame(wait) : done());
    if (${Boolean(charts)}) wait(); else done();
  })`);
}

async function main() {
  const [file, filterText] = process.argv.slice(2);
  if (!file) throw new Error('usage: node bench/page_scale.js PAGE.html [FILTER]');
  const chromium = await launch();
  try {
    const profile = chromium.browser.process().spawnargs.find((arg) => arg.startsWith('--user-data-dir=')).slice('--user-data-dir='.length);
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    await page.evaluateOnNewDocument(() => {
      new MutationObserver((changes, observer) => {
        if (document.documentElement.getAttribute('data-ready') !== 'true') return;
        observer.disconnect();
        requestAnimationFrame(() => setTimeout(() => { window.interactive = performance.now(); }, 0));
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
    });
    await page.goto(pathToFileURL(path.resolve(file)).href, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => window.interactive !== undefined, { timeout: 120000 });
    const interactive = await page.evaluate(() => window.interactive);
    // The file count from the table's count: window.lodestarSurvey would read every name inventory.
    const counts = await page.evaluate(() => ({ files: document.getElementById('shown').textContent, elements: document.getElementsByTagName('*').length }));
    const residentOpen = rendererMemory(profile);

    // Wheel-scroll the table from top to bottom, timing every frame.
    const box = await page.$('#table-box');
    await page.$eval('#table-box', (node) => node.scrollIntoView());
    const area = await box.boundingBox();
    await page.mouse.move(area.x + area.width / 2, area.y + area.height / 2);
    await page.evaluate(() => {
      window.frames = [];
      let last = performance.now();
      const tick = (now) => {
        window.frames.push(now - last);
        last = now;
        if (!window.stopFrames) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const wheelStart = Date.now();
    for (let turn = 1; ; ++turn) {
      await page.mouse.wheel({ deltaY: 400 });
      if (turn % 20 !== 0) continue;
      const done = await page.$eval('#table-box', (node) => node.scrollTop + node.clientHeight >= node.scrollHeight - 1);
      if (done) break;
    }
    const wheelSeconds = (Date.now() - wheelStart) / 1000;
    const frames = await page.evaluate(() => {
      window.stopFrames = true;
      return window.frames.slice(1);
    });
    const scrolled = await page.evaluate(() => document.querySelectorAll('#rows .row').length);

    const residentScrolled = rendererMemory(profile);
    const sort = await untilFrame(page, "() => document.querySelector('#columns [data-key=\"effort\"] button').click()");
    const needle = filterText || 'part_01';
    const setFilter = (text) => `() => { const box = document.getElementById('filter'); box.value = ${JSON.stringify(text)}; box.dispatchEvent(new Event('input')); }`;
    const apply = await untilFrame(page, setFilter(needle));
    const shown = await page.$eval('#shown', (node) => node.textContent);
    const clear = await untilFrame(page, setFilter(''));
    const applyCharts = await untilFrame(page, setFilter(needle), true);
    const clearCharts = await untilFrame(page, setFilter(''), true);
    const toggle = await untilFrame(page, "() => document.querySelector('#outcomes [data-outcome=\"gate\"]').click()");
    const toggleCharts = await untilFrame(page, "() => document.querySelector('#outcomes [data-outcome=\"gate\"]').click()", true);
    const heap = await page.metrics();
    const resident = rendererMemory(profile);
    // Left alone, the browser collects on its own and gives back the memory freed: what the
    // tab settles at.
    await new Promise((resolve) => setTimeout(resolve, 20000));
    const rested = rendererMemory(profile);
    const client = await page.target().createCDPSession();
    await client.send('HeapProfiler.collectGarbage');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const collected = rendererMemory(profile);
    const heapCollected = await page.metrics();

    const ms = (value) => Math.round(value) + ' ms';
    console.log('page ' + file + ': ' + (fs.statSync(file).size / 1e6).toFixed(1) + ' MB, ' + counts.files + ', ' + counts.elements + ' elements once open');
    const mb = (bytes) => (bytes / 1e6).toFixed(0) + ' MB';
    // A memory figure: the renderer's resident size and, in brackets, its own memory.
    const memory = (m) => mb(m.resident) + ' resident (' + mb(m.own) + ' its own)';
    console.log('time to interactive     ' + ms(interactive) + ', ' + memory(residentOpen) + ' once open');
    console.log('wheel scroll, top to bottom: ' + frames.length + ' frames in ' + wheelSeconds.toFixed(1) + ' s, median ' + ms(percentile(frames, 0.5)) + ', 95th percentile ' + ms(percentile(frames, 0.95)) + ', ' + scrolled + ' rows in the page at the end');
    console.log('sort by effort          ' + ms(sort));
    console.log('filter "' + needle + '"      ' + ms(apply) + ' (' + shown + '), with the charts ' + ms(applyCharts));
    console.log('clear the filter        ' + ms(clear) + ', with the charts ' + ms(clearCharts));
    console.log('gate breaks toggle      ' + ms(toggle) + ' on, ' + ms(toggleCharts) + ' off with the charts');
    console.log('tab memory              ' + memory(resident) + ', ' + memory(residentScrolled) + ' after the scroll, JS heap ' + mb(heap.JSHeapUsedSize) + ' used of ' + mb(heap.JSHeapTotalSize));
    console.log('left alone for 20 s     ' + memory(rested));
    console.log('after a collection      ' + memory(collected) + ', JS heap ' + mb(heapCollected.JSHeapUsedSize) + ' used');
  } finally {
    await chromium.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

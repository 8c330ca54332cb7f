// How long a survey page takes to open in headless Chromium, the median of RUNS loads:
// from the start of the navigation to the first frame drawn after the page's script has
// run (header, charts and the first rows on screen), and to the moment the table holds
// all its rows.
//
//   node open_time.js PAGE.html [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('./browser');

async function main() {
  const [file, runsText] = process.argv.slice(2);
  const runs = Number(runsText || 5);
  const url = pathToFileURL(path.resolve(file)).href;
  const chromium = await launch();
  const paints = [];
  const completes = [];
  let counts;
  try {
    for (let run = 0; run < runs; ++run) {
      const page = await chromium.browser.newPage();
      await page.evaluateOnNewDocument(() => {
        document.addEventListener('DOMContentLoaded', () => requestAnimationFrame(() => { window.firstFrame = performance.now(); }));
      });
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForSelector('#rows[data-complete="true"]', { timeout: 60000 });
      const times = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => resolve({
        paint: window.firstFrame,
        complete: performance.now(),
      }), 0))));
      paints.push(times.paint);
      completes.push(times.complete);
      counts = await page.evaluate(() => ({ rows: document.querySelectorAll('#rows .row').length, nodes: document.getElementsByTagName('*').length }));
      await page.close();
    }
  } finally {
    await chromium.close();
  }
  const median = (list) => Math.round([...list].sort((a, b) => a - b)[Math.floor(list.length / 2)]);
  const size = fs.statSync(file).size;
  console.log('page ' + file + ': ' + (size / 1e6).toFixed(2) + ' MB, ' + counts.rows + ' rows, ' + counts.nodes + ' elements');
  console.log('median of ' + runs + ' loads: first frame ' + median(paints) + ' ms, all rows ' + median(completes) + ' ms');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

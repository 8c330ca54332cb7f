// A picture of a survey page as a person first sees it, in a 1280 x 800 window.
//
//   node screenshot.js PAGE.html OUTPUT.png [ADDRESS]
'use strict';
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('./browser');

async function main() {
  const [file, output, address] = process.argv.slice(2);
  if (!file || !output) throw new Error('usage: node screenshot.js PAGE.html OUTPUT.png [ADDRESS]');
  const chromium = await launch();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(pathToFileURL(path.resolve(file)).href + (address ? '#' + address : ''), { waitUntil: 'load' });
    await page.waitForSelector('#rows[data-complete="true"]', { timeout: 60000 });
    await page.screenshot({ path: output });
  } finally {
    await chromium.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

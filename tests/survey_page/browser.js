// Starts the system's Chromium, headless and cut off from the network, through
// puppeteer-core; says why when it cannot.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

// The exit status CTest takes for a skipped test.
const SKIP = 77;

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch (error) {
      // not in this folder
    }
  }
  return null;
}

// The browser to drive: $CHROMIUM, else the first of the usual names on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = onPath(name);
    if (found) return found;
  }
  return null;
}

// Ends the test run as skipped, or as failed when the browser test is required
// (LODESTAR_BROWSER_TEST=required, as CI sets it).
function unavailable(reason) {
  if (process.env.LODESTAR_BROWSER_TEST === 'required') {
    console.error('browser test required, but ' + reason);
    process.exit(1);
  }
  console.log('skipped: ' + reason);
  process.exit(SKIP);
}

function loadPuppeteer() {
  try {
    return require('puppeteer-core');
  } catch (error) {
    unavailable('puppeteer-core is not installed (run "npm ci" in ' + __dirname + ')');
  }
  return null;
}

// A headless Chromium with a fresh profile; close() also removes the profile.
async function launch() {
  const puppeteer = loadPuppeteer();
  const executablePath = findChromium();
  if (!executablePath) unavailable('no Chromium found (install Debian\'s "chromium" or set CHROMIUM)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'survey-page-profile-'));
  // puppeteer adds --headless (headless: true) to these.
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--user-data-dir=' + profile,
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    args,
    defaultViewport: { width: 1280, height: 800 },
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { launch, SKIP };

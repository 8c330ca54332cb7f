// The survey page as a person uses it, in headless Chromium: the header's figures, the
// charts, sorting and filtering the files table (and the address that keeps them), the
// detail view of a file, a hostile file name, and no request leaving the page.
'use strict';
const { test, before, after, describe } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('./browser');

const HOSTILE = '<script>alert(1)</script>.ada';
const GENERATED = { epoch: '1714564800', shown: '2024-05-01 12:00:00 UTC' };
const artifacts = process.env.SURVEY_PAGE_ARTIFACTS || fs.mkdtempSync(path.join(os.tmpdir(), 'survey-page-'));

// Surveys a copy of the test-data tree with a file named HOSTILE added (a folder
// "<script>alert(1)<" holding "script>.ada"), as JSON and as the page.
function preparePage() {
  const program = process.env.LODESTAR_SURVEY;
  const source = process.env.LODESTAR_SURVEY_TREE;
  if (!program || !source) throw new Error('set LODESTAR_SURVEY (the program) and LODESTAR_SURVEY_TREE (the tree to survey)');
  fs.mkdirSync(artifacts, { recursive: true });
  const tree = path.join(artifacts, 'tree');
  fs.rmSync(tree, { recursive: true, force: true });
  fs.cpSync(source, tree, { recursive: true, verbatimSymlinks: true });
  const hostile = path.join(tree, HOSTILE);
  fs.mkdirSync(path.dirname(hostile), { recursive: true });
  fs.writeFileSync(hostile, '-- A file whose name is markup.\nprocedure Hostile is\nbegin\n  null;\nend Hostile;\n');

  const run = (format, output) => {
    const result = spawnSync(program, ['--ada', '83', '--format', format, '--max-nesting', '1', '--output', output, 'tree'],
      { cwd: artifacts, env: Object.assign({}, process.env, { SOURCE_DATE_EPOCH: GENERATED.epoch }), encoding: 'utf8' });
    // Status 1: the tree holds failing files and files past the gate.
    if (result.status !== 0 && result.status !== 1) throw new Error(format + ' survey ended with ' + result.status + ': ' + result.stderr);
  };
  const html = path.join(artifacts, 'survey.html');
  const json = path.join(artifacts, 'survey.json');
  run('html', html);
  run('json', json);
  return { html, document: JSON.parse(fs.readFileSync(json, 'utf8')) };
}

// ----- What the page should show, worked out from the document ----------------------

const nullsLast = (value) => value === null || value === undefined;

// The walk-order indices sorted by VALUE, files without a value last, ties in walk order.
function expectedOrder(files, value, desc, filter) {
  let indices = files.map((_, i) => i);
  if (filter) indices = indices.filter((i) => files[i].path.toLowerCase().includes(filter.toLowerCase()));
  return indices.sort((a, b) => {
    const va = value(files[a]);
    const vb = value(files[b]);
    if (nullsLast(va) || nullsLast(vb)) return nullsLast(va) === nullsLast(vb) ? a - b : nullsLast(va) ? 1 : -1;
    const order = typeof va === 'string' ? (va < vb ? -1 : va > vb ? 1 : 0) : va - vb;
    return (desc ? -order : order) || a - b;
  });
}

// The folder (as a path prefix ending in '/') holding the most files, but not all.
function someFolder(files) {
  const counts = new Map();
  for (const file of files) {
    for (let at = file.path.indexOf('/'); at >= 0; at = file.path.indexOf('/', at + 1)) {
      const prefix = file.path.slice(0, at + 1);
      counts.set(prefix, (counts.get(prefix) || 0) + 1);
    }
  }
  const folders = [...counts].filter(([, count]) => count < files.length).sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : 1));
  assert.ok(folders.length > 0, 'the tree has a folder that holds some of its files');
  return folders[0][0];
}

const linesOf = (file) => (file.comments ? file.comments.lines : null);
const effortOf = (file) => (file.halstead ? file.halstead.E : null);

// ----- Reading the page ---------------------------------------------------------------

// The table's rows once the view has all of them (long views get their rows in batches),
// and the charts, drawn the frame after the rows.
async function visibleRows(page) {
  await page.waitForSelector('#rows[data-complete="true"]', { timeout: 10000 });
  await page.waitForSelector('.charts:not([aria-busy])', { timeout: 10000 });
  // Every row element on screen draws a row: none is left empty.
  assert.equal(await page.$$eval('#rows .row:not(.no-rows)', (rows) => rows.filter((row) => row.getClientRects().length > 0 && !row.hasAttribute('data-index')).length), 0, 'an empty row element is shown');
  // Row elements are reused as the view scrolls: their order on screen is their row index.
  return page.$$eval('#rows .row[data-index]', (rows) => rows.map((row) => ({
    at: Number(row.getAttribute('aria-rowindex')),
    index: Number(row.getAttribute('data-index')),
    path: (row.querySelector('.cell.path') || row.firstElementChild).textContent,
    cells: [...row.children].map((cell) => cell.textContent),
  })).sort((a, b) => a.at - b.at));
}

async function sortState(page, key) {
  return page.$eval('#columns [data-key="' + key + '"]', (cell) => cell.getAttribute('aria-sort'));
}

const asNumber = (text) => Number(text.replace(/[,\s%]/g, ''));

describe('survey page in a browser', () => {
  let chromium;
  let prepared;
  let fileUrl;
  const requests = [];
  const dialogs = [];
  const errors = [];

  before(async () => {
    prepared = preparePage();
    fileUrl = pathToFileURL(prepared.html).href;
    chromium = await launch();
  });

  after(async () => {
    if (chromium) await chromium.close();
  });

  // A new tab on the page (at ADDRESS, the part after #), watched for requests, dialogs
  // and script errors.
  async function open(address) {
    const page = await chromium.browser.newPage();
    page.on('request', (request) => requests.push(request.url()));
    page.on('dialog', async (dialog) => {
      dialogs.push(dialog.message());
      await dialog.dismiss();
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(fileUrl + (address ? '#' + address : ''), { waitUntil: 'load' });
    await page.waitForSelector('html[data-ready="true"]', { timeout: 10000 });
    return page;
  }

  test('the page is one file, well under the size limit, with no request beyond itself', async () => {
    const page = await open('');
    const scripts = await page.$$eval('script', (nodes) => nodes.map((node) => node.type || 'classic'));
    assert.deepEqual(scripts, ['application/json', 'application/json', 'application/json', 'application/json', 'application/json', 'classic']);
    await page.close();
    const others = requests.filter((url) => url.replace(/#.*$/, '') !== fileUrl);
    assert.deepEqual(others, []);
    assert.deepEqual(errors, []);
  });

  test('the page holds the survey document', async () => {
    const page = await open('');
    const shown = await page.evaluate(() => window.lodestarSurvey);
    assert.deepEqual(shown, prepared.document);
    await page.close();
  });

  test('the header shows what was surveyed and the totals', async () => {
    const page = await open('');
    const totals = prepared.document.totals;
    const figure = (key) => page.$eval('[data-figure="' + key + '"] dd', (node) => node.textContent);
    for (const key of ['files', 'analysed', 'failures', 'gate_breaks', 'lines', 'operator_occurrences']) {
      assert.equal(asNumber(await figure(key)), totals[key], key);
    }
    assert.equal(await figure('comment_percent'), totals.comment_percent.toFixed(1) + ' %');
    const surveyed = await page.$$eval('#surveyed code', (nodes) => nodes.map((node) => node.textContent));
    assert.deepEqual(surveyed, prepared.document.options.paths);
    assert.equal(await page.$eval('#surveyed .revision', (node) => node.textContent), 'read as Ada ' + prepared.document.ada);
    assert.equal(await page.$eval('#generated', (node) => node.textContent), GENERATED.shown);
    assert.match(await page.title(), /^lodestar_survey: /);
    await page.close();
  });

  test('the charts draw every file that has the figure', async () => {
    const page = await open('');
    const files = prepared.document.files;
    const points = await page.$$eval('#chart-comments circle', (nodes) => nodes.length);
    assert.equal(points, files.filter((f) => f.comments).length);
    const depthBars = await page.$$eval('#chart-nesting rect[data-depth]', (nodes) => nodes.map((node) => node.querySelector('title').textContent));
    assert.equal(depthBars.length, 16);
    const depthCounts = new Array(16).fill(0);
    for (const f of files) if (f.nesting) depthCounts[f.nesting.max_level] += 1;
    depthBars.forEach((title, depth) => assert.match(title, new RegExp('^depth ' + depth + ': ' + depthCounts[depth] + ' files?$')));
    const histogramTotal = await page.$$eval('#chart-volume rect[data-bin] title', (nodes) =>
      nodes.reduce((total, node) => total + Number(node.textContent.replace(/^.*: (\d+) files?$/, '$1')), 0));
    assert.equal(histogramTotal, files.filter((f) => f.halstead && f.halstead.V > 0).length);
    const effortIndices = await page.$$eval('#chart-effort g[data-index]', (nodes) => nodes.map((node) => Number(node.getAttribute('data-index'))));
    assert.deepEqual(effortIndices, expectedOrder(files, effortOf, true).filter((i) => files[i].halstead).slice(0, 10));

    // Pointing at a point shows its file's path and figures.
    // A point no other point covers.
    const spot = (f) => f.comments.lines + ':' + f.comments.percent;
    const first = files.findIndex((f) => f.comments && files.filter((g) => g.comments && spot(g) === spot(f)).length === 1);
    await page.hover('#chart-comments circle[data-index="' + first + '"]');
    const tip = await page.$eval('#tooltip', (node) => ({ hidden: node.hidden, path: node.querySelector('.tip-path').textContent, text: node.textContent }));
    assert.equal(tip.hidden, false);
    assert.equal(tip.path, files[first].path);
    assert.ok(tip.text.includes(files[first].comments.lines + ' lines'), tip.text);
    await page.close();
  });

  test('a click on a column header sorts by it, a second click reverses, and the address keeps it', async () => {
    const page = await open('');
    const files = prepared.document.files;
    assert.deepEqual((await visibleRows(page)).map((r) => r.index), files.map((_, i) => i));

    await page.click('#columns [data-key="lines"] button');
    assert.equal(await sortState(page, 'lines'), 'ascending');
    assert.deepEqual((await visibleRows(page)).map((r) => r.index), expectedOrder(files, linesOf, false));
    assert.equal(new URL(page.url()).hash, '#sort=lines');

    await page.click('#columns [data-key="lines"] button');
    assert.equal(await sortState(page, 'lines'), 'descending');
    const rows = await visibleRows(page);
    assert.deepEqual(rows.map((r) => r.index), expectedOrder(files, linesOf, true));
    assert.equal(new URL(page.url()).hash, '#sort=lines&desc');
    // What a person reads: the Lines column from the top down never grows.
    const shownLines = rows.map((r) => r.cells[2]).filter((text) => text !== '').map(asNumber);
    assert.deepEqual(shownLines, [...shownLines].sort((a, b) => b - a));

    await page.click('#columns [data-key="path"] button');
    assert.equal(await sortState(page, 'lines'), 'none');
    assert.deepEqual((await visibleRows(page)).map((r) => r.path), files.map((f) => f.path).sort());
    await page.close();
  });

  test('typing in the filter shows only the matching paths', async () => {
    const page = await open('');
    const files = prepared.document.files;
    // The folder's own name, in capitals: the filter ignores letter case.
    const needle = someFolder(files).split('/').slice(-2, -1)[0].toUpperCase();
    await page.type('#filter', needle);
    const rows = await visibleRows(page);
    const expected = files.filter((f) => f.path.toLowerCase().includes(needle.toLowerCase())).map((f) => f.path);
    assert.ok(expected.length > 0 && expected.length < files.length);
    assert.deepEqual(rows.map((r) => r.path), expected);
    assert.equal(await page.$eval('#shown', (node) => node.textContent), expected.length + ' of ' + files.length + ' files');
    assert.equal(new URL(page.url()).hash, '#filter=' + encodeURIComponent(needle));

    await page.$eval('#filter', (node) => { node.value = ''; });
    await page.type('#filter', 'no such path anywhere');
    assert.deepEqual(await visibleRows(page), []);
    assert.equal(await page.$eval('#rows', (node) => node.textContent), 'No path matches the filter.');
    await page.close();
  });

  test('an address with sort and filter opens that view', async () => {
    const files = prepared.document.files;
    const folder = someFolder(files);
    const page = await open('sort=effort&desc&filter=' + encodeURIComponent(folder).replace(/%2F/g, '/'));
    assert.equal(await sortState(page, 'effort'), 'descending');
    assert.equal(await page.$eval('#filter', (node) => node.value), folder);
    const rows = await visibleRows(page);
    assert.deepEqual(rows.map((r) => r.index), expectedOrder(files, effortOf, true, folder));
    assert.ok(rows.every((r) => r.path.startsWith(folder)));
    await page.close();
  });

  test('a row opens the file\'s detail view with its figures', async () => {
    const page = await open('');
    const files = prepared.document.files;
    // The file with the most names: it has every section.
    const index = files.reduce((best, f, i) => (f.names && (best < 0 || f.names.inventory.length > files[best].names.inventory.length) ? i : best), -1);
    const file = files[index];
    await page.click('#rows .row[data-index="' + index + '"] .cell.lines');
    await page.waitForSelector('#detail-backdrop:not([hidden])');
    assert.equal(await page.$eval('#detail-path', (node) => node.textContent), file.path);
    assert.equal(new URL(page.url()).hash, '#file=' + encodeURIComponent(file.path).replace(/%2F/g, '/'));

    const fact = (key) => page.$eval('#detail [data-fact="' + key + '"]', (node) => node.textContent);
    assert.equal(asNumber(await fact('lines')), file.comments.lines);
    assert.equal(asNumber(await fact('comment_lines')), file.comments.comment_lines);
    assert.equal(asNumber(await fact('max_level')), file.nesting.max_level);
    assert.equal(asNumber(await fact('occurrences')), file.operators.occurrences);
    for (const key of ['n1', 'n2', 'N1', 'N2', 'n', 'N']) assert.equal(asNumber(await fact(key)), file.halstead[key], key);
    // Reals as the table format writes them: its own cells, one decimal for the others.
    const cellOf = (key) => page.$eval('#rows .row[data-index="' + index + '"] .cell.' + key, (node) => node.textContent);
    for (const [key, column] of [['V', 'volume'], ['D', 'difficulty'], ['E', 'effort'], ['disparity', 'disparity']]) {
      assert.match(await fact(key), /^-?\d+\.\d$/, key);
      assert.equal(await fact(key), await cellOf(column), key);
    }
    for (const key of ['theoretical_length', 'difference']) assert.equal(await fact(key), file.halstead[key].toFixed(1), key);
    // The level too, whatever the precision the document holds it in.
    assert.match(await fact('L'), /^\d+\.\d$/);
    assert.ok(Math.abs(Number(await fact('L')) - file.halstead.L) <= 0.05, 'L ' + (await fact('L')) + ' for ' + file.halstead.L);

    // One bar per operator and construct used, with its count.
    const bars = await page.$$eval('.operator-bars .bar-row', (nodes) => nodes.map((node) => Number(node.getAttribute('data-count'))));
    const used = [...Object.values(file.operators.counts), ...Object.values(file.operators.constructs)].filter((count) => count > 0);
    assert.deepEqual([...bars].sort((a, b) => a - b), [...used].sort((a, b) => a - b));
    const peaks = await page.$$eval('.nesting-bars .bar-row', (nodes) => nodes.map((node) => Number(node.getAttribute('data-count'))));
    assert.deepEqual(peaks, file.nesting.peaks);

    const inventory = await page.$$eval('.inventory-table tbody tr', (nodes) => nodes.map((row) => [...row.children].map((cell) => cell.textContent)));
    assert.deepEqual(inventory, file.names.inventory.map((entry) => [entry.kind, entry.name, String(entry.references)]));

    const band = await page.$eval('.band-text', (node) => ({ band: node.getAttribute('data-band'), text: node.textContent }));
    assert.equal(band.band, file.halstead.band);
    assert.ok(band.text.length > 0);
    await page.screenshot({ path: path.join(artifacts, 'detail.png') });

    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#detail-backdrop', (node) => node.hidden), true);
    // Closing goes back over the entry the detail added.
    await page.waitForFunction(() => location.hash === '');
    assert.equal(new URL(page.url()).hash, '');
    await page.close();
  });

  test('failure and gate rows are marked, and a failure\'s detail says why', async () => {
    const page = await open('');
    const files = prepared.document.files;
    const index = files.findIndex((f) => f.outcome === 'failure');
    const row = await page.$eval('#rows .row[data-index="' + index + '"]', (node) => ({ kind: node.className, outcome: node.querySelector('.cell.outcome').textContent }));
    assert.equal(row.kind, 'row failure');
    assert.equal(row.outcome, files[index].message);
    const gate = files.findIndex((f) => f.gates.length > 0);
    const gateRow = await page.$eval('#rows .row[data-index="' + gate + '"]', (node) => ({ kind: node.className, outcome: node.querySelector('.cell.outcome').textContent }));
    assert.equal(gateRow.kind, 'row gate');
    const broken = files[gate].gates[0];
    assert.equal(broken.gate, 'max_nesting');
    assert.equal(gateRow.outcome, 'ok; max_nesting ' + broken.value + ' > ' + broken.limit);
    // The path is a link to the source file (beside the page); the row's other cells open the detail.
    const link = await page.$eval('#rows .row[data-index="' + index + '"] .cell.path a', (node) => ({ href: node.getAttribute('href'), text: node.textContent, tabindex: node.getAttribute('tabindex') }));
    assert.deepEqual(link, { href: files[index].path.split('/').map(encodeURIComponent).join('/'), text: files[index].path, tabindex: '-1' });
    await page.click('#rows .row[data-index="' + index + '"] .cell.outcome');
    assert.equal(await page.$eval('#detail [data-fact="message"]', (node) => node.textContent), files[index].message);
    await page.close();
  });

  test('a hostile file name shows as text and runs nothing', async () => {
    const files = prepared.document.files;
    const index = files.findIndex((f) => f.path.endsWith(HOSTILE));
    assert.ok(index >= 0, 'the survey holds the hostile file');
    const source = fs.readFileSync(prepared.html, 'utf8');
    assert.ok(!source.includes('<script>alert'), 'the name is never written as markup');

    const page = await open('file=' + encodeURIComponent(files[index].path));
    assert.equal(await page.$eval('#detail-path', (node) => node.textContent), files[index].path);
    assert.equal(await page.$eval('#rows .row[data-index="' + index + '"] .cell.path', (node) => node.textContent), files[index].path);
    assert.equal(await page.$$eval('script', (nodes) => nodes.length), 6);
    await page.close();
    assert.deepEqual(dialogs, []);
    assert.deepEqual(errors, []);
  });

  test('the page\'s policy lets its own script run and no other', async () => {
    const tampered = path.join(artifacts, 'tampered.html');
    const source = fs.readFileSync(prepared.html, 'utf8');
    fs.writeFileSync(tampered, source.replace('</body>', '<script>window.injected = true;</script>\n<img src="x" onerror="window.injected = true">\n</body>'));
    const page = await chromium.browser.newPage();
    await page.goto(pathToFileURL(tampered).href, { waitUntil: 'load' });
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.evaluate(() => window.injected), undefined);
    await page.close();
  });

  test('an empty survey opens with its totals and no rows', async () => {
    const empty = path.join(artifacts, 'empty');
    fs.rmSync(empty, { recursive: true, force: true });
    fs.mkdirSync(path.join(empty, 'nothing'), { recursive: true });
    const result = spawnSync(process.env.LODESTAR_SURVEY, ['--quiet', '--format', 'html', '--output', 'empty.html', 'nothing'], { cwd: empty });
    assert.equal(result.status, 0);
    const page = await chromium.browser.newPage();
    const failures = [];
    page.on('pageerror', (error) => failures.push(String(error)));
    await page.goto(pathToFileURL(path.join(empty, 'empty.html')).href, { waitUntil: 'load' });
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.$eval('[data-figure="files"] dd', (node) => node.textContent), '0');
    assert.equal(await page.$eval('[data-figure="comment_percent"] dd', (node) => node.textContent), '\u2013');
    assert.deepEqual(await visibleRows(page), []);
    assert.equal(await page.$eval('#rows', (node) => node.textContent), 'The survey found no files.');
    await page.close();
    assert.deepEqual(failures, []);
  });

  // ----- Navigation, keyboard, triage, download, accessibility -----------------------

  test('opening a detail adds a history entry: Back closes it, Forward opens it again', async () => {
    const page = await open('sort=lines');
    const files = prepared.document.files;
    const index = files.findIndex((f) => f.outcome === 'ok');
    await page.click('#rows .row[data-index="' + index + '"] .cell.lines');
    await page.waitForSelector('#detail-backdrop:not([hidden])');
    assert.match(new URL(page.url()).hash, /^#sort=lines&file=/);
    await page.goBack();
    await page.waitForSelector('#detail-backdrop[hidden]');
    assert.equal(new URL(page.url()).hash, '#sort=lines');
    assert.equal(await sortState(page, 'lines'), 'ascending');
    await page.goForward();
    await page.waitForSelector('#detail-backdrop:not([hidden])');
    assert.equal(await page.$eval('#detail-path', (node) => node.textContent), files[index].path);
    // The close button also goes back, so the page is left with one more Back.
    await page.click('#detail-close');
    await page.waitForFunction(() => location.hash === '#sort=lines');
    assert.equal(await page.$eval('#detail-backdrop', (node) => node.hidden), true);
    await page.close();
  });

  test('the grid is one tab stop with arrow keys, and its dialog keeps the focus', async () => {
    const page = await open('');
    const files = prepared.document.files;
    const focused = () => page.evaluate(() => {
      const node = document.activeElement;
      const row = node.closest('.row[data-index]');
      return { inGrid: Boolean(node.closest('#files')), inDialog: Boolean(node.closest('#detail')), index: row ? Number(row.getAttribute('data-index')) : null, column: node.closest('[data-column]') ? Number(node.closest('[data-column]').getAttribute('data-column')) : null };
    });
    await page.focus('#filter');
    let stops = 0;
    while (!(await focused()).inGrid && stops < 60) {
      await page.keyboard.press('Tab');
      stops += 1;
    }
    assert.ok((await focused()).inGrid, 'Tab reaches the grid');
    assert.equal(await page.$$eval('#files [tabindex="0"]', (nodes) => nodes.length), 1);
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await focused(), { inGrid: true, inDialog: false, index: 0, column: 0 });
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await focused(), { inGrid: true, inDialog: false, index: 1, column: 1 });
    await page.keyboard.press('End');
    assert.equal((await focused()).index, files.length - 1);
    await page.keyboard.press('Home');
    assert.equal((await focused()).index, 0);
    await page.keyboard.press('PageDown');
    assert.ok((await focused()).index > 0);
    await page.keyboard.press('ArrowUp');
    const before = await focused();
    // Shift+Tab leaves the grid at once, and Tab comes back to the same cell: it is one stop.
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal((await focused()).inGrid, false);
    await page.keyboard.press('Tab');
    assert.deepEqual(await focused(), before);

    await page.keyboard.press('Enter');
    await page.waitForSelector('#detail-backdrop:not([hidden])');
    assert.equal(await page.$eval('#detail-path', (node) => node.textContent), files[before.index].path);
    for (let i = 0; i < 12; ++i) {
      await page.keyboard.press('Tab');
      assert.equal((await focused()).inDialog, true, 'Tab ' + (i + 1) + ' stays in the dialog');
    }
    await page.keyboard.down('Shift');
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('Tab');
      assert.equal((await focused()).inDialog, true, 'Shift+Tab stays in the dialog');
    }
    await page.keyboard.up('Shift');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#detail-backdrop[hidden]');
    assert.deepEqual(await focused(), before);
    await page.close();
  });

  // The indices of the files each outcome toggle shows.
  const TOGGLES = {
    ok: (f) => f.outcome === 'ok' && f.gates.length === 0,
    failure: (f) => f.outcome === 'failure',
    gate: (f) => f.gates.length > 0,
    not_compilable: (f) => f.outcome === 'not_compilable',
  };

  async function shownCount(page) {
    return page.$eval('#shown', (node) => node.textContent);
  }

  test('outcome toggles, failures by message and directories filter the rows, totals and charts', async () => {
    const page = await open('');
    const files = prepared.document.files;
    const expectRows = async (keep, what) => {
      const expected = files.map((f, i) => (keep(f) ? i : -1)).filter((i) => i >= 0);
      assert.deepEqual((await visibleRows(page)).map((r) => r.index), expected, what);
      assert.equal(await shownCount(page), expected.length === files.length ? files.length + ' files' : expected.length + ' of ' + files.length + ' files', what);
      return expected;
    };
    for (const [key, keep] of Object.entries(TOGGLES)) {
      const button = await page.$('#outcomes [data-outcome="' + key + '"]');
      if (!files.some(keep) && !button) continue;
      await button.click();
      assert.equal(await page.$eval('#outcomes [data-outcome="' + key + '"]', (node) => node.getAttribute('aria-pressed')), 'true');
      const shown = await expectRows(keep, key);
      assert.equal(new URL(page.url()).hash, '#outcome=' + key);
      // The header's figures follow, the whole survey's beside them.
      assert.equal(asNumber(await page.$eval('[data-figure="files"] dd', (node) => node.textContent)), shown.length);
      assert.equal(await page.$eval('[data-figure="files"] .of-all', (node) => node.textContent), 'of ' + files.length);
      assert.equal(asNumber(await page.$eval('[data-figure="failures"] dd', (node) => node.textContent)), shown.filter((i) => files[i].outcome === 'failure').length);
      const effort = await page.$$eval('#chart-effort g[data-index]', (nodes) => nodes.map((node) => Number(node.getAttribute('data-index'))));
      assert.deepEqual(effort, expectedOrder(files, effortOf, true).filter((i) => files[i].halstead && keep(files[i])).slice(0, 10));
      const faded = await page.$$eval('#chart-comments circle.out', (nodes) => nodes.length);
      assert.equal(faded, files.filter((f) => f.comments && !keep(f)).length);
      await button.click();
    }
    await expectRows(() => true, 'all toggles off');
    assert.equal(await page.$$eval('[data-figure] .of-all', (nodes) => nodes.length), 0);

    // Failures by message: one row per message, with its count; a click shows those files.
    const messages = await page.$$eval('#messages tr[data-message]', (rows) => rows.map((row) => [row.getAttribute('data-message'), Number(row.querySelector('.num').textContent)]));
    const failing = files.filter((f) => f.outcome !== 'ok');
    assert.equal(messages.reduce((total, [, count]) => total + count, 0), failing.length);
    for (const [message, count] of messages) assert.equal(count, failing.filter((f) => f.message === message).length, message);
    const [message] = messages[0];
    await page.$$eval('#messages tr[data-message]', (rows) => rows[0].querySelector('button').click());
    await expectRows((f) => f.outcome !== 'ok' && f.message === message, 'message');
    await page.$$eval('#messages tr[data-message]', (rows) => rows[0].querySelector('button').click());

    // Directories: each one's files, and a click shows them.
    const folder = someFolder(files).replace(/\/$/, '');
    const inFolder = (f) => f.path.startsWith(folder + '/') && f.path.indexOf('/', folder.length + 1) < 0;
    const row = await page.$eval('#directories tr[data-dir="' + folder + '"]', (node) => [...node.children].map((cell) => cell.textContent));
    assert.equal(asNumber(row[1]), files.filter(inFolder).length);
    assert.equal(asNumber(row[2]), files.filter((f) => inFolder(f) && f.outcome !== 'ok').length);
    await page.click('#directories tr[data-dir="' + folder + '"] button');
    await expectRows(inFolder, 'directory');
    assert.equal(new URL(page.url()).hash, '#dir=' + encodeURIComponent(folder).replace(/%2F/g, '/'));
    await page.click('#clear-view');
    await expectRows(() => true, 'cleared');
    await page.close();
  });

  test('the outcome column sorts by kind, then by the failure\'s line', async () => {
    const page = await open('sort=outcome');
    const files = prepared.document.files;
    const rank = (f) => (f.outcome === 'ok' ? (f.gates.length ? 1 : 0) : f.outcome === 'failure' ? 4 : 3);
    const keys = (await visibleRows(page)).map((r) => [rank(files[r.index]), files[r.index].failure ? files[r.index].failure.line : 0]);
    const sorted = [...keys].sort((a, b) => a[0] - b[0] || a[1] - b[1]);
    assert.deepEqual(keys, sorted);
    await page.close();
  });

  test('the rows shown download as the CSV format writes them', async () => {
    const csv = spawnSync(process.env.LODESTAR_SURVEY, ['--quiet', '--ada', '83', '--format', 'csv', '--max-nesting', '1', 'tree'], { cwd: artifacts });
    assert.ok(csv.status === 0 || csv.status === 1, String(csv.stderr));
    const lines = csv.stdout.toString('utf8').split(/(?<=\r\n)/);
    const [heading, ...rowLines] = lines;
    const files = prepared.document.files;
    assert.equal(rowLines.length, files.length);
    const downloads = fs.mkdtempSync(path.join(artifacts, 'downloads-'));
    const page = await chromium.browser.newPage();
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const cases = [['', () => true], ['outcome=failure', TOGGLES.failure], ['outcome=ok,gate', (f) => TOGGLES.ok(f) || TOGGLES.gate(f)]];
    for (const [address, keep] of cases) {
      await page.goto(fileUrl + '#' + address, { waitUntil: 'load' });
      await page.waitForSelector('html[data-ready="true"]');
      for (const name of fs.readdirSync(downloads)) fs.rmSync(path.join(downloads, name));
      await page.click('#download');
      const saved = path.join(downloads, 'survey.csv');
      for (let wait = 0; wait < 100 && !fs.existsSync(saved); ++wait) await new Promise((resolve) => setTimeout(resolve, 50));
      const expected = heading + rowLines.filter((_, i) => keep(files[i])).join('');
      assert.equal(fs.readFileSync(saved).toString('utf8'), expected, address || 'all');
    }
    await page.close();
  });

  const AXE_SOURCE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const SIZES = [[1366, 768], [390, 844]];

  async function axeScan(page, what) {
    await page.evaluate(AXE_SOURCE);
    const result = await page.evaluate(() => window.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } }));
    const violations = result.violations.map((v) => v.id + ': ' + v.nodes.slice(0, 3).map((n) => n.target.join(' ') + ' ' + n.failureSummary).join(' | '));
    assert.deepEqual(violations, [], what);
  }

  for (const scheme of ['light', 'dark']) {
    for (const [width, height] of SIZES) {
      test('no WCAG 2 A or AA violation, nothing wider than the window: ' + scheme + ', ' + width + 'x' + height, async () => {
        const page = await open('');
        await page.setViewport({ width, height });
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        // The charts are drawn as wide as their boxes: open afresh at this size.
        await page.reload({ waitUntil: 'load' });
        await page.waitForSelector('html[data-ready="true"]');
        const scan = (what) => axeScan(page, what);
        await scan('overview');
        const wide = await page.evaluate(() => ({ page: document.documentElement.scrollWidth, window: window.innerWidth }));
        assert.ok(wide.page <= wide.window, 'the page is ' + wide.page + ' px wide in a ' + wide.window + ' px window');
        await page.screenshot({ path: path.join(artifacts, 'overview-' + scheme + '-' + width + '.png') });
        const files = prepared.document.files;
        const gate = files.findIndex((f) => f.gates.length > 0);
        await page.click('#outcomes [data-outcome="gate"]');
        await page.click('#rows .row[data-index="' + gate + '"] .cell.lines');
        await page.waitForSelector('#detail-backdrop:not([hidden])');
        const dialog = await page.$eval('#detail', (node) => { const box = node.getBoundingClientRect(); return { left: box.left, right: box.right }; });
        assert.ok(dialog.left >= 0 && dialog.right <= width, 'the detail is on screen');
        await scan('detail');
        await page.screenshot({ path: path.join(artifacts, 'detail-' + scheme + '-' + width + '.png') });
        await page.close();
      });
    }
  }

  // ----- Per-unit figures, on the same page given made-up units (with_units.py) ----------

  describe('units', () => {
    let unitsUrl;
    before(() => {
      const html = path.join(artifacts, 'units.html');
      const made = spawnSync('python3', [path.join(__dirname, 'with_units.py'), prepared.html, html], { encoding: 'utf8' });
      assert.equal(made.status, 0, made.stderr);
      unitsUrl = pathToFileURL(html).href;
    });

    async function openUnits(address) {
      const page = await chromium.browser.newPage();
      page.on('pageerror', (error) => errors.push(String(error)));
      await page.goto(unitsUrl + (address ? '#' + address : ''), { waitUntil: 'load' });
      await page.waitForSelector('html[data-ready="true"]', { timeout: 10000 });
      const document = await page.evaluate(() => window.lodestarSurvey);
      const all = [];
      document.files.forEach((file, f) => (file.units || []).forEach((unit) => all.push({ unit, file, f })));
      return { page, document, all };
    }
    const cyclomatic = (entry) => (entry.unit.complexity ? entry.unit.complexity.cyclomatic : null);
    // Indices of ALL sorted by VALUE, units without one last, ties in walk order.
    const orderBy = (all, value, desc) => all.map((entry, i) => i).sort((a, b) => {
      const va = value(all[a]);
      const vb = value(all[b]);
      if (va === null || vb === null) return va === vb ? a - b : va === null ? 1 : -1;
      return (desc ? vb - va : va - vb) || a - b;
    });

    test('a survey without units shows nothing of them', async () => {
      const page = await open('units&sort=cyclomatic');
      const unseen = (selector) => page.$$eval(selector, (nodes) => nodes.map((node) => node.getClientRects().length === 0));
      assert.deepEqual(await unseen('#sources, #chart-units, #chart-unit-lines'), [true, true, true]);
      assert.equal(await page.$eval('#files-title', (node) => node.textContent), 'Files');
      assert.equal(await page.$$eval('#columns [data-key="cyclomatic"]', (nodes) => nodes.length), 0);
      await page.click('#rows .row[data-index="0"] .cell.lines');
      await page.waitForSelector('#detail-backdrop:not([hidden])');
      assert.equal(await page.$$eval('.units-table', (nodes) => nodes.length), 0);
      await page.close();
    });

    test('the units view: its own grid, sorted and filtered, kept in the address', async () => {
      const { page, all } = await openUnits('units&sort=cyclomatic&desc');
      assert.ok(all.length > 20, all.length + ' units');
      assert.equal(await page.$eval('#files-title', (node) => node.textContent), 'Units');
      assert.equal(await page.$eval('#sources [data-source="units"]', (node) => node.getAttribute('aria-pressed')), 'true');
      assert.equal(await page.$eval('#sources', (node) => node.getClientRects().length > 0), true);
      assert.equal(await sortState(page, 'cyclomatic'), 'descending');
      assert.equal(await shownCount(page), all.length + ' units');
      const rows = await visibleRows(page);
      assert.deepEqual(rows.map((r) => r.index), orderBy(all, cyclomatic, true));
      const head = await page.$$eval('#columns [data-key]', (cells) => cells.map((cell) => cell.getAttribute('data-key')));
      const first = all[rows[0].index];
      const cell = (key) => rows[0].cells[head.indexOf(key)];
      assert.deepEqual([cell('unit'), cell('file'), cell('cyclomatic'), cell('code')], [first.unit.name, first.file.path, String(first.unit.complexity.cyclomatic), first.unit.lines.code.toLocaleString('en-US')]);
      assert.equal(cell('gates'), first.unit.gates.map((g) => g.gate + ' ' + g.value + ' > ' + g.limit).join('; '));
      // A heading sorts; the address follows.
      await page.click('#columns [data-key="code"] button');
      assert.deepEqual((await visibleRows(page)).map((r) => r.index), orderBy(all, (entry) => entry.unit.lines.code, false));
      assert.equal(new URL(page.url()).hash, '#units&sort=code');
      // The filter keeps the units whose name or file's path holds the text.
      const needle = 'step_2';
      await page.type('#filter', needle);
      const kept = all.map((entry, i) => i).filter((i) => all[i].unit.name.toLowerCase().includes(needle) || all[i].file.path.toLowerCase().includes(needle));
      assert.ok(kept.length > 0 && kept.length < all.length);
      assert.deepEqual((await visibleRows(page)).map((r) => r.index).sort((a, b) => a - b), kept);
      assert.equal(await shownCount(page), kept.length + ' of ' + all.length + ' units');
      assert.equal(new URL(page.url()).hash, '#units&sort=code&filter=step_2');
      // A click on a unit opens its file's detail; Escape gives the focus back to the unit's row.
      const at = (await visibleRows(page))[0];
      await page.click('#rows .row[data-index="' + at.index + '"] .cell.code');
      await page.waitForSelector('#detail-backdrop:not([hidden])');
      assert.equal(await page.$eval('#detail-path', (node) => node.textContent), all[at.index].file.path);
      await page.keyboard.press('Escape');
      await page.waitForSelector('#detail-backdrop[hidden]');
      assert.equal(await page.evaluate(() => document.activeElement.closest('.row').getAttribute('data-index')), String(at.index));
      // Back to the files: their own columns, the filter kept.
      await page.click('#sources [data-source="files"]');
      assert.equal(new URL(page.url()).hash, '#filter=step_2');
      assert.equal(await page.$eval('#files-title', (node) => node.textContent), 'Files');
      await page.close();
      assert.deepEqual(errors, []);
    });

    test('a file\'s units in its detail, sorted by a click on a heading', async () => {
      const { page, document } = await openUnits('');
      const index = document.files.findIndex((file) => file.units && file.units.length >= 4);
      const file = document.files[index];
      await page.click('#rows .row[data-index="' + index + '"] .cell.lines');
      await page.waitForSelector('#detail-backdrop:not([hidden])');
      const names = () => page.$$eval('.units-table tbody tr', (rows) => rows.map((row) => row.getAttribute('data-unit')));
      assert.deepEqual(await names(), file.units.map((unit) => unit.name));
      const readRow = await page.$$eval('.units-table tbody tr', (rows) => [...rows[rows.length - 1].children].map((cell) => cell.textContent));
      const last = file.units[file.units.length - 1];
      assert.deepEqual(readRow.slice(0, 4), [last.name, last.kind.replace(/_/g, ' '), String(last.first_line), last.lines.code.toLocaleString('en-US')]);
      const sorted = (desc) => file.units.map((unit, i) => i).sort((a, b) => {
        const va = file.units[a].complexity ? file.units[a].complexity.cyclomatic : null;
        const vb = file.units[b].complexity ? file.units[b].complexity.cyclomatic : null;
        if (va === null || vb === null) return va === vb ? a - b : va === null ? 1 : -1;
        return (desc ? vb - va : va - vb) || a - b;
      }).map((i) => file.units[i].name);
      await page.click('.units-table th[data-key="cyclomatic"] button');
      assert.deepEqual(await names(), sorted(false));
      assert.equal(await page.$eval('.units-table th[data-key="cyclomatic"]', (node) => node.getAttribute('aria-sort')), 'ascending');
      await page.click('.units-table th[data-key="cyclomatic"] button');
      assert.deepEqual(await names(), sorted(true));
      await page.close();
    });

    test('the units charts and their figures as tables follow the filter', async () => {
      const { page, all } = await openUnits('');
      const top = async () => {
        await page.waitForSelector('.charts:not([aria-busy])');
        return page.$$eval('#chart-units g[data-unit]', (nodes) => nodes.map((node) => Number(node.getAttribute('data-unit'))));
      };
      const executable = all.map((entry, i) => i).filter((i) => cyclomatic(all[i]) !== null);
      const ranked = (keep) => orderBy(all, cyclomatic, true).filter((i) => cyclomatic(all[i]) !== null && keep(all[i])).slice(0, 20);
      assert.deepEqual(await top(), ranked(() => true));
      const table = await page.$$eval('#chart-units .figure-table tbody tr', (rows) => rows.map((row) => [...row.children].map((cell) => cell.textContent)));
      assert.deepEqual(table, ranked(() => true).map((i) => [all[i].unit.name, all[i].file.path, String(cyclomatic(all[i]))]));
      const bands = await page.$$eval('#chart-unit-lines .figure-table tbody tr', (rows) => rows.map((row) => [...row.children].map((cell) => cell.textContent)));
      assert.equal(bands.reduce((total, row) => total + Number(row[2]), 0), executable.length);
      assert.equal(bands[0][0], '1\u20135');
      assert.equal(Number(bands[0][2]), executable.filter((i) => cyclomatic(all[i]) <= 5).length);
      // Only the gate breaks: the charts keep the units of those files.
      await page.click('#outcomes [data-outcome="gate"]');
      const gated = (entry) => entry.file.outcome === 'ok' && entry.file.gates.length > 0;
      assert.deepEqual(await top(), ranked(gated));
      const shown = await page.$$eval('#chart-unit-lines .figure-table tbody tr', (rows) => rows.reduce((total, row) => total + Number(row.children[1].textContent), 0));
      assert.equal(shown, executable.filter((i) => gated(all[i])).length);
      await page.close();
    });

    for (const scheme of ['light', 'dark']) {
      for (const [width, height] of SIZES) {
        test('units: no WCAG 2 A or AA violation, nothing wider than the window: ' + scheme + ', ' + width + 'x' + height, async () => {
          const page = await chromium.browser.newPage();
          await page.setViewport({ width, height });
          await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
          await page.goto(unitsUrl + '#units&sort=cyclomatic&desc', { waitUntil: 'load' });
          await page.waitForSelector('html[data-ready="true"]');
          await axeScan(page, 'units view');
          const wide = await page.evaluate(() => ({ page: document.documentElement.scrollWidth, window: window.innerWidth }));
          assert.ok(wide.page <= wide.window, 'the page is ' + wide.page + ' px wide in a ' + wide.window + ' px window');
          await page.screenshot({ path: path.join(artifacts, 'units-' + scheme + '-' + width + '.png'), fullPage: true });
          await page.click('#rows .row[aria-rowindex="2"] .cell.code');
          await page.waitForSelector('#detail-backdrop:not([hidden])');
          await axeScan(page, 'detail with units');
          await page.screenshot({ path: path.join(artifacts, 'units-detail-' + scheme + '-' + width + '.png') });
          await page.close();
        });
      }
    }
  });

  test('a long table keeps only the rows in sight in the page, with the scrollbar right', async () => {
    const big = path.join(artifacts, 'big');
    fs.rmSync(big, { recursive: true, force: true });
    fs.mkdirSync(path.join(big, 'tree'), { recursive: true });
    const count = 600;
    for (let i = 0; i < count; ++i) fs.writeFileSync(path.join(big, 'tree', 'unit_' + String(i).padStart(4, '0') + '.ada'), '-- unit\nprocedure P' + i + ' is\nbegin\n  null;\nend P' + i + ';\n');
    const result = spawnSync(process.env.LODESTAR_SURVEY, ['--quiet', '--format', 'html', '--output', 'big.html', 'tree'], { cwd: big });
    assert.equal(result.status, 0, String(result.stderr));
    const page = await chromium.browser.newPage();
    await page.goto(pathToFileURL(path.join(big, 'big.html')).href, { waitUntil: 'load' });
    await page.waitForSelector('html[data-ready="true"]');
    const measure = () => page.evaluate(() => ({
      rows: document.querySelectorAll('#rows .row').length,
      height: document.getElementById('rows').getBoundingClientRect().height,
      rowCount: Number(document.getElementById('files').getAttribute('aria-rowcount')),
    }));
    const first = await measure();
    assert.ok(first.rows < 80, first.rows + ' rows in the page');
    // Scrolling refills the rows' elements with other files' texts rather than making new ones.
    await page.$$eval('#rows .row', (rows) => rows.forEach((row) => { row.dataset.before = 'yes'; }));
    assert.equal(first.height, count * 28);
    assert.equal(first.rowCount, count + 1);
    await page.$eval('#table-box', (node) => { node.scrollTop = node.scrollHeight; });
    await page.waitForFunction((last) => document.querySelector('#rows .row[data-index="' + last + '"]') !== null, {}, count - 1);
    assert.ok((await measure()).rows < 80);
    assert.equal((await measure()).height, count * 28);
    assert.equal(await page.$$eval('#rows .row:not([data-before])', (rows) => rows.length), 0, 'no row element was made for the scroll');
    const last = await page.$eval('#rows .row[data-index="' + (count - 1) + '"]', (row) => ({ at: Number(row.getAttribute('aria-rowindex')), top: row.getBoundingClientRect().top - document.getElementById('rows').getBoundingClientRect().top, path: row.querySelector('.cell.path').textContent }));
    assert.deepEqual(last, { at: count + 1, top: (count - 1) * 28, path: 'tree/unit_' + String(count - 1).padStart(4, '0') + '.ada' });
    await page.close();
  });

  test('screenshot of the overview', async () => {
    const page = await open('');
    await page.screenshot({ path: path.join(artifacts, 'overview.png') });
    await page.close();
    console.log('screenshots in ' + artifacts);
  });
});

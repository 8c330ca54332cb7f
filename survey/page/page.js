// The survey page: reads the survey's data from the JSON blocks above, then draws the
// header, the four charts, the files table and the detail view of one file. Every text
// taken from the data goes into the page through textContent or an attribute, never as
// markup, so a path or a name can only ever show as text.
'use strict';

(function () {
  const SVG_NS = 'http://www.w3.org/2000/svg';

  // ----- Reading the data -------------------------------------------------------------

  function readBlock(id) {
    return JSON.parse(document.getElementById(id).textContent);
  }

  // The files are written packed: each object or array is [shape, value...], the shape
  // (in tables.shapes) giving the object's keys and one type letter per value, and each
  // string is its number in tables.strings. A letter is s (string), n (number), c (an
  // object or array, packed in turn), t, f or z (true, false, null: nothing is written
  // for them). An array shape "*X" says every element is of type X.
  function unpacker(tables) {
    const strings = tables.strings;
    const shapes = tables.shapes;
    function constant(type) {
      return type === 't' ? true : type === 'f' ? false : null;
    }
    function value(written, type) {
      if (type === 's') return strings[written];
      if (type === 'n') return written;
      return composite(written);
    }
    function composite(written) {
      const shape = shapes[written[0]];
      let next = 1;
      const take = (type) => (type === 't' || type === 'f' || type === 'z') ? constant(type) : value(written[next++], type);
      if (shape.k) {
        const object = {};
        for (let i = 0; i < shape.k.length; ++i) object[shape.k[i]] = take(shape.t[i]);
        return object;
      }
      const array = [];
      if (shape.t[0] === '*') {
        const type = shape.t.slice(1);
        while (next < written.length) array.push(take(type));
      } else {
        for (const type of shape.t) array.push(take(type));
      }
      return array;
    }
    return composite;
  }

  const info = readBlock('survey-info');
  const header = readBlock('survey-header');
  const tables = readBlock('survey-tables');
  const unpack = unpacker(tables);
  const files = readBlock('survey-files').map(unpack);
  const survey = Object.assign({}, header, { files: files, totals: tables.totals });
  // The whole document, as the JSON format writes it, for anyone looking from the console.
  window.lodestarSurvey = survey;

  const texts = info.texts;

  // ----- Small helpers --------------------------------------------------------------

  function el(tag, attributes, ...children) {
    const node = document.createElement(tag);
    return fill(node, attributes, children);
  }

  function svg(tag, attributes, ...children) {
    const node = document.createElementNS(SVG_NS, tag);
    return fill(node, attributes, children);
  }

  function fill(node, attributes, children) {
    if (attributes) {
      for (const [name, value] of Object.entries(attributes)) {
        if (value !== null && value !== undefined && value !== false) node.setAttribute(name, String(value));
      }
    }
    for (const child of children) {
      if (child === null || child === undefined || child === false) continue;
      node.append(child instanceof Node ? child : String(child));
    }
    return node;
  }

  const integerFormat = new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 });
  const realFormats = [0, 1, 2, 3].map((digits) => new Intl.NumberFormat('en-US', { minimumFractionDigits: digits, maximumFractionDigits: digits }));

  function formatInteger(value) {
    return value === null || value === undefined ? '' : integerFormat.format(value);
  }

  function formatReal(value, digits) {
    return value === null || value === undefined ? '' : realFormats[digits].format(value);
  }

  // "2.50" -> "2.5", "3.00" -> "3"; a number without a point keeps its zeros.
  function trimZeros(text) {
    return /\.\d*$/.test(text) ? text.replace(/\.?0+$/, '') : text;
  }

  // 1234 -> "1.23k", 12420100 -> "12.4M", 120.4 -> "120": for axis ticks and bar ends.
  function formatCompact(value) {
    const magnitude = Math.abs(value);
    const units = [[1e9, 'G'], [1e6, 'M'], [1e3, 'k']];
    for (const [size, unit] of units) {
      if (magnitude >= size) {
        const scaled = value / size;
        return trimZeros(scaled.toFixed(Math.abs(scaled) >= 100 ? 0 : Math.abs(scaled) >= 10 ? 1 : 2)) + unit;
      }
    }
    return Number.isInteger(value) ? String(value) : trimZeros(value.toPrecision(3));
  }

  function plural(count, one, many) {
    return formatInteger(count) + ' ' + (count === 1 ? one : many);
  }

  // A path shortened from the left to at most MAX characters, so the file name stays.
  function shortPath(path, max) {
    return path.length <= max ? path : '\u2026' + path.slice(path.length - max + 1);
  }

  function sum(values) {
    return values.reduce((total, value) => total + value, 0);
  }

  // ----- What each file shows --------------------------------------------------------

  function status(file) {
    if (file.outcome !== 'ok') return 'failure';
    if (file.gates && file.gates.length > 0) return 'gate';
    return 'ok';
  }

  // "max_nesting 7 > 5", "min_comment_percent 3 < 6": as the table format writes a gate.
  function gateText(gate) {
    return gate.gate + ' ' + gate.value + (gate.gate.startsWith('min_') ? ' < ' : ' > ') + gate.limit;
  }

  // The table format's outcome: the message, then the gates broken.
  function outcomeText(file) {
    return [file.message].concat((file.gates || []).map(gateText)).join('; ');
  }

  function decisionCount(file) {
    const constructs = file.nesting ? file.nesting.constructs : file.operators ? file.operators.constructs : null;
    return constructs ? sum(Object.values(constructs)) : null;
  }

  const field = (section, name) => (file) => (file[section] ? file[section][name] : null);

  // The table's columns, in the order of the table format; KEY is the column's name in
  // the address (#sort=effort).
  const COLUMNS = [
    { key: 'path', label: 'Path', text: true, value: (file) => file.path },
    { key: 'outcome', label: 'Outcome', text: true, value: outcomeText },
    { key: 'lines', label: 'Lines', value: field('comments', 'lines'), format: formatInteger },
    { key: 'comment_lines', label: 'Comment lines', value: field('comments', 'comment_lines'), format: formatInteger },
    { key: 'comment_percent', label: 'Comment %', value: field('comments', 'percent'), format: formatInteger },
    { key: 'nesting', label: 'Max nesting', value: field('nesting', 'max_level'), format: formatInteger },
    { key: 'constructs', label: 'Decisions', title: 'Decision constructs: if, loop, while, for and case', value: decisionCount, format: formatInteger },
    { key: 'operators', label: 'Operators', title: 'Operator occurrences', value: field('operators', 'occurrences'), format: formatInteger },
    { key: 'vocabulary', label: 'n', title: 'Halstead vocabulary n = n1 + n2', value: field('halstead', 'n'), format: formatInteger },
    { key: 'length', label: 'N', title: 'Halstead length N = N1 + N2', value: field('halstead', 'N'), format: formatInteger },
    { key: 'volume', label: 'V', title: 'Halstead volume V = N log2 n', value: field('halstead', 'V'), format: (v) => formatReal(v, 1) },
    { key: 'difficulty', label: 'D', title: 'Halstead difficulty D = 1 / L', value: field('halstead', 'D'), format: (v) => formatReal(v, 1) },
    { key: 'effort', label: 'E', title: 'Halstead effort E = V / L', value: field('halstead', 'E'), format: (v) => formatReal(v, 1) },
    { key: 'disparity', label: 'Disparity', title: 'Difference between theoretical and actual length, per line', value: field('halstead', 'disparity'), format: (v) => formatReal(v, 2) },
  ];
  const columnByKey = new Map(COLUMNS.map((column) => [column.key, column]));

  // ----- The view's state, kept in the address --------------------------------------

  // #sort=effort&desc&filter=src/&file=src/a.adb
  const state = { sort: null, desc: false, filter: '', file: null };

  function encodePart(text) {
    return encodeURIComponent(text).replace(/%2F/gi, '/');
  }

  function decodePart(text) {
    try {
      return decodeURIComponent(text.replace(/\+/g, ' '));
    } catch (error) {
      return text;
    }
  }

  function readAddress() {
    const next = { sort: null, desc: false, filter: '', file: null };
    const hash = location.hash.replace(/^#/, '');
    for (const part of hash.split('&')) {
      if (part === '') continue;
      const equals = part.indexOf('=');
      const name = decodePart(equals < 0 ? part : part.slice(0, equals));
      const value = equals < 0 ? null : decodePart(part.slice(equals + 1));
      if (name === 'sort' && value !== null && columnByKey.has(value)) next.sort = value;
      else if (name === 'desc') next.desc = value === null || value === '' || value === '1' || value === 'true';
      else if (name === 'filter' && value !== null) next.filter = value;
      else if (name === 'file' && value !== null) next.file = value;
    }
    return next;
  }

  function addressOf(view) {
    const parts = [];
    if (view.sort) parts.push('sort=' + encodePart(view.sort));
    if (view.sort && view.desc) parts.push('desc');
    if (view.filter) parts.push('filter=' + encodePart(view.filter));
    if (view.file !== null) parts.push('file=' + encodePart(view.file));
    return parts.length ? '#' + parts.join('&') : '';
  }

  function writeAddress() {
    const hash = addressOf(state);
    if (hash === location.hash || (hash === '' && location.hash === '#')) return;
    const url = location.href.replace(/#.*$/, '') + (hash || '#');
    try {
      history.replaceState(null, '', url);
    } catch (error) {
      location.replace(url);
    }
  }

  // ----- Header -----------------------------------------------------------------------

  function drawHeader() {
    const options = survey.options || {};
    const paths = options.paths || [];
    document.title = 'lodestar_survey: ' + (paths.length ? paths.join(' ') : '(no paths)');
    const surveyed = document.getElementById('surveyed');
    // A long --files-from list would fill the screen: the first few, then how many more.
    const SHOWN_PATHS = 8;
    for (const path of paths.slice(0, SHOWN_PATHS)) surveyed.append(el('code', null, path));
    if (paths.length > SHOWN_PATHS) surveyed.append(el('span', { class: 'more', title: paths.slice(SHOWN_PATHS).join('\n') }, 'and ' + formatInteger(paths.length - SHOWN_PATHS) + ' more '));
    const gates = options.gates || {};
    const set = Object.entries(gates).filter(([, limit]) => limit !== null && limit !== undefined);
    if (set.length) surveyed.append(el('span', { class: 'gates' }, 'gates: ' + set.map(([gate, limit]) => gate + ' ' + limit).join(', ')));
    document.getElementById('generated').textContent = info.generated;
    document.getElementById('program').textContent = '(' + survey.program + ' ' + survey.version + ')';

    const totals = survey.totals;
    const figures = [
      ['files', 'Files', formatInteger(totals.files), 'nil'],
      ['analysed', 'Analysed', formatInteger(totals.analysed), 'nil'],
      ['failures', 'Failures', formatInteger(totals.failures), totals.failures > 0 ? 'failure' : 'nil'],
      ['gate_breaks', 'Gate breaks', formatInteger(totals.gate_breaks), totals.gate_breaks > 0 ? 'gate' : 'nil'],
      ['lines', 'Lines', formatInteger(totals.lines), 'nil'],
      ['comment_percent', 'Comments', totals.comment_percent === null ? '\u2013' : formatReal(totals.comment_percent, 1) + ' %', 'nil'],
      ['operator_occurrences', 'Operators', formatInteger(totals.operator_occurrences), 'nil'],
    ];
    const list = document.getElementById('figures');
    for (const [key, label, text, kind] of figures) {
      list.append(el('div', { class: kind, 'data-figure': key }, el('dt', null, label), el('dd', null, text)));
    }
  }

  // ----- Charts -------------------------------------------------------------------------

  const CHART = { width: 600, height: 228, left: 56, right: 16, top: 14, bottom: 42 };

  function linear(d0, d1, r0, r1) {
    const span = d1 - d0 || 1;
    return (v) => r0 + ((v - d0) / span) * (r1 - r0);
  }

  // Round tick steps (1, 2, 5 times a power of ten) from 0 to at least MAX.
  // WHOLE asks for whole-number steps (counts of files).
  function niceTicks(max, count, whole) {
    if (!(max > 0)) return [0, 1];
    const rough = max / count;
    const power = Math.pow(10, Math.floor(Math.log10(rough)));
    let step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
    if (whole) step = Math.max(1, Math.round(step));
    const ticks = [];
    for (let v = 0; v < max + step / 2; v += step) ticks.push(Math.round(v / step) * step);
    if (ticks[ticks.length - 1] < max) ticks.push(ticks[ticks.length - 1] + step);
    return ticks;
  }

  function decadeLabel(exponent) {
    return formatCompact(Math.pow(10, exponent));
  }

  function frame(figureId, title) {
    const figure = document.getElementById(figureId);
    const root = svg('svg', { viewBox: '0 0 ' + CHART.width + ' ' + CHART.height, role: 'img', 'aria-label': title });
    figure.append(root);
    return { figure, root, x0: CHART.left, x1: CHART.width - CHART.right, y0: CHART.height - CHART.bottom, y1: CHART.top };
  }

  function axisTitles(f, xTitle, yTitle) {
    f.root.append(svg('text', { class: 'axis-title', x: (f.x0 + f.x1) / 2, y: CHART.height - 6, 'text-anchor': 'middle' }, xTitle));
    f.root.append(svg('text', { class: 'axis-title', transform: 'translate(14 ' + (f.y0 + f.y1) / 2 + ') rotate(-90)', 'text-anchor': 'middle' }, yTitle));
  }

  function leftAxis(f, ticks, y, format) {
    const group = svg('g', { class: 'tick' });
    for (const tick of ticks) {
      const at = y(tick);
      group.append(svg('line', { x1: f.x0, x2: f.x1, y1: at, y2: at }));
      group.append(svg('text', { x: f.x0 - 6, y: at + 4, 'text-anchor': 'end' }, format(tick)));
    }
    f.root.append(group);
  }

  function bottomAxis(f, ticks, x, format) {
    const group = svg('g', { class: 'tick' });
    for (const tick of ticks) {
      const at = x(tick);
      group.append(svg('line', { x1: at, x2: at, y1: f.y0, y2: f.y0 + 4 }));
      group.append(svg('text', { x: at, y: f.y0 + 17, 'text-anchor': 'middle' }, format(tick)));
    }
    f.root.append(group);
    f.root.append(svg('path', { class: 'domain', d: 'M' + f.x0 + ' ' + f.y0 + 'H' + f.x1 }));
  }

  function noData(f, text) {
    f.root.append(svg('text', { class: 'empty', x: (f.x0 + f.x1) / 2, y: (f.y0 + f.y1) / 2, 'text-anchor': 'middle' }, text));
  }

  function note(f, text) {
    f.figure.append(el('p', { class: 'note' }, text));
  }

  // Histogram of V over the files, in bins of equal width on a log scale.
  function drawVolumeChart() {
    const f = frame('chart-volume', 'Histogram of Halstead volume, log scale');
    const volumes = files.filter((file) => file.halstead).map((file) => file.halstead.V);
    const positive = volumes.filter((v) => v > 0);
    axisTitles(f, 'Halstead volume V (log scale)', 'Files');
    if (positive.length === 0) {
      noData(f, 'No file has a Halstead volume');
      return;
    }
    const lo = Math.floor(Math.log10(Math.min(...positive)));
    const hi = Math.max(lo + 1, Math.ceil(Math.log10(Math.max(...positive)) + 1e-9));
    // About sixteen bins, whatever the span.
    const perDecade = Math.max(1, Math.round(16 / (hi - lo)));
    const binCount = (hi - lo) * perDecade;
    const bins = new Array(binCount).fill(0);
    for (const v of positive) {
      const at = Math.min(binCount - 1, Math.floor((Math.log10(v) - lo) * perDecade));
      bins[Math.max(0, at)] += 1;
    }
    const x = linear(lo, hi, f.x0, f.x1);
    const ticks = niceTicks(Math.max(...bins), 4, true);
    const y = linear(0, ticks[ticks.length - 1], f.y0, f.y1);
    leftAxis(f, ticks, y, formatInteger);
    const bars = svg('g');
    bins.forEach((count, i) => {
      const from = lo + i / perDecade;
      const to = lo + (i + 1) / perDecade;
      const left = x(from) + 1;
      const width = Math.max(1, x(to) - x(from) - 2);
      const range = formatCompact(Math.pow(10, from)) + '\u2013' + formatCompact(Math.pow(10, to));
      bars.append(svg('rect', { class: 'bar', x: left, y: y(count), width: width, height: f.y0 - y(count), 'data-bin': i },
        svg('title', null, range + ': ' + plural(count, 'file', 'files'))));
      if (count > 0) bars.append(svg('text', { class: 'value', x: left + width / 2, y: y(count) - 3, 'text-anchor': 'middle' }, formatInteger(count)));
    });
    f.root.append(bars);
    const decades = [];
    for (let e = lo; e <= hi; ++e) decades.push(e);
    bottomAxis(f, decades, x, decadeLabel);
    const zero = volumes.length - positive.length;
    note(f, plural(positive.length, 'file', 'files') + ' with a volume' + (zero ? '; ' + plural(zero, 'file', 'files') + ' with V = 0 not shown' : '') + '.');
  }

  // Scatter of comment percentage against lines, one point a file.
  function drawCommentChart() {
    const f = frame('chart-comments', 'Comment percentage against lines, one point per file');
    const points = [];
    files.forEach((file, index) => {
      if (file.comments) points.push({ index, lines: file.comments.lines, percent: file.comments.percent });
    });
    if (points.length === 0) {
      axisTitles(f, 'Lines', 'Comment %');
      noData(f, 'No file has a comment count');
      return;
    }
    const maxLines = Math.max(...points.map((p) => p.lines), 1);
    const minLines = Math.max(1, Math.min(...points.map((p) => p.lines)));
    const logScale = maxLines / minLines >= 30;
    let x;
    let xTicks;
    let xFormat;
    if (logScale) {
      const lo = Math.floor(Math.log10(minLines));
      const hi = Math.max(lo + 1, Math.ceil(Math.log10(maxLines) + 1e-9));
      const scale = linear(lo, hi, f.x0 + 6, f.x1);
      x = (v) => scale(Math.log10(Math.max(v, Math.pow(10, lo))));
      xTicks = [];
      for (let e = lo; e <= hi; ++e) xTicks.push(Math.pow(10, e));
      xFormat = formatCompact;
    } else {
      xTicks = niceTicks(maxLines, 6);
      x = linear(0, xTicks[xTicks.length - 1], f.x0 + 6, f.x1);
      xFormat = formatCompact;
    }
    axisTitles(f, logScale ? 'Lines (log scale)' : 'Lines', 'Comment %');
    const maxPercent = Math.max(...points.map((p) => p.percent));
    const yTicks = niceTicks(Math.min(100, Math.max(10, maxPercent)), 5);
    const y = linear(0, yTicks[yTicks.length - 1], f.y0, f.y1);
    leftAxis(f, yTicks, y, (v) => v + '%');
    bottomAxis(f, xTicks, x, xFormat);
    const group = svg('g', { class: 'points' });
    for (const p of points) {
      const file = files[p.index];
      group.append(svg('circle', { class: 'point ' + status(file), cx: x(p.lines).toFixed(1), cy: y(p.percent).toFixed(1), r: 3.5, 'data-index': p.index }));
    }
    f.root.append(group);
    group.addEventListener('mouseover', (event) => {
      const target = event.target.closest('circle');
      if (!target) return;
      const file = files[Number(target.getAttribute('data-index'))];
      showTooltip(event, file.path, formatInteger(file.comments.lines) + ' lines, ' + formatInteger(file.comments.comment_lines) + ' comment lines, ' + file.comments.percent + '% comments (' + file.comments.band.replace(/_/g, ' ') + ')');
    });
    group.addEventListener('mousemove', moveTooltip);
    group.addEventListener('mouseout', hideTooltip);
    group.addEventListener('click', (event) => {
      const target = event.target.closest('circle');
      if (target) openDetail(Number(target.getAttribute('data-index')));
    });
    note(f, plural(points.length, 'file', 'files') + '; point at a file to see its path and figures, click to open it.');
  }

  // Bar per maximum nesting depth 0..15.
  function drawNestingChart() {
    const f = frame('chart-nesting', 'Files by maximum nesting depth');
    const counts = new Array(16).fill(0);
    let known = 0;
    for (const file of files) {
      if (!file.nesting) continue;
      counts[Math.min(15, Math.max(0, file.nesting.max_level))] += 1;
      known += 1;
    }
    axisTitles(f, 'Maximum nesting depth', 'Files');
    const ticks = niceTicks(Math.max(...counts, 1), 4, true);
    const y = linear(0, ticks[ticks.length - 1], f.y0, f.y1);
    leftAxis(f, ticks, y, formatInteger);
    const slot = (f.x1 - f.x0) / 16;
    const group = svg('g');
    const depths = [];
    counts.forEach((count, depth) => {
      const left = f.x0 + depth * slot + slot * 0.15;
      const width = slot * 0.7;
      group.append(svg('rect', { class: 'bar', x: left, y: y(count), width: width, height: f.y0 - y(count), 'data-depth': depth },
        svg('title', null, 'depth ' + depth + ': ' + plural(count, 'file', 'files'))));
      if (count > 0) group.append(svg('text', { class: 'value', x: left + width / 2, y: y(count) - 3, 'text-anchor': 'middle' }, formatInteger(count)));
      depths.push(depth);
    });
    f.root.append(group);
    bottomAxis(f, depths, (d) => f.x0 + (d + 0.5) * slot, String);
    if (known === 0) noData(f, 'No file has nesting data');
  }

  // The ten files of largest effort, as horizontal bars.
  function drawEffortChart() {
    const f = frame('chart-effort', 'The ten files with the largest Halstead effort');
    const ranked = files.map((file, index) => ({ file, index })).filter((r) => r.file.halstead)
      .sort((a, b) => b.file.halstead.E - a.file.halstead.E || a.index - b.index).slice(0, 10);
    const labelWidth = 250;
    const left = labelWidth + 8;
    const right = f.x1 - 52;
    f.root.append(svg('text', { class: 'axis-title', x: (left + right) / 2, y: CHART.height - 6, 'text-anchor': 'middle' }, 'Halstead effort E'));
    if (ranked.length === 0) {
      noData(f, 'No file has a Halstead effort');
      return;
    }
    const ticks = niceTicks(ranked[0].file.halstead.E, 5);
    const x = linear(0, ticks[ticks.length - 1], left, right);
    const group = svg('g', { class: 'tick' });
    for (const tick of ticks) {
      group.append(svg('line', { x1: x(tick), x2: x(tick), y1: f.y1, y2: f.y0 }));
      group.append(svg('text', { x: x(tick), y: f.y0 + 17, 'text-anchor': 'middle' }, formatCompact(tick)));
    }
    f.root.append(group);
    const row = (f.y0 - f.y1) / 10;
    const bars = svg('g', { class: 'effort-bars' });
    ranked.forEach((r, i) => {
      const top = f.y1 + i * row;
      const E = r.file.halstead.E;
      const item = svg('g', { class: 'link', 'data-index': r.index },
        svg('title', null, r.file.path + ': E = ' + formatReal(E, 1)),
        svg('text', { class: 'bar-label link', x: labelWidth, y: top + row / 2 + 4, 'text-anchor': 'end' }, shortPath(r.file.path, 35)),
        svg('rect', { class: 'bar ' + status(r.file), x: left, y: top + row * 0.15, width: Math.max(1, x(E) - left), height: row * 0.7 }),
        svg('text', { class: 'value', x: x(E) + 4, y: top + row / 2 + 4 }, formatCompact(E)));
      bars.append(item);
    });
    f.root.append(bars);
    f.root.append(svg('path', { class: 'domain', d: 'M' + left + ' ' + f.y1 + 'V' + f.y0 + 'H' + right }));
    bars.addEventListener('click', (event) => {
      const item = event.target.closest('g[data-index]');
      if (item) openDetail(Number(item.getAttribute('data-index')));
    });
  }

  // ----- Tooltip ------------------------------------------------------------------------

  const tooltip = document.getElementById('tooltip');

  function showTooltip(event, title, text) {
    tooltip.replaceChildren(el('span', { class: 'tip-path' }, title), text);
    tooltip.hidden = false;
    moveTooltip(event);
  }

  function moveTooltip(event) {
    if (tooltip.hidden) return;
    const width = tooltip.offsetWidth;
    const left = event.clientX + 14 + width > window.innerWidth ? event.clientX - 14 - width : event.clientX + 14;
    tooltip.style.left = Math.max(4, left) + 'px';
    tooltip.style.top = (event.clientY + 16) + 'px';
  }

  function hideTooltip() {
    tooltip.hidden = true;
  }

  // ----- Files table --------------------------------------------------------------------

  const rowsBody = document.getElementById('rows');
  const headerRow = document.getElementById('columns');
  const filterBox = document.getElementById('filter');
  const shownText = document.getElementById('shown');
  const values = files.map((file) => COLUMNS.map((column) => column.value(file)));
  const rows = new Array(files.length);
  const indexOfPath = new Map();
  files.forEach((file, index) => {
    if (!indexOfPath.has(file.path)) indexOfPath.set(file.path, index);
  });

  // The row of file INDEX, made the first time it is shown.
  function rowOf(index) {
    if (rows[index]) return rows[index];
    const row = el('div', { class: 'row ' + status(files[index]), role: 'row', 'data-index': index, tabindex: 0 });
    COLUMNS.forEach((column, c) => {
      const value = values[index][c];
      const missingValue = value === null || value === undefined;
      const text = column.format ? column.format(value) : value;
      // A path too long for its column loses its start, not its file name.
      const content = column.key === 'path' ? el('span', { dir: 'ltr' }, text) : text;
      const cell = el('div', { class: 'cell ' + column.key + (column.text ? ' text' : '') + (missingValue ? ' nil' : ''), role: 'cell' }, content);
      if (column.text) cell.title = value;
      row.append(cell);
    });
    rows[index] = row;
    return row;
  }

  function buildTable() {
    for (const column of COLUMNS) {
      headerRow.append(el('div', { class: 'cell ' + column.key + (column.text ? ' text' : ''), role: 'columnheader', 'data-key': column.key, 'aria-sort': 'none', title: column.title || null },
        el('button', { type: 'button' }, column.label, el('span', { class: 'arrow', 'aria-hidden': 'true' }))));
    }
    headerRow.addEventListener('click', (event) => {
      const cell = event.target.closest('[data-key]');
      if (!cell) return;
      const key = cell.getAttribute('data-key');
      if (state.sort === key) state.desc = !state.desc;
      else {
        state.sort = key;
        state.desc = false;
      }
      writeAddress();
      showTable();
    });
    rowsBody.addEventListener('click', (event) => {
      const row = event.target.closest('.row[data-index]');
      if (row) openDetail(Number(row.getAttribute('data-index')));
    });
    rowsBody.addEventListener('keydown', (event) => {
      const row = event.target.closest('.row[data-index]');
      if (row && (event.key === 'Enter' || event.key === ' ')) {
        event.preventDefault();
        openDetail(Number(row.getAttribute('data-index')));
      }
    });
    filterBox.addEventListener('input', () => {
      state.filter = filterBox.value;
      writeAddress();
      showTable();
    });
  }

  // Files with no value in the sorted column (failures) come last in either direction;
  // equal values keep the walk's order.
  function compareRows(c, desc) {
    const text = COLUMNS[c].text;
    return (a, b) => {
      const va = values[a][c];
      const vb = values[b][c];
      const aMissing = va === null || va === undefined;
      const bMissing = vb === null || vb === undefined;
      if (aMissing || bMissing) return aMissing === bMissing ? a - b : aMissing ? 1 : -1;
      let order = text ? (va < vb ? -1 : va > vb ? 1 : 0) : va - vb;
      if (desc) order = -order;
      return order || a - b;
    };
  }

  function visibleIndices() {
    const needle = state.filter.toLowerCase();
    let indices = files.map((_, index) => index);
    if (needle) indices = indices.filter((index) => files[index].path.toLowerCase().includes(needle));
    if (state.sort) {
      const c = COLUMNS.findIndex((column) => column.key === state.sort);
      indices.sort(compareRows(c, state.desc));
    }
    return indices;
  }

  // The first rows of a view are shown at once, the rest in batches after the page has
  // been drawn, so that a survey of thousands of files opens without waiting for them.
  const FIRST_ROWS = 150;
  const ROW_BATCH = 500;
  let showing = 0;

  function showTable() {
    const indices = visibleIndices();
    const generation = ++showing;
    rowsBody.removeAttribute('data-complete');
    const first = document.createDocumentFragment();
    for (const index of indices.slice(0, FIRST_ROWS)) first.append(rowOf(index));
    if (indices.length === 0) first.append(el('div', { class: 'row no-rows', role: 'row' }, el('div', { class: 'cell', role: 'cell' }, files.length ? 'No path matches the filter.' : 'The survey found no files.')));
    rowsBody.replaceChildren(first);
    let next = FIRST_ROWS;
    const more = () => {
      if (generation !== showing) return;
      if (next >= indices.length) {
        rowsBody.setAttribute('data-complete', 'true');
        return;
      }
      const batch = document.createDocumentFragment();
      for (const index of indices.slice(next, next + ROW_BATCH)) batch.append(rowOf(index));
      rowsBody.append(batch);
      next += ROW_BATCH;
      setTimeout(more, 0);
    };
    more();
    for (const cell of headerRow.children) {
      const key = cell.getAttribute('data-key');
      cell.setAttribute('aria-sort', key === state.sort ? (state.desc ? 'descending' : 'ascending') : 'none');
    }
    if (filterBox.value !== state.filter) filterBox.value = state.filter;
    shownText.textContent = indices.length === files.length ? plural(files.length, 'file', 'files') : formatInteger(indices.length) + ' of ' + plural(files.length, 'file', 'files');
  }

  // ----- Detail view --------------------------------------------------------------------

  const backdrop = document.getElementById('detail-backdrop');
  const detailBody = document.getElementById('detail-body');
  const detailPath = document.getElementById('detail-path');
  let returnFocus = null;

  function section(title, wide, ...children) {
    return el('section', { class: wide ? 'wide' : null }, el('h3', null, title), ...children);
  }

  function facts(pairs) {
    const list = el('dl', { class: 'facts' });
    for (const [label, value, key] of pairs) list.append(el('dt', null, label), el('dd', { 'data-fact': key || null }, value));
    return list;
  }

  function missing(file, what) {
    const reason = file.outcome === 'ok' ? 'not reported for this file' : 'not reported: the run ended with "' + file.message + '"';
    return el('p', { class: 'missing' }, what + ' ' + reason + '.');
  }

  // Horizontal bars of [label, count] pairs.
  function barList(pairs, className) {
    const rowHeight = 20;
    const labelWidth = 190;
    const width = 460;
    const max = Math.max(1, ...pairs.map(([, count]) => count));
    const root = svg('svg', { class: className, viewBox: '0 0 ' + width + ' ' + (pairs.length * rowHeight + 4), role: 'img' });
    pairs.forEach(([label, count], i) => {
      const top = i * rowHeight + 2;
      const barWidth = ((width - labelWidth - 60) * count) / max;
      root.append(svg('g', { class: 'bar-row', 'data-label': label, 'data-count': count },
        svg('text', { class: 'bar-label', x: labelWidth - 6, y: top + 14, 'text-anchor': 'end' }, label),
        svg('rect', { class: 'bar', x: labelWidth, y: top + 3, width: Math.max(count > 0 ? 1 : 0, barWidth), height: rowHeight - 6 }),
        svg('text', { class: 'value', x: labelWidth + barWidth + 5, y: top + 14 }, formatInteger(count))));
    });
    return root;
  }

  function statusSection(file) {
    const kind = status(file);
    const box = el('div', { class: 'status ' + kind });
    box.append(el('p', { 'data-fact': 'message' }, file.outcome === 'ok' ? 'Analysed: ' + file.message : file.message));
    if (file.failure) {
      const failure = file.failure;
      const parts = ['kind ' + failure.kind];
      if (failure.line !== null) parts.push('line ' + failure.line);
      if (failure.construct !== null) parts.push('construct ' + failure.construct);
      parts.push(failure.report === null ? 'during the analysis' : 'while writing the ' + failure.report.replace(/_/g, ' ') + ' report');
      box.append(el('p', null, 'Failure: ' + parts.join(', ') + '.'));
    }
    for (const gate of file.gates || []) box.append(el('p', { class: 'gate-break' }, 'Gate broken: ' + gateText(gate)));
    if (file.compilable === false) box.append(el('p', null, 'No compilation unit was recognised.'));
    return section('Outcome', true, box);
  }

  function commentsSection(file) {
    if (!file.comments) return section('Comments and nesting', false, missing(file, 'Comment and nesting counts'));
    const c = file.comments;
    const n = file.nesting;
    const children = [facts([
      ['Lines', formatInteger(c.lines), 'lines'],
      ['Comment lines', formatInteger(c.comment_lines), 'comment_lines'],
      ['Comments', c.percent + '% (' + c.band.replace(/_/g, ' ') + ')', 'comment_percent'],
      ['Maximum nesting level', formatInteger(n.max_level), 'max_level'],
      ['First reached at line', formatInteger(n.max_level_line), 'max_level_line'],
    ])];
    if (n.peaks.length) {
      children.push(el('p', null, 'Times each nesting depth was reached:'));
      children.push(barList(n.peaks.map((count, k) => ['depth ' + (k + 1), count]), 'nesting-bars'));
    }
    return section('Comments and nesting', false, ...children);
  }

  function operatorsSection(file) {
    if (!file.operators) return section('Operators and constructs', false, missing(file, 'Operator counts'));
    const o = file.operators;
    const pairs = [];
    for (const [key, label] of texts.operators) if (o.counts[key]) pairs.push([label, o.counts[key]]);
    for (const [key, label] of texts.constructs) if (o.constructs[key]) pairs.push([label, o.constructs[key]]);
    const children = [facts([
      ['Distinct operators used', formatInteger(o.distinct), 'distinct'],
      ['Total occurrences', formatInteger(o.occurrences), 'occurrences'],
    ])];
    children.push(pairs.length ? barList(pairs, 'operator-bars') : el('p', { class: 'missing' }, 'No operator or construct was used.'));
    return section('Operators and constructs', false, ...children);
  }

  function namesSection(file) {
    if (!file.names) return section('Names', false, missing(file, 'The name inventories were'));
    const body = el('tbody');
    for (const entry of file.names.inventory) {
      body.append(el('tr', null, el('td', null, entry.kind), el('td', { class: 'mono' }, entry.name), el('td', { class: 'num' }, formatInteger(entry.references))));
    }
    const table = el('table', { class: 'inventory-table' },
      el('thead', null, el('tr', null, el('th', null, 'Kind'), el('th', null, 'Name'), el('th', { class: 'num' }, 'References'))), body);
    return section('Names', false, el('div', { class: 'inventory' }, table),
      el('p', { class: 'inventory-totals' }, plural(file.names.inventory.length, 'name', 'names') + ' declared or used; ' +
        formatInteger(file.names.operands) + ' operands with ' + formatInteger(file.names.operand_occurrences) + ' occurrences in all.'));
  }

  function halsteadSection(file) {
    if (!file.halstead) return section('Halstead measures', false, missing(file, 'The Halstead measures were'));
    const h = file.halstead;
    const real = (v) => String(v);
    const figures = facts([
      ['n1 distinct operators', formatInteger(h.n1), 'n1'],
      ['n2 distinct operands', formatInteger(h.n2), 'n2'],
      ['N1 operator occurrences', formatInteger(h.N1), 'N1'],
      ['N2 operand occurrences', formatInteger(h.N2), 'N2'],
      ['Vocabulary n = n1 + n2', formatInteger(h.n), 'n'],
      ['Theoretical length', real(h.theoretical_length), 'theoretical_length'],
      ['Actual length N = N1 + N2', formatInteger(h.N), 'N'],
      ['Volume V = N log2 n', real(h.V), 'V'],
      ['Level L = (2/n1)(n2/N2)', real(h.L), 'L'],
      ['Difficulty D = 1/L', real(h.D), 'D'],
      ['Effort E = V/L', real(h.E), 'E'],
      ['Difference, theoretical - actual', real(h.difference), 'difference'],
      ['Disparity, difference / lines', real(h.disparity), 'disparity'],
    ]);
    const band = texts.disparity[h.band] || [];
    return section('Halstead measures', false, figures,
      el('p', { class: 'band-text', 'data-band': h.band }, band.map((line) => line.replace(/\s+$/, '')).join('\n')));
  }

  function openDetail(index, fromAddress) {
    const file = files[index];
    if (!file) return;
    if (backdrop.hidden) returnFocus = document.activeElement;
    hideTooltip();
    detailPath.textContent = file.path;
    detailBody.replaceChildren(statusSection(file), commentsSection(file), halsteadSection(file), operatorsSection(file), namesSection(file));
    backdrop.setAttribute('data-index', index);
    backdrop.hidden = false;
    document.getElementById('detail-close').focus();
    if (!fromAddress) {
      state.file = file.path;
      writeAddress();
    }
  }

  function closeDetail() {
    if (backdrop.hidden) return;
    backdrop.hidden = true;
    backdrop.removeAttribute('data-index');
    state.file = null;
    writeAddress();
    if (returnFocus && returnFocus.focus) returnFocus.focus();
  }

  function wireDetail() {
    document.getElementById('detail-close').addEventListener('click', closeDetail);
    backdrop.addEventListener('click', (event) => {
      if (event.target === backdrop) closeDetail();
    });
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') closeDetail();
    });
  }

  // ----- Start --------------------------------------------------------------------------

  function applyAddress() {
    Object.assign(state, readAddress());
    showTable();
    const index = state.file === null ? undefined : indexOfPath.get(state.file);
    if (index === undefined) {
      if (!backdrop.hidden) {
        backdrop.hidden = true;
        backdrop.removeAttribute('data-index');
      }
      state.file = null;
    } else {
      openDetail(index, true);
    }
  }

  drawHeader();
  drawVolumeChart();
  drawCommentChart();
  drawNestingChart();
  drawEffortChart();
  buildTable();
  wireDetail();
  applyAddress();
  window.addEventListener('hashchange', applyAddress);
  document.documentElement.setAttribute('data-ready', 'true');
})();

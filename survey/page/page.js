// The survey page: reads the survey's data from the JSON blocks above, then draws the
// header, the four charts, the files table and the detail view of one file. Every text
// taken from the data goes into the page through textContent or an attribute, never as
// markup, so a path or a name can only ever show as text.
'use strict';

(function () {
  const SVG_NS = 'http://www.w3.org/2000/svg';

  // ----- Reading the data -------------------------------------------------------------

  // A data block, read once; its text is then dropped from the page, which would otherwise
  // hold the survey twice.
  function readBlock(id) {
    const block = document.getElementById(id);
    const value = JSON.parse(block.textContent);
    block.textContent = '';
    return value;
  }

  // The files are written packed: each object or array is [shape, value...], the shape
  // (in tables.shapes) giving the object's keys and one type letter per value, and each
  // string is its number in tables.strings. A letter is s (string), n (number), c (an
  // object or array, packed in turn), t, f or z (true, false, null: nothing is written
  // for them). An array shape "*X" says every element is of type X; an array shape "#" is
  // followed by its objects' shape and their values one after another (strings and numbers).
  function unpacker(tables) {
    const strings = tables.strings;
    const shapes = tables.shapes;
    function value(written, type) {
      if (type === 's') return strings[written];
      if (type === 'n') return written;
      return composite(written);
    }
    // An object of each shape, its keys in order: each object of the shape is a copy of it
    // with the values set, so that all share one layout (an object given twenty keys one by
    // one, such as the operators' counts, would otherwise be kept as a dictionary).
    const blanks = [];
    function blank(number) {
      if (blanks[number] === undefined) blanks[number] = JSON.parse('{' + shapes[number].k.map((key) => JSON.stringify(key) + ':null').join(',') + '}');
      return blanks[number];
    }
    function composite(written) {
      const shape = shapes[written[0]];
      const types = shape.t;
      let next = 1;
      if (shape.k) {
        const object = { ...blank(written[0]) };
        for (let i = 0; i < types.length; ++i) {
          const type = types[i];
          object[shape.k[i]] = type === 't' ? true : type === 'f' ? false : type === 'z' ? null : value(written[next++], type);
        }
        return object;
      }
      const array = [];
      if (types === '#') {
        const element = shapes[written[1]];
        const size = element.k.length;
        for (let at = 2; at < written.length; at += size) {
          const object = { ...blank(written[1]) };
          for (let i = 0; i < size; ++i) object[element.k[i]] = element.t[i] === 's' ? strings[written[at + i]] : written[at + i];
          array.push(object);
        }
        return array;
      }
      if (types[0] === '*') {
        const type = types[1];
        while (next < written.length) array.push(value(written[next++], type));
        return array;
      }
      for (const type of types) array.push(type === 't' ? true : type === 'f' ? false : type === 'z' ? null : value(written[next++], type));
      return array;
    }
    return composite;
  }

  // The files block holds one file's packed object a line ("[" opens the first line, ","
  // ends each but the last, "]" ends that). It stays in the page as its text: each file is
  // read once as the page opens, for what the table, the charts and the triage need of it
  // (its summary), and read again when its detail opens. (A block written on one line, of
  // several files, is read the same way; its files are then kept whole.)
  function readFiles(id, unpack) {
    const text = document.getElementById(id).textContent;
    const list = [];
    const spans = []; // [start, end) of each file's packed text, or -1 when kept whole
    const whole = new Map();
    for (let start = 0; start < text.length;) {
      let end = text.indexOf('\n', start);
      if (end < 0) end = text.length;
      const from = start === 0 ? 1 : start;
      let line = text.slice(from, end);
      if (end === text.length) line = line.replace(/\]\s*$/, '');
      line = line.replace(/,\s*$/, '');
      if (line !== '') {
        const packed = JSON.parse('[' + line + ']');
        for (const written of packed) {
          const file = unpack(written);
          if (packed.length === 1) spans.push(from, from + line.length);
          else {
            whole.set(list.length, file);
            spans.push(-1, -1);
          }
          list.push(summary(file));
        }
      }
      start = end + 1;
    }
    const read = (index) => (whole.has(index) ? whole.get(index) : unpack(JSON.parse(text.slice(spans[2 * index], spans[2 * index + 1]))));
    return { list, read };
  }

  // What the table, the charts and the triage read of a file: its whole object, with its
  // operator counts and every Halstead figure, is read again for its detail.
  function summary(file) {
    const h = file.halstead;
    const c = file.comments;
    return {
      path: file.path,
      outcome: file.outcome,
      message: file.message,
      gates: file.gates,
      compilable: file.compilable,
      failure: file.failure ? { line: file.failure.line } : null,
      comments: c ? { lines: c.lines, comment_lines: c.comment_lines, percent: c.percent, band: c.band } : null,
      nesting: file.nesting ? { max_level: file.nesting.max_level } : null,
      halstead: h ? { n: h.n, N: h.N, V: h.V, D: h.D, E: h.E, disparity: h.disparity } : null,
      operators: file.operators ? { occurrences: file.operators.occurrences } : null,
      units: file.units,
    };
  }

  // The tables block: the strings and shapes the files are packed with, the totals, then
  // each row's texts as a JSON string on a line of its own, left as text until the row is
  // drawn.
  function readTables(id) {
    const text = document.getElementById(id).textContent;
    const at = text.indexOf(',"rows":[');
    if (at < 0) return { tables: JSON.parse(text), rowLine: null, rowCount: 0 };
    const tables = JSON.parse(text.slice(0, at) + '}');
    const starts = [];
    for (let line = text.indexOf('\n', at); line >= 0; line = text.indexOf('\n', line + 1)) starts.push(line + 1);
    // The last line closes the block.
    const count = Math.max(0, starts.length - 1);
    const rowLine = (index) => {
      if (!(index >= 0 && index < count)) return undefined;
      return JSON.parse(text.slice(starts[index], starts[index + 1] - 1).replace(/,\s*$/, ''));
    };
    // Rows written on one line with the rest of the block.
    if (count === 0) {
      const rows = JSON.parse(text).rows || [];
      return { tables, rowLine: (index) => rows[index], rowCount: rows.length };
    }
    return { tables, rowLine, rowCount: count };
  }

  const info = readBlock('survey-info');
  const header = readBlock('survey-header');
  const { tables, rowLine } = readTables('survey-tables');
  const unpack = unpacker(tables);
  const { list: files, read: fileObject } = readFiles('survey-files', unpack);
  // The name inventories, most of the data, stay in the page as its text: file K's packed
  // inventory stands on line K + 1 of the block, read when the file's detail opens.
  const namesBlock = document.getElementById('survey-names');
  let nameLines = null; // where each line starts
  const namesOf = (index) => {
    const text = namesBlock.textContent;
    if (nameLines === null) {
      nameLines = [];
      for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) nameLines.push(at + 1);
    }
    if (index + 1 >= nameLines.length) return null;
    const line = text.slice(nameLines[index], nameLines[index + 1] - 1).replace(/,$/, '');
    const packed = JSON.parse(line);
    return packed === null ? null : unpack(packed);
  };
  const survey = Object.assign({}, header, { files: files, totals: tables.totals });
  // The whole document, as the JSON format writes it, for anyone looking from the console.
  Object.defineProperty(window, 'lodestarSurvey', {
    get: () => Object.assign({}, header, { files: files.map((file, index) => Object.assign({}, fileObject(index), { names: namesOf(index) })), totals: tables.totals }),
  });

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

  // Each file's texts as the table and CSV formats write them: [cells after the path with
  // the outcome last, the gates broken, the CSV line, the path as the table shows it]. Each
  // row's are kept as their JSON text, read when the row is drawn; the rows read last are
  // kept read.
  const readRows = new Map();
  const READ_ROWS = 400;
  const parseRow = (index) => {
    const source = rowLine(index);
    return source === undefined ? null : JSON.parse(source);
  };
  function rowText(index) {
    let row = readRows.get(index);
    if (row === undefined) {
      row = parseRow(index);
      if (readRows.size >= READ_ROWS) readRows.delete(readRows.keys().next().value);
      readRows.set(index, row);
    }
    return row;
  }
  const NO_FIGURE = '-';

  // A file's kind, for its colour and the outcome toggles: failure, not_compilable,
  // no_compilation_unit, gate (analysed, a gate broken) or ok.
  function status(file) {
    if (file.outcome === 'ok') return file.gates && file.gates.length > 0 ? 'gate' : 'ok';
    return OUTCOME_KINDS.some((kind) => kind.key === file.outcome) ? file.outcome : 'failure';
  }

  // The outcome toggles, in the order the toolbar shows them.
  const OUTCOME_KINDS = [
    { key: 'ok', label: 'ok', match: (file) => file.outcome === 'ok' && !(file.gates && file.gates.length) },
    { key: 'failure', label: 'failures', match: (file) => file.outcome === 'failure' },
    { key: 'gate', label: 'gate breaks', match: (file) => file.gates && file.gates.length > 0 },
    { key: 'not_compilable', label: 'not compilable', match: (file) => file.outcome === 'not_compilable' },
    { key: 'no_compilation_unit', label: 'no compilation unit', match: (file) => file.outcome === 'no_compilation_unit' },
  ];
  const kindByKey = new Map(OUTCOME_KINDS.map((kind) => [kind.key, kind]));
  // Outcomes sort by kind, then by the line a failure names.
  const KIND_RANK = { ok: 0, gate: 1, no_compilation_unit: 2, not_compilable: 3, failure: 4 };

  function outcomeText(index) {
    const row = rowText(index);
    return row ? row[0][row[0].length - 1] : files[index].message;
  }

  function gateTexts(index) {
    const row = rowText(index);
    return row ? row[1] : [];
  }

  // Each column's share of the grid's width.
  const COLUMN_WEIGHTS = {
    path: 23, outcome: 14, lines: 4.5, comment_lines: 6, comment_percent: 6, nesting: 5, constructs: 6,
    operators: 6, vocabulary: 4, length: 4.5, volume: 6, difficulty: 4, effort: 8, disparity: 6,
  };

  // The table's columns as the program lists them; KEY is the column's name in the
  // address (#sort=effort).
  const COLUMNS = texts.columns.map((column) => {
    const text = column.format === 'text';
    let value;
    if (column.key === 'outcome') value = (file, index) => outcomeText(index);
    else if (column.field && column.field.length === 1) value = (file) => file[column.field[0]];
    else if (column.field) value = (file) => (file[column.field[0]] ? file[column.field[0]][column.field[1]] : null);
    else value = (file, index) => {
      const row = rowText(index);
      const cell = row ? row[0][column.cell] : NO_FIGURE;
      return cell === NO_FIGURE || cell === undefined ? null : Number(cell);
    };
    return Object.assign({}, column, { text, value, weight: COLUMN_WEIGHTS[column.key] || 6 });
  });
  const columnByKey = new Map(COLUMNS.map((column) => [column.key, column]));

  // ----- The units of each file, when the survey measured them ------------------------

  // Every unit of every file, in walk order and then in each file's order; UNIT_FILE holds
  // the file of each.
  const hasUnits = files.some((file) => Array.isArray(file.units));
  const units = [];
  const unitFile = [];
  files.forEach((file, index) => {
    if (!Array.isArray(file.units)) return;
    for (const unit of file.units) {
      units.push(unit);
      unitFile.push(index);
    }
  });
  const unitKindLabels = new Map(texts.unit_kinds || []);
  const unitKind = (kind) => unitKindLabels.get(kind) || kind.replace(/_/g, ' ');
  const cyclomaticOf = (unit) => (unit.complexity ? unit.complexity.cyclomatic : null);
  const unitGateText = (gate) => gate.gate + ' ' + gate.value + ' > ' + gate.limit;
  const whole = (value) => (value === null || value === undefined ? '' : formatInteger(value));
  const real = (value) => (value === null || value === undefined ? '' : formatReal(value, 1));

  // The units' columns, in the grid of all units and in a file's detail (without the file).
  const UNIT_COLUMNS = [
    { key: 'unit', weight: 16, label: 'Unit', text: true, value: (u) => u.name, show: (u) => u.name },
    { key: 'kind', weight: 8, label: 'Kind', text: true, value: (u) => unitKind(u.kind), show: (u) => unitKind(u.kind) },
    { key: 'file', weight: 16, label: 'File', text: true, value: (u, f) => files[f].path, show: (u, f) => files[f].path },
    { key: 'line', weight: 4, label: 'Line', title: 'The unit\u2019s first line', value: (u) => u.first_line, show: (u) => whole(u.first_line) },
    { key: 'code', weight: 5, label: 'Code lines', value: (u) => u.lines.code, show: (u) => whole(u.lines.code) },
    { key: 'statements', weight: 5.5, label: 'Statements', value: (u) => u.statements, show: (u) => whole(u.statements) },
    { key: 'parameters', weight: 5.5, label: 'Parameters', value: (u) => u.parameters, show: (u) => whole(u.parameters) },
    { key: 'nesting', weight: 5, label: 'Max nesting', title: 'Deepest nesting of decisions in the unit', value: (u) => u.max_decision_nesting, show: (u) => whole(u.max_decision_nesting) },
    { key: 'cyclomatic', weight: 5.5, label: 'Cyclomatic', title: 'Cyclomatic complexity: decisions and short circuits, plus one', value: cyclomaticOf, show: (u) => whole(cyclomaticOf(u)) },
    { key: 'volume', weight: 6, label: 'V', title: 'Halstead volume V = N log2 n', value: (u) => (u.halstead ? u.halstead.V : null), show: (u) => real(u.halstead ? u.halstead.V : null) },
    { key: 'effort', weight: 7, label: 'E', title: 'Halstead effort E = V / L', value: (u) => (u.halstead ? u.halstead.E : null), show: (u) => real(u.halstead ? u.halstead.E : null) },
    { key: 'gates', weight: 12, label: 'Gates', text: true, title: 'The gates the unit broke', value: (u) => u.gates.map(unitGateText).join('; '), show: (u) => u.gates.map(unitGateText).join('; ') },
  ];
  const lowerUnitNames = units.map((unit) => unit.name.toLowerCase());
  let unitMask = new Uint8Array(units.length);

  // ----- The view's state, kept in the address --------------------------------------

  // #units&sort=effort&desc&filter=src/&outcome=failure,gate&message=...&dir=src/a&file=src/a.adb
  const EMPTY_VIEW = { units: false, sort: null, desc: false, filter: '', outcomes: [], message: null, dir: null, file: null };
  const state = Object.assign({}, EMPTY_VIEW, { outcomes: [] });
  let appliedAddress = null; // the address the view was last read from or written to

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
    const next = Object.assign({}, EMPTY_VIEW, { outcomes: [] });
    const hash = location.hash.replace(/^#/, '');
    for (const part of hash.split('&')) {
      if (part === '') continue;
      const equals = part.indexOf('=');
      const name = decodePart(equals < 0 ? part : part.slice(0, equals));
      const value = equals < 0 ? null : decodePart(part.slice(equals + 1));
      if (name === 'units') next.units = hasUnits;
      else if (name === 'sort' && value !== null) next.sort = value;
      else if (name === 'desc') next.desc = value === null || value === '' || value === '1' || value === 'true';
      else if (name === 'filter' && value !== null) next.filter = value;
      else if (name === 'outcome' && value !== null) next.outcomes = value.split(',').filter((key) => kindByKey.has(key));
      else if (name === 'message' && value !== null) next.message = value;
      else if (name === 'dir' && value !== null) next.dir = value;
      else if (name === 'file' && value !== null) next.file = value;
    }
    // A sort by a column the view does not have is no sort.
    if (next.sort !== null && !(next.units ? UNIT_COLUMNS : COLUMNS).some((column) => column.key === next.sort)) next.sort = null;
    return next;
  }

  function addressOf(view) {
    const parts = [];
    if (view.units) parts.push('units');
    if (view.sort) parts.push('sort=' + encodePart(view.sort));
    if (view.sort && view.desc) parts.push('desc');
    if (view.filter) parts.push('filter=' + encodePart(view.filter));
    if (view.outcomes.length) parts.push('outcome=' + view.outcomes.join(','));
    if (view.message !== null) parts.push('message=' + encodePart(view.message));
    if (view.dir !== null) parts.push('dir=' + encodePart(view.dir));
    if (view.file !== null) parts.push('file=' + encodePart(view.file));
    return parts.length ? '#' + parts.join('&') : '';
  }

  function urlOf(view) {
    return location.href.replace(/#.*$/, '') + (addressOf(view) || '#');
  }

  // The view is kept in the current history entry; opening a file's detail adds an entry,
  // so that Back closes it and Forward opens it again.
  function writeAddress(push) {
    const hash = addressOf(state);
    if (hash === location.hash || (hash === '' && location.hash === '#')) return;
    try {
      if (push) history.pushState({ detail: true }, '', urlOf(state));
      else history.replaceState(history.state, '', urlOf(state));
    } catch (error) {
      location.replace(urlOf(state));
    }
    appliedAddress = location.hash;
  }

  // ----- Which files are shown -------------------------------------------------------

  const lowerPaths = files.map((file) => file.path.toLowerCase());

  function directoryOf(path) {
    const at = path.lastIndexOf('/');
    return at < 0 ? '.' : path.slice(0, at);
  }

  function inDirectory(path, dir) {
    return directoryOf(path) === dir;
  }

  // 1 for each file the filter, the outcome toggles, the message and the directory let through.
  function shownMask(filterText) {
    const needle = (filterText === undefined ? state.filter : filterText).toLowerCase();
    const kinds = state.outcomes.map((key) => kindByKey.get(key));
    const mask = new Uint8Array(files.length);
    for (let i = 0; i < files.length; ++i) {
      const file = files[i];
      if (needle && !lowerPaths[i].includes(needle)) continue;
      if (kinds.length && !kinds.some((kind) => kind.match(file))) continue;
      if (state.message !== null && (file.outcome === 'ok' || file.message !== state.message)) continue;
      if (state.dir !== null && !inDirectory(file.path, state.dir)) continue;
      mask[i] = 1;
    }
    return mask;
  }

  // 1 for each unit of a file the toggles, the message and the directory let through, whose
  // file's path or whose own name holds the filter's text.
  function shownUnits() {
    const needle = state.filter.toLowerCase();
    const fileMask = needle ? shownMask('') : mask;
    const shown = new Uint8Array(units.length);
    for (let u = 0; u < units.length; ++u) {
      const f = unitFile[u];
      if (!fileMask[f]) continue;
      if (needle && !lowerPaths[f].includes(needle) && !lowerUnitNames[u].includes(needle)) continue;
      shown[u] = 1;
    }
    return shown;
  }

  function filtered() {
    return state.filter !== '' || state.outcomes.length > 0 || state.message !== null || state.dir !== null;
  }

  // The totals of the files MASK lets through, figured as the program figures its totals.
  function totalsOf(mask) {
    const t = { files: 0, analysed: 0, failures: 0, gate_breaks: 0, lines: 0, comment_lines: 0, operator_occurrences: 0, not_compilable: 0, no_compilation_unit: 0 };
    files.forEach((file, i) => {
      if (!mask[i]) return;
      t.files += 1;
      if (file.gates && file.gates.length) t.gate_breaks += 1;
      if (file.outcome === 'not_compilable') t.not_compilable += 1;
      if (file.outcome === 'no_compilation_unit') t.no_compilation_unit += 1;
      if (file.outcome !== 'ok' || !file.comments) {
        if (file.outcome === 'failure') t.failures += 1;
        return;
      }
      t.analysed += 1;
      t.lines += file.comments.lines;
      t.comment_lines += file.comments.comment_lines;
      t.operator_occurrences += file.operators ? file.operators.occurrences : 0;
    });
    t.comment_percent = t.lines === 0 ? null : Math.round(1000 * t.comment_lines / t.lines) / 10;
    return t;
  }

  // ----- Header -----------------------------------------------------------------------

  const FIGURES = [
    ['files', 'Files', 'nil'],
    ['analysed', 'Analysed', 'nil'],
    ['failures', 'Failures', 'failure'],
    ['not_compilable', 'Not compilable', 'not_compilable'],
    ['no_compilation_unit', 'No compilation unit', 'no_compilation_unit'],
    ['gate_breaks', 'Gate breaks', 'gate'],
    ['lines', 'Lines', 'nil'],
    ['comment_percent', 'Comments', 'nil'],
    ['operator_occurrences', 'Operators', 'nil'],
  ];
  const allTotals = survey.totals;
  const totalOf = (totals, key) => (totals[key] === undefined ? (key === 'comment_percent' ? null : 0) : totals[key]);

  function figureText(key, value) {
    if (key === 'comment_percent') return value === null ? '\u2013' : formatReal(value, 1) + ' %';
    return formatInteger(value);
  }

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
    // The revision the files were read as (an older document names none).
    if (survey.ada) surveyed.append(el('span', { class: 'revision' }, 'read as Ada ' + survey.ada));
    document.getElementById('generated').textContent = info.generated;
    document.getElementById('program').textContent = '(' + survey.program + ' ' + survey.version + ')';
    drawFigures(null);
  }

  // The header's figures: of the files shown when a filter is set, the whole survey's beside.
  function drawFigures(shownTotals) {
    const list = document.getElementById('figures');
    list.replaceChildren();
    for (const [key, label, kind] of FIGURES) {
      const all = totalOf(allTotals, key);
      if ((key === 'not_compilable' || key === 'no_compilation_unit') && !all) continue;
      const value = shownTotals ? totalOf(shownTotals, key) : all;
      const marked = kind !== 'nil' && value > 0 ? kind : 'nil';
      const item = el('div', { class: marked, 'data-figure': key }, el('dt', null, label), el('dd', null, figureText(key, value)));
      if (shownTotals) item.append(el('dd', { class: 'of-all' }, 'of ' + figureText(key, all)));
      list.append(item);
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

  // The charts' widths, measured before the first is drawn (and again when the window's
  // width changes), so that drawing one does not lay out the page for the next.
  const chartWidths = new Map();

  function measureCharts() {
    for (const figure of document.querySelectorAll('.chart')) chartWidths.set(figure.id, figure.clientWidth);
  }

  // A chart's drawing, as wide as its box so that its text keeps its size on a phone.
  function frame(figureId, title) {
    const figure = document.getElementById(figureId);
    for (const node of [...figure.children]) if (node.tagName !== 'FIGCAPTION') node.remove();
    if (!chartWidths.has(figureId)) chartWidths.set(figureId, figure.clientWidth);
    const width = Math.max(300, Math.min(720, Math.round((chartWidths.get(figureId) || 600) - 24)));
    CHART.width = width;
    const root = svg('svg', { viewBox: '0 0 ' + width + ' ' + CHART.height, role: 'img', 'aria-label': title });
    figure.append(root);
    return { figure, root, x0: CHART.left, x1: width - CHART.right, y0: CHART.height - CHART.bottom, y1: CHART.top };
  }

  // A chart's figures as a small table, for readers who cannot see the drawing.
  function figureTable(f, caption, headings, rows) {
    const body = el('tbody');
    for (const row of rows) body.append(el('tr', null, ...row.map((cell, i) => (i === 0 ? el('th', { scope: 'row' }, cell) : el('td', null, cell)))));
    f.figure.append(el('details', { class: 'figure-table' }, el('summary', null, 'Figures as a table'),
      el('table', null, el('caption', null, caption), el('thead', null, el('tr', null, ...headings.map((heading) => el('th', { scope: 'col' }, heading)))), body)));
  }

  const ofAll = (count, all) => (count === all ? plural(all, 'file', 'files') : formatInteger(count) + ' of ' + plural(all, 'file', 'files'));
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

  // Bars of counts in slots, the whole survey's faint behind the shown files'.
  function countBars(f, slots, all, shown, y, title, data) {
    const group = svg('g');
    const some = shown !== all;
    slots.forEach(([left, width], i) => {
      if (some) group.append(svg('rect', { class: 'bar all', x: left, y: y(all[i]), width: width, height: f.y0 - y(all[i]) }));
      group.append(svg('rect', Object.assign({ class: 'bar', x: left, y: y(shown[i]), width: width, height: f.y0 - y(shown[i]) }, data(i)),
        svg('title', null, title(i) + ': ' + (some ? formatInteger(shown[i]) + ' of ' : '') + plural(all[i], 'file', 'files'))));
      const top = some ? Math.max(shown[i], all[i]) : shown[i];
      if (top > 0) group.append(svg('text', { class: 'value', x: left + width / 2, y: y(top) - 3, 'text-anchor': 'middle' }, some ? formatInteger(shown[i]) + '/' + formatInteger(all[i]) : formatInteger(shown[i])));
    });
    f.root.append(group);
  }

  // Histogram of V over the files, in bins of equal width on a log scale.
  // The files' bins, the same whatever is shown: worked out the first time the chart is drawn.
  let volumeBins = null;

  function binVolumes() {
    const bin = new Int16Array(files.length).fill(-1);
    let zero = 0;
    let positive = 0;
    let min = Infinity;
    let max = -Infinity;
    files.forEach((file) => {
      if (!file.halstead) return;
      const V = file.halstead.V;
      if (V > 0) {
        positive += 1;
        min = Math.min(min, V);
        max = Math.max(max, V);
      } else {
        zero += 1;
      }
    });
    if (positive === 0) return { bin, zero, positive };
    const lo = Math.floor(Math.log10(min));
    const hi = Math.max(lo + 1, Math.ceil(Math.log10(max) + 1e-9));
    // About sixteen bins, whatever the span.
    const perDecade = Math.max(1, Math.round(16 / (hi - lo)));
    const binCount = (hi - lo) * perDecade;
    files.forEach((file, i) => {
      if (file.halstead && file.halstead.V > 0) bin[i] = Math.max(0, Math.min(binCount - 1, Math.floor((Math.log10(file.halstead.V) - lo) * perDecade)));
    });
    return { bin, zero, positive, lo, hi, perDecade, binCount };
  }

  function drawVolumeChart(mask) {
    const f = frame('chart-volume', 'Histogram of Halstead volume, log scale');
    if (volumeBins === null) volumeBins = binVolumes();
    const { bin, zero, lo, hi, perDecade, binCount } = volumeBins;
    const withVolume = volumeBins.positive;
    axisTitles(f, 'Halstead volume V (log scale)', 'Files');
    if (withVolume === 0) {
      noData(f, 'No file has a Halstead volume');
      return;
    }
    const all = new Array(binCount).fill(0);
    const shown = new Array(binCount).fill(0);
    let shownCount = 0;
    for (let i = 0; i < bin.length; ++i) {
      const at = bin[i];
      if (at < 0) continue;
      all[at] += 1;
      if (mask[i]) {
        shown[at] += 1;
        shownCount += 1;
      }
    }
    const shownBins = shownCount === withVolume ? all : shown;
    const x = linear(lo, hi, f.x0, f.x1);
    const ticks = niceTicks(Math.max(...all), 4, true);
    const y = linear(0, ticks[ticks.length - 1], f.y0, f.y1);
    leftAxis(f, ticks, y, formatInteger);
    const range = (i) => formatCompact(Math.pow(10, lo + i / perDecade)) + '\u2013' + formatCompact(Math.pow(10, lo + (i + 1) / perDecade));
    const slots = all.map((_, i) => [x(lo + i / perDecade) + 1, Math.max(1, x(lo + (i + 1) / perDecade) - x(lo + i / perDecade) - 2)]);
    countBars(f, slots, all, shownBins, y, range, (i) => ({ 'data-bin': i }));
    const decades = [];
    for (let e = lo; e <= hi; ++e) decades.push(e);
    bottomAxis(f, decades, x, decadeLabel);
    note(f, ofAll(shownCount, withVolume) + ' with a volume' + (zero ? '; ' + plural(zero, 'file', 'files') + ' with V = 0 not shown' : '') + '.');
    figureTable(f, 'Files by Halstead volume', ['Volume', 'Files shown', 'All files'], all.map((count, i) => [range(i), formatInteger(shownBins[i]), formatInteger(count)]));
  }

  // Scatter of comment percentage against lines, one point a file, drawn once; the
  // points of files not shown are faded.
  let commentPoints = null;
  const MANY_POINTS = 2500;
  // The bands of comment percentage the chart's figures are counted in: [0, 10), ... [50, 100].
  const COMMENT_BANDS = [0, 10, 20, 30, 40, 50, 100];

  // A point's kind, by its number in the points' list of kinds: the kinds in their sort
  // order, which is also the order their shapes are drawn in (a failure on top).
  const POINT_KINDS = Object.keys(KIND_RANK).sort((a, b) => KIND_RANK[a] - KIND_RANK[b]);

  // The points of many files as one path for each kind, the faded ones first.
  function drawPointShapes(group, points) {
    const shapes = new Map();
    for (let k = 0; k < points.count; ++k) {
      const kind = mask[points.index[k]] === 1 ? POINT_KINDS[points.kind[k]] : 'out';
      if (!shapes.has(kind)) shapes.set(kind, []);
      shapes.get(kind).push('M' + (points.x[k] - 2.5) + ' ' + (points.y[k] - 2.5) + 'h5v5h-5z');
    }
    group.replaceChildren();
    for (const kind of ['out', ...POINT_KINDS]) {
      if (shapes.has(kind)) group.append(svg('path', { class: 'point ' + kind, d: shapes.get(kind).join('') }));
    }
  }

  // The files with a comment count, each point's place, kind and band held in arrays of
  // numbers: twenty thousand points make no objects.
  function drawCommentChart() {
    const f = frame('chart-comments', 'Comment percentage against lines, one point per file');
    let count = 0;
    for (const file of files) if (file.comments) count += 1;
    if (count === 0) {
      axisTitles(f, 'Lines', 'Comment %');
      noData(f, 'No file has a comment count');
      return;
    }
    const points = { count, index: new Int32Array(count), x: new Float64Array(count), y: new Float64Array(count), kind: new Uint8Array(count), band: new Uint8Array(count), nodes: [] };
    let maxLines = 1;
    let minLines = Infinity;
    let maxPercent = 0;
    let k = 0;
    files.forEach((file, index) => {
      if (!file.comments) return;
      points.index[k++] = index;
      maxLines = Math.max(maxLines, file.comments.lines);
      minLines = Math.min(minLines, file.comments.lines);
      maxPercent = Math.max(maxPercent, file.comments.percent);
    });
    minLines = Math.max(1, minLines);
    const logScale = maxLines / minLines >= 30;
    let x;
    let xTicks;
    if (logScale) {
      const lo = Math.floor(Math.log10(minLines));
      const hi = Math.max(lo + 1, Math.ceil(Math.log10(maxLines) + 1e-9));
      const scale = linear(lo, hi, f.x0 + 6, f.x1);
      x = (v) => scale(Math.log10(Math.max(v, Math.pow(10, lo))));
      xTicks = [];
      for (let e = lo; e <= hi; ++e) xTicks.push(Math.pow(10, e));
    } else {
      xTicks = niceTicks(maxLines, 6);
      x = linear(0, xTicks[xTicks.length - 1], f.x0 + 6, f.x1);
    }
    axisTitles(f, logScale ? 'Lines (log scale)' : 'Lines', 'Comment %');
    const yTicks = niceTicks(Math.min(100, Math.max(10, maxPercent)), 5);
    const y = linear(0, yTicks[yTicks.length - 1], f.y0, f.y1);
    leftAxis(f, yTicks, y, (v) => v + '%');
    bottomAxis(f, xTicks, x, formatCompact);
    for (let p = 0; p < count; ++p) {
      const file = files[points.index[p]];
      const percent = file.comments.percent;
      points.x[p] = Number(x(file.comments.lines).toFixed(1));
      points.y[p] = Number(y(percent).toFixed(1));
      points.kind[p] = POINT_KINDS.indexOf(status(file));
      points.band[p] = COMMENT_BANDS.findIndex((from, i) => i + 1 === COMMENT_BANDS.length - 1 || percent < COMMENT_BANDS[i + 1]);
    }
    const group = svg('g', { class: 'points' });
    // Up to a few thousand points, one circle each; past that, one shape for each kind of
    // file, and the pointer finds the nearest point.
    const many = count > MANY_POINTS;
    if (!many) {
      for (let p = 0; p < count; ++p) {
        const node = svg('circle', { class: 'point ' + POINT_KINDS[points.kind[p]], cx: points.x[p], cy: points.y[p], r: 3.5, 'data-index': points.index[p] });
        points.nodes.push(node);
        group.append(node);
      }
    }
    f.root.append(group);
    const pointAt = (event) => {
      if (!many) {
        const target = event.target.closest('circle');
        return target ? Number(target.getAttribute('data-index')) : null;
      }
      const matrix = f.root.getScreenCTM();
      if (!matrix) return null;
      const at = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix.inverse());
      let best = null;
      let bestDistance = 36;
      for (let p = 0; p < count; ++p) {
        if (mask[points.index[p]] !== 1) continue;
        const distance = (points.x[p] - at.x) * (points.x[p] - at.x) + (points.y[p] - at.y) * (points.y[p] - at.y);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = points.index[p];
        }
      }
      return best;
    };
    const target = many ? f.root : group;
    target.addEventListener(many ? 'mousemove' : 'mouseover', (event) => {
      const index = pointAt(event);
      if (index === null) {
        if (many) hideTooltip();
        return;
      }
      const file = files[index];
      showTooltip(event, file.path, formatInteger(file.comments.lines) + ' lines, ' + formatInteger(file.comments.comment_lines) + ' comment lines, ' + file.comments.percent + '% comments (' + file.comments.band.replace(/_/g, ' ') + ')');
    });
    target.addEventListener('mousemove', moveTooltip);
    target.addEventListener('mouseout', hideTooltip);
    target.addEventListener('click', (event) => {
      const index = pointAt(event);
      if (index !== null) openDetail(index);
    });
    commentPoints = { f, points, group, many, faded: new Set() };
  }

  function showCommentPoints(mask) {
    if (!commentPoints) {
      if (document.querySelector('#chart-comments .note') === null) note({ figure: document.getElementById('chart-comments') }, 'No file has a comment count.');
      return;
    }
    const { f, points, faded, many, group } = commentPoints;
    if (many) drawPointShapes(group, points);
    let shown = 0;
    const bands = COMMENT_BANDS.map((from, i, list) => ({ from, to: list[i + 1], shown: 0, all: 0 })).slice(0, -1);
    for (let p = 0; p < points.count; ++p) {
      const index = points.index[p];
      const isShown = mask[index] === 1;
      if (isShown) shown += 1;
      if (!many && isShown === faded.has(index)) {
        points.nodes[p].classList.toggle('out', !isShown);
        if (isShown) faded.delete(index);
        else faded.add(index);
      }
      const band = bands[points.band[p]];
      band.all += 1;
      if (isShown) band.shown += 1;
    }
    for (const node of f.figure.querySelectorAll('.note, .figure-table')) node.remove();
    note(f, ofAll(shown, points.count) + '; point at a file to see its path and figures, click to open it.');
    figureTable(f, 'Files by comment percentage', ['Comments', 'Files shown', 'All files'],
      bands.map((b) => [b.from + '\u2013' + (b.to === 100 ? '100' : b.to) + ' %', formatInteger(b.shown), formatInteger(b.all)]));
  }

  // Bar per maximum nesting depth 0..15.
  function drawNestingChart(mask) {
    const f = frame('chart-nesting', 'Files by maximum nesting depth');
    const all = new Array(16).fill(0);
    const shown = new Array(16).fill(0);
    let known = 0;
    let shownCount = 0;
    files.forEach((file, i) => {
      if (!file.nesting) return;
      const depth = Math.min(15, Math.max(0, file.nesting.max_level));
      all[depth] += 1;
      known += 1;
      if (mask[i]) {
        shown[depth] += 1;
        shownCount += 1;
      }
    });
    axisTitles(f, 'Maximum nesting depth', 'Files');
    const ticks = niceTicks(Math.max(...all, 1), 4, true);
    const y = linear(0, ticks[ticks.length - 1], f.y0, f.y1);
    leftAxis(f, ticks, y, formatInteger);
    const slot = (f.x1 - f.x0) / 16;
    const slots = all.map((_, depth) => [f.x0 + depth * slot + slot * 0.15, slot * 0.7]);
    countBars(f, slots, all, shownCount === known ? all : shown, y, (depth) => 'depth ' + depth, (depth) => ({ 'data-depth': depth }));
    bottomAxis(f, all.map((_, depth) => depth), (d) => f.x0 + (d + 0.5) * slot, String);
    if (known === 0) noData(f, 'No file has nesting data');
    figureTable(f, 'Files by maximum nesting depth', ['Depth', 'Files shown', 'All files'], all.map((count, depth) => [String(depth), formatInteger(shownCount === known ? count : shown[depth]), formatInteger(count)]));
  }

  // The ten shown files of largest effort, as horizontal bars.
  function drawEffortChart(mask) {
    const f = frame('chart-effort', 'The ten files with the largest Halstead effort');
    // The ten largest in one pass, kept in order (ties in walk order).
    const ranked = [];
    files.forEach((file, index) => {
      if (!file.halstead || !mask[index]) return;
      const E = file.halstead.E;
      if (ranked.length === 10 && E <= ranked[9].file.halstead.E) return;
      let at = ranked.length;
      while (at > 0 && ranked[at - 1].file.halstead.E < E) --at;
      ranked.splice(at, 0, { file, index });
      if (ranked.length > 10) ranked.pop();
    });
    const labelWidth = Math.round(Math.min(250, CHART.width * 0.4));
    const left = labelWidth + 8;
    const right = f.x1 - 52;
    f.root.append(svg('text', { class: 'axis-title', x: (left + right) / 2, y: CHART.height - 6, 'text-anchor': 'middle' }, 'Halstead effort E'));
    if (ranked.length === 0) {
      noData(f, 'No file shown has a Halstead effort');
      return;
    }
    const ticks = niceTicks(ranked[0].file.halstead.E, CHART.width < 500 ? 3 : 5);
    const x = linear(0, ticks[ticks.length - 1], left, right);
    const group = svg('g', { class: 'tick' });
    for (const tick of ticks) {
      group.append(svg('line', { x1: x(tick), x2: x(tick), y1: f.y1, y2: f.y0 }));
      group.append(svg('text', { x: x(tick), y: f.y0 + 17, 'text-anchor': 'middle' }, formatCompact(tick)));
    }
    f.root.append(group);
    const row = (f.y0 - f.y1) / 10;
    const bars = svg('g', { class: 'effort-bars' });
    const characters = Math.max(12, Math.floor(labelWidth / 7));
    ranked.forEach((r, i) => {
      const top = f.y1 + i * row;
      const E = r.file.halstead.E;
      const item = svg('g', { class: 'link', 'data-index': r.index },
        svg('title', null, r.file.path + ': E = ' + formatReal(E, 1)),
        svg('text', { class: 'bar-label link', x: labelWidth, y: top + row / 2 + 4, 'text-anchor': 'end' }, shortPath(r.file.path, characters)),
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
    figureTable(f, 'The ten shown files with the largest Halstead effort', ['File', 'Effort E'], ranked.map((r) => [r.file.path, rowText(r.index) ? rowText(r.index)[0][columnByKey.get('effort').cell] : String(r.file.halstead.E)]));
  }

  // The twenty shown units of largest cyclomatic complexity, as horizontal bars.
  function drawUnitsChart() {
    const f = frame('chart-units', 'The twenty most complex units');
    const ranked = [];
    for (let u = 0; u < units.length; ++u) {
      const value = cyclomaticOf(units[u]);
      if (value === null || !unitMask[u]) continue;
      if (ranked.length === 20 && value <= ranked[19].value) continue;
      let at = ranked.length;
      while (at > 0 && ranked[at - 1].value < value) --at;
      ranked.splice(at, 0, { u, value });
      if (ranked.length > 20) ranked.pop();
    }
    const height = 20 * 16 + CHART.top + CHART.bottom;
    f.root.setAttribute('viewBox', '0 0 ' + CHART.width + ' ' + height);
    const y0 = height - CHART.bottom;
    const labelWidth = Math.round(Math.min(260, CHART.width * 0.45));
    const left = labelWidth + 8;
    const right = f.x1 - 40;
    f.root.append(svg('text', { class: 'axis-title', x: (left + right) / 2, y: height - 6, 'text-anchor': 'middle' }, 'Cyclomatic complexity'));
    if (ranked.length === 0) {
      noData({ root: f.root, x0: f.x0, x1: f.x1, y0: y0, y1: f.y1 }, 'No unit shown has a complexity');
      figureTable(f, 'The twenty shown units of largest cyclomatic complexity', ['Unit', 'File', 'Cyclomatic'], []);
      return;
    }
    const ticks = niceTicks(ranked[0].value, CHART.width < 500 ? 3 : 5, true);
    const x = linear(0, ticks[ticks.length - 1], left, right);
    const group = svg('g', { class: 'tick' });
    for (const tick of ticks) {
      group.append(svg('line', { x1: x(tick), x2: x(tick), y1: f.y1, y2: y0 }));
      group.append(svg('text', { x: x(tick), y: y0 + 17, 'text-anchor': 'middle' }, formatInteger(tick)));
    }
    f.root.append(group);
    const row = 16;
    const bars = svg('g', { class: 'unit-bars' });
    const characters = Math.max(12, Math.floor(labelWidth / 7));
    ranked.forEach((r, i) => {
      const top = f.y1 + i * row;
      const unit = units[r.u];
      const kind = unit.gates && unit.gates.length ? 'gate' : '';
      bars.append(svg('g', { class: 'link', 'data-unit': r.u, 'data-index': unitFile[r.u] },
        svg('title', null, unit.name + ' (' + files[unitFile[r.u]].path + '): cyclomatic complexity ' + formatInteger(r.value)),
        svg('text', { class: 'bar-label link', x: labelWidth, y: top + row / 2 + 4, 'text-anchor': 'end' }, shortPath(unit.name, characters)),
        svg('rect', { class: 'bar ' + kind, x: left, y: top + 2, width: Math.max(1, x(r.value) - left), height: row - 4 }),
        svg('text', { class: 'value', x: x(r.value) + 4, y: top + row / 2 + 4 }, formatInteger(r.value))));
    });
    f.root.append(bars);
    f.root.append(svg('path', { class: 'domain', d: 'M' + left + ' ' + f.y1 + 'V' + y0 + 'H' + right }));
    bars.addEventListener('click', (event) => {
      const item = event.target.closest('g[data-index]');
      if (item) openDetail(Number(item.getAttribute('data-index')));
    });
    figureTable(f, 'The twenty shown units of largest cyclomatic complexity', ['Unit', 'File', 'Cyclomatic'], ranked.map((r) => [units[r.u].name, files[unitFile[r.u]].path, formatInteger(r.value)]));
  }

  // Cyclomatic complexity against code lines, one point a unit with statements, the units
  // not shown faded; many points are drawn as one shape for each kind.
  const COMPLEXITY_BANDS = [[1, 5], [6, 10], [11, 20], [21, 50], [51, Infinity]];

  function drawUnitLinesChart() {
    const f = frame('chart-unit-lines', 'Cyclomatic complexity against code lines, one point per unit');
    axisTitles(f, 'Code lines', 'Cyclomatic');
    let maxLines = 1;
    let maxValue = 1;
    let count = 0;
    for (let u = 0; u < units.length; ++u) {
      const value = cyclomaticOf(units[u]);
      if (value === null) continue;
      count += 1;
      maxLines = Math.max(maxLines, units[u].lines.code);
      maxValue = Math.max(maxValue, value);
    }
    const bands = COMPLEXITY_BANDS.map(([from, to]) => ({ from, to, shown: 0, all: 0 }));
    if (count === 0) {
      noData(f, 'No unit has a complexity');
    } else {
      const xTicks = niceTicks(maxLines, 6, true);
      const yTicks = niceTicks(maxValue, 5, true);
      const x = linear(0, xTicks[xTicks.length - 1], f.x0 + 6, f.x1);
      const y = linear(0, yTicks[yTicks.length - 1], f.y0, f.y1);
      leftAxis(f, yTicks, y, formatInteger);
      bottomAxis(f, xTicks, x, formatCompact);
      const shapes = { out: [], ok: [], gate: [] };
      for (let u = 0; u < units.length; ++u) {
        const value = cyclomaticOf(units[u]);
        if (value === null) continue;
        const kind = !unitMask[u] ? 'out' : units[u].gates && units[u].gates.length ? 'gate' : 'ok';
        const px = x(units[u].lines.code);
        const py = y(value);
        shapes[kind].push('M' + (px - 2.5).toFixed(1) + ' ' + (py - 2.5).toFixed(1) + 'h5v5h-5z');
        const band = bands.find((b) => value <= b.to);
        band.all += 1;
        if (unitMask[u]) band.shown += 1;
      }
      const group = svg('g', { class: 'points' });
      for (const kind of ['out', 'ok', 'gate']) if (shapes[kind].length) group.append(svg('path', { class: 'point ' + kind, d: shapes[kind].join('') }));
      f.root.append(group);
    }
    const shown = bands.reduce((total, band) => total + band.shown, 0);
    note(f, formatInteger(shown) + ' of ' + plural(count, 'unit', 'units') + ' with statements shown.');
    figureTable(f, 'Units by cyclomatic complexity', ['Cyclomatic', 'Units shown', 'All units'],
      bands.map((b) => [b.to === Infinity ? b.from + ' or more' : b.from + '\u2013' + b.to, formatInteger(b.shown), formatInteger(b.all)]));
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

  // ----- Triage: outcome toggles, failures by message, directories -----------------------

  const toggles = document.getElementById('outcomes');
  const messagesBody = document.getElementById('messages');
  const directoriesBody = document.getElementById('directories');

  function buildTriage() {
    for (const kind of OUTCOME_KINDS) {
      const count = files.filter(kind.match).length;
      if (count === 0 && (kind.key === 'not_compilable' || kind.key === 'no_compilation_unit')) continue;
      toggles.append(el('button', { type: 'button', class: 'toggle ' + kind.key, 'data-outcome': kind.key, 'aria-pressed': 'false' }, kind.label + ' ', el('span', { class: 'count' }, formatInteger(count))));
    }
    toggles.addEventListener('click', (event) => {
      const button = event.target.closest('[data-outcome]');
      if (!button) return;
      const key = button.getAttribute('data-outcome');
      state.outcomes = state.outcomes.includes(key) ? state.outcomes.filter((k) => k !== key) : OUTCOME_KINDS.map((k) => k.key).filter((k) => k === key || state.outcomes.includes(k));
      changeView();
    });

    // Failures by message, the most frequent first.
    const messages = new Map();
    for (const file of files) if (file.outcome !== 'ok') messages.set(file.message, (messages.get(file.message) || 0) + 1);
    const byCount = [...messages].sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
    if (byCount.length === 0) messagesBody.append(el('tr', null, el('td', { colspan: 2, class: 'empty' }, 'No file failed.')));
    for (const [message, count] of byCount) {
      messagesBody.append(el('tr', { 'data-message': message }, el('td', null, el('button', { type: 'button', class: 'link-button', 'aria-pressed': 'false' }, message)), el('td', { class: 'num' }, formatInteger(count))));
    }
    messagesBody.addEventListener('click', (event) => {
      const row = event.target.closest('tr[data-message]');
      if (!row || !event.target.closest('button')) return;
      const message = row.getAttribute('data-message');
      state.message = state.message === message ? null : message;
      changeView();
    });

    // Each directory's files, failures, lines, comment percentage, worst nesting and largest effort.
    const directories = new Map();
    files.forEach((file) => {
      const dir = directoryOf(file.path);
      let d = directories.get(dir);
      if (!d) directories.set(dir, d = { files: 0, failures: 0, lines: 0, comment_lines: 0, nesting: null, effort: null });
      d.files += 1;
      if (file.outcome !== 'ok') d.failures += 1;
      if (file.outcome === 'ok' && file.comments) {
        d.lines += file.comments.lines;
        d.comment_lines += file.comments.comment_lines;
      }
      if (file.nesting) d.nesting = Math.max(d.nesting === null ? 0 : d.nesting, file.nesting.max_level);
      if (file.halstead) d.effort = d.effort === null ? file.halstead.E : Math.max(d.effort, file.halstead.E);
    });
    // The directories with the most failures first, then the largest; a long list shows
    // its first hundred until asked for the rest.
    const byFailures = [...directories].sort((a, b) => b[1].failures - a[1].failures || b[1].files - a[1].files || (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
    const directoryRow = ([dir, d]) =>
      el('tr', { 'data-dir': dir },
        el('td', null, el('button', { type: 'button', class: 'link-button', 'aria-pressed': 'false' }, dir)),
        el('td', { class: 'num' }, formatInteger(d.files)),
        el('td', { class: 'num' }, formatInteger(d.failures)),
        el('td', { class: 'num' }, formatInteger(d.lines)),
        el('td', { class: 'num' }, d.lines ? formatReal(Math.round(1000 * d.comment_lines / d.lines) / 10, 1) : '\u2013'),
        el('td', { class: 'num' }, d.nesting === null ? '\u2013' : formatInteger(d.nesting)),
        el('td', { class: 'num' }, d.effort === null ? '\u2013' : formatReal(d.effort, 1)));
    const FIRST_DIRECTORIES = 100;
    directoriesBody.append(...byFailures.slice(0, FIRST_DIRECTORIES).map(directoryRow));
    if (byFailures.length > FIRST_DIRECTORIES) {
      const more = el('tr', { class: 'more' }, el('td', { colspan: 7 }, el('button', { type: 'button', class: 'plain' }, 'Show all ' + plural(byFailures.length, 'directory', 'directories'))));
      directoriesBody.append(more);
      more.querySelector('button').addEventListener('click', () => {
        more.replaceWith(...byFailures.slice(FIRST_DIRECTORIES).map(directoryRow));
        showTriage();
      });
    }
    directoriesBody.addEventListener('click', (event) => {
      const row = event.target.closest('tr[data-dir]');
      if (!row || !event.target.closest('button')) return;
      const dir = row.getAttribute('data-dir');
      state.dir = state.dir === dir ? null : dir;
      changeView();
    });
    document.getElementById('clear-view').addEventListener('click', () => {
      Object.assign(state, { filter: '', outcomes: [], message: null, dir: null });
      changeView();
    });
    document.getElementById('download').addEventListener('click', downloadCsv);
  }

  function showTriage() {
    for (const button of toggles.querySelectorAll('[data-outcome]')) button.setAttribute('aria-pressed', String(state.outcomes.includes(button.getAttribute('data-outcome'))));
    for (const row of messagesBody.querySelectorAll('tr[data-message]')) row.querySelector('button').setAttribute('aria-pressed', String(row.getAttribute('data-message') === state.message));
    for (const row of directoriesBody.querySelectorAll('tr[data-dir]')) row.querySelector('button').setAttribute('aria-pressed', String(row.getAttribute('data-dir') === state.dir));
    const parts = [];
    if (state.message !== null) parts.push('message \u201c' + state.message + '\u201d');
    if (state.dir !== null) parts.push('directory ' + state.dir);
    document.getElementById('view-note').textContent = parts.length ? 'Only files with ' + parts.join(' and ') + '.' : '';
    document.getElementById('clear-view').hidden = !filtered();
  }

  // The rows shown, as the CSV format writes them, saved as a file.
  function csvText() {
    return texts.csv_header + view.map((index) => {
      const row = parseRow(index);
      return row ? row[2] : '';
    }).join('');
  }

  function downloadCsv() {
    const url = URL.createObjectURL(new Blob([csvText()], { type: 'text/csv' }));
    const link = el('a', { href: url, download: 'survey.csv', hidden: true });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // ----- Files table: a grid whose rows are drawn only where they are seen --------------

  const grid = document.getElementById('files');
  const box = document.getElementById('table-box');
  const rowsBody = document.getElementById('rows');
  const headerRow = document.getElementById('columns');
  const filterBox = document.getElementById('filter');
  const shownText = document.getElementById('shown');
  const ROW_HEIGHT = 28;
  const MARGIN_ROWS = 12;
  const indexOfPath = new Map();
  files.forEach((file, index) => {
    if (!indexOfPath.has(file.path)) indexOfPath.set(file.path, index);
  });

  function cellText(column, index) {
    // The path as the table format shows it: a control character, such as a tab, as '?'.
    const row = rowText(index);
    if (column.key === 'path') return row && row[3] !== undefined ? row[3] : files[index].path;
    const cells = row ? row[0] : null;
    const text = cells ? cells[column.cell] : '';
    return text === NO_FIGURE ? '' : text;
  }

  // What the grid shows: the files, or the units of the shown files. Each source gives its
  // columns, each row's texts and kind, and what opening a row shows.
  const FILE_ROWS = {
    key: 'files',
    columns: COLUMNS,
    count: () => files.length,
    text: (column, index) => cellText(column, index),
    kind: (index) => status(files[index]),
    link: (index) => files[index].path,
    file: (index) => index,
    shown: (index) => mask[index] === 1,
    value: (column, index) => column.value(files[index], index),
    noun: ['file', 'files'],
    none: 'No path matches the filter.',
    empty: 'The survey found no files.',
    keys: new Map(),
    orders: new Map(),
  };
  const UNIT_ROWS = {
    key: 'units',
    columns: UNIT_COLUMNS.map((column) => Object.assign({}, column, { key: column.unitKey || column.key })),
    count: () => units.length,
    text: (column, index) => column.show(units[index], unitFile[index]),
    kind: (index) => (units[index].gates && units[index].gates.length ? 'gate' : 'ok'),
    link: null,
    file: (index) => unitFile[index],
    shown: (index) => unitMask[index] === 1,
    value: (column, index) => column.value(units[index], unitFile[index]),
    noun: ['unit', 'units'],
    none: 'No unit matches the filter.',
    empty: 'The survey found no units.',
    keys: new Map(),
    orders: new Map(),
  };
  const SOURCES = hasUnits ? [FILE_ROWS, UNIT_ROWS] : [FILE_ROWS];
  const sourceOf = (view) => (view.units && hasUnits ? UNIT_ROWS : FILE_ROWS);

  // Each column's figures, read the first time the column is sorted: sorting and filtering
  // work on these arrays.
  function sortKeys(source, c) {
    if (source.keys.has(c)) return source.keys.get(c);
    const column = source.columns[c];
    const count = source.count();
    let keys;
    if (source === FILE_ROWS && column.key === 'outcome') {
      keys = files.map((file, index) => [KIND_RANK[status(file)], file.failure && file.failure.line !== null ? file.failure.line : 0, outcomeText(index)]);
    } else if (column.text) {
      keys = [];
      for (let index = 0; index < count; ++index) keys.push(source.value(column, index));
    } else {
      keys = new Float64Array(count);
      for (let index = 0; index < count; ++index) {
        const value = source.value(column, index);
        keys[index] = value === null || value === undefined ? NaN : value;
      }
    }
    source.keys.set(c, keys);
    return keys;
  }

  let source = FILE_ROWS; // what the grid shows
  let view = [];          // the shown rows' indices (files or units), in the order shown
  let mask = new Uint8Array(files.length);
  let active = { row: -1, column: 0 }; // the grid's one tab stop: -1 is the header row

  // A row's elements, made once and filled again with another file's texts as the rows in
  // sight change: scrolling sets texts, it makes no elements.
  function emptyRow() {
    const node = el('div', { class: 'row', role: 'row', hidden: true });
    // Each cell holds one text node, whose text is set again: no node is made or dropped.
    const texts = [];
    const cells = source.columns.map((column, c) => {
      const cell = el('div', { class: 'cell ' + column.key + (column.text ? ' text' : ''), role: 'gridcell', tabindex: -1, 'data-column': c, style: 'flex-grow: ' + column.weight });
      const text = document.createTextNode('');
      texts.push(text);
      node.append(cell);
      return cell;
    });
    // The path is a link to the file; a path too long for its column loses its start,
    // not its file name.
    const link = source.link ? el('a', { dir: 'ltr', class: 'source', tabindex: -1 }) : null;
    cells.forEach((cell, c) => (c === 0 && link ? link : cell).append(texts[c]));
    if (link) cells[0].append(link);
    return { node, cells, texts, link, index: -1, at: -1 };
  }

  function fillRow(row, index) {
    if (row.index === index) return;
    row.index = index;
    row.node.className = 'row ' + source.kind(index);
    row.node.setAttribute('data-index', index);
    source.columns.forEach((column, c) => {
      const text = source.text(column, index);
      if (row.texts[c].data !== text) row.texts[c].data = text;
      if (c === 0 && row.link) row.link.href = sourceHref(text);
    });
  }

  function placeRow(row, at) {
    if (row.at === at) return;
    row.at = at;
    row.node.style.transform = 'translateY(' + at * ROW_HEIGHT + 'px)';
    row.node.setAttribute('aria-rowindex', at + 2);
  }

  function releaseRow(row) {
    if (row.index < 0) return;
    row.index = -1;
    row.at = -1;
    row.node.hidden = true;
    row.node.removeAttribute('data-index');
    row.node.removeAttribute('aria-rowindex');
  }

  function makeRow(index) {
    const row = emptyRow();
    fillRow(row, index);
    return row.node;
  }

  // The rows' elements: slot AT of the view is drawn by pool[AT % pool.length], so a row
  // that stays in sight keeps its element; one more element holds the active row when it
  // is out of sight.
  const pool = [];
  let spare = null;
  const drawn = new Map(); // index -> the row drawing it

  function ensurePool(count) {
    if (pool.length >= count && spare) return;
    for (const row of pool) releaseRow(row);
    while (pool.length < count) pool.push(emptyRow());
    if (!spare) spare = emptyRow();
    releaseRow(spare);
    drawn.clear();
    rowsBody.replaceChildren(...pool.map((row) => row.node), spare.node);
  }

  // Draws the rows in sight and a margin, and keeps the active row drawn.
  let printing = false;

  function drawRows() {
    if (printing || view.length === 0) return;
    const height = box.clientHeight;
    const top = Math.max(0, box.scrollTop - headerRow.offsetHeight);
    ensurePool(Math.ceil(height / ROW_HEIGHT) + 2 * MARGIN_ROWS + 2);
    const size = pool.length;
    // Every element draws a row while the view has rows enough, so that none is hidden and
    // shown again: a row's own layout stays inside it.
    const first = Math.max(0, Math.min(Math.floor(top / ROW_HEIGHT) - MARGIN_ROWS, view.length - size));
    const last = Math.min(view.length, first + size);
    drawn.clear();
    for (let k = 0; k < size; ++k) {
      const row = pool[k];
      // The slot of the view in [first, first + size) that this element draws.
      const at = first + ((k - first % size) + size) % size;
      if (at >= last) {
        releaseRow(row);
        continue;
      }
      fillRow(row, view[at]);
      placeRow(row, at);
      if (row.node.hidden) row.node.hidden = false;
      drawn.set(view[at], row);
    }
    if (active.row >= 0 && active.row < view.length && (active.row < first || active.row >= last)) {
      fillRow(spare, view[active.row]);
      placeRow(spare, active.row);
      spare.node.hidden = false;
      drawn.set(view[active.row], spare);
    } else {
      releaseRow(spare);
    }
    markActive();
  }

  // The one tab stop: attributes are only written where they change.
  function markActive() {
    const cell = activeCell();
    for (const other of grid.querySelectorAll('.cell[tabindex="0"], button[tabindex="0"]')) if (other !== cell) other.setAttribute('tabindex', -1);
    if (cell && cell.getAttribute('tabindex') !== '0') cell.setAttribute('tabindex', 0);
  }

  function activeCell() {
    if (active.row < 0) return headerRow.children[active.column] ? headerRow.children[active.column].querySelector('button') : null;
    const row = drawn.get(view[active.row]);
    return row ? row.cells[active.column] : null;
  }

  // Moves the grid's tab stop to ROW (and COLUMN), scrolls it into sight and focuses it.
  function moveTo(row, column, focus) {
    const lastRow = view.length - 1;
    active = { row: Math.max(-1, Math.min(lastRow, row)), column: Math.max(0, Math.min(source.columns.length - 1, column)) };
    if (active.row >= 0) {
      const at = active.row * ROW_HEIGHT;
      const headerHeight = headerRow.offsetHeight;
      if (at < box.scrollTop) box.scrollTop = at;
      else if (at + ROW_HEIGHT + headerHeight > box.scrollTop + box.clientHeight) box.scrollTop = at + ROW_HEIGHT + headerHeight - box.clientHeight;
    }
    drawRows();
    const cell = activeCell();
    if (focus && cell) cell.focus({ preventScroll: active.row < 0 });
  }

  function pageRows() {
    return Math.max(1, Math.floor((box.clientHeight - headerRow.offsetHeight) / ROW_HEIGHT) - 1);
  }

  function onGridKey(event) {
    const keys = {
      ArrowDown: () => moveTo(active.row + 1, active.column, true),
      ArrowUp: () => moveTo(active.row - 1, active.column, true),
      ArrowRight: () => moveTo(active.row, active.column + 1, true),
      ArrowLeft: () => moveTo(active.row, active.column - 1, true),
      PageDown: () => moveTo(active.row + pageRows(), active.column, true),
      PageUp: () => moveTo(Math.max(0, active.row - pageRows()), active.column, true),
      Home: () => (event.ctrlKey ? moveTo(0, 0, true) : moveTo(active.row < 0 ? active.row : 0, 0, true)),
      End: () => (event.ctrlKey ? moveTo(view.length - 1, source.columns.length - 1, true) : moveTo(active.row < 0 ? active.row : view.length - 1, active.column, true)),
    };
    if (keys[event.key] && !event.altKey) {
      event.preventDefault();
      keys[event.key]();
      return;
    }
    if ((event.key === 'Enter' || event.key === ' ') && active.row >= 0 && event.target.closest('#rows')) {
      event.preventDefault();
      openRow(view[active.row]);
    }
  }

  // A row opened from the grid: its file's detail, the focus given back to that row.
  function openRow(index) {
    openDetail(source.file(index), false, index);
  }

  // The grid's header and row elements for SOURCE, when it is not the one shown.
  function useSource(next) {
    if (source === next && headerRow.children.length) return;
    source = next;
    headerRow.replaceChildren(...source.columns.map((column, c) =>
      el('div', { class: 'cell ' + column.key + (column.text ? ' text' : ''), role: 'columnheader', 'data-key': column.key, 'data-column': c, 'aria-sort': 'none', title: column.title || null, style: 'flex-grow: ' + column.weight },
        el('button', { type: 'button', tabindex: -1 }, column.label, el('span', { class: 'arrow', 'aria-hidden': 'true' })))));
    grid.setAttribute('aria-colcount', source.columns.length);
    grid.classList.toggle('units', source === UNIT_ROWS);
    document.getElementById('files-title').textContent = source === UNIT_ROWS ? 'Units' : 'Files';
    document.getElementById('download').hidden = source !== FILE_ROWS;
    filterBox.parentNode.firstChild.data = source === UNIT_ROWS ? 'Filter paths and units ' : 'Filter paths ';
    for (const button of document.querySelectorAll('#sources [data-source]')) button.setAttribute('aria-pressed', String(button.getAttribute('data-source') === source.key));
    pool.length = 0;
    spare = null;
    drawn.clear();
    rowsBody.replaceChildren();
    active = { row: -1, column: 0 };
    box.scrollTop = 0;
  }

  function buildTable() {
    useSource(FILE_ROWS);
    if (hasUnits) {
      const sources = document.getElementById('sources');
      sources.hidden = false;
      sources.addEventListener('click', (event) => {
        const button = event.target.closest('[data-source]');
        if (!button) return;
        const units = button.getAttribute('data-source') === 'units';
        if (units === state.units) return;
        state.units = units;
        state.sort = null;
        state.desc = false;
        changeView();
      });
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
      active = { row: -1, column: Number(cell.getAttribute('data-column')) };
      writeAddress(false);
      showTable();
    });
    // A text cell's whole text as its tooltip, set when the pointer comes to it rather than
    // each time the row is filled: a changed title restyles the cell.
    rowsBody.addEventListener('mouseover', (event) => {
      const cell = event.target.closest('.cell.text');
      const row = cell && cell.closest('.row[data-index]');
      if (!row) return;
      const text = source.text(source.columns[Number(cell.getAttribute('data-column'))], Number(row.getAttribute('data-index')));
      if (cell.title !== text) cell.title = text;
    });
    rowsBody.addEventListener('click', (event) => {
      const row = event.target.closest('.row[data-index]');
      // The path's link opens the file itself; the rest of the row opens its detail.
      if (!row || event.target.closest('a')) return;
      const cell = event.target.closest('.cell');
      active = { row: view.indexOf(Number(row.getAttribute('data-index'))), column: cell ? Number(cell.getAttribute('data-column')) : 0 };
      markActive();
      openRow(Number(row.getAttribute('data-index')));
    });
    grid.addEventListener('keydown', onGridKey);
    grid.addEventListener('focusin', (event) => {
      const cell = event.target.closest('[data-column]');
      const row = event.target.closest('.row[data-index]');
      if (!cell) return;
      active = { row: row ? view.indexOf(Number(row.getAttribute('data-index'))) : -1, column: Number(cell.getAttribute('data-column')) };
      markActive();
    });
    let pending = false;
    box.addEventListener('scroll', () => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => {
        pending = false;
        drawRows();
      });
    }, { passive: true });
    let width = window.innerWidth;
    window.addEventListener('resize', () => {
      drawRows();
      if (window.innerWidth === width) return;
      width = window.innerWidth;
      // Charts are drawn to their boxes' widths: drawn again when those change.
      measureCharts();
      drawCommentChart();
      lastMask = null;
      showView(true);
    });
    filterBox.addEventListener('input', () => {
      state.filter = filterBox.value;
      changeView();
    });
    // A printed page holds every shown row.
    window.addEventListener('beforeprint', () => {
      printing = true;
      rowsBody.classList.add('printing');
      rowsBody.replaceChildren(...view.map(makeRow));
      pool.length = 0;
      spare = null;
      drawn.clear();
    });
    window.addEventListener('afterprint', () => {
      printing = false;
      rowsBody.classList.remove('printing');
      rowsBody.replaceChildren();
      drawRows();
    });
  }

  // Files with no value in the sorted column (failures) come last in either direction;
  // equal values keep the walk's order.
  function compareRows(c, desc) {
    const keys = sortKeys(source, c);
    const sign = desc ? -1 : 1;
    if (source === FILE_ROWS && source.columns[c].key === 'outcome') {
      return (a, b) => {
        const ka = keys[a];
        const kb = keys[b];
        const order = ka[0] - kb[0] || ka[1] - kb[1] || (ka[2] < kb[2] ? -1 : ka[2] > kb[2] ? 1 : 0);
        return sign * order || a - b;
      };
    }
    if (source.columns[c].text) {
      return (a, b) => {
        const va = keys[a];
        const vb = keys[b];
        const order = va < vb ? -1 : va > vb ? 1 : 0;
        return sign * order || a - b;
      };
    }
    return (a, b) => {
      const va = keys[a];
      const vb = keys[b];
      const aMissing = va !== va;
      const bMissing = vb !== vb;
      if (aMissing || bMissing) return aMissing === bMissing ? a - b : aMissing ? 1 : -1;
      return sign * (va - vb) || a - b;
    };
  }

  // Each column's order of all the rows, sorted the first time it is asked for; a view
  // is that order with the rows not shown left out.
  function orderOf(key, desc) {
    const name = key + (desc ? ' desc' : '');
    const orders = source.orders;
    if (!orders.has(name)) {
      const all = Array.from({ length: source.count() }, (_, i) => i);
      all.sort(compareRows(source.columns.findIndex((column) => column.key === key), desc));
      orders.set(name, Int32Array.from(all));
    }
    return orders.get(name);
  }

  function showTable() {
    useSource(sourceOf(state));
    const indices = [];
    const shown = source === UNIT_ROWS ? unitMask : mask;
    if (state.sort && source.columns.some((column) => column.key === state.sort)) {
      for (const i of orderOf(state.sort, state.desc)) if (shown[i]) indices.push(i);
    } else {
      for (let i = 0; i < shown.length; ++i) if (shown[i]) indices.push(i);
    }
    const hadFocus = grid.contains(document.activeElement) && active.row >= 0;
    const activeFile = active.row >= 0 ? view[active.row] : undefined;
    view = indices;
    if (activeFile !== undefined) {
      const at = view.indexOf(activeFile);
      active.row = at >= 0 ? at : Math.min(active.row, view.length - 1);
    }
    grid.setAttribute('aria-rowcount', view.length + 1);
    rowsBody.style.height = view.length * ROW_HEIGHT + 'px';
    if (active.row >= view.length) active.row = view.length - 1;
    if (view.length === 0) {
      rowsBody.style.height = '';
      pool.length = 0;
      spare = null;
      drawn.clear();
      rowsBody.replaceChildren(el('div', { class: 'row no-rows', role: 'row' }, el('div', { class: 'cell', role: 'gridcell' }, source.count() ? source.none : source.empty)));
    } else {
      drawRows();
    }
    rowsBody.setAttribute('data-complete', 'true');
    for (const cell of headerRow.children) {
      const key = cell.getAttribute('data-key');
      cell.setAttribute('aria-sort', key === state.sort ? (state.desc ? 'descending' : 'ascending') : 'none');
    }
    markActive();
    if (hadFocus && activeCell()) activeCell().focus({ preventScroll: true });
    if (filterBox.value !== state.filter) filterBox.value = state.filter;
    const [one, many] = source.noun;
    const all = source.count();
    shownText.textContent = view.length === all ? plural(all, one, many) : formatInteger(view.length) + ' of ' + plural(all, one, many);
  }

  // The filter, toggles, message or directory changed: the rows, totals and charts follow.
  let lastMask = null;

  // The charts follow in the frame after the rows: the table answers first, and a run of
  // changes (typing in the filter) draws them once.
  const chartsBox = document.querySelector('.charts');
  let chartsDue = false;

  function drawCharts() {
    chartsDue = false;
    drawVolumeChart(mask);
    showCommentPoints(mask);
    drawNestingChart(mask);
    drawEffortChart(mask);
    if (hasUnits) {
      drawUnitsChart();
      drawUnitLinesChart();
    }
    chartsBox.removeAttribute('aria-busy');
  }

  function showView(now) {
    mask = shownMask();
    if (hasUnits) unitMask = shownUnits();
    const same = lastMask !== null && lastMask.length === mask.length && lastMask.every((v, i) => v === mask[i]);
    showTable();
    showTriage();
    if (same) return;
    lastMask = mask;
    drawFigures(filtered() ? totalsOf(mask) : null);
    if (now) {
      drawCharts();
    } else if (!chartsDue) {
      chartsDue = true;
      chartsBox.setAttribute('aria-busy', 'true');
      requestAnimationFrame(() => setTimeout(drawCharts, 0));
    }
  }

  function changeView() {
    writeAddress(false);
    showView();
  }

  // ----- Detail view --------------------------------------------------------------------

  const backdrop = document.getElementById('detail-backdrop');
  const detailBody = document.getElementById('detail-body');
  const detailPath = document.getElementById('detail-path');
  const detail = document.getElementById('detail');
  let returnFocus = null;
  let pushedDetail = false;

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

  // Horizontal bars of [label, count] pairs, with the figures as a list for screen readers.
  function barList(pairs, className) {
    const rowHeight = 20;
    const labelWidth = 190;
    const width = 460;
    const max = Math.max(1, ...pairs.map(([, count]) => count));
    const root = svg('svg', { class: className, viewBox: '0 0 ' + width + ' ' + (pairs.length * rowHeight + 4), role: 'img', 'aria-label': pairs.map(([label, count]) => label.replace(/\s+/g, ' ') + ': ' + formatInteger(count)).join('; ') });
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

  // A link to the file itself, beside the page (a relative path) or where it stands.
  function sourceHref(path) {
    return path.startsWith('/') ? 'file://' + encodePart(path) : path.split('/').map(encodeURIComponent).join('/');
  }

  function sourceLink(path) {
    return el('a', { href: sourceHref(path), class: 'source' }, path);
  }

  function statusSection(file, index) {
    const kind = status(file);
    const box = el('div', { class: 'status ' + kind });
    box.append(el('p', { 'data-fact': 'message' }, file.outcome === 'ok' ? 'Analysed: ' + file.message : file.message));
    if (file.failure) {
      const failure = file.failure;
      const parts = ['kind ' + failure.kind];
      if (failure.line !== null) parts.push('line ' + formatInteger(failure.line));
      if (failure.construct !== null) parts.push('construct ' + failure.construct);
      parts.push(failure.report === null ? 'during the analysis' : 'while writing the ' + failure.report.replace(/_/g, ' ') + ' report');
      box.append(el('p', null, 'Failure: ' + parts.join(', ') + '.'));
    }
    for (const gate of gateTexts(index)) box.append(el('p', { class: 'gate-break' }, 'Gate broken: ' + gate));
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

  function namesSection(file, index) {
    const names = namesOf(index);
    if (!names) return section('Names', false, missing(file, 'The name inventories were'));
    const body = el('tbody');
    for (const entry of names.inventory) {
      body.append(el('tr', null, el('td', null, entry.kind), el('td', { class: 'mono' }, entry.name), el('td', { class: 'num' }, formatInteger(entry.references))));
    }
    const table = el('table', { class: 'inventory-table' },
      el('thead', null, el('tr', null, el('th', null, 'Kind'), el('th', null, 'Name'), el('th', { class: 'num' }, 'References'))), body);
    return section('Names', false, el('div', { class: 'inventory', tabindex: 0, role: 'region', 'aria-label': 'Names' }, table),
      el('p', { class: 'inventory-totals' }, plural(names.inventory.length, 'name', 'names') + ' declared or used; ' +
        formatInteger(names.operands) + ' operands with ' + formatInteger(names.operand_occurrences) + ' occurrences in all.'));
  }

  // Whole figures with thousands separators; the reals as the table format writes them
  // (its own cells where it has the figure).
  const WHOLE_HALSTEAD = new Set(['n1', 'n2', 'N1', 'N2', 'n', 'N']);
  const TABLE_HALSTEAD = { V: 'volume', D: 'difficulty', E: 'effort', disparity: 'disparity' };

  // A real as the table format writes one: taken to single precision, with one decimal,
  // rounded half away from zero ("0.25" -> "0.3", "-0.04" -> "-0.0"). Ten times a single is
  // an exact double, so the rounding sees the exact value.
  function tableReal(value) {
    const single = Math.fround(value);
    const scaled = Math.abs(single) * 10;
    let tenths = Math.floor(scaled);
    if (scaled - tenths >= 0.5) tenths += 1;
    const digits = BigInt(tenths).toString().padStart(2, '0');
    return (single < 0 ? '-' : '') + digits.slice(0, -1) + '.' + digits.slice(-1);
  }

  function halsteadText(index, key, value) {
    if (WHOLE_HALSTEAD.has(key)) return formatInteger(value);
    if (typeof value !== 'number' || !Number.isFinite(value)) return String(value);
    const column = columnByKey.get(TABLE_HALSTEAD[key]);
    const cell = column && rowText(index) ? rowText(index)[0][column.cell] : undefined;
    return cell !== undefined && cell !== NO_FIGURE ? cell : tableReal(value);
  }

  function halsteadSection(file, index) {
    if (!file.halstead) return section('Halstead measures', false, missing(file, 'The Halstead measures were'));
    const h = file.halstead;
    const figures = facts(texts.halstead.map(([key, label]) => [label, halsteadText(index, key, h[key]), key]));
    const band = texts.disparity[h.band] || [];
    return section('Halstead measures', false, figures,
      el('p', { class: 'band-text', 'data-band': h.band }, band.map((line) => line.replace(/\s+$/, '')).join('\n')));
  }

  // ITEM is the grid's row it was opened from (a unit's, in the units view).
  // The file's units as a table, each heading a button that sorts by its column (again to
  // reverse); the file's order (by first line) at first.
  const DETAIL_UNIT_COLUMNS = UNIT_COLUMNS.filter((column) => column.key !== 'file');

  function unitsSection(file) {
    if (!Array.isArray(file.units)) return section('Units', true, missing(file, 'The unit figures were'));
    if (file.units.length === 0) return section('Units', true, el('p', { class: 'missing' }, 'No program unit was found.'));
    const body = el('tbody');
    const head = el('tr', null, ...DETAIL_UNIT_COLUMNS.map((column) => el('th', { scope: 'col', class: column.text ? 'text' : null, 'data-key': column.key, 'aria-sort': 'none', title: column.title || null },
      el('button', { type: 'button' }, column.label))));
    let sort = null;
    let desc = false;
    const show = () => {
      const order = file.units.map((_, i) => i);
      if (sort !== null) {
        const column = DETAIL_UNIT_COLUMNS.find((c) => c.key === sort);
        const keys = file.units.map((unit) => column.value(unit));
        const sign = desc ? -1 : 1;
        order.sort((a, b) => {
          const va = keys[a];
          const vb = keys[b];
          const aMissing = va === null || va === undefined;
          const bMissing = vb === null || vb === undefined;
          if (aMissing || bMissing) return aMissing === bMissing ? a - b : aMissing ? 1 : -1;
          return sign * (va < vb ? -1 : va > vb ? 1 : 0) || a - b;
        });
      }
      body.replaceChildren(...order.map((i) => {
        const unit = file.units[i];
        return el('tr', { class: unit.gates && unit.gates.length ? 'gate' : null, 'data-unit': unit.name },
          ...DETAIL_UNIT_COLUMNS.map((column) => el('td', { class: (column.text ? 'text ' : '') + column.key }, column.show(unit))));
      }));
      for (const cell of head.children) cell.setAttribute('aria-sort', cell.getAttribute('data-key') === sort ? (desc ? 'descending' : 'ascending') : 'none');
    };
    head.addEventListener('click', (event) => {
      const cell = event.target.closest('th[data-key]');
      if (!cell || !event.target.closest('button')) return;
      const key = cell.getAttribute('data-key');
      desc = sort === key ? !desc : false;
      sort = key;
      show();
    });
    show();
    const table = el('table', { class: 'units-table' }, el('caption', { class: 'visually-hidden' }, 'The units of ' + file.path), el('thead', null, head), body);
    const executable = file.units.filter((unit) => unit.complexity);
    const worst = executable.reduce((most, unit) => Math.max(most, unit.complexity.cyclomatic), 0);
    return section('Units', true, el('div', { class: 'units-box', tabindex: 0, role: 'region', 'aria-label': 'Units' }, table),
      el('p', { class: 'inventory-totals' }, plural(file.units.length, 'unit', 'units') + ', ' + formatInteger(executable.length) + ' with statements' +
        (executable.length ? '; largest cyclomatic complexity ' + formatInteger(worst) : '') + '.'));
  }

  function openDetail(index, fromAddress, item) {
    if (!files[index]) return;
    const file = fileObject(index);
    if (backdrop.hidden) returnFocus = item !== undefined ? item : source === FILE_ROWS ? index : null;
    hideTooltip();
    detailPath.replaceChildren(sourceLink(file.path));
    detailBody.replaceChildren(statusSection(file, index), commentsSection(file), halsteadSection(file, index), operatorsSection(file), namesSection(file, index));
    if (hasUnits) detailBody.append(unitsSection(file, index));
    backdrop.setAttribute('data-index', index);
    backdrop.hidden = false;
    document.body.classList.add('detail-open');
    document.getElementById('detail-close').focus();
    if (!fromAddress) {
      const already = state.file !== null;
      state.file = file.path;
      writeAddress(!already);
      pushedDetail = pushedDetail || !already;
    }
  }

  // Hides the dialog and gives the focus back to the row it was opened from.
  function hideDetail() {
    if (backdrop.hidden) return;
    backdrop.hidden = true;
    backdrop.removeAttribute('data-index');
    document.body.classList.remove('detail-open');
    const at = returnFocus === null ? -1 : view.indexOf(returnFocus);
    returnFocus = null;
    if (at >= 0) moveTo(at, active.row === at ? active.column : 0, true);
  }

  // Closing goes Back when the detail added the history entry, so Forward opens it again.
  function closeDetail() {
    if (backdrop.hidden) return;
    state.file = null;
    hideDetail();
    if (pushedDetail && history.state && history.state.detail) {
      pushedDetail = false;
      history.back();
    } else {
      writeAddress(false);
    }
  }

  function focusable() {
    return [...detail.querySelectorAll('a[href], button, [tabindex="0"], summary')].filter((node) => node.offsetParent !== null || node === document.activeElement);
  }

  function wireDetail() {
    document.getElementById('detail-close').addEventListener('click', closeDetail);
    backdrop.addEventListener('click', (event) => {
      if (event.target === backdrop) closeDetail();
    });
    document.addEventListener('keydown', (event) => {
      if (backdrop.hidden) return;
      if (event.key === 'Escape') {
        closeDetail();
        return;
      }
      // The focus stays inside the open dialog.
      if (event.key === 'Tab') {
        const nodes = focusable();
        if (nodes.length === 0) return;
        const first = nodes[0];
        const last = nodes[nodes.length - 1];
        const inside = detail.contains(document.activeElement);
        if (event.shiftKey && (document.activeElement === first || !inside)) {
          event.preventDefault();
          last.focus();
        } else if (!event.shiftKey && (document.activeElement === last || !inside)) {
          event.preventDefault();
          first.focus();
        }
      }
    });
    document.addEventListener('focusin', (event) => {
      if (!backdrop.hidden && !detail.contains(event.target)) document.getElementById('detail-close').focus();
    });
  }

  // ----- Start --------------------------------------------------------------------------

  function applyAddress() {
    if (location.hash === appliedAddress) return;
    appliedAddress = location.hash;
    const before = addressOf(Object.assign({}, state, { file: null }));
    Object.assign(state, readAddress());
    // Only the detail changed (Back or Forward around it): the table stays as it is.
    if (addressOf(Object.assign({}, state, { file: null })) !== before || lastMask === null) showView(lastMask === null);
    const index = state.file === null ? undefined : indexOfPath.get(state.file);
    if (index === undefined) {
      state.file = null;
      hideDetail();
    } else {
      openDetail(index, true);
    }
    pushedDetail = state.file !== null && Boolean(history.state && history.state.detail);
  }

  if (hasUnits) for (const id of ['chart-units', 'chart-unit-lines']) document.getElementById(id).hidden = false;
  drawHeader();
  measureCharts();
  drawCommentChart();
  buildTriage();
  buildTable();
  wireDetail();
  applyAddress();
  window.addEventListener('popstate', applyAddress);
  window.addEventListener('hashchange', applyAddress);
  document.documentElement.setAttribute('data-ready', 'true');
})();

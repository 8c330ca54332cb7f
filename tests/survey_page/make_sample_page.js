// Builds a survey page from a JSON document, packed as the survey's HTML writer packs it.
// node make_sample_page.js DOCUMENT TEXTS OUTPUT
'use strict';
const fs = require('fs');
const path = require('path');

const pageDir = path.join(__dirname, '..', '..', 'survey', 'page');
const [documentFile, textsFile, output] = process.argv.slice(2);
const doc = JSON.parse(fs.readFileSync(documentFile, 'utf8'));
const texts = JSON.parse(fs.readFileSync(textsFile, 'utf8'));

const strings = [];
const stringIndex = new Map();
const shapes = [];
const shapeIndex = new Map();

function typeOf(v) {
  if (v === null) return 'z';
  if (v === true) return 't';
  if (v === false) return 'f';
  if (typeof v === 'string') return 's';
  if (typeof v === 'number') return 'n';
  return 'c';
}
function shapeId(shape) {
  const key = JSON.stringify(shape);
  if (!shapeIndex.has(key)) { shapeIndex.set(key, shapes.length); shapes.push(shape); }
  return shapeIndex.get(key);
}
function pack(v) {
  const t = typeOf(v);
  if (t === 's') {
    if (!stringIndex.has(v)) { stringIndex.set(v, strings.length); strings.push(v); }
    return String(stringIndex.get(v));
  }
  if (t === 'n') return JSON.stringify(v);
  const items = Array.isArray(v) ? v : Object.values(v);
  const types = items.map(typeOf);
  let shape;
  if (Array.isArray(v)) {
    const same = types.length > 0 && types.every((x) => x === types[0]) && 'snc'.includes(types[0]);
    shape = { t: same ? '*' + types[0] : types.join('') };
  } else {
    shape = { k: Object.keys(v), t: types.join('') };
  }
  const parts = [String(shapeId(shape))];
  items.forEach((item, i) => { if ('snc'.includes(types[i])) parts.push(pack(item)); });
  return '[' + parts.join(',') + ']';
}
const escape = (text) => text.replace(/</g, '\\u003c').replace(/>/g, '\\u003e').replace(/&/g, '\\u0026');

const header = { program: doc.program, version: doc.version, options: doc.options };
const packedFiles = '[' + doc.files.map(pack).join(',\n') + ']';
const info = { generated: process.env.GENERATED || '2024-05-01 12:00:00 UTC', texts };
const tables = { strings, shapes, totals: doc.totals };

const read = (name) => fs.readFileSync(path.join(pageDir, name), 'utf8');
const page = read('page.html')
  .replace('@@page.css@@', () => read('page.css'))
  .replace('@@page.js@@', () => read('page.js'))
  .replace('@@info@@', () => escape(JSON.stringify(info)))
  .replace('@@header@@', () => escape(JSON.stringify(header)))
  .replace('@@files@@', () => escape(packedFiles))
  .replace('@@tables@@', () => escape(JSON.stringify(tables)));
fs.writeFileSync(output, page);

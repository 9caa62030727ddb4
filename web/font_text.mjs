// The characters the game can draw, for subsetting the fonts the page
// carries: printable ASCII (numbers, names and every label), and whatever
// else the sources and content files hold. Comments count too: a few glyphs
// too many cost less than a label that draws blanks.
//
//   node web/font_text.mjs OUT_FILE FOLDER...
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTextFiles = /\.(cpp|h|json)$/;

/// Printable ASCII, then each other character of the texts once, in code point order.
export function glyphText(texts) {
  const extra = new Set();
  for (const text of texts)
    for (const character of text) {
      const code = character.codePointAt(0);
      // Past ASCII and its control characters; a byte-order mark is no glyph.
      if (code > 0x9f && code !== 0xfeff) extra.add(character);
    }
  let ascii = '';
  for (let code = 0x20; code <= 0x7e; ++code) ascii += String.fromCodePoint(code);
  return ascii + [...extra].sort((a, b) => a.codePointAt(0) - b.codePointAt(0)).join('');
}

function* textFiles(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) yield* textFiles(path);
    else if (kTextFiles.test(entry.name)) yield path;
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [out, ...folders] = process.argv.slice(2);
  if (!out || folders.length === 0) {
    console.error('usage: font_text.mjs OUT_FILE FOLDER...');
    process.exit(2);
  }
  const texts = folders.flatMap((folder) => [...textFiles(folder)].map((file) => readFileSync(file, 'utf8')));
  writeFileSync(out, glyphText(texts));
}

// Stamps a built page with its build: writes index.html and service-worker.js into the page's
// folder from their sources, with the build's hash (of every file the page serves) in place of
// @MINIGAMES_BUILD@ and the .js and .wasm's hashes for the page's and the worker's integrity
// checks. Run by the web build after minigames.js and .wasm are linked and the manifest and icons
// are copied beside them.
//
// Usage: node stamp-build.mjs SOURCE_DIR PAGE_DIR   (SOURCE_DIR holds index.html and
// service-worker.js)
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync, readdirSync } from 'node:fs';
import path from 'node:path';

const [sourceDir, pageDir] = process.argv.slice(2);
if (!sourceDir || !pageDir) {
  console.error('usage: node stamp-build.mjs SOURCE_DIR PAGE_DIR');
  process.exit(2);
}

const sources = ['index.html', 'service-worker.js'];
const read = (dir, file) => readFileSync(path.join(dir, file));
const integrity = (bytes) => `sha384-${createHash('sha384').update(bytes).digest('base64')}`;

// Every file the page serves, in a fixed order: the sources before stamping, the rest as built.
const served = [
  ...sources.map((file) => [file, read(sourceDir, file)]),
  ...['minigames.js', 'minigames.wasm', 'manifest.webmanifest'].map((file) => [file, read(pageDir, file)]),
  ...readdirSync(path.join(pageDir, 'icons'))
    .sort()
    .map((file) => [`icons/${file}`, read(pageDir, `icons/${file}`)]),
];
const hash = createHash('sha256');
for (const [file, bytes] of served) hash.update(`${file}\0${bytes.length}\0`).update(bytes);
const build = hash.digest('hex').slice(0, 16);

const stamps = {
  '@MINIGAMES_BUILD@': build,
  '@MINIGAMES_JS_INTEGRITY@': integrity(read(pageDir, 'minigames.js')),
  '@MINIGAMES_WASM_INTEGRITY@': integrity(read(pageDir, 'minigames.wasm')),
};
for (const file of sources) {
  let text = read(sourceDir, file).toString('utf8');
  for (const [stamp, value] of Object.entries(stamps)) text = text.replaceAll(stamp, value);
  writeFileSync(path.join(pageDir, file), text);
}

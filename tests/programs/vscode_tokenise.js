// Driven by vscode_test.py: the TextMate grammar tokenised by the library VS
// Code itself uses, one JSON line of [text, scopes] pairs per program line.
const fs = require('fs');
const path = require('path');
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const [grammarPath, programPath] = process.argv.slice(2);
const wasm = fs.readFileSync(path.join(path.dirname(require.resolve('vscode-oniguruma')), 'onig.wasm'));
const onigLib = oniguruma.loadWASM(wasm.buffer).then(() => ({
  createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
  createOnigString: (text) => new oniguruma.OnigString(text),
}));
const registry = new textmate.Registry({
  onigLib,
  loadGrammar: async () => textmate.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath),
});
registry.loadGrammar('source.morvantex').then((grammar) => {
  let state = textmate.INITIAL;
  for (const line of fs.readFileSync(programPath, 'utf8').split('\n')) {
    const result = grammar.tokenizeLine(line, state);
    console.log(JSON.stringify(result.tokens.map((t) => [line.substring(t.startIndex, t.endIndex), t.scopes])));
    state = result.ruleStack;
  }
});

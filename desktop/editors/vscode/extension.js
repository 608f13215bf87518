// The MORVANTEX extension's client: it starts morvantex-language-server for
// programs (diagnostics, completion, hover, signature help, definitions,
// references, symbols, formatting) and morvantex-debug-adapter for the
// "morvantex" debug type. Both are found on PATH unless the settings name them.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function setting(name, fallback) {
  const value = vscode.workspace.getConfiguration('morvantex').get(name);
  return value && value.length > 0 ? value : fallback;
}

function activate(context) {
  const command = setting('languageServer', 'morvantex-language-server');
  client = new LanguageClient('morvantex', 'MORVANTEX',
    { run: { command }, debug: { command } },
    { documentSelector: [{ scheme: 'file', language: 'morvantex' }] });
  client.start();
  context.subscriptions.push(vscode.debug.registerDebugAdapterDescriptorFactory('morvantex', {
    createDebugAdapterDescriptor() {
      return new vscode.DebugAdapterExecutable(setting('debugAdapter', 'morvantex-debug-adapter'));
    },
  }));
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };

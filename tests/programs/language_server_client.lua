-- Driven by language_server_test.py: Neovim's own LSP client opens a program
-- with the language server and writes what the server answered as JSON.
local server = os.getenv('MVX_SERVER')
local program = os.getenv('MVX_PROGRAM')
local out = os.getenv('MVX_OUT')
local patience = 60000

local results = {}
local function run()
  vim.cmd('edit ' .. vim.fn.fnameescape(program))
  local buf = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({ name = 'morvantex', cmd = { server }, root_dir = vim.fn.getcwd() })
  vim.lsp.buf_attach_client(buf, client)
  vim.wait(patience, function() return #vim.diagnostic.get(buf) > 0 end, 20)
  results.diagnostics = {}
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    table.insert(results.diagnostics, { line = d.lnum, col = d.col, severity = d.severity, message = d.message })
  end
  local uri = vim.uri_from_bufnr(buf)
  local function ask(method, line, character, extra)
    local params = { textDocument = { uri = uri }, position = { line = line, character = character } }
    for k, v in pairs(extra or {}) do params[k] = v end
    local answers = vim.lsp.buf_request_sync(buf, method, params, patience) or {}
    local answer = answers[client] or {}
    return { result = answer.result, error = answer.error }
  end
  results.completion = ask('textDocument/completion', 2, 0)
  results.hover = ask('textDocument/hover', 5, 2)
  results.signature = ask('textDocument/signatureHelp', 5, 17)
  results.definition = ask('textDocument/definition', 3, 7)
  results.references = ask('textDocument/references', 2, 1, { context = { includeDeclaration = true } })
  results.symbols = ask('textDocument/documentSymbol', 0, 0)
  results.formatting = ask('textDocument/formatting', 0, 0, { options = { tabSize = 2, insertSpaces = true } })
  results.past_end = ask('textDocument/hover', 500, 0)
  -- Typing fixes the error: the diagnostics follow the text.
  vim.api.nvim_buf_set_lines(buf, 4, 5, false, { 'PRINT 3' })
  vim.wait(patience, function()
    for _, d in ipairs(vim.diagnostic.get(buf)) do
      if d.severity == vim.diagnostic.severity.ERROR then return false end
    end
    return true
  end, 20)
  results.after_edit = #vim.diagnostic.get(buf, { severity = vim.diagnostic.severity.ERROR })
  vim.lsp.stop_client(client)
end

local ok, failure = pcall(run)
if not ok then results.failure = tostring(failure) end
vim.fn.writefile({ vim.fn.json_encode(results) }, out)
vim.cmd('qa!')

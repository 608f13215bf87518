local n = 0
local s = ""
for r = 1, 200 do
  s = ""
  for i = 1, 5000 do
    s = s .. "w" .. tostring((i * 37 + r) % 1000) .. " "
  end
  for i = 1, 300 do
    local w = "w" .. tostring((i * 13) % 1000) .. " "
    local p = string.find(s, w, 1, true)
    if p then n = n + p + #string.sub(s, p + 1, p + 3) end
  end
end
print(#s)
print(string.format("%.0f", n))

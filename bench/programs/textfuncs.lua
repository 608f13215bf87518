local n = 0
for i = 1, 2400000 do
  local s = "item " .. tostring(i + 1000000) .. " ok"
  local t = string.upper(s)
  n = n + string.find(t, "OK", 1, true) + tonumber(string.sub(t, 6, 12))
end
print(string.format("%.0f", n))

local s = ""
local n = 0
for i = 1, 9000000 do
  local k = i - 10 * math.floor(i / 10) + 1
  s = string.sub(s .. string.sub("ABCDEFGHIJ", k, k), 1, 40)
  n = n + #s
end
print(string.format("%.0f", n))

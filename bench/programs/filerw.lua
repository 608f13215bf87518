local f = io.open("bench-file.txt", "w")
for i = 1, 1000000 do
  f:write("record " .. i .. " value " .. (i * 13) % 977, "\n")
end
f:close()
local count, n = 0, 0
f = io.open("bench-file.txt", "r")
for l in f:lines() do
  count = count + 1
  local p = string.find(l, "value", 1, true)
  n = n + tonumber(string.sub(l, p + 6)) + #l
end
f:close()
os.remove("bench-file.txt")
print(count)
print(string.format("%.0f", n + count))

local a = {}
local s = 0
local i
local function add()
  s = s + a[i]
end
for k = 1, 1000 do
  a[k] = k * 2
end
for r = 1, 20000 do
  for k = 1, 1000 do
    i = k
    add()
  end
end
print(string.format("%.0f", s))

local a = {}
for i = 1, 100 do
  a[i] = {}
end
local s = 0
for r = 1, 1500 do
  for i = 1, 100 do
    for j = 1, 100 do
      a[i][j] = i + j * 2
    end
  end
  for i = 1, 100 do
    for j = 1, 100 do
      s = s + a[i][j]
    end
  end
end
print(string.format("%.0f", s))

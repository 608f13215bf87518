local a, flag = {}, {}
local count, s = 0, 0
for r = 1, 12 do
  local x = r
  for i = 1, 3000 do
    x = (x * 1103 + 12345) % 65536
    a[i] = x
  end
  for i = 2, 3000 do
    local v = a[i]
    local j = i - 1
    while j > 0 and a[j] > v do
      a[j + 1] = a[j]
      j = j - 1
    end
    a[j + 1] = v
  end
  for i = 1, 3000, 7 do
    s = s + a[i] * i
  end
  for i = 2, 200000 do
    flag[i] = 1
  end
  for i = 2, 447 do
    if flag[i] == 1 then
      for j = i * i, 200000, i do
        flag[j] = 0
      end
    end
  end
  for i = 2, 200000 do
    count = count + flag[i]
  end
end
print(count)
print(string.format("%.0f", s + count))

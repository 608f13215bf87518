local x, y, dx, dy = {}, {}, {}, {}
local hits = 0
for k = 1, 100 do
  x[k] = math.sqrt(k) * 60
  y[k] = math.sqrt(k) * 45
  dx[k] = math.sqrt(k + 1) / 3
  dy[k] = math.sqrt(k + 2) / 4
end
for t = 1, 45000 do
  for k = 1, 100 do
    x[k] = x[k] + dx[k]
    y[k] = y[k] + dy[k]
    if x[k] < 0 or x[k] > 640 then dx[k] = 0 - dx[k] end
    if y[k] < 0 or y[k] > 480 then dy[k] = 0 - dy[k] end
    if x[k] > 300 and x[k] < 340 and y[k] > 220 and y[k] < 260 then hits = hits + 1 end
  end
end
print(hits)

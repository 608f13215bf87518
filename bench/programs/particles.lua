local x, y, vx, vy = {}, {}, {}, {}
local f = 0.5
local speed, s = 0, 0
for p = 1, 100 do
  x[p] = 320 + (p * 37) % 200 - 100
  y[p] = 240 + (p * 53) % 160 - 80
  vx[p] = (p * 7) % 11 - 5
  vy[p] = (p * 5) % 13 - 6
end
for t = 1, 100000 do
  for p = 1, 100 do
    local dx = x[p] - 320
    local dy = y[p] - 240
    vx[p] = vx[p] * 0.999 - dx * f * 0.01
    vy[p] = vy[p] * 0.999 - dy * f * 0.01
    x[p] = x[p] + vx[p]
    y[p] = y[p] + vy[p]
  end
  if t % 1000 == 0 then
    for p = 1, 100 do
      speed = speed + math.abs(vx[p]) + math.abs(vy[p])
    end
  end
end
for p = 1, 100 do
  s = s + x[p] + y[p]
end
print(string.format("%.15g", speed))
print(string.format("%.15g", s + speed))

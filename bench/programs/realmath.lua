local x, y = 0.0, 0.0
for i = 1, 12000000 do
  x = x + math.sqrt(i) / 3
  y = y + math.sin(i / 7) * math.cos(i * 0.001)
end
print(string.format("%.15g", x + y))

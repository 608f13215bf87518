local x = 0.0
for i = 1, 5000 do
  for j = 1, 5000 do
    x = x + (i * 1.5 - j / 4) * 0.5
  end
end
print(string.format("%.0f", x))

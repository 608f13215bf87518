local s = 0
local function step_sum(k)
  s = s + k * 2
end
local i = 0
while i < 10000000 and s >= 0 do
  i = i + 1
  step_sum(i)
end
print(string.format("%.0f", s))

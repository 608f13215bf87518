local op, arg = {}, {}
op[1] = 1; arg[1] = 0
op[2] = 2; arg[2] = 3000000
op[3] = 3; arg[3] = 3
op[4] = 4; arg[4] = 0
op[5] = 5; arg[5] = 1000003
op[6] = 6; arg[6] = 5
op[7] = 7; arg[7] = 1
op[8] = 8; arg[8] = 3
op[9] = 9; arg[9] = 0
local pc, a, b, c, running, steps = 1, 0, 0, 0, true, 0
while running do
  local o = op[pc]
  if o == 1 then
    a = arg[pc]
  elseif o == 2 then
    b = arg[pc]
  elseif o == 3 then
    a = a * arg[pc]
  elseif o == 4 then
    a = a + b + c
  elseif o == 5 then
    a = a % arg[pc]
  elseif o == 6 then
    if b % arg[pc] == 0 then c = c + 1 end
  elseif o == 7 then
    b = b - arg[pc]
  elseif o == 8 then
    if b > 0 then pc = arg[pc] - 1 end
  elseif o == 9 then
    running = false
  end
  pc = pc + 1
  steps = steps + 1
end
print(steps)
print(a + c)

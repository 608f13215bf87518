local primes, digits = 0, 0
for n = 2, 600000 do
  local prime = 1
  local d = 2
  while d * d <= n and prime == 1 do
    if n % d == 0 then prime = 0 end
    d = d + 1
  end
  primes = primes + prime
  local k = n
  while k > 0 do
    digits = digits + k % 10
    k = k // 10
  end
end
print(primes)
print(string.format("%.0f", digits + primes * 100000000))

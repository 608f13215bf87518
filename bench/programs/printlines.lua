for i = 1, 1000000 do
  print("line " .. i .. " " .. (i * 7) % 1000)
end

FILE_OPEN_WRITE 1, "no/such/folder/x.txt"
FILE_WRITE 1, "a"
FILE_WRITELN 1, "b"
FILE_WRITEBUF 1, "c", 4
FILE_CLOSE 1
FILE_OPEN_APPEND 2, "no/such/folder/y.txt"
FILE_CLOSE 2

# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=IDENTIFIER -P EmbedFile.cmake:
# a C++ source holding the bytes of INPUT as mvx::NAME and mvx::NAME_Size.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
file(SIZE ${INPUT} size)
file(WRITE ${OUTPUT} "// Made from ${INPUT} by EmbedFile.cmake.\nnamespace mvx {\n"
  "extern const unsigned char ${NAME}[] = {${bytes}};\n"
  "extern const int ${NAME}_Size = ${size};\n}  // namespace mvx\n")

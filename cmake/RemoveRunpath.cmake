# cmake -DFILE=ELF -P RemoveRunpath.cmake: FILE searches no folder of its own
# for libraries.
file(RPATH_REMOVE FILE "${FILE}")

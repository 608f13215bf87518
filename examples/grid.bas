' grid.bas: a small table editor. Type into the cells, then Save; Load
' reads the file back. The file holds the row and column counts, then one
' cell per line; it lies among the temporary files, named after this run.
DIM FILE$
FILE$ = "/tmp/morvantex-grid-" + STR$(HANDLE_APPLICATION) + ".txt"
LABEL SAVE_IT, LOAD_IT
CAPTION 0, "Grid editor"
GRID 1 : LEFT 1, 10 : TOP 1, 10 : WIDTH 1, 420 : HEIGHT 1, 180
GRID_ROW 1, 6 : GRID_COLUMN 1, 4
GRID_WRITE 1, 1, 2, "Item" : GRID_WRITE 1, 1, 3, "Count" : GRID_WRITE 1, 1, 4, "Price"
GRID_WRITE 1, 2, 2, "Apples" : GRID_WRITE 1, 2, 3, "12" : GRID_WRITE 1, 2, 4, "0.50"
BUTTON 2 : CAPTION 2, "Save" : LEFT 2, 10 : TOP 2, 200
BUTTON 3 : CAPTION 3, "Load" : LEFT 3, 95 : TOP 3, 200
ALPHA 4 : LEFT 4, 180 : TOP 4, 205 : WIDTH 4, 250
ON_CLICK 2, SAVE_IT
ON_CLICK 3, LOAD_IT
END

SAVE_IT:
GRID_SAVE 1, 6, 4, FILE$
CAPTION 4, "Saved to " + FILE$
RETURN

LOAD_IT:
IF FILE_EXISTS(FILE$) = 1 THEN GRID_LOAD 1, FILE$ : CAPTION 4, "Loaded"
RETURN

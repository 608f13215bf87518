' spreadsheet.bas: fills a sheet of LibreOffice Calc with a small table and a
' total, reads the total back and saves the workbook as .xlsx and .ods.
DIM R%, NAME$, QTY, COST, BOOK$
DATA "Apples", 12, 0.5, "Pears", 7, 0.8, "Plums", 20, 0.25
PRINT "Starting the spreadsheet..."
EXCEL_START
EXCEL_FILE_NEW 1
EXCEL_WRITE "A1", "Fruit" : EXCEL_WRITE "B1", "Count" : EXCEL_WRITE "C1", "Price" : EXCEL_WRITE "D1", "Total"
FOR R% = 2 TO 4
  READ NAME$
  READ QTY
  READ COST
  EXCEL_WRITE_MATRIX R%, 1, NAME$
  EXCEL_WRITE_MATRIX R%, 2, STR$(QTY)
  EXCEL_WRITE_MATRIX R%, 3, STR$(COST)
  EXCEL_WRITE_MATRIX_FORMULA R%, 4, "=B" + STR$(R%) + "*C" + STR$(R%)
NEXT R%
EXCEL_WRITE "A5", "All"
EXCEL_WRITE_FORMULA "D5", "=SUM(D2:D4)"
PRINT "Total of the fruit: " + EXCEL_READ$("D5")
PRINT "Computed by " + EXCEL_READ_FORMULA$("D5")
' Saved among the temporary files, named after this run.
BOOK$ = "/tmp/morvantex-fruit-" + STR$(HANDLE_APPLICATION)
EXCEL_FILE_SAVE 1, BOOK$ + ".xlsx"
EXCEL_FILE_SAVE 1, BOOK$ + ".ods"
PRINT "Saved " + BOOK$ + ".xlsx and .ods"
EXCEL_FILE_CLOSE 1
EXCEL_STOP

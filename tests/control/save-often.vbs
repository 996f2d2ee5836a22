' Usage: save-often.vbs FILE PAGES TIMES
' Saves a document of PAGES empty pages to FILE, TIMES times over, and prints "saved" or the error of each save.

Option Explicit
Dim pdf, i

Set pdf = CreateObject("FolvaneX.PDFDoc")
For i = 1 To CInt(WScript.Arguments(1))
    pdf.AddPage i
Next

On Error Resume Next
For i = 1 To CInt(WScript.Arguments(2))
    Err.Clear
    pdf.SaveToFile WScript.Arguments(0)
    If Err.Number = 0 Then
        WScript.Echo "saved"
    Else
        WScript.Echo Err.Description
    End If
Next

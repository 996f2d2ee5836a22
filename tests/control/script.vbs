' Prints what a script sees of the control, for run-scripts to compare.

Option Explicit
Dim pdf, picture

On Error Resume Next
Set pdf = CreateObject("FolvaneX.PDFDoc")
If Err.Number <> 0 Then
    WScript.Echo "not registered"
    WScript.Quit
End If

pdf.AddImageFile "missing.png"
WScript.Echo Hex(Err.Number) & "|" & Err.Source & "|" & Err.Description
On Error GoTo 0

' A variable arrives by reference, and this one is an array of VARIANTs: a WBMP file of 8 by 1 pixels.
picture = Array(0, 0, 8, 1, 170)
WScript.Echo "width " & pdf.ImageWidth(pdf.AddImageBytes(picture))

' Usage: script.vbs FOLDER
' Prints what a script sees of the control, for run-scripts to compare, and saves information.pdf in the empty FOLDER.

Option Explicit
Dim pdf, picture, folder, name

On Error Resume Next
Set pdf = CreateObject("FolvaneX.PDFDoc")
If Err.Number <> 0 Then
    WScript.Echo "not registered"
    WScript.Quit
End If

pdf.AddImageFile "missing.png"
WScript.Echo Hex(Err.Number) & "|" & Err.Source & "|" & Err.Description
On Error GoTo 0

' A variable arrives by reference, and this one is an array of VARIANTs: a BMP file of 8 by 1 pixels.
picture = Array(66, 77, 36, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 12, 0, 0, 0, 8, 0, 1, 0, 1, 0, 1, 0, _
    0, 0, 0, 255, 255, 255, 170, 0, 0, 0)
WScript.Echo "width " & pdf.ImageWidth(pdf.AddImageBytes(picture))

' A name without a file is refused, and nothing is written: a folder, spaces, and the folder itself or the one above.
folder = WScript.Arguments(0)
CreateObject("WScript.Shell").CurrentDirectory = folder
pdf.AddPage 0
On Error Resume Next
For Each name In Array(folder & "\", folder & "\   ", "   ", folder & "\.", folder & "\..")
    Err.Clear
    pdf.SaveToFile name
    WScript.Echo Hex(Err.Number) & "|" & Err.Source & "|" & Err.Description
Next
On Error GoTo 0

pdf.Title = "a" & vbLf & "b"
pdf.Subject = "one" & vbCr & "two"
pdf.Keywords = "first" & vbCrLf & "second"
pdf.SaveToFile "information"

' Writes an invoice with a logo, a ruled table, wrapped text and a link.
'
'     %windir%\SysWOW64\cscript invoice.vbs [OUTPUT.pdf [REGULAR.ttf BOLD.ttf]]
'
' Wrapping, alignment and links need TrueType fonts. Without arguments, the script takes Arial.

Option Explicit

Const psA4_P = 1, umMillimeters = 3, taLeft = 0, taRight = 2

' Positions are in millimetres from the bottom-left corner of the page.
Const LeftEdge = 20, QuantityEdge = 134, PriceEdge = 160, RightEdge = 190, Padding = 3
Const TaxRate = 0.2

Dim Ink, Grey, Teal, Tint
Ink = RGB(33, 41, 54)
Grey = RGB(108, 117, 130)
Teal = RGB(22, 128, 132)
Tint = RGB(226, 241, 241)

Dim files, pdf, output, regular, bold, y, net
Set files = CreateObject("Scripting.FileSystemObject")
Set pdf = CreateObject("FolvaneX.PDFDoc")
output = Argument(0, "invoice.pdf")
regular = LoadFont(Argument(1, WindowsFont("arial.ttf")))
bold = LoadFont(Argument(2, WindowsFont("arialbd.ttf")))

pdf.Title = "Invoice 1042"
pdf.Author = "Fellside Joinery"
pdf.DefaultPageSize = psA4_P
pdf.Units = umMillimeters
pdf.AddPage 0
' A page is drawn in the order of its placements, so the shapes lie beneath everything else.
pdf.ApplyResource 1, pdf.CreateGraphic()

WriteLetterhead
y = 200
net = 0
WriteTableHead
WriteItem "Oak bookcase", "Quarter-sawn oak, 180 by 90 cm, with five adjustable shelves and a panelled back, " & _
    "finished in hard wax oil.", 1, 1240
WriteItem "Sash window repair", "New cords, parting beads and draught strips.", 4, 165
WriteItem "Window seat", "Painted tulipwood with a hinged lid, scribed to the bay and fitted on site. " & _
    "The cushion is not included.", 1, 580
WriteItem "Delivery and fitting", "Two joiners, by the hour.", 6, 48.5
WriteTotals
WriteTerms

pdf.SaveToFile output


Sub WriteLetterhead
    Dim logo, placement
    logo = pdf.AddImageFile(files.BuildPath(files.GetParentFolderName(WScript.ScriptFullName), "logo.gif"))
    placement = pdf.ApplyResource(1, logo)
    pdf.ScaleObject 1, placement, 100 * 20 / pdf.ImageWidth(logo)
    pdf.Locate 1, placement, LeftEdge, 277

    BeginText LeftEdge + 25, 274, taLeft
    AddLine "Fellside Joinery", bold, 18, Ink
    AddLine "4 Mill Lane, Tarnwell", regular, 10, Grey

    BeginText RightEdge, 276, taRight
    AddLine "Invoice", bold, 26, Teal

    BeginText LeftEdge, 238, taLeft
    AddLine "BILLED TO", bold, 8, Grey
    AddLine "The Old Reading Room" & vbLf & "12 Market Square" & vbLf & "Tarnwell", regular, 11, Ink

    BeginText RightEdge, 238, taRight
    AddLine "INVOICE 1042", bold, 8, Grey
    AddLine "Issued 3 March" & vbLf & "Due 2 April", regular, 11, Ink
End Sub

Sub WriteTableHead
    Band LeftEdge, 9, Teal
    Cell LeftEdge + Padding, taLeft, "Item", bold, vbWhite
    Cell QuantityEdge, taRight, "Quantity", bold, vbWhite
    Cell PriceEdge, taRight, "Price", bold, vbWhite
    Cell RightEdge - Padding, taRight, "Amount", bold, vbWhite
    y = y - 9
End Sub

Sub WriteItem(title, details, quantity, price)
    Cell QuantityEdge, taRight, CStr(quantity), regular, Ink
    Cell PriceEdge, taRight, Money(price), regular, Ink
    Cell RightEdge - Padding, taRight, Money(quantity * price), regular, Ink
    net = net + quantity * price

    ' The row is as high as its wrapped description.
    Cell LeftEdge + Padding, taLeft, title, bold, Ink
    pdf.TextMaxWidth = 90
    AddLine details, regular, 9, Grey
    y = y - pdf.TextBlockHeight - 2 * Padding
    pdf.LineColor = RGB(205, 212, 220)
    pdf.DrawLine LeftEdge, y, RightEdge, y
End Sub

Sub WriteTotals
    y = y - Padding
    WriteTotal "Subtotal", net, regular
    WriteTotal "VAT at " & 100 * TaxRate & "%", net * TaxRate, regular
    y = y - 1
    Band QuantityEdge - 14, 9, Tint
    WriteTotal "Total due", net * (1 + TaxRate), bold
End Sub

Sub WriteTotal(label, amount, font)
    Cell PriceEdge, taRight, label, font, Ink
    Cell RightEdge - Padding, taRight, Money(amount), font, Ink
    y = y - 7
End Sub

Sub WriteTerms
    BeginText LeftEdge, 50, taLeft
    pdf.TextMaxWidth = RightEdge - LeftEdge
    AddLine "Thank you for your order", bold, 11, Ink
    AddLine "Please pay within 30 days and quote the invoice number. Our work is guaranteed for ten years; timber " & _
        "moves with the seasons, and we will gladly ease any door or lid that sticks. You can pay online at ", _
        regular, 9, Grey
    pdf.LinkFont = regular
    pdf.LinkSize = 9
    pdf.LinkColor = Teal
    pdf.AppendText = True
    pdf.WriteLink "tarnwell.example/pay", "https://tarnwell.example/pay"
    pdf.AppendText = False
End Sub

' A text hangs from its position: from its top-left corner, or its top-right one if it is right-aligned.
Sub BeginText(x, top, align)
    Dim placement
    placement = pdf.ApplyResource(1, pdf.CreateText())
    pdf.Locate 1, placement, x, top
    pdf.TextAlign = align
    pdf.TextLineSpacing = 45
End Sub

Sub AddLine(text, font, size, color)
    pdf.TextFont = font
    pdf.TextSize = size
    pdf.TextColor = color
    pdf.WriteText text
End Sub

Sub Cell(x, align, text, font, color)
    BeginText x, y - 2.2, align
    AddLine text, font, 10, color
End Sub

Sub Band(x, height, color)
    pdf.LineColor = color
    pdf.FillColor = color
    pdf.Rectangle x, y, RightEdge, y - height
End Sub

Function Money(amount)
    Money = Chr(163) & FormatNumber(amount, 2)
End Function

Function LoadFont(file)
    Dim font
    font = pdf.AddFont(file)
    If font = 0 Then Err.Raise vbObjectError, "invoice.vbs", "Cannot use the font " & file
    pdf.EmbedFont(font) = True
    LoadFont = font
End Function

Function WindowsFont(name)
    Const WindowsFolder = 0
    WindowsFont = files.BuildPath(files.GetSpecialFolder(WindowsFolder).Path, "Fonts\" & name)
End Function

Function Argument(index, fallback)
    Argument = fallback
    If index < WScript.Arguments.Count Then Argument = WScript.Arguments.Item(index)
End Function

# Coefficient list window of Selvodan; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='フィルタ係数値', width=400, height=650, left=0, top=0)

CONTROLS = [
    control('TLabel', 'Label1', (50, 5, 120, 20), text='係数量子化前', fontPx=15),
    control('TLabel', 'Label2', (250, 5, 120, 20), text='係数量子化後', fontPx=15),
    control('TListBox', 'ListBox1', (0, 30, 200, 560), color='clBtnFace', fontPx=13),
    control('TListBox', 'ListBox2', (200, 30, 200, 560), color='clBtnFace', fontPx=13),
    control('TImage', 'Image1', (10, 595, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N1', '閉じる'),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'Form2Paint N1Click'

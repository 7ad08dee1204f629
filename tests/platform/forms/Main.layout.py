# A window with one control of each kind, for the platform's own tests.
FORM = dict(name='MainForm', caption='TestMain', width=320, height=240)
CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 10, 100, 80)),
    control('TImage', 'Image1', (10, 10, 100, 80)),
    control('TPaintBox', 'PaintBox2', (150, 10, 100, 80)),
    control('TScrollBar', 'ScrollBar1', (10, 100, 200, 17), vertical=False, min=0, max=100, position=50),
    control('TLabel', 'Label1', (10, 125, 80, 20), text='初期値', fontPx=20, fontBold=True),
    control('TButton', 'Button1', (100, 125, 80, 24), text='実行'),
    control('TEdit', 'Edit1', (190, 125, 80, 24), text='1'),
    control('TListBox', 'ListBox1', (10, 155, 90, 60), color='clBtnFace'),
    control('TRadioGroup', 'RadioGroup1', (110, 155, 180, 40), title='選択', items=['A', 'B', 'C'], columns=3, itemIndex=1),
    control('TImage', 'Image2', (210, 185, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='テキスト|*.txt;*.csv'),
]
MENU = [
    ('action', 'N1', '終了'),
    ('menu', 'N2', 'ヘルプ', [('action', 'N3', '使用方法')]),
]

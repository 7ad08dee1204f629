# Window of Mirvastel; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Mirvastel', width=950, height=585)

FIELD_X = (60, 145, 235, 320, 405, 492, 580, 665, 750, 838)
MARK_X = (40, 125, 215, 300, 385, 470, 560, 645, 730, 815)
MARK_NUMBERS = (1, 2, 3, 4, 5, 8, 9, 10, 11, 12)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 10, 580, 240)),
    control('TPaintBox', 'PaintBox2', (30, 30, 540, 200)),
    control('TPaintBox', 'PaintBox3', (10, 250, 920, 240)),
    control('TPaintBox', 'PaintBox4', (30, 270, 880, 200)),
    control('TButton', 'Button1', (750, 30, 160, 30), text='解答チェック！', fontPx=21),
    control('TLabel', 'Label13', (600, 28, 140, 34), text='', fontPx=27),
    control('TPanel', 'Panel1', (590, 80, 320, 150), lowered=True, children=[
        control('TImage', 'Image2', (10, 10, 300, 130), stretch=True),
    ]),
    *[control('TEdit', f'Edit{k + 1}', (x, 500, 50, 24), text='', fontPx=13, color='clBtnFace')
      for k, x in enumerate(FIELD_X)],
    *[control('TLabel', f'Label{number}', (x, 500, 20, 20), text='', fontPx=16)
      for number, x in zip(MARK_NUMBERS, MARK_X)],
    control('TImage', 'Image1', (10, 530, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N2', '問題更新'),
    ('action', 'N1', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N4', '使用方法'),
        ('action', 'N5', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    Form1Paint Button1Click Edit1Change Edit2Change Edit3Change Edit4Change Edit5Change
    Edit6Change Edit7Change Edit8Change Edit9Change Edit10Change N2Click N1Click N4Click
    N5Click
'''

# Window of Tovarelle; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Tovarelle', width=510, height=195)


def answer(label, edit, mark, name, x, y):
    # One answer: its name, the field and the mark label beside it.
    return [
        control('TLabel', label, (x, y, 30, 26), text=name, fontPx=21),
        control('TEdit', edit, (x + 30, y, 100, 27), color='clBtnFace', fontPx=16),
        control('TLabel', mark, (x + 140, y, 26, 26), text='', fontPx=21),
    ]


CONTROLS = [
    control('TLabel', 'Label2', (10, 15, 300, 26), text='', fontPx=21),
    *answer('Label1', 'Edit1', 'Label4', 'a=', 20, 50),
    *answer('Label3', 'Edit2', 'Label5', 'b=', 250, 50),
    *answer('Label7', 'Edit3', 'Label8', 'A=', 20, 100),
    *answer('Label9', 'Edit4', 'Label10', 'B=', 250, 100),
    control('TLabel', 'Label6', (180, 145, 160, 40), text='', fontPx=32),
    control('TButton', 'Button1', (350, 150, 140, 25), text='解答チェック！', fontPx=19),
    control('TImage', 'Image1', (10, 140, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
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
HANDLERS = 'Form1Paint Button1Click N1Click N2Click N4Click N5Click'

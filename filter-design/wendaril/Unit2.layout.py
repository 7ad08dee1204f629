# Window of Wendaril; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Wendaril', width=850, height=640)


def label(name, text, x, y, w, h=20, px=16, bold=True):
    return control('TLabel', name, (x, y, w, h), text=text, fontPx=px, fontBold=bold)


CONTROLS = [
    control('TPaintBox', 'PaintBox7', (10, 10, 310, 310)),
    control('TPaintBox', 'PaintBox3', (330, 20, 500, 120)),
    control('TPaintBox', 'PaintBox4', (350, 20, 460, 100)),
    control('TPaintBox', 'PaintBox5', (330, 160, 500, 120)),
    control('TPaintBox', 'PaintBox6', (350, 160, 460, 100)),
    control('TPaintBox', 'PaintBox1', (330, 310, 500, 250)),
    control('TPaintBox', 'PaintBox2', (350, 310, 460, 220)),
    control('TPanel', 'Panel1', (10, 330, 165, 220), bevelWidth=2, children=[
        label('Label1', 'r=0.90', 10, 10, 60, bold=False),
        label('Label2', 'f0=0.25', 75, 10, 80, bold=False),
        control('TScrollBar', 'ScrollBar1', (25, 40, 20, 160), vertical=True, min=1, max=30, position=10,
                pageStep=0, handCursor=True),
        control('TScrollBar', 'ScrollBar2', (95, 40, 20, 160), vertical=True, min=0, max=99, position=50,
                pageStep=0, handCursor=True),
    ]),
    control('TListBox', 'ListBox1', (180, 330, 140, 220), color='clBtnFace', fontPx=13, fontBold=True),
    label('Label4', 'ノッチの個数', 10, 575, 100),
    # A drop-down list: one of its entries is always chosen.
    control('TComboBox', 'ComboBox1', (10, 600, 120, 24), color='clBtnFace', fontPx=15, fontBold=True,
            items=[''] + [str(n) for n in range(1, 21)], itemIndex=1),
    label('Label5', 'f0', 150, 600, 24),
    label('Label6', 'ノッチ周波数', 180, 575, 100),
    control('TEdit', 'Edit2', (180, 600, 80, 24), text='', color='clBtnFace', fontPx=16, fontBold=True),
    control('TButton', 'Button2', (270, 600, 50, 25), text='設定'),
    control('TScrollBar', 'ScrollBar3', (325, 560, 510, 15), min=0, max=500, position=0, pageStep=0),
    label('Label3', 'サンプリング周波数', 350, 600, 146),
    control('TEdit', 'Edit1', (500, 600, 90, 24), text='1', color='clBtnFace', fontPx=16, fontBold=True),
    control('TButton', 'Button1', (600, 600, 50, 25), text='更新'),
    control('TLabel', 'Label7', (580, 3, 240, 15), text='Label7'),
    control('TLabel', 'Label8', (580, 143, 240, 15), text='Label8'),
    control('TLabel', 'Label9', (580, 290, 240, 15), text='Label9'),
    control('TImage', 'Image1', (735, 585, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='テキストファイル|*.txt'),
    control('TSaveDialog', 'SaveDialog2', filter='CSVファイル|*.csv'),
]

MENU = [
    ('action', 'N1', '振幅特性保存'),
    ('action', 'N3', 'フィルタ係数保存'),
    ('action', 'N4', '終了'),
    ('menu', 'N2', 'ヘルプ', [
        ('action', 'N5', '使用方法'),
        ('action', 'N6', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ComboBox1Change Button1Click
    Button2Click FormPaint N1Click N3Click N4Click N5Click N6Click
'''

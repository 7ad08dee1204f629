# Design window of Corvint (the main window): filter type, window, the order
# and edge bars of the two panels, the sampling frequency and the Design
# button.
FORM = dict(name='Form2', caption='Corvint', width=490, height=380, left=0, top=0, stayOnTop=True)


def text(name, caption, x, y, w=45, h=16, **p):
    return control('TLabel', name, (x, y, w, h), text=caption, fontPx=12, fontBold=True, **p)


def bar(name, x, y, maximum, position, minimum):
    return control('TScrollBar', name, (x, y, 20, 160), vertical=True, min=minimum, max=maximum,
                   position=position, pageStep=0)


CONTROLS = [
    control('TRadioGroup', 'RadioGroup2', (10, 10, 140, 80), title='フィルタタイプ',
            items=['LPF', 'HPF', 'BPF', 'BEF'], columns=2, itemIndex=0, fontPx=12, fontBold=True),
    control('TRadioGroup', 'RadioGroup1', (160, 10, 220, 80), title='窓関数',
            items=['矩形窓', 'ハニング窓', 'ハミング窓', 'ブラックマン窓'], columns=2, itemIndex=0,
            fontPx=12, fontBold=True),
    control('TButton', 'Button3', (390, 25, 90, 60), text='設計', fontPx=12, fontBold=True),
    control('TPanel', 'Panel1', (10, 100, 190, 225), children=[
        text('Label8', 'LPF・HPF', 60, 8, 70, fontColor='clGreen'),
        text('Label1', 'N=50', 20, 30, 60),
        text('Label2', 'fc=0.25', 100, 30, 85),
        text('Label3', '400', 15, 55, 30),
        text('Label4', '2', 25, 200, 20),
        text('Label5', '0.49', 95, 55, 45),
        text('Label6', '0.01', 95, 200, 45),
    ]),
    # The bars of the LPF/HPF panel lie on the window, over the panel.
    bar('ScrollBar1', 59, 152, 199, 175, 0),
    bar('ScrollBar2', 150, 152, 49, 25, 1),
    control('TPanel', 'Panel2', (220, 100, 260, 225), children=[
        text('Label15', 'BPF・BEF', 80, 8, 70, fontColor='clGreen'),
        text('Label9', 'N=50', 20, 30, 55),
        text('Label10', 'fc1=0.15', 80, 30, 80),
        text('Label19', 'fc2=0.35', 165, 30, 80),
        text('Label11', '400', 15, 55, 27),
        text('Label12', '2', 25, 200, 17),
        text('Label13', '0.49', 75, 55, 45),
        text('Label14', '0.01', 75, 200, 45),
        text('Label20', '0.49', 160, 55, 45),
        text('Label21', '0.01', 160, 200, 45),
        bar('ScrollBar3', 42, 52, 199, 175, 0),
        bar('ScrollBar4', 120, 52, 49, 35, 1),
        bar('ScrollBar5', 205, 52, 49, 15, 1),
    ]),
    text('Label7', 'サンプリング周波数', 130, 345, 130),
    control('TEdit', 'Edit1', (270, 340, 160, 24), text='1', color='clBtnFace', fontPx=12, fontBold=True),
    control('TButton', 'Button2', (440, 340, 40, 25), text='更新', fontPx=12, fontBold=True),
    control('TImage', 'Image1', (10, 325, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='テキストファイル|*.txt'),
    control('TSaveDialog', 'SaveDialog2', filter='CSVファイル|*.csv'),
]

MENU = [
    ('menu', 'N3', '振幅特性保存', [
        ('action', 'N4', 'リニア'),
        ('action', 'N5', 'デシベル'),
    ]),
    ('action', 'N2', 'フィルタ係数保存'),
    ('action', 'N1', '終了'),
    ('menu', 'N6', 'ヘルプ', [
        ('action', 'N7', '使用方法'),
        ('action', 'N8', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    Button2Click Button3Click FormPaint N2Click N4Click N5Click N1Click N7Click N8Click
'''

# Window of Brisquel; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Brisquel', width=1080, height=630)


def stage_panel(panel, x, title_name, title, r_name, r_text, f_name, f_text, r_bar, f_bar):
    return control('TPanel', panel, (x, 30, 180, 260), children=[
        control('TLabel', title_name, (10, 8, 160, 16), text=title, fontPx=13, fontBold=True),
        control('TLabel', r_name, (12, 38, 70, 16), text=r_text, fontPx=13, fontBold=True),
        control('TLabel', f_name, (82, 38, 90, 16), text=f_text, fontPx=13, fontBold=True),
        control('TScrollBar', r_bar, (25, 60, 20, 180), vertical=True, min=1, max=50, position=10, handCursor=True),
        control('TScrollBar', f_bar, (100, 60, 20, 180), vertical=True, min=1, max=199, position=100,
                handCursor=True),
    ])


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (390, 0, 680, 210)),
    control('TImage', 'Image1', (390, 0, 680, 210)),
    control('TPaintBox', 'PaintBox2', (410, 20, 650, 160)),
    control('TImage', 'Image2', (410, 20, 650, 160)),
    control('TPaintBox', 'PaintBox3', (390, 210, 680, 210)),
    control('TImage', 'Image3', (390, 210, 680, 210)),
    control('TPaintBox', 'PaintBox4', (410, 230, 650, 160)),
    control('TImage', 'Image4', (410, 230, 650, 160)),
    control('TPaintBox', 'PaintBox5', (390, 420, 680, 210)),
    control('TImage', 'Image5', (390, 420, 680, 210)),
    control('TPaintBox', 'PaintBox6', (410, 440, 650, 160)),
    control('TImage', 'Image6', (410, 440, 650, 160)),
    control('TPaintBox', 'PaintBox7', (410, 205, 650, 15)),
    control('TImage', 'Image7', (410, 205, 650, 15)),
    control('TPaintBox', 'PaintBox8', (410, 415, 650, 15)),
    control('TImage', 'Image8', (410, 415, 650, 15)),
    stage_panel('Panel1', 10, 'Label5', '１段目ノッチフィルタ', 'Label1', 'r1=0.90', 'Label2', 'f01=0.25',
                'ScrollBar1', 'ScrollBar2'),
    stage_panel('Panel3', 200, 'Label6', '２段目ノッチフィルタ', 'Label4', 'r2=0.90', 'Label3', 'f02=0.25',
                'ScrollBar3', 'ScrollBar4'),
    control('TListBox', 'ListBox1', (10, 300, 180, 100), color='clBtnFace', fontPx=13, fontBold=True),
    control('TListBox', 'ListBox2', (200, 300, 180, 100), color='clBtnFace', fontPx=13, fontBold=True),
    control('TButton', 'Button1', (10, 410, 180, 30), text='１段目フィルタリング', fontPx=16, fontBold=True,
            enabled=False),
    control('TButton', 'Button2', (200, 410, 180, 30), text='２段目フィルタリング', fontPx=16, fontBold=True,
            enabled=False),
    control('TRadioGroup', 'RadioGroup1', (120, 455, 150, 60), title='付加正弦波の個数', items=['１個', '２個'],
            columns=2, itemIndex=0, handCursor=True, fontBold=True),
    control('TLabel', 'Label7', (90, 530, 220, 14), text='最初に付加正弦波の個数を選択して', fontBold=True),
    control('TLabel', 'Label8', (90, 550, 220, 14), text='音声を入力して下さい', fontBold=True),
    control('TImage', 'Image9', (10, 575, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'N2', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N6', '録音'),
    ]),
    ('menu', 'N3', '音声出力', [
        ('menu', 'WAV1', 'WAVファイル出力', [
            ('action', 'N7', '正弦波付加音声'),
            ('action', 'N12', '１段目ノッチフィルタ出力音声'),
            ('action', 'N8', '２段目ノッチフィルタ出力音声'),
        ]),
        ('menu', 'N4', '再生', [
            ('action', 'N9', '正弦波付加音声'),
            ('action', 'N10', '１段目ノッチフィルタ出力音声'),
            ('action', 'N13', '２段目ノッチフィルタ出力音声'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N11', 'ヘルプ', [
        ('action', 'N5', '使用方法'),
        ('action', 'N14', 'このソフトウェアについて'),
    ]),
]
